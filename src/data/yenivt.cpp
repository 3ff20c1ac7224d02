#include "yenivt.h"

#include "betik.h"
#include "fb.h"
#include "semadenetimi.h"

#include <QFile>
#include <QFileInfo>

QString YapimAsamasindakiVeritabani(const QString &yol)
{
    return yol + QStringLiteral(".olusturuluyor");
}

void YeniVeritabaniOlustur(const QString &yol)
{
    if (QFileInfo::exists(yol))
        throw fb::Error(QStringLiteral("%1 zaten var..").arg(yol));
    const QString gecici = YapimAsamasindakiVeritabani(yol);
    QFile::remove(gecici);
    try {
        fb::Database db;
        fb::ConnectParams p;
        p.database = gecici;
        p.user = QStringLiteral("SYSDBA");
        // The script's texts are Unicode; the database stores them in its
        // Windows-1254 default character set.
        p.charset = QStringLiteral("UTF8");
        db.create(p, QStringLiteral("WIN1254"));
        // Each statement commits on its own, as isql's AUTODDL does: a table
        // must be committed before a trigger or a row can use it.
        for (const QString &komut : BetikKomutlari(QString::fromUtf8(GomuluSema()))) {
            db.executeImmediate(komut);
            db.commitRetaining();
        }
        db.executeImmediate(MantikImzasiKomutu());
        db.commit();
        db.detach();
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
    if (!QFile::rename(gecici, yol)) {
        QFile::remove(gecici);
        throw fb::Error(QStringLiteral("%1 yazılamadı..").arg(yol));
    }
}
