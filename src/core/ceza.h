#pragma once

#include <QDate>
#include <QtGlobal>

// Late-payment penalty: the percent is a rate per 30 days, charged per day on the remaining
// amount. Only the days after the due date count: a collection on or before it gives 0.
// The result is not rounded.
double GecikmeCezasi(double kalan, int yuzde, QDate vade, QDate tahsilTarihi);

// Highest amount a collection may carry: the remaining amount, plus the penalty when it is
// applied, brought to the kuruş (half to even). This is also the amount offered when the
// penalty box is ticked.
qint64 TahsilatUstSinir(qint64 kalanKurus, double ceza, bool cezaUygulansin);

// A stored penalty percent shown as a whole number; halves go away from zero.
int YuzdeTamSayi(double gecYuzdesi);
