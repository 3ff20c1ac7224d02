// The upgrade tool's window: its look, the question, a missing database, one
// run per start, and a run that ends on the read of the users' table.
#include "diyalog.h"
#include "eskivt.h"
#include "gecispenceresi.h"
#include "gecisuygulamasi.h"
#include "mesaj.h"
#include "semadenetimi.h"
#include "surum.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Test class for the upgrade window; each slot below runs on a fresh folder and database that init
// makes, and cleanup tears down.
class TstGecisPenceresi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKlasoru> klasor;
    // Built anew by goster or gorunum in each test; cleanup resets it before the folder so the
    // window and any connection it holds go first.
    std::unique_ptr<TForm1> form;

    // What the window showed while the statements ran.
    struct Calisirken
    {
        // komut counts every statement the window reports. gecis and kapat start true, so a run
        // that reports no statement leaves them true and durum empty.
        int komut = 0;
        bool gecis = true, kapat = true;
        QString durum;
    } calisirken;

    // Builds and shows the window with an observer that counts every statement but snapshots the
    // buttons and status only on the first. Waiting until the window is exposed lets later mouse
    // clicks reach real widgets.
    void goster()
    {
        form = std::make_unique<TForm1>();
        form->komutGozlemcisi = [this](const QString &) {
            // Post-increment compares the old count with zero, so only the first call takes the
            // snapshot and later calls just count.
            if (calisirken.komut++ == 0) {
                calisirken.gecis = form->GecisBtn->isEnabled();
                calisirken.kapat = form->KapatBtn->isEnabled();
                calisirken.durum = form->DurumLabel->text();
            }
        };
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // The idle state: waiting text, both buttons enabled, and no open connection on NVDB. It is
    // checked both before any run and after a run that stops early.
    void bekliyor()
    {
        QCOMPARE(form->DurumLabel->text(), QStringLiteral("Bekleniyor..."));
        QVERIFY(form->GecisBtn->isEnabled());
        QVERIFY(form->KapatBtn->isEnabled());
        QVERIFY(!form->NVDB.isAttached());
    }
    // The copies taken before a run, in NVData/.
    QStringList kopyalar()
    {
        // klasor->yol() is joined without a separator, so it ends in one. Only files whose names
        // start with GecisOncesi_ count as pre-run copies.
        return QDir(klasor->yol() + QStringLiteral("NVData"))
            .entryList({QStringLiteral("GecisOncesi_*")}, QDir::Files);
    }
    QString gunluk()
    {
        // Gives an empty string when the log cannot be opened, so every contains check on it then
        // fails.
        QFile f(klasor->yol() + QStringLiteral("NVData/KelvasaGecis.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QByteArray icerik(const QString &yol)
    {
        QFile f(yol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens its own connection rather than the window's, then asks the system table whether a
    // relation named USERS exists; a count of exactly 1 means the upgrade created it.
    bool kullanicilarVar()
    {
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        return Deger(db, QStringLiteral("select count(*) from RDB$RELATIONS where "
                                        "RDB$RELATION_NAME = 'USERS'"))
                   .toInt() == 1;
    }
    // The confirmation the window must ask, text as the window shows it, spelling included.
    static Mesaj::Kayit soru()
    {
        return {Mesaj::Simge::Soru, QStringLiteral(".::?::."),
                QStringLiteral("Geçiş İşlemine Başlamak İstediğinizden EMin misiniz ?")};
    }
    static QString kayit(const Mesaj::Kayit &k)
    {
        // Flattens a record to icon|title|text so list comparisons print readable differences;
        // detay is left out, so tests that need it check it separately.
        return QString::number(int(k.simge)) + u'|' + k.baslik + u'|' + k.metin;
    }
    static QStringList kayitlar()
    {
        QStringList out;
        for (const Mesaj::Kayit &k : Mesaj::gosterilenler())
            out << kayit(k);
        return out;
    }

private slots:
    // Message boxes are scripted and their record cleared, the snapshot is zeroed, and a new
    // folder gets an old-format database in WIN1254. A failure to build it stops the test here.
    void init()
    {
        Mesaj::betikBaslat();
        Mesaj::temizle();
        calisirken = {};
        klasor = std::make_unique<TestKlasoru>();
        const QString hata = EskiVeritabaniYap(klasor->veritabani(), QStringLiteral("WIN1254"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }
    void cleanup()
    {
        // Window before folder, then the message script ends.
        form.reset();
        klasor.reset();
        Mesaj::betikBitir();
    }

    void gorunum()
    {
        // Built but not shown, so the version label still holds its placeholder; after goster it
        // carries the version text.
        form = std::make_unique<TForm1>();
        QCOMPARE(form->SurumLabel->text(), QStringLiteral("..."));
        QCOMPARE(form->windowTitle(), QStringLiteral("Nervio Dorvani Versiyon Geçiş Programı"));
        // The tool's title captions its error boxes, not every window.
        QCOMPARE(Mesaj::UygulamaBasligi(), QStringLiteral("Nervio Dorvani Geçiş"));
        // Equal minimum and maximum size means the window cannot be resized.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!form->Resim->pixmap().isNull());
        QCOMPARE(form->Baslik->text(), QStringLiteral("Dorvani Programı\nSürüm Geçişi"));
        // The headline must be set in a larger point size than the warning below it.
        QVERIFY(form->Baslik->font().pointSize() > form->Uyari->font().pointSize());
        QCOMPARE(
            form->Uyari->text(),
            QStringLiteral("İşleme başlamadan önce programın kapalı olmasına\ndikkat ediniz.."));
        QCOMPARE(form->NotLabel->text(),
                 QStringLiteral("Not: Versiyon Geçiş İşlemini sadece ANA MAKİNA (SERVER) \n"
                                "taranfında yapmanız yeterlidir.\n"
                                "Geçiş işlemi  programın kurulu olduğu klasör içinde "
                                "çalıştırılmalıdır.."));
        QCOMPARE(form->GecisBtn->text(), QStringLiteral("Geçiş İşlemine Başla"));
        QCOMPARE(form->KapatBtn->text(), QStringLiteral("Kapat"));
        goster();
        QVERIFY(!SurumMetni().isEmpty());
        QCOMPARE(form->SurumLabel->text(),
                 QStringLiteral("Geçiş Yapılacak Sürüm : ") + SurumMetni());
        bekliyor();
        // Every caption is seen whole in the window of fixed size.
        for (QLabel *l : {form->Baslik, form->Uyari, form->SurumLabel, form->NotLabel})
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
        const QRect ekran = form->screen()->availableGeometry();
        // Horizontal centring on the available screen area, with 2 pixels allowed for rounding.
        QVERIFY(qAbs(form->frameGeometry().center().x() - ekran.center().x()) <= 2);
    }

    void hayirBirSeyYapmaz()
    {
        goster();
        // The answer is scripted before the click because the question box is answered from the
        // script, not by a user.
        Mesaj::cevapla(Mesaj::Cevap::Hayir);
        QTest::mouseClick(form->GecisBtn, Qt::LeftButton);
        // Only the question was shown, and no statement ran, so the database has no USERS table.
        QCOMPARE(kayitlar(), QStringList{kayit(soru())});
        QCOMPARE(calisirken.komut, 0);
        bekliyor();
        QVERIFY(!kullanicilarVar());
    }

    void veritabaniYoksa()
    {
        // With the file gone the run stops before any statement. The file is not recreated, no
        // copy is made, and the window returns to idle.
        QVERIFY(QFile::remove(klasor->veritabani()));
        goster();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(form->GecisBtn, Qt::LeftButton);
        QCOMPARE(
            kayitlar(),
            (QStringList{kayit(soru()), kayit({Mesaj::Simge::Bilgi, QStringLiteral(".::!::."),
                                               QStringLiteral("Veritabanına Bağlanılamıyor..")})}));
        QCOMPARE(calisirken.komut, 0);
        bekliyor();
        QVERIFY(!QFile::exists(klasor->veritabani()));
        QVERIFY(kopyalar().isEmpty());
        // main turns off quit-on-last-window-closed, so Kapat can hide the window without ending
        // the test run.
        QTest::mouseClick(form->KapatBtn, Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void birKezCalisir()
    {
        // The bytes before the run, compared later with the copy and with the upgraded file.
        const QByteArray once = icerik(klasor->veritabani());
        QVERIFY(!once.isEmpty());
        goster();
        QVERIFY(form->KopyaLabel->text().isEmpty());
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(form->GecisBtn, Qt::LeftButton);
        QCOMPARE(kayitlar(), QStringList{kayit(soru())});
        // More than 30 statements shows a full run, not the five a failing run reaches.
        QVERIFY(calisirken.komut > 30);
        // During the run, seen at its first statement, both buttons were off.
        QVERIFY(!calisirken.gecis);
        QVERIFY(!calisirken.kapat);
        QCOMPARE(calisirken.durum, QStringLiteral("Geçiş İşlemi Yapılıyor... Lütfen Bakleyiniz.."));
        QCOMPARE(form->DurumLabel->text(), QStringLiteral("Geçiş İşlemi Tamamlandı.."));
        QVERIFY(!form->GecisBtn->isEnabled());
        QVERIFY(form->KapatBtn->isEnabled());
        QVERIFY(!form->NVDB.isAttached());
        QVERIFY(kullanicilarVar());
        QVERIFY(QFile::exists(klasor->yol() + QStringLiteral("NVData/KelvasaGecis.log")));

        // A copy of the database as it was, named with the time, said in the
        // window and in the log.
        const QStringList k = kopyalar();
        QCOMPARE(k.size(), 1);
        // Name pattern: GecisOncesi_, eight digits, an underscore, six digits, then .Fdb.
        QVERIFY2(QRegularExpression(QStringLiteral("^GecisOncesi_\\d{8}_\\d{6}\\.Fdb$"))
                     .match(k.first())
                     .hasMatch(),
                 qPrintable(k.first()));
        const QString kopya = klasor->yol() + QStringLiteral("NVData/") + k.first();
        // The copy matches the old bytes exactly, while the database file itself has changed.
        QVERIFY(icerik(kopya) == once);
        QVERIFY(icerik(klasor->veritabani()) != once);
        QCOMPARE(form->KopyaLabel->text(),
                 QStringLiteral("Geçişten önceki kopya: NVData/") + k.first());
        // The log names the copy by its full native path, while the label uses the relative
        // NVData/ path.
        QVERIFY2(gunluk().contains(QStringLiteral("Geçişten önceki kopya: ") +
                                   QDir::toNativeSeparators(kopya)),
                 qPrintable(gunluk()));

        // Once per start: the button stays off.
        const int komut = calisirken.komut;
        // A second scripted Evet and click produce no new statement and no new question, so the
        // disabled button ignores the click.
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(form->GecisBtn, Qt::LeftButton);
        QCOMPARE(calisirken.komut, komut);
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QTest::mouseClick(form->KapatBtn, Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    // A seat of a shop's server: the server's database, upgraded through the
    // server with the owner's key that an administrator gives (here the
    // tests' server's administrator, named as the owner in Server.ini), and
    // the copy before the run a backup streamed into this folder. Without the
    // key nothing is done, and the window says why.
    void sunucudakiVeritabani_data()
    {
        // One row supplies the administrator's password when asked and one does not.
        QTest::addColumn<bool>("sifreVerilir");
        QTest::newRow("şifreyle") << true;
        QTest::newRow("şifresiz") << false;
    }
    void sunucudakiVeritabani()
    {
        QFETCH(bool, sifreVerilir);
        // Runs only when a server address is given in the environment.
        const QString sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        const QString dosya = SunucuKopyasi(*klasor);
        QVERIFY(!dosya.isEmpty());
        // The local file goes: the seat has none.
        QVERIFY(QFile::remove(klasor->veritabani()));
        QFile ini(klasor->yol() + QStringLiteral("IniFile/Server.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncates and writes Server.ini with CRLF lines: client mode, the server address, the
        // copy's directory, the seat's login, and SYSDBA as owner.
        ini.write(QStringLiteral("[SERVER OPTIMIZE]\r\nClient=1\r\nIP=%1\r\nDizin=%2\r\n"
                                 "VeritabaniKullanicisi=KELVASA\r\nVeritabaniSifresi=%3\r\n"
                                 "VeritabaniSahibi=SYSDBA\r\n")
                      .arg(sunucu, QFileInfo(dosya).path(), TestKoltukSifresi())
                      .toUtf8());
        ini.close();
        // Dialogs are scripted; in the no-password row no answer is queued.
        Diyalog::betikBaslat();
        if (sifreVerilir)
            Diyalog::cevapla(qEnvironmentVariable("KELVASA_TEST_ADMIN_PASSWORD"));
        goster();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(form->GecisBtn, Qt::LeftButton);
        // In both rows exactly one dialog was asked, a password prompt.
        QCOMPARE(Diyalog::sorulanlar().size(), 1);
        QCOMPARE(Diyalog::sorulanlar().first().tur, Diyalog::Tur::Sifre);
        Diyalog::betikBitir();
        QVERIFY(!form->NVDB.isAttached());
        fb::Database db;
        // The check connects to the server copy with the administrator's password in place of the
        // one ProgramBaglantisi supplies.
        fb::ConnectParams p = ProgramBaglantisi(sunucu + u':' + dosya);
        p.password = qEnvironmentVariable("KELVASA_TEST_ADMIN_PASSWORD");
        db.attach(p);
        // Without the key: the question plus one explaining message, the window back to idle, no
        // copy, and the schema still missing parts.
        if (!sifreVerilir) {
            QCOMPARE(kayitlar().size(), 2);
            QVERIFY2(Mesaj::gosterilenler().last().metin.startsWith(
                         QStringLiteral("Geçiş için veritabanı sahibinin (SYSDBA) şifresi")),
                     qPrintable(Mesaj::gosterilenler().last().metin));
            bekliyor();
            QVERIFY(kopyalar().isEmpty());
            QVERIFY(!EksikSemaParcalari(db).isEmpty());
            return;
        }
        QCOMPARE(kayitlar(), QStringList{kayit(soru())});
        QCOMPARE(form->DurumLabel->text(), QStringLiteral("Geçiş İşlemi Tamamlandı.."));
        QCOMPARE(EksikSemaParcalari(db), QStringList());
        // The plain passwords are hashes now; a seat logs in with them.
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from USERS where USER_PASSWORD "
                                          "is distinct from ascii_char(1) || 'OZET'"))
                     .toInt(),
                 0);
        // Detached before testSifresiTutar makes its own connection to the same database.
        db.detach();
        QVERIFY(
            testSifresiTutar(sunucu + u':' + dosya, QStringLiteral("1"), QStringLiteral("PAVLIK")));
        const QStringList k = kopyalar();
        QCOMPARE(k.size(), 1);
        // On the server the pre-run copy is a .fbk backup, not a file copy.
        QVERIFY2(k.first().endsWith(QLatin1String(".fbk")), qPrintable(k.first()));
        // Masking with 0x0077 keeps the group and other bits; an empty result means only the owner
        // may read or write the backup.
        QCOMPARE(QFile::permissions(klasor->yol() + QStringLiteral("NVData/") + k.first()) & 0x0077,
                 QFileDevice::Permissions());
        QVERIFY2(gunluk().contains(QStringLiteral("Geçişten önceki kopya: ")),
                 qPrintable(gunluk()));
    }

    // A database without the domains: USERS is never made and its read fails.
    void kullanicilarOkunamazsa()
    {
        // An empty database replaces the old one, so USERS cannot be read.
        QVERIFY(QFile::remove(klasor->veritabani()));
        const QString hata = BosVeritabaniYap(klasor->veritabani(), QStringLiteral("WIN1254"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        goster();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::mouseClick(form->GecisBtn, Qt::LeftButton);
        const QList<Mesaj::Kayit> gosterilen = Mesaj::gosterilenler();
        QCOMPARE(gosterilen.size(), 2);
        // The error box carries the error icon and the tool's title, and its details mention
        // USERS.
        QCOMPARE(gosterilen[1].simge, Mesaj::Simge::Hata);
        QCOMPARE(gosterilen[1].baslik, QStringLiteral("Nervio Dorvani Geçiş"));
        // A Turkish headline, the engine's words under the details.
        QCOMPARE(gosterilen[1].metin, fb::kMotorHatasi);
        QVERIFY2(gosterilen[1].detay.contains(QLatin1String("USERS")),
                 qPrintable(gosterilen[1].detay));
        // The run stopped after exactly five statements.
        QCOMPARE(calisirken.komut, 5);
        // The window keeps its running state: running status text and both buttons off, so neither
        // button can end it.
        QCOMPARE(form->DurumLabel->text(),
                 QStringLiteral("Geçiş İşlemi Yapılıyor... Lütfen Bakleyiniz.."));
        QVERIFY(!form->GecisBtn->isEnabled());
        QVERIFY(!form->KapatBtn->isEnabled());
        QVERIFY(!form->NVDB.isAttached());
        // The log says where the run stopped, after the copy it was made from.
        QCOMPARE(kopyalar().size(), 1);
        QVERIFY2(gunluk().contains(QStringLiteral("Geçiş 1 (kullanıcılar) adımında durdu: ")),
                 qPrintable(gunluk()));
        QVERIFY2(gunluk().contains(QStringLiteral("Geçişten önceki kopya: ")),
                 qPrintable(gunluk()));
        // Left through the window's close box.
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
    }
};

int main(int argc, char *argv[])
{
    // The tool's own application class, with quit-on-last-window-closed off so closing the window
    // does not end qExec early.
    GecisUygulamasi app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TstGecisPenceresi t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_gecis_pencere.moc"
