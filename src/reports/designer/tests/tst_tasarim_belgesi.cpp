/*
 * Tests the report-design helpers and the undoable Belge document, mostly against the one small
 * fixture that ornek() builds. Tests that need a report start from a fresh copy of that fixture,
 * change it through one helper, and check positions in millimetres. Object positions are relative
 * to their band, and paper positions stack the band tops down from the page's top margin.
 * Selections (Secim) hold band/object index pairs, which the helpers must rewrite whenever objects
 * or bands move. Each data-driven slot pairs a *_data table with a test that fetches one row at a
 * time.
 */
#include "sayfaayarlari.h"
#include "sayfagorunumu.h"
#include "tasarimbelgesi.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace Rapor;
using namespace Tasarim;

namespace {

// Builds a text object whose text is its own name, with a default size of 30 x 5 mm; x and y are
// measured from the band's top-left corner.
ReportObject metin(const QString &ad, double x, double y, double g = 30, double h = 5)
{
    ReportObject o;
    o.name = ad;
    o.x = x;
    o.y = y;
    o.width = g;
    o.height = h;
    o.text = ad;
    return o;
}

// One page: a 20 mm page header with Memo1, a 10 mm data band with Memo2 and Memo3.
ReportDefinition ornek()
{
    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    ReportBand baslik;
    baslik.name = QStringLiteral("PageHeader1");
    baslik.type = BandType::PageHeader;
    baslik.height = 20;
    baslik.objects = {metin(QStringLiteral("Memo1"), 0, 2)};
    ReportBand veri;
    veri.name = QStringLiteral("MasterData1");
    veri.type = BandType::MasterData;
    veri.dataSource = QStringLiteral("SorList");
    veri.height = 10;
    veri.objects = {metin(QStringLiteral("Memo2"), 10, 1, 40, 6),
                    metin(QStringLiteral("Memo3"), 60, 3, 20, 4)};
    p.bands = {baslik, veri};
    d.pages.append(p);
    return d;
}

// Reads only the first page, which is the only page ornek() builds.
const ReportObject &nesne(const ReportDefinition &d, int bant, int i)
{
    return d.pages.at(0).bands.at(bant).objects.at(i);
}

} // namespace

class TstTasarimBelgesi : public QObject
{
    Q_OBJECT

private slots:
    void yasla_data();
    void yasla();
    void bantGeometrisi();
    void yeniAdlar();
    void hizalama_data();
    void hizalama();
    void ayniBoyutlar();
    void bandaGecis();
    void bantEklemeYeri_data();
    void bantEklemeYeri();
    void bantTasimaSecimiTasir();
    void alanBirakma();
    void geriAlYineleVeBirlesim();
    void bosTanimYeniSayfa();
    void kaydetVeYukle();
    void adDegisikligi();
    void gecerliAdlar_data();
    void gecerliAdlar();
    void kagitAdlari_data();
    void kagitAdlari();
    void gorunenMetinler_data();
    void gorunenMetinler();
};

void TstTasarimBelgesi::yasla_data()
{
    QTest::addColumn<double>("mm");
    QTest::addColumn<double>("adim");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("1 mm, below half") << 12.4 << 1.0 << 12.0;
    QTest::newRow("1 mm, above half") << 12.6 << 1.0 << 13.0;
    // 6.0 / 2.5 = 2.4, which rounds to 2 steps, so the snapped value is 5.0.
    QTest::newRow("2.5 mm") << 6.0 << 2.5 << 5.0;
    QTest::newRow("0.5 mm") << 3.3 << 0.5 << 3.5;
    // Rounding goes to the nearest step on both sides of zero, so -1.4 becomes -1 rather than -2.
    QTest::newRow("negative") << -1.4 << 1.0 << -1.0;
    // A step of zero turns snapping off and returns the input unchanged.
    QTest::newRow("no grid") << 3.33 << 0.0 << 3.33;
}

void TstTasarimBelgesi::yasla()
{
    QFETCH(double, mm);
    QFETCH(double, adim);
    QFETCH(double, beklenen);
    QCOMPARE(izgarayaYasla(mm, adim), beklenen);
}

void TstTasarimBelgesi::bantGeometrisi()
{
    const ReportDefinition d = ornek();
    const ReportPage &p = d.pages.at(0);
    // Band tops stack from the 10 mm top margin: the header starts at 10 and the data band at 10 +
    // 20 = 30.
    QCOMPARE(bantUstu(p, 0), 10.0);
    QCOMPARE(bantUstu(p, 1), 30.0);
    // Band ranges are half-open, [10,30) for the header and [30,40) for the data band; a point
    // above or below them finds no band (-1).
    QCOMPARE(bantBul(p, 9.9), -1);
    QCOMPARE(bantBul(p, 10.0), 0);
    QCOMPARE(bantBul(p, 29.9), 0);
    QCOMPARE(bantBul(p, 30.0), 1);
    QCOMPARE(bantBul(p, 40.0), -1);
    // Memo2 at (10, 1) in band 1 lands at (10 + 10 left margin, 30 + 1) on the paper, and its size
    // is kept.
    QCOMPARE(nesneKagitta(p, 1, nesne(d, 1, 0)), QRectF(20, 31, 40, 6));
}

void TstTasarimBelgesi::yeniAdlar()
{
    ReportDefinition d = ornek();
    // Memo1 to Memo3 exist, so the next free number is 4; a prefix that no object uses starts at
    // 1.
    QCOMPARE(yeniNesneAdi(d, QStringLiteral("Memo")), QStringLiteral("Memo4"));
    QCOMPARE(yeniNesneAdi(d, QStringLiteral("Line")), QStringLiteral("Line1"));
    d.pages[0].bands[0].objects[0].name = QStringLiteral("memo4"); // names ignore case
    // Renaming Memo1 to memo4 frees number 1 and blocks number 4, since case is ignored, so the
    // lowest free number is chosen.
    QCOMPARE(yeniNesneAdi(d, QStringLiteral("Memo")), QStringLiteral("Memo1"));
    QCOMPARE(yeniBantAdi(d, BandType::MasterData), QStringLiteral("VeriBandi1"));
    d.pages[0].bands[1].name = QStringLiteral("veribandi1");
    // Band names are compared ignoring case too, so VeriBandi1 counts as taken and 2 comes next.
    QCOMPARE(yeniBantAdi(d, BandType::MasterData), QStringLiteral("VeriBandi2"));
    QCOMPARE(yeniBantAdi(d, BandType::PageFooter), QStringLiteral("SayfaAltligi1"));
    // A dataset and a field combine into a bracketed expression, with the field name in double
    // quotes.
    QCOMPARE(alanIfadesi(QStringLiteral("MdataList"), QStringLiteral("VADE")),
             QStringLiteral("[MdataList.\"VADE\"]"));
}

void TstTasarimBelgesi::hizalama_data()
{
    QTest::addColumn<int>("hiza");
    QTest::addColumn<QPointF>("konum"); // Memo3's x, y after aligning to Memo2 (10, 1, 40x6)
    // Memo2 is the leader because it comes first in the selection; Memo3 is 20 x 4 at (60, 3).
    QTest::newRow("left") << int(Hizalama::Sol) << QPointF(10, 3);
    // The right edges meet: 10 + 40 - 20 = 30.
    QTest::newRow("right") << int(Hizalama::Sag) << QPointF(30, 3);
    QTest::newRow("top") << int(Hizalama::Ust) << QPointF(60, 1);
    // The bottom edges meet: 1 + 6 - 4 = 3.
    QTest::newRow("bottom") << int(Hizalama::Alt) << QPointF(60, 3);
    // The centres meet: 10 + 40/2 - 20/2 = 20; centring down gives 1 + 6/2 - 4/2 = 2.
    QTest::newRow("centre across") << int(Hizalama::YatayOrta) << QPointF(20, 3);
    QTest::newRow("centre down") << int(Hizalama::DikeyOrta) << QPointF(60, 2);
}

void TstTasarimBelgesi::hizalama()
{
    QFETCH(int, hiza);
    QFETCH(QPointF, konum);
    ReportDefinition d = ornek();
    const Secim s{0, {{1, 0}, {1, 1}}, -1};
    Tasarim::hizala(d, s, Hizalama(hiza));
    QCOMPARE(QPointF(nesne(d, 1, 1).x, nesne(d, 1, 1).y), konum);
    QCOMPARE(nesne(d, 1, 0), ornek().pages[0].bands[1].objects[0]); // the leader stays
}

void TstTasarimBelgesi::ayniBoyutlar()
{
    ReportDefinition d = ornek();
    // Memo3 (20 x 4) comes first in the selection, so Memo1 (30 x 5) takes its size; Genislik
    // copies only the width.
    Tasarim::ayniBoyut(d, Secim{0, {{1, 1}, {0, 0}}, -1}, Boyut::Genislik);
    QCOMPARE(nesne(d, 0, 0).width, 20.0);
    QCOMPARE(nesne(d, 0, 0).height, 5.0);
    Tasarim::ayniBoyut(d, Secim{0, {{1, 1}, {0, 0}}, -1}, Boyut::HerIkisi);
    // HerIkisi also copies the height, 4.
    QCOMPARE(nesne(d, 0, 0).height, 4.0);
}

void TstTasarimBelgesi::bandaGecis()
{
    // Memo1 dragged down 25 mm leaves the page header for the data band and
    // keeps its place on the paper; Memo3 stays where it is.
    ReportDefinition d = ornek();
    Secim s{0, {{0, 0}, {1, 1}}, -1};
    // y = 27 puts Memo1's top at paper 10 + 27 = 37, which lies in the data band's [30,40) range.
    d.pages[0].bands[0].objects[0].y = 27;
    const QRectF once = nesneKagitta(d.pages[0], 0, nesne(d, 0, 0));
    // Moves each selected object into the band under its paper position, appending it there and
    // rewriting its selection entry in place, so the order of the entries is kept.
    bantlariniGuncelle(d, s);
    QCOMPARE(d.pages[0].bands[0].objects.size(), 0);
    QCOMPARE(d.pages[0].bands[1].objects.size(), 3);
    QCOMPARE(s.nesneler, (QList<NesneYeri>{{1, 2}, {1, 1}}));
    QCOMPARE(nesne(d, 1, 2).name, QStringLiteral("Memo1"));
    // 37 - 30 = 7, so the object keeps its place on the paper.
    QCOMPARE(nesne(d, 1, 2).y, 7.0);
    QCOMPARE(nesneKagitta(d.pages[0], 1, nesne(d, 1, 2)), once);
}

void TstTasarimBelgesi::bantEklemeYeri_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<int>("secili");
    QTest::addColumn<int>("yer");
    QTest::newRow("title goes first") << int(BandType::ReportTitle) << -1 << 0;
    // With no chosen band (-1), a column header goes right after the page header.
    QTest::newRow("column header after page header") << int(BandType::ColumnHeader) << -1 << 1;
    QTest::newRow("footer last") << int(BandType::PageFooter) << -1 << 2;
    QTest::newRow("data band after the chosen band") << int(BandType::MasterData) << 0 << 1;
    QTest::newRow("group footer after the chosen band") << int(BandType::GroupFooter) << 1 << 2;
    // Title and page-footer bands take fixed places whatever band is chosen.
    QTest::newRow("page footer last even so") << int(BandType::PageFooter) << 0 << 2;
    QTest::newRow("title first even so") << int(BandType::ReportTitle) << 1 << 0;
}

void TstTasarimBelgesi::bantEklemeYeri()
{
    QFETCH(int, tur);
    QFETCH(int, secili);
    QFETCH(int, yer);
    QCOMPARE(Tasarim::bantEklemeYeri(ornek().pages[0], BandType(tur), secili), yer);
}

void TstTasarimBelgesi::bantTasimaSecimiTasir()
{
    ReportDefinition d = ornek();
    Secim s{0, {{1, 1}}, -1};
    // Moves band 1 up one place; the selected object's band index follows it from 1 to 0.
    Tasarim::bantTasi(d, s, 1, -1);
    QCOMPARE(d.pages[0].bands[0].name, QStringLiteral("MasterData1"));
    QCOMPARE(s.nesneler, (QList<NesneYeri>{{0, 1}}));
}

void TstTasarimBelgesi::alanBirakma()
{
    ReportDefinition d = ornek();
    Secim s;
    // Dropping a field into band 1 adds a text object holding the field's expression and makes it
    // the only selected object.
    alanBirak(d, s, 1, QPointF(185, 2), QStringLiteral("MdataList"), QStringLiteral("TUTAR"));
    const ReportObject &o = nesne(d, 1, 2);
    QCOMPARE(o.kind, ReportObject::Kind::Text);
    QCOMPARE(o.text, QStringLiteral("[MdataList.\"TUTAR\"]"));
    // Named by the same lowest-free-number rule as yeniNesneAdi.
    QCOMPARE(o.name, QStringLiteral("Memo4"));
    QCOMPARE(o.font.family, QStringLiteral("Arial"));
    QCOMPARE(o.font.size, 10.0);
    // Dropped at the right margin: pulled back inside the 190 mm band.
    QCOMPARE(o.x + o.width, 190.0);
    QCOMPARE(s.nesneler, (QList<NesneYeri>{{1, 2}}));
}

void TstTasarimBelgesi::geriAlYineleVeBirlesim()
{
    const ReportDefinition ilk = ornek();
    Belge b(ilk, QString());
    // Counts changes of the dirty state, not individual edits.
    QSignalSpy kirli(&b, &Belge::kirliDegisti);
    b.setSecim(Secim{0, {{1, 0}}, -1});
    // Every degistir call that shares this key folds into one undo step, as the moves of one drag
    // do.
    const int anahtar = b.yeniBirlesim();
    for (int i = 1; i <= 3; ++i)
        b.degistir(
            QStringLiteral("Taşı"),
            [i](ReportDefinition &t, Secim &s) {
                // Each pass sets the same x, so the merged step ends at 10 + 3 = 13.
                t.pages[0].bands[s.nesneler[0].bant].objects[s.nesneler[0].nesne].x = 10 + i;
            },
            anahtar);
    QCOMPARE(b.yigin()->count(), 1); // one drag, one step
    QVERIFY(b.kirli());
    // The dirty signal fires once, on the first change, not for each merged edit.
    QCOMPARE(kirli.count(), 1);
    // A change that leaves the definition equal returns false and pushes no step.
    QVERIFY(!b.degistir(QStringLiteral("Hiç"), [](ReportDefinition &, Secim &) {}));
    QCOMPARE(b.yigin()->count(), 1);

    // nesneleriSil removes the selected objects and empties the selection.
    b.degistir(QStringLiteral("Sil"), nesneleriSil);
    QCOMPARE(b.tanim().pages[0].bands[1].objects.size(), 1);
    QVERIFY(b.secim().nesneler.isEmpty());
    b.yigin()->undo();
    // Undo restores the selection along with the definition.
    QCOMPARE(b.secim().nesneler, (QList<NesneYeri>{{1, 0}})); // the selection comes back too
    b.yigin()->undo();
    QCOMPARE(b.tanim(), ilk);
    // Undoing back to the starting definition clears the dirty state.
    QVERIFY(!b.kirli());
    b.yigin()->redo();
    QCOMPARE(nesne(b.tanim(), 1, 0).x, 13.0);

    // Dragging back to where it started leaves no step at all.
    b.yigin()->undo();
    // A fresh key starts a new merge instead of joining the step that was undone.
    const int geri = b.yeniBirlesim();
    for (double x : {15.0, 10.0})
        b.degistir(
            QStringLiteral("Taşı"),
            [x](ReportDefinition &t, Secim &) { t.pages[0].bands[1].objects[0].x = x; }, geri);
    // The merged step returns x to 10, equal to the start, so it is dropped entirely.
    QCOMPARE(b.yigin()->count(), 0);
    QVERIFY(!b.kirli());
}

void TstTasarimBelgesi::bosTanimYeniSayfa()
{
    // An empty definition is given one default page.
    Belge b(ReportDefinition{}, QString{});
    QCOMPARE(b.tanim().pages.size(), 1);
    const ReportPage &p = b.sayfa();
    // The default page is 210 x 297 mm with 10 mm left and top margins.
    QCOMPARE(p.paperWidth, 210.0);
    QCOMPARE(p.paperHeight, 297.0);
    QCOMPARE(p.leftMargin, 10.0);
    QCOMPARE(p.topMargin, 10.0);
    QVERIFY(!b.kirli());
}

void TstTasarimBelgesi::kaydetVeYukle()
{
    QTemporaryDir dir;
    // The Raporlar subfolder is not created beforehand, so kaydet must succeed into a folder that
    // does not exist yet.
    const QString yol = dir.filePath(QStringLiteral("Raporlar/yeni.fr3"));
    Belge b(ornek(), yol);
    b.setSecim(Secim{0, {{1, 1}}, -1});
    b.degistir(QStringLiteral("Taşı"),
               [](ReportDefinition &t, Secim &s) { nesneleriKaydir(t, s, 2.5, -1); });
    QVERIFY(b.kirli());
    QString hata;
    QVERIFY2(b.kaydet(&hata), qPrintable(hata));
    // A successful save clears the dirty state.
    QVERIFY(!b.kirli());
    ReportDefinition okunan;
    QVERIFY2(okunan.load(yol, &hata), qPrintable(hata));
    // Loading the saved file must reproduce the definition exactly.
    QCOMPARE(okunan, b.tanim());
    QCOMPARE(nesne(okunan, 1, 1).x, 62.5);
    QCOMPARE(nesne(okunan, 1, 1).y, 2.0);
}

void TstTasarimBelgesi::adDegisikligi()
{
    ReportDefinition d = ornek();
    // Lower-case memo2 must still match, but Memo22 must not, since it only starts with the old
    // name.
    d.pages[0].bands[1].objects[1].text = QStringLiteral("[memo2.value + Memo22.value]");
    // Text outside brackets is plain and keeps Memo2; inside brackets the name is renamed even
    // with a space before .value.
    d.pages[0].bands[0].objects[0].text = QStringLiteral("Memo2 [Memo2 .value]");
    // One dialog with one button whose single action targets Memo2 by name.
    d.dialogs = {{QStringLiteral("D"),
                  QString(),
                  QString(),
                  {{QStringLiteral("B"),
                    QStringLiteral("B"),
                    {{QStringLiteral("Memo2"), QStringLiteral("x")}}}}}};
    nesneAdiniDegistir(d, QStringLiteral("Memo2"), QStringLiteral("Tutar"));
    QCOMPARE(nesne(d, 1, 0).name, QStringLiteral("Tutar"));
    QCOMPARE(nesne(d, 1, 1).text, QStringLiteral("[Tutar.value + Memo22.value]"));
    QCOMPARE(nesne(d, 0, 0).text, QStringLiteral("Memo2 [Tutar .value]"));
    // The rename also reaches dialog button actions.
    QCOMPARE(d.dialogs[0].buttons[0].actions[0].objectName, QStringLiteral("Tutar"));
}

void TstTasarimBelgesi::gecerliAdlar_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("plain") << QStringLiteral("Memo1") << true;
    // Non-ASCII letters count as letters.
    QTest::newRow("Turkish letters") << QStringLiteral("ÖdemeTarihi") << true;
    QTest::newRow("underscore first") << QStringLiteral("_x") << true;
    QTest::newRow("empty") << QString() << false;
    // A name must start with a letter or an underscore and may contain neither a space nor a dot.
    QTest::newRow("digit first") << QStringLiteral("1Memo") << false;
    QTest::newRow("space") << QStringLiteral("Memo 1") << false;
    QTest::newRow("dot") << QStringLiteral("Memo.1") << false;
}

void TstTasarimBelgesi::gecerliAdlar()
{
    QFETCH(QString, ad);
    QFETCH(bool, gecerli);
    QCOMPARE(gecerliAd(ad), gecerli);
}

void TstTasarimBelgesi::kagitAdlari_data()
{
    QTest::addColumn<double>("genislik");
    QTest::addColumn<double>("yukseklik");
    QTest::addColumn<QString>("ad");
    QTest::newRow("A4 portrait") << 210.0 << 297.0 << QStringLiteral("A4");
    // Orientation is ignored, so swapped sides give the same paper name.
    QTest::newRow("A4 landscape") << 297.0 << 210.0 << QStringLiteral("A4");
    QTest::newRow("A5") << 148.0 << 210.0 << QStringLiteral("A5");
    QTest::newRow("Letter") << 215.9 << 279.4 << QStringLiteral("Letter");
    QTest::newRow("note form") << 201.0 << 109.0 << QStringLiteral("Özel");
    // Being 7 mm short is enough to fall back to the custom name.
    QTest::newRow("almost A4") << 210.0 << 290.0 << QStringLiteral("Özel");
}

void TstTasarimBelgesi::kagitAdlari()
{
    QFETCH(double, genislik);
    QFETCH(double, yukseklik);
    QFETCH(QString, ad);
    QCOMPARE(kagitAdi(genislik, yukseklik), ad);
}

void TstTasarimBelgesi::gorunenMetinler_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("gorunen");
    // A dataset field is shown as just its field name in brackets.
    QTest::newRow("field") << "[MdataList.\"VADE\"]"
                           << "[VADE]";
    QTest::newRow("two fields") << "[MdataList.\"VD\"]  [MdataList.\"VNO\"]"
                                << "[VD]  [VNO]";
    QTest::newRow("in words") << "Tel : [FirmaList.\"TEL_1\"] Faks"
                              << "Tel : [TEL_1] Faks";
    // A SUM shows only the summed field; the dataset and the band argument are dropped.
    QTest::newRow("sum") << "[SUM(<SorList.\"TUTAR\">,MasterData1)]"
                         << "[SUM(TUTAR)]";
    // Brackets without a quoted dataset field are left as written.
    QTest::newRow("built-ins stay") << "Sayfa [Page] / [TotalPages#]"
                                    << "Sayfa [Page] / [TotalPages#]";
    QTest::newRow("values stay") << "[memo34.value+memo36.value]"
                                 << "[memo34.value+memo36.value]";
    QTest::newRow("plain text") << "Ödeme Tarihi"
                                << "Ödeme Tarihi";
}

void TstTasarimBelgesi::gorunenMetinler()
{
    QFETCH(QString, metin);
    QFETCH(QString, gorunen);
    QCOMPARE(gorunenMetin(metin), gorunen);
}

// Runs the tests without a GUI application, since none of them opens a widget.
QTEST_GUILESS_MAIN(TstTasarimBelgesi)
#include "tst_tasarim_belgesi.moc"
