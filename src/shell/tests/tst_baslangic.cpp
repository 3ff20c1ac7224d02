// Start-up: the connection settings file, the splash's connection in server
// and client mode, and the login window.
#include "AcUnit.h"
#include "UserUnit.h"
#include "dm.h"
#include "eskivt.h"
#include "fb.h"
#include "inifile.h"
#include "mesaj.h"
#include "paths.h"
#include "surum.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cmath>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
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

    void serverIni(const QString &folder, const QStringList &lines)
    {
        QFile f(folder + "IniFile/Server.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.join("\r\n").toUtf8());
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
        QTest::newRow("no file") << QStringList() << false << "NVData/Kelvasa.Fdb";
        QTest::newRow("no section")
            << QStringList{"[BASKA]", "Client=1"} << false << "NVData/Kelvasa.Fdb";
        QTest::newRow("client") << QStringList{"[SERVER OPTIMIZE]", "Client=1", "IP=192.168.1.5",
                                               "Dizin=C:\\Kelvasa\\NVData"}
                                << true << "192.168.1.5:C:\\Kelvasa\\NVData\\Kelvasa.Fdb";
        QTest::newRow("client, unix folder")
            << QStringList{"[SERVER OPTIMIZE]", "Client=1", "IP=10.0.0.2", "Dizin=/srv/kelvasa"}
            << true << "10.0.0.2:/srv/kelvasa/Kelvasa.Fdb";
        QTest::newRow("zero with address")
            << QStringList{"[SERVER OPTIMIZE]", "Client=0", "IP=192.168.1.5"} << false
            << "NVData/Kelvasa.Fdb";
        QTest::newRow("a word is not a number")
            << QStringList{"[server optimize]", "client=true", "IP=192.168.1.5"} << false
            << "NVData/Kelvasa.Fdb";
    }
    void serverIniVariants()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, client);
        QFETCH(QString, path);
        TestKlasoru k;
        if (!lines.isEmpty())
            serverIni(k.yol(), lines);
        const SunucuAyarlari a = SunucuAyarlari::oku(IniKlasoru() + "Server.ini");
        QCOMPARE(a.istemci, client);
        QCOMPARE(a.veritabaniYolu(), client ? path : k.yol() + path);
        QCOMPARE(a.sifre, QStringLiteral("kolavepin"));
    }

    void serverModeOpensDatabaseBesideProgram()
    {
        TestKlasoru k;
        QVERIFY(splash());
        QCOMPARE(BaglantiModu, QStringLiteral("SERVER"));
        QCOMPARE(Dm->NVDB.databaseName(), k.veritabani());
        QVERIFY(Mesaj::metinler().isEmpty());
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
        QCOMPARE(BaglantiModu, QStringLiteral("SERVER"));
        fb::Query q(Dm->NVDB);
        q.prepare("select USER_NAME, USER_PASSWORD, USER_ADMIN from USERS");
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("NERVIO"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("PAVLIK"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("E"));
        q.close();
        Dm->baglantiyiKapat();

        Mesaj::temizle();
        QVERIFY(splash());
        QVERIFY(Mesaj::metinler().isEmpty());
        Dm->baglantiyiKapat();
        setProgramKlasoru(QString());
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
                  {"[SERVER OPTIMIZE]", "Client=1", "IP=" + host, "Dizin=" + k.yol() + "uzak"});
        QVERIFY2(splash(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(BaglantiModu, QStringLiteral("CLIENT"));
        Dm->UsersTb->close();
        Dm->UsersTb->open();
        QCOMPARE(Dm->UsersTb->asString("USER_NAME"), QStringLiteral("NERVIO"));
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
        AktifKullanici = {};
        TUserForm f;
        f.show();
        QCOMPARE(f.kullaniciListesi()->currentText(), QStringLiteral("NERVIO"));
        f.sifre()->setText(password);
        QTest::mouseClick(f.tamamBtn(), Qt::LeftButton);
        QCOMPARE(f.result() == QDialog::Accepted && !f.isVisible(), accepted);
        if (accepted) {
            QCOMPARE(AktifKullanici.KullaniciAdi, QStringLiteral("NERVIO"));
            QCOMPARE(AktifKullanici.Yonetici, QStringLiteral("E"));
            QCOMPARE(AktifKullanici.KullaniciNo, QStringLiteral("1"));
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
               "VALUES (2, 'H', 'AYŞE', 'GÜL', 'E')");
        TUserForm f;
        f.show();
        f.sifre()->setText("GÜL");
        QTest::mouseClick(f.tamamBtn(), Qt::LeftButton);
        QVERIFY(f.isVisible());
        f.kullaniciListesi()->setCurrentIndex(1);
        emit f.kullaniciListesi()->activated(1);
        QTest::keyClick(f.sifre(), Qt::Key_Return);
        QVERIFY(!f.isVisible());
        QCOMPARE(AktifKullanici.KullaniciAdi, QStringLiteral("AYŞE"));
        QCOMPARE(AktifKullanici.OnaySistemi, QStringLiteral("E"));
        QCOMPARE(AktifKullanici.Yonetici, QStringLiteral("H"));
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
        AktifKullanici = {};
        TUserForm f;
        f.show();
        QTest::keyClick(f.sifre(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(AktifKullanici.KullaniciAdi.isEmpty());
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
