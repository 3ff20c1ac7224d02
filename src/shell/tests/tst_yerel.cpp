// The program on a Turkish desktop: the real executable started under
// tr_TR.UTF-8 and under C.UTF-8 (a server's or a technician's shell), first
// and second start, server and client mode, in a folder whose name has the
// Turkish dotted and dotless i; and the C library locale the engine is given.
#include "dm.h"
#include "fb.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTest>

#include <cctype>
#include <clocale>

namespace {

struct Sonuc
{
    bool bitti = false;
    int kod = -1;
    QString cikti;
};

// Starts a copy of the program in its own folder under the given locale;
// every message is recorded and the copy ends at the login window.
Sonuc calistir(const QString &klasor, const QString &yerel)
{
    QProcess p;
    p.setProgram(klasor + QStringLiteral("Kelvasa"));
    p.setWorkingDirectory(klasor);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &ad : env.keys())
        if (ad.startsWith(QStringLiteral("LC_")) || ad == QStringLiteral("LANGUAGE"))
            env.remove(ad);
    env.insert(QStringLiteral("LANG"), yerel);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KELVASA_GIRIS_DENEMESI"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start();
    Sonuc s;
    s.bitti = p.waitForStarted(10000) && p.waitForFinished(60000);
    if (!s.bitti) {
        p.kill();
        p.waitForFinished(5000);
    }
    s.kod = p.exitCode();
    s.cikti = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return s;
}

bool programiKopyala(const QString &klasor)
{
    const QString program = klasor + QStringLiteral("Kelvasa");
    return QDir().mkpath(klasor) && QFile::copy(QStringLiteral(KELVASA_PROGRAMI), program) &&
           QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TstYerel : public QObject
{
    Q_OBJECT

private slots:
    // The suite itself runs under the Turkish locale; a machine without it
    // would silently test the C locale instead.
    void testlerTurkceYereldeKosar()
    {
        QCOMPARE(QLocale::system().language(), QLocale::Turkish);
        const QByteArray zaman = std::setlocale(LC_TIME, nullptr);
        QVERIFY2(zaman.startsWith("tr_TR"), zaman.constData());
    }

    // The engine is handed the C library's character and number rules of C
    // (Turkish toupper('i') is 'i'); the user's messages and time stay.
    void motorCKarakterKurallariylaCalisir()
    {
        {
            TestVeritabani tv;
            QVERIFY(tv.dm().NVDB.isAttached());
        }
        QCOMPARE(std::toupper('i'), int('I'));
        QCOMPARE(std::tolower('I'), int('i'));
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray("."));
        const QByteArray zaman = std::setlocale(LC_TIME, nullptr);
        QVERIFY2(zaman.startsWith("tr_TR"), zaman.constData());
    }

    void ilkVeIkinciAcilis_data()
    {
        QTest::addColumn<QString>("yerel");
        QTest::newRow("Türkçe") << QStringLiteral("tr_TR.UTF-8");
        QTest::newRow("C") << QStringLiteral("C.UTF-8");
    }

    // Server mode: the first start creates the database and says so once,
    // the second opens it; both reach the login window.
    void ilkVeIkinciAcilis()
    {
        QFETCH(QString, yerel);
        TestKlasoru k;
        const QString klasor = k.yol() + QStringLiteral("İşyeri ılık/");
        QVERIFY(programiKopyala(klasor));

        const Sonuc ilk = calistir(klasor, yerel);
        QVERIFY2(ilk.bitti && ilk.kod == 0, qPrintable(ilk.cikti));
        QVERIFY2(ilk.cikti.contains(QStringLiteral("mesaj: İlk açılış: yeni ve boş bir "
                                                   "veritabanı oluşturuldu.")),
                 qPrintable(ilk.cikti));
        QVERIFY2(ilk.cikti.split(u'\n').contains(QStringLiteral("giris: SERVER NERVIO")),
                 qPrintable(ilk.cikti));
        QVERIFY(QFileInfo::exists(klasor + QStringLiteral("NVData/Kelvasa.Fdb")));

        const Sonuc ikinci = calistir(klasor, yerel);
        QVERIFY2(ikinci.bitti && ikinci.kod == 0, qPrintable(ikinci.cikti));
        QVERIFY2(!ikinci.cikti.contains(QStringLiteral("mesaj: ")), qPrintable(ikinci.cikti));
        QVERIFY2(ikinci.cikti.split(u'\n').contains(QStringLiteral("giris: SERVER NERVIO")),
                 qPrintable(ikinci.cikti));
    }

    void istemciKipi_data() { ilkVeIkinciAcilis_data(); }

    // Client mode: the copy reaches the server's database through the
    // loopback server and creates nothing of its own.
    void istemciKipi()
    {
        QFETCH(QString, yerel);
        const QString sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru k;
        const QString dosya = SunucuKopyasi(k);
        QVERIFY(!dosya.isEmpty());
        const QString klasor = k.yol() + QStringLiteral("koltuk/");
        QVERIFY(programiKopyala(klasor));
        QVERIFY(QDir().mkpath(klasor + QStringLiteral("IniFile")));
        QFile ini(klasor + QStringLiteral("IniFile/Server.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[SERVER OPTIMIZE]\r\nClient=1\r\nIP=%1\r\nDizin=%2\r\n"
                                 "VeritabaniKullanicisi=KELVASA\r\nVeritabaniSifresi=%3\r\n")
                      .arg(sunucu, QFileInfo(dosya).path(), TestKoltukSifresi())
                      .toUtf8());
        ini.close();

        const Sonuc s = calistir(klasor, yerel);
        QVERIFY2(s.bitti && s.kod == 0, qPrintable(s.cikti));
        QVERIFY2(!s.cikti.contains(QStringLiteral("mesaj: ")), qPrintable(s.cikti));
        QVERIFY2(s.cikti.split(u'\n').contains(QStringLiteral("giris: CLIENT NERVIO")),
                 qPrintable(s.cikti));
        QVERIFY(!QFile::exists(klasor + QStringLiteral("NVData")));
    }
};

QTEST_MAIN(TstYerel)
#include "tst_yerel.moc"
