#include "ceza.h"

#include <algorithm>
#include <cmath>
#include <limits>

double GecikmeCezasi(double kalan, int yuzde, QDate vade, QDate tahsilTarihi)
{
    const double p = yuzde;
    // Only the days after the due date are late; an early or on-time collection owes nothing.
    const double gun = static_cast<double>(std::max<qint64>(0, vade.daysTo(tahsilTarihi)));
    // Kept in this order and in doubles: the stored penalties were computed exactly so.
    double ceza = kalan / 100.0;
    ceza = ceza * p;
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

int YuzdeTamSayi(double gecYuzdesi)
{
    const double yuvarlak = std::round(gecYuzdesi);
    if (!(yuvarlak >= std::numeric_limits<int>::min()))
        return std::isnan(yuvarlak) ? 0 : std::numeric_limits<int>::min();
    if (yuvarlak > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(yuvarlak);
}
