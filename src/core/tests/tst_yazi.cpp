/*
 * Checks the Turkish text helpers with Qt Test tables: spelling amounts as joined capital Turkish
 * words, splitting a comma-decimal amount text into lira and kuruş, writing kuruş counts back as
 * text, building the promissory-note line, uppercasing by Turkish rules, reading dd.mm.yyyy dates
 * and finding the province in an address. Each _data slot fills named rows, and QTest runs the
 * same-named slot once per row, fetching columns by name. senetYazisiMatchesAmountTextSplit links
 * the pieces: TutarMetni's text goes through TutarBol and YaziyaCevir and must equal SenetYazisi.
 * The slots share no state and may run in any order.
 */
#include "yazi.h"

#include <QLocale>
#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>

// Registering long double with the meta-type system lets it serve as a QTest column and be read
// back with QFETCH; without this, addColumn<long double> does not compile.
Q_DECLARE_METATYPE(long double)

namespace {
// The spelt form of 999. It is reused to build the long expected strings, where every full
// three-digit group reads the same.
const QString D999 = QStringLiteral("DOKUZYÜZDOKSANDOKUZ");
}

// Each private slot is a test function; a slot named X_data supplies the rows for slot X.
class TestYazi : public QObject
{
    Q_OBJECT

private slots:
    void yaziyaCevir_data();
    void yaziyaCevir();
    void tutarBol_data();
    void tutarBol();
    void tutarMetni_data();
    void tutarMetni();
    void senetYazisi_data();
    void senetYazisi();
    void senetYazisiMatchesAmountTextSplit();
    void birimSozcukleriyle_data();
    void birimSozcukleriyle();
    void varsayilanBirimSozcukleri_data();
    void varsayilanBirimSozcukleri();
    void buyukHarf_data();
    void buyukHarf();
    void buyukHarfAsciiLetters();
    void buyukHarfMetin();
    void tarihMi_data();
    void tarihMi();
    void adrestekiIl_data();
    void adrestekiIl();
    void iller();
};

// The rows pin down the contract. The value is rounded half away from zero, its sign is dropped,
// and words are joined with no blanks. Zero gives an empty string. Anything from 10^24 up, NaN and
// both infinities also give an empty string.
void TestYazi::yaziyaCevir_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");

    // Any value that rounds to zero gives an empty string rather than a word for zero.
    QTest::newRow("zero") << 0.0L << "";
    QTest::newRow("0.4") << 0.4L << "";
    QTest::newRow("0.49") << 0.49L << "";
    // 0.5 becomes 1, and 2.5 below becomes ÜÇ (3), so halves round away from zero, not to even.
    QTest::newRow("0.5") << 0.5L << "BİR";
    QTest::newRow("7") << 7.0L << "YEDİ";
    QTest::newRow("10") << 10.0L << "ON";
    QTest::newRow("11") << 11.0L << "ONBİR";
    QTest::newRow("15") << 15.0L << "ONBEŞ";
    QTest::newRow("20") << 20.0L << "YİRMİ";
    QTest::newRow("100") << 100.0L << "YÜZ";
    QTest::newRow("110") << 110.0L << "YÜZON";
    QTest::newRow("101") << 101.0L << "YÜZBİR";
    QTest::newRow("999") << 999.0L << D999;

    // A thousands group of exactly one is the bare BİN, while one million is BİRMİLYON; 1001000
    // below keeps BİN bare inside a larger number too.
    QTest::newRow("1000") << 1000.0L << "BİN";
    QTest::newRow("1001") << 1001.0L << "BİNBİR";
    QTest::newRow("1100") << 1100.0L << "BİNYÜZ";
    QTest::newRow("2000") << 2000.0L << "İKİBİN";
    QTest::newRow("10000") << 10000.0L << "ONBİN";
    QTest::newRow("11000") << 11000.0L << "ONBİRBİN";
    QTest::newRow("21000") << 21000.0L << "YİRMİBİRBİN";
    QTest::newRow("101000") << 101000.0L << "YÜZBİRBİN";
    QTest::newRow("1234") << 1234.0L << "BİNİKİYÜZOTUZDÖRT";
    // 999999 is two three-digit groups of 999, the upper one followed by its scale word BİN.
    QTest::newRow("999999") << 999999.0L << D999 + "BİN" + D999;

    QTest::newRow("1000000") << 1000000.0L << "BİRMİLYON";
    QTest::newRow("1000001") << 1000001.0L << "BİRMİLYONBİR";
    QTest::newRow("1001000") << 1001000.0L << "BİRMİLYONBİN";
    QTest::newRow("1001001") << 1001001.0L << "BİRMİLYONBİNBİR";
    QTest::newRow("2500000") << 2500000.0L << "İKİMİLYONBEŞYÜZBİN";
    QTest::newRow("10^9") << 1e9L << "BİRMİLYAR";
    QTest::newRow("10^12") << 1e12L << "BİRTRİLYON";
    // The scale words above milyar, as the function writes them, are KATTRİLYON for 10^15, TRİLYAR
    // for 10^18 and KATTRİLYAR for 10^21.
    QTest::newRow("10^15") << 1e15L << "BİRKATTRİLYON";
    QTest::newRow("10^18") << 1e18L << "BİRTRİLYAR";
    // All-zero groups between two non-zero groups add no words, so only TRİLYAR and BİN appear.
    QTest::newRow("10^18+1000") << 1000000000000001000.0L << "BİRTRİLYARBİN";
    QTest::newRow("10^21") << 1e21L << "BİRKATTRİLYAR";
    QTest::newRow("999*10^21") << 999e21L << D999 + "KATTRİLYAR";
    QTest::newRow("123456789*10^15")
        << 123456789e15L
        << "YÜZYİRMİÜÇKATTRİLYARDÖRTYÜZELLİALTITRİLYARYEDİYÜZSEKSENDOKUZKATTRİLYON";

    // Eighteen nines fill six three-digit groups, the most digits that are spelt in full.
    QTest::newRow("18 nines") << 999999999999999999.0L
                              << D999 + "KATTRİLYON" + D999 + "TRİLYON" + D999 + "MİLYAR" + D999 +
                                     "MİLYON" + D999 + "BİN" + D999;
    // The 19th significant digit and beyond count as zero.
    QTest::newRow("19 digits cut") << 1234567890123456789.0L
                                   << "BİRTRİLYARİKİYÜZOTUZDÖRTKATTRİLYONBEŞYÜZALTMIŞYEDİTRİLYON"
                                      "SEKİZYÜZDOKSANMİLYARYÜZYİRMİÜÇMİLYONDÖRTYÜZELLİALTIBİN"
                                      "YEDİYÜZSEKSEN";
    // This is the largest long double below 10^24. It has 24 integer digits, and only the first 18
    // are kept, so the last six digits count as zero. The BİN and units groups therefore vanish
    // and the text ends at MİLYON.
    QTest::newRow("largest below 10^24")
        << std::nextafter(1e24L, 0.0L)
        << D999 + "KATTRİLYAR" + D999 + "TRİLYAR" + D999 + "KATTRİLYON" + D999 + "TRİLYON" + D999 +
               "MİLYAR" + D999 + "MİLYON";

    // A fraction rounds to the nearest whole number before spelling: 1.5 becomes 2, 999.5 becomes
    // 1000 (BİN), and 1000.4 becomes 1000.
    QTest::newRow("1.5") << 1.5L << "İKİ";
    QTest::newRow("2.5") << 2.5L << "ÜÇ";
    QTest::newRow("999.5") << 999.5L << "BİN";
    QTest::newRow("1000.4") << 1000.4L << "BİN";
    // The half rounds up, so 4503599627370496.5 is spelt as ...497, ending in DÖRTYÜZDOKSANYEDİ.
    QTest::newRow("2^52+0.5") << 4503599627370496.5L
                              << "DÖRTKATTRİLYONBEŞYÜZÜÇTRİLYONBEŞYÜZDOKSANDOKUZMİLYAR"
                                 "ALTIYÜZYİRMİYEDİMİLYONÜÇYÜZYETMİŞBİNDÖRTYÜZDOKSANYEDİ";
    // Negative values are spelt by their magnitude; no word marks the sign.
    QTest::newRow("-5") << -5.0L << "BEŞ";
    QTest::newRow("-0.5") << -0.5L << "BİR";
    QTest::newRow("-2.5") << -2.5L << "ÜÇ";
    QTest::newRow("-1000") << -1000.0L << "BİN";
    QTest::newRow("-999*10^21") << -999e21L << D999 + "KATTRİLYAR";

    // 10^24 is the first value out of range and gives an empty string, the same as NaN and the
    // infinities below.
    QTest::newRow("10^24") << 1e24L << "";
    QTest::newRow("-10^24") << -1e24L << "";
    QTest::newRow("10^30") << 1e30L << "";
    QTest::newRow("NaN") << std::numeric_limits<long double>::quiet_NaN() << "";
    QTest::newRow("inf") << std::numeric_limits<long double>::infinity() << "";
    QTest::newRow("-inf") << -std::numeric_limits<long double>::infinity() << "";
}

void TestYazi::yaziyaCevir()
{
    QFETCH(long double, value);
    QFETCH(QString, expected);
    QCOMPARE(YaziyaCevir(value), expected);
}

// TutarBol reads a comma-decimal amount text. "TL" gives the whole lira part with its sign
// (-1234). "KR" gives the fraction as two digits, so ",5" is 50 and ",05" is 5. With no comma, the
// kuruş part is 0.
void TestYazi::tutarBol_data()
{
    QTest::addColumn<QString>("amountText");
    QTest::addColumn<QString>("part");
    QTest::addColumn<double>("expected");

    QTest::newRow("1234,5 TL") << "1234,5"
                               << "TL" << 1234.0;
    QTest::newRow("1234,5 KR") << "1234,5"
                               << "KR" << 50.0;
    QTest::newRow("1234 TL") << "1234"
                             << "TL" << 1234.0;
    QTest::newRow("1234 KR") << "1234"
                             << "KR" << 0.0;
    QTest::newRow("1234,05 KR") << "1234,05"
                                << "KR" << 5.0;
    QTest::newRow("1234,56 KR") << "1234,56"
                                << "KR" << 56.0;
    QTest::newRow("0,05 TL") << "0,05"
                             << "TL" << 0.0;
    QTest::newRow("0,05 KR") << "0,05"
                             << "KR" << 5.0;
    QTest::newRow("0,75 TL") << "0,75"
                             << "TL" << 0.0;
    QTest::newRow("0,75 KR") << "0,75"
                             << "KR" << 75.0;
    QTest::newRow("-1234,5 TL") << "-1234,5"
                                << "TL" << -1234.0;
    // The kuruş part has no sign even when the lira part is negative: 50, not -50.
    QTest::newRow("-1234,5 KR") << "-1234,5"
                                << "KR" << 50.0;
    // An empty lira part before the comma reads as 0.
    QTest::newRow("empty lira part") << ",5"
                                     << "TL" << 0.0;
}

void TestYazi::tutarBol()
{
    QFETCH(QString, amountText);
    QFETCH(QString, part);
    QFETCH(double, expected);
    QCOMPARE(TutarBol(amountText, part), expected);
}

// TutarMetni writes a kuruş count as comma-decimal text. A trailing fraction zero is dropped
// (123450 gives "1234,5"), and a zero fraction is left out entirely (100000 gives "1000"). A
// leading fraction zero stays ("0,05").
void TestYazi::tutarMetni_data()
{
    QTest::addColumn<qint64>("kurus");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1234,5") << qint64(123450) << "1234,5";
    QTest::newRow("1234,56") << qint64(123456) << "1234,56";
    QTest::newRow("1000") << qint64(100000) << "1000";
    QTest::newRow("1") << qint64(100) << "1";
    QTest::newRow("0,75") << qint64(75) << "0,75";
    QTest::newRow("0,1") << qint64(10) << "0,1";
    QTest::newRow("0,05") << qint64(5) << "0,05";
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("-2,5") << qint64(-250) << "-2,5";
    QTest::newRow("-0,05") << qint64(-5) << "-0,05";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "92233720368547758,07";
    // The most negative qint64 has no positive counterpart. It must still come out as its exact
    // digits with a minus sign, so it cannot be negated as a qint64.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "-92233720368547758,08";
}

void TestYazi::tutarMetni()
{
    QFETCH(qint64, kurus);
    QFETCH(QString, expected);
    QCOMPARE(TutarMetni(kurus), expected);
}

// The note line is the lira words, a blank and the currency, followed with no blank by the kuruş
// words and " KRŞ". A zero lira part leaves no words, so the line starts with " TL". A zero kuruş
// part leaves out the whole KRŞ part. The sign is dropped, and other currencies still get KRŞ.
void TestYazi::senetYazisi_data()
{
    QTest::addColumn<qint64>("kurus");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1234,50") << qint64(123450) << "TL"
                             << "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ";
    QTest::newRow("1000") << qint64(100000) << "TL"
                          << "BİN TL";
    QTest::newRow("1000,05") << qint64(100005) << "TL"
                             << "BİN TLBEŞ KRŞ";
    QTest::newRow("0,75") << qint64(75) << "TL"
                          << " TLYETMİŞBEŞ KRŞ";
    QTest::newRow("250") << qint64(25000) << "TL"
                         << "İKİYÜZELLİ TL";
    QTest::newRow("zero") << qint64(0) << "TL"
                          << " TL";
    QTest::newRow("other currency keeps KRŞ") << qint64(1099) << "USD"
                                              << "ON USDDOKSANDOKUZ KRŞ";
    QTest::newRow("negative has no sign") << qint64(-123450) << "TL"
                                          << "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ";
    // 0.1 + 0.2 is 0.30000000000000004 in binary; held as kuruş it is exactly 30.
    QTest::newRow("0.1+0.2") << qRound64((0.1 + 0.2) * 100) << "TL"
                             << " TLOTUZ KRŞ";
    // A lira part beyond 2^53 keeps every digit.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "TL"
                             << "DOKSANİKİKATTRİLYONİKİYÜZOTUZÜÇTRİLYONYEDİYÜZYİRMİMİLYAR"
                                "ÜÇYÜZALTMIŞSEKİZMİLYONBEŞYÜZKIRKYEDİBİNYEDİYÜZELLİSEKİZ"
                                " TLYEDİ KRŞ";
}

void TestYazi::senetYazisi()
{
    QFETCH(qint64, kurus);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    QCOMPARE(SenetYazisi(kurus, currency), expected);
}

// The samples cover zero, the 99/100 kuruş boundary, negatives and long lira parts. The largest is
// 4503599627370495 (2^52 − 1), which stays among the integers a double holds exactly, as
// TutarBol's double result needs.
void TestYazi::senetYazisiMatchesAmountTextSplit()
{
    // The note text is the amount text split with TutarBol and spelt with YaziyaCevir.
    const qint64 samples[] = {0,
                              1,
                              9,
                              10,
                              99,
                              100,
                              101,
                              110,
                              123450,
                              100005,
                              99999999,
                              100000000,
                              -75,
                              -100010,
                              1000000001,
                              123456789012,
                              4503599627370495};
    for (qint64 tutar : samples) {
        const QString text = TutarMetni(tutar);
        // " TL" is always added, even when the lira words are empty, as in the zero row of
        // senetYazisi_data.
        QString expected = YaziyaCevir(TutarBol(text, QStringLiteral("TL"))) + " TL";
        const QString kurus = YaziyaCevir(TutarBol(text, QStringLiteral("KR")));
        // The kuruş part is added only when it has words, so a zero kuruş part leaves no " KRŞ".
        if (!kurus.isEmpty())
            expected += kurus + " KRŞ";
        QCOMPARE(SenetYazisi(tutar, QStringLiteral("TL")), expected);
    }
}

// This overload takes the main and sub-unit words. With "TL" as the main word, the joined TL
// layout is kept, including the leading " TL" for a zero lira part. With any other main word, the
// parts are separated by blanks, and a zero lira part drops the main word entirely ("YETMİŞBEŞ
// SENT").
void TestYazi::birimSozcukleriyle_data()
{
    QTest::addColumn<qint64>("kurus");
    QTest::addColumn<QString>("ana");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("expected");
    // The lira keeps its joined form, to the letter.
    QTest::newRow("TL 1234,50") << qint64(123450) << "TL"
                                << "KRŞ"
                                << "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ";
    QTest::newRow("TL 0,75") << qint64(75) << "TL"
                             << "KRŞ"
                             << " TLYETMİŞBEŞ KRŞ";
    QTest::newRow("TL 1000") << qint64(100000) << "TL"
                             << "KRŞ"
                             << "BİN TL";
    QTest::newRow("TL with the shop's own sub-unit") << qint64(100005) << "TL"
                                                     << "KURUŞ"
                                                     << "BİN TLBEŞ KURUŞ";
    // Other currencies read in their own units, with blanks between the parts.
    QTest::newRow("USD 500,50") << qint64(50050) << "DOLAR"
                                << "SENT"
                                << "BEŞYÜZ DOLAR ELLİ SENT";
    QTest::newRow("USD 500") << qint64(50000) << "DOLAR"
                             << "SENT"
                             << "BEŞYÜZ DOLAR";
    QTest::newRow("USD 0,75") << qint64(75) << "DOLAR"
                              << "SENT"
                              << "YETMİŞBEŞ SENT";
    QTest::newRow("USD 1000,01") << qint64(100001) << "DOLAR"
                                 << "SENT"
                                 << "BİN DOLAR BİR SENT";
    QTest::newRow("EUR negative") << qint64(-123450) << "AVRO"
                                  << "SENT"
                                  << "BİNİKİYÜZOTUZDÖRT AVRO ELLİ SENT";
    QTest::newRow("a lira spelt out") << qint64(25010) << "TÜRK LİRASI"
                                      << "KURUŞ"
                                      << "İKİYÜZELLİ TÜRK LİRASI ON KURUŞ";
    // When both parts are zero the result is just the main unit word, unlike the TL layout, which
    // gives " TL".
    QTest::newRow("zero") << qint64(0) << "DOLAR"
                          << "SENT"
                          << "DOLAR";
}

void TestYazi::birimSozcukleriyle()
{
    QFETCH(qint64, kurus);
    QFETCH(QString, ana);
    QFETCH(QString, alt);
    // QTEST reads the "expected" column itself and compares it with the result.
    QTEST(SenetYazisi(kurus, BirimSozcukleri{ana, alt}), "expected");
}

// VarsayilanBirimSozcukleri maps a currency symbol to its unit words, ignoring case ("usd"
// matches). An empty symbol counts as TL. An unknown symbol is kept as the main word and gets KRŞ
// as the sub-unit.
void TestYazi::varsayilanBirimSozcukleri_data()
{
    QTest::addColumn<QString>("simge");
    QTest::addColumn<QString>("ana");
    QTest::addColumn<QString>("alt");
    QTest::newRow("TL") << "TL"
                        << "TL"
                        << "KRŞ";
    QTest::newRow("no symbol") << ""
                               << "TL"
                               << "KRŞ";
    QTest::newRow("USD") << "USD"
                         << "DOLAR"
                         << "SENT";
    QTest::newRow("usd as typed") << "usd"
                                  << "DOLAR"
                                  << "SENT";
    QTest::newRow("EUR") << "EUR"
                         << "AVRO"
                         << "SENT";
    QTest::newRow("GBP") << "GBP"
                         << "STERLİN"
                         << "PENİ";
    QTest::newRow("another") << "XAU"
                             << "XAU"
                             << "KRŞ";
}

void TestYazi::varsayilanBirimSozcukleri()
{
    QFETCH(QString, simge);
    QFETCH(QString, ana);
    QFETCH(QString, alt);
    // The extra parentheses stop the comma inside the braces from being read as a separator
    // between QCOMPARE's macro arguments.
    QCOMPARE(VarsayilanBirimSozcukleri(simge), (BirimSozcukleri{ana, alt}));
    // The lira's defaults write what the note has always read.
    if (ana == QLatin1String("TL"))
        for (const qint64 k : {qint64(0), qint64(75), qint64(100000), qint64(123450)})
            QCOMPARE(SenetYazisi(k, VarsayilanBirimSozcukleri(simge)),
                     SenetYazisi(k, QStringLiteral("TL")));
}

// BuyukHarf follows Turkish rules: i becomes İ and ı becomes I. Circumflex letters and é stay as
// they are, and so do digits, blanks and control codes.
void TestYazi::buyukHarf_data()
{
    QTest::addColumn<QChar>("input");
    QTest::addColumn<QChar>("expected");

    QTest::newRow("i dotted") << QChar(u'i') << QChar(u'İ');
    QTest::newRow("dotless ı") << QChar(u'ı') << QChar(u'I');
    QTest::newRow("ç") << QChar(u'ç') << QChar(u'Ç');
    QTest::newRow("ğ") << QChar(u'ğ') << QChar(u'Ğ');
    QTest::newRow("ö") << QChar(u'ö') << QChar(u'Ö');
    QTest::newRow("ş") << QChar(u'ş') << QChar(u'Ş');
    QTest::newRow("ü") << QChar(u'ü') << QChar(u'Ü');
    QTest::newRow("a") << QChar(u'a') << QChar(u'A');
    QTest::newRow("m") << QChar(u'm') << QChar(u'M');
    QTest::newRow("z") << QChar(u'z') << QChar(u'Z');

    QTest::newRow("I") << QChar(u'I') << QChar(u'I');
    QTest::newRow("İ") << QChar(u'İ') << QChar(u'İ');
    QTest::newRow("A") << QChar(u'A') << QChar(u'A');
    QTest::newRow("Ş") << QChar(u'Ş') << QChar(u'Ş');
    QTest::newRow("â") << QChar(u'â') << QChar(u'â');
    QTest::newRow("î") << QChar(u'î') << QChar(u'î');
    QTest::newRow("û") << QChar(u'û') << QChar(u'û');
    QTest::newRow("é") << QChar(u'é') << QChar(u'é');
    QTest::newRow("5") << QChar(u'5') << QChar(u'5');
    QTest::newRow("blank") << QChar(u' ') << QChar(u' ');
    // Backquote is one code below 'a', and the brace is one code above 'z', so these rows check
    // both ends of the lower-case range.
    QTest::newRow("backquote before a") << QChar(u'`') << QChar(u'`');
    QTest::newRow("brace after z") << QChar(u'{') << QChar(u'{');
    QTest::newRow("Enter") << QChar(13) << QChar(13);
    QTest::newRow("Escape") << QChar(27) << QChar(27);
    QTest::newRow("Backspace") << QChar(8) << QChar(8);
}

void TestYazi::buyukHarf()
{
    QFETCH(QChar, input);
    QFETCH(QChar, expected);
    QCOMPARE(BuyukHarf(input), expected);
}

// For each of a to z, the capital is found by offset, e.g. 'm' − 'a' + 'A' gives 'M'; 'i' is the
// one letter that maps elsewhere, to İ.
void TestYazi::buyukHarfAsciiLetters()
{
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        const QChar expected = c == u'i' ? QChar(u'İ') : QChar(char16_t(c - u'a' + u'A'));
        QCOMPARE(BuyukHarf(QChar(c)), expected);
    }
}

void TestYazi::buyukHarfMetin()
{
    // BuyukHarfMetin applies the single-letter rule to each character: in "âşık", â stays while ş,
    // ı and k change. An empty string stays empty.
    QCOMPARE(BuyukHarfMetin(QStringLiteral("istanbul ılık çağ, öğüş 12 âşık")),
             QStringLiteral("İSTANBUL ILIK ÇAĞ, ÖĞÜŞ 12 âŞIK"));
    QCOMPARE(BuyukHarfMetin(QString()), QString());
}

// TarihMi accepts a one- or two-digit day and month and a four-digit year joined by dots,
// optionally followed by H:MM or H:MM:SS, with surrounding blanks allowed. The date must exist in
// the calendar, so 31 February and 29 February 2009 fail. Only ASCII digits count.
void TestYazi::tarihMi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QDate>("date");

    // A default QDate is invalid; TarihCevir must return it for every rejected text.
    const QDate none;
    QTest::newRow("date") << "15.03.2008" << true << QDate(2008, 3, 15);
    QTest::newRow("date and time") << "15.03.2008 14:30" << true << QDate(2008, 3, 15);
    QTest::newRow("date and seconds") << "15.03.2008 14:30:59" << true << QDate(2008, 3, 15);
    QTest::newRow("one-digit hour") << "15.03.2008 0:00" << true << QDate(2008, 3, 15);
    QTest::newRow("one-digit day and month") << "1.3.2008" << true << QDate(2008, 3, 1);
    QTest::newRow("leap day") << "29.02.2008" << true << QDate(2008, 2, 29);
    QTest::newRow("far future") << "31.12.9999" << true << QDate(9999, 12, 31);
    QTest::newRow("surrounding blanks") << " 15.03.2008 " << true << QDate(2008, 3, 15);

    QTest::newRow("31 February") << "31.02.2008" << false << none;
    QTest::newRow("29 February, no leap year") << "29.02.2009" << false << none;
    QTest::newRow("empty") << "" << false << none;
    QTest::newRow("blanks only") << "   " << false << none;
    QTest::newRow("letters") << "abc" << false << none;
    QTest::newRow("month 13") << "15.13.2008" << false << none;
    QTest::newRow("day 0") << "00.03.2008" << false << none;
    QTest::newRow("year 0") << "15.03.0000" << false << none;
    QTest::newRow("two-digit year") << "15.03.08" << false << none;
    QTest::newRow("no year") << "15.03" << false << none;
    QTest::newRow("slashes") << "15/03/2008" << false << none;
    QTest::newRow("ISO") << "2008-03-15" << false << none;
    QTest::newRow("time only") << "14:30" << false << none;
    QTest::newRow("hour 24") << "15.03.2008 24:00" << false << none;
    QTest::newRow("minute 60") << "15.03.2008 14:60" << false << none;
    QTest::newRow("second 60") << "15.03.2008 14:30:60" << false << none;
    QTest::newRow("hour without minutes") << "15.03.2008 14" << false << none;
    QTest::newRow("trailing letters") << "15.03.2008x" << false << none;
    // The dots of an unfilled dd.mm.yyyy field with blanks where the digits go must be rejected.
    QTest::newRow("empty mask") << "  .  .    " << false << none;
    QTest::newRow("Arabic-Indic digits") << "١٥.٠٣.٢٠٠٨" << false << none;
}

void TestYazi::tarihMi()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QFETCH(QDate, date);
    // Both checks run on each row, so TarihMi is true exactly when TarihCevir returns a valid
    // date.
    QCOMPARE(TarihMi(text), expected);
    QCOMPARE(TarihCevir(text), date);
}

// AdrestekiIl reads only the last non-empty line and returns the province as written, keeping its
// case, dots and typing. The name may follow a slash or a dash, or end the line with a trailing
// full stop removed. Names inside a street name, a lone district, a door number or a country give
// an empty string.
void TestYazi::adrestekiIl_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QString>("il");
    QTest::newRow("after a slash") << "Atatürk Cad. No:12 Şişli / İSTANBUL"
                                   << "İSTANBUL";
    QTest::newRow("postcode and district before it")
        << "Aziziye Mah. Mevlana Cad. No:12 / 42030 Karatay KONYA"
        << "KONYA";
    QTest::newRow("district before it, no slash") << "Kadıköy İstanbul"
                                                  << "İstanbul";
    QTest::newRow("after a dash") << "Mevlana Cad. No:3 Selçuklu-Konya"
                                  << "Konya";
    QTest::newRow("after a spaced dash") << "Selçuklu - KONYA"
                                         << "KONYA";
    // Trailing empty lines are skipped, so the last non-empty line, "Konya", is read.
    QTest::newRow("alone on the last line") << "Mevlana Cad. No:3\nKonya\n\n"
                                            << "Konya";
    QTest::newRow("with a full stop") << "Alsancak Mah. 1453 Sok. No:5 İzmir."
                                      << "İzmir";
    QTest::newRow("typed without Turkish letters") << "Mecidiyekoy Sisli ISTANBUL"
                                                   << "ISTANBUL";
    QTest::newRow("a short name") << "Merkez AFYON"
                                  << "AFYON";
    QTest::newRow("an abbreviated name") << "Onikişubat K.MARAŞ"
                                         << "K.MARAŞ";
    // A word after a slash is returned even when it is no province, whereas TÜRKİYE after a slash
    // below is not.
    QTest::newRow("a district after the slash stays as before") << "Gül Sok. / Bahçelievler"
                                                                << "Bahçelievler";
    QTest::newRow("a province in a street name is no city") << "Konya Cad. No:12"
                                                            << "";
    QTest::newRow("a district alone is no province") << "Mevlana Cad. No:3 Karatay"
                                                     << "";
    QTest::newRow("a door number") << "Gül Sok. No:12/3"
                                   << "";
    QTest::newRow("a country after the slash") << "İSTANBUL / TÜRKİYE"
                                               << "";
    // The last non-empty line here is the telephone line, which holds no province, so the İSTANBUL
    // above it is not returned.
    QTest::newRow("an earlier line is not read") << "Şişli / İSTANBUL\nTel: 0212 555 11 22"
                                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestYazi::adrestekiIl()
{
    QFETCH(QString, adres);
    QTEST(AdrestekiIl(adres), "il");
}

// Iller returns exactly 81 names in a fixed order, checked at four positions.
void TestYazi::iller()
{
    const QStringList &l = Iller();
    QCOMPARE(l.size(), 81);
    // Building a set from the list and getting 81 again proves no name appears twice.
    QCOMPARE(QSet<QString>(l.cbegin(), l.cend()).size(), 81);
    QCOMPARE(l.at(0), QStringLiteral("ADANA"));
    QCOMPARE(l.at(33), QStringLiteral("İSTANBUL"));
    QCOMPARE(l.at(41), QStringLiteral("KONYA"));
    QCOMPARE(l.at(80), QStringLiteral("DÜZCE"));
    // Each province alone is found, in capitals and as a shop types it.
    for (const QString &il : l) {
        QCOMPARE(AdrestekiIl(QStringLiteral("Merkez ") + il), il);
        const QString kucuk = il.left(1) + QLocale(QLocale::Turkish).toLower(il.mid(1));
        // The slash, postcode and district before the name take the path where other words precede
        // the province.
        QCOMPARE(AdrestekiIl(QStringLiteral("No:1 / 01000 Merkez ") + kucuk), kucuk);
    }
}

// Generates a main that runs the tests under a QCoreApplication with no GUI; the moc include
// compiles the meta-object for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestYazi)
#include "tst_yazi.moc"
