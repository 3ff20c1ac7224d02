#pragma once

#include "para.h"

class TDm;

// The main window's voucher list: the current customer's vouchers.

// Re-opens the vouchers as the detail of the current customer.
void FisListesiniAc(TDm &dm);
// The current customer's vouchers (FisTB, every row) summed per currency:
// TUTAR, ODENEN, KALAN.
BirimliToplam FisBirimToplamlari(TDm &dm);
