/*
 * Text helpers for notes and vouchers. They write numbers in Turkish words, format kuruş amounts
 * as short text and as words with currency names, apply Turkish upper case, read and write
 * dd.MM.yyyy dates, and find the province at the end of an address. Amount words go from an
 * integer through Ondalik, which gives its decimal digits, to RakamlarinYazisi, which reads them
 * in groups of three and adds the unit names of Basamaklar. The upper-case mapping is also the
 * base of the province key, which folds Turkish letters to ASCII so that names typed without
 * Turkish keys still match.
 */
#include "yazi.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <cstdint>

namespace {

// The word for each digit 0–9 in the hundreds, tens and ones place. Index 0 is empty, so a zero
// digit adds no word.
constexpr QStringView Yuzler[] = {u"",       u"YÜZ",     u"İKİYÜZ",  u"ÜÇYÜZ",    u"DÖRTYÜZ",
                                  u"BEŞYÜZ", u"ALTIYÜZ", u"YEDİYÜZ", u"SEKİZYÜZ", u"DOKUZYÜZ"};
constexpr QStringView Onlar[] = {u"",     u"ON",     u"YİRMİ",  u"OTUZ",   u"KIRK",
                                 u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};
constexpr QStringView Birler[] = {u"",    u"BİR",  u"İKİ",  u"ÜÇ",    u"DÖRT",
                                  u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
// Indexed 1 to 8 from the most significant group of three digits.
constexpr QStringView Basamaklar[] = {
    u"", u"KATTRİLYAR", u"TRİLYAR", u"KATTRİLYON", u"TRİLYON", u"MİLYAR", u"MİLYON", u"BİN", u""};

// Twenty-four digits make the eight groups of three that Basamaklar names.
constexpr int BasamakSayisi = 24;
// YaziyaCevir keeps only this many leading digits and writes the rest as zeros.
constexpr int AnlamliRakam = 18;

// Words of a whole number given as decimal digits (no sign, at most 24 digits).
QString RakamlarinYazisi(const QString &digits)
{
    // Padding puts the most significant group at index 1. For example, "1250" becomes twenty zeros
    // and then 1250, so group 7 reads 001 and group 8 reads 250.
    const QString padded = digits.rightJustified(BasamakSayisi, u'0');
    QString result;
    for (int group = 1; group <= 8; ++group) {
        const int at = (group - 1) * 3;
        const int h = padded.at(at).unicode() - u'0';
        const int t = padded.at(at + 1).unicode() - u'0';
        const int u = padded.at(at + 2).unicode() - u'0';
        QString text;
        text += Yuzler[h];
        text += Onlar[t];
        text += Birler[u];
        // A group of all zeros gets no unit name, so 1000000 reads BİRMİLYON with no empty
        // thousands group.
        if (!text.isEmpty())
            text += Basamaklar[group];
        // Only the thousands group drops its BİR. Continuing the example, group 7 gives BİRBİN,
        // which becomes BİN, and the whole reads BİNİKİYÜZELLİ, while a million keeps BİRMİLYON.
        if (text == u"BİRBİN")
            text = QStringLiteral("BİN");
        result += text;
    }
    return result;
}

QString Ondalik(unsigned __int128 n)
{
    // Zero gives no digits, and RakamlarinYazisi then pads to all zeros and returns no words. The
    // SenetYazisi overloads rely on this empty result to leave out a zero part.
    if (n == 0)
        return QString();
    QString digits;
    while (n != 0) {
        digits.prepend(QChar(u'0' + int(n % 10)));
        n /= 10;
    }
    return digits;
}

} // namespace

QString YaziyaCevir(long double value)
{
    // NaN and infinities give an empty string.
    if (!std::isfinite(value))
        return QString();
    // round() is exact on a long double and sends halves away from zero.
    const long double whole = std::round(std::fabs(value));
    // 1e24 would need a twenty-fifth digit, which the eight groups cannot name.
    if (whole >= 1e24L)
        return QString();

    // Split into two exact 64-bit halves so the digits come from integer arithmetic.
    const long double two64 = std::ldexp(1.0L, 64);
    // whole is below 1e24, which is under 2^80, so high stays below 2^16 and fits the uint64_t
    // cast.
    const long double high = std::floor(whole / two64);
    const long double low = whole - high * two64;
    const unsigned __int128 n =
        (static_cast<unsigned __int128>(static_cast<std::uint64_t>(high)) << 64) |
        static_cast<std::uint64_t>(low);

    QString digits = Ondalik(n);
    // Digits past the eighteenth are forced to 0. For example, 1234567890123456789012 keeps
    // 123456789012345678 and ends in 0000.
    for (int i = AnlamliRakam; i < digits.size(); ++i)
        digits[i] = u'0';
    return RakamlarinYazisi(digits);
}

// Returns the lira part ("TL") or the kuruş part ("KR") of an amount written with a decimal comma;
// any other part name gives 0.
double TutarBol(const QString &amountText, const QString &part)
{
    QString text = amountText;
    // A text with no comma is read as whole lira, with 0 kuruş.
    if (!text.contains(u','))
        text += QStringLiteral(",00");

    QString taken;
    if (part == u"TL") {
        // The lira part ends at the first comma, while the kuruş part below starts after the last
        // one.
        taken = text.left(text.indexOf(u','));
    } else if (part == u"KR") {
        taken = text.mid(text.lastIndexOf(u',') + 1);
        // A single kuruş digit is tenths: "12,5" gives 50, not 5.
        if (taken.size() == 1)
            taken += u'0';
    } else {
        return 0;
    }

    bool ok = false;
    const double number = taken.trimmed().toDouble(&ok);
    // A part that does not parse as a number gives 0 rather than failing.
    return ok ? number : 0;
}

QString TutarMetni(qint64 tutarKurus)
{
    // Work on the magnitude as unsigned so the most negative amount has one too.
    const std::uint64_t magnitude = tutarKurus < 0 ? 0 - static_cast<std::uint64_t>(tutarKurus)
                                                   : static_cast<std::uint64_t>(tutarKurus);
    const std::uint64_t lira = magnitude / 100;
    const std::uint64_t kurus = magnitude % 100;

    // Zero kuruş are dropped, and a trailing zero too: 1250 kuruş gives "12,5", 1205 gives "12,05"
    // and 1200 gives "12".
    QString text = QString::number(lira);
    if (kurus % 10 != 0)
        text += u',' + QString::number(kurus).rightJustified(2, u'0');
    else if (kurus != 0)
        text += u',' + QString::number(kurus / 10);
    if (tutarKurus < 0)
        text.prepend(u'-');
    return text;
}

// The currency follows the lira words after a space, and the kuruş words follow the currency with
// none. For example, 125050 kuruş in TL gives "BİNİKİYÜZELLİ TLELLİ KRŞ".
QString SenetYazisi(qint64 tutarKurus, const QString &currency)
{
    // Same composition as splitting the amount text with TutarBol, but on the
    // integer parts: a double lira part would lose digits above 2^53.
    const std::uint64_t magnitude = tutarKurus < 0 ? 0 - static_cast<std::uint64_t>(tutarKurus)
                                                   : static_cast<std::uint64_t>(tutarKurus);
    const std::uint64_t lira = magnitude / 100;
    const std::uint64_t kurus = magnitude % 100;

    QString yazi = RakamlarinYazisi(Ondalik(lira)) + u' ' + currency;
    const QString kurusYazisi = RakamlarinYazisi(Ondalik(kurus));
    if (!kurusYazisi.isEmpty())
        yazi += kurusYazisi + QStringLiteral(" KRŞ");
    return yazi;
}

BirimSozcukleri VarsayilanBirimSozcukleri(const QString &simge)
{
    // The symbol is compared trimmed and in Turkish upper case, so "usd" matches. An empty symbol
    // counts as TL, and an unknown one becomes its own main word, with KRŞ for the sub-unit.
    const QString s = BuyukHarfMetin(simge.trimmed());
    if (s == u"USD")
        return {QStringLiteral("DOLAR"), QStringLiteral("SENT")};
    if (s == u"EUR" || s == u"EURO" || s == u"AVRO")
        return {QStringLiteral("AVRO"), QStringLiteral("SENT")};
    if (s == u"GBP")
        return {QStringLiteral("STERLİN"), QStringLiteral("PENİ")};
    if (s == u"CHF")
        return {QStringLiteral("İSVİÇRE FRANGI"), QStringLiteral("SANTİM")};
    if (s.isEmpty() || s == u"TL" || s == u"TRY" || s == u"YTL")
        return {QStringLiteral("TL"), QStringLiteral("KRŞ")};
    return {simge.trimmed(), QStringLiteral("KRŞ")};
}

QString SenetYazisi(qint64 tutarKurus, const BirimSozcukleri &sozcukler)
{
    if (sozcukler.ana == u"TL") {
        // TL goes through the overload above, so both paths write TL amounts alike.
        QString yazi = SenetYazisi(tutarKurus, sozcukler.ana);
        if (sozcukler.alt != u"KRŞ" && yazi.endsWith(QStringLiteral(" KRŞ")))
            yazi = yazi.chopped(3) + sozcukler.alt;
        return yazi;
    }
    const std::uint64_t magnitude = tutarKurus < 0 ? 0 - static_cast<std::uint64_t>(tutarKurus)
                                                   : static_cast<std::uint64_t>(tutarKurus);
    const QString lira = RakamlarinYazisi(Ondalik(magnitude / 100));
    const QString kurus = RakamlarinYazisi(Ondalik(magnitude % 100));
    QStringList parcalar;
    // The main part is written when there are whole units, or when there are no kuruş either. So 5
    // kuruş in USD gives "BEŞ SENT", and 0 gives "DOLAR".
    if (!lira.isEmpty() || kurus.isEmpty())
        parcalar << lira << sozcukler.ana;
    if (!kurus.isEmpty())
        parcalar << kurus << sozcukler.alt;
    // removeAll drops the empty words of a zero main part, so joining adds no double space.
    parcalar.removeAll(QString());
    return parcalar.join(u' ');
}

QChar BuyukHarf(QChar c)
{
    // Turkish rules: i goes to İ and ı to I, unlike QChar::toUpper. Letters outside a–z and the
    // listed ones are returned unchanged.
    switch (c.unicode()) {
    case u'i':
        return QChar(u'İ');
    case u'ı':
        return QChar(u'I');
    case u'ç':
        return QChar(u'Ç');
    case u'ğ':
        return QChar(u'Ğ');
    case u'ö':
        return QChar(u'Ö');
    case u'ş':
        return QChar(u'Ş');
    case u'ü':
        return QChar(u'Ü');
    default:
        break;
    }
    if (c.unicode() >= u'a' && c.unicode() <= u'z')
        return QChar(c.unicode() - u'a' + u'A');
    return c;
}

QString BuyukHarfMetin(const QString &text)
{
    QString result = text;
    // Each UTF-16 unit maps on its own, so the result has the same length as the text.
    for (QChar &c : result)
        c = BuyukHarf(c);
    return result;
}

QDate TarihCevir(const QString &text)
{
    // The pattern accepts a one- or two-digit day and month and a four-digit year, optionally
    // followed by hours, minutes and seconds.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})(?: "
                       "+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return QDate();

    if (match.hasCaptured(4)) {
        const int hour = match.captured(4).toInt();
        const int minute = match.captured(5).toInt();
        const int second = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
        // The time is only range-checked and then dropped: "23:59" is accepted, but "24:00" makes
        // the whole text invalid.
        if (hour > 23 || minute > 59 || second > 59)
            return QDate();
    }

    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    // QDate refuses a day the month lacks, such as day 30 of month 2, so such a text also reads as
    // invalid.
    return date.isValid() ? date : QDate();
}

bool TarihMi(const QString &text)
{
    return TarihCevir(text).isValid();
}

QString TarihBicimle(const QDate &d)
{
    // An invalid date gives an empty string rather than a placeholder.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

const QStringList &Iller()
{
    // The list is built once, on first call, and returned by reference.
    static const QStringList iller = {
        QStringLiteral("ADANA"),
        QStringLiteral("ADIYAMAN"),
        QStringLiteral("AFYONKARAHİSAR"),
        QStringLiteral("AĞRI"),
        QStringLiteral("AMASYA"),
        QStringLiteral("ANKARA"),
        QStringLiteral("ANTALYA"),
        QStringLiteral("ARTVİN"),
        QStringLiteral("AYDIN"),
        QStringLiteral("BALIKESİR"),
        QStringLiteral("BİLECİK"),
        QStringLiteral("BİNGÖL"),
        QStringLiteral("BİTLİS"),
        QStringLiteral("BOLU"),
        QStringLiteral("BURDUR"),
        QStringLiteral("BURSA"),
        QStringLiteral("ÇANAKKALE"),
        QStringLiteral("ÇANKIRI"),
        QStringLiteral("ÇORUM"),
        QStringLiteral("DENİZLİ"),
        QStringLiteral("DİYARBAKIR"),
        QStringLiteral("EDİRNE"),
        QStringLiteral("ELAZIĞ"),
        QStringLiteral("ERZİNCAN"),
        QStringLiteral("ERZURUM"),
        QStringLiteral("ESKİŞEHİR"),
        QStringLiteral("GAZİANTEP"),
        QStringLiteral("GİRESUN"),
        QStringLiteral("GÜMÜŞHANE"),
        QStringLiteral("HAKKARİ"),
        QStringLiteral("HATAY"),
        QStringLiteral("ISPARTA"),
        QStringLiteral("MERSİN"),
        QStringLiteral("İSTANBUL"),
        QStringLiteral("İZMİR"),
        QStringLiteral("KARS"),
        QStringLiteral("KASTAMONU"),
        QStringLiteral("KAYSERİ"),
        QStringLiteral("KIRKLARELİ"),
        QStringLiteral("KIRŞEHİR"),
        QStringLiteral("KOCAELİ"),
        QStringLiteral("KONYA"),
        QStringLiteral("KÜTAHYA"),
        QStringLiteral("MALATYA"),
        QStringLiteral("MANİSA"),
        QStringLiteral("KAHRAMANMARAŞ"),
        QStringLiteral("MARDİN"),
        QStringLiteral("MUĞLA"),
        QStringLiteral("MUŞ"),
        QStringLiteral("NEVŞEHİR"),
        QStringLiteral("NİĞDE"),
        QStringLiteral("ORDU"),
        QStringLiteral("RİZE"),
        QStringLiteral("SAKARYA"),
        QStringLiteral("SAMSUN"),
        QStringLiteral("SİİRT"),
        QStringLiteral("SİNOP"),
        QStringLiteral("SİVAS"),
        QStringLiteral("TEKİRDAĞ"),
        QStringLiteral("TOKAT"),
        QStringLiteral("TRABZON"),
        QStringLiteral("TUNCELİ"),
        QStringLiteral("ŞANLIURFA"),
        QStringLiteral("UŞAK"),
        QStringLiteral("VAN"),
        QStringLiteral("YOZGAT"),
        QStringLiteral("ZONGULDAK"),
        QStringLiteral("AKSARAY"),
        QStringLiteral("BAYBURT"),
        QStringLiteral("KARAMAN"),
        QStringLiteral("KIRIKKALE"),
        QStringLiteral("BATMAN"),
        QStringLiteral("ŞIRNAK"),
        QStringLiteral("BARTIN"),
        QStringLiteral("ARDAHAN"),
        QStringLiteral("IĞDIR"),
        QStringLiteral("YALOVA"),
        QStringLiteral("KARABÜK"),
        QStringLiteral("KİLİS"),
        QStringLiteral("OSMANİYE"),
        QStringLiteral("DÜZCE"),
    };
    return iller;
}

namespace {

// A name as compared with the provinces: Turkish upper case with the letters
// a keyboard without Turkish keys types instead ("Istanbul", "IZMIR", "Mugla").
QString IlAnahtari(const QString &ad)
{
    QString a = BuyukHarfMetin(ad);
    // Folding after upper-casing means "izmir", "IZMIR" and "İZMİR" all give IZMIR. The circumflex
    // letters fold as well.
    for (QChar &c : a) {
        switch (c.unicode()) {
        case u'Ç':
            c = u'C';
            break;
        case u'Ğ':
            c = u'G';
            break;
        case u'İ':
        case u'Î':
            c = u'I';
            break;
        case u'Ö':
            c = u'O';
            break;
        case u'Ş':
            c = u'S';
            break;
        case u'Ü':
        case u'Û':
            c = u'U';
            break;
        case u'Â':
            c = u'A';
            break;
        default:
            break;
        }
    }
    return a;
}

bool IlAdiMi(const QString &ad)
{
    // The key set is built once from the folded province names plus the short forms, which are
    // already written as folded keys.
    static const QSet<QString> anahtarlar = [] {
        QSet<QString> s;
        for (const QString &il : Iller())
            s.insert(IlAnahtari(il));
        // The short names the provinces go by in addresses.
        for (const char *kisa : {"AFYON", "ANTEP", "MARAS", "URFA", "ICEL"})
            s.insert(QString::fromLatin1(kisa));
        return s;
    }();
    // An empty name returns false before any lookup.
    return !ad.isEmpty() && anahtarlar.contains(IlAnahtari(ad));
}

} // namespace

QString AdrestekiIl(const QString &adres)
{
    QString sonSatir;
    // Only the last line that is not blank is searched.
    for (const QString &satir : adres.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!satir.trimmed().isEmpty())
            sonSatir = satir.trimmed();
    // The place after the last "/" ("Şişli / İSTANBUL", "Merkez / AFYON KARAHİSAR").
    if (const qsizetype bolu = sonSatir.lastIndexOf(u'/'); bolu >= 0) {
        const QString il = sonSatir.mid(bolu + 1).simplified();
        int harf = 0;
        bool yer = true;
        for (const QChar c : il) {
            if (c.isLetter())
                ++harf;
            else if (c != u' ')
                yer = false;
        }
        static const QStringList ulkeler = {QStringLiteral("TÜRKİYE"), QStringLiteral("TURKİYE"),
                                            QStringLiteral("TÜRKIYE"), QStringLiteral("TURKIYE"),
                                            QStringLiteral("TURKEY"),  QStringLiteral("KKTC")};
        // The text after the last "/" is taken when it holds only letters and spaces and at least
        // three letters. It is returned as written, without checking it against the provinces, so
        // "Şişli / İSTANBUL" gives "İSTANBUL". A country name there gives an empty result rather
        // than falling through to the last-word search.
        if (yer && harf >= 3)
            return ulkeler.contains(BuyukHarfMetin(il)) ? QString() : il;
    }
    // Else a province as the line's last word, after a district, a postcode,
    // a "/" or a "-", or alone: "42030 Karatay KONYA", "Selçuklu-Konya".
    const QStringList sozcukler =
        sonSatir.split(QRegularExpression(QStringLiteral("[\\s/\\-,;]+")), Qt::SkipEmptyParts);
    if (sozcukler.isEmpty())
        return QString();
    QString son = sozcukler.last();
    // Leading and trailing non-letters are stripped, so "(KONYA)" and "KONYA." still match.
    while (!son.isEmpty() && !son.front().isLetter())
        son.remove(0, 1);
    while (!son.isEmpty() && !son.back().isLetter())
        son.chop(1);
    if (IlAdiMi(son))
        return son;
    // "K.MARAŞ", "Ş.URFA"
    if (const qsizetype nokta = son.lastIndexOf(u'.'); nokta >= 0 && IlAdiMi(son.mid(nokta + 1)))
        return son;
    return QString();
}
