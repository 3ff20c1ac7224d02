// The .xlsx writer read back by a real reader (openpyxl) and by our own, and
// the .csv reader over every encoding and separator it finds by itself.
#include "openpyxl.h"
#include "tablookuyucu.h"
#include "win1254.h"
#include "xlsxyazici.h"
#include "zipyazici.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The cells of the first sheet as openpyxl reads them: for each cell its
// value (formulas as written, and again their stored results), its type
// ('s' text, 'n' number, 'd' date, 'f' formula), number format and weight;
// and the sheet's name, frozen cell, autofilter and column widths.
const char *const OkuyucuBetigi = R"(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
rows = []
for row, vrow in zip(ws.iter_rows(), wv.iter_rows()):
    rows.append([{"v": (c.value.strftime("%Y-%m-%d") if c.data_type == "d" else c.value),
                  "t": c.data_type, "f": c.number_format, "b": bool(c.font.b),
                  "sonuc": (v.value if c.data_type == "f" else None)} for c, v in zip(row, vrow)])
print(json.dumps({"ad": ws.title, "donuk": ws.freeze_panes, "suzgec": ws.auto_filter.ref,
                  "genislik": [ws.column_dimensions[get_column_letter(i + 1)].width
                               for i in range(ws.max_column)],
                  "satirlar": rows}, ensure_ascii=False))
)";

// Runs the embedded openpyxl script on the file and takes the JSON object it prints; the caller
// treats an empty object as the file not having been read.
QJsonObject openpyxlOku(const QString &yol)
{
    return openpyxlIleOku(OkuyucuBetigi, yol).object();
}

// Looks up a cell by zero-based row and column in the script's "satirlar" array. An index past the
// end gives an undefined JSON value, so a missing cell comes back as an empty object and fails the
// checks instead of crashing.
QJsonObject hucre(const QJsonObject &sayfa, int satir, int kolon)
{
    return sayfa[QStringLiteral("satirlar")].toArray().at(satir).toArray().at(kolon).toObject();
}

// Gives back the path only when the file opened and every byte was written, and an empty string
// otherwise. dusmanDosyalar checks for that empty string before reading, so a write failure is not
// mistaken for a refusal by the reader.
QString dosyaYaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size())
        return {};
    return yol;
}

// Like dosyaYaz, the path on success and an empty string when zipYaz fails, so a data row can
// build a whole .xlsx inline.
QString xlsxYaz(const QString &yol, const QList<ZipParcasiYaz> &parcalar)
{
    return zipYaz(yol, parcalar) ? yol : QString();
}

// A cell of inline text, as programs other than Excel write them.
QByteArray metinHucresi(const QByteArray &ref, const QByteArray &metin)
{
    // The reference and the text go into the XML exactly as given, without escaping. This lets the
    // tests plant cell names no spreadsheet would write, such as ZZZZZZ2, and raw escapes such as
    // A_x0000_B.
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + metin + "</t></is></c>";
}

// Starts from the default limits and lets the lambda lower only the one under test. Each data row
// can then reach its limit with a small file, for example five rows instead of 500,000.
TabloSinirlari sinirlar(const std::function<void(TabloSinirlari &)> &degistir)
{
    TabloSinirlari s;
    degistir(s);
    return s;
}

} // namespace

// Needed so that QTest::addColumn<TabloSinirlari> can store the limits in the test data table.
Q_DECLARE_METATYPE(TabloSinirlari)

class TstTablo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths inside the fixture's temporary directory. It lives as long as the test object, so
    // files written by a _data function still exist when its test runs; dusmanDosyalar removes
    // each file afterwards.
    QString yol(const QString &ad) { return m_dir.filePath(ad); }

private slots:
    // Each _data slot fills a table that QtTest runs through the slot of the same name, one row at
    // a time.
    void sayfaAdlari_data();
    void sayfaAdlari();
    void kolonHarfleri();
    void xlsxGercekOkuyucuda();
    void sayfalarVeToplamlar();
    void xlsxKendiOkuyucumuzda();
    void bozukXlsx();
    void csvKodlamaVeAyirici_data();
    void csvKodlamaVeAyirici();
    void csvTirnaklar();
    void csvYazilaniOkur();
    void dusmanDosyalar_data();
    void dusmanDosyalar();
    void bicimliBosHucrelerYerTutmaz();
    void metinKodlamalari_data();
    void metinKodlamalari();
    void excelKacislari();
    void sayiBicimi_data();
    void sayiBicimi();
    void sayiHucreleri();
    void okumaDurdurulur();
};

// Sheet names as the writer makes them. Forbidden characters are dropped, so "Fiş [1/2]: *?\\"
// keeps "Fiş 12". A long name is cut to 31 characters, ending at "v". A blank name becomes
// "Liste", and quotes around a name are removed.
void TstTablo::sayfaAdlari_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("olduğu gibi") << "Müşteri Listesi"
                                 << "Müşteri Listesi";
    QTest::newRow("yasak harfler") << "Fiş [1/2]: *?\\"
                                   << "Fiş 12";
    QTest::newRow("uzun") << "Müşteriye Özel Taksit Analizi ve Ötesi"
                          << "Müşteriye Özel Taksit Analizi v";
    QTest::newRow("boş") << "  "
                         << "Liste";
    QTest::newRow("tırnaklı") << "'Vade'"
                              << "Vade";
}

void TstTablo::sayfaAdlari()
{
    QFETCH(QString, ad);
    QFETCH(QString, beklenen);
    QCOMPARE(XlsxYazici::sayfaAdiYap(ad), beklenen);
}

// Column indexes start at zero and count in letters with no zero digit: 25 is Z, 26 is AA, 701 =
// 26 + 26·26 − 1 is ZZ, and the next index, 702, starts AAA.
void TstTablo::kolonHarfleri()
{
    QCOMPARE(XlsxYazici::kolonHarfi(0), QStringLiteral("A"));
    QCOMPARE(XlsxYazici::kolonHarfi(25), QStringLiteral("Z"));
    QCOMPARE(XlsxYazici::kolonHarfi(26), QStringLiteral("AA"));
    QCOMPARE(XlsxYazici::kolonHarfi(701), QStringLiteral("ZZ"));
    QCOMPARE(XlsxYazici::kolonHarfi(702), QStringLiteral("AAA"));
}

void TstTablo::xlsxGercekOkuyucuda()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("liste.xlsx"));
    {
        XlsxYazici y(yol, QStringLiteral("Müşteri Listesi"));
        y.baslikYaz({"Müşteri Adı", "Telefon", "Tarih", "Adet", "Tutar"});
        y.metin(0, QStringLiteral("ŞÜKRÜ ÇİFTÇİOĞLU ığüşöç"));
        y.metin(1, QStringLiteral("05321234567"));
        y.tarih(2, QDate(2024, 3, 15));
        y.sayi(3, 12, XlsxYazici::Bicim::TamSayi);
        // para takes an amount in hundredths: 123456789 is read back as 1234567.89 and −5 as
        // −0.05, both with the #,##0.00 format.
        y.para(4, 123456789);
        y.sonrakiSatir();
        y.metin(0, QStringLiteral("AHMET"));
        y.tarih(2, QDate()); // no date: an empty cell
        y.sayi(3, 1, XlsxYazici::Bicim::TamSayi);
        y.para(4, -5);
        y.sonrakiSatir();
        // listeyiBitir ends the list at row 3, so the filter expected below is A1:E3. The extra
        // sonrakiSatir leaves row 4 empty and puts the total on row 5 (index 4).
        y.listeyiBitir();
        y.sonrakiSatir();
        y.metin(0, QStringLiteral("Toplam"), true);
        // The last argument is stored as the formula's cached result, 123456784 hundredths; the
        // data_only read below returns it as 1234567.84.
        y.toplamFormulu(4, QStringLiteral("SUBTOTAL(109,E2:E3)"), 123456784);
        QString hata;
        QVERIFY2(y.kapat(&hata), qPrintable(hata));
    }
    const QJsonObject s = openpyxlOku(yol);
    // An empty object means the script failed, for example when python3-openpyxl is not installed.
    QVERIFY2(!s.isEmpty(), "python3-openpyxl could not read the file");
    QCOMPARE(s["ad"].toString(), QStringLiteral("Müşteri Listesi"));
    QCOMPARE(s["donuk"].toString(), QStringLiteral("A2"));
    QCOMPARE(s["suzgec"].toString(), QStringLiteral("A1:E3"));

    // Rows and columns are zero-based as in the JSON. An invalid deger means the cell must be
    // null, as the empty date at C3 is.
    struct Beklenen
    {
        int satir, kolon;
        QVariant deger;
        QString tur, bicim;
        bool kalin;
    };
    const QList<Beklenen> beklenen = {
        {0, 0, "Müşteri Adı", "s", "General", true},
        {0, 4, "Tutar", "s", "General", true},
        {1, 0, "ŞÜKRÜ ÇİFTÇİOĞLU ığüşöç", "s", "General", false},
        {1, 1, "05321234567", "s", "General", false},
        {1, 2, "2024-03-15", "d", "dd.mm.yyyy", false},
        {1, 3, 12, "n", "0", false},
        {1, 4, 1234567.89, "n", "#,##0.00", false},
        {2, 0, "AHMET", "s", "General", false},
        {2, 2, QVariant(), "n", "General", false},
        {2, 3, 1, "n", "0", false},
        {2, 4, -0.05, "n", "#,##0.00", false},
        {4, 0, "Toplam", "s", "General", true},
        {4, 4, "=SUBTOTAL(109,E2:E3)", "f", "#,##0.00", true},
    };
    for (const Beklenen &b : beklenen) {
        const QJsonObject h = hucre(s, b.satir, b.kolon);
        // The cell's name for failure messages: kolon 4, satir 1 gives "E2".
        const QString yer =
            QStringLiteral("%1%2").arg(XlsxYazici::kolonHarfi(b.kolon)).arg(b.satir + 1);
        const QJsonValue v = h[QStringLiteral("v")];
        QVERIFY2(b.deger.isValid() ? v.toVariant() == b.deger : v.isNull(),
                 qPrintable(yer + ": " + h[QStringLiteral("v")].toVariant().toString()));
        QVERIFY2(h[QStringLiteral("t")].toString() == b.tur, qPrintable(yer));
        QVERIFY2(h[QStringLiteral("f")].toString() == b.bicim, qPrintable(yer));
        QVERIFY2(h[QStringLiteral("b")].toBool() == b.kalin, qPrintable(yer));
    }
    // hucre E5's "sonuc" comes from the workbook opened with data_only, so this is the value
    // stored with the formula and not one openpyxl computed.
    QCOMPARE(hucre(s, 4, 4)[QStringLiteral("sonuc")].toDouble(), 1234567.84);
    // Widths follow the content: the long name, the amount with its separators.
    const QJsonArray g = s["genislik"].toArray();
    // openpyxl gives a width for each of the five used columns. The long name needs at least 22,
    // the amount with its separators between 12 and 20, and the short Adet column less than the
    // name.
    QCOMPARE(g.size(), 5);
    QVERIFY(g[0].toDouble() >= 22);
    QVERIFY(g[4].toDouble() >= 12 && g[4].toDouble() < 20);
    QVERIFY(g[3].toDouble() < g[0].toDouble());
}

// Several sheets, each its own list with its filter and totals; a name used
// already, in any letter case, gets a number, and stays within 31 characters.
void TstTablo::sayfalarVeToplamlar()
{
    // The loop fills the current sheet and then opens the next one under the loop's name. Four
    // sheets result: "tahsilat listesi" clashes with the first name in another letter case and
    // gets " (2)". The long name is cut to 31 characters. Its repeat gives up letters so that "s
    // (2)" still ends within 31 characters: 27 + 4.
    const QString dosya = yol(QStringLiteral("sayfalar.xlsx"));
    {
        XlsxYazici y(dosya, QStringLiteral("Tahsilat Listesi"));
        for (const QString &ad : {QStringLiteral("tahsilat listesi"),
                                  QStringLiteral("Çok uzun bir sayfa adı ki sığmaz, kısaltılır"),
                                  QStringLiteral("Çok uzun bir sayfa adı ki sığmaz, kısaltılır")}) {
            y.baslikYaz({QStringLiteral("Tutar"), QStringLiteral("Birim")});
            y.para(0, 12345);
            y.metin(1, QStringLiteral("TL"));
            y.sonrakiSatir();
            y.para(0, 50025);
            y.metin(1, QStringLiteral("US\"D"));
            y.sonrakiSatir();
            y.listeyiBitir();
            // The expected formulas below show that column 0 is totalled once per text found in
            // column 1, one SUMIF per listed text. The currency with a quote in it checks that the
            // quote is doubled inside the formula.
            y.toplamlariYaz(
                {0}, 1, true,
                {{QStringLiteral("TL"), {{0, 12345}}}, {QStringLiteral("US\"D"), {{0, 50025}}}});
            y.yeniSayfa(ad);
        }
        // The last sheet: a list without a currency, its total over what the filter shows.
        y.baslikYaz({QStringLiteral("Ad"), QStringLiteral("Tutar")});
        y.metin(0, QStringLiteral("A"));
        y.para(1, 100);
        y.sonrakiSatir();
        y.listeyiBitir();
        // Without a grouping column (−1), the expected row holds "Toplam" and a SUBTOTAL(109, …)
        // over the listed rows, B2:B2 here.
        y.toplamlariYaz({1}, -1, false, {{QString(), {{1, 100}}}});
        QString hata;
        QVERIFY2(y.kapat(&hata), qPrintable(hata));
    }
    // For each sheet the script prints its title, its filter and then its rows. Index 2 is
    // therefore sheet row 1 and index 6 is row 5.
    const QJsonArray sayfalar = openpyxlIleOku(R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([[ws.title, ws.auto_filter.ref] + [[c.value for c in r] for r in ws.iter_rows()]
                  for ws in wb.worksheets], ensure_ascii=False))
)",
                                               dosya)
                                    .array();
    QStringList adlar;
    for (const QJsonValue &s : sayfalar)
        adlar << s.toArray().at(0).toString();
    QCOMPARE(adlar,
             QStringList({"Tahsilat Listesi", "tahsilat listesi (2)",
                          "Çok uzun bir sayfa adı ki sığma", "Çok uzun bir sayfa adı ki s (2)"}));
    // Only the first three sheets share the currency list; the fourth, with the SUBTOTAL total, is
    // checked after the loop.
    for (int i = 0; i < 3; ++i) {
        const QJsonArray s = sayfalar.at(i).toArray();
        QCOMPARE(s.at(1).toString(), QStringLiteral("A1:B3"));
        // The first total sits on row 5, leaving a gap below the list, which ends on row 3. The
        // US"D total follows on row 6.
        QCOMPARE(s.at(6).toArray().at(0).toString(), QStringLiteral("=SUMIF(B2:B3,\"TL\",A2:A3)"));
        QCOMPARE(s.at(7).toArray().at(0).toString(),
                 QStringLiteral("=SUMIF(B2:B3,\"US\"\"D\",A2:A3)"));
        QCOMPARE(s.at(7).toArray().at(1).toString(), QStringLiteral("US\"D"));
    }
    const QJsonArray son = sayfalar.at(3).toArray();
    QCOMPARE(son.at(1).toString(), QStringLiteral("A1:B2"));
    QCOMPARE(son.at(5).toArray().at(0).toString(), QStringLiteral("Toplam"));
    QCOMPARE(son.at(5).toArray().at(1).toString(), QStringLiteral("=SUBTOTAL(109,B2:B2)"));
}

void TstTablo::xlsxKendiOkuyucumuzda()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("k.xlsx"));
    {
        // The same writer read back by the program's own XlsxOku instead of openpyxl.
        XlsxYazici y(yol, QStringLiteral("Sayfa"));
        y.baslikYaz({"Ad", "Tel", "Tutar"});
        // Quotes, <, > and & must come back unchanged through the XML.
        y.metin(0, QStringLiteral("İĞNE \"ŞİŞ\" <&>"));
        y.metin(1, QStringLiteral("0212 555 44 33"));
        // 150 hundredths is read back as "1.5", with no trailing zero.
        y.para(2, 150);
        y.sonrakiSatir();
        y.sonrakiSatir(); // an empty row is left out
        // Cells of a row are written in any order of calls, here column 2 before column 0. The
        // reader still gives them by column, with "" for the empty middle one.
        y.metin(2, QStringLiteral("son"));
        y.sayi(0, 5321234567.0, XlsxYazici::Bicim::TamSayi);
        QVERIFY(y.kapat());
    }
    const TabloVerisi v = XlsxOku(yol);
    QVERIFY2(v.gecerli(), qPrintable(v.hata));
    QCOMPARE(v.satirlar.size(), 3);
    QCOMPARE(v.satirlar[0], (QStringList{"Ad", "Tel", "Tutar"}));
    QCOMPARE(v.satirlar[1], (QStringList{"İĞNE \"ŞİŞ\" <&>", "0212 555 44 33", "1.5"}));
    QCOMPARE(v.satirlar[2], (QStringList{"5321234567", "", "son"}));
    // Row numbers keep the empty row's gap, 1, 2 and then 4, so that messages can name the row as
    // it is in the file.
    QCOMPARE(v.satirNolari, (QList<int>{1, 2, 4}));
}

// Text saved under a .xlsx name: TabloDosyasiOku goes by content, finds no zip, and must refuse
// with the file's name in the message.
void TstTablo::bozukXlsx()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("bozuk.xlsx"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("bu bir zip değil");
    f.close();
    const TabloVerisi v = TabloDosyasiOku(yol);
    QVERIFY(!v.gecerli());
    QVERIFY(v.hata.contains(QStringLiteral("bozuk.xlsx")));
}

void TstTablo::csvKodlamaVeAyirici_data()
{
    QTest::addColumn<QByteArray>("baytlar");
    QTest::addColumn<QString>("kodlama");
    QTest::addColumn<QString>("ayirici");

    const QString metin = QStringLiteral("Müşteri Adı;Telefon;Açıklama\nŞÜKRÜ IŞIK;0532;\"a;b\"\n"
                                         "İSMAİL ĞÜNEŞ;0212;çiğ\n");
    // The quoted "a;b" is switched first, so that its inner separator becomes the new one, and
    // only then every other semicolon. With ',' the second line ends in "a,b" inside quotes, which
    // tests quoting with the separator under test.
    auto ayir = [](QString m, QChar c) {
        m.replace(QStringLiteral("\"a;b\""), QStringLiteral("\"a") + c + QStringLiteral("b\""));
        m.replace(QStringLiteral(";"), QString(c));
        return m;
    };
    // Each of the three separators in four forms: UTF-8, UTF-8 with a byte order mark,
    // Windows-1254, and Windows-1254 with CRLF line ends.
    for (const QChar c : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
        const QString m = ayir(metin, c);
        const QString ad = AyiriciAdi(c);
        QTest::addRow("utf8 %s", qPrintable(ad)) << m.toUtf8() << "UTF-8" << QString(c);
        QTest::addRow("utf8 bom %s", qPrintable(ad))
            << QByteArray("\xEF\xBB\xBF") + m.toUtf8() << "UTF-8" << QString(c);
        QTest::addRow("1254 %s", qPrintable(ad)) << Win1254Kodla(m) << "Windows-1254" << QString(c);
        QString crlf = m;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QTest::addRow("1254 crlf %s", qPrintable(ad))
            << Win1254Kodla(crlf) << "Windows-1254" << QString(c);
    }
}

void TstTablo::csvKodlamaVeAyirici()
{
    QFETCH(QByteArray, baytlar);
    QFETCH(QString, kodlama);
    QFETCH(QString, ayirici);
    const TabloVerisi v = CsvOku(baytlar);
    QVERIFY(v.gecerli());
    QCOMPARE(v.kodlama, kodlama);
    QCOMPARE(QString(v.ayirici), ayirici);
    QCOMPARE(v.satirlar.size(), 3);
    QCOMPARE(v.satirlar[0], (QStringList{"Müşteri Adı", "Telefon", "Açıklama"}));
    // The quotes are gone and the separator inside them is kept as text.
    QCOMPARE(v.satirlar[1], (QStringList{"ŞÜKRÜ IŞIK", "0532", "a" + ayirici + "b"}));
    QCOMPARE(v.satirlar[2], (QStringList{"İSMAİL ĞÜNEŞ", "0212", "çiğ"}));
}

void TstTablo::csvTirnaklar()
{
    const TabloVerisi v = CsvOku("ad,not\n\"ALİ \"\"KÜÇÜK\"\"\",\"iki\nsatır\"\n\n,\nVELİ,\n");
    QCOMPARE(QString(v.ayirici), QStringLiteral(","));
    QCOMPARE(v.satirlar.size(), 3);
    QCOMPARE(v.satirlar[1], (QStringList{"ALİ \"KÜÇÜK\"", "iki\nsatır"}));
    QCOMPARE(v.satirlar[2], (QStringList{"VELİ", ""}));
    // Line numbers in the file: a field over two lines, empty lines skipped.
    QCOMPARE(v.satirNolari, (QList<int>{1, 2, 6}));
}

// A round trip through CsvYaz with its default ';': a field with the separator, one with quotes,
// one with a line break, an empty field and Turkish letters must all come back equal.
void TstTablo::csvYazilaniOkur()
{
    const QList<QStringList> satirlar = {{"a;b", "\"x\"", "Şç"}, {"iki\nsatır", "", "son"}};
    const TabloVerisi v = CsvOku(CsvYaz(satirlar));
    QCOMPARE(v.satirlar, satirlar);
}

// Files that once took gigabytes, minutes or wrote garbage as names: each is
// refused with what was too much and where, and nothing of it is kept. Each
// refusal comes from a count or a size, never from a clock.
void TstTablo::dusmanDosyalar_data()
{
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<TabloSinirlari>("sinir");
    QTest::addColumn<QString>("beklenen");
    // The default limits, for rows that break a limit by content alone.
    const TabloSinirlari olagan;
    // The start and end of a sheet part, around rows built by each data row.
    const QByteArray xmlBasi = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas."
                               "openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    const QByteArray xmlSonu = "</sheetData></worksheet>";

    // ZZZZZZ is past the last column a sheet can have, so the reference itself is refused before
    // any memory is taken for it.
    QTest::newRow("one cell at ZZZZZZ2")
        << xlsxYaz(yol("zzzzzz.xlsx"),
                   {sayfaParcasi("<row r=\"2\">" + metinHucresi("ZZZZZZ2", "x") + "</row>")})
        << olagan
        << "zzzzzz.xlsx okunamadı: \"ZZZZZZ2\" geçerli bir hücre adı değil; Excel'de sütunlar "
           "A'dan XFD'ye, satırlar 1'den 1.048.576'ya kadardır.";
    // A thousand-letter name is quoted in the message only in part, cut short with an ellipsis.
    QTest::newRow("a cell name of a thousand letters")
        << xlsxYaz(
               yol("uzunad.xlsx"),
               {sayfaParcasi("<row>" + metinHucresi(QByteArray(1000, 'A') + "1", "x") + "</row>")})
        << olagan << "\"AAAAAAAAAAAAAAAAAAAAAAAA…\" geçerli bir hücre adı değil";
    // The row number comes from the row's r attribute, and it is still reported as a cell name
    // that is not valid.
    QTest::newRow("a row number past Excel's last")
        << xlsxYaz(yol("satirno.xlsx"),
                   {sayfaParcasi("<row r=\"99999999999\">" + metinHucresi("A1", "x") + "</row>")})
        << olagan << "\"99999999999\" geçerli bir hücre adı değil";
    // IW is column 257: IV = 9·26 + 22 = 256, one past the 256 columns read. The refusal names the
    // first cell beyond them that holds a value.
    QTest::newRow("a value in column 257")
        << xlsxYaz(yol("iv.xlsx"), {sayfaParcasi("<row r=\"5\">" + metinHucresi("A5", "ad") +
                                                 metinHucresi("IW5", "fazla") + "</row>")})
        << olagan
        << "iv.xlsx okunamadı: IW5 hücresinde bilgi var; en çok 256 sütun (A-IV) okunur. "
           "Fazla sütunları silip yeniden deneyiniz.";
    // As its name says, the row is 100,000 inline cells with no r attributes. They take columns in
    // order, and the first past IV is refused as IW1.
    QTest::newRow("100,000 columns, xlsx")
        << xlsxYaz(yol("yuzbin.xlsx"),
                   {{"xl/worksheets/sheet1.xml", xmlBasi + "<row r=\"1\">",
                     "<c t=\"inlineStr\"><is><t>x</t></is></c>", 100000, "</row>" + xmlSonu}})
        << olagan << "IW1 hücresinde bilgi var; en çok 256 sütun (A-IV) okunur";
    // The second line splits into 100,000 filled fields and one empty one; reading stops at its
    // 257th.
    QTest::newRow("100,000 columns, csv")
        << dosyaYaz(yol("yuzbin.csv"), "ad;tel\n" + QByteArray("x;").repeated(100000) + "\n")
        << olagan
        << "yuzbin.csv okunamadı: 2. satırın 257. sütununda bilgi var; en çok 256 sütun okunur.";
    // One shared text of 40,000 characters, beyond the 32,767 a cell may hold.
    QTest::newRow("a shared text of 40,000 characters")
        << xlsxYaz(yol("uzunmetin.xlsx"),
                   {sayfaParcasi("<row><c t=\"s\"><v>0</v></c></row>"),
                    {"xl/sharedStrings.xml", "<sst><si><t>", "a", 40000, "</t></si></sst>"}})
        << olagan
        << "uzunmetin.xlsx okunamadı: ortak metin tablosu içindeki 1. metin 32.767 karakterden "
           "uzun.";
    // Two million texts stay under the default count of four million. The expected message shows
    // that this part is refused instead for how much it grows on unpacking.
    QTest::newRow("a megabyte of shared texts packed small")
        << xlsxYaz(yol("ortakbomba.xlsx"),
                   {sayfaParcasi("<row><c t=\"s\"><v>0</v></c></row>"),
                    {"xl/sharedStrings.xml", "<sst>", "<si><t>a</t></si>", 2000000, "</sst>"}})
        << olagan << "ortakbomba.xlsx açıldığında olağan dışı büyüyor: içindeki ortak metin";
    // 1,001 texts against a limit lowered to 1,000.
    QTest::newRow("more shared texts than allowed")
        << xlsxYaz(yol("ortaksayi.xlsx"),
                   {sayfaParcasi("<row><c t=\"s\"><v>0</v></c></row>"),
                    {"xl/sharedStrings.xml", "<sst>", "<si><t>a</t></si>", 1001, "</sst>"}})
        << sinirlar([](TabloSinirlari &s) { s.paylasilanMetin = 1000; })
        << "ortaksayi.xlsx okunamadı: ortak metin tablosu içindeki metin sayısı 1.000 sınırını "
           "aşıyor.";
    // 100 MB of blanks packs very small, so the part passes the 200-times ratio, which is checked
    // only past its first 16 MB.
    QTest::newRow("a zip bomb: 100 MB of blanks in the sheet")
        << xlsxYaz(yol("bomba.xlsx"),
                   {{"xl/worksheets/sheet1.xml", xmlBasi, " ", qint64(100) << 20, xmlSonu}})
        << olagan
        << "bomba.xlsx açıldığında olağan dışı büyüyor: içindeki sayfa sıkıştırılmış halinin 200 "
           "katını aştı. Dosya bozuk ya da zararlı olabilir; aktarılmadı.";
    // The part claims 3,900,000,000 bytes once unpacked, about 3719.3 MB, given as 3.720 in the
    // message. It is refused by that claim alone, against the 512 MB limit.
    QTest::newRow("a sheet that claims 3.9 GB")
        << xlsxYaz(yol("iddia.xlsx"), {{"xl/worksheets/sheet1.xml", {}, {}, 0, {}, 3900000000u}})
        << olagan
        << "iddia.xlsx açıldığında çok büyüyor: içindeki sayfa 3.720 MB tutuyor (en çok 512 MB).";
    // Eleven small parts against a limit lowered to 10; the count alone refuses the file.
    QTest::newRow("more parts than a workbook has") << xlsxYaz(yol("parcalar.xlsx"), [] {
        QList<ZipParcasiYaz> l;
        for (int i = 0; i < 11; ++i)
            l.append({"xl/media/" + QByteArray::number(i), "x"});
        return l;
    }()) << sinirlar([](TabloSinirlari &s) {
        s.zipGirdisi = 10;
    }) << "parcalar.xlsx bir Excel dosyası için olağan dışı: içinde 11 parça var (en çok 10).";
    // Six filled rows with no r attribute against a limit of five; the sixth row is where reading
    // stops.
    QTest::newRow("more rows than allowed, xlsx")
        << xlsxYaz(yol("satirlar.xlsx"),
                   {{"xl/worksheets/sheet1.xml", xmlBasi,
                     "<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>", 6, xmlSonu}})
        << sinirlar([](TabloSinirlari &s) { s.satir = 5; })
        << "satirlar.xlsx çok uzun: 6. satıra gelindiğinde dolu satır sayısı 5 sınırını aştı.";
    QTest::newRow("more rows than allowed, csv")
        << dosyaYaz(yol("satirlar.csv"), "ad\n\na\nb\nc\nd\ne\n")
        << sinirlar([](TabloSinirlari &s) { s.satir = 5; })
        << "satirlar.csv çok uzun: 7. satıra gelindiğinde dolu satır sayısı 5 sınırını aştı.";
    // A 40,000-character field in row 2, column 2.
    QTest::newRow("a field of 40,000 characters")
        << dosyaYaz(yol("uzunalan.csv"), "ad;not\nali;" + QByteArray(40000, 'x') + "\n") << olagan
        << "uzunalan.csv okunamadı: 2. satırın 2. sütunu 32.767 karakterden uzun.";
    QTest::newRow("a quote never closed")
        << dosyaYaz(yol("tirnak.csv"),
                    "ad;not\nali;\"açık kaldı\n" + QByteArray("veli;x\n").repeated(6000))
        << olagan
        << "tirnak.csv okunamadı: 2. satırın 2. sütunu 32.767 karakterden uzun. Orada açılan "
           "bir tırnak işareti (\") kapatılmamış olabilir.";
    // The file is 4,003 bytes against a limit lowered to 1,000, and both are shown rounded to 1 MB
    // in the message.
    QTest::newRow("a file past the size allowed")
        << dosyaYaz(yol("buyuk.csv"), QByteArray("ad\n") + QByteArray("a\n").repeated(2000))
        << sinirlar([](TabloSinirlari &s) { s.dosyaBayti = 1000; })
        << "buyuk.csv aktarılamayacak kadar büyük (1 MB); en çok 1 MB büyüklüğünde bir dosya "
           "aktarılabilir.";
    // Bytes that the content check takes for an old workbook, as the expected message shows,
    // whatever the file's name.
    QTest::newRow("an old Excel workbook")
        << dosyaYaz(yol("eski.xls"),
                    QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(512, '\0'))
        << olagan << "eski.xls eski Excel (.xls) biçiminde; okunamaz.";
    // A sheet part cut off inside a cell: the XML cannot be parsed, and the file is called broken.
    QTest::newRow("a sheet cut off")
        << xlsxYaz(yol("yarim.xlsx"), {{"xl/worksheets/sheet1.xml", xmlBasi + "<row><c>"}})
        << olagan << "yarim.xlsx bozuk: içindeki sayfa okunamadı.";
}

void TstTablo::dusmanDosyalar()
{
    QFETCH(QString, dosya);
    QFETCH(TabloSinirlari, sinir);
    QFETCH(QString, beklenen);
    QVERIFY2(!dosya.isEmpty(), "the test file could not be written");
    // No progress callback is given, so only a limit can end the reading.
    const TabloVerisi v = TabloDosyasiOku(dosya, {}, sinir);
    QVERIFY(!v.gecerli());
    QVERIFY2(v.hata.contains(beklenen), qPrintable(v.hata));
    // A refusal keeps no rows and no row numbers, not even the ones read before the limit was met.
    QVERIFY(v.satirlar.isEmpty());
    QVERIFY(v.satirNolari.isEmpty());
    QFile::remove(dosya);
}

void TstTablo::bicimliBosHucrelerYerTutmaz()
{
    // Excel writes formatted empty cells to the last column it ever touched:
    // they take nothing, and are not refused even past the columns read.
    QByteArray bos;
    // k runs 2, 99, … up to 16298, giving 169 styled empty cells per row from column B. Most of
    // them are far beyond IV, and none may be refused or add an empty column.
    for (int k = 2; k <= 16384; k += 97)
        bos += "<c r=\"" + XlsxYazici::kolonHarfi(k - 1).toLatin1() + "1\" s=\"1\"/>";
    // Row 1 is a name and empty cells, row 2 a name and one empty C2, and row 3 empty cells alone.
    const QString dosya =
        xlsxYaz(yol("bosbicim.xlsx"),
                {sayfaParcasi("<row r=\"1\">" + metinHucresi("A1", "ad") + bos +
                              "</row><row r=\"2\">" + metinHucresi("A2", "ali") +
                              "<c r=\"C2\" s=\"1\"/></row><row r=\"3\">" + bos + "</row>")});
    const TabloVerisi v = TabloDosyasiOku(dosya);
    QVERIFY2(v.gecerli(), qPrintable(v.hata));
    // Trailing empty cells add no "" fields, and row 3, having nothing, is left out with its
    // number.
    QCOMPARE(v.satirlar, (QList<QStringList>{{"ad"}, {"ali"}}));
    QCOMPARE(v.satirNolari, (QList<int>{1, 2}));
}

void TstTablo::metinKodlamalari_data()
{
    QTest::addColumn<QByteArray>("baytlar");
    QTest::addColumn<QString>("kodlama");
    const QString metin =
        QStringLiteral("Müşteri Adı\tTelefon\r\nŞÜKRÜ IŞIK\t0532\r\nİğde Çöl\t\r\n");
    // Encodes the same tab-separated CRLF text in the given encoding, without a byte order mark.
    auto kodla = [&](QStringConverter::Encoding e) {
        return QByteArray(QStringEncoder(e).encode(metin));
    };
    const QByteArray le = kodla(QStringConverter::Utf16LE), be = kodla(QStringConverter::Utf16BE);
    // Excel's "Unicode Text" is UTF-16 LE with its mark, separated by tabs.
    QTest::newRow("UTF-16 LE with its mark") << "\xFF\xFE" + le << "UTF-16 LE";
    QTest::newRow("UTF-16 BE with its mark") << "\xFE\xFF" + be << "UTF-16 BE";
    QTest::newRow("UTF-16 LE without a mark") << le << "UTF-16 LE";
    QTest::newRow("UTF-16 BE without a mark") << be << "UTF-16 BE";
    // The four-byte mark needs an explicit length, since it holds zero bytes that would end a C
    // string.
    QTest::newRow("UTF-32 LE with its mark")
        << QByteArray("\xFF\xFE\0\0", 4) + kodla(QStringConverter::Utf32LE) << "UTF-32 LE";
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + metin.toUtf8() << "UTF-8";
    // A character cut between two pieces of the reading still comes whole.
    const QByteArray dolgu = QStringEncoder(QStringConverter::Utf16LE)
                                 .encode(QStringLiteral("ŞŞŞŞ\t1\r\n").repeated(40000));
    QTest::newRow("UTF-16 over several pieces")
        << QByteArray("\xFF\xFE") + le + dolgu.left(dolgu.size() / 2 * 2 - 16) << "UTF-16 LE";
}

void TstTablo::metinKodlamalari()
{
    QFETCH(QByteArray, baytlar);
    QFETCH(QString, kodlama);
    const TabloVerisi v = CsvOku(baytlar);
    QVERIFY2(v.gecerli(), qPrintable(v.hata));
    QCOMPARE(v.kodlama, kodlama);
    QCOMPARE(QString(v.ayirici), QStringLiteral("\t"));
    // At least three rows: the row over several pieces holds 40,000 more.
    QVERIFY(v.satirlar.size() >= 3);
    QCOMPARE(v.satirlar[0], (QStringList{"Müşteri Adı", "Telefon"}));
    QCOMPARE(v.satirlar[1], (QStringList{"ŞÜKRÜ IŞIK", "0532"}));
    QCOMPARE(v.satirlar[2], (QStringList{"İğde Çöl", ""}));
    // A NUL or a replacement character in any field would show a wrong byte order or a character
    // split badly between pieces.
    for (const QStringList &s : v.satirlar)
        for (const QString &a : s)
            QVERIFY2(!a.contains(QChar(0)) && !a.contains(QChar(0xFFFD)), qPrintable(a));
}

// The first and third cells carry no r attribute and take columns A and C around the inline B1.
void TstTablo::excelKacislari()
{
    // _xHHHH_ is how Excel keeps characters XML cannot: a line break inside a
    // cell, and a NUL that the import then refuses by its field.
    const QString dosya =
        xlsxYaz(yol("kacis.xlsx"),
                {sayfaParcasi("<row><c t=\"s\"><v>0</v></c>" + metinHucresi("B1", "A_x0000_B") +
                              "<c t=\"s\"><v>1</v></c></row>"),
                 {"xl/sharedStrings.xml",
                  "<sst><si><t>Şişli_x000D_\nİstanbul</t></si><si><r><t>ka</t></r><r><t>lın "
                  "_x005F_x0041_</t></r></si></sst>"}});
    // _x000D_ turns into a carriage return before the literal line feed, giving "\r\n". The second
    // shared text joins its two runs into "kalın …", and _x005F_ stands for the underscore itself,
    // so _x0041_ after it stays as text. The inline _x0000_ is kept as a NUL.
    const TabloVerisi v = TabloDosyasiOku(dosya);
    QVERIFY2(v.gecerli(), qPrintable(v.hata));
    QCOMPARE(v.satirlar.size(), 1);
    QCOMPARE(v.satirlar[0], (QStringList{QStringLiteral("Şişli\r\nİstanbul"),
                                         QStringLiteral("A") + QChar(0) + QStringLiteral("B"),
                                         QStringLiteral("kalın _x0041_")}));
}

// Each row: a whole number, a number format, and the text the format gives, or "" when the format
// is not a pattern of digits.
void TstTablo::sayiBicimi_data()
{
    QTest::addColumn<qlonglong>("sayi");
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("eleven zeros") << 5321234567LL << "00000000000"
                                  << "05321234567";
    // The ten digits fill the 3 + 3 + 2 + 2 hashes in turn: 532, 123, 45, 67, after the literal 0.
    QTest::newRow("grouped with a zero in front") << 5321234567LL << "0 (###) ### ## ##"
                                                  << "0 (532) 123 45 67";
    QTest::newRow("a quoted zero") << 5321234567LL << "\"0\"##########"
                                   << "05321234567";
    // Eleven places for ten digits pad one zero in front, 02125551122, and the escaped blanks
    // split it as 0212 555 11 22.
    QTest::newRow("escaped blanks") << 2125551122LL << "0000\\ 000\\ 00\\ 00"
                                    << "0212 555 11 22";
    // Twelve digits against eleven places: all digits are shown and none is cut.
    QTest::newRow("more digits than places") << 905321234567LL << "0##########"
                                             << "905321234567";
    QTest::newRow("three places") << 7LL << "000"
                                  << "007";
    // Only the first of three sections is used for a positive number, padded to four places.
    QTest::newRow("positive section of three") << 42LL << "0000;-0000;\"yok\""
                                               << "0042";
    QTest::newRow("General") << 5321234567LL << "General"
                             << "";
    QTest::newRow("decimals") << 5LL << "0.00"
                              << "";
    QTest::newRow("thousands") << 5321234567LL << "#,##0"
                               << "";
    QTest::newRow("a condition") << 5551122LL << "[<=9999999]###-####;(###) ###-####"
                                 << "";
    QTest::newRow("a date") << 45000LL << "dd.mm.yyyy"
                            << "";
    // A format of hashes alone is refused, though it has digits only.
    QTest::newRow("hashes alone") << 15LL << "###"
                                  << "";
}

void TstTablo::sayiBicimi()
{
    QFETCH(qlonglong, sayi);
    QFETCH(QString, bicim);
    QFETCH(QString, beklenen);
    QCOMPARE(SayiBicimle(sayi, bicim), beklenen);
}

// The styles file defines format 164 as eleven zeros. cellXfs index 1 uses it and index 2 uses
// format 2, which numFmts does not define. cellStyleXfs also holds format 164 at index 0.
void TstTablo::sayiHucreleri()
{
    // Telephones typed into number cells: the one whose format shows the zero
    // is read with it; the plain ones are marked, so that the import can warn.
    const QString dosya = xlsxYaz(
        yol("sayilar.xlsx"),
        {sayfaParcasi("<row r=\"1\">" + metinHucresi("A1", "Ad") + metinHucresi("B1", "Cep") +
                      "</row><row r=\"2\">" + metinHucresi("A2", "Ali") +
                      "<c r=\"B2\" s=\"1\"><v>5321234567</v></c><c r=\"C2\" s=\"2\"><v>1.5</v>"
                      "</c></row><row r=\"3\">" +
                      metinHucresi("A3", "Veli") +
                      "<c r=\"B3\"><v>5331234567</v></c><c r=\"C3\" s=\"0\"><v>12</v></c>"
                      "</row>"),
         {"xl/styles.xml",
          "<styleSheet><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
          "formatCode=\"00000000000\"/></numFmts><cellStyleXfs><xf numFmtId=\"164\"/>"
          "</cellStyleXfs><cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
          "<xf numFmtId=\"2\"/></cellXfs></styleSheet>"}});
    const TabloVerisi v = TabloDosyasiOku(dosya);
    QVERIFY2(v.gecerli(), qPrintable(v.hata));
    // B2, style 1, is shown with the eleven-zero format and gains its leading zero; C2, style 2,
    // holds a decimal and stays 1.5.
    QCOMPARE(v.satirlar[1], (QStringList{"Ali", "05321234567", "1.5"}));
    QCOMPARE(v.satirlar[2], (QStringList{"Veli", "5331234567", "12"}));
    // Rows and columns are indexes into satirlar, so 0 is the heading. B2 is not marked because
    // its format gave the zero, and C2 not because 1.5 is not a whole number.
    QVERIFY(!v.sayiHucresi(1, 1));
    QVERIFY(!v.sayiHucresi(1, 2));
    // B3 has no style and C3 uses style 0. Both are whole numbers shown plainly and are marked, so
    // the cellStyleXfs entry with format 164 is not applied to C3.
    QVERIFY(v.sayiHucresi(2, 1));
    QVERIFY(v.sayiHucresi(2, 2));
    // Text cells and the heading row are never marked.
    QVERIFY(!v.sayiHucresi(2, 0));
    QVERIFY(!v.sayiHucresi(0, 1));
}

void TstTablo::okumaDurdurulur()
{
    // A long file tells its progress as it goes, and stops when told to.
    QBuffer b;
    // 300,000 lines of 15 bytes each in UTF-8, about 4.5 MB, enough to be reported in several
    // pieces.
    b.setData("ad;tel\n" + QByteArray("müşteri;0532\n").repeated(300000));
    b.open(QIODevice::ReadOnly);
    QList<qint64> adimlar;
    const TabloVerisi v = CsvOku(b, QStringLiteral("uzun.csv"), [&](qint64 yapilan, qint64 toplam) {
        adimlar << yapilan;
        // It keeps reading only while the total given is the buffer's size and this is the first
        // report; the second report returns false.
        return toplam == b.size() && adimlar.size() < 2;
    });
    QCOMPARE(adimlar.size(), 2);
    // Both reports come before the end, and the second is further on.
    QVERIFY(adimlar[0] > 0 && adimlar[1] > adimlar[0] && adimlar[1] < b.size());
    QVERIFY(v.iptalEdildi);
    QVERIFY(!v.gecerli());
    // A stopped reading counts as not valid, and none of what was read before the stop is kept.
    QVERIFY(v.satirlar.isEmpty());

    // Read whole, it reports every piece up to the end.
    adimlar.clear();
    // The same open buffer is read again, and all 300,001 rows, the heading too, come back, with
    // the last report at the full size.
    const TabloVerisi tam = CsvOku(b, QStringLiteral("uzun.csv"), [&](qint64 yapilan, qint64) {
        adimlar << yapilan;
        return true;
    });
    QVERIFY2(tam.gecerli(), qPrintable(tam.hata));
    QCOMPARE(tam.satirlar.size(), 300001);
    QCOMPARE(adimlar.last(), b.size());
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstTablo)
#include "tst_tablo.moc"
