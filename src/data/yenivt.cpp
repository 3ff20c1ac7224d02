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

void YeniVeritabaniOlustur(const QString &yol, const QString &sahip,
                           const std::function<void(int, int)> &adim)
{
    if (QFileInfo::exists(yol))
        throw fb::Error(QStringLiteral("%1 zaten var..").arg(yol));
    const QString gecici = YapimAsamasindakiVeritabani(yol);
    QFile::remove(gecici);
    try {
        fb::Database db;
        fb::ConnectParams p;
        p.database = gecici;
        p.user = sahip;
        // The script's texts are Unicode; the database stores them in its
        // Windows-1254 default character set.
        p.charset = QStringLiteral("UTF8");
        db.create(p, QStringLiteral("WIN1254"));
        // Each statement commits on its own, as isql's AUTODDL does: a table
        // must be committed before a trigger or a row can use it.
        const QStringList komutlar = BetikKomutlari(QString::fromUtf8(GomuluSema()));
        for (int i = 0; i < komutlar.size(); ++i) {
            if (adim)
                adim(i, int(komutlar.size()));
            db.executeImmediate(komutlar[i]);
            db.commitRetaining();
        }
        db.executeImmediate(MantikImzasiKomutu());
        db.commit();
        db.detach();
        if (adim)
            adim(int(komutlar.size()), int(komutlar.size()));
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
    if (!QFile::rename(gecici, yol)) {
        QFile::remove(gecici);
        throw fb::Error(QStringLiteral("%1 yazılamadı..").arg(yol));
    }
}
