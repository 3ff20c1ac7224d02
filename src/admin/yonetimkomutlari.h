#pragma once

class KomutTablosu;
class TDm;

// The administration's windows: the date lock, the company, the currencies,
// the backup (by hand and automatic) and the users.
void YonetimKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
