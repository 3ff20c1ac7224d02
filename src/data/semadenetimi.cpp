#include "semadenetimi.h"

#include "betik.h"
#include "fb.h"
#include "yenivt.h"

#include <QCryptographicHash>
#include <QSet>

QString ProgramMantigiImzasi()
{
    static const QString imza = [] {
        const QByteArray mantik = MantikBolumu(QString::fromUtf8(GomuluSema())).toUtf8();
        return QStringLiteral("Kelvasa veritabanı mantığı ") +
               QString::fromLatin1(
                   QCryptographicHash::hash(mantik, QCryptographicHash::Sha256).toHex().left(16));
    }();
    return imza;
}

QString MantikImzasiKomutu()
{
    // A constant of the program's own, not the user's: no parameter to bind
    // (COMMENT takes none).
    return QStringLiteral("COMMENT ON DATABASE IS '%1'").arg(ProgramMantigiImzasi());
}

QStringList EksikSemaParcalari(fb::Database &db)
{
    // The tables and columns the upgrade adds, in its order.
    static const QStringList gerekenler = {
        QStringLiteral("USERS"),
        QStringLiteral("SENET.GEC_YUZDESI"),
        QStringLiteral("SENET.GECIKME"),
        QStringLiteral("TAHSILAT.GECIKME_YUZDESI"),
        QStringLiteral("TAHSILAT.GECIKME"),
        QStringLiteral("TAHSILAT.GECIKME_UYGULANSINMI"),
        QStringLiteral("SENET.OZEL_ACIKLAMA"),
        QStringLiteral("PARABIRIM"),
        QStringLiteral("FISLER.BIRIM"),
        QStringLiteral("SENET.BIRIM"),
        QStringLiteral("AYAR.ONAY_SISTEMI"),
        QStringLiteral("USERS.ONAY_SISTEMI"),
        QStringLiteral("AYAR.ONAY_TARIHI"),
        // The record history: without it nothing of what is done is kept.
        QStringLiteral("GECMIS"),
        QStringLiteral("GECMIS_MUHUR"),
        // A note in another currency reads in its own units.
        QStringLiteral("PARABIRIM.ANA_BIRIM_YAZISI"),
        QStringLiteral("PARABIRIM.ALT_BIRIM_YAZISI"),
        // The lump payment and the restructuring.
        QStringLiteral("FISLER.YAPILANDIRILAN"),
        QStringLiteral("SENET.YAPILANDIRMA_FIS_NO"),
        QStringLiteral("SENET.YAPILANDIRILAN"),
        QStringLiteral("TAHSILAT.TOPLU_NO"),
    };
    QSet<QString> var;
    fb::Query q(db);
    q.prepare(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM "
                             "RDB$RELATION_FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    q.open();
    while (q.next()) {
        const QString tablo = q.value(0).toString();
        var.insert(tablo);
        var.insert(tablo + u'.' + q.value(1).toString());
    }
    q.close();
    QStringList eksik;
    for (const QString &g : gerekenler) {
        const QString tablo = g.section(u'.', 0, 0);
        // A missing table is named once, not with each of its columns.
        if (!var.contains(g) && (g == tablo || var.contains(tablo)))
            eksik << g;
    }
    fb::Query imza(db);
    imza.prepare(QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$DATABASE"));
    imza.open();
    if (!imza.next() || imza.value(0).toString().trimmed() != ProgramMantigiImzasi())
        eksik << QStringLiteral("MANTIK");
    imza.close();
    return eksik;
}
