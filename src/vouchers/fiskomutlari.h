#pragma once

class KomutTablosu;
class TDm;

// The vouchers' windows: a new sale for the selected customer, the selected
// voucher's card, and the voucher settings.
void FisKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
