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

qint64 GecikmeCezasiKurus(qint64 kalanKurus, double yuzde, QDate vade, QDate tahsilTarihi)
{
    return TahsilatUstSinir(
        0, GecikmeCezasi(static_cast<double>(kalanKurus) / 100.0, yuzde, vade, tahsilTarihi), true);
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
