// The two note templates as shipped: every field of a complete note, the
// currency of each note, where "bsenet" puts its values on a pre-printed form,
// and the shipped files being the generator's output.
#include "raporfixture.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Rapor;
using namespace RaporTest;

namespace {

// Path of a shipped template: the name plus ".fr3" inside KELVASA_RAPORLAR_DIR. That macro must be
// a string literal, because it is joined to "/" at compile time.
QString sablon(const QString &ad)
{
    return QStringLiteral(KELVASA_RAPORLAR_DIR "/") + ad + QStringLiteral(".fr3");
}

// The print records of three ticked notes: one partly paid, the down
// payment, one with kuruş; the third in another currency when asked.
void ucSenet(Fixture &fx, const QString &ucuncuBirim = QStringLiteral("TL"))
{
    // The fixture's source is cleared first, so the three rows below are its only rows even if the
    // fixture had rows before.
    MemoryDataSource *m = fx.get(QStringLiteral("MdataList"));
    m->clear();
    const QString ad = QStringLiteral("Şükrü Öztürk"),
                  ev = QStringLiteral("Moda Cad. No:5 Kadıköy"),
                  is = QStringLiteral("Bağdat Cad. İş Hanı No:3"), vd = QStringLiteral("Kadıköy"),
                  vno = QStringLiteral("12345678901"), kefil = QStringLiteral("Ayşe Yılmaz");
    // Values go in by position, one per column of the source. The order is: number, sequence text,
    // due date, amount, amount in words, name, home address, work address, tax office, tax number,
    // guarantor, currency.
    m->appendRow({1, QStringLiteral("(2/3)"), QDate(2008, 4, 15), 400.0,
                  QStringLiteral("DÖRTYÜZ TL"), ad, ev, is, vd, vno, kefil, QStringLiteral("TL")});
    m->appendRow({2, QStringLiteral("Peşinat"), QDate(2008, 2, 15), 250.0,
                  QStringLiteral("İKİYÜZELLİ TL"), ad, ev, is, vd, vno, kefil,
                  QStringLiteral("TL")});
    // The currency is joined to the wording with no blank, so the print reads "…OTUZDÖRT TLELLİ
    // KRŞ" or "…USDELLİ KRŞ". This row's work address is empty, which makes its "İş Adresi :" line
    // run straight into "V.D.".
    m->appendRow({3, QStringLiteral("(3/3)"), QDate(2008, 5, 15), 1234.5,
                  QStringLiteral("BİNİKİYÜZOTUZDÖRT ") + ucuncuBirim + QStringLiteral("ELLİ KRŞ"),
                  ad, ev, QString(), vd, vno, kefil, ucuncuBirim});
    // Points the source at its first row before any engine is attached.
    m->setCurrentRow(0);
}

// The outcome of one print. A zero page count and an empty text mean that loading, preparing or
// exporting failed.
struct Basilan
{
    int sayfa = 0;
    QString metin; // pdftotext of the PDF, blanks and line breaks collapsed
};

// Prints a template against the fixture through a fresh engine. SENET_YERI is answered with
// "İSTANBUL", which the notes print as both place of issue and place of payment. A dugme of 0 or
// more answers every dialog page with that button. The default of -1 installs no dialog handler.
Basilan bas(Fixture &fx, const QString &ad, int dugme = -1)
{
    ReportEngine engine;
    fx.attach(engine);
    engine.setVariableHandler([](const QString &var, QVariant &value) {
        if (var == QLatin1String("SENET_YERI"))
            value = QStringLiteral("İSTANBUL");
    });
    if (dugme >= 0)
        engine.setDialogHandler([dugme](const DialogPage &) { return dugme; });
    Basilan b;
    // Errors reported after a successful prepare also count as failure. An empty Basilan comes
    // back, so the callers' page and text checks fail, with the errors logged.
    if (!engine.load(sablon(ad)) || !engine.prepare() || !engine.errors().isEmpty()) {
        qWarning() << engine.errors();
        return b;
    }
    // The page count is set before export, so a failed export leaves sayfa set but metin empty.
    b.sayfa = int(engine.prepared().pages.size());
    // The temporary directory, and the PDF in it, are removed when this function returns. To keep
    // the PDF it has to be copied out.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(ad + QStringLiteral(".pdf"));
    if (!exportPdf(engine.prepared(), pdf))
        return b;
    // Where a line of the wording breaks depends on the font: compare the
    // texts as one line.
    b.metin = simplified(pdfText(pdf)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Keeps a copy of each printed PDF for a look by eye. The old copy is removed first because
    // QFile::copy does not overwrite an existing file.
    const QString png = qEnvironmentVariable("KELVASA_SENET_PNG");
    if (!png.isEmpty()) {
        QDir().mkpath(png);
        QFile::remove(QDir(png).filePath(ad + QStringLiteral(".pdf")));
        QFile::copy(pdf, QDir(png).filePath(ad + QStringLiteral(".pdf")));
    }
    return b;
}

// The width of a text in millimetres as the engine prints it.
double genislikMm(const QString &metin, double punto, bool kalin = false)
{
    // Measured at 400 pixels, then scaled to the point size, so hinting at small sizes does not
    // round the width. Example: an advance of 800 px is 2 em, which at 10 pt is 20 pt, and 20 ×
    // 25.4 / 72 ≈ 7.06 mm.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(400);
    f.setBold(kalin);
    const QFontMetricsF fm(f);
    return fm.horizontalAdvance(metin) / 400.0 * punto * 25.4 / 72.0;
}

} // namespace

// QTest runs these private slots in declaration order. Each slot named "_data" feeds rows to the
// slot of the same name without it. Every test builds its own Fixture or definition, so no state
// carries over between tests.
class TstSenetSablonlari : public QObject
{
    Q_OBJECT

private slots:
    void kompleSenet();
    void kompleSenetYabanciPara();
    void parasalBicimVeridenGelir_data();
    void parasalBicimVeridenGelir();
    void bosluklariDoldurParaBirimi();
    void bosluklarFormunBosluklarinda_data();
    void bosluklarFormunBosluklarinda();
    void bosluklarFormuSiralamasi();
    void bosluklarFormResmi();
    void sablonlarUreticininCiktisi();
};

// The three fixture notes printed through "msenet". The expected text runs through the first note
// in full and stops at the heading of the second note on the same sheet.
void TstSenetSablonlari::kompleSenet()
{
    Fixture fx;
    ucSenet(fx);
    const Basilan b = bas(fx, QStringLiteral("msenet"));
    // Two notes to a sheet.
    QCOMPARE(b.sayfa, 2);
    const QString ilk =
        QStringLiteral("SENET (BONO) "
                       "Ödeme Tarihi Tutar No "
                       "15.04.2008 400,00 TL (2/3) "
                       "Düzenleme Tarihi : 15.02.2008 Düzenleme Yeri : İSTANBUL Ödeme Yeri : "
                       "İSTANBUL "
                       "İş bu emre muharrer senedimin mukabilinde 15 Nisan 2008 tarihinde Sayın : "
                       "Çağdaş Mobilya Ltd. Şti. "
                       "veyahut emrühavalem yukarıda yazılı DÖRTYÜZ TL ödeyeceğim. Bedeli Malen "
                       "ahzolunmuştur. İşbu bono "
                       "vadesinde ödenmediği takdirde müteakip bonolarında muacceliyet "
                       "kesbedeceğini, ihtilaf vukuunda İstanbul "
                       "mahkemelerinin selahiyetini şimdiden kabul eylerim. "
                       "BORÇLU (DÜZENLEYEN) Borçlu İmza Kefil İmza "
                       "Adı Soyadı : Şükrü Öztürk "
                       "Ev Adresi : Moda Cad. No:5 Kadıköy "
                       "İş Adresi : Bağdat Cad. İş Hanı No:3 "
                       "V.D. : Kadıköy V.No / T.C. : 12345678901 "
                       "Kefil : Ayşe Yılmaz "
                       "SENET (BONO)");
    // On failure the whole flattened print is shown, so the first difference can be found.
    QVERIFY2(b.metin.startsWith(ilk), qPrintable(b.metin));
    // The down payment, then the note with kuruş on the second sheet, whose
    // customer has no work address.
    QVERIFY2(b.metin.contains(QStringLiteral("15.02.2008 250,00 TL Peşinat ")),
             qPrintable(b.metin));
    // The long date in the wording is written with the Turkish month name, while the header shows
    // the date as digits.
    QVERIFY(b.metin.contains(QStringLiteral("mukabilinde 15 Şubat 2008 tarihinde")));
    QVERIFY(b.metin.contains(QStringLiteral("yazılı İKİYÜZELLİ TL ödeyeceğim")));
    QVERIFY(b.metin.contains(QStringLiteral("15.05.2008 1.234,50 TL (3/3) ")));
    QVERIFY(b.metin.contains(QStringLiteral("yazılı BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ ödeyeceğim")));
    QVERIFY(b.metin.contains(QStringLiteral("İş Adresi : V.D.")));
    // Three notes give three headings. All three carry the same issue date even though their due
    // dates differ, so the issue date does not come from the row's due date.
    QCOMPARE(b.metin.count(QStringLiteral("SENET (BONO)")), 3);
    QCOMPARE(b.metin.count(QStringLiteral("Düzenleme Tarihi : 15.02.2008")), 3);
    // The wording as the settings give it, without a word of its own.
    QVERIFY(!b.metin.contains(QStringLiteral("yalnız"), Qt::CaseInsensitive));
}

// Only the third row is in USD. Both its amount and its wording must carry USD, and the other rows
// must still print TL, which shows the currency is read per row.
void TstSenetSablonlari::kompleSenetYabanciPara()
{
    Fixture fx;
    ucSenet(fx, QStringLiteral("USD"));
    const Basilan b = bas(fx, QStringLiteral("msenet"));
    QVERIFY2(b.metin.contains(QStringLiteral("15.05.2008 1.234,50 USD (3/3) ")),
             qPrintable(b.metin));
    QVERIFY(b.metin.contains(QStringLiteral("yazılı BİNİKİYÜZOTUZDÖRT USDELLİ KRŞ ödeyeceğim")));
    // The notes in lira keep their TL.
    QVERIFY(b.metin.contains(QStringLiteral("15.04.2008 400,00 TL (2/3) ")));
}

// Each row gives a text with an expression, a display format, and the value printed for each of
// the three "Para" rows. Format "m" adds the currency, "n" does not. "Duz" has no currency column
// and only one row. Its single value is therefore printed three times, once per "Para" row, always
// with TL.
void TstSenetSablonlari::parasalBicimVeridenGelir_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("money with the row's currency")
        << "[Para.\"TUTAR\"]"
        << "%2.2m" << QStringList{"1.234,50 TL", "100,00 USD", "0,75 TL"};
    QTest::newRow("number format has no currency")
        << "[Para.\"TUTAR\"]"
        << "%2.2n" << QStringList{"1.234,50", "100,00", "0,75"};
    QTest::newRow("a source without currency prints TL")
        << "[Duz.\"TUTAR\"]"
        << "%2.2m" << QStringList{"5,00 TL", "5,00 TL", "5,00 TL"};
    QTest::newRow("money inside a text")
        << "Tutar: [Para.\"TUTAR\"]."
        << "%2.2m" << QStringList{"Tutar: 1.234,50 TL.", "Tutar: 100,00 USD.", "Tutar: 0,75 TL."};
}

// Builds a one-band report in code, so the money format is tested apart from any template.
void TstSenetSablonlari::parasalBicimVeridenGelir()
{
    QFETCH(QString, metin);
    QFETCH(QString, bicim);
    QFETCH(QStringList, beklenen);
    MemoryDataSource para(QStringLiteral("Para"), {"TUTAR", "BIRIM"});
    para.open();
    para.appendRow({1234.5, QStringLiteral("TL")});
    para.appendRow({100.0, QStringLiteral("USD")});
    // An empty currency falls back to TL, as the third expected value shows.
    para.appendRow({0.75, QString()}); // no currency stored: TL
    MemoryDataSource duz(QStringLiteral("Duz"), {"TUTAR"});
    duz.open();
    duz.appendRow({5.0});

    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    ReportObject o = text(QStringLiteral("Deger"), metin, 0, 80);
    o.displayFormat = bicim;
    // The band runs over "Para", so it repeats once per row of that source.
    p.bands.append(
        band(QStringLiteral("MasterData1"), BandType::MasterData, 6, {o}, QStringLiteral("Para")));
    d.pages.append(p);
    ReportEngine engine;
    engine.addDataSource(&para);
    engine.addDataSource(&duz);
    engine.setDefinition(d);
    QVERIFY(engine.prepare());
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Deger")), beklenen);

    // A sum has no row of its own: TL.
    ReportDefinition t = d;
    ReportObject s = text(QStringLiteral("Toplam"),
                          QStringLiteral("[SUM(<Para.\"TUTAR\">,MasterData1)]"), 0, 80);
    s.displayFormat = QStringLiteral("%2.2m");
    t.pages[0].bands.append(
        band(QStringLiteral("ReportSummary1"), BandType::ReportSummary, 6, {s}));
    // The same engine is prepared again with the new definition. Both sources stay attached from
    // the first prepare.
    engine.setDefinition(t);
    QVERIFY(engine.prepare());
    QCOMPARE(printed(engine.prepared(), QStringLiteral("Toplam")), QStringList{"1.335,25 TL"});
}

// "bsenet" puts one note on each form, so three notes give three pages, where "msenet" gives two.
// Button 0 answers the template's dialog.
void TstSenetSablonlari::bosluklariDoldurParaBirimi()
{
    Fixture fx;
    ucSenet(fx, QStringLiteral("USD"));
    const Basilan b = bas(fx, QStringLiteral("bsenet"), 0);
    QCOMPARE(b.sayfa, 3);
    QVERIFY2(b.metin.contains(QStringLiteral("15.05.2008 1.234,50 USD (3/3) ")),
             qPrintable(b.metin));
    QVERIFY(b.metin.contains(QStringLiteral("BİNİKİYÜZOTUZDÖRT USDELLİ KRŞ")));
    QVERIFY(b.metin.contains(QStringLiteral("15.04.2008 400,00 TL (2/3) ")));
    QVERIFY(b.metin.contains(QStringLiteral("15.02.2008 250,00 TL Peşinat ")));
}

// A pre-printed form carries the wording of the note in 10-point type, line
// by line; each piece of it must fit in the room that the values leave free.
void TstSenetSablonlari::bosluklarFormunBosluklarinda_data()
{
    // The number in each row name is the line of the form, counted from 1, in the order that
    // bosluklarFormuSiralamasi checks.
    QTest::addColumn<QString>("parca");   // the form's printed words
    QTest::addColumn<QString>("oncesi");  // the value printed before them ("" = line start)
    QTest::addColumn<QString>("sonrasi"); // the value printed after them ("" = line end)
    QTest::addColumn<bool>("bitisik");    // the value completes the last word
    QTest::newRow("2 senedim") << "İş bu emre muharrer senedim"
                               << ""
                               << "Alan1" << true;
    QTest::newRow("2 mukabilinde") << "mukabilinde"
                                   << "Alan1"
                                   << "VadeUzun" << false;
    QTest::newRow("2 tarihinde") << "tarihinde"
                                 << "VadeUzun"
                                 << "" << false;
    QTest::newRow("3 Sayın") << "Sayın :"
                             << ""
                             << "Alan2" << false;
    QTest::newRow("3 emrühavale") << "veyahut emrühavale"
                                  << "Alan2"
                                  << "Alan3" << true;
    QTest::newRow("4 yukarıda yazılı") << "yukarıda yazılı"
                                       << ""
                                       << "Yazi" << false;
    QTest::newRow("4 TL") << "TL"
                          << "Yazi"
                          << "" << false;
    QTest::newRow("5 ödeyeceği") << "ödeyeceği"
                                 << ""
                                 << "Alan4" << true;
    QTest::newRow("5 Bedeli") << "Bedeli"
                              << "Alan4"
                              << "Alan5" << false;
    QTest::newRow("5 ahzolunmuştur") << "ahzolunmuştur. İşbu bono vadesinde ödenmediği takdirde"
                                     << "Alan5"
                                     << "" << false;
    QTest::newRow("6 ihtilaf vukuunda")
        << "müteakip bonolarında muacceliyet kesbedeceğini, ihtilaf vukuunda"
        << ""
        << "Alan6" << false;
    QTest::newRow("7 kabul eyleri") << "mahkemelerinin selahiyetini şimdiden kabul eyleri"
                                    << ""
                                    << "Alan7" << true;
}

// Reads the template's definition without an engine. Only the objects of the first band are looked
// at, indexed by name.
void TstSenetSablonlari::bosluklarFormunBosluklarinda()
{
    QFETCH(QString, parca);
    QFETCH(QString, oncesi);
    QFETCH(QString, sonrasi);
    QFETCH(bool, bitisik);
    ReportDefinition d;
    QString hata;
    QVERIFY2(d.load(sablon(QStringLiteral("bsenet")), &hata), qPrintable(hata));
    const ReportPage &p = d.pages.first();
    QHash<QString, ReportObject> nesne;
    for (const ReportObject &o : p.bands.first().objects)
        nesne.insert(o.name, o);
    // The text of a value starts 1 mm inside its object.
    const double sol = oncesi.isEmpty() ? 0 : nesne.value(oncesi).x + nesne.value(oncesi).width;
    // The printable width is the limit for a piece that ends its line.
    const double sag = sonrasi.isEmpty() ? p.printableWidth() : nesne.value(sonrasi).x + 1;
    // A piece between two values needs both values on the same line, or the room measured between
    // them would mean nothing.
    if (!oncesi.isEmpty() && !sonrasi.isEmpty())
        QCOMPARE(nesne.value(oncesi).y, nesne.value(sonrasi).y);
    // A blank on either side; none before an ending that completes the word.
    const double gerek = genislikMm(parca, 10) + (bitisik ? 0 : 2);
    // Example: a piece 20 mm wide needs 22 mm, or only 20 mm when its last word is completed by
    // the value after it. The failure message gives both numbers to one decimal place.
    QVERIFY2(gerek <= sag - sol,
             qPrintable(QStringLiteral("'%1' needs %2 mm, the form leaves %3 mm")
                            .arg(parca)
                            .arg(gerek, 0, 'f', 1)
                            .arg(sag - sol, 0, 'f', 1)));
}

// The values come line by line in the order the form reads, inside the
// paper, one note to a form, never over each other.
void TstSenetSablonlari::bosluklarFormuSiralamasi()
{
    // Checks the paper size and margins of the pre-printed form, and that one full-height band
    // prints one note per form from MdataList.
    ReportDefinition d;
    QString hata;
    QVERIFY2(d.load(sablon(QStringLiteral("bsenet")), &hata), qPrintable(hata));
    QCOMPARE(d.pages.size(), 1);
    const ReportPage &p = d.pages.first();
    QCOMPARE(p.paperWidth, 201.0);
    QCOMPARE(p.paperHeight, 109.0);
    QCOMPARE(p.leftMargin, 10.0);
    QCOMPARE(p.topMargin, 10.0);
    QCOMPARE(p.bands.size(), 1);
    const ReportBand &b = p.bands.first();
    QVERIFY(b.fullHeight);
    QCOMPARE(b.dataSource, QStringLiteral("MdataList"));

    // The form's lines from top to bottom, 19 objects in all. Only the first object of each line
    // decides the line's height. Objects that share a line are checked for the same y in
    // bosluklarFormunBosluklarinda.
    const QList<QStringList> satirlar = {
        {"Vade", "Tutar", "Sno"},
        {"Alan1", "VadeUzun"},
        {"Alan2", "Alan3"},
        {"Yazi"},
        {"Alan4", "Alan5"},
        {"Alan6"},
        {"Alan7"},
        {"Adi", "MemoAdres", "VdVno", "Kefil", "DuzenlemeTarihi", "DuzenlemeYeri", "OdemeYeri"}};
    QHash<QString, ReportObject> nesne;
    for (const ReportObject &o : b.objects)
        nesne.insert(o.name, o);
    QStringList hepsi;
    double oncekiY = -1;
    for (const QStringList &satir : satirlar) {
        for (const QString &ad : satir) {
            QVERIFY2(nesne.contains(ad), qPrintable(ad));
            hepsi << ad;
        }
        const double y = nesne.value(satir.first()).y;
        // Each line's first object must lie strictly lower than the previous line's first object.
        // The starting value of -1 lets the first line pass at y = 0.
        QVERIFY2(y > oncekiY, qPrintable(satir.first()));
        oncekiY = y;
    }
    // The band must hold exactly the listed names and no others. A duplicate name would shrink the
    // hash and fail here too.
    QCOMPARE(nesne.size(), hepsi.size());
    // The expected expressions. Note values come from MdataList. The "Alan" fields come from
    // SayarList. The issue date comes from FisList. Both places come from the SENET_YERI variable
    // that bas answers. Tax office and tax number share one object, with two blanks between them.
    const QHash<QString, QString> icerik = {{"Vade", "[MdataList.\"VADE\"]"},
                                            {"Tutar", "[MdataList.\"TUTAR\"]"},
                                            {"Sno", "[MdataList.\"SNO\"]"},
                                            {"Alan1", "[SayarList.\"ALAN1\"]"},
                                            {"VadeUzun", "[MdataList.\"VADE\"]"},
                                            {"Alan2", "[SayarList.\"ALAN2\"]"},
                                            {"Alan3", "[SayarList.\"ALAN3\"]"},
                                            {"Yazi", "[MdataList.\"YAZI\"]"},
                                            {"Alan4", "[SayarList.\"ALAN4\"]"},
                                            {"Alan5", "[SayarList.\"ALAN5\"]"},
                                            {"Alan6", "[SayarList.\"ALAN6\"]"},
                                            {"Alan7", "[SayarList.\"ALAN7\"]"},
                                            {"Adi", "[MdataList.\"ADI\"]"},
                                            {"MemoAdres", "[MdataList.\"ADRESEV\"]"},
                                            {"VdVno", "[MdataList.\"VD\"]  [MdataList.\"VNO\"]"},
                                            {"Kefil", "[MdataList.\"KEFIL\"]"},
                                            {"DuzenlemeTarihi", "[FisList.\"TARIH\"]"},
                                            {"DuzenlemeYeri", "[SENET_YERI]"},
                                            {"OdemeYeri", "[SENET_YERI]"}};
    for (auto it = icerik.cbegin(); it != icerik.cend(); ++it)
        QCOMPARE(nesne.value(it.key()).text, it.value());
    // The money format makes the amount carry the row's currency, as tested in
    // parasalBicimVeridenGelir.
    QCOMPARE(nesne.value("Tutar").displayFormat, QStringLiteral("%2.2m"));
    QCOMPARE(nesne.value("VadeUzun").displayFormat, QStringLiteral("dd mmmm yyyy"));

    // Every object must stay inside the printable area, and no two objects may overlap. Each pair
    // is checked in both orders, 19 × 18 = 342 comparisons.
    for (const QString &a : hepsi) {
        const ReportObject &o = nesne.value(a);
        const QRectF r(o.x, o.y, o.width, o.height);
        QVERIFY2(r.left() >= 0 && r.right() <= p.printableWidth() && r.top() >= 0 &&
                     r.bottom() <= p.printableHeight(),
                 qPrintable(a));
        for (const QString &k : hepsi) {
            if (k == a)
                continue;
            const ReportObject &q = nesne.value(k);
            QVERIFY2(!r.intersects(QRectF(q.x, q.y, q.width, q.height)),
                     qPrintable(a + QStringLiteral(" / ") + k));
        }
    }
}

// With KELVASA_SENET_PNG set: the forms of three notes as printed over a
// drawn pre-printed form (its wording in grey where the blanks leave room),
// for a look at where each value lands.
void TstSenetSablonlari::bosluklarFormResmi()
{
    // Writes a PDF only when the variable names a folder, so a normal run skips this test.
    const QString klasor = qEnvironmentVariable("KELVASA_SENET_PNG");
    if (klasor.isEmpty())
        QSKIP("KELVASA_SENET_PNG not set");
    ReportEngine engine;
    QVERIFY(engine.load(sablon(QStringLiteral("bsenet"))));
    // d is a copy. The engine keeps the loaded template until setDefinition(d) replaces it below.
    ReportDefinition d = std::as_const(engine).definition();
    ReportBand &b = d.pages[0].bands[0];
    QHash<QString, ReportObject> nesne;
    for (const ReportObject &o : b.objects)
        nesne.insert(o.name, o);
    int n = 0;
    // Adds the form's wording as grey, unwrapped text objects named Form1, Form2 and so on. Each
    // object starts 1 mm left of x, which cancels the 1 mm inset, so the text starts at x. Each is
    // 2.5 mm wider than the measured text and is placed ahead of the template's own objects.
    auto yaz = [&](const QString &metin, double x, double y, double punto = 10) {
        ReportObject o = text(QStringLiteral("Form%1").arg(++n), metin, x - 1,
                              genislikMm(metin, punto) + 2.5, 5);
        o.y = y;
        o.vAlign = VAlign::Center;
        o.font.size = punto;
        o.wordWrap = false;
        o.textColor = QColor(150, 150, 150);
        b.objects.prepend(o);
    };
    // These rows must match bosluklarFormunBosluklarinda_data, so the picture shows the same
    // placement that the room check measures.
    const struct
    {
        const char *parca, *oncesi, *sonrasi;
        bool bitisik;
    } satirlar[] = {
        {"İş bu emre muharrer senedim", "", "Alan1", true},
        {"mukabilinde", "Alan1", "VadeUzun", false},
        {"tarihinde", "VadeUzun", "", false},
        {"Sayın :", "", "Alan2", false},
        {"veyahut emrühavale", "Alan2", "Alan3", true},
        {"yukarıda yazılı", "", "Yazi", false},
        {"TL", "Yazi", "", false},
        {"ödeyeceği", "", "Alan4", true},
        {"Bedeli", "Alan4", "Alan5", false},
        {"ahzolunmuştur. İşbu bono vadesinde ödenmediği takdirde", "Alan5", "", false},
        {"müteakip bonolarında muacceliyet kesbedeceğini, ihtilaf vukuunda", "", "Alan6", false},
        {"mahkemelerinin selahiyetini şimdiden kabul eyleri", "", "Alan7", true},
    };
    for (const auto &r : satirlar) {
        const QString parca = QString::fromUtf8(r.parca);
        const QString sonra = QString::fromLatin1(r.sonrasi);
        const QString once = QString::fromLatin1(r.oncesi);
        // A piece sits on the line of the value after it, or of the value before it when it ends
        // the line.
        const double y = nesne.value(sonra.isEmpty() ? once : sonra).y;
        double x = 0;
        // Three placements. A completed word ends exactly where the next value's text starts. A
        // piece after a value starts 1 mm past that value's right edge. A piece opening its line
        // ends 1 mm before the next value's text. Example: next value at x = 50 and a 30 mm piece
        // give 21 mm, or 20 mm if it is not completed.
        if (r.bitisik)
            x = nesne.value(sonra).x + 1 - genislikMm(parca, 10);
        else if (!once.isEmpty())
            x = nesne.value(once).x + nesne.value(once).width + 1;
        else if (!sonra.isEmpty())
            x = nesne.value(sonra).x + 1 - genislikMm(parca, 10) - 1;
        // A piece wider than its room would start left of the paper edge, so x is clamped to 0.
        yaz(parca, qMax(0.0, x), y);
    }
    // Column headings in 8 pt, 6 mm above their values and aligned with the values' text.
    for (const auto &[baslik, deger] :
         {std::pair{"Ödeme Tarihi", "Vade"}, std::pair{"Tutar", "Tutar"}, std::pair{"No", "Sno"}})
        yaz(QString::fromUtf8(baslik), nesne.value(QString::fromLatin1(deger)).x + 1,
            nesne.value(QString::fromLatin1(deger)).y - 6, 8);
    // The debtor labels in 7 pt at the left edge, on their values' lines.
    for (const auto &[baslik, deger] :
         {std::pair{"Adı :", "Adi"}, std::pair{"Adres :", "MemoAdres"},
          std::pair{"V.D./No :", "VdVno"}, std::pair{"Kefil :", "Kefil"}})
        yaz(QString::fromUtf8(baslik), 0, nesne.value(QString::fromLatin1(deger)).y, 7);
    // The issue and payment labels in 7 pt, 24 mm left of their values.
    for (const auto &[baslik, deger] :
         {std::pair{"Düzenleme Tarihi :", "DuzenlemeTarihi"},
          std::pair{"Düzenleme Yeri :", "DuzenlemeYeri"}, std::pair{"Ödeme Yeri :", "OdemeYeri"}})
        yaz(QString::fromUtf8(baslik), nesne.value(QString::fromLatin1(deger)).x - 24,
            nesne.value(QString::fromLatin1(deger)).y, 7);
    // The engine takes the edited copy before the fixture is attached and prepared.
    engine.setDefinition(d);

    Fixture fx;
    ucSenet(fx);
    fx.attach(engine);
    // Button 0 answers the dialog, as in bosluklariDoldurParaBirimi.
    engine.setDialogHandler([](const DialogPage &) { return 0; });
    QVERIFY(engine.prepare());
    QString hata;
    QVERIFY2(exportPdf(engine.prepared(), QDir(klasor).filePath(QStringLiteral("bsenet-form.pdf")),
                       &hata),
             qPrintable(hata));
}

// Runs the template generator into an empty temporary folder and allows it 60 seconds. The shipped
// folder must hold the same ".fr3" names, sorted by name, with the same bytes. The failure message
// names the command that rewrites the shipped files.
void TstSenetSablonlari::sablonlarUreticininCiktisi()
{
    QTemporaryDir dir;
    QProcess uret;
    uret.start(QStringLiteral(KELVASA_SABLON_URET), {dir.path()});
    QVERIFY(uret.waitForFinished(60000));
    QCOMPARE(uret.exitCode(), 0);
    const QStringList uretilen = QDir(dir.path()).entryList({"*.fr3"}, QDir::Files, QDir::Name);
    // Every template kept in Raporlar/, and no other.
    QCOMPARE(
        uretilen,
        QDir(QStringLiteral(KELVASA_RAPORLAR_DIR)).entryList({"*.fr3"}, QDir::Files, QDir::Name));
    for (const QString &ad : uretilen) {
        QFile a(dir.filePath(ad)), b(QStringLiteral(KELVASA_RAPORLAR_DIR "/") + ad);
        QVERIFY2(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), qPrintable(ad));
        QVERIFY2(a.readAll() == b.readAll(),
                 qPrintable(ad + QStringLiteral(" differs from the generator's output: run "
                                                "kelvasa_sablon_uret Raporlar")));
    }
}

// QTEST_MAIN supplies main(). The moc output is included because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(TstSenetSablonlari)
#include "tst_senet_sablonlari.moc"
