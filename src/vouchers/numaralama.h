#pragma once

#include <QString>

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
