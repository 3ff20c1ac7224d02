#pragma once

class KomutTablosu;
class TDm;

// The notes' windows: the selected voucher's note list and the collection of
// the selected note.
void SenetKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
