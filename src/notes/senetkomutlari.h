#pragma once

class KomutTablosu;
class TDm;

// The notes' windows: the selected voucher's note list, the collection of the
// selected note, note printing and its settings, and the overdue follow-up.
void SenetKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
