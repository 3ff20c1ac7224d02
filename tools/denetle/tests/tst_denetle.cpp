// kelvasa-denetle as a technician runs it: on a copy of the database (this
// machine's engine) and through the tests' Firebird server, with anchor
// files; its exit status and its last line.
#include "capa.h"
#include "dm.h"
#include "gecmis.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// The tool's exit code and its non-empty output lines; durum stays -1 when the process did not
// finish in time or did not exit normally.
struct Sonuc
{
    int durum = -1;
    QStringList satirlar;
    // The tool's last printed line, or an empty string when it printed nothing.
    QString son() const { return satirlar.isEmpty() ? QString() : satirlar.last(); }
};

// Runs the tool with the system environment minus ISC_USER and ISC_PASSWORD, so only ortam can
// give it a user and password. It waits 60 seconds, then kills the process and returns an empty
// Sonuc.
Sonuc calistir(const QStringList &args, const QProcessEnvironment &ortam = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("ISC_USER"));
    e.remove(QStringLiteral("ISC_PASSWORD"));
    for (const QString &k : ortam.keys())
        e.insert(k, ortam.value(k));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(KELVASA_DENETLE), args);
    Sonuc s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return s;
    }
    s.durum = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Empty parts are skipped, so a trailing newline does not make son() return an empty line.
    s.satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return s;
}

} // namespace

// Each test starts on a new database whose history gecmisKur has written; cleanup drops it.
class TstDenetle : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    // The anchor file gecmisKur writes, holding one anchor.
    QString capaDosyasi;
    // The chain position the anchor names; the test rows use it in place of %C.
    qint64 capaSirasi = 0;

    // A few customers, the anchor of the end at that moment written to a
    // file as the program writes it, a few more after it.
    void gecmisKur()
    {
        TDm &dm = db->dm();
        for (const char *ad : {"AHMET", "MEHMET", "AYŞE"})
            QVERIFY(testMusterisiEkle(dm, QString::fromUtf8(ad)) > 0);
        // The chain's end after the first three customers; the anchor records this position.
        const ZincirSonu son = ZincirinSonu(dm.NVDB);
        capaSirasi = son.sira;
        capaDosyasi = db->klasor().yol() + QStringLiteral("KayitGecmisi.capa");
        // The comment line comes first, so the anchor is the file's second line, as the expected
        // text "%F:2" needs.
        QVERIFY(CapaEkle(capaDosyasi, QStringLiteral("# Kelvasa")));
        QVERIFY(CapaEkle(capaDosyasi, ZincirSonuCapasi(son, QStringLiteral("program sonu"))));
        // Two more customers after the anchor, so the chain goes past the anchored position.
        for (const char *ad : {"FATMA", "ALİ"})
            QVERIFY(testMusterisiEkle(dm, QString::fromUtf8(ad)) > 0);
    }

private slots:
    void init()
    {
        db = std::make_unique<TestVeritabani>();
        gecmisKur();
    }
    void cleanup() { db.reset(); }

    void denetim_data()
    {
        QTest::addColumn<QString>("bozma");
        QTest::addColumn<bool>("capali");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("sonSatir");
        QTest::newRow("intact") << "" << false << 0 << "SAĞLAM: Kayıt geçmişi sağlam";
        QTest::newRow("intact, anchor holds") << "" << true << 0 << "çapanın hepsi tutuyor.";
        // Changes the row just before the anchored position, inside the part the anchor covers.
        QTest::newRow("row edited")
            << "update GECMIS set KULLANICI = 'VELİ' where ZINCIR_SIRA = %C - 1" << true << 1
            << "numaralı kayıt yazıldıktan sonra değiştirilmiş.";
        // Deletes the chain from the anchored position on and moves the end record to the new last
        // row. Without an anchor the shorter chain holds together and exits 0; with the anchor its
        // position is gone, so the expected result is 1.
        QTest::newRow("tail cut, end moved, no anchor")
            << "delete from GECMIS where ZINCIR_SIRA >= %C;update GECMIS_MUHUR set SON_SIRA = "
               "%C - 1, SON_OZET = (select OZET from GECMIS where ZINCIR_SIRA = %C - 1)"
            << false << 0 << "SAĞLAM: Kayıt geçmişi sağlam";
        QTest::newRow("tail cut, end moved, anchor")
            << "delete from GECMIS where ZINCIR_SIRA >= %C;update GECMIS_MUHUR set SON_SIRA = "
               "%C - 1, SON_OZET = (select OZET from GECMIS where ZINCIR_SIRA = %C - 1)"
            << true << 1 << "BOZUK: Çapa tutmuyor (%F:2): zincirin %C. halkası yok";
        // Switching off one of the database's triggers must be named as a broken finding.
        QTest::newRow("trigger switched off")
            << "ALTER TRIGGER tahsilat_ad0 INACTIVE" << true << 1
            << "BOZUK: TAHSILAT_AD0 tetikleyicisi (TAHSILAT tablosu) devre dışı bırakılmış.";
    }
    // The database closed by the program, the tool run on it.
    void denetim()
    {
        QFETCH(QString, bozma);
        QFETCH(bool, capali);
        QFETCH(int, durum);
        QFETCH(QString, sonSatir);
        const QString c = QString::number(capaSirasi);
        // The corruption is split on ';' and %C becomes the anchored position; with position 7,
        // the first row reads "ZINCIR_SIRA = 7 - 1".
        for (QString k : bozma.split(u';', Qt::SkipEmptyParts)) {
            k.replace(QStringLiteral("%C"), c);
            // What no seat may do: done with the owner's key.
            if (k.startsWith(QLatin1String("ALTER"))) {
                db->sahip().executeImmediate(k);
                db->sahip().commitRetaining();
            } else {
                db->sahipSql(k);
            }
        }
        // The program's connection is closed, and after a corruption the owner's connection is
        // detached, so no connection of the test stays on the file when the tool opens it.
        db->dm().baglantiyiKapat();
        if (!bozma.isEmpty())
            db->sahip().detach();
        QStringList args{db->klasor().veritabani()};
        if (capali)
            args << capaDosyasi;
        const Sonuc s = calistir(args);
        // The expected last line gets the same %C and %F substitutions; on failure the tool's
        // whole output is shown.
        QVERIFY2(s.son().contains(QString(sonSatir)
                                      .replace(QStringLiteral("%C"), c)
                                      .replace(QStringLiteral("%F"), capaDosyasi)),
                 qPrintable(s.satirlar.join(u'\n')));
        QCOMPARE(s.durum, durum);
        // Sound or broken, the output must contain a line with the chain's end.
        QVERIFY2(s.satirlar.join(u'\n').contains(QStringLiteral("Zincirin sonu: ")),
                 qPrintable(s.satirlar.join(u'\n')));
    }

    void denetlenemez_data()
    {
        QTest::addColumn<QString>("veritabani");
        QTest::addColumn<QString>("capa"); // a file's content, "" for none
        QTest::addColumn<QString>("sonSatir");
        // A path under the test folder that does not exist, so the attach fails.
        QTest::newRow("no database") << "yok/Kelvasa.Fdb"
                                     << ""
                                     << "DENETLENEMEDİ: veritabanı açılamadı";
        // A position followed by text that is not hex must be refused as an anchor line.
        QTest::newRow("not an anchor") << ""
                                       << "12 abc\n"
                                       << "çapa satırı okunamadı";
        // "-" passes the file's path without ever writing the file.
        QTest::newRow("anchor file missing") << ""
                                             << "-"
                                             << "çapa dosyası okunamadı";
    }
    void denetlenemez()
    {
        QFETCH(QString, veritabani);
        QFETCH(QString, capa);
        QFETCH(QString, sonSatir);
        db->dm().baglantiyiKapat();
        QStringList args{veritabani.isEmpty() ? db->klasor().veritabani()
                                              : db->klasor().yol() + veritabani};
        if (!capa.isEmpty()) {
            const QString dosya = db->klasor().yol() + QStringLiteral("baska.capa");
            if (capa != QLatin1String("-")) {
                QFile f(dosya);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(capa.toUtf8());
            }
            args << dosya;
        }
        const Sonuc s = calistir(args);
        QCOMPARE(s.durum, 2);
        QVERIFY2(s.son().contains(sonSatir), qPrintable(s.satirlar.join(u'\n')));
        // With no arguments the tool prints its usage to stderr and must also exit 2.
        QCOMPARE(calistir({}).durum, 2);
    }

    // Through the server, with the owner's key and with the seats' own
    // (read only, under their role), each taken from the environment; a
    // wrong key opens nothing.
    void sunucudan_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        // One row per key: the database owner's and the seats' user's, each with its test
        // password.
        QTest::newRow("owner") << kVeritabaniSahibi << TestSahipSifresi();
        QTest::newRow("seat") << kKoltukKullanicisi << TestKoltukSifresi();
    }
    void sunucudan()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        const QString sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
        // Without a server address in the environment there is nothing to connect to, so the test
        // is skipped.
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        db->dm().baglantiyiKapat();
        // A copy the server can open; the tool then gets "server:path".
        const QString dosya = SunucuKopyasi(db->klasor());
        QVERIFY(!dosya.isEmpty());
        QProcessEnvironment ortam;
        ortam.insert(QStringLiteral("ISC_USER"), kullanici);
        ortam.insert(QStringLiteral("ISC_PASSWORD"), sifre);
        Sonuc s = calistir({sunucu + u':' + dosya, capaDosyasi}, ortam);
        QVERIFY2(s.son().startsWith(QStringLiteral("SAĞLAM:")), qPrintable(s.satirlar.join(u'\n')));
        QCOMPARE(s.durum, 0);
        // The same run with a wrong password must fail to attach and exit 2.
        ortam.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("yanlis"));
        s = calistir({sunucu + u':' + dosya, capaDosyasi}, ortam);
        QCOMPARE(s.durum, 2);
    }
};

QTEST_MAIN(TstDenetle)
#include "tst_denetle.moc"
