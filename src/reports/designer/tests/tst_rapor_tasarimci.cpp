/*
 * Drives the report designer window with simulated clicks, drags, keys, field drops and scripted
 * dialogs, then checks the template definition, the undo stack, the saved file and the drawn
 * pixels. Most tests build the small form(), open it through ac(), which saves and rereads it in a
 * temporary folder, and work on the page view in paper millimetres turned into pixels with
 * mmdenPiksel and pikselMm. The helpers sec, surukle, eylem and alanBirak do what a user would do:
 * choose an object, drag, run a command by its action name, and drop a field from the field list.
 * Mesaj and Diyalog record the questions and dialogs that appear and give them prepared answers.
 * Several tests load the result into ReportEngine to prove that it prints where and how the
 * designer drew it.
 */
#include "diyalog.h"
#include "diyalogsayfalari.h"
#include "mesaj.h"
#include "ozellikpaneli.h"
#include "raportasarimci.h"
#include "reportdatasource.h"
#include "reportengine.h"
#include "sayfaayarlari.h"
#include "sayfagorunumu.h"
#include "tasarimbelgesi.h"
#include "testgui.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWheelEvent>

#include <optional>

using namespace Rapor;
using namespace Tasarim;

namespace {

// Fields listed in the designer's field tree, grouped by data source. The drop tests find a field
// by the pair of source and field name taken from here. VADE is offered here but SabitKaynak does
// not provide it, so it can be dropped but not printed from that source.
const RaporVeriAlanlari veriAlanlari = {
    {QStringLiteral("MdataList"),
     {QStringLiteral("SNO"), QStringLiteral("VADE"), QStringLiteral("TUTAR")}},
    {QStringLiteral("SayarList"), {QStringLiteral("ALAN1"), QStringLiteral("ALAN2")}},
};

// A 150 x 100 mm form, 10 mm margins: a 40 mm title band with Memo1 at
// (10, 5) 40 x 6 mm, then a 20 mm data band.
ReportDefinition form()
{
    ReportDefinition d;
    d.name = QStringLiteral("deneme");
    // The tests count on 10 mm margins. With them, the title band spans paper y 10..50 and the
    // data band 50..70, and Memo1's top-left lies at paper (20, 15); paper coordinates in the
    // tests are band coordinates plus these offsets.
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.paperWidth = 150;
    p.paperHeight = 100;
    ReportBand baslik;
    baslik.name = QStringLiteral("ReportTitle1");
    baslik.type = BandType::ReportTitle;
    baslik.height = 40;
    ReportObject o;
    o.name = QStringLiteral("Memo1");
    o.x = 10;
    o.y = 5;
    o.width = 40;
    o.height = 6;
    o.text = QStringLiteral("Ödeme Tarihi");
    baslik.objects.append(o);
    ReportBand veri;
    veri.name = QStringLiteral("MasterData1");
    veri.type = BandType::MasterData;
    veri.dataSource = QStringLiteral("MdataList");
    veri.height = 20;
    p.bands = {baslik, veri};
    d.pages.append(p);
    return d;
}

// Object |i| of band |bant| on the first page of the designer's live definition. The reference
// points into that definition, so it is read again after each edit rather than kept across one.
const ReportObject &memo(const RaporTasarimci &t, int bant = 0, int i = 0)
{
    return t.tanim().pages.at(0).bands.at(bant).objects.at(i);
}

// toPoint rounds to the nearest pixel. Tests therefore pick paper points whose grid-snapped result
// survives that rounding: (60.2, 53.4), for example, still snaps to whole millimetres.
QPoint piksel(SayfaGorunumu *g, double xMm, double yMm)
{
    return g->mmdenPiksel(QPointF(xMm, yMm)).toPoint();
}

// Clicks the object to choose it, as a user would.
void sec(SayfaGorunumu *g, const NesneYeri &yer)
{
    // A click with no modifier replaces the selection. The click lands on the centre of the
    // object's pixel rectangle, away from its edges and handles.
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->nesnePikselde(yer).center().toPoint());
}

// Press, a move through the midpoint, a move to the end, then release. The view therefore gets two
// move events between press and release. The modifiers go with the press and the release only.
void surukle(SayfaGorunumu *g, const QPoint &bas, const QPoint &son,
             Qt::KeyboardModifiers ek = Qt::NoModifier)
{
    QTest::mousePress(g, Qt::LeftButton, ek, bas);
    QTest::mouseMove(g, (bas + son) / 2);
    QTest::mouseMove(g, son);
    QTest::mouseRelease(g, Qt::LeftButton, ek, son);
}

void eylem(RaporTasarimci &t, const char *ad)
{
    // The action is found by object name among the designer's children. A missing or disabled
    // action fails the check under its name before anything is triggered, so each use also proves
    // the command is available in that state.
    auto *a = t.findChild<QAction *>(QLatin1String(ad));
    QVERIFY2(a, ad);
    QVERIFY2(a->isEnabled(), ad);
    a->trigger();
}

// Drops field |alan| of source |kaynak| at pixel |nokta| the way a drag from the field list would.
void alanBirak(SayfaGorunumu *g, QTreeWidget *alanlar, const QString &kaynak, const QString &alan,
               const QPoint &nokta)
{
    // The drag's data comes from the field list itself.
    const auto bulunan = alanlar->findItems(alan, Qt::MatchExactly | Qt::MatchRecursive);
    // The same field name may appear under several sources, so of all the items found in the whole
    // tree only those whose parent is |kaynak| count; if several match, the last one wins.
    QTreeWidgetItem *oge = nullptr;
    for (QTreeWidgetItem *o : bulunan)
        if (o->parent() && o->parent()->text(0) == kaynak)
            oge = o;
    QVERIFY(oge);
    // The tree's own model builds the drag data for that item, so the view receives exactly the
    // MIME payload a real drag from the list carries. No QDrag takes ownership of it, so the
    // unique_ptr frees it.
    std::unique_ptr<QMimeData> veri(alanlar->model()->mimeData({alanlar->indexFromItem(oge)}));
    QVERIFY(veri);
    // The view has to accept the drag-enter, as in a real drag, before it receives the drop. The
    // drop's own result is not checked here; callers look at the definition instead.
    QDragEnterEvent giris(nokta, Qt::CopyAction, veri.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &giris);
    QVERIFY(giris.isAccepted());
    QDropEvent birak(QPointF(nokta), Qt::CopyAction, veri.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &birak);
}

// A data source named MdataList with two rows and the fields SNO and TUTAR. For SNO (matched
// case-insensitively) value() gives "S-1" and "S-2"; for any other field it gives 100.0 and 200.0.
// A printed SNO can therefore be picked out among the other items by its "S-" prefix.
class SabitKaynak : public ReportDataSource
{
public:
    QString name() const override { return QStringLiteral("MdataList"); }
    QStringList fieldNames() const override
    {
        return {QStringLiteral("SNO"), QStringLiteral("TUTAR")};
    }
    bool isOpen() const override { return true; }
    bool open() override { return true; }
    int rowCount() const override { return 2; }
    int currentRow() const override { return 0; }
    QVariant value(int row, const QString &field) const override
    {
        return field.compare(QStringLiteral("SNO"), Qt::CaseInsensitive) == 0
                   ? QVariant(QStringLiteral("S-%1").arg(row + 1))
                   : QVariant(100.0 * (row + 1));
    }
};

} // namespace

class TstRaporTasarimci : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acilis();
    void fareIleTasima();
    void bandaTasima();
    void okTuslari_data();
    void okTuslari();
    void tutamaklaBoyutlama();
    void cokluSecimVeHizalama();
    void panelIleIfade();
    void alanBirakma();
    void geriAlYineleKaydetYukle();
    void eksikSablonBosAcilirKaydedinceOlusur();
    void motorUzerindenTasarim();
    void kaydedilmemisUyari();
    void bantlar();
    void sayfaAyarlari();
    void formResmi();
    void diyalogSayfalari();
    void araclaEkleme_data();
    void araclaEkleme();
    void kopyalaYapistir();
    void goruntu();
    void sayfaBasilacakGibiCizilir_data();
    void sayfaBasilacakGibiCizilir();
    void diyaloglarBetikle_data();
    void diyaloglarBetikle();
    void tuslar_data();
    void tuslar();
    void ctrlTekerlekYakinlastirir();
    void aracCubugundaSimgelerVeIpuclari();

private:
    // Saves |tanim| to m_yol, opens a designer on what reading it back yields, and leaves it shown
    // at 100 % zoom.
    RaporTasarimci *ac(const ReportDefinition &tanim);

    // A fresh temporary folder for each test. m_yol lies inside it, in a Raporlar subfolder that
    // is only created when something is saved.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_yol;
    // The designer under test. Replacing it destroys the previous window, which several tests do
    // by calling ac() or make_unique again.
    std::unique_ptr<RaporTasarimci> m_t;
    // Held in an optional so that init() can build a new one for each test and cleanup() can
    // destroy it.
    std::optional<MesajBetigi> m_betik;
};

void TstRaporTasarimci::init()
{
    // The message script is set up before anything can show a message, and the folder and path are
    // chosen before any designer exists.
    m_betik.emplace();
    m_dir = std::make_unique<QTemporaryDir>();
    // eksikSablonBosAcilirKaydedinceOlusur depends on the subfolder not existing yet. Every other
    // path is created on demand with mkpath.
    m_yol = m_dir->filePath(QStringLiteral("Raporlar/deneme.fr3"));
}

void TstRaporTasarimci::cleanup()
{
    // Tear-down runs in reverse order: the dialog script is ended, the designer is destroyed while
    // its folder still exists, and then the folder and the message script go. A failed test keeps
    // its folder, where sayfaBasilacakGibiCizilir leaves its two pictures.
    Diyalog::betikBitir();
    m_t.reset();
    if (QTest::currentTestFailed())
        m_dir->setAutoRemove(false);
    m_dir.reset();
    m_betik.reset();
}

RaporTasarimci *TstRaporTasarimci::ac(const ReportDefinition &tanim)
{
    // Saving and reading back means the designer opens what the file reader makes of the
    // definition. The round trip is checked as well, and QCOMPARE against form() later compares
    // like with like. If saving fails, qFatal stops the whole run.
    QDir().mkpath(QFileInfo(m_yol).absolutePath());
    QString hata;
    if (!tanim.save(m_yol, &hata))
        qFatal("%s", qPrintable(hata));
    ReportDefinition okunan;
    okunan.load(m_yol);
    m_t = std::make_unique<RaporTasarimci>(okunan, m_yol, veriAlanlari);
    // The remembered window layout lives in a file inside the test folder. acilis shows that it
    // carries the window size, so each test starts without one left over from elsewhere.
    m_t->setYerlesimDosyasi(m_dir->filePath(QStringLiteral("Formlar.ini")));
    m_t->show();
    if (!QTest::qWaitForWindowExposed(m_t.get()))
        qFatal("designer not shown");
    // The tests below work at 100 %, after the opening zoom (tested on its
    // own) has been set.
    QCoreApplication::processEvents();
    auto *yakinlik = m_t->findChild<QComboBox *>(QStringLiteral("yakinlikKutu"));
    // findData(1.0) picks the zoom entry whose data is 1.0. Every millimetre-to-pixel step the
    // tests compute from pikselMm() uses this zoom.
    yakinlik->setCurrentIndex(yakinlik->findData(1.0));
    return m_t.get();
}

// Opened maximised, or at the size the user left it, with the whole width
// of an A4 page in view and the properties as wide as their content (and
// movable); new pages and bands get Turkish names.
void TstRaporTasarimci::acilis()
{
    // acilis writes the file itself rather than calling ac(), so the zoom stays as the designer
    // chose it on opening.
    ReportDefinition d;
    d.pages.append(ReportDefinition::newPage(QStringLiteral("Sayfa1")));
    QDir().mkpath(QFileInfo(m_yol).absolutePath());
    QVERIFY(d.save(m_yol));
    const QString ini = m_dir->filePath(QStringLiteral("Formlar.ini"));
    // Reopens the designer on the same file and the same layout file, so a size left by one window
    // reaches the next. It returns whether the window was exposed.
    auto yeni = [&] {
        m_t = std::make_unique<RaporTasarimci>(d, m_yol, veriAlanlari);
        m_t->setYerlesimDosyasi(ini);
        m_t->show();
        return QTest::qWaitForWindowExposed(m_t.get());
    };
    QVERIFY(yeni());
    // There is no layout file yet at this point, so the first opening is maximised.
    QVERIFY(m_t->isMaximized());

    // Closed at a size of its own (a common 1366 x 768 screen, or a smaller
    // one), it opens at that size next time, the page as large as the room
    // left for it allows, up to its real size. What is checked is measured
    // against the window itself, never against the fonts or the screen of
    // the machine.
    auto *kaydirma = m_t->findChild<QScrollArea *>(QStringLiteral("sayfaKaydirma"));
    auto *panel = m_t->findChild<QScrollArea *>(QStringLiteral("ozellikKaydirma"));
    const auto durum = [&] {
        return QStringLiteral("pencere %1, görünüm %2, sayfa %3, yakınlık %4, panel %5")
            .arg(m_t->width())
            .arg(kaydirma->viewport()->width())
            .arg(m_t->gorunum()->width())
            .arg(m_t->gorunum()->yakinlik())
            .arg(panel->width());
    };
    // For each size, the window is set to that size, closed, and reopened. The kapat() call
    // returns true because nothing changed, and the next opening comes back at the size left
    // behind.
    for (const QSize boyut : {QSize(1366, 768), QSize(1024, 700)}) {
        m_t->showNormal();
        m_t->setGeometry(QRect(QPoint(0, 0), boyut));
        QVERIFY(m_t->kapat());
        QVERIFY(yeni());
        QVERIFY(!m_t->isMaximized());
        QCOMPARE(m_t->size(), boyut);
        // The reopened window has new children, so the scroll areas are looked up again.
        kaydirma = m_t->findChild<QScrollArea *>(QStringLiteral("sayfaKaydirma"));
        panel = m_t->findChild<QScrollArea *>(QStringLiteral("ozellikKaydirma"));
        // The zoom that fits the page may be applied only after further events, so the check
        // retries until the page fits inside the viewport.
        QTRY_VERIFY2(m_t->gorunum()->width() <= kaydirma->viewport()->width(), qPrintable(durum()));
        QCOMPARE(kaydirma->horizontalScrollBar()->maximum(), 0);
        // The page fills the width it has: at its real size, or within a step
        // of the room (a smaller step would still fit).
        const double yakinlik = m_t->gorunum()->yakinlik();
        QVERIFY2(yakinlik <= 1.0, qPrintable(durum()));
        // Either the zoom is exactly 1.0, or the page fills at least nine tenths of the viewport:
        // a viewport 800 px wide needs a page of 720 px or more.
        QVERIFY2(qFuzzyCompare(yakinlik, 1.0) ||
                     m_t->gorunum()->width() >= kaydirma->viewport()->width() * 0.9,
                 qPrintable(durum()));
        // The properties: no wider than their content needs, the page half
        // the window at least, at half its real size at least, and the
        // splitter moves them.
        const int gerekli = m_t->panel()->minimumSizeHint().width();
        // The panel stays within a few pixels below and 40 pixels above its minimum size hint.
        QVERIFY2(panel->width() <= gerekli + 40, qPrintable(durum()));
        QVERIFY2(panel->width() >= gerekli - 2, qPrintable(durum()));
        // A minimum width below the current width means the splitter can still narrow the panel.
        QVERIFY(panel->minimumWidth() < panel->width());
        QVERIFY2(kaydirma->width() * 2 >= m_t->width(), qPrintable(durum()));
        QVERIFY2(yakinlik >= 0.5, qPrintable(durum()));
    }
    // When this variable is set, a screenshot of the last size is saved for inspection by eye.
    const QString png = qEnvironmentVariable("KELVASA_TASARIM_PNG");
    if (!png.isEmpty())
        m_t->grab().save(png);

    // However long the longest font name the machine holds, the panel keeps
    // its width: the font box is as wide as a usual family name.
    auto *yaziTipi = m_t->panel()->findChild<QComboBox *>(QStringLiteral("yaziTipiKutu"));
    QVERIFY(yaziTipi);
    // The font box's size hint must not grow when a very long family name is added, and neither
    // must the panel's minimum width.
    const int kutu = yaziTipi->sizeHint().width();
    const int panelGerekli = m_t->panel()->minimumSizeHint().width();
    yaziTipi->addItem(QStringLiteral("Noto Sans Canadian Aboriginal Syllabics Extra Condensed "
                                     "SemiBold Italic Display"));
    QCOMPARE(yaziTipi->sizeHint().width(), kutu);
    QCOMPARE(m_t->panel()->minimumSizeHint().width(), panelGerekli);

    // New pages and bands: Turkish names.
    eylem(*m_t, "sayfaEkleEylem");
    QCOMPARE(m_t->tanim().pages.last().name, QStringLiteral("Sayfa2"));
    eylem(*m_t, "bantEkleMasterData");
    QCOMPARE(m_t->tanim().pages.last().bands.last().name, QStringLiteral("VeriBandi1"));
    eylem(*m_t, "bantEklePageHeader");
    QCOMPARE(m_t->tanim().pages.last().bands.first().name, QStringLiteral("SayfaBasligi1"));
}

void TstRaporTasarimci::fareIleTasima()
{
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    // Memo1's top-left is at (20, 15) on the paper; grab it in the middle and
    // drag 12.3 mm right, 7.6 mm down: it lands on the millimetre grid.
    const QPoint bas = g->nesnePikselde({0, 0}).center().toPoint();
    const double s = g->pikselMm();
    // Memo1 moves from (10, 5) to (22.3, 12.6), which the millimetre grid turns into (22, 13).
    // Grabbing the centre makes this a move, so the width stays 40.
    surukle(g, bas, bas + QPoint(qRound(12.3 * s), qRound(7.6 * s)));
    QCOMPARE(memo(*t).x, 22.0);
    QCOMPARE(memo(*t).y, 13.0);
    QCOMPARE(memo(*t).width, 40.0);
    QCOMPARE(t->belge()->secim().nesneler, (QList<NesneYeri>{{0, 0}}));
    // The press, the moves and the release form one undo step.
    QCOMPARE(t->belge()->yigin()->count(), 1); // one drag, one undo step
    QVERIFY(t->degisti());
    // A changed template shows " *" at the end of the window title.
    QVERIFY(t->windowTitle().endsWith(QStringLiteral(" *")));
}

void TstRaporTasarimci::bandaTasima()
{
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    // Dragged 40 mm down, Memo1 leaves the title band for the data band below.
    const QPoint bas = g->nesnePikselde({0, 0}).topLeft().toPoint() + QPoint(3, 3);
    // Memo1's top goes from paper 15 to 55, inside the data band (50..70). The object therefore
    // moves to band 1 at band y 55 − 50 = 5, keeping its place on the paper.
    surukle(g, bas, bas + QPoint(0, qRound(40 * g->pikselMm())));
    QCOMPARE(t->tanim().pages[0].bands[0].objects.size(), 0);
    QCOMPARE(memo(*t, 1).name, QStringLiteral("Memo1"));
    QCOMPARE(memo(*t, 1).y, 5.0);
    t->belge()->yigin()->undo();
    // A single undo restores the form exactly, so the move and the change of band were one step.
    QCOMPARE(t->tanim(), form());
}

void TstRaporTasarimci::okTuslari_data()
{
    QTest::addColumn<QList<int>>("tuslar");
    QTest::addColumn<int>("ek");
    QTest::addColumn<QRectF>("sonuc"); // x, y, width, height

    // Plain arrows move by 1 mm: two Right and one Down take (10, 5) to (12, 6).
    QTest::newRow("right, right, down") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}
                                        << int(Qt::NoModifier) << QRectF(12, 6, 40, 6);
    QTest::newRow("up, left") << QList<int>{Qt::Key_Up, Qt::Key_Left} << int(Qt::NoModifier)
                              << QRectF(9, 4, 40, 6);
    // With Ctrl the step is 0.1 mm, so (10, 5) becomes (10.2, 5.1). With Shift the keys resize
    // instead: Right widens to 41, two Down make the height 8.
    QTest::newRow("fine with Ctrl") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}
                                    << int(Qt::ControlModifier) << QRectF(10.2, 5.1, 40, 6);
    QTest::newRow("resize with Shift") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}
                                       << int(Qt::ShiftModifier) << QRectF(10, 5, 41, 8);
}

void TstRaporTasarimci::okTuslari()
{
    QFETCH(QList<int>, tuslar);
    QFETCH(int, ek);
    QFETCH(QRectF, sonuc);
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    // Selecting alone leaves the template unchanged; only the keys count as an edit.
    sec(g, {0, 0});
    QVERIFY(!t->degisti());
    for (int tus : tuslar)
        QTest::keyClick(g, Qt::Key(tus), Qt::KeyboardModifiers(ek));
    const ReportObject &o = memo(*t);
    QCOMPARE(QRectF(o.x, o.y, o.width, o.height), sonuc);
    // The whole run of keys, however long, is one undo step.
    QCOMPARE(t->belge()->yigin()->count(), 1); // a run of keys is one step
}

void TstRaporTasarimci::tutamaklaBoyutlama()
{
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    sec(g, {0, 0});
    const double s = g->pikselMm();
    // Bottom-right handle: 10 mm wider, 4 mm taller.
    const QPoint kose = g->nesnePikselde({0, 0}).bottomRight().toPoint();
    // The width goes 40 + 10 = 50 and the height 6 + 4 = 10, while the top-left stays at (10, 5).
    surukle(g, kose, kose + QPoint(qRound(10 * s), qRound(4 * s)));
    QCOMPARE(memo(*t).x, 10.0);
    QCOMPARE(memo(*t).y, 5.0);
    QCOMPARE(memo(*t).width, 50.0);
    QCOMPARE(memo(*t).height, 10.0);
    // Left handle: the left edge follows, the right edge stays.
    const QRectF r = g->nesnePikselde({0, 0});
    // The left handle sits at the middle of the left edge. Moving it 5 mm right gives x 15 and
    // width 45, so the right edge stays at 60.
    const QPoint sol(qRound(r.left()), qRound(r.center().y()));
    surukle(g, sol, sol + QPoint(qRound(5 * s), 0));
    QCOMPARE(memo(*t).x, 15.0);
    QCOMPARE(memo(*t).width, 45.0);
}

void TstRaporTasarimci::cokluSecimVeHizalama()
{
    ReportDefinition d = form();
    // Memo2 is a copy of Memo1 placed at (70, 20) and 25 mm wide, so that aligning its top and
    // matching its width both change something.
    ReportObject ikinci = d.pages[0].bands[0].objects[0];
    ikinci.name = QStringLiteral("Memo2");
    ikinci.x = 70;
    ikinci.y = 20;
    ikinci.width = 25;
    d.pages[0].bands[0].objects.append(ikinci);
    RaporTasarimci *t = ac(d);
    SayfaGorunumu *g = t->gorunum();

    // Shift-click adds to the selection.
    sec(g, {0, 0});
    // Shift-click appends Memo2, and Memo1 stays first as the leader that alignment follows.
    QTest::mouseClick(g, Qt::LeftButton, Qt::ShiftModifier,
                      g->nesnePikselde({0, 1}).center().toPoint());
    QCOMPARE(t->belge()->secim().nesneler, (QList<NesneYeri>{{0, 0}, {0, 1}}));
    eylem(*t, "hizala2");    // Üste Hizala: to the leading Memo1
    eylem(*t, "ayniBoyut0"); // Aynı Genişlik
    // Only the top and the width follow Memo1: y 20 → 5 and width 25 → 40, while x stays 70.
    QCOMPARE(memo(*t, 0, 1).y, 5.0);
    QCOMPARE(memo(*t, 0, 1).width, 40.0);
    QCOMPARE(memo(*t, 0, 1).x, 70.0);

    // A rubber band from empty paper picks both; then they move together.
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, piksel(g, 12, 48));
    QVERIFY(t->belge()->secim().nesneler.isEmpty());
    // The rubber band from paper (12, 12) to (140, 30) holds Memo1 at (20..60, 15..21) and Memo2,
    // now at (80..120, 15..21).
    surukle(g, piksel(g, 12, 12), piksel(g, 140, 30));
    QCOMPARE(t->belge()->secim().nesneler.size(), 2);
    // A single key moves every selected object by 1 mm, so both tops go from 5 to 6.
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(memo(*t, 0, 0).y, 6.0);
    QCOMPARE(memo(*t, 0, 1).y, 6.0);
}

void TstRaporTasarimci::panelIleIfade()
{
    RaporTasarimci *t = ac(form());
    sec(t->gorunum(), {0, 0});
    // The panel's editors are found by their object names; x is Memo1's left position in the band.
    auto *metin = t->panel()->findChild<QPlainTextEdit *>(QStringLiteral("metinEdit"));
    auto *bicim = t->panel()->findChild<QComboBox *>(QStringLiteral("bicimKutu"));
    auto *x = t->panel()->findChild<QDoubleSpinBox *>(QStringLiteral("xKutu"));
    QVERIFY(metin && bicim && x);
    QCOMPARE(metin->toPlainText(), QStringLiteral("Ödeme Tarihi"));
    metin->selectAll();
    // selectAll makes the typed text replace "Ödeme Tarihi" instead of being added to it.
    QTest::keyClicks(metin, QStringLiteral("[MdataList.\"TUTAR\"]"));
    bicim->setCurrentText(QStringLiteral("%2.2m"));
    x->setValue(33.5);
    QCOMPARE(memo(*t).text, QStringLiteral("[MdataList.\"TUTAR\"]"));
    QCOMPARE(memo(*t).displayFormat, QStringLiteral("%2.2m"));
    QCOMPARE(memo(*t).x, 33.5);
    // Typing the expression was one step, the format one, the position one.
    QCOMPARE(t->belge()->yigin()->count(), 3);
}

void TstRaporTasarimci::alanBirakma()
{
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    // Onto the data band (paper y 50..70), at paper (60.2, 53.4).
    alanBirak(g, t->alanListesi(), QStringLiteral("MdataList"), QStringLiteral("VADE"),
              piksel(g, 60.2, 53.4));
    QCOMPARE(t->tanim().pages[0].bands[1].objects.size(), 1);
    const ReportObject &o = memo(*t, 1, 0);
    QCOMPARE(o.kind, ReportObject::Kind::Text);
    QCOMPARE(o.text, QStringLiteral("[MdataList.\"VADE\"]"));
    QCOMPARE(o.x, 50.0);
    QCOMPARE(o.y, 3.0);
    // A dropped field gets the new text object's font, Arial 10.
    QCOMPARE(o.font.family, QStringLiteral("Arial"));
    QCOMPARE(o.font.size, 10.0);
    // The generated name is one the definition can find the object by.
    QVERIFY(t->tanim().findObject(o.name) != nullptr);
    QCOMPARE(t->belge()->secim().nesneler, (QList<NesneYeri>{{1, 0}}));

    // Outside every band nothing is created.
    alanBirak(g, t->alanListesi(), QStringLiteral("SayarList"), QStringLiteral("ALAN1"),
              piksel(g, 60, 85));
    QCOMPARE(t->tanim().pages[0].bands[1].objects.size(), 1);
    QCOMPARE(t->tanim().pages[0].bands[0].objects.size(), 1);
}

void TstRaporTasarimci::geriAlYineleKaydetYukle()
{
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    // A copy of the loaded state, which undoing every step must give back.
    const ReportDefinition yuklenen = t->tanim();
    const double s = g->pikselMm();

    const QPoint bas = g->nesnePikselde({0, 0}).center().toPoint();
    // Four steps: the drag takes Memo1 to (30, 15), Right to x 31, the handle narrows it 40 → 30,
    // and the panel sets its text.
    surukle(g, bas, bas + QPoint(qRound(20 * s), qRound(10 * s)));
    QTest::keyClick(g, Qt::Key_Right);
    const QPoint kose = g->nesnePikselde({0, 0}).bottomRight().toPoint();
    surukle(g, kose, kose + QPoint(qRound(-10 * s), 0));
    auto *metin = t->panel()->findChild<QPlainTextEdit *>(QStringLiteral("metinEdit"));
    metin->setPlainText(QStringLiteral("Tutar"));
    const ReportDefinition degisen = t->tanim();
    QCOMPARE(memo(*t).x, 31.0);
    QCOMPARE(memo(*t).y, 15.0);
    QCOMPARE(memo(*t).width, 30.0);

    auto *geri = t->findChild<QAction *>(QStringLiteral("geriAlEylem"));
    auto *yinele = t->findChild<QAction *>(QStringLiteral("yineleEylem"));
    int adim = 0;
    // Undo is triggered until it is disabled, and the triggers are counted; four means each edit
    // left exactly one step.
    while (geri->isEnabled()) {
        geri->trigger();
        ++adim;
    }
    QCOMPARE(adim, 4);
    QCOMPARE(t->tanim(), yuklenen);
    // Back at the state that was saved, the template counts as unchanged again; redoing everything
    // marks it changed once more.
    QVERIFY(!t->degisti());
    while (yinele->isEnabled())
        yinele->trigger();
    QCOMPARE(t->tanim(), degisen);
    QVERIFY(t->degisti());

    eylem(*t, "kaydetEylem");
    QVERIFY(!t->degisti());
    // Saving to an existing path asks nothing and shows no message.
    QVERIFY(Mesaj::metinler().isEmpty());

    // The engine reads the saved file and prints Memo1 where it now stands:
    // left margin 10 + 31, top margin 10 + 15.
    SabitKaynak kaynak;
    ReportEngine motor;
    motor.addDataSource(&kaynak);
    QVERIFY(motor.load(m_yol));
    QVERIFY2(motor.errors().isEmpty(), qPrintable(motor.errors().join(u'\n')));
    // The engine reads the file the designer saved and gets the same definition the designer had
    // in memory.
    QCOMPARE(motor.definition(), degisen);
    QVERIFY(motor.prepare());
    QCOMPARE(motor.prepared().pages.size(), 1);
    const PreparedItem *yazi = nullptr;
    for (const PreparedItem &it : motor.prepared().pages.first().items)
        if (it.objectName == QStringLiteral("Memo1"))
            yazi = &it;
    QVERIFY(yazi);
    QCOMPARE(yazi->text, QStringLiteral("Tutar"));
    QCOMPARE(yazi->rect, QRectF(41, 25, 30, 6));
    // The prepared page keeps the paper width of 150 mm.
    QCOMPARE(motor.prepared().pages.value(0).width, 150.0);
}

void TstRaporTasarimci::eksikSablonBosAcilirKaydedinceOlusur()
{
    // The template does not exist: the designer opens an empty report, and the file appears only
    // when it is saved.
    const QString yol = m_dir->filePath(QStringLiteral("Raporlar/yok.fr3"));
    QVERIFY(!QFile::exists(yol));
    const auto tasarla = [&] { RaporTasarla(nullptr, yol, veriAlanlari); };
    // If modalda reports false, the test returns at once and skips the checks on the file.
    if (!modalda<RaporTasarimci>(tasarla, [&](RaporTasarimci *t) {
            // An empty report: one A4 portrait page with 10 mm margins and no bands.
            QCOMPARE(t->tanim().pages.size(), 1);
            const ReportPage &p = t->tanim().pages[0];
            QCOMPARE(QRectF(p.leftMargin, p.topMargin, p.paperWidth, p.paperHeight),
                     QRectF(10, 10, 210, 297));
            QCOMPARE(p.rightMargin, 10.0);
            QCOMPARE(p.bottomMargin, 10.0);
            QVERIFY(p.bands.isEmpty());
            QVERIFY(!t->degisti());

            // The new data band is the page's only band, so its top is at paper 10.
            eylem(*t, "bantEkleMasterData");
            SayfaGorunumu *g = t->gorunum();
            // Paper (30, 12) minus the 10 mm margins gives band (20, 2), which is what the file
            // must hold.
            alanBirak(g, t->alanListesi(), QStringLiteral("MdataList"), QStringLiteral("SNO"),
                      piksel(g, 30, 12));
            eylem(*t, "kaydetEylem");
            QVERIFY(!t->degisti());
            QVERIFY(t->kapat());
        }))
        return;
    // Creating the missing file raised no message.
    QVERIFY(Mesaj::metinler().isEmpty());

    ReportDefinition okunan;
    QString hata;
    QVERIFY2(okunan.load(yol, &hata), qPrintable(hata));
    QCOMPARE(okunan.pages.size(), 1);
    QCOMPARE(okunan.pages[0].bands.size(), 1);
    QCOMPARE(okunan.pages[0].bands[0].type, BandType::MasterData);
    QCOMPARE(okunan.pages[0].bands[0].objects.size(), 1);
    const ReportObject &o = okunan.pages[0].bands[0].objects[0];
    QCOMPARE(o.text, QStringLiteral("[MdataList.\"SNO\"]"));
    QCOMPARE(o.x, 20.0);
    QCOMPARE(o.y, 2.0);
    // A dropped field keeps the default ReportFont.
    QCOMPARE(o.font, ReportFont());
}

void TstRaporTasarimci::motorUzerindenTasarim()
{
    // The design operation of a window's report object: the fields come from
    // the engine's data sources, the preview lays out the unsaved definition
    // with the window's data, and saving goes through the engine.
    QDir().mkpath(QFileInfo(m_yol).absolutePath());
    QVERIFY(form().save(m_yol));
    SabitKaynak kaynak;
    // The engine reads the form and gets the two fixed rows. RaporTasarla is given this engine
    // rather than a path, so the designer works on the engine's definition.
    ReportEngine rapor;
    rapor.addDataSource(&kaynak);
    QVERIFY(rapor.load(m_yol));

    QStringList onizlenen;
    const auto tasarla = [&] {
        // The preview callback prepares the engine with the unsaved definition and collects each
        // printed text that starts with "S-", that is, each printed SNO.
        RaporTasarla(nullptr, rapor, [&](ReportEngine &r) {
            QVERIFY(r.prepare());
            for (const PreparedPage &p : r.prepared().pages)
                for (const PreparedItem &it : p.items)
                    if (it.text.startsWith(QStringLiteral("S-")))
                        onizlenen.append(it.text);
        });
    };
    if (!modalda<RaporTasarimci>(tasarla, [&](RaporTasarimci *t) {
            // No veriAlanlari are passed here, so TUTAR appears once, from the engine's own
            // MdataList.
            QCOMPARE(t->alanListesi()
                         ->findItems(QStringLiteral("TUTAR"), Qt::MatchExactly | Qt::MatchRecursive)
                         .size(),
                     1);
            SayfaGorunumu *g = t->gorunum();
            // Paper (20, 52) is inside the data band, at band (10, 2).
            alanBirak(g, t->alanListesi(), QStringLiteral("MdataList"), QStringLiteral("SNO"),
                      piksel(g, 20, 52));
            eylem(*t, "onizlemeEylem");
            eylem(*t, "kaydetEylem");
            QVERIFY(t->kapat());
        }))
        return;
    // The preview ran before saving and printed the newly dropped SNO once for each of the
    // source's two rows.
    QCOMPARE(onizlenen, (QStringList{QStringLiteral("S-1"), QStringLiteral("S-2")}));
    // Saving went through the engine: its definition holds the new object, and the file on disk
    // equals it.
    QCOMPARE(std::as_const(rapor).definition().pages[0].bands[1].objects.size(), 1);
    ReportDefinition okunan;
    QVERIFY(okunan.load(m_yol));
    QCOMPARE(okunan, std::as_const(rapor).definition());
}

void TstRaporTasarimci::kaydedilmemisUyari()
{
    RaporTasarimci *t = ac(form());
    // Nothing changed: it closes without a question.
    QVERIFY(t->kapat());
    QVERIFY(Mesaj::metinler().isEmpty());

    t = ac(form());
    sec(t->gorunum(), {0, 0});
    QTest::keyClick(t->gorunum(), Qt::Key_Right);
    // With no answer set, the question is answered No: the close is refused and the window stays.
    QVERIFY(!t->kapat()); // answered No
    QVERIFY(t->isVisible());
    QCOMPARE(Mesaj::metinler(),
             QStringList{QStringLiteral(
                 "Şablonda kaydedilmemiş değişiklikler var. Kaydetmeden çıkılsın mı ?")});
    QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Soru);

    // After Yes the window closes unsaved.
    Mesaj::cevapla(Mesaj::Cevap::Evet);
    QVERIFY(t->kapat());
    QVERIFY(!t->isVisible());
    // Closing without saving leaves the file as it was.
    ReportDefinition okunan;
    QVERIFY(okunan.load(m_yol));
    // Closing without saving leaves the file exactly as ac() wrote it.
    QCOMPARE(okunan, form());
}

void TstRaporTasarimci::bantlar()
{
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    const double s = g->pikselMm();

    // The title band's lower edge dragged 7.3 mm down: 47 mm on the grid.
    const QRectF bant = g->bantPikselde(0);
    // The band's lower edge, 2 pixels in from its left so that the point is on the band itself.
    const QPoint kenar(qRound(bant.left() + 2), qRound(bant.bottom()));
    // The height goes 40 + 7.3 = 47.3, which snaps to 47. Dragging the edge also chooses the band.
    surukle(g, kenar, kenar + QPoint(0, qRound(7.3 * s)));
    QCOMPARE(t->tanim().pages[0].bands[0].height, 47.0);
    QCOMPARE(t->belge()->secim().bant, 0);

    // A page footer goes last; the data band, chosen by its label, moves up.
    eylem(*t, "bantEklePageFooter");
    QCOMPARE(t->tanim().pages[0].bands.size(), 3);
    QCOMPARE(t->tanim().pages[0].bands[2].type, BandType::PageFooter);
    // A click on band 1's label chooses MasterData1 as the band, with no object selected.
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->bantEtiketi(1).center().toPoint());
    QCOMPARE(t->belge()->secim().bant, 1);
    // After the move the chosen band is at index 0, and the selection follows it there.
    eylem(*t, "bantYukariEylem");
    QCOMPARE(t->tanim().pages[0].bands[0].name, QStringLiteral("MasterData1"));
    QCOMPARE(t->belge()->secim().bant, 0);

    // The chosen band can start a page each time it prints (a letter per customer).
    auto *yeniSayfa = t->findChild<QCheckBox *>(QStringLiteral("yeniSayfaKutu"));
    QVERIFY(yeniSayfa);
    QVERIFY(!yeniSayfa->isChecked());
    yeniSayfa->click();
    QVERIFY(t->tanim().pages[0].bands[0].startNewPage);
    yeniSayfa->click();
    QVERIFY(!t->tanim().pages[0].bands[0].startNewPage);
    // And grow to hold its long texts.
    auto *uzar = t->findChild<QCheckBox *>(QStringLiteral("uzarKutu"));
    QVERIFY(uzar);
    QVERIFY(!uzar->isChecked());
    uzar->click();
    QVERIFY(t->tanim().pages[0].bands[0].stretch);
    // Undo also unticks the box, so the panel reads the band again after the definition changes.
    eylem(*t, "geriAlEylem");
    QVERIFY(!t->tanim().pages[0].bands[0].stretch);
    QVERIFY(!uzar->isChecked());

    // Delete removes the chosen band with its objects; undo brings it back.
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->bantEtiketi(1).center().toPoint());
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(t->tanim().pages[0].bands.size(), 2);
    QVERIFY(t->tanim().findObject(QStringLiteral("Memo1")) == nullptr);
    eylem(*t, "geriAlEylem");
    QVERIFY(t->tanim().findObject(QStringLiteral("Memo1")) != nullptr);
}

void TstRaporTasarimci::sayfaAyarlari()
{
    RaporTasarimci *t = ac(form());
    if (!modalda<SayfaAyarlariPenceresi>(
            [&] { eylem(*t, "sayfaAyarlariEylem"); },
            [&](SayfaAyarlariPenceresi *p) {
                auto kutu = [p](const char *ad) {
                    return p->findChild<QDoubleSpinBox *>(QLatin1String(ad));
                };
                auto *kagit = p->findChild<QComboBox *>(QStringLiteral("kagitKutu"));
                // The note form: a custom 201 x 109 mm paper, wider than high.
                kutu("genislikKutu")->setValue(201);
                kutu("yukseklikKutu")->setValue(109);
                QCOMPARE(kagit->currentData().toString(), QStringLiteral("Özel"));
                QVERIFY(p->findChild<QRadioButton *>(QStringLiteral("yatayDugme"))->isChecked());
                kutu("solKutu")->setValue(12.5);
                kutu("ustKutu")->setValue(8);
                p->accept();
            }))
        return;
    const ReportPage &sayfa = t->tanim().pages[0];
    QCOMPARE(QRectF(sayfa.leftMargin, sayfa.topMargin, sayfa.paperWidth, sayfa.paperHeight),
             QRectF(12.5, 8, 201, 109));
    // The page settings leave the bands untouched, and the whole dialog is one undo step.
    QCOMPARE(sayfa.bands, form().pages[0].bands);
    QCOMPARE(t->belge()->yigin()->count(), 1);
    // The page is drawn at its new size.
    QCOMPARE(t->gorunum()->mmdenPiksel({201, 0}).x() - t->gorunum()->mmdenPiksel({0, 0}).x(),
             201 * t->gorunum()->pikselMm());
}

void TstRaporTasarimci::formResmi()
{
    RaporTasarimci *t = ac(form());
    // The form picture has the same proportions as the note form in sayfaAyarlari.
    QImage resim(201, 109, QImage::Format_RGB32);
    resim.fill(Qt::yellow);
    QVERIFY(t->formResmiKoy(resim));
    // The picture is stored next to the template and named after it: deneme.fr3 gives
    // deneme.form.png.
    const QString dosya = formResmiYolu(m_yol);
    QCOMPARE(QFileInfo(dosya).fileName(), QStringLiteral("deneme.form.png"));
    QVERIFY(QFile::exists(dosya));
    QVERIFY(!t->degisti()); // the picture is no part of the template
    m_t.reset();

    // A designer reopened on the same path finds the picture again.
    t = ac(form());
    QCOMPARE(t->gorunum()->formResmi().size(), resim.size());
    // Removing the picture deletes its file as well.
    eylem(*t, "formResmiKaldirEylem");
    QVERIFY(!QFile::exists(dosya));
    QVERIFY(t->gorunum()->formResmi().isNull());
}

void TstRaporTasarimci::diyalogSayfalari()
{
    RaporTasarimci *t = ac(form());
    if (!modalda<DiyalogPenceresi>(
            [&] { eylem(*t, "diyaloglarEylem"); },
            [&](DiyalogPenceresi *p) {
                p->diyalogEkle();
                p->findChild<QLineEdit *>(QStringLiteral("diyalogSorusuEdit"))
                    ->setText(QStringLiteral("Senette Hangi Adres Kullanılsın ?"));
                p->dugmeEkle();
                auto *agac = p->findChild<QTreeWidget *>(QStringLiteral("dugmeAgaci"));
                // Column 1 of a button's row holds its caption. An action is a child row of its
                // button: column 0 is the text object, column 1 the expression it receives.
                agac->topLevelItem(0)->setText(1, QStringLiteral("İş Adresi"));
                p->eylemEkle();
                QTreeWidgetItem *eylem = agac->topLevelItem(0)->child(0);
                eylem->setText(0, QStringLiteral("Memo9"));
                eylem->setText(1, QStringLiteral("[MdataList.\"ADRESIS\"]"));
                // No such text object: refused with a warning, the window stays.
                p->accept();
                QVERIFY(p->isVisible());
                QCOMPARE(Mesaj::metinler().value(0),
                         QStringLiteral("Raporda bu adla bir metin nesnesi yok: Memo9.."));
                eylem->setText(0, QStringLiteral("Memo1"));
                p->accept();
            }))
        return;
    QCOMPARE(t->tanim().dialogs.size(), 1);
    const DialogPage &d = t->tanim().dialogs[0];
    // The name and caption were given by default; only the question, button and action came from
    // the test.
    QCOMPARE(d.name, QStringLiteral("DialogPage1"));
    QCOMPARE(d.caption, QStringLiteral("Lütfen Cevaplayınız.."));
    QCOMPARE(d.question, QStringLiteral("Senette Hangi Adres Kullanılsın ?"));
    QCOMPARE(d.buttons.size(), 1);
    QCOMPARE(d.buttons[0].caption, QStringLiteral("İş Adresi"));
    QCOMPARE(d.buttons[0].actions,
             (QList<DialogAction>{
                 {QStringLiteral("Memo1"), QStringLiteral("[MdataList.\"ADRESIS\"]")}}));
    // The whole dialog edit is one undo step.
    eylem(*t, "geriAlEylem");
    QVERIFY(t->tanim().dialogs.isEmpty());
}

void TstRaporTasarimci::araclaEkleme_data()
{
    QTest::addColumn<QString>("arac");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QPointF>("bas"); // paper mm; the data band starts at 50
    QTest::addColumn<QPointF>("son");
    QTest::addColumn<QRectF>("sonuc"); // in the band
    QTest::addColumn<QString>("ad");

    // Each click or drag below lands in the data band (paper y 50..70).
    QTest::newRow("text by a click")
        << "metinEylem" << int(ReportObject::Kind::Text) << QPointF(30.2, 60.1)
        << QPointF(30.2, 60.1) << QRectF(20, 10, 40, 5) << "Memo2";
    // Drawn from lower-right to upper-left, the rectangle is normalised: x 31..70 becomes band
    // 21..60 (width 39), and y 55..63 becomes band 5..13 (height 8).
    QTest::newRow("text drawn") << "metinEylem" << int(ReportObject::Kind::Text) << QPointF(70, 63)
                                << QPointF(31, 55) << QRectF(21, 5, 39, 8) << "Memo2";
    // A horizontal line keeps a height of 0; it spans band x 20..70.
    QTest::newRow("line drawn") << "cizgiEylem" << int(ReportObject::Kind::Line) << QPointF(30, 55)
                                << QPointF(80, 55) << QRectF(20, 5, 50, 0) << "Line1";
    QTest::newRow("picture drawn")
        << "resimEylem" << int(ReportObject::Kind::Picture) << QPointF(30, 52) << QPointF(60, 68)
        << QRectF(20, 2, 30, 16) << "Picture1";
}

void TstRaporTasarimci::araclaEkleme()
{
    QFETCH(QString, arac);
    QFETCH(int, tur);
    QFETCH(QPointF, bas);
    QFETCH(QPointF, son);
    QFETCH(QRectF, sonuc);
    QFETCH(QString, ad);
    RaporTasarimci *t = ac(form());
    SayfaGorunumu *g = t->gorunum();
    // Choosing a tool puts the view into adding mode until the object has been placed.
    eylem(*t, qPrintable(arac));
    QVERIFY(g->ekliyor());
    // Equal points mean a click; otherwise the object is drawn with a drag.
    if (bas == son)
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, piksel(g, bas.x(), bas.y()));
    else
        surukle(g, piksel(g, bas.x(), bas.y()), piksel(g, son.x(), son.y()));
    QCOMPARE(t->tanim().pages[0].bands[1].objects.size(), 1);
    const ReportObject &o = memo(*t, 1, 0);
    QCOMPARE(int(o.kind), tur);
    QCOMPARE(o.name, ad);
    QCOMPARE(QRectF(o.x, o.y, o.width, o.height), sonuc);
    // Lines and pictures carry the default font too.
    QCOMPARE(o.font, ReportFont()); // Arial 10
    QCOMPARE(t->belge()->secim().nesneler, (QList<NesneYeri>{{1, 0}}));
    // Back to choosing: the next click selects instead of adding.
    QVERIFY(!g->ekliyor());
    QVERIFY(t->findChild<QAction *>(QStringLiteral("secEylem"))->isChecked());
}

void TstRaporTasarimci::kopyalaYapistir()
{
    RaporTasarimci *t = ac(form());
    sec(t->gorunum(), {0, 0});
    eylem(*t, "kopyalaEylem");
    // The copy is pasted into the same band 2 mm lower and to the right: (10, 5) becomes (12, 7).
    // It gets the first free name, Memo2, and becomes the selection.
    eylem(*t, "yapistirEylem");
    QCOMPARE(t->tanim().pages[0].bands[0].objects.size(), 2);
    const ReportObject &kopya = memo(*t, 0, 1);
    QCOMPARE(kopya.name, QStringLiteral("Memo2"));
    QCOMPARE(kopya.text, memo(*t).text);
    QCOMPARE(QPointF(kopya.x, kopya.y), QPointF(12, 7));
    QCOMPARE(t->belge()->secim().nesneler, (QList<NesneYeri>{{0, 1}}));
    // Cutting removes the selected copy and leaves Memo1.
    eylem(*t, "kesEylem");
    QCOMPARE(t->tanim().pages[0].bands[0].objects.size(), 1);
    QCOMPARE(memo(*t).name, QStringLiteral("Memo1"));
}

namespace {

// A stand-in for the scan of a pre-printed note form (201 x 109 mm): the
// wording with its blanks, the date blank of line 2 a little to the right of
// where the shipped template prints.
QImage ornekForm()
{
    // The picture is drawn at 6 px per mm, so every position below is given in millimetres of the
    // note form.
    constexpr double k = 6; // pixels per mm
    QImage img(int(201 * k), int(109 * k), QImage::Format_RGB32);
    img.fill(QColor(0xFB, 0xF6, 0xE8));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(int(2.6 * k));
    p.setFont(f);
    p.setPen(QColor(0x30, 0x30, 0x80));
    // yaz puts the text's baseline at the given millimetre point. bosluk draws a dotted blank and
    // then restores the solid pen for the next text.
    auto yaz = [&](double x, double y, const QString &t) { p.drawText(QPointF(x * k, y * k), t); };
    auto bosluk = [&](double x1, double x2, double y) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x80), 1.5, Qt::DotLine));
        p.drawLine(QPointF(x1 * k, y * k), QPointF(x2 * k, y * k));
        p.setPen(QColor(0x30, 0x30, 0x80));
    };
    yaz(14, 15, QStringLiteral("Ödeme Tarihi"));
    yaz(76, 15, QStringLiteral("Tutar"));
    yaz(150, 15, QStringLiteral("No"));
    // The three boxes of the first line, in millimetres.
    for (const QRectF &r : {QRectF(13, 16, 42, 8), QRectF(75, 16, 52, 8), QRectF(149, 16, 40, 8)})
        p.drawRect(QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k));
    yaz(14, 34, QStringLiteral("İş bu emre muharrer senedim"));
    bosluk(57, 69, 34);
    yaz(70, 34, QStringLiteral("mukabilinde"));
    bosluk(100, 144, 34);
    yaz(145, 34, QStringLiteral("tarihinde"));
    yaz(14, 41, QStringLiteral("Sayın :"));
    bosluk(27, 137, 41);
    yaz(138, 41, QStringLiteral("veyahut emrühavale"));
    bosluk(172, 187, 41);
    yaz(14, 48, QStringLiteral("yukarıda yazılı"));
    bosluk(40, 165, 48);
    yaz(166, 48, QStringLiteral("TL"));
    yaz(14, 55, QStringLiteral("ödeyeceği"));
    bosluk(32, 44, 55);
    yaz(45, 55, QStringLiteral("Bedeli"));
    bosluk(62, 92, 55);
    yaz(93, 55, QStringLiteral("ahzolunmuştur. İşbu bono vadesinde ödenmediği"));
    yaz(14, 62, QStringLiteral("takdirde müteakip bonolarında muacceliyet kesbedeceğini,"));
    yaz(14, 66, QStringLiteral("ihtilaf vukuunda"));
    bosluk(118, 173, 62);
    yaz(14, 69, QStringLiteral("mahkemelerinin selahiyetini şimdiden kabul eyleri"));
    bosluk(98, 110, 69);
    yaz(14, 77, QStringLiteral("Borçlu :"));
    yaz(14, 82, QStringLiteral("Adres :"));
    yaz(14, 93, QStringLiteral("V.D./No :"));
    yaz(14, 98, QStringLiteral("Kefil :"));
    p.drawRect(QRectF(150 * k, 75 * k, 40 * k, 25 * k));
    yaz(164, 79, QStringLiteral("İmza"));
    return img;
}

} // namespace

void TstRaporTasarimci::goruntu()
{
    // Pictures of the designer for a look by eye, with bsenet and a stand-in
    // form under it: KELVASA_TASARIM_GORUNTU=<base path>.
    const QString hedef = qEnvironmentVariable("KELVASA_TASARIM_GORUNTU");
    // This test runs only on request, since it writes screenshots and needs the source tree's
    // templates.
    if (hedef.isEmpty())
        QSKIP("KELVASA_TASARIM_GORUNTU not set");
    const QString bsenet =
        qEnvironmentVariable("KELVASA_SOURCE_DIR") + QStringLiteral("/Raporlar/bsenet.fr3");
    QDir().mkpath(QFileInfo(m_yol).absolutePath());
    QVERIFY(QFile::copy(bsenet, m_yol));
    ReportDefinition d;
    QVERIFY(d.load(m_yol));
    m_t = std::make_unique<RaporTasarimci>(d, m_yol, veriAlanlari);
    m_t->setYerlesimDosyasi(m_dir->filePath(QStringLiteral("Formlar.ini")));
    m_t->resize(1600, 1000);
    m_t->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_t.get()));
    QVERIFY(m_t->formResmiKoy(ornekForm()));
    SayfaGorunumu *g = m_t->gorunum();
    // Object 4 of band 0 is chosen, and the panel is shown for it.
    sec(g, {0, 4});
    QTest::qWait(20); // let the panel lay itself out for the selection
    QVERIFY(m_t->grab().save(hedef + QStringLiteral("-1.png")));
    // VadeUzun onto the form's date blank: 6 mm right, 1 mm down.
    const QPoint bas = g->nesnePikselde({0, 4}).center().toPoint();
    const double s = g->pikselMm();
    // The button is released only after the second screenshot, so -2.png shows the drag in
    // progress.
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, bas);
    QTest::mouseMove(g, bas + QPoint(qRound(3 * s), 0));
    QTest::mouseMove(g, bas + QPoint(qRound(6 * s), qRound(1 * s)));
    QVERIFY(m_t->grab().save(hedef + QStringLiteral("-2.png")));
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier,
                        bas + QPoint(qRound(6 * s), qRound(1 * s)));
    // After the release the object sits on the form's blank, snapped to whole millimetres.
    QCOMPARE(memo(*m_t, 0, 4).x, 90.0);
    QCOMPARE(memo(*m_t, 0, 4).y, 21.0);

    // A list template with its bands, one band chosen.
    ReportDefinition liste;
    QVERIFY(liste.load(qEnvironmentVariable("KELVASA_SOURCE_DIR") +
                       QStringLiteral("/Raporlar/VadeLis.fr3")));
    // The list template is opened with an empty path, so nothing it does can be saved over the
    // source tree.
    m_t = std::make_unique<RaporTasarimci>(liste, QString(), veriAlanlari);
    m_t->setYerlesimDosyasi(m_dir->filePath(QStringLiteral("Formlar.ini")));
    m_t->resize(1600, 1000);
    m_t->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_t.get()));
    QTest::mouseClick(m_t->gorunum(), Qt::LeftButton, Qt::NoModifier,
                      m_t->gorunum()->bantEtiketi(1).center().toPoint());
    QTest::qWait(20);
    QVERIFY(m_t->grab().save(hedef + QStringLiteral("-3.png")));
}

namespace {

QByteArray pngBaytlari(const QSize &boyut, const QColor &renk)
{
    // A plain colour with the top-left quarter dark blue, so the picture's orientation and scaling
    // show in a comparison. The painter is ended before the image is encoded as PNG into memory.
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(renk);
    QPainter p(&resim);
    p.fillRect(QRect(QPoint(0, 0), boyut / 2), Qt::darkBlue);
    p.end();
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return bayt;
}

// Objects whose look depends on every detail of the paint: padding, wrap,
// alignment, frames, fill, lines and a stored picture. Literal texts only,
// so that the designer and the engine have the same words to draw.
ReportDefinition cizimSayfasi()
{
    ReportDefinition d;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.paperWidth = 150;
    p.paperHeight = 80;
    // A text object of default kind, font and frame, at |r| in band millimetres.
    auto yazi = [](const QString &ad, const QString &metin, QRectF r) {
        ReportObject o;
        o.name = ad;
        o.text = metin;
        o.x = r.x();
        o.y = r.y();
        o.width = r.width();
        o.height = r.height();
        return o;
    };
    ReportBand ust;
    ust.name = QStringLiteral("PageHeader1");
    ust.type = BandType::PageHeader;
    ust.height = 20;
    ust.objects.append(
        yazi(QStringLiteral("Sol"), QStringLiteral("Ödeme Tarihi"), QRectF(0, 2, 30, 6)));
    ReportObject sag =
        yazi(QStringLiteral("Sag"), QStringLiteral("1.234.567,89"), QRectF(32, 2, 24, 6));
    sag.hAlign = HAlign::Right;
    sag.vAlign = VAlign::Center;
    sag.frame = FrameAll;
    sag.frameWidth = 1;
    sag.fillColor = QColor(0xE0, 0xE0, 0xE0);
    ust.objects.append(sag);
    // Fits in one line with half a millimetre of padding, not with one.
    ReportObject dar = yazi(QStringLiteral("Dar"), QStringLiteral("Kadıköy Moda Caddesi No 5"),
                            QRectF(58, 2, 40, 12));
    dar.font.size = 9.5;
    ust.objects.append(dar);
    ReportObject orta =
        yazi(QStringLiteral("Orta"), QStringLiteral("TAHSİLAT LİSTESİ"), QRectF(100, 2, 30, 16));
    orta.hAlign = HAlign::Center;
    orta.vAlign = VAlign::Bottom;
    orta.font.bold = true;
    orta.font.size = 12;
    orta.frame = FrameTop | FrameBottom;
    orta.textColor = QColor(0x80, 0, 0);
    ust.objects.append(orta);
    // A horizontal line with a height of 0, 130 mm long, at band y 19.
    ReportObject cizgi;
    cizgi.kind = ReportObject::Kind::Line;
    cizgi.name = QStringLiteral("Cizgi");
    cizgi.y = 19;
    cizgi.width = 130;
    cizgi.frameWidth = 1.5;
    ust.objects.append(cizgi);
    ReportBand baslik;
    baslik.name = QStringLiteral("ReportTitle1");
    baslik.type = BandType::ReportTitle;
    baslik.height = 40;
    ReportObject resim;
    resim.kind = ReportObject::Kind::Picture;
    resim.name = QStringLiteral("Resim");
    resim.x = 2;
    resim.y = 2;
    resim.width = 30;
    resim.height = 20;
    resim.pictureData = pngBaytlari(QSize(60, 30), QColor(0xC0, 0x20, 0x20));
    baslik.objects.append(resim);
    ReportObject uzun = yazi(QStringLiteral("Uzun"),
                             QStringLiteral("Bu senet bedeli nakden ahzolunmuştur; ihtilaf "
                                            "vukuunda İstanbul mahkemeleri yetkilidir."),
                             QRectF(40, 2, 45, 20));
    // Justified italic text that wraps across several lines of its 45 x 20 mm box.
    uzun.hAlign = HAlign::Justify;
    uzun.font.italic = true;
    baslik.objects.append(uzun);
    ReportObject tasan = yazi(QStringLiteral("Tasan"), QStringLiteral("Sığmayan uzun bir satır"),
                              QRectF(90, 2, 15, 5));
    // With no wrapping, the underlined text is wider than its 15 mm box.
    tasan.wordWrap = false;
    tasan.font.underline = true;
    baslik.objects.append(tasan);
    p.bands = {ust, baslik};
    d.pages.append(p);
    return d;
}

} // namespace

void TstRaporTasarimci::sayfaBasilacakGibiCizilir_data()
{
    QTest::addColumn<double>("yakinlik");
    QTest::newRow("%100") << 1.0;
    QTest::newRow("%150") << 1.5;
    QTest::newRow("%200") << 2.0;
}

void TstRaporTasarimci::sayfaBasilacakGibiCizilir()
{
    // The designer's page without its aids and the engine's page of the same
    // objects are the same picture, pixel for pixel.
    QFETCH(double, yakinlik);
    const ReportDefinition tanim = cizimSayfasi();
    RaporTasarimci *t = ac(tanim);
    SayfaGorunumu *g = t->gorunum();
    // The zoom is set directly, and design aids are turned off, so only what the engine prints is
    // drawn.
    g->setYakinlik(yakinlik);
    g->setTasarimYardimlari(false);
    const double s = g->pikselMm();
    const QPoint kose = g->mmdenPiksel({0, 0}).toPoint();
    // The page origin must fall on a whole pixel. Otherwise the grabbed rectangle would start
    // inside a pixel and the two pictures would be offset.
    QCOMPARE(QPointF(kose), g->mmdenPiksel({0, 0}));
    // 150 x 80 mm at the current scale, rounded to whole pixels; the engine's picture is made the
    // same size.
    const QSize boyut(qRound(150 * s), qRound(80 * s));
    const QImage tasarim =
        g->grab(QRect(kose, boyut)).toImage().convertToFormat(QImage::Format_RGB32);

    ReportEngine motor;
    motor.setDefinition(tanim);
    QVERIFY(motor.prepare());
    QVERIFY2(motor.errors().isEmpty(), qPrintable(motor.errors().join('\n')));
    QImage basilan(boyut, QImage::Format_RGB32);
    // Dots per metre are the widget's logical DPI divided by 0.0254 m per inch; 96 dpi gives 3780.
    // Point-sized fonts thus get the same pixel size on the image as on the view.
    const int noktaMetre = qRound(g->logicalDpiX() / 0.0254);
    basilan.setDotsPerMeterX(noktaMetre);
    basilan.setDotsPerMeterY(qRound(g->logicalDpiY() / 0.0254));
    basilan.fill(Qt::white);
    {
        QPainter p(&basilan);
        // The engine's first prepared page is painted at |s| pixels per millimetre, the same scale
        // as the view.
        paintPage(&p, motor.prepared().pages.at(0), s);
    }
    QCOMPARE(tasarim.size(), basilan.size());
    int farkli = 0;
    for (int y = 0; y < basilan.height(); ++y)
        for (int x = 0; x < basilan.width(); ++x)
            if (tasarim.pixel(x, y) != basilan.pixel(x, y))
                ++farkli;
    // On a difference, both pictures are saved in the test folder, which cleanup keeps when a test
    // fails.
    if (farkli) {
        tasarim.save(m_dir->filePath(QStringLiteral("tasarim.png")));
        basilan.save(m_dir->filePath(QStringLiteral("basilan.png")));
    }
    QVERIFY2(farkli == 0,
             qPrintable(
                 QStringLiteral("%1 piksel farklı; resimler: %2").arg(farkli).arg(m_dir->path())));

    // With the aids on, the same objects carry their outlines and the grid.
    g->setTasarimYardimlari(true);
    const QImage yardimli =
        g->grab(QRect(kose, boyut)).toImage().convertToFormat(QImage::Format_RGB32);
    // With the aids on, the view must differ from the picture without them.
    QVERIFY(yardimli != tasarim);
}

void TstRaporTasarimci::diyaloglarBetikle_data()
{
    QTest::addColumn<QString>("dugme"); // panel button or designer action
    // An invalid answer stands for cancelling the dialog.
    QTest::addColumn<QVariant>("cevap");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("baslik");

    QTest::newRow("yazı rengi") << "yaziRengiDugme" << QVariant(QColor(Qt::red))
                                << int(Diyalog::Tur::Renk) << "Yazı Rengi";
    QTest::newRow("zemin rengi") << "zeminRengiDugme" << QVariant(QColor(0x10, 0x80, 0x10))
                                 << int(Diyalog::Tur::Renk) << "Zemin Rengi";
    QTest::newRow("renkten vazgeç")
        << "zeminRengiDugme" << QVariant() << int(Diyalog::Tur::Renk) << "Zemin Rengi";
    QTest::newRow("resim yükle") << "resimYukleDugme" << QVariant(QStringLiteral("resim.png"))
                                 << int(Diyalog::Tur::DosyaAc) << "Resim Yükle";
    QTest::newRow("form resmi") << "formResmiEylem" << QVariant(QStringLiteral("resim.png"))
                                << int(Diyalog::Tur::DosyaAc) << "Form Resmi";
    QTest::newRow("farklı kaydet") << "kaydetEylem" << QVariant(QStringLiteral("yeni"))
                                   << int(Diyalog::Tur::DosyaKaydet) << "Şablonu Kaydet";
    QTest::newRow("kaydetmekten vazgeç")
        << "kaydetEylem" << QVariant() << int(Diyalog::Tur::DosyaKaydet) << "Şablonu Kaydet";
}

void TstRaporTasarimci::diyaloglarBetikle()
{
    QFETCH(QString, dugme);
    QFETCH(QVariant, cevap);
    QFETCH(int, tur);
    QFETCH(QString, baslik);

    Diyalog::betikBaslat();
    // Files named in the answer live in the test's folder.
    if (cevap.typeId() == QMetaType::QString) {
        const QString yol = m_dir->filePath(cevap.toString());
        if (yol.endsWith(QStringLiteral(".png"))) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pngBaytlari(QSize(20, 10), Qt::yellow));
        }
        cevap = yol;
    }
    Diyalog::cevapla(cevap);

    // Memo1 is a text, Picture1 a picture; a new report has no file yet.
    ReportDefinition tanim = form();
    // Picture1 is the first object of the data band, so the resimYukleDugme row selects {1, 0}.
    ReportObject resim;
    resim.kind = ReportObject::Kind::Picture;
    resim.name = QStringLiteral("Picture1");
    resim.width = 20;
    resim.height = 10;
    tanim.pages[0].bands[1].objects.append(resim);
    // The save rows open a report with no path, so saving has to ask for a file name. Adding a
    // band gives them a change to save.
    const bool yeni = dugme == QLatin1String("kaydetEylem");
    if (yeni) {
        m_t = std::make_unique<RaporTasarimci>(tanim, QString(), veriAlanlari);
        m_t->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_t.get()));
    } else {
        ac(tanim);
    }
    RaporTasarimci *t = m_t.get();
    sec(t->gorunum(),
        dugme == QLatin1String("resimYukleDugme") ? NesneYeri{1, 0} : NesneYeri{0, 0});
    if (yeni)
        eylem(*t, "bantEkleMasterData"); // something to save
    // A panel button with that name must be visible to be clicked; otherwise the name is a
    // designer action.
    if (auto *d = t->findChild<QPushButton *>(dugme)) {
        QVERIFY(d->isVisible());
        d->click();
    } else {
        eylem(*t, qPrintable(dugme));
    }

    // Exactly one dialog was asked for, of the expected type and title, and no message was shown.
    const auto sorulan = Diyalog::sorulanlar();
    QCOMPARE(sorulan.size(), 1);
    QCOMPARE(int(sorulan.first().tur), tur);
    QCOMPARE(sorulan.first().baslik, baslik);
    QVERIFY(Mesaj::metinler().isEmpty());

    const bool verildi = cevap.isValid();
    const ReportObject &o = memo(*t);
    if (dugme == QLatin1String("yaziRengiDugme"))
        QCOMPARE(o.textColor, QColor(Qt::red));
    else if (dugme == QLatin1String("zeminRengiDugme"))
        QCOMPARE(o.fillColor, verildi ? cevap.value<QColor>() : QColor());
    else if (dugme == QLatin1String("resimYukleDugme"))
        QVERIFY(!memo(*t, 1, 0).pictureData.isEmpty());
    else if (dugme == QLatin1String("formResmiEylem"))
        QCOMPARE(t->gorunum()->formResmi().size(), QSize(20, 10));
    else if (yeni) {
        // The answer "yeni" is saved as yeni.fr3 and becomes the designer's path. A cancel leaves
        // no file, no path, and the template still changed.
        QCOMPARE(QFile::exists(cevap.toString() + QStringLiteral(".fr3")), verildi);
        QCOMPARE(t->yol().isEmpty(), !verildi);
        QCOMPARE(t->degisti(), !verildi);
    }
}

// The designer's keys, pressed with the page in front of the user and Memo1
// chosen: zoom and the template's pages take keys of their own, and the keys
// the page already had still work there.
void TstRaporTasarimci::tuslar_data()
{
    QTest::addColumn<int>("tus");
    QTest::addColumn<int>("ek");
    QTest::addColumn<QString>("etki");
    const int yok = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << ctrl << "büyür";
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << "büyür";
    QTest::newRow("Ctrl+minus") << int(Qt::Key_Minus) << ctrl << "küçülür";
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << "%100";
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << ctrl << "sayfa 1";
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << "sayfa 0";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << "kaydedilir";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "geri alınır";
    QTest::newRow("Right") << int(Qt::Key_Right) << yok << "sağa kayar";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << yok << "silinir";
}

void TstRaporTasarimci::tuslar()
{
    QFETCH(int, tus);
    QFETCH(int, ek);
    QFETCH(QString, etki);
    ReportDefinition tanim = form();
    // A second page gives Ctrl+PgDn and Ctrl+PgUp somewhere to go.
    tanim.pages.append(ReportDefinition::newPage(QStringLiteral("Page2")));
    RaporTasarimci *t = ac(tanim);
    t->activateWindow();
    // The window must be active, or the key shortcuts do not reach it.
    QVERIFY(QTest::qWaitForWindowActive(t));
    SayfaGorunumu *g = t->gorunum();
    auto *sekmeler = t->findChild<QTabBar *>(QStringLiteral("sayfaSekmeleri"));
    QVERIFY(sekmeler);
    QCOMPARE(sekmeler->count(), 2);
    // The PgUp row starts on the second page. That page has no bands, so choosing Memo1 is skipped
    // for that row.
    if (etki == QStringLiteral("sayfa 0"))
        sekmeler->setCurrentIndex(1);
    QCOMPARE(t->belge()->secim().sayfa, sekmeler->currentIndex());
    auto *yakinlik = t->findChild<QComboBox *>(QStringLiteral("yakinlikKutu"));
    if (etki == QStringLiteral("%100"))
        yakinlik->setCurrentIndex(yakinlik->findData(2.0));
    if (etki == QStringLiteral("geri alınır") || etki == QStringLiteral("kaydedilir"))
        eylem(*t, "tumunuSecEylem");
    if (etki != QStringLiteral("sayfa 0")) {
        sec(g, {0, 0});
        QCOMPARE(t->belge()->secim().nesneler, (QList<NesneYeri>{{0, 0}}));
    }
    if (etki == QStringLiteral("geri alınır") || etki == QStringLiteral("kaydedilir"))
        QTest::keyClick(g, Qt::Key_Down); // a change to undo or to save
    // The keys are pressed with the page view focused, as a user working on the page would have
    // it.
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    const double oncekiYakinlik = g->yakinlik();
    const ReportDefinition once = t->tanim();

    QTest::keyClick(g, Qt::Key(tus), Qt::KeyboardModifiers(ek));

    if (etki == QStringLiteral("büyür")) {
        QVERIFY(g->yakinlik() > oncekiYakinlik);
    } else if (etki == QStringLiteral("küçülür")) {
        QVERIFY(g->yakinlik() < oncekiYakinlik);
    } else if (etki == QStringLiteral("%100")) {
        QCOMPARE(g->yakinlik(), 1.0);
    } else if (etki.startsWith(QStringLiteral("sayfa "))) {
        // The expected tab index is the number after "sayfa ".
        const int beklenen = etki.mid(6).toInt();
        QCOMPARE(sekmeler->currentIndex(), beklenen);
        QCOMPARE(t->belge()->secim().sayfa, beklenen);
    } else if (etki == QStringLiteral("kaydedilir")) {
        QVERIFY(!t->degisti());
        ReportDefinition okunan;
        QVERIFY(okunan.load(m_yol));
        QCOMPARE(okunan.pages.at(0).bands.at(0).objects.at(0).y, memo(*t).y);
    } else if (etki == QStringLiteral("geri alınır")) {
        QCOMPARE(memo(*t).y, 5.0);
    } else if (etki == QStringLiteral("sağa kayar")) {
        // Right moves the object; it neither scrolls nor zooms.
        QVERIFY(memo(*t).x > once.pages.at(0).bands.at(0).objects.at(0).x);
        QCOMPARE(g->yakinlik(), oncekiYakinlik);
    } else if (etki == QStringLiteral("silinir")) {
        QVERIFY(t->tanim().pages.at(0).bands.at(0).objects.isEmpty());
    } else {
        QFAIL("bilinmeyen etki");
    }
    // No key of the list brings up a message.
    QVERIFY(Mesaj::gosterilenler().isEmpty());
}

void TstRaporTasarimci::ctrlTekerlekYakinlastirir()
{
    RaporTasarimci *t = ac(form());
    auto *kaydirma = t->findChild<QScrollArea *>(QStringLiteral("sayfaKaydirma"));
    QVERIFY(kaydirma);
    QWidget *vp = kaydirma->viewport();
    // The wheel events go to the centre of the scroll area's viewport.
    const QPointF nokta(vp->width() / 2.0, vp->height() / 2.0);
    auto tekerlek = [&](int dy, Qt::KeyboardModifiers ek) {
        // angleDelta is (0, |dy|); 120 is one notch of a usual mouse wheel, positive upwards.
        QWheelEvent e(nokta, vp->mapToGlobal(nokta), QPoint(), QPoint(0, dy), Qt::NoButton, ek,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    const double ilk = t->gorunum()->yakinlik();
    tekerlek(120, Qt::ControlModifier);
    QVERIFY(t->gorunum()->yakinlik() > ilk);
    // One notch in and two out ends below the starting zoom.
    tekerlek(-120, Qt::ControlModifier);
    tekerlek(-120, Qt::ControlModifier);
    QVERIFY(t->gorunum()->yakinlik() < ilk);
    const double son = t->gorunum()->yakinlik();
    // Without Ctrl the wheel leaves the zoom as it was.
    tekerlek(-120, Qt::NoModifier); // scrolls only
    QCOMPARE(t->gorunum()->yakinlik(), son);
}

void TstRaporTasarimci::aracCubugundaSimgelerVeIpuclari()
{
    RaporTasarimci *t = ac(form());
    auto *cubuk = t->findChild<QToolBar *>(QStringLiteral("tasarimAraclari"));
    QVERIFY(cubuk);
    int komutlar = 0;
    for (QAction *a : cubuk->actions()) {
        if (a->isSeparator())
            continue;
        auto *d = qobject_cast<QToolButton *>(cubuk->widgetForAction(a));
        // Actions shown as other widgets (the grid and zoom boxes) have no tool button and are not
        // counted.
        if (!d)
            continue; // the grid and zoom boxes
        ++komutlar;
        const QString ad = a->objectName().isEmpty() ? d->text() : a->objectName();
        // The icon must also give a real pixmap at 20 px, not merely be set.
        QVERIFY2(!d->icon().isNull() && !d->icon().pixmap(20).isNull(), qPrintable(ad));
        // The tooltip must say more than the button's text with its '&' removed.
        QVERIFY2(!d->toolTip().isEmpty() && d->toolTip() != d->text().remove(u'&'), qPrintable(ad));
    }
    QVERIFY(komutlar >= 14);
    auto *kaydet = t->findChild<QAction *>(QStringLiteral("kaydetEylem"));
    // The save tooltip ends with the shortcut as the platform writes it.
    QCOMPARE(kaydet->toolTip(),
             QStringLiteral("Şablonu dosyasına kaydeder (%1)")
                 .arg(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText)));
}

// QtWidgets is included, so QTEST_MAIN creates the QApplication the windows above need.
QTEST_MAIN(TstRaporTasarimci)
#include "tst_rapor_tasarimci.moc"
