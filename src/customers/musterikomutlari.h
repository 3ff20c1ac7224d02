#pragma once

class KomutTablosu;
class TDm;

// The customers' windows: the card (of the selected customer, or of the one
// a request names), the statement of account and the import from a
// spreadsheet.
void MusteriKomutlariniKaydet(KomutTablosu &tablo, TDm &dm);
