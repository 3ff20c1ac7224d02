/*
 * Converts between Windows-1254 bytes and Qt strings, and tests which characters the code page
 * holds. Decoding and the character tests read one 128-entry table for the upper half. Encoding
 * builds a reverse hash from that same table on its first call. An entry of 0 marks a byte with no
 * character of its own: the decoder and the reverse hash use the byte's own value for it, while
 * Win1254Karakteri skips it.
 */
#include "win1254.h"

#include <QHash>
#include <QList>
#include <QStringView>

namespace {

// Bytes 0x80-0xFF; 0 marks the unassigned ones.
constexpr char16_t kUstYari[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,      // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF, // F8
};

} // namespace

QString Win1254Coz(QByteArrayView bytes)
{
    QString s;
    // Each byte gives exactly one UTF-16 unit, so this reserve is exact.
    s.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            s += QChar(b);
        else
            s += QChar(kUstYari[b - 0x80] ? kUstYari[b - 0x80] : char16_t(b));
    }
    return s;
}

QByteArray Win1254Kodla(const QString &text)
{
    // The hash is built once, on first use, and covers all 128 upper bytes, including the
    // unassigned ones, so encoding inverts Win1254Coz.
    static const auto geri = [] {
        QHash<char16_t, char> h;
        for (int b = 0x80; b < 0x100; ++b)
            h.insert(kUstYari[b - 0x80] ? kUstYari[b - 0x80] : char16_t(b), char(b));
        return h;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The loop walks UTF-16 units, so each half of a character outside the BMP is looked up on
        // its own. A unit missing from the hash becomes '?'.
        out.append(u < 0x80 ? char(u) : geri.value(u, '?'));
    }
    return out;
}

bool Win1254Karakteri(char32_t kod)
{
    if (kod < 0x80)
        return true;
    // This is a linear scan of the 128 entries. Zero entries are skipped, so the unassigned bytes
    // count as not in the page even though Win1254Coz decodes them.
    for (const char16_t u : kUstYari)
        if (u != 0 && u == kod)
            return true;
    return false;
}

bool Win1254Sigar(const QString &text)
{
    // toUcs4 joins surrogate pairs, so a character outside the BMP is tested as one code point.
    for (const char32_t kod : QStringView(text).toUcs4())
        if (!Win1254Karakteri(kod))
            return false;
    return true;
}

QString Win1254Disindakiler(const QString &text)
{
    // The list holds each rejected code point once, in first-seen order; contains is a linear
    // search.
    QList<char32_t> gorulen;
    QString r;
    for (const char32_t kod : QStringView(text).toUcs4()) {
        if (Win1254Karakteri(kod) || gorulen.contains(kod))
            continue;
        gorulen.append(kod);
        // fromUcs4 writes a code point above the BMP back as its surrogate pair.
        r += QString::fromUcs4(&kod, 1);
    }
    return r;
}
