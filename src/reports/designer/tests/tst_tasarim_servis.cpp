/*
 * Runs the design command from start to finish through the report service and the installed
 * designer. init points the program folder at a temporary directory and installs the designer
 * hook, and cleanup undoes both in reverse order, so each test gets its own folder and hook. The
 * test asks to design a template that does not exist, so the service must warn and open an empty
 * designer. It then draws one text object, saves, and checks that a plain load reads the same
 * definition back with no warning.
 */
#include "mesaj.h"
#include "paths.h"
#include "raporservisi.h"
#include "raportasarimci.h"
#include "sayfagorunumu.h"
#include "tasarimbelgesi.h"
#include "testgui.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Rapor;
using namespace Tasarim;

// The design command of a printing window as the program runs it: the report
// service finds the template, and the designer installed in it edits and saves.
class TstTasarimServis : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eksikSablonUyariVeBosTasarim();

private:
    // Temporary program folder, recreated for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Program folder as it was before init, restored by cleanup.
    QString m_eskiKlasor;
    // Created fresh in init and destroyed in cleanup, so each test has its own instance.
    std::optional<MesajBetigi> m_betik;
};

void TstTasarimServis::init()
{
    m_betik.emplace();
    m_dir = std::make_unique<QTemporaryDir>();
    m_eskiKlasor = ProgramKlasoru();
    // Redirects the program folder to the temporary directory and creates its Raporlar subfolder
    // before the test runs.
    setProgramKlasoru(m_dir->path());
    QDir(m_dir->path()).mkpath(QStringLiteral("Raporlar"));
    // Installs the hook that the report service calls to design a report; it opens RaporTasarla on
    // the given engine and parent.
    setRaporTasarimcisi([](ReportEngine &rapor, QWidget *parent) { RaporTasarla(parent, rapor); });
}

void TstTasarimServis::cleanup()
{
    // Undoes init in reverse order: the hook is removed first, then the old folder is restored.
    setRaporTasarimcisi(nullptr);
    setProgramKlasoru(m_eskiKlasor);
    // Keeps the temporary folder after a failure so that the saved files can be inspected.
    if (QTest::currentTestFailed())
        m_dir->setAutoRemove(false);
    m_dir.reset();
    m_betik.reset();
}

void TstTasarimServis::eksikSablonUyariVeBosTasarim()
{
    ReportEngine rapor;
    // The first lambda starts the design command and the second receives the opened designer; a
    // false result ends the test here.
    if (!modalda<RaporTasarimci>(
            [&] { RaporTasarla(rapor, QStringLiteral("Yeni"), nullptr); },
            [](RaporTasarimci *t) {
                // The warning came first; the designer is on an empty A4 report.
                QCOMPARE(Mesaj::metinler(),
                         QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
                QCOMPARE(t->tanim().pages.size(), 1);
                QVERIFY(t->tanim().pages[0].bands.isEmpty());
                t->findChild<QAction *>(QStringLiteral("bantEkleReportTitle"))->trigger();
                t->findChild<QAction *>(QStringLiteral("metinEylem"))->trigger();
                SayfaGorunumu *g = t->gorunum();
                // The click at paper (25, 12) mm falls in the new title band, whose top is the 10
                // mm top margin, so the object lands at (25 - 10, 12 - 10) = (15, 2).
                QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier,
                                  g->mmdenPiksel(QPointF(25, 12)).toPoint());
                t->findChild<QAction *>(QStringLiteral("kaydetEylem"))->trigger();
                // After the save the designer reports no unsaved changes, so kapat closes it.
                QVERIFY(!t->degisti());
                QVERIFY(t->kapat());
            }))
        return;

    // The very next load reads what was saved, without a warning now.
    Mesaj::temizle();
    ReportEngine sonraki;
    QVERIFY(RaporYukle(sonraki, QStringLiteral("Yeni")));
    QVERIFY(Mesaj::metinler().isEmpty());
    QCOMPARE(sonraki.definition().pages.size(), 1);
    QCOMPARE(sonraki.definition().pages[0].bands.size(), 1);
    const ReportObject &o = sonraki.definition().pages[0].bands[0].objects.value(0);
    QCOMPARE(QPointF(o.x, o.y), QPointF(15, 2));
    // The designer wrote its result back into the engine it was given, and that result matches
    // what was loaded from disk.
    QCOMPARE(std::as_const(rapor).definition(), sonraki.definition());
}

QTEST_MAIN(TstTasarimServis)
#include "tst_tasarim_servis.moc"
