/*
 * Renders report templates against fixture data and checks the result in three ways. render()
 * exports each scenario to PDF and searches the extracted text for required and forbidden strings.
 * headersHoldALongCompany() gives the company record a long name and a three-line address, then
 * requires that no prepared item overflows or lies over another. objectsOfABandDoNotOverlap()
 * reads each template's definition without rendering it and looks for objects outside their band
 * or on top of each other. The helpers in the anonymous namespace supply the geometry for the last
 * two tests and the template list taken from KELVASA_RAPORLAR_DIR.
 */
#include "raporfixture.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Rapor;
using namespace RaporTest;

// Renders every shipped template from the fixture data and reads the PDF back.
// With KELVASA_RAPOR_PNG set to a folder, the pages are also written there as PNG.
class TstRaporSablonlar : public QObject
{
    Q_OBJECT

private slots:
    void render_data();
    void render();
    void headersHoldALongCompany_data();
    void headersHoldALongCompany();
    void objectsOfABandDoNotOverlap_data();
    void objectsOfABandDoNotOverlap();
};

namespace {

// An object's place in its band; a line is a strip of its own width.
QRectF yeri(const ReportObject &o)
{
    // normalized() turns a negative width or height positive, so a line drawn right to left or
    // upward still gives a rectangle with its corners in order.
    QRectF r = QRectF(o.x, o.y, o.width, o.height).normalized();
    if (o.kind == ReportObject::Kind::Line) {
        // The factor 25.4 / 72 converts frameWidth from points to millimetres, with a floor of 0.1
        // mm. For example, 1 pt gives about 0.35 mm, and 0.2 pt gives 0.07 mm, which rises to 0.1
        // mm.
        const double kalinlik = qMax(0.1, o.frameWidth * 25.4 / 72.0);
        // A horizontal line has zero height, so it is widened by half the thickness above and
        // below. Without this its rectangle has no area and ustUste could never report it. The
        // same is done sideways for a vertical line.
        if (r.height() < kalinlik)
            r.adjust(0, -kalinlik / 2, 0, kalinlik / 2);
        if (r.width() < kalinlik)
            r.adjust(-kalinlik / 2, 0, kalinlik / 2, 0);
    }
    return r;
}

// A text object with no text only draws a frame (around a signature's
// place, or around the whole note): others may lie inside it.
bool cerceveMi(const ReportObject &o)
{
    // Text made only of whitespace counts as empty, so such an object is still treated as a frame.
    return o.kind == ReportObject::Kind::Text && o.text.trimmed().isEmpty();
}

// Two places that share more than an edge (a hundredth of a square millimetre).
bool ustUste(const QRectF &a, const QRectF &b)
{
    // Rectangles that only touch give an intersection of zero width or height, hence zero area. A
    // real overlap of 0.05 by 0.1 gives 0.005 and is not reported either; 0.2 by 0.1 gives 0.02
    // and is.
    const QRectF k = a.intersected(b);
    return k.width() * k.height() > 0.01;
}

// The pairs of printed items on |page| that overlap: texts with something to
// print, pictures and lines.
QStringList ustUsteBasilanlar(const PreparedPage &page)
{
    QStringList l;
    // Pictures and lines always count as printed. A text counts only when something other than
    // whitespace remains.
    const auto basilir = [](const PreparedItem &it) {
        return it.kind != PreparedItem::Kind::Text || !it.text.trimmed().isEmpty();
    };
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PreparedItem &a = page.items.at(i);
        if (!basilir(a))
            continue;
        // j starts after i, so each pair of items is tested once and no item is compared with
        // itself.
        for (qsizetype j = i + 1; j < page.items.size(); ++j) {
            const PreparedItem &b = page.items.at(j);
            // Any pair that includes a line is skipped, so on prepared pages only texts and
            // pictures are tested against each other.
            if (!basilir(b) || a.kind == PreparedItem::Kind::Line ||
                b.kind == PreparedItem::Kind::Line)
                continue;
            // Prepared rectangles are normalized first, so an item with a negative size still
            // intersects correctly.
            if (ustUste(a.rect.normalized(), b.rect.normalized()))
                l << QStringLiteral("%1 / %2").arg(a.objectName, b.objectName);
        }
    }
    return l;
}

// Every template the program ships.
QStringList sevkEdilenSablonlar()
{
    QStringList l;
    // Lists the files sorted by name, so the test rows come out in a stable order.
    for (const QString &d : QDir(QStringLiteral(KELVASA_RAPORLAR_DIR))
                                .entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name))
        l << d.chopped(4);
    return l;
}

} // namespace

void TstRaporSablonlar::render_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("answer"); // dialog button, -2 for none
    QTest::addColumn<bool>("downPayments");
    // pages is the exact count of prepared pages. Every expected string must occur in the
    // extracted PDF text, and no absent string may occur in it.
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");

    // The company block shared by several list rows. It must appear as one unbroken string, with
    // its line breaks, in the extracted text.
    const QString header =
        QStringLiteral("01.04.2008\nÇağdaş Mobilya ve Beyaz Eşya Ltd. Şti.\n"
                       "Atatürk Cad. Gül Sok. No:12 Şişli / İSTANBUL\n"
                       "Tel : 0212 555 11 22 0212 555 11 23 Faks : 0212 555 11 24");
    QTest::newRow("VadeLis")
        << "VadeLis"
        << "" << -2 << false << 1
        << QStringList{header, "VADESİ GELEN SENETLER",
                       "Vade Tarihi : 15.04.2008 (bu tarihte ve öncesinde vadesi dolanlar)",
                       "Kayıt Tar. Vade Tar. Taksit Tutar Ödenen Kalan Birim Açıklama\n"
                       "Şükrü Öztürk\n"
                       "15.02.2008 15.03.2008 (1/3) 750,00 500,00 250,00 TL Buzdolabı\n"
                       "15.02.2008 15.04.2008 (2/3) 750,00 0,00 750,00 TL Buzdolabı\nİsmail Çelik\n"
                       "15.02.2008 15.04.2008 (4/10) 1.234,56 0,00 1.234,56 TL Koltuk takımı\n"
                       "Toplam 2.734,56 500,00 2.234,56 TL\nSayfa 1 / 1"}
        << QStringList{};
    // The "uzun" variant makes render() append rows to SorList. The same template must then run to
    // three pages, with a page number on each and a total over every row.
    QTest::newRow("VadeLis over several pages")
        << "VadeLis"
        << "uzun" << -2 << false << 3
        << QStringList{"Sayfa 1 / 3", "Sayfa 2 / 3", "Sayfa 3 / 3",
                       "Toplam 78.734,56 500,00 78.234,56 TL"}
        << QStringList{};
    QTest::newRow("TahLis, collections and no down payments")
        << "TahLis"
        << "" << -2 << false << 1
        << QStringList{header, "TAHSİLAT LİSTESİ\nTarih Aralığı : 01.03.2008 - 31.03.2008\n"
                               "S.No Vade Tar. Tah.Tarihi Makbuz No Tutar Birim Taksit Müşteri "
                               "Ünvanı\nTahsilat Listesi\n"
                               "1 15.03.2008 20.03.2008 M-0042 500,00 TL (1/3) Şükrü Öztürk\n"
                               "2 15.04.2008 28.03.2008 M-0043 1.234,56 TL (4/10) İsmail Çelik\n"
                               "Tahsilat Toplam 1.734,56 TL\nPeşinat Listesi\n"
                               "Paşinat Toplam 0,00 TL\nGenel Toplam 1.734,56 TL\nSayfa 1 / 1"}
        << QStringList{};
    // The "pesinat" variant only names the output files. The downPayments flag is what makes
    // render() add fixture rows, which must then appear in their own section and grand total.
    QTest::newRow("TahLis with down payments")
        << "TahLis"
        << "pesinat" << -2 << true << 1
        << QStringList{"Tahsilat Toplam 1.734,56 TL\nPeşinat Listesi\n"
                       "1 05.03.2008 05.03.2008 1.000,00 TL Peşinat Gülşen Ağaoğlu\n"
                       "2 09.03.2008 09.03.2008 500,25 TL Peşinat Ömer Işık\n"
                       "Paşinat Toplam 1.500,25 TL\nGenel Toplam 3.234,81 TL"}
        << QStringList{};
    QTest::newRow("MusAnaliz")
        << "MusAnaliz"
        << "" << -2 << false << 1
        << QStringList{header, "MÜŞTERİYE ÖZEL TAKSİT ANALİZİ\nSayın : Şükrü Öztürk\n"
                               "Ödenmemiş taksitlerinizin listesi aşağıdadır..\n"
                               "Para Birimi : TL\n"
                               "Kayıt Tar. Vade Tar. Taksit Tutar Ödenen Kalan Açıklama\n"
                               "15.02.2008 15.03.2008 (1/3) 750,00 500,00 250,00 Buzdolabı\n"
                               "15.02.2008 15.04.2008 (2/3) 750,00 0,00 750,00 Buzdolabı\n"
                               "15.02.2008 15.04.2008 (4/10) 1.234,56 0,00 1.234,56 Koltuk takımı\n"
                               "Toplam 2.734,56 500,00 2.234,56 TL\nSayfa 1 / 1"}
        << QStringList{};
    // The absent string is wording from MusAnaliz's customer-addressed text, which must not appear
    // in this general list.
    QTest::newRow("TakAnaliz")
        << "TakAnaliz"
        << "" << -2 << false << 1
        << QStringList{header,
                       "TAKSİT ANALİZİ\nÖdenmemiş taksitlerin listesi aşağıdadır..\n"
                       "Para Birimi : TL\nMüşteri Adı Vade Tar. Tutar Ödenen Kalan Açıklama\n"
                       "Şükrü Öztürk 15.03.2008 750,00 500,00 250,00 Buzdolabı\n"
                       "Şükrü Öztürk 15.04.2008 750,00 0,00 750,00 Buzdolabı\n"
                       "İsmail Çelik 15.04.2008 1.234,56 0,00 1.234,56 Koltuk takımı\n"
                       "Toplam 2.734,56 500,00 2.234,56 TL\nSayfa 1 / 1"}
        << QStringList{"taksitlerinizin"};
    // Text common to every bsenet row that uses it. Each row adds the address it must print and
    // forbids the other one.
    const QStringList form = {
        "15.03.2008 1.234,50 TL (1/3)\nin 15 Mart 2008\nÇağdaş Mobilya Ltd. Şti. m\n"
        "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ\nm Malen\nİstanbul\nm\nŞükrü Öztürk 15.02.2008\n",
        "15.04.2008 1.234,50 TL (2/3)\nin 15 Nisan 2008\n",
        "15.05.2008 1.234,50 TL (3/3)\nin 15 Mayıs 2008\n", "Kadıköy 12345678901\nAyşe Yılmaz"};
    // answer is the index of the button that the dialog handler returns. render() checks the
    // buttons are offered in the order work address, home address, so 0 and 1 choose those.
    QTest::newRow("bsenet, work address on three forms")
        << "bsenet"
        << "is" << 0 << false << 3
        << QStringList(
               form +
               QStringList{"Şükrü Öztürk 15.02.2008\nBağdat Cad. İş Hanı No:3 Göztepe\nKadıköy"})
        << QStringList{"Moda Cad."};
    QTest::newRow("bsenet, home address")
        << "bsenet"
        << "ev" << 1 << false << 3
        << QStringList(
               form +
               QStringList{"Şükrü Öztürk 15.02.2008\nModa Cad. Çiçek Sok. No:5 Kadıköy\nKadıköy"})
        << QStringList{"İş Hanı"};
    // With -2 no handler is installed, and the home address must still be printed without any
    // choice being made.
    QTest::newRow("bsenet, no answer prints the home address")
        << "bsenet"
        << "" << -2 << false << 3 << QStringList{"Moda Cad. Çiçek Sok."} << QStringList{"İş Hanı"};
    // Two pages are expected; the strings check the first page in full and only the start of the
    // last.
    QTest::newRow("msenet")
        << "msenet"
        << "" << -2 << false << 2
        << QStringList{"SENET (BONO)\nÖdeme Tarihi Tutar No\n15.03.2008 1.234,50 TL (1/3)\n"
                       "Düzenleme Tarihi : 15.02.2008 Düzenleme Yeri : Ödeme Yeri :\n"
                       "İş bu emre muharrer senedimin mukabilinde 15 Mart 2008 tarihinde Sayın : "
                       "Çağdaş Mobilya Ltd. Şti.\nveyahut emrühavalem yukarıda yazılı "
                       "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ ödeyeceğim. Bedeli Malen\nahzolunmuştur. "
                       "İşbu bono vadesinde ödenmediği takdirde müteakip bonolarında muacceliyet\n"
                       "kesbedeceğini, ihtilaf vukuunda İstanbul mahkemelerinin selahiyetini "
                       "şimdiden kabul eylerim.\nBORÇLU (DÜZENLEYEN) Borçlu İmza Kefil İmza\n"
                       "Adı Soyadı : Şükrü Öztürk\nEv Adresi : Moda Cad. Çiçek Sok. No:5 Kadıköy\n"
                       "İş Adresi : Bağdat Cad. İş Hanı No:3 Göztepe\n"
                       "V.D. : Kadıköy V.No / T.C. : 12345678901\nKefil : Ayşe Yılmaz",
                       "15.05.2008 1.234,50 TL (3/3)\nDüzenleme Tarihi : 15.02.2008"}
        << QStringList{};
    QTest::newRow("OdemePlan")
        << "OdemePlan"
        << "" << -2 << false << 1
        << QStringList{"ÖDEME PLANI\nSayın : Şükrü Öztürk Fiş No : A-000123",
                       "Fiş Tarihi : 15.02.2008",
                       "Toplam : 3.000,00 TL",
                       "Taksit Sayısı : 3",
                       "Kefil : Ayşe Yılmaz",
                       "Açıklama : Buzdolabı ve çamaşır makinesi",
                       "S.No Taksit Vade Tarihi Tutar Ödenen Kalan Birim Açıklama\n"
                       "1 Peşinat 15.02.2008 750,00 750,00 0,00 TL Buzdolabı\n"
                       "2 (1/3) 15.03.2008 750,00 500,00 250,00 TL Buzdolabı\n"
                       "3 (2/3) 15.04.2008 750,00 0,00 750,00 TL Buzdolabı\n"
                       "4 (3/3) 15.05.2008 750,00 0,00 750,00 TL Buzdolabı\n"
                       "Toplam 3.000,00 1.250,00 1.750,00\nMüşteri İmza Firma Kaşe - İmza\n"
                       "Sayfa 1 / 1",
                       "V.D. : Şişli V.No : 1234567890"}
        << QStringList{};
    // The absent strings must not appear on a receipt for a single payment.
    QTest::newRow("TahMak")
        << "TahMak"
        << "" << -2 << false << 1
        << QStringList{"TAHSİLAT MAKBUZU\nSayın : Şükrü Öztürk Makbuz No : M-0042\n"
                       "Moda Cad. Çiçek Sok. No:5 Kadıköy Tahsilat Tarihi : 20.03.2008\n"
                       "Aşağıda bilgileri yazılı senedinize karşılık 500,00 TL tahsil edilmiştir.\n"
                       "Fiş No Taksit Vade Tarihi Senet Tutarı Tahsil Edilen Kalan\n"
                       "A-000123 (1/3) 15.03.2008 750,00 TL 500,00 TL 250,00 TL\n"
                       "Açıklama : Kısmi ödeme\nÖdeyen Tahsil Eden (Kaşe - İmza)"}
        << QStringList{"Senet karşılığı", "Gecikme cezası"};
    // One receipt for a lump payment: each note with its penalty, the total and the words.
    QTest::newRow("TopluMakbuz")
        << "TopluMakbuz"
        << "" << -2 << false << 1
        << QStringList{"TOPLU TAHSİLAT MAKBUZU\nSayın : Şükrü Öztürk Makbuz No : M-0044\n"
                       "Moda Cad. Çiçek Sok. No:5 Kadıköy Tahsilat Tarihi : 20.04.2008\n"
                       "Aşağıda bilgileri yazılı senetlerinize karşılık toplam 1.300,00 TL tahsil "
                       "edilmiştir.",
                       "S.No Fiş No Taksit Vade Tarihi Kalan Gec. Cezası Senede Ödenen Kalan "
                       "(Sonra)\n"
                       "1 A-000123 (1/3) 15.03.2008 250,00 9,00 250,00 259,00 0,00\n"
                       "2 A-000123 (2/3) 15.04.2008 750,00 1,25 750,00 751,25 0,00\n"
                       "3 A-000123 (3/3) 15.05.2008 750,00 0,00 289,75 289,75 460,25\n"
                       "Toplam 10,25 1.289,75 1.300,00 TL",
                       "Yalnız : BİNÜÇYÜZ TL\nAçıklama : Elden\nÖdeyen Tahsil Eden (Kaşe - İmza)"}
        << QStringList{};
}

void TstRaporSablonlar::render()
{
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(int, answer);
    QFETCH(bool, downPayments);
    QFETCH(int, pages);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);

    // A fresh Fixture for each row, so added down payments or extra rows never carry over into
    // another row.
    Fixture fx;
    if (downPayments)
        fx.addDownPayments();
    if (variant == QLatin1String("uzun")) {
        // 100 more notes of 760 TL each: the list runs over three pages.
        auto *sor = fx.get(QStringLiteral("SorList"));
        for (int i = 0; i < 100; ++i)
            sor->appendRow(Fixture::senet(100 + i, QStringLiteral("(%1/100)").arg(i + 1), 760.0,
                                          0.0, QDate(2008, 4, 15), QStringLiteral("Nuri Şahin"),
                                          20));
    }
    ReportEngine engine;
    // Sets the variables before the template is loaded. The map gives the currency and the
    // due-date texts that the list rows above expect to see printed.
    printAsOnFirstOfApril(engine, fx, QStringLiteral("Ödenmemiş"),
                          {{QStringLiteral("PARA_BIRIMI"), QStringLiteral("TL")},
                           {QStringLiteral("VADE_TARIHI"), QStringLiteral("15.04.2008")},
                           {QStringLiteral("VADE_SECIMI"),
                            QStringLiteral("bu tarihte ve öncesinde vadesi dolanlar")}});
    QStringList asked;
    // Installed only when a row gives an answer. The handler records, in order, the caption, the
    // question and each button label it is shown, then returns the row's button index.
    if (answer != -2)
        engine.setDialogHandler([&](const DialogPage &d) {
            asked << d.caption << d.question;
            for (const auto &b : d.buttons)
                asked << b.caption;
            return answer;
        });

    const QString path = QStringLiteral(KELVASA_RAPORLAR_DIR "/") + name + QStringLiteral(".fr3");
    // errors() is checked after both load and prepare, so a problem is reported at the step that
    // caused it.
    QVERIFY(engine.load(path));
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    QVERIFY(engine.prepare());
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    QCOMPARE(engine.prepared().pages.size(), pages);
    // Comparing asked also proves the dialog was shown exactly once: a second call would add four
    // more entries.
    if (answer != -2)
        QCOMPARE(asked, (QStringList{"Lütfen Cevaplayınız..", "Senette Hangi Adres Kullanılsın ?",
                                     "İş Adresi", "Ev Adresi"}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    QString error;
    QVERIFY2(exportPdf(engine.prepared(), pdf, &error), qPrintable(error));
    // When the variable is set, the page images, the PDF and the extracted text are kept under
    // name plus variant. That way rows of the same template, such as the three bsenet rows, do not
    // overwrite each other.
    const QString pngDir = qEnvironmentVariable("KELVASA_RAPOR_PNG");
    if (!pngDir.isEmpty()) {
        QDir().mkpath(pngDir);
        // 60 is passed as the resolution argument for the page images.
        QVERIFY(exportImages(engine.prepared(), QDir(pngDir).filePath(name + variant), 60, &error));
        QFile::copy(pdf, QDir(pngDir).filePath(name + variant + QStringLiteral(".pdf")));
    }
    // The assertions run on text read back from the exported PDF, so they test what a reader of
    // the file gets, not the engine's list of items.
    const QString txt = simplified(pdfText(pdf));
    if (!pngDir.isEmpty()) {
        QFile out(QDir(pngDir).filePath(name + variant + QStringLiteral(".txt")));
        out.open(QIODevice::WriteOnly);
        out.write(txt.toUtf8());
    }
    for (const QString &e : expected)
        QVERIFY2(txt.contains(e), qPrintable(QStringLiteral("'%1' not in:\n%2").arg(e, txt)));
    // Forbidden strings make sure a choice or variant did not also print the text of the other
    // branch.
    for (const QString &a : absent)
        QVERIFY2(!txt.contains(a), qPrintable(QStringLiteral("'%1' in:\n%2").arg(a, txt)));
}

void TstRaporSablonlar::headersHoldALongCompany_data()
{
    QTest::addColumn<QString>("name");
    const QStringList hepsi = sevkEdilenSablonlar();
    // Fails the data step if any of these templates is missing from the folder, so the rows built
    // from the folder listing cannot quietly cover fewer than these.
    for (const char *n :
         {"msenet", "bsenet", "OdemePlan", "TahMak", "VadeLis", "TahLis", "MusAnaliz", "TakAnaliz"})
        QVERIFY(hepsi.contains(QString::fromLatin1(n)));
    for (const QString &n : hepsi)
        QTest::newRow(qPrintable(n)) << n;
}

// A company with a long name and an address of three lines: every text of
// every page holds its text, nothing is cut.
void TstRaporSablonlar::headersHoldALongCompany()
{
    QFETCH(QString, name);
    Fixture fx;
    auto *firma = fx.get(QStringLiteral("FirmaList"));
    firma->setValue(0, QStringLiteral("FIRMA_UNVANI"),
                    QStringLiteral("ÇAĞDAŞ MOBİLYA VE BEYAZ EŞYA DAYANIKLI TÜKETİM MALLARI "
                                   "TİCARET VE SANAYİ LİMİTED ŞİRKETİ"));
    // The lines are separated by \r\n. The last line is the one the FirmaAdres check at the end
    // looks for.
    firma->setValue(0, QStringLiteral("ADRES"),
                    QStringLiteral("Atatürk Cad. Gül Sok. Çınar Apt. No:12 Kat:3 Daire:7\r\n"
                                   "Mecidiyeköy Mah. Büyükdere Yolu Karşısı Şişli\r\n"
                                   "34387 Şişli / İSTANBUL"));
    // Adds the rows used by the statement and summary templates, so every template in the folder
    // has data to print.
    fx.addStatementsAndSummaries();
    ReportEngine engine;
    printAsOnFirstOfApril(engine, fx, QStringLiteral("Vadesi Geçmiş"), Fixture::listVariables());
    // Every dialog is answered with its first button, so templates that ask a question prepare
    // without any prompt.
    engine.setDialogHandler([](const DialogPage &) { return 0; });
    // The record history lists its own rows.
    MemoryDataSource gecmis(QStringLiteral("SorList"), Fixture::historyColumns());
    // gecmis is declared before the if, so it is still alive when prepare() runs for the one
    // template that is given it.
    if (name == QLatin1String("Gecmis")) {
        Fixture::addHistory(gecmis);
        engine.addDataSource(&gecmis);
    }
    QVERIFY(engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/") + name + QStringLiteral(".fr3")));
    QVERIFY(engine.prepare());
    QVERIFY2(engine.errors().isEmpty(), qPrintable(engine.errors().join('\n')));
    const PreparedReport &r = engine.prepared();
    QVERIFY(!r.isEmpty());
    QStringList cut;
    // overflowing(p) gives indexes into page p's items. Each one becomes a line of the failure
    // message with the page number, the object name, its size in millimetres and its text.
    for (int p = 0; p < r.pages.size(); ++p)
        for (int i : r.overflowing(p)) {
            const PreparedItem &it = r.pages.at(p).items.at(i);
            cut << QStringLiteral("sayfa %1 %2 (%3 x %4 mm): %5")
                       .arg(p + 1)
                       .arg(it.objectName)
                       .arg(it.rect.width())
                       .arg(it.rect.height())
                       .arg(it.text);
        }
    // The images and PDF are written before the assertions, so they are there to inspect even when
    // the check fails.
    const QString pngDir = qEnvironmentVariable("KELVASA_RAPOR_PNG");
    if (!pngDir.isEmpty()) {
        QDir().mkpath(pngDir);
        QString error;
        QVERIFY(exportImages(r, QDir(pngDir).filePath(name + QStringLiteral("-uzunfirma")), 60,
                             &error));
        QVERIFY(
            exportPdf(r, QDir(pngDir).filePath(name + QStringLiteral("-uzunfirma.pdf")), &error));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    // Nothing printed over anything else.
    for (int p = 0; p < r.pages.size(); ++p) {
        const QStringList ust = ustUsteBasilanlar(r.pages.at(p));
        QVERIFY2(ust.isEmpty(),
                 qPrintable(QStringLiteral("sayfa %1: %2").arg(p + 1).arg(ust.join(u'\n'))));
    }
    // The whole company block is printed.
    const QStringList texts = printed(r, QStringLiteral("FirmaAdres"));
    for (const QString &t : texts)
        QVERIFY(t.contains(QStringLiteral("34387 Şişli / İSTANBUL")));
}

void TstRaporSablonlar::objectsOfABandDoNotOverlap_data()
{
    QTest::addColumn<QString>("name");
    // Rows come from the folder itself, so a newly added template is checked without any change to
    // this test.
    for (const QString &n : sevkEdilenSablonlar())
        QTest::newRow(qPrintable(n)) << n;
}

// In every shipped template no two objects of a band lie over each other
// (a frame drawn around others aside): a rule, a text or a picture over
// another prints one through the other.
void TstRaporSablonlar::objectsOfABandDoNotOverlap()
{
    QFETCH(QString, name);
    ReportDefinition d;
    QString hata;
    QVERIFY2(
        d.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/") + name + QStringLiteral(".fr3"), &hata),
        qPrintable(hata));
    QStringList ust;
    // Works on the loaded definition alone, with no data or engine. Design positions are checked,
    // not printed ones, so a template is caught even when its data would leave an object empty.
    for (const ReportPage &p : std::as_const(d.pages))
        for (const ReportBand &b : p.bands) {
            for (qsizetype i = 0; i < b.objects.size(); ++i) {
                const ReportObject &a = b.objects.at(i);
                // Inside its band and the page's printable width.
                const QRectF r = yeri(a);
                // Lines are left out of the bounds check. Any other object must lie within 0.01 of
                // its band: left at 0 or more, right within the page's printable width, top at 0
                // or more, and bottom within the band height unless fullHeight is set.
                if (a.kind != ReportObject::Kind::Line &&
                    (r.left() < -0.01 || r.right() > p.printableWidth() + 0.01 || r.top() < -0.01 ||
                     (!b.fullHeight && r.bottom() > b.height + 0.01)))
                    ust << QStringLiteral("%1: %2 outside its band").arg(b.name, a.name);
                // Each pair is tested once. Unlike the check on prepared pages, lines take part
                // here, widened by yeri() to their drawn thickness. Any pair with an empty-text
                // frame is skipped.
                for (qsizetype j = i + 1; j < b.objects.size(); ++j) {
                    const ReportObject &c = b.objects.at(j);
                    if (cerceveMi(a) || cerceveMi(c))
                        continue;
                    if (ustUste(r, yeri(c)))
                        ust << QStringLiteral("%1: %2 / %3").arg(b.name, a.name, c.name);
                }
            }
        }
    // All problems across every page and band are collected first, so one failure lists them all.
    QVERIFY2(ust.isEmpty(), qPrintable(ust.join(u'\n')));
}

QTEST_MAIN(TstRaporSablonlar)
#include "tst_rapor_sablonlar.moc"
