/*
 * Reads a table file into TabloVerisi rows, each with the source line or sheet row it came from,
 * and keeps every count and size within the TabloSinirlari limits. TabloDosyasiOku looks at the
 * first bytes and sends zip files to XlsxOku, refuses the old binary Excel format, and reads
 * anything else as CSV. CsvOku settles the encoding and the separator from the start of the file,
 * then feeds 1 MiB pieces through one Cozucu into one CsvAyristirici. XlsxOku opens the zip, finds
 * the first sheet, loads the cell formats and the shared texts, and then streams the sheet through
 * xmlOku into SayfaOkuyucu. Every step puts its refusal as a message in v.hata, and the caller
 * then clears the rows; a progress callback that returns false cancels the read.
 */
#include "tablookuyucu.h"

#include "win1254.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>
#include <memory>

// A tab is shown by its name; any other separator is shown as the character itself.
QString AyiriciAdi(QChar c)
{
    if (c == QLatin1Char('\t'))
        return QStringLiteral("Sekme");
    return QString(c);
}

// For CSV the text joins the encoding name with the separator, for example "UTF-8, ayırıcı ;".
QString TabloVerisi::aciklama() const
{
    if (tur == Tur::Xlsx)
        return QStringLiteral("Excel (.xlsx)");
    return kodlama + QStringLiteral(", ayırıcı ") + AyiriciAdi(ayirici);
}

// The bit arrays grow only when a bit is set, so they may be shorter than the row count. Any row
// or column outside them, negatives included, reads as false.
bool TabloVerisi::sayiHucresi(int satir, int kolon) const
{
    if (kolon < 0 || kolon >= sayiHucreleri.size())
        return false;
    const QBitArray &b = sayiHucreleri[kolon];
    return satir >= 0 && satir < b.size() && b.testBit(satir);
}

// The column list grows to kolon+1, and a column's bits at least double. For example, setting row
// 4 in an array of 4 bits resizes it to max(5, 8) = 8, so rows marked in increasing order rarely
// trigger a resize.
void TabloVerisi::sayiHucresiIsaretle(int satir, int kolon)
{
    if (sayiHucreleri.size() <= kolon)
        sayiHucreleri.resize(kolon + 1);
    QBitArray &b = sayiHucreleri[kolon];
    if (b.size() <= satir)
        b.resize(qMax(satir + 1, int(b.size()) * 2));
    b.setBit(satir);
}

namespace {

// The Turkish locale groups thousands with a dot, as in 1.048.576.
QString sayi(qint64 n)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(n);
}

// Rounds up to whole MiB by adding 2^20-1 before the shift. One byte shows as 1 MB, 1,048,577
// bytes show as 2 MB, and 0 shows as 0 MB.
QString mb(qint64 bayt)
{
    return sayi((bayt + (1 << 20) - 1) >> 20) + QStringLiteral(" MB");
}

QString buyukDosya(const QString &ad, qint64 boyut, qint64 sinir)
{
    return QStringLiteral("%1 aktarılamayacak kadar büyük (%2); en çok %3 büyüklüğünde bir "
                          "dosya aktarılabilir. Dosyayı parçalara bölüp her birini ayrı "
                          "aktarınız.")
        .arg(ad, mb(boyut), mb(sinir));
}

// |yer| is the source line or sheet row at which the limit was passed, not the number of rows
// kept.
QString cokSatir(const QString &ad, qint64 yer, int sinir)
{
    return QStringLiteral("%1 çok uzun: %2. satıra gelindiğinde dolu satır sayısı %3 sınırını "
                          "aştı. Bir seferde en çok %3 satır aktarılabilir; dosyayı parçalara "
                          "bölüp her birini ayrı aktarınız.")
        .arg(ad, sayi(yer), sayi(sinir));
}

// Control characters are kept as they are here: the import refuses the
// fields that hold them, naming the field.
bool bosMu(const QString &s)
{
    // An empty string also counts as blank, because the loop body never runs.
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

// How many times |ayirici| splits each of the first lines, outside quotes.
QList<int> ayiriciSayilari(const QString &metin, QChar ayirici, int satirSiniri)
{
    // Only LF ends a line, so the caller must turn CR into LF first. A quote flips the quoted
    // state, and a doubled quote flips it twice, which leaves the state unchanged. For example,
    // "a;b\nc;d;e" with ';' gives [1, 2].
    QList<int> sayilar;
    int sayi = 0;
    bool tirnakta = false;
    for (qsizetype i = 0; i < metin.size() && sayilar.size() < satirSiniri; ++i) {
        const QChar c = metin[i];
        if (c == QLatin1Char('"')) {
            tirnakta = !tirnakta;
        } else if (!tirnakta && c == ayirici) {
            ++sayi;
        } else if (!tirnakta && c == QLatin1Char('\n')) {
            sayilar.append(sayi);
            sayi = 0;
        }
    }
    // A last line without a newline is counted, and text ending in LF adds nothing more. Empty
    // text gives [0], which ayiriciBul skips.
    if (sayilar.size() < satirSiniri && (sayi > 0 || !metin.endsWith(QLatin1Char('\n'))))
        sayilar.append(sayi);
    return sayilar;
}

// Candidates whose first line holds no split are skipped. If none remains, ';' is returned.
// Because the score must be strictly higher, an equal score keeps the earlier candidate, so ';'
// beats tab, and tab beats ','.
QChar ayiriciBul(const QString &metin)
{
    // The separator that splits every line of the first ones, the same number
    // of times on most of them; among those the one giving the most columns.
    QChar enIyi = QLatin1Char(';');
    int enIyiPuan = -1;
    for (const QChar aday : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')}) {
        const QList<int> s = ayiriciSayilari(metin, aday, 20);
        if (s.isEmpty() || s.first() == 0)
            continue;
        QHash<int, int> kac;
        for (int n : s)
            ++kac[n];
        int enSik = 0, enSikSayi = 0;
        // QHash iteration order is unspecified. Breaking ties by the larger split count makes the
        // result the same whatever that order is.
        for (auto it = kac.cbegin(); it != kac.cend(); ++it)
            if (it.value() > enSik || (it.value() == enSik && it.key() > enSikSayi)) {
                enSik = it.value();
                enSikSayi = it.key();
            }
        // Lines that agree count most, then the columns they give.
        const int puan = enSik * 1000 + enSikSayi;
        if (puan > enIyiPuan) {
            enIyiPuan = puan;
            enIyi = aday;
        }
    }
    return enIyi;
}

// ---------------------------------------------------------------- csv

enum class Kod
{
    // Win1254 is never found from the bytes' pattern. It is set only when no mark or zero pattern
    // decided the encoding and the file is not valid UTF-8.
    Utf8,
    Win1254,
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE
};

// kodlamaBul's result. The default {Utf8, 0, false} means nothing was decided.
struct KodBilgisi
{
    Kod kod = Kod::Utf8;
    int bom = 0;        // bytes of the byte order mark
    bool kesin = false; // known from the mark or from the zeros; else UTF-8 if valid
};

// The UTF-32 LE mark starts with the UTF-16 LE mark FF FE, so it is tested first. In the other
// order, a UTF-32 LE file would be taken as UTF-16 LE.
KodBilgisi kodlamaBul(QByteArrayView b)
{
    if (b.startsWith("\xEF\xBB\xBF"))
        return {Kod::Utf8, 3, true};
    if (b.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return {Kod::Utf32LE, 4, true};
    if (b.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return {Kod::Utf32BE, 4, true};
    if (b.startsWith("\xFF\xFE"))
        return {Kod::Utf16LE, 2, true};
    if (b.startsWith("\xFE\xFF"))
        return {Kod::Utf16BE, 2, true};
    // Without a mark: text of Latin letters, digits and separators in UTF-16
    // has a zero in every other byte, on the high side of each character.
    const qsizetype n = qMin<qsizetype>(b.size(), 4096) & ~qsizetype(1);
    qsizetype cift = 0, tek = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        cift += b[i] == '\0';
        tek += b[i + 1] == '\0';
    }
    const qsizetype karakter = n / 2;
    // Example: "ab" in UTF-16 LE is 61 00 62 00, giving tek=2, cift=0 and karakter=2. Since 2*4 >=
    // 2 and 0 <= 20, it is LE. At least a quarter of the characters must have a zero on one side,
    // with almost none on the other. Fewer than 4 bytes never match.
    if (karakter >= 2 && tek * 4 >= karakter && cift * 10 <= tek)
        return {Kod::Utf16LE, 0, true};
    if (karakter >= 2 && cift * 4 >= karakter && tek * 10 <= cift)
        return {Kod::Utf16BE, 0, true};
    // Undecided: UTF-8 with no mark and kesin false. The caller then checks the whole file.
    return {};
}

QString kodAdi(Kod k)
{
    switch (k) {
    case Kod::Utf8:
        return QStringLiteral("UTF-8");
    case Kod::Win1254:
        return QStringLiteral("Windows-1254");
    case Kod::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case Kod::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case Kod::Utf32LE:
        return QStringLiteral("UTF-32 LE");
    case Kod::Utf32BE:
        return QStringLiteral("UTF-32 BE");
    }
    return {};
}

// Bytes to text a piece at a time; a character cut between two pieces is
// joined.
class Cozucu
{
public:
    // One Cozucu lasts for the whole file. QStringDecoder keeps an unfinished byte sequence
    // between decode() calls, which is how a character split across two reads is joined.
    explicit Cozucu(Kod k) : m_kod(k)
    {
        switch (k) {
        case Kod::Utf8:
            m_qt = QStringDecoder(QStringDecoder::Utf8);
            break;
        case Kod::Utf16LE:
            m_qt = QStringDecoder(QStringDecoder::Utf16LE);
            break;
        case Kod::Utf16BE:
            m_qt = QStringDecoder(QStringDecoder::Utf16BE);
            break;
        case Kod::Utf32LE:
            m_qt = QStringDecoder(QStringDecoder::Utf32LE);
            break;
        case Kod::Utf32BE:
            m_qt = QStringDecoder(QStringDecoder::Utf32BE);
            break;
        case Kod::Win1254:
            break;
        }
    }
    // For Windows-1254 no state is kept between pieces.
    QString coz(QByteArrayView b) { return m_kod == Kod::Win1254 ? Win1254Coz(b) : m_qt.decode(b); }
    // For Windows-1254 this is always false.
    bool hataVar() const { return m_kod != Kod::Win1254 && m_qt.hasError(); }

private:
    Kod m_kod;
    QStringDecoder m_qt;
};

// Whether the whole device from |bas| on is valid UTF-8; read a piece at a
// time and given up at the first fault.
bool gecerliUtf8(QIODevice &d, qint64 bas)
{
    // Moves the device's position. CsvOku seeks again afterwards, so the order of the two reads
    // does not matter.
    d.seek(bas);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QByteArray parca;
    while (!d.atEnd()) {
        // A file that is not certain is therefore read twice: once here in 1 MiB pieces, and once
        // to parse.
        parca = d.read(1 << 20);
        if (parca.isEmpty())
            break;
        const QString metin = utf8.decode(parca); // decoded only when it becomes a text
        if (utf8.hasError())
            return false;
    }
    return true;
}

// RFC 4180 rows from text given a piece at a time. CR LF and a lone CR end a
// line as LF does.
class CsvAyristirici
{
public:
    // Holds references to |v| and |s|, so both must outlive the parser. Call besle() for each
    // decoded piece, then bitir() once at the end.
    CsvAyristirici(TabloVerisi &v, const QString &ad, const TabloSinirlari &s)
        : m_v(v), m_ad(ad), m_s(s)
    {}

    // When a quote or CR state is pending, the next character must go through karakter(), because
    // its meaning depends on that state. Otherwise a run of plain text goes in with one ekle().
    // The first refusal stops the parse with v.hata set, and the rest of the piece is not parsed.
    bool besle(QStringView parca)
    {
        for (qsizetype i = 0; i < parca.size();) {
            // Plain text up to the next character that means something is
            // taken at once; that one goes through karakter().
            qsizetype j = i;
            if (!m_tirnakSonu && !m_crSonu)
                while (j < parca.size() && !ozel(parca[j]))
                    ++j;
            if (j > i) {
                if (!ekle(parca.sliced(i, j - i)))
                    return false;
                i = j;
                continue;
            }
            if (!karakter(parca[i++]))
                return false;
        }
        return true;
    }

    // Text ending right after a closing quote still has m_tirnakSonu set, which closes the quotes
    // here. An unclosed quote at the end of the file still ends the row with what was collected. A
    // file ending in a newline adds no extra row, because satiriBitir finds no field and an empty
    // row.
    bool bitir()
    {
        if (m_tirnakSonu)
            m_tirnakta = false;
        return satiriBitir();
    }

private:
    // m_crSonu carries over between pieces, so a CR at the end of one piece and the LF that starts
    // the next still make a single line break.
    bool karakter(QChar c)
    {
        if (c == QLatin1Char('\r')) {
            m_crSonu = true;
            c = QLatin1Char('\n');
        } else if (c == QLatin1Char('\n') && m_crSonu) {
            m_crSonu = false;
            return true; // the LF of a CR LF
        } else {
            m_crSonu = false;
        }
        // Example: in `"a""b"` the doubled quote adds one quote, giving a"b. In `"a";x`, the ';'
        // after the quote leaves quoted mode and is handled as a separator below.
        if (m_tirnakSonu) {
            // A quote inside quotes: doubled, it is a quote; else the field's end.
            m_tirnakSonu = false;
            if (c == QLatin1Char('"'))
                return ekle(c);
            m_tirnakta = false;
        }
        if (m_tirnakta) {
            if (c == QLatin1Char('"')) {
                m_tirnakSonu = true;
                return true;
            }
            if (c == QLatin1Char('\n'))
                ++m_satirNo;
            return ekle(c);
        }
        // A quote opens quoting only before any non-blank text, and the clear() drops leading
        // blanks: ` "a"` gives a. In `ab"c` the quote reaches ekle() and is kept as text.
        if (c == QLatin1Char('"') && !m_alanDolu) {
            m_alan.clear();
            m_tirnakta = true;
            m_alanVar = true;
        } else if (c == m_v.ayirici) {
            if (!alaniBitir())
                return false;
            m_alanVar = true;
        } else if (c == QLatin1Char('\n')) {
            if (!satiriBitir())
                return false;
            ++m_satirNo;
            // A record with quoted line breaks spans several lines. m_satirBasi is where the next
            // record begins, and messages and satirNolari use it.
            m_satirBasi = m_satirNo;
        } else {
            return ekle(c);
        }
        return true;
    }

    // A character that ends or quotes a field or a line, where it stands.
    bool ozel(QChar c) const
    {
        // The separator is special only outside quotes, so separators inside quotes take the fast
        // path. Quotes and line ends always go through karakter(), which keeps quoted line breaks
        // counted.
        return c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
               (!m_tirnakta && c == m_v.ayirici);
    }

    // Plain text into the field, |parca| holding none of the characters
    // ozel() names.
    bool ekle(QStringView parca)
    {
        // The limit is checked before appending and counts leading blanks too, so m_alan never
        // exceeds hucreKarakteri characters.
        if (m_alan.size() + parca.size() > m_s.hucreKarakteri)
            return uzunAlan();
        if (!m_alanDolu)
            for (QChar c : parca)
                if (!c.isSpace()) {
                    m_alanDolu = true;
                    break;
                }
        m_alan += parca;
        return true;
    }

    // Names the line where the record began and the 1-based column. When quoting is still open, an
    // unclosed quote may have taken in the rest of the file, so the hint about it is added.
    bool uzunAlan()
    {
        m_v.hata = QStringLiteral("%1 okunamadı: %2. satırın %3. sütunu %4 karakterden uzun.")
                       .arg(m_ad, sayi(m_satirBasi), sayi(m_kolon + 1), sayi(m_s.hucreKarakteri));
        if (m_tirnakta)
            m_v.hata +=
                QStringLiteral(" Orada açılan bir tırnak işareti (\") kapatılmamış olabilir.");
        return false;
    }

    bool ekle(QChar c)
    {
        // >= because one character is about to be added. A field already at exactly hucreKarakteri
        // refuses the next one.
        if (m_alan.size() >= m_s.hucreKarakteri)
            return uzunAlan();
        m_alan += c;
        if (!c.isSpace())
            m_alanDolu = true;
        return true;
    }

    bool alaniBitir()
    {
        // Fields past m_s.sutun are dropped if blank and refused otherwise. m_kolon keeps
        // counting, so the message gives the real column. With sutun=3, "a;b;c;;" keeps 3 fields,
        // while "a;b;c;d" is refused at column 4.
        if (m_kolon >= m_s.sutun) {
            if (!bosMu(m_alan)) {
                m_v.hata = QStringLiteral("%1 okunamadı: %2. satırın %3. sütununda bilgi var; en "
                                          "çok %4 sütun okunur. Fazla sütunları silip yeniden "
                                          "deneyiniz.")
                               .arg(m_ad, sayi(m_satirBasi), sayi(m_kolon + 1), sayi(m_s.sutun));
                return false;
            }
        } else {
            m_satir.append(m_alan);
        }
        ++m_kolon;
        m_alan.clear();
        m_alanDolu = false;
        return true;
    }

    bool satiriBitir()
    {
        // A field is closed only if the line started one: a separator, a quote, text, or earlier
        // fields. A completely empty line adds no field.
        if ((m_alanVar || !m_alan.isEmpty() || !m_satir.isEmpty()) && !alaniBitir())
            return false;
        bool bos = true;
        for (const QString &a : std::as_const(m_satir))
            if (!bosMu(a)) {
                bos = false;
                break;
            }
        // Rows whose fields are all blank are skipped, but line counting goes on, so satirNolari
        // still holds source line numbers.
        if (!bos) {
            // The limit is tested before appending: when m_s.satir rows are already held, the next
            // non-blank row is refused.
            if (m_v.satirlar.size() >= m_s.satir) {
                m_v.hata = cokSatir(m_ad, m_satirBasi, m_s.satir);
                return false;
            }
            // Empty fields after the heading's width are left out: a row
            // of separators costs nothing.
            if (m_v.satirlar.isEmpty())
                m_genislik = m_satir.size();
            // Only empty fields are removed, not blank ones. With a 3-field heading, "x;;;;"
            // becomes ["x", "", ""]. A row shorter than the heading stays short.
            while (m_satir.size() > m_genislik && m_satir.last().isEmpty())
                m_satir.removeLast();
            m_v.satirlar.append(m_satir);
            m_v.satirNolari.append(m_satirBasi);
        }
        m_satir.clear();
        m_alan.clear();
        m_alanVar = false;
        m_alanDolu = false;
        m_kolon = 0;
        return true;
    }

    TabloVerisi &m_v;
    QString m_ad;
    const TabloSinirlari &m_s;
    QStringList m_satir;
    QString m_alan;
    bool m_tirnakta = false;
    bool m_tirnakSonu = false; // a quote just read inside quotes
    bool m_crSonu = false;     // a CR just read
    bool m_alanVar = false;    // a field began on this line (a separator, a quote)
    bool m_alanDolu = false;   // the field has more than blanks
    int m_kolon = 0;
    // Width of the first kept row, set once and then used for the rest of the file.
    qsizetype m_genislik = 0;
    // m_satirNo is the physical line being read, counted from 1. m_satirBasi is the line where the
    // current record began.
    int m_satirNo = 1, m_satirBasi = 1;
};

} // namespace

TabloVerisi CsvOku(QIODevice &dosya, const QString &ad, const TabloIlerlemesi &ilerleme,
                   const TabloSinirlari &sinir)
{
    TabloVerisi v;
    v.tur = TabloVerisi::Tur::Csv;
    // The size comes from the device and is checked before anything is read.
    const qint64 boyut = dosya.size();
    if (boyut > sinir.dosyaBayti) {
        v.hata = buyukDosya(ad, boyut, sinir.dosyaBayti);
        return v;
    }
    dosya.seek(0);
    // The first 64 KiB decide the mark and zero pattern, and they are also the sample for the
    // separator guess.
    const QByteArray bas = dosya.read(1 << 16);
    KodBilgisi k = kodlamaBul(bas);
    // Any invalid UTF-8 sequence anywhere in the file makes the whole file Windows-1254. A file
    // decided by a mark or by zeros is not checked.
    if (!k.kesin && !gecerliUtf8(dosya, 0))
        k.kod = Kod::Win1254;
    v.kodlama = kodAdi(k.kod);
    {
        // The separator from the first lines.
        Cozucu c(k.kod);
        // A separate decoder keeps the parsing decoder's state fresh. The mark is cut off so it is
        // not counted. The sample may end mid-line, which at most changes the last counted line.
        // Line ends are changed to LF because ayiriciSayilari knows only LF.
        QString metin = c.coz(QByteArrayView(bas).sliced(k.bom));
        metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        v.ayirici = ayiriciBul(metin);
    }
    Cozucu cozucu(k.kod);
    CsvAyristirici a(v, ad, sinir);
    // Starting after the mark keeps it out of the first field.
    dosya.seek(k.bom);
    while (!dosya.atEnd()) {
        const QByteArray parca = dosya.read(1 << 20);
        if (parca.isEmpty())
            break;
        // On refusal, hata, kodlama and ayirici stay set; only the rows go.
        if (!a.besle(cozucu.coz(parca))) {
            v.satirlar.clear();
            v.satirNolari.clear();
            return v;
        }
        // Progress is given as the byte position against the file size, after each piece.
        // Cancelling resets the whole result, so no partial data is returned.
        if (ilerleme && !ilerleme(dosya.pos(), boyut)) {
            v = TabloVerisi();
            v.iptalEdildi = true;
            v.hata = QStringLiteral("Dosyanın okunması durduruldu.");
            return v;
        }
    }
    // Ends the last line when the file has no final newline. A refusal there also drops the rows.
    if (!a.bitir()) {
        v.satirlar.clear();
        v.satirNolari.clear();
    }
    return v;
}

// Reads bytes held in memory, with no progress and "Dosya" as the name in messages.
TabloVerisi CsvOku(const QByteArray &baytlar, const TabloSinirlari &sinir)
{
    QBuffer b;
    b.setData(baytlar);
    b.open(QIODevice::ReadOnly);
    return CsvOku(b, QStringLiteral("Dosya"), {}, sinir);
}

QByteArray CsvYaz(const QList<QStringList> &satirlar, QChar ayirici)
{
    QString metin;
    for (const QStringList &satir : satirlar) {
        QStringList alanlar;
        for (QString a : satir) {
            // Only fields holding the separator, a quote, CR or LF are quoted, and their quotes
            // are doubled. With ';', a"b is written as "a""b", while a;b is written as "a;b".
            if (a.contains(ayirici) || a.contains(QLatin1Char('"')) ||
                a.contains(QLatin1Char('\n')) || a.contains(QLatin1Char('\r'))) {
                a.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                a = QLatin1Char('"') + a + QLatin1Char('"');
            }
            alanlar.append(a);
        }
        // Each row ends in CR LF, and the text is written as UTF-8 without a mark.
        metin += alanlar.join(ayirici) + QStringLiteral("\r\n");
    }
    return metin.toUtf8();
}

// ---------------------------------------------------------------- xlsx

namespace {

// Whole numbers below 1e15 in magnitude print with no exponent or decimals: "1E3" gives 1000.
// Other values keep 15 significant digits, so binary noise such as 0.30000000000000004 prints as
// 0.3. Text that does not parse as a number is returned unchanged.
QString sayiMetni(const QString &ham)
{
    bool ok = false;
    const double d = ham.toDouble(&ok);
    if (!ok)
        return ham;
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Where the reading of an .xlsx stands: the file, its limits, the progress.
struct XlsxOkuma
{
    // Shared by every xlsx step, so its references must outlive them. yapilan counts the unpacked
    // bytes given to the XML reader across all parts. toplam is set only after the workbook parts,
    // so they report against 0.
    TabloVerisi &v;
    const TabloSinirlari &s;
    QString ad;
    unzFile zip;
    const TabloIlerlemesi &ilerleme;
    qint64 yapilan = 0;
    qint64 toplam = 0;
};

// One part of the zip, unpacked a piece at a time within the limits. The
// unpacked size in the zip's directory is checked before anything is
// unpacked, and the bytes that come out are counted whatever it said.
class ZipParcasi
{
public:
    // Use ac() once, then oku() until it gives an empty piece. The destructor closes a part left
    // open by an early return.
    ZipParcasi(XlsxOkuma &o, const QString &parcaAdi) : m_o(o), m_parcaAdi(parcaAdi) {}
    ~ZipParcasi()
    {
        if (m_acik)
            unzCloseCurrentFile(m_o.zip);
    }
    ZipParcasi(const ZipParcasi &) = delete;
    ZipParcasi &operator=(const ZipParcasi &) = delete;

    // 1: open; 0: the file has no such part; -1: refused (the reason in v.hata).
    int ac(const QString &yol)
    {
        // 0 means the part is absent, and callers treat that apart from refusal.
        if (unzLocateFile(m_o.zip, yol.toUtf8().constData(), 2) != UNZ_OK) // 2: any case
            return 0;
        unz_file_info64 bilgi;
        if (unzGetCurrentFileInfo64(m_o.zip, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return bozuk();
        // The second test catches sizes above qint64's range, whose cast to qint64 would be
        // negative and would pass the first test.
        if (qint64(bilgi.uncompressed_size) > m_o.s.acilmisBayt ||
            bilgi.uncompressed_size > quint64(std::numeric_limits<qint64>::max()))
            return buyuk(qint64(qMin<quint64>(bilgi.uncompressed_size,
                                              quint64(std::numeric_limits<qint64>::max()))));
        // Capped at 2^62 so the cast stays positive. It is used only for the growth ratio.
        m_sikistirilmis = qint64(qMin<quint64>(bilgi.compressed_size, quint64(1) << 62));
        if (unzOpenCurrentFile(m_o.zip) != UNZ_OK)
            return bozuk();
        m_acik = true;
        return 1;
    }

    // The next piece into |parca|; empty at the end. False when refused.
    bool oku(QByteArray &parca)
    {
        // At most 256 KiB per call. The bytes that actually come out are counted in m_acilan, so a
        // size in the directory that is too small cannot get past acilmisBayt.
        parca.resize(1 << 18);
        const int n = unzReadCurrentFile(m_o.zip, parca.data(), unsigned(parca.size()));
        if (n < 0)
            return bozuk() > 0;
        parca.resize(n);
        m_acilan += n;
        if (m_acilan > m_o.s.acilmisBayt)
            return buyuk(m_acilan) > 0;
        // A part that grows far beyond what any spreadsheet packs to is a zip
        // bomb, or broken: stopped before it takes the minutes and the memory.
        if (m_acilan > (qint64(16) << 20) &&
            m_acilan / qMax<qint64>(m_sikistirilmis, 1) > m_o.s.sikistirmaOrani) {
            m_o.v.hata = QStringLiteral("%1 açıldığında olağan dışı büyüyor: içindeki %2 "
                                        "sıkıştırılmış halinin %3 katını aştı. Dosya bozuk ya da "
                                        "zararlı olabilir; aktarılmadı.")
                             .arg(m_o.ad, m_parcaAdi, sayi(m_o.s.sikistirmaOrani));
            return false;
        }
        if (n == 0) {
            // m_acik is cleared before closing, so the destructor never closes the same part
            // twice.
            m_acik = false;
            if (unzCloseCurrentFile(m_o.zip) != UNZ_OK) // the check sum does not agree
                return bozuk() > 0;
        }
        return true;
    }

private:
    // Returns -1 so that ac() can pass it straight on. oku() turns it into false with > 0.
    int bozuk()
    {
        m_o.v.hata = QStringLiteral("%1 bozuk: içindeki %2 açılamadı.").arg(m_o.ad, m_parcaAdi);
        return -1;
    }
    int buyuk(qint64 bayt)
    {
        m_o.v.hata = QStringLiteral("%1 açıldığında çok büyüyor: içindeki %2 %3 tutuyor (en çok "
                                    "%4). Dosyayı parçalara bölüp her birini ayrı aktarınız.")
                         .arg(m_o.ad, m_parcaAdi, mb(bayt), mb(m_o.s.acilmisBayt));
        return -1;
    }

    XlsxOkuma &m_o;
    QString m_parcaAdi;
    bool m_acik = false;
    qint64 m_sikistirilmis = 0;
    qint64 m_acilan = 0;
};

// The part |yol| read as XML, token by token, into |isle|, which returns
// false to refuse it (its reason in v.hata). 1: read; 0: no such part; -1:
// refused, broken or cancelled.
int xmlOku(XlsxOkuma &o, const QString &yol, const QString &parcaAdi,
           const std::function<bool(QXmlStreamReader &)> &isle)
{
    // Parses incrementally. When the data runs out, QXmlStreamReader reports a premature end, and
    // the next piece is added before reading on. After the empty last piece, a premature end is a
    // real fault. isle() sees every token, the end of the document included. Returning 1 at the
    // end of the document leaves any later bytes unread, and the part is closed by ZipParcasi's
    // destructor.
    ZipParcasi p(o, parcaAdi);
    const int acildi = p.ac(yol);
    if (acildi <= 0)
        return acildi;
    QXmlStreamReader x;
    QByteArray parca;
    bool bitti = false;
    for (;;) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::Invalid) {
            if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError && !bitti) {
                if (!p.oku(parca))
                    return -1;
                bitti = parca.isEmpty();
                x.addData(parca);
                // Counts unpacked bytes, measured against the declared unpacked sizes in o.toplam.
                o.yapilan += parca.size();
                if (o.ilerleme && !o.ilerleme(o.yapilan, o.toplam)) {
                    o.v.iptalEdildi = true;
                    o.v.hata = QStringLiteral("Dosyanın okunması durduruldu.");
                    return -1;
                }
                continue;
            }
            o.v.hata = QStringLiteral("%1 bozuk: içindeki %2 okunamadı.").arg(o.ad, parcaAdi);
            // The message names the part. The path, the parser's error and its position go into
            // hataAyrintisi.
            o.v.hataAyrintisi = QStringLiteral("%1: %2 (satır %3, sütun %4)")
                                    .arg(yol, x.errorString())
                                    .arg(x.lineNumber())
                                    .arg(x.columnNumber());
            return -1;
        }
        if (!isle(x))
            return -1;
        if (t == QXmlStreamReader::EndDocument)
            return 1;
    }
}

// The declared unpacked size of a part; 0 when there is none.
qint64 parcaBoyu(unzFile zip, const QString &yol)
{
    // Moves the zip's current entry, so it is called only between parts. The cap of 2^40 keeps the
    // sum of the three parts in range.
    unz_file_info64 bilgi;
    if (unzLocateFile(zip, yol.toUtf8().constData(), 2) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return 0;
    return qint64(qMin<quint64>(bilgi.uncompressed_size, quint64(1) << 40));
}

// The path inside the zip of the first sheet: workbook.xml names it, its
// relations give the file. -1 (empty path) when refused.
QString ilkSayfaYolu(XlsxOkuma &o, bool &tamam)
{
    // Takes the "id" attribute that has a namespace from the first <sheet>. An absent workbook.xml
    // returns 0, which counts as done, and the default path is used. Only a refusal makes tamam
    // false.
    QString rid, yol;
    tamam = xmlOku(o, QStringLiteral("xl/workbook.xml"), QStringLiteral("çalışma kitabı"),
                   [&](QXmlStreamReader &x) {
                       if (rid.isEmpty() && x.isStartElement() && x.name() == u"sheet")
                           for (const QXmlStreamAttribute &a : x.attributes())
                               if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                                   rid = a.value().toString();
                       return true;
                   }) >= 0;
    if (tamam && !rid.isEmpty())
        tamam = xmlOku(o, QStringLiteral("xl/_rels/workbook.xml.rels"),
                       QStringLiteral("çalışma kitabının bağlantıları"), [&](QXmlStreamReader &x) {
                           if (yol.isEmpty() && x.isStartElement() && x.name() == u"Relationship" &&
                               x.attributes().value(QStringLiteral("Id")) == rid) {
                               const QString hedef =
                                   x.attributes().value(QStringLiteral("Target")).toString();
                               // A Target starting with '/' is relative to the zip's root:
                               // "/xl/worksheets/s.xml" gives "xl/worksheets/s.xml". Any other
                               // Target is relative to xl/: "worksheets/sheet1.xml" gives
                               // "xl/worksheets/sheet1.xml".
                               yol = hedef.startsWith(QLatin1Char('/'))
                                         ? hedef.mid(1)
                                         : QStringLiteral("xl/") + hedef;
                           }
                           return true;
                       }) >= 0;
    return yol.isEmpty() ? QStringLiteral("xl/worksheets/sheet1.xml") : yol;
}

// Excel writes characters that XML cannot hold as _xHHHH_ ("_x000D_" for a
// carriage return, "_x005F_" for the underscore itself).
QString kacislariCoz(const QString &s)
{
    if (!s.contains(QStringLiteral("_x")))
        return s;
    QString t;
    t.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // i + 6 < size keeps the closing underscore inside the string. Four characters that are
        // not hexadecimal, as in "_x00zz_", are copied as they stand. Example: "A_x000D_B" gives
        // A, CR, B.
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const ushort kod = s.sliced(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                t += QChar(kod);
                // Together with the loop's ++i, this skips all seven characters of the escape.
                i += 6;
                continue;
            }
        }
        t += s[i];
    }
    return t;
}

// The shared text table.
bool paylasilanMetinler(XlsxOkuma &o, QStringList &metinler)
{
    // Each <si> adds one entry, and its position is the index a cell of type "s" names. The <t>
    // texts inside one <si> are joined, and text inside <rPh> is left out through the counter. A
    // missing part gives an empty list, and the read goes on.
    QString metin;
    bool siIcinde = false, tIcinde = false;
    int fonetik = 0; // inside <rPh>, the reading aid of East Asian texts
    qint64 karakter = 0;
    const QString parcaAdi = QStringLiteral("ortak metin tablosu");
    const int r =
        xmlOku(o, QStringLiteral("xl/sharedStrings.xml"), parcaAdi, [&](QXmlStreamReader &x) {
            switch (x.tokenType()) {
            case QXmlStreamReader::StartElement:
                if (x.name() == u"si") {
                    metin.clear();
                    siIcinde = true;
                } else if (x.name() == u"rPh") {
                    ++fonetik;
                } else if (x.name() == u"t" && siIcinde && !fonetik) {
                    tIcinde = true;
                }
                break;
            case QXmlStreamReader::Characters:
                if (tIcinde) {
                    // An escape takes seven characters for one.
                    if (metin.size() + x.text().size() > qint64(o.s.hucreKarakteri) * 7) {
                        o.v.hata = QStringLiteral("%1 okunamadı: %2 içindeki %3. metin %4 "
                                                  "karakterden uzun.")
                                       .arg(o.ad, parcaAdi, sayi(metinler.size() + 1),
                                            sayi(o.s.hucreKarakteri));
                        return false;
                    }
                    metin += x.text();
                }
                break;
            case QXmlStreamReader::EndElement:
                if (x.name() == u"t") {
                    tIcinde = false;
                } else if (x.name() == u"rPh") {
                    --fonetik;
                } else if (x.name() == u"si" && siIcinde) {
                    siIcinde = false;
                    const QString t = kacislariCoz(metin);
                    if (t.size() > o.s.hucreKarakteri) {
                        o.v.hata = QStringLiteral("%1 okunamadı: %2 içindeki %3. metin %4 "
                                                  "karakterden uzun.")
                                       .arg(o.ad, parcaAdi, sayi(metinler.size() + 1),
                                            sayi(o.s.hucreKarakteri));
                        return false;
                    }
                    // Refused limits are the number of texts and their total length in characters.
                    // Each is tested before the text is added.
                    if (metinler.size() >= o.s.paylasilanMetin) {
                        o.v.hata = QStringLiteral("%1 okunamadı: %2 içindeki metin sayısı %3 "
                                                  "sınırını aşıyor.")
                                       .arg(o.ad, parcaAdi, sayi(o.s.paylasilanMetin));
                        return false;
                    }
                    karakter += t.size();
                    if (karakter > o.s.paylasilanKarakter) {
                        o.v.hata = QStringLiteral("%1 okunamadı: %2 içindeki metinler toplam %3 "
                                                  "karakter sınırını aşıyor.")
                                       .arg(o.ad, parcaAdi, sayi(o.s.paylasilanKarakter));
                        return false;
                    }
                    metinler.append(t);
                }
                break;
            default:
                break;
            }
            return true;
        });
    return r >= 0;
}

// The number format of each cell format (the index a cell's "s" names):
// the format's code for the shop's own formats, empty for Excel's built-in
// ones, none of which puts zeros before a whole number.
bool hucreBicimleri(XlsxOkuma &o, QStringList &bicimler)
{
    // kodlar is complete only when the whole part has been read, so the lookup happens after the
    // parse, whatever order numFmt and cellXfs come in. Extra numFmt elements past the limit are
    // ignored, while extra xf elements are refused. Only xf inside cellXfs count, which keeps the
    // indexes equal to the cells' "s" values.
    QHash<int, QString> kodlar;
    QList<int> numaralar;
    bool xfIcinde = false;
    const int r = xmlOku(
        o, QStringLiteral("xl/styles.xml"), QStringLiteral("biçim tablosu"),
        [&](QXmlStreamReader &x) {
            if (x.isStartElement()) {
                if (x.name() == u"numFmt") {
                    if (kodlar.size() >= o.s.bicim)
                        return true;
                    kodlar.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt(),
                                  x.attributes().value(QStringLiteral("formatCode")).toString());
                } else if (x.name() == u"cellXfs") {
                    xfIcinde = true;
                } else if (x.name() == u"xf" && xfIcinde) {
                    if (numaralar.size() >= o.s.bicim) {
                        o.v.hata = QStringLiteral("%1 okunamadı: hücre biçimi sayısı %2 sınırını "
                                                  "aşıyor.")
                                       .arg(o.ad, sayi(o.s.bicim));
                        return false;
                    }
                    numaralar.append(x.attributes().value(QStringLiteral("numFmtId")).toInt());
                }
            } else if (x.isEndElement() && x.name() == u"cellXfs") {
                xfIcinde = false;
            }
            return true;
        });
    for (int n : std::as_const(numaralar))
        bicimler.append(n >= 164 ? kodlar.value(n) : QString());
    return r >= 0;
}

// "BC12" -> column 54 (from 0) and row 12. False for anything Excel cannot
// name: more than three letters, past XFD, no row, or past row 1,048,576.
bool hucreAdresi(QStringView ref, int &kolon, int &satir)
{
    // Example "BC12": B gives k=2, then C gives 2*26+3 = 55, so kolon=54. The digits give 12. At
    // most four letters are read, so i > 3 catches four. k > 16384 is past XFD. Lower case is
    // accepted.
    qsizetype i = 0;
    int k = 0;
    for (; i < ref.size() && i < 4; ++i) {
        const char16_t c = QChar::toUpper(ref[i].unicode());
        if (c < u'A' || c > u'Z')
            break;
        k = k * 26 + (c - u'A' + 1);
    }
    if (i == 0 || i > 3 || k > 16384)
        return false;
    qint64 r = 0;
    const qsizetype rakamBasi = i;
    for (; i < ref.size() && i - rakamBasi < 8; ++i) {
        // At most 8 digits are read, so r cannot overflow. The test for '9' turns away non-ASCII
        // digits that isDigit() accepts. "A0", "A" and "1A" are all refused.
        if (!ref[i].isDigit() || ref[i].unicode() > u'9')
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
    }
    if (i != ref.size() || i == rakamBasi || r < 1 || r > 1048576)
        return false;
    kolon = k - 1;
    satir = int(r);
    return true;
}

QString kolonHarfi(int kolon)
{
    // The inverse of hucreAdresi, counted from 0. For 54, k=55 gives C, then k=2 gives B, so the
    // result is BC. 0 gives A, 25 gives Z and 26 gives AA. A negative column gives an empty
    // string.
    QString s;
    for (int k = kolon + 1; k > 0; k = (k - 1) / 26)
        s.prepend(QChar(u'A' + (k - 1) % 26));
    return s;
}

// A reference as a message shows it: a hostile one may be very long.
QString kisa(QStringView s)
{
    // Keeps 24 characters and adds an ellipsis.
    return s.size() > 24 ? s.first(24).toString() + QStringLiteral("…") : s.toString();
}

// The rows of the sheet, kept as they come; empty rows and empty cells past
// the last full one take nothing.
class SayfaOkuyucu
{
public:
    // Given to xmlOku through std::ref, so all the state below stays in this one object. The list
    // references must outlive it.
    SayfaOkuyucu(XlsxOkuma &o, const QStringList &metinler, const QStringList &bicimler)
        : m_o(o), m_metinler(metinler), m_bicimler(bicimler)
    {}

    bool operator()(QXmlStreamReader &x)
    {
        switch (x.tokenType()) {
        case QXmlStreamReader::StartElement:
            return basla(x);
        case QXmlStreamReader::Characters:
            if (m_icerik) {
                // Raw text may be up to seven times the limit, because escapes are decoded later.
                // The converted value is checked in hucre().
                if (m_deger.size() + x.text().size() > qint64(m_o.s.hucreKarakteri) * 7)
                    return uzunHucre();
                m_deger += x.text();
            }
            return true;
        case QXmlStreamReader::EndElement:
            return bitir(x);
        default:
            return true;
        }
    }

private:
    bool basla(QXmlStreamReader &x)
    {
        const QStringView ad = x.name();
        if (ad == u"row") {
            m_satir.clear();
            m_sayiKolonlari.clear();
            m_sonrakiKolon = 0;
            const QStringView r = x.attributes().value(QStringLiteral("r"));
            // A <row> without "r" is one past the previous row. A given "r" replaces the count.
            if (r.isEmpty()) {
                ++m_satirNo;
            } else {
                bool ok = false;
                const int n = r.toInt(&ok);
                if (!ok || n < 1 || n > 1048576)
                    return gecersiz(r);
                m_satirNo = n;
            }
        } else if (ad == u"c") {
            m_hucrede = true;
            m_deger.clear();
            m_tur = x.attributes().value(QStringLiteral("t")).toString();
            // A missing "s" reads as 0, which is the first cell format.
            m_stil = x.attributes().value(QStringLiteral("s")).toInt();
            m_ref = x.attributes().value(QStringLiteral("r")).toString();
            int satir = 0;
            // A cell without "r" is one past the previous cell of the row. With "r", the row part
            // of the reference is checked only for validity; the row number comes from the <row>.
            if (m_ref.isEmpty())
                m_kolon = m_sonrakiKolon;
            else if (!hucreAdresi(m_ref, m_kolon, satir))
                return gecersiz(m_ref);
        } else if (ad == u"v" && m_hucrede) {
            m_icerik = true;
        } else if (ad == u"t" && m_hucrede && !m_fonetik) {
            m_icerik = true;
        } else if (ad == u"rPh") {
            ++m_fonetik;
        }
        return true;
    }

    bool bitir(QXmlStreamReader &x)
    {
        const QStringView ad = x.name();
        if (ad == u"v" || ad == u"t") {
            m_icerik = false;
        } else if (ad == u"rPh") {
            --m_fonetik;
        } else if (ad == u"c" && m_hucrede) {
            // m_hucrede makes a stray </c> do nothing.
            m_hucrede = false;
            return hucre();
        } else if (ad == u"row") {
            return satir();
        }
        return true;
    }

    bool hucre()
    {
        QString deger;
        bool sayiHucresi = false;
        // Type "s" is an index into the shared texts, and an invalid or out-of-range index gives
        // empty. For "b", only "1" gives E; anything else gives H. Other types, such as formula
        // text, are taken raw, with escapes decoded only for inline strings.
        if (m_tur == u"s") {
            bool ok = false;
            const int i = m_deger.toInt(&ok);
            deger = ok && i >= 0 && i < m_metinler.size() ? m_metinler[i] : QString();
        } else if (m_tur == u"b") {
            deger = m_deger == u"1" ? QStringLiteral("E") : QStringLiteral("H");
        } else if (m_tur.isEmpty() || m_tur == u"n") {
            deger = sayiMetni(m_deger);
            bool tam = false;
            const qint64 n = deger.toLongLong(&tam);
            // Only whole numbers reach this point, since "3.5" and "1e+15" fail toLongLong(). A
            // format that changes the text replaces it: 42 with "00000" gives 00042 and is stored
            // as text. Otherwise the cell is marked as a number.
            if (tam) {
                const QString bicimli =
                    n >= 0 ? SayiBicimle(n, m_bicimler.value(m_stil)) : QString();
                if (!bicimli.isEmpty() && bicimli != deger)
                    deger = bicimli;
                else
                    sayiHucresi = true;
            }
        } else {
            deger = m_tur == u"inlineStr" ? kacislariCoz(m_deger) : m_deger;
        }
        if (deger.size() > m_o.s.hucreKarakteri)
            return uzunHucre();
        const int kolon = m_kolon;
        m_sonrakiKolon = kolon + 1;
        // Cells past the column limit are dropped if blank and refused otherwise, named by their
        // reference or by the column letter and row.
        if (kolon >= m_o.s.sutun) {
            if (bosMu(deger))
                return true; // a formatted empty cell far to the right
            m_o.v.hata = QStringLiteral("%1 okunamadı: %2 hücresinde bilgi var; en çok %3 sütun "
                                        "(A-%4) okunur. Fazla sütunları silip yeniden deneyiniz.")
                             .arg(m_o.ad,
                                  m_ref.isEmpty() ? kolonHarfi(kolon) + QString::number(m_satirNo)
                                                  : kisa(m_ref),
                                  sayi(m_o.s.sutun), kolonHarfi(m_o.s.sutun - 1));
            return false;
        }
        // An empty value past the row's end does not lengthen it, so formatted empty cells cost
        // nothing. Padding happens only when a later value arrives: A="x", C="y" gives ["x", "",
        // "y"].
        if (deger.isEmpty() && kolon >= m_satir.size())
            return true;
        while (m_satir.size() < kolon)
            m_satir.append(QString());
        if (m_satir.size() == kolon)
            m_satir.append(deger);
        else
            m_satir[kolon] = deger;
        // A cell repeating a column overwrites it, so its earlier number mark is removed first.
        m_sayiKolonlari.removeAll(kolon);
        if (sayiHucresi)
            m_sayiKolonlari.append(kolon);
        return true;
    }

    bool satir()
    {
        bool bos = true;
        for (const QString &a : std::as_const(m_satir))
            if (!bosMu(a)) {
                bos = false;
                break;
            }
        // A row whose cells are all blank is skipped. m_satir is cleared when the next <row>
        // starts.
        if (bos)
            return true;
        TabloVerisi &v = m_o.v;
        if (v.satirlar.size() >= m_o.s.satir) {
            v.hata = cokSatir(m_o.ad, m_satirNo, m_o.s.satir);
            return false;
        }
        // Marks use the index of the row among the kept rows, not its sheet row number.
        for (int k : std::as_const(m_sayiKolonlari))
            v.sayiHucresiIsaretle(int(v.satirlar.size()), k);
        v.satirlar.append(m_satir);
        v.satirNolari.append(m_satirNo);
        m_satir.clear();
        return true;
    }

    bool gecersiz(QStringView ref)
    {
        m_o.v.hata = QStringLiteral("%1 okunamadı: \"%2\" geçerli bir hücre adı değil; Excel'de "
                                    "sütunlar A'dan XFD'ye, satırlar 1'den 1.048.576'ya kadardır.")
                         .arg(m_o.ad, kisa(ref));
        return false;
    }

    bool uzunHucre()
    {
        m_o.v.hata = QStringLiteral("%1 okunamadı: %2 hücresi %3 karakterden uzun.")
                         .arg(m_o.ad,
                              m_ref.isEmpty() ? kolonHarfi(m_kolon) + QString::number(m_satirNo)
                                              : kisa(m_ref),
                              sayi(m_o.s.hucreKarakteri));
        return false;
    }

    XlsxOkuma &m_o;
    const QStringList &m_metinler;
    const QStringList &m_bicimler;
    QStringList m_satir;
    QList<int> m_sayiKolonlari; // cells of the row read as a plain whole number
    int m_satirNo = 0;
    int m_sonrakiKolon = 0;
    bool m_hucrede = false;
    bool m_icerik = false; // inside the cell's <v> or <t>
    int m_fonetik = 0;
    int m_kolon = 0;
    int m_stil = 0;
    QString m_tur, m_ref, m_deger;
};

} // namespace

// Empty means "show the plain digits": for a negative number, an empty format, or any format
// beyond digit placeholders and literal text. Only the first section, before ';', is read. Any
// other character, such as '.', ',', '%', '@' or a letter, gives up.
QString SayiBicimle(qint64 sayi, const QString &bicim)
{
    if (sayi < 0 || bicim.isEmpty())
        return {};
    // The format as tokens: a placeholder ('0', '#', '?') or a literal text.
    struct Parca
    {
        QChar yer; // the placeholder; null for a literal
        QString metin;
    };
    QList<Parca> parcalar;
    int yerSayisi = 0;
    bool sifirVar = false;
    for (qsizetype i = 0; i < bicim.size(); ++i) {
        const QChar c = bicim[i];
        if (c == u';')
            break; // the first section is the one of positive numbers
        if (c == u'0' || c == u'#' || c == u'?') {
            parcalar.append({c, {}});
            ++yerSayisi;
            sifirVar = sifirVar || c == u'0';
        } else if (c == u'"') {
            const qsizetype son = bicim.indexOf(u'"', i + 1);
            if (son < 0)
                return {};
            // Quoted text becomes one literal. An unclosed quote gives up on the whole format.
            parcalar.append({{}, bicim.sliced(i + 1, son - i - 1)});
            i = son;
        } else if (c == u'\\' && i + 1 < bicim.size()) {
            parcalar.append({{}, QString(bicim[++i])});
        } else if (c == u'_' && i + 1 < bicim.size()) {
            ++i; // the width of the next character, as a blank
            parcalar.append({{}, QStringLiteral(" ")});
        } else if (c == u'*' && i + 1 < bicim.size()) {
            ++i; // a fill: nothing of its own
        } else if (c == u' ' || c == u'-' || c == u'(' || c == u')' || c == u'/' || c == u'+') {
            parcalar.append({{}, QString(c)});
        } else {
            return {}; // decimals, thousands, percent, dates, conditions, text
        }
    }
    // A format needs a placeholder, and a format made only of '#' and '?' placeholders with no
    // literal text is not applied.
    if (yerSayisi == 0 || (!sifirVar && parcalar.size() == yerSayisi))
        return {};
    const QString rakamlar = QString::number(sayi);
    // The digits fill the placeholders from the right; those left over go
    // before the first one.
    qsizetype fazla = rakamlar.size() - yerSayisi;
    QString sonuc;
    int yer = 0;
    for (const Parca &p : std::as_const(parcalar)) {
        if (p.yer.isNull()) {
            sonuc += p.metin;
            continue;
        }
        if (yer == 0 && fazla > 0)
            sonuc += rakamlar.first(fazla);
        // Example: "00000" with 42 has yerSayisi 5, so i runs from -3 to 1, giving 0,0,0,4,2, that
        // is 00042. "000" with 12345 has fazla 2, so "12" goes before the first placeholder and
        // then 3,4,5 follow. '#' without a digit adds nothing, and '?' adds a blank. "\"No \"000"
        // with 7 gives No 007.
        const qsizetype i = rakamlar.size() - yerSayisi + yer;
        ++yer;
        if (i >= 0)
            sonuc += rakamlar[i];
        else if (p.yer == u'0')
            sonuc += u'0';
        else if (p.yer == u'?')
            sonuc += u' ';
    }
    return sonuc;
}

TabloVerisi XlsxOku(const QString &yol, const TabloIlerlemesi &ilerleme,
                    const TabloSinirlari &sinir)
{
    TabloVerisi v;
    v.tur = TabloVerisi::Tur::Xlsx;
    const QString ad = QFileInfo(yol).fileName();
    if (const qint64 boyut = QFileInfo(yol).size(); boyut > sinir.dosyaBayti) {
        v.hata = buyukDosya(ad, boyut, sinir.dosyaBayti);
        return v;
    }
    unzFile zip = unzOpen64(QFile::encodeName(yol).constData());
    if (!zip) {
        v.hata = QStringLiteral("%1 bir Excel (.xlsx) dosyası olarak açılamadı.").arg(ad);
        return v;
    }
    // unzClose runs on every return. Each ZipParcasi is gone by then, since each one lives only
    // inside a single xmlOku call.
    const std::unique_ptr<void, int (*)(unzFile)> kapat(zip, unzClose);
    unz_global_info64 genel;
    if (unzGetGlobalInfo64(zip, &genel) != UNZ_OK) {
        v.hata = QStringLiteral("%1 bir Excel (.xlsx) dosyası olarak açılamadı.").arg(ad);
        return v;
    }
    // The count is capped at 2^30 only for the message.
    if (genel.number_entry > quint64(sinir.zipGirdisi)) {
        v.hata = QStringLiteral("%1 bir Excel dosyası için olağan dışı: içinde %2 parça var (en "
                                "çok %3). Dosya bozuk ya da zararlı olabilir; aktarılmadı.")
                     .arg(ad, sayi(qint64(qMin<quint64>(genel.number_entry, 1u << 30))),
                          sayi(sinir.zipGirdisi));
        return v;
    }
    XlsxOkuma o{v, sinir, ad, zip, ilerleme};
    // On failure the rows, their numbers and the number marks are dropped, and hata is kept.
    const auto sonuc = [&v](bool tamam) {
        if (!tamam) {
            v.satirlar.clear();
            v.satirNolari.clear();
            v.sayiHucreleri.clear();
        }
        return v;
    };
    bool tamam = false;
    const QString sayfaYolu = ilkSayfaYolu(o, tamam);
    if (!tamam)
        return sonuc(false);
    // Counted after the workbook parts, whose bytes are already in yapilan, so yapilan can run
    // somewhat past toplam.
    o.toplam = parcaBoyu(zip, QStringLiteral("xl/styles.xml")) +
               parcaBoyu(zip, QStringLiteral("xl/sharedStrings.xml")) + parcaBoyu(zip, sayfaYolu);
    QStringList bicimler, metinler;
    if (!hucreBicimleri(o, bicimler) || !paylasilanMetinler(o, metinler))
        return sonuc(false);
    SayfaOkuyucu sayfa(o, metinler, bicimler);
    const int r = xmlOku(o, sayfaYolu, QStringLiteral("sayfa"), std::ref(sayfa));
    // 0 means the sheet part is absent.
    if (r == 0)
        v.hata = QStringLiteral("%1 içinde okunacak bir sayfa bulunamadı.").arg(ad);
    return sonuc(r > 0);
}

TabloVerisi TabloDosyasiOku(const QString &yol, const TabloIlerlemesi &ilerleme,
                            const TabloSinirlari &sinir)
{
    const QString ad = QFileInfo(yol).fileName();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        TabloVerisi v;
        v.hata = QStringLiteral("%1 açılamadı: %2").arg(ad, f.errorString());
        return v;
    }
    // peek() leaves the position alone.
    const QByteArray imza = f.peek(8);
    // The decision comes from the content, not the name: a zip's local header or its empty-archive
    // end record goes to XlsxOku. That function opens the path itself, so this handle is closed
    // first.
    if (imza.startsWith("PK\x03\x04") || imza.startsWith("PK\x05\x06")) {
        f.close();
        return XlsxOku(yol, ilerleme, sinir);
    }
    if (imza.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        TabloVerisi v;
        v.hata = QStringLiteral("%1 eski Excel (.xls) biçiminde; okunamaz. Excel'de açıp \"Farklı "
                                "Kaydet\" ile \"Excel Çalışma Kitabı (.xlsx)\" ya da \"CSV\" "
                                "olarak kaydedip o dosyayı seçiniz.")
                     .arg(ad);
        return v;
    }
    // A name ending in .xlsx without a zip signature is refused rather than read as CSV. Any other
    // file is read as CSV from the handle already open.
    if (yol.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        TabloVerisi v;
        v.tur = TabloVerisi::Tur::Xlsx;
        v.hata = QStringLiteral("%1 bir Excel (.xlsx) dosyası olarak açılamadı.").arg(ad);
        return v;
    }
    return CsvOku(f, ad, ilerleme, sinir);
}
