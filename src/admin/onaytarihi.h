#pragma once

#include <QDate>

class TDm;

// The lock date kept in the settings row (AYAR.ONAY_TARIHI), read and written
// through the shared settings dataset.

// Re-opens the settings dataset on the whole settings row and returns its lock
// date; invalid when none has been confirmed. The dataset stays open for
// AyarOnayTarihiniYaz or AyarKapat.
QDate AyarOnayTarihiniOku(TDm &dm);

// A new lock date never goes back: it is accepted when it is the stored date or
// later. No stored date counts as earlier than any date.
bool OnayTarihiKabulEdilir(const QDate &yeni, const QDate &kayitli);

// Writes the lock date into the open settings row (the data module commits the
// post) and closes the settings dataset, also when the write fails.
void AyarOnayTarihiniYaz(TDm &dm, const QDate &tarih);

void AyarKapat(TDm &dm);
