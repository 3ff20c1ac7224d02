/*
 * Builds voucher number text from a counter, and decides which receipt number a collection keeps
 * and whether that number consumes the counter.
 */
#include "numara.h"

#include <algorithm>

namespace {
constexpr int kEnFazlaSifir = 10;
}

QString FisNumarasiOlustur(qint64 counter, int width, const QString &ek, const QString &nereye)
{
    QString numara = QString::number(counter);
    if (numara.size() < width) {
        // Example: counter 42 with width 6 gets four zeros, "000042"; with width 20 it gets only
        // ten, "000000000042".
        const int sifir = std::min<qsizetype>(width - numara.size(), kEnFazlaSifir);
        numara.prepend(QString(sifir, QLatin1Char('0')));
    }
    if (!ek.isEmpty()) {
        if (nereye == QStringLiteral("Başına"))
            numara.prepend(ek);
        else if (nereye == QStringLiteral("Sonuna"))
            numara.append(ek);
    }
    return numara;
}

bool MakbuzSayaciIlerlesinMi(qint64 storedCounter, const QString &used)
{
    return QString::number(storedCounter) == used;
}

QString KullanilacakMakbuzNumarasi(const QString &offered, const QString &entered,
                                   const QString &counter)
{
    // An empty counter leaves the offered number as it was.
    return entered == offered && !counter.isEmpty() ? counter : entered;
}
