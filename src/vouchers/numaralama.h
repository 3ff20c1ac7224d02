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

// Selects the current user's row in Dm->UsersTb; false when there is none.
bool KullaniciSatiriniAc();
