/*
 * Reads the first AYAR row through a prepared query on the data module's connection, fresh on each
 * call, into an Ayarlar. It also answers whether an automatic backup is due and formats the lock
 * date.
 */
#include "ayarlar.h"

#include "dm.h"
#include "yazi.h"

QString Ayarlar::sorgu()
{
    return QStringLiteral(
        "SELECT OTO_YEDEK, YEDEK_NE_ZAMAN, YEDEK_YOLU, ONAY_TARIHI FROM AYAR ORDER BY AYAR_NO");
}

Ayarlar Ayarlar::oku(TDm &dm)
{
    Ayarlar a;
    fb::HazirSorgu q(dm.NVDB, sorgu());
    q->open();
    // One row; the first counts, as it always has.
    if (q->next()) {
        // Only an exact "E" turns the backup on; "e", null or anything else leave it off.
        a.otomatikYedek = q->value(0).toString() == QStringLiteral("E");
        a.yedekNeZamani = q->value(1).toString();
        a.yedekYolu = q->value(2).toString();
        a.onayTarihi = q->value(3).toDate();
    }
    q->close();
    return a;
}

bool Ayarlar::otomatikYedekZamani(const QString &neZaman) const
{
    return otomatikYedek && yedekNeZamani == neZaman;
}

QString Ayarlar::onayTarihiMetni() const
{
    if (onayTarihi.isNull())
        return QString();
    const QString metin = onayTarihi.toString(QStringLiteral("dd.MM.yyyy"));
    // A date that does not pass TarihMi as "dd.MM.yyyy" text is shown as empty, just like a
    // missing one.
    return TarihMi(metin) ? metin : QString();
}
