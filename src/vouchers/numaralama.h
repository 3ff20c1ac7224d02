#pragma once

#include <QString>

class TDm;

// The current user's voucher and receipt counters, always read afresh from his row of USERS
// through Dm->UsersTb, which is closed again afterwards.

// The next voucher number, or empty (after a message) when the user has no row.
QString MakeVoucherNumber();
// Raises the stored voucher counter by one; called once per confirmed voucher.
void AdvanceVoucherCounter();
// The receipt counter as decimal text; empty when the user has no row.
QString CurrentReceiptNumber();
// Raises the receipt counter only when `used` is exactly its decimal text.
void AdvanceReceiptCounter(const QString &used);

// Inside the saving unit of a collection: the receipt number to store with it. The user's row
// is locked until the unit ends, so two seats of one user never take the same number. The
// number `offered` when the window opened, left as it was, gives way to the counter as it
// stands now, which advances; a number typed over is kept, and advances the counter only when
// it is exactly the counter's text.
QString MakbuzNumarasiAl(const QString &offered, const QString &entered);

// Selects the current user's row in Dm->UsersTb; false when there is none.
bool KullaniciSatiriniAc();

// The message for a user without a row of his own.
QString TanimBulunamadiMetni(const QString &kullaniciAdi);

// For the confirmation of a voucher, inside a unit of dm: selects the user's row with a lock
// that holds until the unit ends, and returns the voucher number its counter gives now.
// Another machine confirming for the same user meanwhile fails on the lock at once (the
// transaction does not wait) and one confirming later reads the raised counter. Empty, with
// nothing locked, when the user has no row. No message is shown.
QString FisNumarasiniAyir(TDm &dm, const QString &kullaniciNo);
// Raises the user's voucher counter by one on dm; false when he has no row. No message.
bool FisSayaciniIlerlet(TDm &dm, const QString &kullaniciNo);
