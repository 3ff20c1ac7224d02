#include "gunundekisenetler.h"

#include "fb.h"

QString GunundekiSenetler(const QStringList &alanlar, const QString &gun, const QString &kosul,
                          bool sonradanTahsilat)
{
    const QString d = u':' + gun;
    QStringList s, a;
    for (const QString &alan : alanlar) {
        s << QStringLiteral("S.") + alan;
        a << QStringLiteral("A.") + alan;
    }
    const QString secilen = s.join(QStringLiteral(", "));
    const QString ek = kosul.isEmpty() ? QString() : QStringLiteral(" AND (") + kosul + u')';
    // Nothing collected after the day: the notes open now, each once.
    if (!sonradanTahsilat && alanlar.contains(QStringLiteral("SENET_NO")))
        return QStringLiteral("SELECT ") + secilen +
               QStringLiteral(", S.KALAN AS ACIK, 1 AS ADET, S.VADE_TARIHI AS EN_ESKI_VADE FROM "
                              "SENET S WHERE S.DURUM = 1 AND S.KAYIT_TARIHI <= ") +
               d + ek;
    // Three parts summed per note or group: the notes open now, with their
    // remaining amount; the notes collected on after the day, with what those
    // collections took off them; and the notes closed onto a restructuring
    // dated after the day, with what it carried over. A note that is no
    // longer open counts once: paid in the second part, restructured in the
    // third.
    return QStringLiteral("SELECT ") + a.join(QStringLiteral(", ")) +
           QStringLiteral(", SUM(A.ACIK) AS ACIK, SUM(A.ADET) AS ADET, MIN(A.SENET_VADESI) AS "
                          "EN_ESKI_VADE FROM (SELECT ") +
           secilen +
           QStringLiteral(", S.VADE_TARIHI AS SENET_VADESI, S.KALAN AS ACIK, 1 AS ADET "
                          "FROM SENET S WHERE S.DURUM = 1 AND S.KAYIT_TARIHI <= ") +
           d + ek + QStringLiteral(" UNION ALL SELECT ") + secilen +
           QStringLiteral(", S.VADE_TARIHI, B.SONRA, CASE WHEN S.DURUM = 0 THEN 1 ELSE 0 END FROM "
                          "(SELECT T.SENET_NO, SUM(T.TUTAR - COALESCE(T.GECIKME, 0)) AS SONRA "
                          "FROM TAHSILAT T WHERE T.TARIH > ") +
           d +
           QStringLiteral(" GROUP BY T.SENET_NO) B JOIN SENET S ON S.SENET_NO = B.SENET_NO WHERE "
                          "S.KAYIT_TARIHI <= ") +
           d + ek + QStringLiteral(" UNION ALL SELECT ") + secilen +
           QStringLiteral(", S.VADE_TARIHI, S.YAPILANDIRILAN, 1 FROM SENET S JOIN FISLER Y ON "
                          "Y.FIS_NO = S.YAPILANDIRMA_FIS_NO WHERE S.DURUM = 2 AND Y.TARIH > ") +
           d + QStringLiteral(" AND S.KAYIT_TARIHI <= ") + d + ek +
           QStringLiteral(") A GROUP BY ") + a.join(QStringLiteral(", "));
}

bool GundenSonraTahsilatVar(fb::Database &db, const QDate &gun)
{
    fb::Query q(db);
    q.prepare(QStringLiteral("SELECT FIRST 1 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM "
                             "TAHSILAT WHERE TARIH > :GUN) OR EXISTS (SELECT 1 FROM SENET S "
                             "JOIN FISLER Y ON Y.FIS_NO = S.YAPILANDIRMA_FIS_NO WHERE Y.TARIH > "
                             ":GUN)"));
    q.setParam(QStringLiteral("GUN"), gun);
    q.open();
    const bool var = q.next();
    q.close();
    return var;
}
