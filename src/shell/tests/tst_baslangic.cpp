// Start-up: the connection settings file, the splash's connection in server
// and client mode, and the login window.
#include "acilispenceresi.h"
#include "capa.h"
#include "dm.h"
#include "eskivt.h"
#include "fb.h"
#include "gecmis.h"
#include "girispenceresi.h"
#include "inifile.h"
#include "mesaj.h"
#include "paths.h"
#include "semadenetimi.h"
#include "sifre.h"
#include "surum.h"
#include "testsupport.h"
#include "yedek.h"
#include "yenivt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cmath>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The file's permission bits.
int mod(const QString &yol)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(yol).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The contrast ratio of two colours as WCAG defines it (1 to 21).
double kontrast(const QColor &a, const QColor &b)
{
    const auto parlaklik = [](const QColor &c) {
        const auto kanal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double x = parlaklik(a), y = parlaklik(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
} // namespace

#include <optional>

class TstBaslangic : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

    void serverIni(const QString &folder, const QStringList &lines,
                   const QString &kodlama = QStringLiteral("utf8"))
    {
        QFile f(folder + "IniFile/Server.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QString metin = lines.join("\r\n");
        if (kodlama == "utf8") {
            f.write(metin.toUtf8());
        } else if (kodlama == "utf8 bom") {
            f.write("\xEF\xBB\xBF" + metin.toUtf8());
        } else {
            // As Notepad saves "Unicode": UTF-16, little-endian, with the mark
            // (or big-endian, or without it).
            const bool be = kodlama.contains("be");
            QStringEncoder e(be ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
            if (!kodlama.contains("no bom"))
                f.write(be ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE"));
            f.write(e.encode(metin));
        }
    }
    // Runs the splash to its end; returns whether it connected.
    bool splash()
    {
        TAcForm f;
        f.exec();
        return f.basarili();
    }

private slots:
    void initTestCase() { TAcForm::bekleme = 1; }
    void init() { betik.emplace(); }
    void cleanup()
    {
        if (Dm)
            Dm->baglantiyiKapat();
        betik.reset();
    }
    void cleanupTestCase()
    {
        delete Dm;
        Dm = nullptr;
    }

    void serverIniVariants_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("client");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kodlama");
        QTest::newRow("no file") << QStringList() << false << "NVData/Kelvasa.Fdb"
                                 << "utf8";
        QTest::newRow("no section")
            << QStringList{"[BASKA]", "Client=1"} << false << "NVData/Kelvasa.Fdb"
            << "utf8";
        QTest::newRow("client") << QStringList{"[SERVER OPTIMIZE]", "Client=1", "IP=192.168.1.5",
                                               "Dizin=C:\\Kelvasa\\NVData"}
                                << true << "192.168.1.5:C:\\Kelvasa\\NVData\\Kelvasa.Fdb"
                                << "utf8";
        QTest::newRow("client, unix folder")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1", "IP=10.0.0.2", "Dizin=/srv/kelvasa"}
            << true << "10.0.0.2:/srv/kelvasa/Kelvasa.Fdb"
            << "utf8";
        QTest::newRow("zero with address")
            << QStringList{"[SERVER OPTIMIZE]", "Client=0", "IP=192.168.1.5"} << false
            << "NVData/Kelvasa.Fdb"
            << "utf8";
        // The values people write mean what they say.
        const QString uzak = "10.0.0.2:/srv/kelvasa/Kelvasa.Fdb";
        const QStringList adres{"IP=10.0.0.2", "Dizin=/srv/kelvasa"};
        QTest::newRow("true") << QStringList{"[server optimize]", "client=true"} + adres << true
                              << uzak << "utf8";
        QTest::newRow("TRUE") << QStringList{"[SERVER OPTIMIZE]", "Client=TRUE"} + adres << true
                              << uzak << "utf8";
        QTest::newRow("yes") << QStringList{"[SERVER OPTIMIZE]", "Client=yes"} + adres << true
                             << uzak << "utf8";
        QTest::newRow("evet") << QStringList{"[SERVER OPTIMIZE]", "Client=Evet"} + adres << true
                              << uzak << "utf8";
        QTest::newRow("EVET") << QStringList{"[SERVER OPTIMIZE]", "Client=EVET"} + adres << true
                              << uzak << "utf8";
        QTest::newRow("hayır") << QStringList{"[SERVER OPTIMIZE]", "Client=hayır"} + adres << false
                               << "NVData/Kelvasa.Fdb"
                               << "utf8";
        QTest::newRow("false") << QStringList{"[SERVER OPTIMIZE]", "Client=false"} << false
                               << "NVData/Kelvasa.Fdb"
                               << "utf8";
        QTest::newRow("a comment after the value")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1 ;istemci", "IP=10.0.0.2 ; sunucu",
                           "Dizin=/srv/kelvasa ;klasör"}
            << true << uzak << "utf8";
        QTest::newRow("comment without a blank")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1;istemci"} + adres << true << uzak
            << "utf8";
        QTest::newRow("underscore in the section")
            << QStringList{"[SERVER_OPTIMIZE]", "Client=1"} + adres << true << uzak << "utf8";
        QTest::newRow("blanks around the section")
            << QStringList{"[ Server Optimize ]", "Client = 1"} + adres << true << uzak << "utf8";
        QTest::newRow("UTF-8 with a byte-order mark")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1"} + adres << true << uzak << "utf8 bom";
        QTest::newRow("UTF-16 (Notepad's Unicode)")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1"} + adres << true << uzak << "utf16";
        QTest::newRow("UTF-16 big-endian")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1"} + adres << true << uzak << "utf16 be";
        QTest::newRow("UTF-16 without its mark")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1"} + adres << true << uzak
            << "utf16 no bom";
    }
    void serverIniVariants()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, client);
        QFETCH(QString, path);
        QFETCH(QString, kodlama);
        TestKlasoru k;
        if (!lines.isEmpty())
            serverIni(k.yol(), lines, kodlama.isEmpty() ? QStringLiteral("utf8") : kodlama);
        const SunucuAyarlari a = SunucuAyarlari::oku(IniKlasoru() + "Server.ini");
        QCOMPARE(a.istemci, client);
        QCOMPARE(a.veritabaniYolu(), client ? path : k.yol() + path);
        // No password is built in: the seats' user, with the one Server.ini gives.
        QCOMPARE(a.kullanici, QStringLiteral("KELVASA"));
        QCOMPARE(a.sifre, QString());
    }

    void serverModeOpensDatabaseBesideProgram()
    {
        TestKlasoru k;
        QVERIFY(splash());
        QCOMPARE(Dm->Oturum.BaglantiModu, QStringLiteral("SERVER"));
        QCOMPARE(Dm->NVDB.databaseName(), k.veritabani());
        QVERIFY(Mesaj::metinler().isEmpty());
        QVERIFY(!Dm->Oturum.paraKaydiKapali());
    }

    // A database whose collection triggers are gone (a restored backup that
    // lacked them) still opens, but the start finds it: no money is written
    // on it until the logic is the program's again.
    void logicChangedIsFound()
    {
        TestKlasoru k;
        {
            fb::Database d;
            fb::ConnectParams p;
            p.database = k.veritabani();
            p.user = kYerelSahip; // the owner's work: no seat may change the logic
            d.attach(p);
            d.executeImmediate(QStringLiteral("DROP TRIGGER tahsilat_bi0"));
            d.executeImmediate(QStringLiteral("ALTER TRIGGER tahsilat_ad0 INACTIVE"));
            d.commit();
            d.detach();
        }
        QVERIFY(splash());
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(Dm->Oturum.MantikBulgulari,
                 (QStringList{"TAHSILAT_BI0 tetikleyicisi (TAHSILAT tablosu) veritabanında yok: "
                              "silinmiş.",
                              "TAHSILAT_AD0 tetikleyicisi (TAHSILAT tablosu) devre dışı "
                              "bırakılmış."}));
        QVERIFY(Dm->Oturum.paraKaydiKapali());
    }

    void badDatabaseEndsWithMessage_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("held");          // another program holds the file
        QTest::addColumn<QString>("cause");
        using T = fb::Error::Tur;
        QTest::newRow("missing") << QByteArray() << false << fb::Error::turMetni(T::DosyaYok);
        QTest::newRow("not a database") << QByteArray("bu bir veritabanı değil\n").repeated(200)
                                        << false << fb::Error::turMetni(T::VeritabaniDegil);
        QTest::newRow("held by another program")
            << QByteArray() << true << fb::Error::turMetni(T::DosyaKullanimda);
    }
    void badDatabaseEndsWithMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, held);
        QFETCH(QString, cause);
        TestKlasoru k;
        int kilit = -1;
        if (held) {
            // Held the way another engine instance holds its database.
            kilit = ::open(QFile::encodeName(k.veritabani()).constData(), O_RDWR);
            QVERIFY(kilit >= 0);
            QCOMPARE(::flock(kilit, LOCK_EX | LOCK_NB), 0);
        } else {
            QFile::remove(k.veritabani());
        }
        if (!content.isEmpty()) {
            QFile f(k.veritabani());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const bool connected = splash();
        if (kilit >= 0)
            ::close(kilit);
        QVERIFY(!connected);
        QCOMPARE(Mesaj::metinler(), QStringList{"Veritabanına Bağlanılamıyor.."});
        const Mesaj::Kayit m = Mesaj::gosterilenler().first();
        QCOMPARE(m.baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(m.simge, Mesaj::Simge::Bilgi);
        QCOMPARE(m.aciklama, cause);
        QVERIFY2(m.detay.contains("Kelvasa.Fdb"), qPrintable(m.detay));
    }

    // A database of the earlier version, never upgraded: the splash says so
    // in Turkish and names the upgrade tool, instead of the login failing
    // later with the engine's "Table unknown".
    void neverUpgradedDatabaseNamesTheTool()
    {
        TestKlasoru k;
        QVERIFY(QFile::remove(k.veritabani()));
        const QString hata = EskiVeritabaniYap(k.veritabani(), QStringLiteral("WIN1254"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(),
                 QStringList{"Veritabanı programın bu sürümüne yükseltilmemiş.."});
        const Mesaj::Kayit m = Mesaj::gosterilenler().first();
        QCOMPARE(m.baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(m.simge, Mesaj::Simge::Bilgi);
        QCOMPARE(m.aciklama, YukseltilmemisVeritabaniNedeni());
        QVERIFY2(m.aciklama.contains("KelvasaGecis"), qPrintable(m.aciklama));
        QVERIFY2(!m.aciklama.contains("unknown", Qt::CaseInsensitive), qPrintable(m.aciklama));
        QVERIFY2(m.detay.startsWith("Eksik: USERS, SENET.GEC_YUZDESI"), qPrintable(m.detay));
        QVERIFY(!Dm->NVDB.isAttached());
    }

    // The message over the splash is readable: dark text on the box's light
    // background, the cause underneath, the engine's words behind "details".
    void connectionMessageReadable()
    {
        TestKlasoru k;
        QFile::remove(k.veritabani());
        // The real message box this time, not the script.
        betik.reset();
        QString metin, aciklama, detay;
        double karsitlik = 0;
        bool connected = true;
        if (!modalda<QMessageBox>([&] { connected = splash(); },
                                  [&](QMessageBox *box) {
                                      metin = box->text();
                                      aciklama = box->informativeText();
                                      detay = box->detailedText();
                                      if (auto *l = box->findChild<QLabel *>("qt_msgbox_label"))
                                          karsitlik =
                                              kontrast(l->palette().color(l->foregroundRole()),
                                                       box->palette().color(box->backgroundRole()));
                                      box->done(QMessageBox::Ok);
                                  }))
            return;
        QVERIFY(!connected);
        QCOMPARE(metin, QStringLiteral("Veritabanına Bağlanılamıyor.."));
        QCOMPARE(aciklama, fb::Error::turMetni(fb::Error::Tur::DosyaYok));
        QVERIFY(detay.contains("Kelvasa.Fdb"));
        QVERIFY2(karsitlik >= 4.5, qPrintable(QString::number(karsitlik)));
    }

    // A program folder without NVData/ is new: the first start makes the
    // database, says so once, and connects to it; the next start only connects.
    void firstStartCreatesDatabase()
    {
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        setProgramKlasoru(k);
        QVERIFY(splash());
        QCOMPARE(Mesaj::metinler(), QStringList{IlkVeritabaniMesaji()});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(Dm->NVDB.databaseName(), k + "NVData/Kelvasa.Fdb");
        QCOMPARE(Dm->Oturum.BaglantiModu, QStringLiteral("SERVER"));
        fb::Query q(Dm->NVDB);
        q.prepare("select USER_NAME, USER_PASSWORD, USER_ADMIN from USERS");
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("NERVIO"));
        QCOMPARE(q.value(1).toString(), kEskiSifreIsareti);
        QCOMPARE(q.value(2).toString(), QStringLiteral("E"));
        q.close();
        // His password PAVLIK logs him in, checked by the database.
        QVERIFY(Dm->girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
        Dm->baglantiyiKapat();

        Mesaj::temizle();
        QVERIFY(splash());
        QVERIFY(Mesaj::metinler().isEmpty());
        Dm->baglantiyiKapat();
        setProgramKlasoru(QString());
    }

    // A seat whose Server.ini names a server (or cannot be read for sure)
    // never starts books of its own on a first start: it says what it read
    // and what is wrong, and makes nothing.
    void firstStartWithServerIniCreatesNothing_data()
    {
        QTest::addColumn<QStringList>("lines"); // empty: Server.ini is a folder
        QTest::addColumn<QString>("neden");
        QTest::newRow("Client=0 with a server")
            << QStringList{"[SERVER OPTIMIZE]", "Client=0", "IP=192.168.1.10", "Dizin=/srv/kelvasa"}
            << "IP";
        QTest::newRow("a value not understood")
            << QStringList{"[SERVER OPTIMIZE]", "Client=istemcidir", "IP=192.168.1.10",
                           "Dizin=/srv/kelvasa"}
            << "Client=istemcidir";
        QTest::newRow("no such section")
            << QStringList{"[SUNUCU]", "Client=1", "IP=192.168.1.10", "Dizin=/srv/kelvasa"}
            << "SERVER OPTIMIZE";
        QTest::newRow("a misspelt key") << QStringList{"[SERVER OPTIMIZE]", "Cliente=1",
                                                       "IP=192.168.1.10", "Dizin=/srv/kelvasa"}
                                        << "IP";
        QTest::newRow("unreadable") << QStringList() << "okunamıyor";
        // An empty file (a copy that went wrong) is not read as no settings.
        QTest::newRow("empty, 0 bytes") << QStringList{""} << "boş (0 bayt)";
    }
    void firstStartWithServerIniCreatesNothing()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, neden);
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        setProgramKlasoru(k);
        if (lines.isEmpty())
            QVERIFY(QDir(k).mkpath("IniFile/Server.ini"));
        else if (lines == QStringList{""})
            QVERIFY(QFile(k + "IniFile/Server.ini").open(QIODevice::WriteOnly));
        else
            serverIni(k, lines);
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{kAyarlarOkunamadi});
        QVERIFY2(Mesaj::gosterilenler().first().aciklama.contains(neden),
                 qPrintable(Mesaj::gosterilenler().first().aciklama));
        QVERIFY(!QFileInfo::exists(k + "NVData"));
        setProgramKlasoru(QString());
    }

    // The settings file of a seat meant for the shop's server, as
    // technicians copy it from other machines: found whatever the letter case
    // of the file and its folder, so the seat goes to the server (here one
    // that has no such database) and starts no books of its own; a lone
    // "Server.ini.txt" is named instead of being passed over.
    void firstStartFindsServerIniAnyCase_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("neden");
        const QString baglanamadi = QStringLiteral("Veritabanına Bağlanılamıyor..");
        QTest::newRow("server.ini") << "IniFile/server.ini" << baglanamadi << "";
        QTest::newRow("SERVER.INI") << "IniFile/SERVER.INI" << baglanamadi << "";
        QTest::newRow("folder Inifile") << "Inifile/Server.ini" << baglanamadi << "";
        QTest::newRow("folder INIFILE, file server.INI")
            << "INIFILE/server.INI" << baglanamadi << "";
        QTest::newRow("Server.ini.txt")
            << "IniFile/Server.ini.txt" << kAyarlarOkunamadi << "Server.ini.txt var";
        QTest::newRow("server.ini.TXT in Inifile")
            << "Inifile/server.ini.TXT" << kAyarlarOkunamadi << "server.ini.TXT var";
    }
    void firstStartFindsServerIniAnyCase()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, mesaj);
        QFETCH(QString, neden);
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath(dosya.section(u'/', 0, 0)));
        {
            QFile f(k + dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[SERVER OPTIMIZE]\r\nClient=1\r\nIP=127.0.0.1\r\nDizin=/yok/boyle/klasor\r\n");
        }
        setProgramKlasoru(k);
        // The program's own layout adds no second settings folder beside it.
        QVERIFY(ProgramKlasorunuDuzenle(k, qEnvironmentVariable("KELVASA_SOURCE_DIR")));
        QCOMPARE(QDir(k).entryList({"*"}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{dosya.section(u'/', 0, 0), "Raporlar"}));
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{mesaj});
        if (!neden.isEmpty())
            QVERIFY2(Mesaj::gosterilenler().first().aciklama.contains(neden),
                     qPrintable(Mesaj::gosterilenler().first().aciklama));
        QVERIFY(!QFileInfo::exists(k + "NVData"));
        setProgramKlasoru(QString());
    }

    // A first start killed while it made the database left the half-made
    // file in NVData/: the next start makes the database again, and the
    // start that finishes it shows the first user's password; cut off before
    // the message, the next start shows it.
    void firstStartCutOffWhileCreating_data()
    {
        QTest::addColumn<bool>("veritabaniYapildi");
        QTest::newRow("while making the database") << false;
        QTest::newRow("before the message") << true;
    }
    void firstStartCutOffWhileCreating()
    {
        QFETCH(bool, veritabaniYapildi);
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        QVERIFY(QDir(k).mkpath("NVData"));
        const QString vt = k + "NVData/Kelvasa.Fdb";
        // What the cut-off start left: the mark of the first start, and the
        // database half made (a file the engine made and never finished) or
        // made whole.
        QVERIFY(QFile(IlkAcilisIsareti(k)).open(QIODevice::WriteOnly));
        if (veritabaniYapildi) {
            QVERIFY(QFile::copy(qEnvironmentVariable("KELVASA_TEMPLATE_DB"), vt));
        } else {
            fb::Database y;
            fb::ConnectParams p;
            p.database = vt + ".olusturuluyor";
            y.create(p, "WIN1254");
            y.executeImmediate("CREATE TABLE CARI (CARI_NO INTEGER)");
            y.commit();
            y.detach();
        }
        QFile::setPermissions(vt, QFile::ReadOwner | QFile::WriteOwner);
        setProgramKlasoru(k);
        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(Mesaj::metinler(), QStringList{IlkVeritabaniMesaji()});
        QVERIFY(!QFileInfo::exists(vt + ".olusturuluyor"));
        QVERIFY(!QFileInfo::exists(IlkAcilisIsareti(k)));
        fb::Query q(Dm->NVDB);
        q.prepare("SELECT USER_NAME FROM USERS");
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("NERVIO"));
        q.close();
        Dm->baglantiyiKapat();
        // Said once.
        Mesaj::temizle();
        QVERIFY(splash());
        QVERIFY(Mesaj::metinler().isEmpty());
        Dm->baglantiyiKapat();
        setProgramKlasoru(QString());
    }

    // The first start's making of the database killed in its own process at
    // each step (the file just made, half the script, all of it before the
    // rename, made but its message not shown): the next start makes a whole
    // database (every table, trigger and procedure, the first user, an
    // unbroken history) and is the one that shows the first user's password,
    // once.
    void firstStartKilledWhileCreating_data()
    {
        QTest::addColumn<QString>("durak");
        QTest::addColumn<bool>("yarimKalir"); // the half-made file is left
        QTest::newRow("file just made") << "komut:0" << true;
        QTest::newRow("half the script") << "komut:yari" << true;
        QTest::newRow("whole, before the rename") << "komut:son" << true;
        QTest::newRow("made, message not shown") << "bitti" << false;
    }
    void firstStartKilledWhileCreating()
    {
        QFETCH(QString, durak);
        QFETCH(bool, yarimKalir);
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        const QString vt = k + "NVData/Kelvasa.Fdb";
        const auto kes = [&](const QString &dur) {
            QProcess p;
            p.start(QStringLiteral(KELVASA_ILK_ACILIS_KESICI), {k, dur});
            if (!p.waitForFinished(120000))
                p.kill();
            p.waitForFinished(5000);
            return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        };
        if (durak == "komut:yari") {
            // The number of statements, counted by a run that stops at the
            // first (its leftover is removed by the next run as any other).
            const QString ilk = kes("komut:0");
            const int n = ilk.section("komutlar ", 1).section('\n', 0, 0).toInt();
            QVERIFY2(n > 10, qPrintable(ilk));
            durak = QStringLiteral("komut:%1").arg(n / 2);
        }
        const QString cikti = kes(durak);
        QVERIFY2(cikti.contains("durak"), qPrintable(cikti));
        QCOMPARE(QFileInfo::exists(YapimAsamasindakiVeritabani(vt)), yarimKalir);
        QCOMPARE(QFileInfo::exists(vt), !yarimKalir);
        QVERIFY(QFileInfo::exists(IlkAcilisIsareti(k)));

        setProgramKlasoru(k);
        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(Mesaj::metinler(), QStringList{IlkVeritabaniMesaji()});
        QVERIFY(!QFileInfo::exists(YapimAsamasindakiVeritabani(vt)));
        QVERIFY(!QFileInfo::exists(IlkAcilisIsareti(k)));
        QCOMPARE(mod(vt), 0600);
        QCOMPARE(EksikSemaParcalari(Dm->NVDB), QStringList());
        QCOMPARE(EksikMantikNesneleri(Dm->NVDB), QStringList());
        {
            fb::Query q(Dm->NVDB);
            q.prepare("SELECT USER_NAME FROM USERS");
            q.open();
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("NERVIO"));
        }
        const ZincirDenetimi z = ZinciriDenetle(Dm->NVDB);
        QVERIFY2(z.saglam, qPrintable(z.aciklama));
        Dm->baglantiyiKapat();
        // Said once.
        Mesaj::temizle();
        QVERIFY(splash());
        QVERIFY(Mesaj::metinler().isEmpty());
        Dm->baglantiyiKapat();
        setProgramKlasoru(QString());
    }

    // A half-made file that another copy of the program is making at this
    // moment (its engine holds it) is left to it.
    void halfMadeDatabaseHeldIsLeftAlone()
    {
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        QVERIFY(QDir(k).mkpath("NVData"));
        const QString yarim = k + "NVData/Kelvasa.Fdb.olusturuluyor";
        QFile f(yarim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(::flock(f.handle(), LOCK_EX | LOCK_NB) == 0);
        setProgramKlasoru(k);
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{"Veritabanına Bağlanılamıyor.."});
        QVERIFY(QFileInfo::exists(yarim));
        QVERIFY(!QFileInfo::exists(k + "NVData/Kelvasa.Fdb"));
        setProgramKlasoru(QString());
    }

    // The first start's database and its folder are their owner's alone, in
    // a program's own folder too.
    void firstStartModes()
    {
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        setProgramKlasoru(k);
        QVERIFY(splash());
        Dm->baglantiyiKapat();
        QCOMPARE(mod(k + "NVData"), 0700);
        QCOMPARE(mod(k + "NVData/Kelvasa.Fdb"), 0600);
        setProgramKlasoru(QString());
    }

    // A restore stopped by a crash between its two renames left no
    // database, only the old one as .onceki and the new one as .yeni: the
    // start finishes the swap when the new file is whole, else puts the old
    // one back, and says which. One stopped before its renames left the
    // database as it was and a .yeni: the start removes it and says so.
    void interruptedRestoreSwap_data()
    {
        QTest::addColumn<bool>("yeniTam");
        QTest::addColumn<bool>("adlarDegisti"); // cut off after the first rename
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("geriYuklendi");
        QTest::newRow("new file whole: finished") << true << true << "Tamamlandı" << true;
        QTest::newRow("new file damaged: undone") << false << true << "Geri Alındı" << false;
        QTest::newRow("before the renames: new file removed")
            << true << false << "Değiştirilmedi, Yarım Kalan Dosya Silindi" << false;
    }
    void interruptedRestoreSwap()
    {
        QFETCH(bool, yeniTam);
        QFETCH(bool, adlarDegisti);
        QFETCH(QString, mesaj);
        QFETCH(bool, geriYuklendi);
        TestKlasoru k;
        const QString vt = k.veritabani();
        {
            // The restored database: the old one and a customer more.
            QVERIFY(QFile::copy(vt, vt + ".yeni"));
            fb::Database y;
            y.attach({vt + ".yeni", "SYSDBA", "", "UTF8", 0, 0, 0, {}});
            y.executeImmediate("INSERT INTO CARI (CARI_NO, CARI_ADI) VALUES (GEN_ID(GEN_CARI_ID, "
                               "1), 'GERİ YÜKLENEN')");
            y.commit();
            y.detach();
        }
        if (!yeniTam) {
            QFile f(vt + ".yeni");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
        }
        if (adlarDegisti)
            QVERIFY(QFile::rename(vt, vt + ".onceki"));
        // An anchor this seat wrote of the database before the restore.
        const QString capa = CapaDosyasi();
        QVERIFY(CapaEkle(capa, CapaSatiri(3, QString(64, u'a'))));

        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(Mesaj::metinler().size(), 1);
        const QString m = Mesaj::metinler().first();
        QVERIFY2(m.contains(mesaj), qPrintable(m));
        QCOMPARE(Dm->NVDB.databaseName(), vt);
        fb::Query q(Dm->NVDB);
        q.prepare("SELECT COUNT(*) FROM CARI WHERE CARI_ADI = 'GERİ YÜKLENEN'");
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), geriYuklendi ? 1 : 0);
        q.close();
        const ZincirDenetimi z = ZinciriDenetle(Dm->NVDB);
        QVERIFY2(z.saglam, qPrintable(z.aciklama));
        Dm->baglantiyiKapat();
        QVERIFY(!QFileInfo::exists(vt + ".yeni"));
        // The old database stays beside it.
        QCOMPARE(QFileInfo::exists(vt + ".onceki"), geriYuklendi);
        // The history is the backup's once it is in place: the seat's anchors
        // of the old database are set aside; otherwise they stay.
        const CapaOkumasi c = CapaDosyasiniOku(capa, true);
        QCOMPARE(c.capalar.isEmpty(), geriYuklendi);
        QVERIFY(c.hatalar.isEmpty());
        // Said once.
        Mesaj::temizle();
        QVERIFY(splash());
        QVERIFY(Mesaj::metinler().isEmpty());
        Dm->baglantiyiKapat();
    }

    // Client mode makes nothing on this machine.
    void clientModeCreatesNothing()
    {
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        setProgramKlasoru(k);
        serverIni(k, {"[SERVER OPTIMIZE]", "Client=1", "IP=127.0.0.1", "Dizin=/yok/boyle/klasor"});
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{"Veritabanına Bağlanılamıyor.."});
        QVERIFY(!QFileInfo::exists(k + "NVData"));
        setProgramKlasoru(QString());
    }

    // A database that cannot be made ends the start with the reason.
    void firstStartFailureEndsWithMessage()
    {
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath("IniFile"));
        // NVData/ as a link to nowhere: no folder can be made there.
        QVERIFY(QFile::link(k + "baska/yok", k + "NVData"));
        setProgramKlasoru(k);
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{"Veritabanı Oluşturulamıyor.."});
        QVERIFY2(Mesaj::gosterilenler().first().aciklama.contains("NVData"),
                 qPrintable(Mesaj::gosterilenler().first().aciklama));
        setProgramKlasoru(QString());
    }

    void escapeDoesNotEndSplash()
    {
        TestKlasoru k;
        const int eski = TAcForm::bekleme;
        TAcForm::bekleme = 150;
        TAcForm f;
        // Escape at once; the splash then ends by itself.
        const bool acildi = modalda<TAcForm>(
            [&] { f.exec(); }, [](TAcForm *w) { QTest::keyClick(w, Qt::Key_Escape); });
        TAcForm::bekleme = eski;
        if (!acildi)
            return;
        QVERIFY(f.basarili());
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void clientModeThroughServer()
    {
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (host.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru k;
        // The server holds its own copy; the same file is never opened
        // embedded and through the server at once.
        QDir().mkpath(k.yol() + "uzak");
        QVERIFY(QFile::copy(k.veritabani(), k.yol() + "uzak/Kelvasa.Fdb"));
        serverIni(k.yol(),
                  {"[SERVER OPTIMIZE]", "Client=1", "IP=" + host, "Dizin=" + k.yol() + "uzak",
                   "VeritabaniKullanicisi=KELVASA", "VeritabaniSifresi=" + TestKoltukSifresi()});
        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(Dm->Oturum.BaglantiModu, QStringLiteral("CLIENT"));
        Dm->UsersTb->close();
        Dm->UsersTb->open();
        QCOMPARE(Dm->UsersTb->asString("USER_NAME"), QStringLiteral("NERVIO"));
    }

    // A seat whose restore on the server was cut off: its next start tells
    // how it ended, from the note the restore left (here cut off before it
    // was marked ready, so the database is unchanged), once.
    void clientModeStartTellsOfCutOffRestore()
    {
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (host.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru k;
        const QString dosya = k.sunucuKopyasi();
        QVERIFY(!dosya.isEmpty());
        const QString dizin = QFileInfo(dosya).path();
        serverIni(k.yol(), {"[SERVER OPTIMIZE]", "Client=1", "IP=" + host, "Dizin=" + dizin,
                            "VeritabaniSifresi=" + TestKoltukSifresi()});
        const QString notDosyasi = k.yol() + "IniFile/GeriYukleme.ini";
        QVERIFY(GeriYuklemeNotuYaz(
            notDosyasi,
            {host + u':' + dizin + "/Kelvasa.Fdb", GeriYuklemeAsamasi::YeniDosyaYuklendi, {}}));
        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(Mesaj::metinler().size(), 1);
        QVERIFY2(Mesaj::metinler().first().contains("Değiştirilmedi"),
                 qPrintable(Mesaj::metinler().first()));
        QVERIFY(!QFileInfo::exists(notDosyasi));
        Dm->baglantiyiKapat();
        Mesaj::temizle();
        QVERIFY(splash());
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    // Two seats meet in the server's database: a seat whose Server.ini says
    // "Client=true ;istemci" in Notepad's UTF-16 is one of them, and sees what
    // the other stored, instead of books of its own.
    void seatWithWrittenValuesReachesServer()
    {
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (host.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru k;
        const QString dosya = SunucuKopyasi(k);
        QVERIFY(!dosya.isEmpty());
        {
            TDm a;
            a.baglan(host + u':' + dosya);
            testMusterisiEkle(a, QStringLiteral("KOLTUK A MÜŞTERİSİ"));
            a.baglantiyiKapat();
        }
        serverIni(k.yol(),
                  {"[SERVER_OPTIMIZE]", "Client=true ;istemci", "IP=" + host + " ;sunucu",
                   "Dizin=" + QFileInfo(dosya).absolutePath(),
                   "VeritabaniSifresi=" + TestKoltukSifresi()},
                  "utf16");
        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(Dm->Oturum.BaglantiModu, QStringLiteral("CLIENT"));
        QCOMPARE(Dm->NVDB.databaseName(), host + u':' + dosya);
        fb::Query q(Dm->NVDB);
        q.prepare("SELECT COUNT(*) FROM CARI WHERE CARI_ADI = 'KOLTUK A MÜŞTERİSİ'");
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        q.close();
    }

    // The same with the settings file as technicians copy it from other
    // machines, in another letter case: the seat joins the server's books.
    void serverIniAnyCaseReachesServer_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("server.ini") << "IniFile/server.ini";
        QTest::newRow("SERVER.INI") << "IniFile/SERVER.INI";
        QTest::newRow("folder Inifile") << "Inifile/Server.ini";
        QTest::newRow("folder INIFILE, file server.INI") << "INIFILE/server.INI";
    }
    void serverIniAnyCaseReachesServer()
    {
        QFETCH(QString, dosya);
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (host.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru kaynak;
        const QString vt = SunucuKopyasi(kaynak);
        QVERIFY(!vt.isEmpty());
        {
            TDm a;
            a.baglan(host + u':' + vt);
            testMusterisiEkle(a, QStringLiteral("KOLTUK A MÜŞTERİSİ"));
            a.baglantiyiKapat();
        }
        QTemporaryDir d;
        const QString k = d.path() + u'/';
        QVERIFY(QDir(k).mkpath(dosya.section(u'/', 0, 0)));
        {
            QFile f(k + dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[SERVER OPTIMIZE]\r\nClient=1\r\nIP=%1\r\nDizin=%2\r\n"
                                   "VeritabaniSifresi=%3\r\n")
                        .arg(host, QFileInfo(vt).absolutePath(), TestKoltukSifresi())
                        .toUtf8());
        }
        setProgramKlasoru(k);
        QVERIFY(ProgramKlasorunuDuzenle(k, qEnvironmentVariable("KELVASA_SOURCE_DIR")));
        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QVERIFY(Mesaj::metinler().isEmpty());
        QCOMPARE(Dm->Oturum.BaglantiModu, QStringLiteral("CLIENT"));
        QCOMPARE(Dm->NVDB.databaseName(), host + u':' + vt);
        {
            fb::Query q(Dm->NVDB);
            q.prepare("SELECT COUNT(*) FROM CARI WHERE CARI_ADI = 'KOLTUK A MÜŞTERİSİ'");
            q.open();
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
        Dm->baglantiyiKapat();
        QVERIFY(!QFileInfo::exists(k + "NVData"));
        setProgramKlasoru(QString());
    }

    void clientModeWrongDatabasePassword()
    {
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (host.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru k;
        QDir().mkpath(k.yol() + "uzak");
        QVERIFY(QFile::copy(k.veritabani(), k.yol() + "uzak/Kelvasa.Fdb"));
        serverIni(k.yol(), {"[SERVER OPTIMIZE]", "Client=1", "IP=" + host,
                            "Dizin=" + k.yol() + "uzak", "VeritabaniSifresi=yanlis-sifre"});
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{"Veritabanına Bağlanılamıyor.."});
        QCOMPARE(Mesaj::gosterilenler().first().aciklama,
                 fb::Error::turMetni(fb::Error::Tur::YanlisSifre));
    }

    // No password is built in: a seat without the one its Server.ini should
    // give is refused by the server, and told so.
    void clientModeNoDatabasePassword()
    {
        const QString host = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (host.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        TestKlasoru k;
        QDir().mkpath(k.yol() + "uzak");
        QVERIFY(QFile::copy(k.veritabani(), k.yol() + "uzak/Kelvasa.Fdb"));
        serverIni(k.yol(),
                  {"[SERVER OPTIMIZE]", "Client=1", "IP=" + host, "Dizin=" + k.yol() + "uzak"});
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{"Veritabanına Bağlanılamıyor.."});
        QCOMPARE(Mesaj::gosterilenler().first().aciklama,
                 fb::Error::turMetni(fb::Error::Tur::YanlisSifre));
    }

    void clientModeUnreachableServer()
    {
        TestKlasoru k;
        // Nothing listens on this port of the loopback address.
        serverIni(k.yol(), {"[SERVER OPTIMIZE]", "Client=1", "IP=127.0.0.1/3999", "Dizin=/yok"});
        QVERIFY(!splash());
        QCOMPARE(Mesaj::metinler(), QStringList{"Veritabanına Bağlanılamıyor.."});
        QCOMPARE(Mesaj::gosterilenler().first().aciklama,
                 fb::Error::turMetni(fb::Error::Tur::SunucuyaUlasilamiyor));
    }

    void login_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "PAVLIK" << true;
        QTest::newRow("letter case differs") << "pavlik" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing blank") << "PAVLIK " << false;
    }
    void login()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        TestVeritabani db;
        Dm->Oturum.AktifKullanici = {};
        TUserForm f;
        f.show();
        QCOMPARE(f.kullaniciListesi()->currentText(), QStringLiteral("NERVIO"));
        f.sifre()->setText(password);
        QTest::mouseClick(f.tamamBtn(), Qt::LeftButton);
        QCOMPARE(f.result() == QDialog::Accepted && !f.isVisible(), accepted);
        if (accepted) {
            QCOMPARE(Dm->Oturum.AktifKullanici.KullaniciAdi, QStringLiteral("NERVIO"));
            QCOMPARE(Dm->Oturum.AktifKullanici.Yonetici, QStringLiteral("E"));
            QCOMPARE(Dm->Oturum.AktifKullanici.KullaniciNo, QStringLiteral("1"));
            QVERIFY(Mesaj::metinler().isEmpty());
            QVERIFY(!db.dm().UsersTb->isOpen());
        } else {
            QVERIFY(f.isVisible());
            QCOMPARE(Mesaj::metinler(), QStringList{"Yanlış Şifre.."});
            f.kapat();
        }
    }

    void anotherNameAfterWrongPassword()
    {
        TestVeritabani db;
        db.sql("INSERT INTO USERS (USER_ID, USER_ADMIN, USER_NAME, USER_PASSWORD, ONAY_SISTEMI) "
               "VALUES (2, 'H', 'AYŞE', NULL, 'E')");
        // Her password as the users window sets it: a salted hash.
        SifreyiBelirle(db.dm().NVDB, 2, QStringLiteral("GÜL"));
        db.dm().NVDB.commitRetaining();
        TUserForm f;
        f.show();
        f.sifre()->setText("GÜL");
        QTest::mouseClick(f.tamamBtn(), Qt::LeftButton);
        QVERIFY(f.isVisible());
        f.kullaniciListesi()->setCurrentIndex(1);
        emit f.kullaniciListesi()->activated(1);
        QTest::keyClick(f.sifre(), Qt::Key_Return);
        QVERIFY(!f.isVisible());
        QCOMPARE(Dm->Oturum.AktifKullanici.KullaniciAdi, QStringLiteral("AYŞE"));
        QCOMPARE(Dm->Oturum.AktifKullanici.OnaySistemi, QStringLiteral("E"));
        QCOMPARE(Dm->Oturum.AktifKullanici.Yonetici, QStringLiteral("H"));
    }

    void loginListHasHeading()
    {
        TestVeritabani db;
        TUserForm f;
        f.show();
        auto *liste = qobject_cast<QTreeView *>(f.kullaniciListesi()->view());
        QVERIFY(liste);
        QCOMPARE(liste->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Kullanıcılar"));
        f.kullaniciListesi()->showPopup();
        QVERIFY(liste->isVisible());
        QVERIFY(liste->header()->isVisible());
        QCOMPARE(liste->model()->index(0, 0).data().toString(), QStringLiteral("NERVIO"));
        f.kullaniciListesi()->hidePopup();
        f.kapat();
    }

    void escapeEndsLogin()
    {
        TestVeritabani db;
        Dm->Oturum.AktifKullanici = {};
        TUserForm f;
        f.show();
        QTest::keyClick(f.sifre(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(Dm->Oturum.AktifKullanici.KullaniciAdi.isEmpty());
    }

    void capsLockLamp()
    {
        TestVeritabani db;
        TUserForm f;
        f.show();
        QVERIFY(!f.capsLockAcik());
        harfYaz(f.sifre(), "P"); // a capital without Shift
        QVERIFY(f.capsLockAcik());
        QTest::keyRelease(f.sifre(), Qt::Key_CapsLock);
        QVERIFY(!f.capsLockAcik());
        QCOMPARE(f.sifre()->text(), QStringLiteral("P")); // the login changes no case
        f.kapat();
    }

    void versionText()
    {
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(SurumMetni()).hasMatch());
    }
};

QTEST_MAIN(TstBaslangic)
#include "tst_baslangic.moc"
