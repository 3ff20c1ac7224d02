// Ending the program from outside (a desktop logout, `kill`): SIGTERM closes
// it cleanly once the database is attached, without the exit question and
// without committing anything half-done.
#include "anapencere.h"
#include "disaridan.h"
#include "diyalog.h"
#include "gecmis.h"
#include "kapanis.h"
#include "mesaj.h"
#include "paths.h"
#include "testsupport.h"
#include "yedek.h"
#include "yedekislemi.h"
#include "yedekleme.h"
#include "yedekpenceresi.h"
#include "yedekveri.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether some engine holds the database file (as an attached engine does).
bool tutuluyor(const QString &yol)
{
    const int fd = ::open(QFile::encodeName(yol).constData(), O_RDWR);
    if (fd < 0)
        return false;
    const bool tutulu = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return tutulu;
}

int say(const QString &veritabani, const QString &sql)
{
    fb::Database d;
    d.attach({veritabani, "SYSDBA", "x", "UTF8", 5, 0, 0, {}});
    fb::Query q(d);
    q.prepare(sql);
    q.open();
    q.next();
    return q.value(0).toInt();
}

// Ends the test process when |bitti| is not set within |sn| seconds: a hang
// fails the test at once rather than waiting for ctest.
class Bekci
{
public:
    explicit Bekci(const char *ne, int sn = 30)
        : m_is([this, ne, sn] {
              for (int i = 0; i < sn * 20 && !m_bitti; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              if (!m_bitti) {
                  std::fprintf(stderr, "FAIL!  : %s did not end within %d s\n", ne, sn);
                  std::_Exit(1);
              }
          })
    {}
    ~Bekci()
    {
        m_bitti = true;
        m_is.join();
    }

private:
    std::atomic<bool> m_bitti{false};
    std::thread m_is;
};

// After an ending from outside, the next test starts as the process did.
void kapanistanDon()
{
    setDisaridanKapaniyor(false);
    KapanisSonu = [] { QCoreApplication::exit(0); };
    // QCoreApplication::exit() leaves every later event loop ending at once
    // until the application's own loop has run again.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

class TstKapanis : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

private slots:
    void init() { betik.emplace(); }
    void cleanup() { betik.reset(); }

    void sigtermClosesMainWindowAndRollsBackHalfDoneWork()
    {
        int bitti = 0;
        KapanisSonu = [&] { ++bitti; };
        QString veritabani;
        {
            TestVeritabani db;
            veritabani = db.klasor().veritabani();
            TDm &dm = db.dm();
            testMusterisiEkle(dm, "KAYITLI");
            TAnaForm ana(dm);
            ana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ana));
            KapanisSinyaliniKur();
            {
                // A unit that has posted but not committed yet, and an edit
                // not posted at all, when the signal comes.
                TDm::IslemBirimi birim(dm);
                testMusterisiEkle(dm, "YARIM");
                dm.CariTB->edit();
                dm.CariTB->setValue("TEL1", "555");
                ::kill(::getpid(), SIGTERM);
                QTRY_COMPARE_WITH_TIMEOUT(bitti, 1, 5000);
            }
            QVERIFY(!ana.isVisible());
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
            QVERIFY(!dm.NVDB.isAttached());
            QVERIFY(!tutuluyor(veritabani));
            // The layouts were saved as on any exit.
            QVERIFY(QFile::exists(IniKlasoru() + "MusListe.ini"));
            QCOMPARE(say(veritabani, "SELECT COUNT(*) FROM CARI WHERE CARI_ADI = 'KAYITLI'"), 1);
            QCOMPARE(say(veritabani, "SELECT COUNT(*) FROM CARI WHERE CARI_ADI = 'YARIM'"), 0);
            QCOMPARE(say(veritabani, "SELECT COUNT(*) FROM CARI WHERE TEL1 = '555'"), 0);
        }
    }

    // SIGTERM during a backup in the backup window: the work stops, the
    // half-written file is removed, nothing more is said, and the event loops
    // end (the worker no longer waits for the window's thread while that
    // thread waits for it).
    void sigtermDuringBackup()
    {
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (host.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        int bitti = 0;
        KapanisSonu = [&] {
            ++bitti;
            QCoreApplication::exit(0);
        };
        TestVeritabani db;
        yedekVerisiYaz(db.dm().NVDB, 400);
        const QString baglanti = sunucuKopyasi(db);
        QVERIFY(!baglanti.isEmpty());
        db.dm().baglan(baglanti);
        KapanisSinyaliniKur();
        QTemporaryDir d;
        {
            TYedekForm f;
            f.show();
            f.KlasorEdit->setText(d.path());
            // The signal as soon as the first line is on the screen.
            connect(f.IlerlemeBar, &QProgressBar::valueChanged, this, [](int v) {
                if (v == 1)
                    ::kill(::getpid(), SIGTERM);
            });
            Bekci bekci("the backup after SIGTERM");
            // The owner's password, which a seat's backup asks for.
            Diyalog::cevapla(TestSahipSifresi());
            QTest::mouseClick(f.KaydetBtn, Qt::LeftButton);
        }
        const bool kapaniyor = DisaridanKapaniyor();
        kapanistanDon();
        QCOMPARE(bitti, 1);
        QVERIFY(kapaniyor);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{});
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
    }

    // SIGTERM during a restore, while the backup goes into a file of its
    // own: the work stops there, the database is as it was, and the program
    // is not started again.
    void sigtermDuringRestore()
    {
        int bitti = 0;
        KapanisSonu = [&] {
            ++bitti;
            QCoreApplication::exit(0);
        };
        QList<YenidenBaslatmaKomutu> baslatmalar;
        ProgramiYenidenBaslat = [&](const YenidenBaslatmaKomutu &k) { baslatmalar << k; };
        TestVeritabani db;
        yedekVerisiYaz(db.dm().NVDB, 400);
        QTemporaryDir d;
        const QString dosya = d.filePath("a.fbk");
        VeritabaniniYedekle(BaglantininYedekHedefi(db.dm()), dosya, true, {});
        db.sql("DELETE FROM TAHSILAT");
        const QStringList iz = yedekParmakIzi(db.dm().NVDB);
        KapanisSinyaliniKur();
        {
            TYedekForm f;
            f.show();
            f.PageControl1->setCurrentIndex(1);
            Diyalog::cevapla(dosya);
            f.DosyaBtn->click();
            Mesaj::cevapla(Mesaj::Cevap::Evet);
            connect(f.GeriIlerlemeBar, &QProgressBar::valueChanged, this, [](int v) {
                if (v == 1)
                    ::kill(::getpid(), SIGTERM);
            });
            Bekci bekci("the restore after SIGTERM");
            QTest::mouseClick(f.GeriYukleBtn, Qt::LeftButton);
        }
        kapanistanDon();
        QCOMPARE(bitti, 1);
        QVERIFY(baslatmalar.isEmpty());
        // Only the question before the work.
        QCOMPARE(Mesaj::metinler().size(), 1);
        const QString vt = db.klasor().veritabani();
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(vt)));
        db.dm().baglan(vt);
        QCOMPARE(yedekParmakIzi(db.dm().NVDB), iz);
    }

    // SIGTERM at any moment of a restore in server mode, in the program's own
    // process: it ends within a few seconds, cleanly (status 0, nothing said,
    // not started again, however long the engine would go on); the database
    // is whole, the old one or, past the point of no return, the restored
    // one; and the next start removes a half-restored file.
    void sigtermEndsRestoringProgram_data()
    {
        QTest::addColumn<int>("satir");
        QTest::newRow("first line") << 1;
        QTest::newRow("line 5") << 5;
        QTest::newRow("line 30") << 30;
        QTest::newRow("line 90") << 90;
        QTest::newRow("line 200") << 200;
    }
    void sigtermEndsRestoringProgram()
    {
        QFETCH(int, satir);
        TestKlasoru k;
        const QString vt = k.veritabani();
        QTemporaryDir d;
        const QString yedek = d.filePath("a.fbk");
        QStringList once, sonra;
        {
            TDm dm;
            dm.baglan(vt);
            yedekVerisiYaz(dm.NVDB, 600);
            once = yedekParmakIzi(dm.NVDB);
            VeritabaniniYedekle(YedekHedefi::kur(vt, kYerelSahip, QString()), yedek, true, {});
            yedekVerisiYaz(dm.NVDB, 3, 900);
            sonra = yedekParmakIzi(dm.NVDB);
            dm.baglantiyiKapat();
        }
        QProcess p;
        p.setProgram(QStringLiteral(KELVASA_GERIYUKLEME_PENCERESI));
        p.setArguments({k.yol(), yedek});
        p.start();
        QVERIFY(p.waitForStarted(10000));
        QByteArray cikti;
        bool gonderildi = false;
        QElapsedTimer t;
        t.start();
        while (p.state() == QProcess::Running && t.elapsed() < 60000) {
            p.waitForReadyRead(50);
            cikti += p.readAllStandardOutput();
            if (cikti.contains(QStringLiteral("satir %1\n").arg(satir).toUtf8())) {
                ::kill(pid_t(p.processId()), SIGTERM);
                gonderildi = true;
                break;
            }
        }
        QElapsedTimer bitis;
        bitis.start();
        const bool bitti = p.waitForFinished(15000);
        const qint64 sure = bitis.elapsed();
        if (!bitti) {
            p.kill();
            p.waitForFinished(5000);
        }
        cikti += p.readAllStandardOutput();
        if (!gonderildi)
            QSKIP("the restore had fewer lines");
        QVERIFY2(bitti, "the program did not end after SIGTERM");
        QVERIFY2(sure < 5000, qPrintable(QString::number(sure)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // Only the question before the work was put.
        QVERIFY2(cikti.contains("son\n") && !cikti.contains("yeniden") &&
                     cikti.count("mesaj:") == 1,
                 cikti.constData());
        // The next start.
        const QString onarim = YarimKalanGeriYuklemeyiTamamla(vt, kYerelSahip, QString());
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(vt)));
        TDm dm;
        dm.baglan(vt);
        const QStringList simdi = yedekParmakIzi(dm.NVDB);
        QVERIFY2(simdi == sonra || (simdi == once && QFile::exists(OncekiVeritabaniDosyasi(vt))),
                 qPrintable(onarim));
        const ZincirDenetimi z = ZinciriDenetle(dm.NVDB);
        QVERIFY2(z.saglam, qPrintable(z.aciklama));
        dm.baglantiyiKapat();
    }

    // A message box of the start-up (here: a folder with NVData/ but no
    // database) ends with the program on SIGTERM; the failed attach has put
    // the engine's own handler in place, which does nothing with it.
    void sigtermDuringStartupMessage()
    {
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("NVData"));
        QVERIFY(QDir(k).mkpath("IniFile"));
        const QString program = k + "Kelvasa";
        QVERIFY(QFile::copy(QStringLiteral(KELVASA_PROGRAMI), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        p.setProgram(program);
        p.setWorkingDirectory(k);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start();
        QVERIFY(p.waitForStarted(10000));
        // The splash waits a second, then tries to attach and shows the box.
        QTest::qWait(3000);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), SIGTERM);
        const bool bitti = p.waitForFinished(10000);
        if (!bitti) {
            p.kill();
            p.waitForFinished(5000);
        }
        QVERIFY2(bitti, "the program ignored SIGTERM at its start-up message");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    }

    // The program itself, offscreen in a program folder of its own: once it
    // has attached (the login window is up), SIGTERM ends it at once.
    void programEndsOnSigterm()
    {
        TestKlasoru k;
        const QString program = k.yol() + "Kelvasa";
        QVERIFY(QFile::copy(QStringLiteral(KELVASA_PROGRAMI), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        p.setProgram(program);
        p.setWorkingDirectory(k.yol());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start();
        QVERIFY(p.waitForStarted(10000));
        QElapsedTimer t;
        t.start();
        while (!tutuluyor(k.veritabani()) && p.state() == QProcess::Running && t.elapsed() < 30000)
            QTest::qWait(50);
        const bool baglandi = tutuluyor(k.veritabani());
        // The handler goes in right after the attach; the splash waits a second more.
        QTest::qWait(300);
        ::kill(pid_t(p.processId()), SIGTERM);
        const bool bitti = p.waitForFinished(10000);
        if (!bitti) {
            p.kill();
            p.waitForFinished(5000);
        }
        QVERIFY(baglandi);
        QVERIFY2(bitti, "the program ignored SIGTERM");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!tutuluyor(k.veritabani()));
    }
};

QTEST_MAIN(TstKapanis)
#include "tst_kapanis.moc"
