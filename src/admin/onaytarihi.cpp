/*
 * Reads and writes the lock date through the shared AyarTB dataset, leaving it open between
 * reading and writing.
 */
#include "onaytarihi.h"

#include "dm.h"

QDate AyarOnayTarihiniOku(TDm &dm)
{
    Dataset *ayar = dm.AyarTB;
    ayar->close();
    ayar->setSelectSql(QStringLiteral("SELECT * FROM AYAR"));
    ayar->open();
    return ayar->asDate(QStringLiteral("ONAY_TARIHI"));
}

void AyarOnayTarihiniYaz(TDm &dm, const QDate &tarih)
{
    Dataset *ayar = dm.AyarTB;
    try {
        ayar->edit();
        ayar->setValue(QStringLiteral("ONAY_TARIHI"), tarih);
        ayar->post();
    } catch (...) {
        // Never leave a half-edited settings row in the shared dataset.
        ayar->cancel();
        ayar->close();
        throw;
    }
    // Closed after a successful post as well, so the dataset is open only between
    // AyarOnayTarihiniOku and this call or AyarKapat.
    ayar->close();
}

void AyarKapat(TDm &dm)
{
    dm.AyarTB->close();
}
