// The check of the database's own logic against the schema script's: what
// the script ships is read from it (kinds, tables, positions, bodies,
// parameters), and every trigger, procedure and exception changed, dropped,
// switched off or added beside them is named, as is an edited description.
#include "betik.h"
#include "fb.h"
#include "semadenetimi.h"
#include "testsupport.h"
#include "yenivt.h"

#include <QTest>

// Each slot gets a fresh TestVeritabani, built in init and dropped in cleanup. The DDL one data
// row applies therefore never carries into the next row or test.
class TstMantikDenetimi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    // DDL as the database's owner, committed: no seat may change the logic.
    // The seat's connection goes first: a procedure it ran at login is in
    // use while it lives.
    void ddl(const QString &komut)
    {
        db->dm().baglantiyiKapat();
        db->sahip().executeImmediate(komut);
        // commitRetaining makes the change visible to any connection opened afterwards, such as
        // the seat degisiklikBulunur attaches. It also keeps the owner's transaction open for the
        // next command of the same row.
        db->sahip().commitRetaining();
    }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    // What the script ships, read from its statements.
    void betiktenOkunur()
    {
        // The sample mixes three trigger forms (on a table, on several events, on connect with a
        // quoted name), an exception whose message holds doubled quotes, and procedures with and
        // without parameters. One parse therefore exercises each kind of statement.
        const QList<MantikNesnesi> n = MantikNesneleri(QStringLiteral(
            "/* -- database logic: begin -- */\nSET TERM ^ ;\n"
            "CREATE TRIGGER tahsilat_bi0 FOR TAHSILAT ACTIVE BEFORE INSERT POSITION 0\nAS\n"
            "begin\n  x = 1;\nend^\n"
            "CREATE TRIGGER S_IUD FOR SENET INACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION "
            "100\n"
            "AS\nbegin\nend^\n"
            "CREATE TRIGGER \"Baglan\" ACTIVE ON CONNECT POSITION 2 AS begin end^\n"
            "CREATE EXCEPTION E_YOK\n  'Bulunamadı, ''neden'' bilinmiyor.'^\n"
            "CREATE PROCEDURE P (A INTEGER, B NUMERIC(18, 2), C VARCHAR(10) CHARACTER SET "
            "WIN1254, D varchar(8) character set octets = null)\nRETURNS (ADET INT)\nAS\n"
            "declare variable k integer;\nbegin\nend^\n"
            "CREATE PROCEDURE Q\nAS\nbegin\nend^\n"
            "SET TERM ; ^\n"));
        // Six statements give six objects, kept in the script's order.
        QCOMPARE(n.size(), 6);
        QCOMPARE(n[0].tur, MantikNesnesi::Tur::Tetik);
        // An unquoted name comes back upper-cased (tahsilat_bi0 gives TAHSILAT_BI0), while the
        // quoted "Baglan" keeps its case.
        QCOMPARE(n[0].ad, QStringLiteral("TAHSILAT_BI0"));
        QCOMPARE(n[0].tablo, QStringLiteral("TAHSILAT"));
        QCOMPARE(n[0].tetikTuru, 1);
        QCOMPARE(n[0].sira, 0);
        QVERIFY(n[0].etkin);
        // The body is the text after AS up to the terminator ^. Its inner line breaks and
        // lowercase stay as written.
        QCOMPARE(n[0].govde, QStringLiteral("begin\n  x = 1;\nend"));
        QCOMPARE(n[1].tetikTuru, 114);
        QCOMPARE(n[1].sira, 100);
        QVERIFY(!n[1].etkin);
        QCOMPARE(n[2].ad, QStringLiteral("Baglan"));
        // A trigger ON CONNECT belongs to no table, so tablo is a null QString.
        QCOMPARE(n[2].tablo, QString());
        QCOMPARE(n[2].tetikTuru, 8192);
        QCOMPARE(n[2].sira, 2);
        QCOMPARE(n[3].tur, MantikNesnesi::Tur::Istisna);
        // The surrounding quotes are dropped and each doubled quote inside the message becomes
        // one.
        QCOMPARE(n[3].govde, QStringLiteral("Bulunamadı, 'neden' bilinmiyor."));
        QCOMPARE(n[4].tur, MantikNesnesi::Tur::Yordam);
        // Parameter types are normalised as in tipler. Blanks inside NUMERIC go, WIN1254 is
        // dropped while OCTETS is kept upper-cased, and the default "= null" is cut off.
        QCOMPARE(n[4].girdiler, (QStringList{"A INTEGER", "B NUMERIC(18,2)", "C VARCHAR(10)",
                                             "D VARCHAR(8) CHARACTER SET OCTETS"}));
        // The short INT is written out as INTEGER.
        QCOMPARE(n[4].ciktilar, QStringList{"ADET INTEGER"});
        // A procedure's body starts at its variable declarations, not at begin.
        QCOMPARE(n[4].govde, QStringLiteral("declare variable k integer;\nbegin\nend"));
        QCOMPARE(n[5].ad, QStringLiteral("Q"));
        // A procedure declared without parentheses has an empty input list.
        QVERIFY(n[5].girdiler.isEmpty());
    }

    // Each row pairs a declared type with the form MantikTipi must return. A NUMERIC without scale
    // gets scale 0, NOT NULL, DEFAULT and any character set but OCTETS are cut, and a TYPE OF
    // COLUMN reference gives an empty string.
    void tipler_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("int") << "int"
                             << "INTEGER";
        QTest::newRow("numeric blanks") << "numeric( 15 , 2 )"
                                        << "NUMERIC(15,2)";
        QTest::newRow("numeric without scale") << "NUMERIC(9)"
                                               << "NUMERIC(9,0)";
        QTest::newRow("not null") << "BIGINT NOT NULL"
                                  << "BIGINT";
        QTest::newRow("default") << "VARCHAR(5) DEFAULT 'x'"
                                 << "VARCHAR(5)";
        QTest::newRow("own character set") << "VARCHAR(5) CHARACTER SET UTF8"
                                           << "VARCHAR(5)";
        QTest::newRow("octets") << "CHAR(8) character set OCTETS"
                                << "CHAR(8) CHARACTER SET OCTETS";
        QTest::newRow("blob text") << "BLOB SUB_TYPE TEXT"
                                   << "BLOB SUB_TYPE 1";
        QTest::newRow("domain") << "DM_YTL"
                                << "DM_YTL";
        QTest::newRow("type of column") << "TYPE OF COLUMN SENET.TUTAR"
                                        << "";
    }
    void tipler()
    {
        QFETCH(QString, tip);
        QFETCH(QString, sonuc);
        QCOMPARE(MantikTipi(tip), sonuc);
    }

    // Every object of the program's own script is read, and a new database
    // holds them all as shipped.
    void yeniVeritabaniTemiz()
    {
        // The program's embedded schema, cut down to its logic section, is parsed the same way as
        // the sample in betiktenOkunur.
        const QList<MantikNesnesi> n =
            MantikNesneleri(MantikBolumu(QString::fromUtf8(GomuluSema())));
        int tetik = 0, yordam = 0;
        for (const MantikNesnesi &o : n) {
            if (o.tur == MantikNesnesi::Tur::Tetik) {
                ++tetik;
                // A kind of 0 would mean the trigger's timing and events were not read. Each
                // shipped trigger must therefore give a positive kind, and a failure names it.
                QVERIFY2(o.tetikTuru > 0, qPrintable(o.ad));
            } else if (o.tur == MantikNesnesi::Tur::Yordam) {
                ++yordam;
                // section(u' ', 1) is the text after the first blank, that is the type. An empty
                // type means one that normalised to nothing, like the TYPE OF COLUMN row in
                // tipler.
                for (const QString &p : o.girdiler + o.ciktilar)
                    QVERIFY2(!p.section(u' ', 1).isEmpty(), qPrintable(o.ad + u' ' + p));
            }
        }
        // The parsed counts must equal the catalogue's user objects on a fresh database, where a
        // null or 0 RDB$SYSTEM_FLAG marks an object as not the engine's own.
        QCOMPARE(tetik, db->deger("select count(*) from RDB$TRIGGERS where "
                                  "coalesce(RDB$SYSTEM_FLAG, 0) = 0")
                            .toInt());
        QCOMPARE(yordam, db->deger("select count(*) from RDB$PROCEDURES where "
                                   "coalesce(RDB$SYSTEM_FLAG, 0) = 0")
                             .toInt());
        // A freshly built database must yield no findings at all.
        QCOMPARE(MantikBulgulari(db->dm().NVDB), QStringList());
    }

    // Each row holds the owner's DDL and one finding that must appear among the results. Findings
    // are compared as whole sentences, so their wording is part of the check.
    void degisiklikBulunur_data()
    {
        QTest::addColumn<QStringList>("komutlar");
        QTest::addColumn<QString>("bulgu");
        QTest::newRow("trigger switched off")
            << QStringList{"ALTER TRIGGER tahsilat_bi0 INACTIVE"}
            << "TAHSILAT_BI0 tetikleyicisi (TAHSILAT tablosu) devre dışı bırakılmış.";
        // A restored backup that lacks the collection triggers.
        QTest::newRow("collection triggers dropped")
            << QStringList{"DROP TRIGGER tahsilat_bi0", "DROP TRIGGER tahsilat_ad0"}
            << "TAHSILAT_AD0 tetikleyicisi (TAHSILAT tablosu) veritabanında yok: silinmiş.";
        // Recreating the trigger with an empty body keeps its table, timing, position and
        // activity. The expected finding is therefore the one about content.
        QTest::newRow("trigger body")
            << QStringList{"CREATE OR ALTER TRIGGER tahsilat_bi0 FOR TAHSILAT ACTIVE BEFORE "
                           "INSERT POSITION 0 AS begin end"}
            << "TAHSILAT_BI0 tetikleyicisinin (TAHSILAT tablosu) içeriği programın "
               "kurduğundan farklı: değiştirilmiş.";
        // Only the position moves, and that is reported as a change of table, timing or order
        // rather than of content.
        QTest::newRow("trigger moved later")
            << QStringList{"ALTER TRIGGER tahsilat_bi0 POSITION 5"}
            << "TAHSILAT_BI0 tetikleyicisinin tablosu, çalıştığı an ya da sırası "
               "değiştirilmiş.";
        QTest::newRow("procedure body")
            << QStringList{"ALTER PROCEDURE CARI_DURUM_AYARLA (P_CARI_NO INTEGER) AS begin end"}
            << "CARI_DURUM_AYARLA yordamının içeriği programın kurduğundan farklı: "
               "değiştirilmiş.";
        // The body changes here too, so more than one finding may come back. contains() only
        // requires the one about parameters.
        QTest::newRow("procedure parameter")
            << QStringList{"ALTER PROCEDURE FIS_FARK (P_FIS_NO INTEGER, D_TUTAR INTEGER, "
                           "D_TAHSIL NUMERIC(18,2), D_KALAN NUMERIC(18,2)) AS begin end"}
            << "FIS_FARK yordamının parametreleri değiştirilmiş.";
        QTest::newRow("exception message")
            << QStringList{"ALTER EXCEPTION GECMIS_MUHURLENEMEDI 'Sorun yok.'"}
            << "GECMIS_MUHURLENEMEDI istisnasının metni değiştirilmiş.";
        QTest::newRow("another's trigger")
            << QStringList{"CREATE TRIGGER GERI_AL FOR SENET ACTIVE AFTER UPDATE POSITION 200 "
                           "AS begin end"}
            << "GERI_AL tetikleyicisi (SENET tablosu) bu programın değil: sonradan eklenmiş.";
        // The login and the passwords: a login that lets anyone in, a
        // password kept readable again.
        QTest::newRow("login answers anyone")
            << QStringList{"ALTER PROCEDURE GIRIS (P_USER_ID INTEGER, P_OZET VARCHAR(64)) RETURNS "
                           "(USER_ID INTEGER, USER_NAME VARCHAR(10), USER_ADMIN VARCHAR(1), "
                           "ONAY_SISTEMI VARCHAR(1)) AS begin for select USER_ID, USER_NAME, "
                           "USER_ADMIN, ONAY_SISTEMI from USERS where USER_ID = :P_USER_ID into "
                           ":USER_ID, :USER_NAME, :USER_ADMIN, :ONAY_SISTEMI do suspend; end"}
            << "GIRIS yordamının içeriği programın kurduğundan farklı: değiştirilmiş.";
        QTest::newRow("password trigger switched off")
            << QStringList{"ALTER TRIGGER USERS_BIU_SIFRE INACTIVE"}
            << "USERS_BIU_SIFRE tetikleyicisi (USERS tablosu) devre dışı bırakılmış.";
        // Rights the seats were never given: each would let a seat change
        // the history by hand.
        QTest::newRow("the seats' role given the history")
            << QStringList{"GRANT UPDATE ON GECMIS TO ROLE KELVASA_KOLTUK"}
            << "KELVASA_KOLTUK rolü, GECMIS üzerinde programın vermediği UPDATE yetkisini "
               "taşıyor: sonradan verilmiş.";
        QTest::newRow("the seats' user given the history")
            << QStringList{"GRANT INSERT ON GECMIS TO USER KELVASA"}
            << "KELVASA kullanıcısı, GECMIS üzerinde programın vermediği INSERT yetkisini "
               "taşıyor: sonradan verilmiş.";
        // GRANT ALL gives several rights at once, and the row checks that DELETE is among those
        // named for PUBLIC.
        QTest::newRow("everyone given the chain's end")
            << QStringList{"GRANT ALL ON GECMIS_MUHUR TO PUBLIC"}
            << "Herkes (PUBLIC), GECMIS_MUHUR üzerinde programın vermediği DELETE yetkisini "
               "taşıyor: sonradan verilmiş.";
        // The database's description is checked as well, and the finding quotes the new text.
        QTest::newRow("description edited")
            << QStringList{"COMMENT ON DATABASE IS 'Kelvasa'"}
            << "Veritabanının açıklaması değiştirilmiş: programın mantığını adlandırmıyor "
               "(\"Kelvasa\").";
    }
    // Each change the owner's key can make to the logic is named.
    void degisiklikBulunur()
    {
        QFETCH(QStringList, komutlar);
        QFETCH(QString, bulgu);
        // Each command goes through ddl, so the seat's connection is closed and each step is
        // committed before the next.
        for (const QString &k : komutlar)
            ddl(k);
        // Read as a seat reads it: the seats' user under its role.
        fb::Database koltuk;
        // A separate connection with the seats' parameters does the reading. The findings must
        // therefore come from what that user, under its role, can see.
        koltuk.attach(koltukParametreleri(db->klasor().veritabani()));
        const QStringList b = MantikBulgulari(koltuk);
        // The check only reads, so its transaction is rolled back before the connection detaches.
        koltuk.rollback();
        koltuk.detach();
        // On failure the whole list of findings is printed, which shows how the expected sentence
        // differs.
        QVERIFY2(b.contains(bulgu), qPrintable(b.join(u'\n')));
    }

    // A seat that is not the owner reads the same: the check writes nothing.
    void yalnizOkur()
    {
        fb::Database &vt = db->dm().NVDB;
        // The data module's connection commits first, so none of its earlier work is pending when
        // GECMIS is counted.
        vt.commitRetaining();
        const qint64 once = db->deger("select count(*) from GECMIS").toLongLong();
        // The findings are discarded. Only the GECMIS row count before and after the check is
        // compared.
        MantikBulgulari(vt);
        QCOMPARE(db->deger("select count(*) from GECMIS").toLongLong(), once);
    }
};

// QTEST_MAIN creates the application object and runs each private slot in order, calling init
// before and cleanup after each one.
QTEST_MAIN(TstMantikDenetimi)
#include "tst_mantik_denetimi.moc"
