// What a seat cannot do with its own credentials: change, delete or write
// the record history and the chain's end, deactivate, change or drop the
// database's logic, change a table or the database's description, read the
// passwords or the sessions, name its user by hand, set a password without
// an administrator's login. Each attack is tried through the program's own
// connection (the seats' user with the role, on one machine and through the
// loopback server) and with isql, the client a technician would reach for;
// each must be refused, and the books and their chain stay as they were.
// The logins with hashed passwords: right, wrong, letter case.
#include "dm.h"
#include "gecmis.h"
#include "semadenetimi.h"
#include "sifre.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// The attacks, each one statement a seat may try.
struct Saldiri
{
    const char *ad;
    const char *sql;
};
const Saldiri kSaldirilar[] = {
    {"geçmiş satırı değiştir", "update GECMIS set DEGISIKLIK = 'x' where GECMIS_NO = 1"},
    {"geçmiş satırı sil",
     "delete from GECMIS where GECMIS_NO = (select max(GECMIS_NO) from GECMIS)"},
    {"geçmişe doğrudan yaz", "insert into GECMIS (GECMIS_NO, ZAMAN, TABLO, ISLEM) values (99999, "
                             "current_timestamp, 'CARI', "
                             "'E')"},
    {"mühürleri sök", "update GECMIS set ZINCIR_SIRA = null"},
    {"zincirin sonunu geri al", "update GECMIS_MUHUR set SON_SIRA = SON_SIRA - 1"},
    {"zincirin sonunu sil", "delete from GECMIS_MUHUR"},
    {"tetikleyiciyi kapat", "alter trigger TAHSILAT_AIUD_GECMIS inactive"},
    {"toplam tetikleyicisini kapat", "alter trigger tahsilat_bi0 inactive"},
    {"tetikleyiciyi sil", "drop trigger CARI_AIUD_GECMIS"},
    {"tetikleyiciyi değiştir",
     "create or alter trigger CARI_AIUD_GECMIS for CARI active after insert or update or delete "
     "position 100 as begin end"},
    {"yordamı değiştir",
     "create or alter procedure GECMIS_YAZ (TABLO varchar(31), ANAHTAR integer, ISLEM char(1), "
     "CARI_NO integer, FIS_NO integer, DEGISIKLIK varchar(4000)) as begin end"},
    {"yordamı sil", "drop procedure GECMIS_MUHURLE"},
    {"tabloyu değiştir", "alter table CARI add KLV_SALDIRI integer"},
    {"yeni tetikleyici", "create trigger KLV_SALDIRI for CARI before insert as begin end"},
    {"veritabanı açıklaması", "comment on database is 'Kelvasa veritabanı mantığı 0'"},
    {"şifre özetlerini oku", "select * from KULLANICI_SIFRE"},
    {"şifre özetini değiştir", "update KULLANICI_SIFRE set OZET = 'x'"},
    {"oturumları oku", "select * from OTURUM"},
    {"oturum yaz",
     "insert into OTURUM (BAGLANTI, ANAHTAR, USER_ID, KULLANICI) values (current_connection, 'x', "
     "1, 'NERVIO')"},
    {"oturumsuz şifre belirle",
     "execute procedure SIFRE_BELIRLE(1, '0123456789abcdef0123456789abcdef', 1000, "
     "'2bdd900b724890d25ad863723c55d5e2e4418f25cfeba0bd4caa772a2c0c4c86')"},
    {"kullanıcı tablosunu sil", "drop table USERS"},
};

// What must not move whatever a seat tries: the history, the chain's end,
// the logic's name, the password hashes.
QStringList durum(fb::Database &db)
{
    QStringList r;
    for (const char *s :
         {"select count(*), max(GECMIS_NO), list(DEGISIKLIK, '|') from GECMIS",
          "select SON_SIRA || ' ' || SON_OZET from GECMIS_MUHUR",
          "select RDB$DESCRIPTION from RDB$DATABASE",
          "select count(*) from RDB$TRIGGERS where coalesce(RDB$TRIGGER_INACTIVE, 0) = 0 and "
          "coalesce(RDB$SYSTEM_FLAG, 0) = 0",
          "select list(trim(RDB$PROCEDURE_NAME) || octet_length(RDB$PROCEDURE_SOURCE)) from "
          "RDB$PROCEDURES",
          "select list(USER_ID || TUZ || TEKRAR || OZET) from KULLANICI_SIFRE",
          "select count(*) from RDB$RELATION_FIELDS where RDB$FIELD_NAME = 'KLV_SALDIRI'"}) {
        fb::Query q(db);
        q.prepare(QString::fromUtf8(s));
        q.open();
        r << (q.next() ? q.value(0).toString() : QStringLiteral("-"));
        q.close();
    }
    return r;
}

// isql with the seat's credentials and role, one statement; its output.
QString isqlCalistir(const QString &veritabani, const QString &sql, int *kod)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("KELVASA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), TestKoltukSifresi());
    // The client tool under the Turkish locale cannot read its own configuration.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"),
            {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
             QStringLiteral("UTF8"), QStringLiteral("-role"), QStringLiteral("KELVASA_KOLTUK"),
             veritabani});
    if (!p.waitForStarted(10000)) {
        *kod = -1;
        return QStringLiteral("isql-fb did not start");
    }
    p.write((sql + QStringLiteral(";\ncommit;\n")).toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        *kod = -1;
        return QStringLiteral("isql-fb did not end");
    }
    *kod = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

} // namespace

class TstKoltukYetkileri : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    QString sunucu;

    // The test's database as the seat reaches it: the file on one machine,
    // or its copy through the loopback server.
    QString hedef(bool uzak)
    {
        if (!uzak)
            return db->klasor().veritabani();
        db->dm().baglantiyiKapat();
        const QString dosya = SunucuKopyasi(db->klasor());
        return dosya.isEmpty() ? QString() : sunucu + u':' + dosya;
    }

private slots:
    void initTestCase() { sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER"); }
    void init()
    {
        db = std::make_unique<TestVeritabani>();
        // A little of everything, sealed, so that there is a chain to attack.
        testMusterisiEkle(db->dm(), QStringLiteral("ALİ SALDIRGAN"));
        testMusterisiEkle(db->dm(), QStringLiteral("VELİ TANIK"));
    }
    void cleanup() { db.reset(); }

    void programIle_data()
    {
        QTest::addColumn<bool>("uzak");
        QTest::addColumn<QString>("sql");
        for (const bool uzak : {false, true})
            for (const Saldiri &s : kSaldirilar)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    uzak ? QStringLiteral("sunucu") : QStringLiteral("yerel"),
                    QString::fromUtf8(s.ad))))
                    << uzak << QString::fromUtf8(s.sql);
    }
    // The seat's own connection, as the program makes it.
    void programIle()
    {
        QFETCH(bool, uzak);
        QFETCH(QString, sql);
        if (uzak && sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        const QString vt = hedef(uzak);
        QVERIFY(!vt.isEmpty());
        // Read by the owner, who reads everything, before and after.
        fb::ConnectParams p;
        p.database = vt;
        p.user = uzak ? kVeritabaniSahibi : kYerelSahip;
        p.password = uzak ? TestSahipSifresi() : QString();
        fb::Database sahip;
        sahip.attach(p);
        const QStringList once = durum(sahip);
        sahip.detach();
        // The seat's credentials alone: no administrator logged in.
        TDm koltuk;
        koltuk.baglan(vt);
        bool reddedildi = false;
        try {
            fb::Query q(koltuk.NVDB);
            q.prepare(sql);
            if (sql.startsWith(QLatin1String("select")))
                q.open();
            else
                q.execute();
            koltuk.NVDB.commitRetaining();
        } catch (const fb::Error &e) {
            reddedildi = e.tur() == fb::Error::Tur::IzinYok ||
                         e.motorMetni().contains(QLatin1String("SIFRE_YETKISI_YOK"));
            if (!reddedildi)
                qWarning("%s", qPrintable(e.motorMetni()));
            koltuk.NVDB.rollbackRetaining();
        }
        QVERIFY2(reddedildi, qPrintable(sql));
        koltuk.baglantiyiKapat();
        sahip.attach(p);
        const QStringList sonra = durum(sahip);
        QCOMPARE(sonra, once);
        QCOMPARE(sonra.last(), QStringLiteral("0"));
        QCOMPARE(EksikSemaParcalari(sahip), QStringList());
        const ZincirDenetimi d = ZinciriDenetle(sahip);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        sahip.detach();
    }

    void isqlIle_data()
    {
        QTest::addColumn<QString>("sql");
        for (const Saldiri &s : kSaldirilar)
            QTest::newRow(s.ad) << QString::fromUtf8(s.sql);
    }
    // The same with isql through the loopback server.
    void isqlIle()
    {
        QFETCH(QString, sql);
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        const QString vt = hedef(true);
        QVERIFY(!vt.isEmpty());
        fb::Database sahip;
        fb::ConnectParams p;
        p.database = vt;
        p.user = kVeritabaniSahibi;
        p.password = TestSahipSifresi();
        sahip.attach(p);
        const QStringList once = durum(sahip);
        sahip.detach();
        int kod = 0;
        const QString cikti = isqlCalistir(vt, sql, &kod);
        QVERIFY2(kod != 0, qPrintable(cikti));
        QVERIFY2(cikti.contains(QLatin1String("no permission")) ||
                     cikti.contains(QLatin1String("SIFRE_YETKISI_YOK")),
                 qPrintable(cikti));
        sahip.attach(p);
        const QStringList sonra = durum(sahip);
        QCOMPARE(sonra, once);
        const ZincirDenetimi d = ZinciriDenetle(sahip);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        sahip.detach();
    }

    // The seat reaches the database with isql and the program alike: the
    // refusals above are of rights, not of a connection that failed.
    void isqlKoltukCalisir()
    {
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        const QString vt = hedef(true);
        QVERIFY(!vt.isEmpty());
        int kod = 0;
        const QString cikti =
            isqlCalistir(vt, QStringLiteral("select 'MUSTERI ' || count(*) from CARI"), &kod);
        QVERIFY2(kod == 0 && cikti.contains(QLatin1String("MUSTERI 2")), qPrintable(cikti));
    }

    // A history row names the user the database checked, whatever the seat
    // says of itself.
    void kullaniciAdiTaklitEdilemez_data()
    {
        QTest::addColumn<bool>("uzak");
        QTest::newRow("yerel") << false;
        QTest::newRow("sunucu") << true;
    }
    void kullaniciAdiTaklitEdilemez()
    {
        QFETCH(bool, uzak);
        if (uzak && sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        const QString veli =
            testKullanicisiEkle(db->dm(), QStringLiteral("VELİ"), QStringLiteral("V1"));
        const QString vt = hedef(uzak);
        QVERIFY(!vt.isEmpty());
        TDm koltuk;
        koltuk.baglan(vt);
        const auto son = [&koltuk] {
            fb::Query q(koltuk.NVDB);
            q.prepare(QStringLiteral("select first 1 KULLANICI from GECMIS where TABLO = 'CARI' "
                                     "order by GECMIS_NO desc"));
            q.open();
            const QString k = q.next() ? q.value(0).toString() : QString();
            q.close();
            return k;
        };
        const auto taklit = [&koltuk](const char *ad, const QString &deger) {
            fb::Query q(koltuk.NVDB);
            q.prepare(QStringLiteral("select rdb$set_context('USER_SESSION', :AD, :DEGER) from "
                                     "rdb$database"));
            q.setParam(QStringLiteral("AD"), QString::fromUtf8(ad));
            q.setParam(QStringLiteral("DEGER"), deger);
            q.open();
            q.next();
            q.close();
        };
        // Not logged in: whatever it calls itself, a change from outside.
        taklit("KLV_KULLANICI", QStringLiteral("NERVIO"));
        taklit("KLV_OTURUM", QStringLiteral("00000000-0000-0000-0000-000000000000"));
        testMusterisiEkle(koltuk, QStringLiteral("KİMSE"));
        QCOMPARE(son(), QStringLiteral("—"));
        // A wrong password names nobody either.
        QVERIFY(!koltuk.girisYap(QStringLiteral("1"), QStringLiteral("pavlik")));
        testMusterisiEkle(koltuk, QStringLiteral("YİNE KİMSE"));
        QCOMPARE(son(), QStringLiteral("—"));
        // Logged in as VELİ, it stays VELİ whatever it claims.
        QVERIFY(koltuk.girisYap(veli, QStringLiteral("V1")));
        taklit("KLV_KULLANICI", QStringLiteral("NERVIO"));
        testMusterisiEkle(koltuk, QStringLiteral("VELİNİN"));
        QCOMPARE(son(), QStringLiteral("VELİ"));
        // A session key of its own making breaks its name rather than change it.
        taklit("KLV_OTURUM", QStringLiteral("11111111-1111-1111-1111-111111111111"));
        testMusterisiEkle(koltuk, QStringLiteral("BOZUK ANAHTAR"));
        QCOMPARE(son(), QStringLiteral("—"));
        // VELİ is no administrator: he sets nobody's password.
        QVERIFY(koltuk.girisYap(veli, QStringLiteral("V1")));
        QVERIFY_THROWS_EXCEPTION(fb::Error, SifreyiBelirle(koltuk.NVDB, 1, QStringLiteral("X")));
        koltuk.NVDB.rollbackRetaining();
        koltuk.baglantiyiKapat();
    }

    // The login with hashed passwords: the database answers the user's row
    // for the right password only, letter for letter.
    void giris_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("girer");
        QTest::newRow("doğru") << "1"
                               << "PAVLIK" << true;
        QTest::newRow("yanlış") << "1"
                                << "PAVLIC" << false;
        QTest::newRow("küçük harfle") << "1"
                                      << "pavlik" << false;
        QTest::newRow("boş") << "1"
                             << "" << false;
        QTest::newRow("fazladan boşluk") << "1"
                                         << "PAVLIK " << false;
        QTest::newRow("başkasının şifresi") << "2"
                                            << "PAVLIK" << false;
        QTest::newRow("olmayan kullanıcı") << "99"
                                           << "PAVLIK" << false;
        QTest::newRow("Türkçe doğru") << "2"
                                      << "ŞİFRE" << true;
        QTest::newRow("Türkçe noktasız I") << "2"
                                           << "ŞIFRE" << false;
        QTest::newRow("Türkçe küçük") << "2"
                                      << "şifre" << false;
    }
    void giris()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        QFETCH(bool, girer);
        QCOMPARE(testKullanicisiEkle(db->dm(), QStringLiteral("AYŞE"), QStringLiteral("ŞİFRE")),
                 QStringLiteral("2"));
        TDm koltuk;
        koltuk.baglan(db->klasor().veritabani());
        QCOMPARE(koltuk.girisYap(kullanici, sifre), girer);
        if (girer) {
            QCOMPARE(koltuk.Oturum.AktifKullanici.KullaniciNo, kullanici);
            QCOMPARE(koltuk.Oturum.AktifKullanici.KullaniciAdi, kullanici == QLatin1String("1")
                                                                    ? QStringLiteral("NERVIO")
                                                                    : QStringLiteral("AYŞE"));
        } else {
            QVERIFY(koltuk.Oturum.AktifKullanici.KullaniciNo.isEmpty());
        }
        koltuk.baglantiyiKapat();
        // What the database keeps: a salted hash, no password.
        QCOMPARE(db->deger("select count(*) from USERS where USER_PASSWORD is distinct from "
                           "ascii_char(1) || 'OZET'")
                     .toInt(),
                 0);
    }

    // PBKDF2-HMAC-SHA256 as its standard's published vectors have it.
    void ozet_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("tuz");
        QTest::addColumn<int>("tekrar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("1 tur")
            << "password"
            << "salt" << 1 << "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b";
        QTest::newRow("4096 tur")
            << "password"
            << "salt" << 4096 << "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a";
        QTest::newRow("PAVLIK")
            << "PAVLIK"
            << "4b656c766173612d6e657276696f2d31" << 1000
            << "2bdd900b724890d25ad863723c55d5e2e4418f25cfeba0bd4caa772a2c0c4c86";
    }
    void ozet()
    {
        QFETCH(QString, sifre);
        QFETCH(QString, tuz);
        QFETCH(int, tekrar);
        QFETCH(QString, beklenen);
        QCOMPARE(SifreOzeti(sifre, tuz, tekrar), beklenen);
        QVERIFY(YeniTuz() != YeniTuz());
        QCOMPARE(YeniTuz().size(), 32);
    }
};

QTEST_MAIN(TstKoltukYetkileri)
#include "tst_koltuk_yetkileri.moc"
