#pragma once

class KomutTablosu;
class TDm;

// The record history's window: every record from the main window, one
// customer's from his card, one voucher's from its notes.
void GecmisKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
