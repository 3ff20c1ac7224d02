// Ending the program from outside (a desktop logout, `kill`): SIGTERM closes
// it cleanly once the database is attached, without the exit question and
// without committing anything half-done.
#include "Ana.h"
#include "kapanis.h"
#include "mesaj.h"
#include "paths.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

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
    d.attach({veritabani, "SYSDBA", "x", "UTF8", 5});
    fb::Query q(d);
    q.prepare(sql);
    q.open();
    q.next();
    return q.value(0).toInt();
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
            TAnaForm ana;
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
                ::raise(SIGTERM);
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
