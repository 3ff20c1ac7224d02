#pragma once

#include "kilit.h"

#include <QDate>

class TDm;

// The lock date kept in the settings row (AYAR.ONAY_TARIHI), read and written
// through the shared settings dataset.

// Re-opens the settings dataset on the whole settings row and returns its lock
// date; invalid when none has been confirmed. The dataset stays open for
// AyarOnayTarihiniYaz or AyarKapat.
QDate AyarOnayTarihiniOku(TDm &dm);

// Writes the lock date into the open settings row (the data module commits the
// post) and closes the settings dataset, also when the write fails.
void AyarOnayTarihiniYaz(TDm &dm, const QDate &tarih);

void AyarKapat(TDm &dm);
