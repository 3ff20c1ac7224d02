#pragma once

#include <QString>

// The benchmark database of a given number of customers, made once in
// |klasor| as "Kelvasa-<n>.Fdb" and reused by every later run: customers
// 1..n (every 50th blacklisted, every 50th from the 25th with no blacklist
// flag), and for every tenth customer one voucher of ten notes, so n/10
// vouchers and n notes. The totals are the ones the triggers keep.
// Returns the path; throws fb::Error or Hata when it cannot be made.
QString benchVeritabani(const QString &klasor, int musteri);
