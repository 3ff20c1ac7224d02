// Backup and restore through the engine's service manager, on real files:
// in server mode with this machine's engine (no server), and in client mode
// through the server on KELVASA_TEST_SERVER, streamed to and from files on
// this machine. A restore keeps every row and total; a damaged backup never
// touches the database; a backup never overwrites a file.
#include "dosyalar.h"
#include "eskivt.h"
#include "gecis.h"
#include "gecmis.h"
#include "semadenetimi.h"
#include "testdb.h"
#include "yedek.h"
#include "yedekleme.h"
#include "yedekveri.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The file's permission bits.
int mod(const QString &yol)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(yol).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A backup of a database that is not this program's: a Firebird database of
// its own with a table of its own.
QString baskaYedek(const QString &klasor)
{
    const QString vt = klasor + QStringLiteral("/baska.fdb");
    {
        fb::Database d;
        fb::ConnectParams p;
        p.database = vt;
        d.create(p, QStringLiteral("UTF8"));
        d.executeImmediate(QStringLiteral("CREATE TABLE STOK (KOD INTEGER, AD VARCHAR(20))"));
        d.commit();
        d.detach();
    }
    const QString dosya = klasor + QStringLiteral("/baska.fbk");
    VeritabaniniYedekle(YedekHedefi::kur(vt, kYerelSahip, QString()), dosya, false, {});
    return dosya;
}

// Runs a restore of |yedek| into |veritabani| in a process of its own that is
// killed at |durak| (see geriyukleme_kesici.cpp); its output.
QString kesiciyleGeriYukle(const QString &veritabani, const QString &yedek, const QString &durak,
                           const QString &notDosyasi = QString())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{veritabani, yedek, durak};
    if (!notDosyasi.isEmpty())
        args << notDosyasi;
    p.start(QStringLiteral(KELVASA_KESICI), args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return QStringLiteral("(did not end)");
    }
    return QString::fromUtf8(p.readAll());
}

// The files beside the database on the server once its swap step has had a
// few seconds to clear up: what is left of a cut-off restore goes.
QStringList sunucudaKalanlar(const QString &veritabani)
{
    const QDir d = QFileInfo(veritabani).dir();
    const QStringList artiklar{QFileInfo(GeriYuklemeYeniDosyasi(veritabani)).fileName(),
                               QFileInfo(GeriYuklemeHazirIsareti(veritabani)).fileName(),
                               QFileInfo(GeriYuklemeTakasIsareti(veritabani)).fileName(),
                               QFileInfo(GeriYuklemeYoklamaIsareti(veritabani)).fileName()};
    QElapsedTimer t;
    t.start();
    QStringList kalan;
    do {
        kalan.clear();
        for (const QString &a : artiklar)
            if (d.exists(a))
                kalan << a;
        if (kalan.isEmpty())
            break;
        QTest::qWait(100);
    } while (t.elapsed() < 20000);
    return kalan;
}

// The record history's chain, whole.
void zincirSaglam(fb::Database &db)
{
    const ZincirDenetimi z = ZinciriDenetle(db);
    QVERIFY2(z.saglam, qPrintable(z.aciklama));
}

} // namespace

class TstYedekleme : public QObject
{
    Q_OBJECT

    // Server mode: the test folder's database through this machine's engine.
    YedekHedefi yerel(TestVeritabani &db)
    {
        return YedekHedefi::kur(db.klasor().veritabani(), kYerelSahip, QString());
    }

    // A backup of the database as it stands into |dosya|; the lines it printed.
    QStringList yedekle(const YedekHedefi &h, const QString &dosya, bool saglama = true)
    {
        QStringList satirlar;
        VeritabaniniYedekle(h, dosya, saglama, [&](const QString &s) { satirlar << s; });
        return satirlar;
    }

    // A good backup of the test database with some rows, and its fingerprint.
    QStringList iyiYedek(TestVeritabani &db, const QString &dosya)
    {
        yedekVerisiYaz(db.dm().NVDB, 40);
        const QStringList iz = yedekParmakIzi(db.dm().NVDB);
        yedekle(yerel(db), dosya);
        return iz;
    }

private slots:
    void gidisDonus()
    {
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString dosya = BosYedekDosyaAdi(yedekler.path(), QDateTime::currentDateTime());
        yedekVerisiYaz(db.dm().NVDB, 200);
        db.sql("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '0', YEDEK_YOLU = '/yedek/ş'");
        const QStringList once = yedekParmakIzi(db.dm().NVDB);
        QCOMPARE(once.at(0).section(u';', 0, 0), QStringLiteral("200"));
        const QVariant bakiye = db.deger("SELECT BAKIYE FROM CARI WHERE CARI_NO = 1");

        const QStringList satirlar = yedekle(yerel(db), dosya);
        QVERIFY(QFile::exists(dosya));
        QVERIFY(!satirlar.isEmpty());
        QVERIFY2(satirlar.join(u'\n').contains(QStringLiteral("CARI")),
                 qPrintable(satirlar.join(u'\n')));

        // Changes after the backup are taken back by the restore.
        yedekVerisiYaz(db.dm().NVDB, 5, 1000);
        db.sql("DELETE FROM TAHSILAT WHERE TAHSILAT_NO <= 10");
        const QStringList sonra = yedekParmakIzi(db.dm().NVDB);
        QVERIFY(sonra != once);

        const QString veritabani = db.klasor().veritabani();
        db.dm().baglantiyiKapat();
        QStringList geriSatirlar;
        VeritabaniniGeriYukle(yerel(db), dosya, [&](const QString &s) { geriSatirlar << s; });
        QVERIFY(!geriSatirlar.isEmpty());
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(veritabani)));
        QVERIFY(QFile::exists(OncekiVeritabaniDosyasi(veritabani)));

        db.dm().baglan(veritabani);
        QCOMPARE(yedekParmakIzi(db.dm().NVDB), once);
        // The backup carries the name of the database's logic: it opens.
        QCOMPARE(EksikSemaParcalari(db.dm().NVDB), QStringList());
        // And the database works on: the totals still follow new rows.
        yedekVerisiYaz(db.dm().NVDB, 1, 500);
        QCOMPARE(bakiye.toDouble(), 259.5);
        QCOMPARE(db.deger("SELECT BAKIYE FROM CARI WHERE CARI_NO = 500"), bakiye);
        QCOMPARE(db.deger("SELECT TAHSIL FROM SENET WHERE SENET_NO = 1498").toDouble(), 40.5);
        db.dm().baglantiyiKapat();

        // The old file is kept beside it until the next restore.
        {
            fb::Database eski;
            fb::ConnectParams p;
            p.database = OncekiVeritabaniDosyasi(veritabani);
            eski.attach(p);
            QCOMPARE(yedekParmakIzi(eski), sonra);
        }
        // The next restore replaces it with the database it replaces.
        VeritabaniniGeriYukle(yerel(db), dosya, {});
        db.dm().baglan(veritabani);
        QCOMPARE(yedekParmakIzi(db.dm().NVDB), once);
    }

    void bozukYedek_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("truncated") << "yarim";
        QTest::newRow("cut just after the header") << "bas";
        QTest::newRow("garbage") << "cop";
        QTest::newRow("empty") << "bos";
        QTest::newRow("a text file") << "metin";
    }
    void bozukYedek()
    {
        QFETCH(QString, tur);
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString iyi = yedekler.filePath("iyi.fbk");
        const QStringList iz = iyiYedek(db, iyi);
        const QByteArray tam = dosyaOku(iyi);
        QVERIFY(tam.size() > 4096);

        QByteArray veri;
        if (tur == "yarim")
            veri = tam.left(tam.size() / 2);
        else if (tur == "bas")
            veri = tam.left(600);
        else if (tur == "cop")
            for (int i = 0; i < 50000; ++i)
                veri.append(char((i * 7919 + 13) & 0xff));
        else if (tur == "metin")
            veri = "Bu bir yedek dosyası değil.\n";
        const QString bozuk = yedekler.filePath("bozuk.fbk");
        QVERIFY(dosyaYaz(bozuk, veri));

        // An earlier restore's old file stays as it is.
        const QString veritabani = db.klasor().veritabani();
        QVERIFY(dosyaYaz(OncekiVeritabaniDosyasi(veritabani), "onceki"));

        db.dm().baglantiyiKapat();
        QByteArray dosyaSonra;
        bool atildi = false;
        try {
            VeritabaniniGeriYukle(yerel(db), bozuk, {});
        } catch (const GeriYuklemeHatasi &e) {
            atildi = true;
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            // The server's own words.
            QVERIFY2(!e.text().trimmed().isEmpty(), qPrintable(e.text()));
            QVERIFY2(!e.text().contains(QStringLiteral("Tamamlandı")), qPrintable(e.text()));
        }
        QVERIFY(atildi);
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(veritabani)));
        // Never put aside, so the old file of the restore before is untouched.
        QCOMPARE(dosyaOku(OncekiVeritabaniDosyasi(veritabani)), QByteArray("onceki"));

        // Connected to again, as after the restart, and usable.
        db.dm().baglan(veritabani);
        QCOMPARE(yedekParmakIzi(db.dm().NVDB), iz);
        yedekVerisiYaz(db.dm().NVDB, 2, 700);
        QCOMPARE(db.deger("SELECT COUNT(*) FROM CARI").toInt(), 42);
    }

    void baskaBaglantiVarken()
    {
        // Another connection to the database: nothing is replaced under it.
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString dosya = yedekler.filePath("a.fbk");
        iyiYedek(db, dosya);
        yedekVerisiYaz(db.dm().NVDB, 2, 900);
        const QStringList sonra = yedekParmakIzi(db.dm().NVDB);
        const QString veritabani = db.klasor().veritabani();
        db.dm().baglantiyiKapat();
        fb::Database baska;
        fb::ConnectParams p;
        p.database = veritabani;
        baska.attach(p);
        QString metin;
        try {
            VeritabaniniGeriYukle(yerel(db), dosya, {});
        } catch (const GeriYuklemeHatasi &e) {
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            metin = e.text();
        }
        QVERIFY2(metin.contains(QStringLiteral("1 bağlantı")), qPrintable(metin));
        QCOMPARE(yedekParmakIzi(baska), sonra);
        QVERIFY(!QFile::exists(OncekiVeritabaniDosyasi(veritabani)));
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(veritabani)));
    }

    void yedekUzerineYazmaz()
    {
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString dosya = yedekler.filePath("Yedek_07_03_2024_115.fbk");
        QVERIFY(dosyaYaz(dosya, "eski yedek"));
        bool atildi = false;
        try {
            yedekle(yerel(db), dosya);
        } catch (const Hata &) {
            atildi = true;
        }
        QVERIFY(atildi);
        QCOMPARE(dosyaOku(dosya), QByteArray("eski yedek"));
    }

    void yedekHatasiSunucununMesajiyla()
    {
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString dosya = yedekler.filePath("a.fbk");
        YedekHedefi h = yerel(db);
        h.veritabani = db.klasor().yol() + QStringLiteral("NVData/Yok.Fdb");
        QString metin;
        try {
            yedekle(h, dosya);
        } catch (const fb::Error &e) {
            metin = e.text();
        }
        QVERIFY2(metin.contains(QStringLiteral("Yok.Fdb")), qPrintable(metin));
        // Half a backup is not left to be taken for one.
        QVERIFY(!QFile::exists(dosya));
    }

    void otomatikYedekSecenekleri()
    {
        // Without the checksum option too, and into a folder with Turkish letters.
        TestVeritabani db;
        QTemporaryDir yedekler;
        QVERIFY(QDir(yedekler.path()).mkdir(QStringLiteral("Yedekler Şubat")));
        const QString dosya = BosYedekDosyaAdi(yedekler.filePath(QStringLiteral("Yedekler Şubat")),
                                               QDateTime::currentDateTime());
        yedekle(yerel(db), dosya, false);
        QVERIFY(QFileInfo(dosya).size() > 1000);
    }

    // The schema the restore checks against is the program's own.
    void programSemasi()
    {
        const auto sema = ProgramSemasi();
        QVERIFY(sema.contains("CARI") && sema.contains("USERS") && sema.contains("PARABIRIM"));
        QVERIFY(sema.value("CARI").contains("CARI_ADI"));
        QVERIFY(sema.value("SENET").contains("OZEL_ACIKLAMA"));
        QVERIFY(!sema.value("TAHSILAT").contains("CONSTRAINT"));
        TestVeritabani db;
        QCOMPARE(SemaEksikleri(db.dm().NVDB), QStringList());
        // The record history's trigger reads every column of the notes.
        db.dm().baglantiyiKapat();
        db.sahipSql("DROP TRIGGER SENET_AIUD_GECMIS");
        db.sahipSql("ALTER TABLE SENET DROP OZEL_ACIKLAMA");
        db.dm().baglan(db.klasor().veritabani());
        QCOMPARE(SemaEksikleri(db.dm().NVDB), QStringList{"SENET.OZEL_ACIKLAMA"});
    }

    // A backup of some other database restores cleanly, but is not this
    // program's: refused before the swap, the database left as it was.
    void baskaVeritabaniReddedilir()
    {
        TestVeritabani db;
        QTemporaryDir yedekler;
        yedekVerisiYaz(db.dm().NVDB, 10);
        const QStringList iz = yedekParmakIzi(db.dm().NVDB);
        const QString veritabani = db.klasor().veritabani();
        db.dm().baglantiyiKapat();
        const QString dosya = baskaYedek(yedekler.path());
        QString metin, detay;
        try {
            VeritabaniniGeriYukle(yerel(db), dosya, {});
        } catch (const GeriYuklemeHatasi &e) {
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            metin = e.text();
            detay = e.detay();
        }
        QCOMPARE(metin, QStringLiteral("Seçilen Yedek Bu Programın Veritabanına Ait Değil.."));
        QVERIFY2(detay.contains("USERS") && detay.contains("CARI"), qPrintable(detay));
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(veritabani)));
        QVERIFY(!QFile::exists(OncekiVeritabaniDosyasi(veritabani)));
        db.dm().baglan(veritabani);
        QCOMPARE(yedekParmakIzi(db.dm().NVDB), iz);
    }

    // A backup of the earlier version is brought up to this one on the way.
    void eskiSurumYukseltilir()
    {
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString eski = yedekler.filePath("eski.fdb");
        QCOMPARE(EskiVeritabaniYap(eski, "WIN1254"), QString());
        const QString dosya = yedekler.filePath("eski.fbk");
        VeritabaniniYedekle(YedekHedefi::kur(eski, kYerelSahip, QString()), dosya, false, {});
        const QString veritabani = db.klasor().veritabani();
        db.dm().baglantiyiKapat();
        // Without the upgrade steps such a backup is refused, as any other.
        bool reddedildi = false;
        try {
            VeritabaniniGeriYukle(yerel(db), dosya, {});
        } catch (const GeriYuklemeHatasi &) {
            reddedildi = true;
        }
        QVERIFY(reddedildi);
        EskiSurumuYukselt = [](fb::Database &d, const QString &g) { Gecis(d).calistir(g); };
        VeritabaniniGeriYukle(yerel(db), dosya, {});
        EskiSurumuYukselt = nullptr;
        db.dm().baglan(veritabani);
        QCOMPARE(SemaEksikleri(db.dm().NVDB), QStringList());
        QCOMPARE(db.deger("SELECT USER_NAME FROM USERS").toString(), QStringLiteral("NERVIO"));
        QVERIFY(db.deger("SELECT COUNT(*) FROM CARI").toInt() > 0);
    }

    // The backup holds every user's password; the restored database is its
    // owner's too.
    void dosyaIzinleri()
    {
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString dosya = yedekler.filePath("a.fbk");
        yedekle(yerel(db), dosya);
        QCOMPARE(mod(dosya), 0600);
        const QString veritabani = db.klasor().veritabani();
        db.dm().baglantiyiKapat();
        VeritabaniniGeriYukle(yerel(db), dosya, {});
        QCOMPARE(mod(veritabani), 0600);
    }

    // A backup of a database whose collection triggers were dropped restores
    // (its tables and the name of its logic are the program's), and the
    // check of the logic names what it lacks.
    void triggersizYedekBulunur()
    {
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString dosya = yedekler.filePath("tetiksiz.fbk");
        for (const char *ddl : {"DROP TRIGGER tahsilat_bi0", "DROP TRIGGER tahsilat_ad0"})
            db.sahip().executeImmediate(QLatin1String(ddl));
        db.sahip().commit();
        db.sahip().detach();
        yedekle(yerel(db), dosya);
        const QString veritabani = db.klasor().veritabani();
        db.dm().baglantiyiKapat();
        VeritabaniniGeriYukle(yerel(db), dosya, {});
        db.dm().baglan(veritabani);
        QCOMPARE(EksikSemaParcalari(db.dm().NVDB), QStringList());
        const QStringList b = MantikBulgulari(db.dm().NVDB);
        QVERIFY2(b.contains(QStringLiteral("TAHSILAT_BI0 tetikleyicisi (TAHSILAT tablosu) "
                                           "veritabanında yok: silinmiş.")) &&
                     b.contains(QStringLiteral("TAHSILAT_AD0 tetikleyicisi (TAHSILAT tablosu) "
                                               "veritabanında yok: silinmiş.")),
                 qPrintable(b.join(u'\n')));
    }

    // ---- client mode

    // The same refusal through the server, and nothing left on its disk.
    void istemciBaskaVeritabani()
    {
        if (qEnvironmentVariable("KELVASA_TEST_SERVER").isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        auto db = std::make_unique<TestVeritabani>();
        yedekVerisiYaz(db->dm().NVDB, 20);
        const QString baglanti = sunucuKopyasi(*db);
        QVERIFY(!baglanti.isEmpty());
        const QString dosya = VeritabaniAdresiniAyir(baglanti).yol;
        const YedekHedefi h = YedekHedefi::kur(baglanti, kVeritabaniSahibi, TestSahipSifresi());
        TDm dm;
        dm.baglan(baglanti);
        const QStringList iz = yedekParmakIzi(dm.NVDB);
        dm.baglantiyiKapat();
        QTemporaryDir yedekler;
        const QString yedek = baskaYedek(yedekler.path());
        QString metin;
        try {
            VeritabaniniGeriYukle(h, yedek, {});
        } catch (const GeriYuklemeHatasi &e) {
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            metin = e.text();
        }
        QCOMPARE(metin, QStringLiteral("Seçilen Yedek Bu Programın Veritabanına Ait Değil.."));
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(dosya)));
        QVERIFY(!QFile::exists(OncekiVeritabaniYedegi(dosya)));
        dm.baglan(baglanti);
        QCOMPARE(yedekParmakIzi(dm.NVDB), iz);
        dm.baglantiyiKapat();
    }

    void istemci_data()
    {
        QTest::addColumn<bool>("bozuk");
        QTest::newRow("round trip") << false;
        QTest::newRow("garbage backup") << true;
    }
    void istemci()
    {
        QFETCH(bool, bozuk);
        if (qEnvironmentVariable("KELVASA_TEST_SERVER").isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        auto db = std::make_unique<TestVeritabani>();
        yedekVerisiYaz(db->dm().NVDB, 60);
        const QString baglanti = sunucuKopyasi(*db);
        QVERIFY(!baglanti.isEmpty());
        const QString dosya = VeritabaniAdresiniAyir(baglanti).yol;
        TDm dm;
        dm.baglan(baglanti);
        const QStringList once = yedekParmakIzi(dm.NVDB);
        const YedekHedefi h = YedekHedefi::kur(baglanti, kVeritabaniSahibi, TestSahipSifresi());
        QVERIFY(h.uzak());

        // The backup streamed into a file of this machine.
        QTemporaryDir yedekler;
        const QString yedek = BosYedekDosyaAdi(yedekler.path(), QDateTime::currentDateTime());
        QStringList satirlar;
        VeritabaniniYedekle(h, yedek, true, [&](const QString &s) { satirlar << s; });
        QVERIFY(QFileInfo(yedek).size() > 4096);
        QVERIFY(!satirlar.isEmpty());

        yedekVerisiYaz(dm.NVDB, 3, 900);
        const QStringList sonra = yedekParmakIzi(dm.NVDB);
        QString kaynak = yedek;
        if (bozuk) {
            kaynak = yedekler.filePath("bozuk.fbk");
            QVERIFY(dosyaYaz(kaynak, dosyaOku(yedek).left(int(QFileInfo(yedek).size() / 2))));
        }
        dm.baglantiyiKapat();

        bool atildi = false;
        try {
            VeritabaniniGeriYukle(h, kaynak, {});
        } catch (const GeriYuklemeHatasi &e) {
            atildi = true;
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            QVERIFY(!e.text().isEmpty());
        }
        QCOMPARE(atildi, bozuk);
        dm.baglan(baglanti);
        QCOMPARE(yedekParmakIzi(dm.NVDB), bozuk ? sonra : once);
        dm.baglantiyiKapat();
        // The old database kept whole on the server only once a restore went
        // through, beside the new one with its mode (no backup of it is made
        // any more); the new file is gone either way.
        QCOMPARE(QFile::exists(OncekiVeritabaniDosyasi(dosya)), !bozuk);
        if (!bozuk)
            QCOMPARE(mod(dosya), mod(OncekiVeritabaniDosyasi(dosya)));
        QVERIFY(!QFile::exists(OncekiVeritabaniYedegi(dosya)));
        QCOMPARE(sunucudaKalanlar(dosya), QStringList());
        // The backup streamed here is its owner's alone.
        QCOMPARE(mod(yedek), 0600);
    }

    void istemciBaskaKoltukBagliyken()
    {
        // The server replaces no database another seat is using: the
        // restore is refused and the database stays as it was, in use.
        if (qEnvironmentVariable("KELVASA_TEST_SERVER").isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        auto db = std::make_unique<TestVeritabani>();
        yedekVerisiYaz(db->dm().NVDB, 30);
        const QString baglanti = sunucuKopyasi(*db);
        QVERIFY(!baglanti.isEmpty());
        const YedekHedefi h = YedekHedefi::kur(baglanti, kVeritabaniSahibi, TestSahipSifresi());
        QTemporaryDir yedekler;
        const QString yedek = yedekler.filePath("a.fbk");
        TDm dm;
        dm.baglan(baglanti);
        VeritabaniniYedekle(h, yedek, true, {});
        yedekVerisiYaz(dm.NVDB, 2, 900);
        const QStringList sonra = yedekParmakIzi(dm.NVDB);
        dm.baglantiyiKapat();

        TDm baska;
        baska.baglan(baglanti);
        bool atildi = false;
        try {
            VeritabaniniGeriYukle(h, yedek, {});
        } catch (const GeriYuklemeHatasi &e) {
            atildi = true;
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            QVERIFY(!e.text().isEmpty());
        }
        QVERIFY(atildi);
        QCOMPARE(yedekParmakIzi(baska.NVDB), sonra);
        yedekVerisiYaz(baska.NVDB, 1, 950);
        baska.baglantiyiKapat();
    }

    // A seat restoring through the server, cut off (killed: a power cut, a
    // pulled cable) at each moment: the database on the server is the old
    // one or the restored one, whole, never half of one; what the cut-off
    // left goes; and the next start of that seat tells which, from the note
    // the restore left on it.
    void istemciKesilirse_data()
    {
        QTest::addColumn<QString>("durak");
        QTest::addColumn<bool>("geriYuklendi");
        QTest::addColumn<QString>("mesaj"); // the next start's; empty: none
        QTest::newRow("while the backup streams") << "satir:40" << false << "Değiştirilmedi";
        QTest::newRow("restored, not proven") << "yuklendi" << false << "Değiştirilmedi";
        QTest::newRow("proven, not marked") << "dogrulandi" << false << "Değiştirilmedi";
        QTest::newRow("past the point of no return, no mark yet")
            << "hazir" << false << "Tamamlanamadı";
        QTest::newRow("marked ready") << "isaretlendi" << true << "Tamamlandı";
        QTest::newRow("not cut off") << "yok" << true << "";
    }
    void istemciKesilirse()
    {
        QFETCH(QString, durak);
        QFETCH(bool, geriYuklendi);
        QFETCH(QString, mesaj);
        if (qEnvironmentVariable("KELVASA_TEST_SERVER").isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        auto db = std::make_unique<TestVeritabani>();
        yedekVerisiYaz(db->dm().NVDB, 80);
        const QString baglanti = sunucuKopyasi(*db);
        QVERIFY(!baglanti.isEmpty());
        const QString dosya = VeritabaniAdresiniAyir(baglanti).yol;
        const YedekHedefi h = YedekHedefi::kur(baglanti, kVeritabaniSahibi, TestSahipSifresi());
        TDm dm;
        dm.baglan(baglanti);
        const QStringList once = yedekParmakIzi(dm.NVDB);
        QTemporaryDir yedekler;
        const QString yedek = yedekler.filePath("a.fbk");
        VeritabaniniYedekle(h, yedek, true, {});
        yedekVerisiYaz(dm.NVDB, 4, 900);
        const QStringList sonra = yedekParmakIzi(dm.NVDB);
        dm.baglantiyiKapat();

        const QString notDosyasi = yedekler.filePath("GeriYukleme.ini");
        const QString cikti = kesiciyleGeriYukle(baglanti, yedek, durak, notDosyasi);
        QVERIFY2(cikti.contains(durak == "yok" ? "bitti" : "durak"), qPrintable(cikti));

        // The next start of the seat.
        const GeriYuklemeNotu n = GeriYuklemeNotuOku(notDosyasi);
        QCOMPARE(n.bos(), mesaj.isEmpty());
        if (!n.bos()) {
            QCOMPARE(n.veritabani, baglanti);
            const YarimKalanGeriYukleme y = YarimKalanUzakGeriYukleme(h, n);
            QVERIFY2(y.metin.contains(mesaj), qPrintable(y.metin));
            QVERIFY(y.bitti);
            QCOMPARE(y.geriYuklendi, geriYuklendi);
        }
        QCOMPARE(sunucudaKalanlar(dosya), QStringList());
        dm.baglan(baglanti);
        QCOMPARE(yedekParmakIzi(dm.NVDB), geriYuklendi ? once : sonra);
        zincirSaglam(dm.NVDB);
        // And it works on: the totals follow new rows.
        yedekVerisiYaz(dm.NVDB, 1, 950);
        {
            fb::Query q(dm.NVDB);
            q.prepare("SELECT BAKIYE FROM CARI WHERE CARI_NO = 950");
            q.open();
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toDouble(), 259.5);
        }
        dm.baglantiyiKapat();
        QCOMPARE(QFile::exists(OncekiVeritabaniDosyasi(dosya)), geriYuklendi);
    }

    // A server without its swap step: the restore is refused before the
    // long work, and nothing is left there.
    void istemciTakasAdimiYoksa()
    {
        if (qEnvironmentVariable("KELVASA_TEST_SERVER").isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        auto db = std::make_unique<TestVeritabani>();
        yedekVerisiYaz(db->dm().NVDB, 10);
        const QString baglanti = sunucuKopyasi(*db, false);
        QVERIFY(!baglanti.isEmpty());
        const QString dosya = VeritabaniAdresiniAyir(baglanti).yol;
        const YedekHedefi h = YedekHedefi::kur(baglanti, kVeritabaniSahibi, TestSahipSifresi());
        QTemporaryDir yedekler;
        const QString yedek = yedekler.filePath("a.fbk");
        VeritabaniniYedekle(h, yedek, true, {});
        QStringList satirlar;
        QElapsedTimer t;
        t.start();
        QString metin, detay;
        try {
            VeritabaniniGeriYukle(h, yedek, [&](const QString &l) { satirlar << l; });
        } catch (const GeriYuklemeHatasi &e) {
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            metin = e.text();
            detay = e.detay();
        }
        QVERIFY2(metin.contains("kelvasa-takas"), qPrintable(metin));
        QVERIFY2(detay.contains("server-setup"), qPrintable(detay));
        QVERIFY(t.elapsed() < 15000);
        QVERIFY(satirlar.isEmpty());
        QCOMPARE(QDir(QFileInfo(dosya).path()).entryList(QDir::Files), QStringList{"Kelvasa.Fdb"});
    }

    // A seat that comes into the database once the restore is marked ready:
    // the swap step waits for it, then leaves the database as it was, and
    // the restoring seat says so.
    void istemciHazirkenBaskaKoltukGelirse()
    {
        if (qEnvironmentVariable("KELVASA_TEST_SERVER").isEmpty())
            QSKIP("KELVASA_TEST_SERVER is not set");
        auto db = std::make_unique<TestVeritabani>();
        yedekVerisiYaz(db->dm().NVDB, 20);
        const QString baglanti = sunucuKopyasi(*db);
        QVERIFY(!baglanti.isEmpty());
        const QString dosya = VeritabaniAdresiniAyir(baglanti).yol;
        const YedekHedefi h = YedekHedefi::kur(baglanti, kVeritabaniSahibi, TestSahipSifresi());
        QTemporaryDir yedekler;
        const QString yedek = yedekler.filePath("a.fbk");
        VeritabaniniYedekle(h, yedek, true, {});
        TDm baska;
        baska.baglan(baglanti);
        yedekVerisiYaz(baska.NVDB, 2, 900);
        const QStringList sonra = yedekParmakIzi(baska.NVDB);
        baska.baglantiyiKapat();
        YedekDenetimi d;
        d.asama = [&](GeriYuklemeAsamasi a, const QString &) {
            if (a == GeriYuklemeAsamasi::Hazir)
                baska.baglan(baglanti);
        };
        GeriYuklemeHatasi::Durum durum = GeriYuklemeHatasi::Durum::Bozuk;
        QString metin;
        try {
            VeritabaniniGeriYukle(h, yedek, {}, d);
        } catch (const GeriYuklemeHatasi &e) {
            durum = e.durum();
            metin = e.text();
        }
        QCOMPARE(durum, GeriYuklemeHatasi::Durum::Degismedi);
        QVERIFY2(metin.contains("Yerine Koyamadı"), qPrintable(metin));
        QCOMPARE(yedekParmakIzi(baska.NVDB), sonra);
        yedekVerisiYaz(baska.NVDB, 1, 950);
        baska.baglantiyiKapat();
        QCOMPARE(sunucudaKalanlar(dosya), QStringList());
        QVERIFY(!QFile::exists(OncekiVeritabaniDosyasi(dosya)));
    }

    // Server mode, the program killed at each moment of a restore: the next
    // start finds the database whole (the old one, or the restored one once
    // the first rename is done), removes what was left, and says what it did.
    void yerelKesilirse_data()
    {
        QTest::addColumn<QString>("durak");
        QTest::addColumn<bool>("geriYuklendi");
        QTest::addColumn<QString>("mesaj"); // the next start's; empty: none
        QTest::newRow("while the backup is restored") << "satir:40" << false << "Silindi";
        QTest::newRow("restored, not proven") << "yuklendi" << false << "Silindi";
        QTest::newRow("proven") << "dogrulandi" << false << "Silindi";
        QTest::newRow("about to rename") << "hazir" << false << "Silindi";
        QTest::newRow("between the renames") << "ayrildi" << true << "Tamamlandı";
        QTest::newRow("not cut off") << "yok" << true << "";
    }
    void yerelKesilirse()
    {
        QFETCH(QString, durak);
        QFETCH(bool, geriYuklendi);
        QFETCH(QString, mesaj);
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString yedek = yedekler.filePath("a.fbk");
        const QStringList once = iyiYedek(db, yedek);
        yedekVerisiYaz(db.dm().NVDB, 3, 900);
        const QStringList sonra = yedekParmakIzi(db.dm().NVDB);
        const QString veritabani = db.klasor().veritabani();
        db.dm().baglantiyiKapat();
        const QString cikti = kesiciyleGeriYukle(veritabani, yedek, durak);
        QVERIFY2(cikti.contains(durak == "yok" ? "bitti" : "durak"), qPrintable(cikti));

        bool yerinde = false;
        const QString metin =
            YarimKalanGeriYuklemeyiTamamla(veritabani, kYerelSahip, QString(), &yerinde);
        QVERIFY2(mesaj.isEmpty() ? metin.isEmpty() : metin.contains(mesaj), qPrintable(metin));
        // Put in place by this mend (not by the restore itself).
        QCOMPARE(yerinde, geriYuklendi && !mesaj.isEmpty());
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(veritabani)));
        QCOMPARE(QFile::exists(OncekiVeritabaniDosyasi(veritabani)), geriYuklendi);
        db.dm().baglan(veritabani);
        QCOMPARE(yedekParmakIzi(db.dm().NVDB), geriYuklendi ? once : sonra);
        zincirSaglam(db.dm().NVDB);
        yedekVerisiYaz(db.dm().NVDB, 1, 950);
        // Said once.
        db.dm().baglantiyiKapat();
        QCOMPARE(YarimKalanGeriYuklemeyiTamamla(veritabani, kYerelSahip, QString()), QString());
    }

    // A new file cut short is refused by its proof: a database with its
    // tables but no users or no triggers is not put in place.
    void eksikVeritabaniReddedilir_data()
    {
        QTest::addColumn<QString>("eksilt");
        QTest::addColumn<QString>("detay");
        QTest::newRow("no users") << "DELETE FROM USERS"
                                  << "USERS";
        // Its tables without any of its logic, as a restore cut short leaves them.
        QTest::newRow("no trigger")
            << "EXECUTE BLOCK AS DECLARE n VARCHAR(63); BEGIN FOR SELECT TRIM(t.RDB$TRIGGER_NAME) "
               "FROM RDB$TRIGGERS t WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
               "(SELECT 1 FROM RDB$CHECK_CONSTRAINTS c WHERE c.RDB$TRIGGER_NAME = "
               "t.RDB$TRIGGER_NAME) INTO :n DO EXECUTE STATEMENT 'DROP TRIGGER ' || n; END"
            << "tetikleyiciler";
    }
    void eksikVeritabaniReddedilir()
    {
        QFETCH(QString, eksilt);
        QFETCH(QString, detay);
        TestVeritabani db;
        QTemporaryDir yedekler;
        const QString yedek = yedekler.filePath("a.fbk");
        yedekVerisiYaz(db.dm().NVDB, 5);
        const QStringList iz = yedekParmakIzi(db.dm().NVDB);
        {
            // A copy of the database, cut short, backed up.
            const QString kopya = yedekler.filePath("kopya.fdb");
            db.dm().baglantiyiKapat();
            QVERIFY(QFile::copy(db.klasor().veritabani(), kopya));
            fb::Database k;
            k.attach({kopya, kYerelSahip, QString(), "UTF8", 0, 0, 0, {}});
            k.executeImmediate(eksilt);
            k.commit();
            k.detach();
            VeritabaniniYedekle(YedekHedefi::kur(kopya, kYerelSahip, QString()), yedek, false, {});
        }
        QString metin, ayrinti;
        try {
            VeritabaniniGeriYukle(yerel(db), yedek, {});
        } catch (const GeriYuklemeHatasi &e) {
            QCOMPARE(e.durum(), GeriYuklemeHatasi::Durum::Degismedi);
            metin = e.text();
            ayrinti = e.detay();
        }
        QVERIFY2(metin.contains("Eksik"), qPrintable(metin));
        QVERIFY2(ayrinti.contains(detay), qPrintable(ayrinti));
        const QString veritabani = db.klasor().veritabani();
        QVERIFY(!QFile::exists(GeriYuklemeYeniDosyasi(veritabani)));
        QVERIFY(!QFile::exists(OncekiVeritabaniDosyasi(veritabani)));
        db.dm().baglan(veritabani);
        QCOMPARE(yedekParmakIzi(db.dm().NVDB), iz);
    }
};

QTEST_GUILESS_MAIN(TstYedekleme)
#include "tst_yedekleme.moc"
