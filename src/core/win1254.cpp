#include "win1254.h"

#include <QHash>

namespace {

// 0x80 to 0x9F; the undefined bytes keep their own number.
constexpr char16_t kUst[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char16_t karakter(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kUst[b - 0x80];
    // Above 0x9F the page is Latin-1 but for the six Turkish letters.
    switch (b) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return char16_t(b);
    }
}

} // namespace

QString Win1254Coz(QByteArrayView baytlar)
{
    QString s(baytlar.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < baytlar.size(); ++i)
        s[i] = QChar(karakter(static_cast<unsigned char>(baytlar[i])));
    return s;
}

QByteArray Win1254Kodla(const QString &metin)
{
    static const auto geri = [] {
        QHash<char16_t, char> h;
        for (int b = 0x80; b < 0x100; ++b)
            h.insert(karakter(static_cast<unsigned char>(b)), char(b));
        return h;
    }();
    QByteArray out;
    out.reserve(metin.size());
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else
            out.append(geri.value(u, '?'));
    }
    return out;
}
