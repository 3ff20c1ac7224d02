#include "ceza.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

double GecikmeCezasi(double kalan, double yuzde, QDate vade, QDate tahsilTarihi)
{
    // Only the days after the due date are late; an early or on-time collection owes nothing.
    const double gun = static_cast<double>(std::max<qint64>(0, vade.daysTo(tahsilTarihi)));
    // Kept in this order and in doubles: the stored penalties were computed exactly so, and
    // the overdue list's select repeats these steps (GecikmeCezasiSql).
    double ceza = kalan / 100.0;
    ceza = ceza * yuzde;
    ceza = ceza / 30.0;
    ceza = ceza * gun;
    return ceza;
}

qint64 TahsilatUstSinir(qint64 kalanKurus, double ceza, bool cezaUygulansin)
{
    if (!cezaUygulansin)
        return kalanKurus;
    const double toplam = static_cast<double>(kalanKurus) / 100.0 + ceza;
    // nearbyint rounds half to even under the default rounding mode.
    const double kurus = std::nearbyint(toplam / 0.01);
    if (std::isnan(kurus))
        return kalanKurus;
    // Clamp rather than overflow on absurd penalties.
    constexpr double ust = 9.0e18;
    if (kurus >= ust)
        return std::numeric_limits<qint64>::max();
    if (kurus <= -ust)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(kurus);
}

qint64 CezaKurus(double ceza)
{
    return TahsilatUstSinir(0, ceza, true);
}

qint64 GecikmeCezasiKurus(qint64 kalanKurus, double yuzde, QDate vade, QDate tahsilTarihi)
{
    return CezaKurus(
        GecikmeCezasi(static_cast<double>(kalanKurus) / 100.0, yuzde, vade, tahsilTarihi));
}

QString YuzdeMetni(double gecYuzdesi)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // The column keeps two decimals: shown with them, less the zeros at the end.
    QString s = tr.toString(gecYuzdesi, 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(tr.decimalPoint()))
        s.chop(tr.decimalPoint().size());
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString GecikmeCezasiSql(const QString &kalan, const QString &yuzde, const QString &vade,
                         const QString &gun)
{
    // The steps of GecikmeCezasi and TahsilatUstSinir in doubles, in their
    // order: the database turns an amount of two decimals into a double by
    // dividing its kuruş by 100, as the program reads it.
    const QString x = QStringLiteral("(CAST(%1 AS DOUBLE PRECISION) / 100 * CAST(COALESCE(%2, 0) "
                                     "AS DOUBLE PRECISION) / 30 * MAXVALUE(0, DATEDIFF(DAY FROM "
                                     "%3 TO CAST(%4 AS DATE))) / 0.01)")
                          .arg(kalan, yuzde, vade, gun);
    // To the nearest kuruş, a half to the even one.
    return QStringLiteral("(FLOOR(%1) + CASE WHEN %1 - FLOOR(%1) > 0.5 THEN 1 WHEN %1 - FLOOR(%1) "
                          "< 0.5 THEN 0 ELSE ABS(MOD(CAST(FLOOR(%1) AS BIGINT), 2)) END)")
        .arg(x);
}
