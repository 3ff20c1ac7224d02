#pragma once

class KomutTablosu;
class TDm;

// The owner's summary "Genel Durum": gives back the customer chosen in it.
void OzetKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
