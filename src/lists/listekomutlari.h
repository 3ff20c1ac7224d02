#pragma once

class KomutTablosu;
class TDm;

// The lists' windows: the due-date and collection lists and the two
// instalment analyses.
void ListeKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
