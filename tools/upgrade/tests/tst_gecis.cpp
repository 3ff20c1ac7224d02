// The upgrade without its window: an earlier version's database, with its
// default character set WIN1254 or none at all, brought to this version's
// schema, logic and totals; a second run and a current database left alone.
#include "betik.h"
#include "dm.h"
#include "eskivt.h"
#include "gecis.h"
#include "gecmis.h"
#include "numara.h"
#include "numaralama.h"
#include "semadenetimi.h"
#include "sifre.h"
#include "testdb.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// The fixed list, statement by statement, as the earlier version's upgrade ran it.
QStringList sabitListe()
{
    // Template for the statement that sets a column's description. Only %1 (table) and %2 (column)
    // are filled by arg(); ?DESC stays in the text as written. The upgrade reports each command
    // through its observer, and these strings are compared with that report exactly, so case,
    // spacing, newlines and trailing semicolons all matter.
    const QString aciklama =
        QStringLiteral("update RDB$RELATION_FIELDS set RDB$DESCRIPTION = ?DESC where "
                       "(RDB$RELATION_NAME = '%1') and (RDB$FIELD_NAME = '%2');");
    // The order is part of the check. sabitKomutlarSirayla expects the upgrade's first commands to
    // be exactly this list. kullanicilarOkunamazsaDurur expects a failing run to stop after the
    // first five, which end with the SELECT that reads USERS.
    return {
        // Step 1
        QStringLiteral(
            "CREATE TABLE USERS (\nUSER_ID INTEGER NOT NULL,\nUSER_ADMIN DM_BOOLEAN NOT "
            "NULL,\nUSER_NAME DM_STR10,\nUSER_PASSWORD DM_STR10,\nHAZIR_FIS_NO "
            "INTEGER,\nFIS_NO_HANE_SAYISI INTEGER,\nFIS_NO_EK DM_STR5,\nFIS_NO_EK_NEREYE "
            "DM_STR10,\nMAKBUZ_NO INTEGER);"),
        QStringLiteral("alter table USERS add constraint PK_USERS primary key (USER_ID);"),
        aciklama.arg(QStringLiteral("USERS"), QStringLiteral("USER_ADMIN")),
        QStringLiteral("CREATE GENERATOR GEN_USERS_ID;"),
        QStringLiteral("SELECT * FROM USERS"),
        QStringLiteral(
            "INSERT INTO USERS (USER_ID, USER_ADMIN,USER_NAME,USER_PASSWORD,HAZIR_FIS_NO,"
            "FIS_NO_HANE_SAYISI,FIS_NO_EK,FIS_NO_EK_NEREYE,MAKBUZ_NO) VALUES\n"
            "(GEN_ID(gen_users_id,1),'E','NERVIO','PAVLIK',1,3,'F','Başına',1)"),
        // Step 2
        QStringLiteral("ALTER TABLE SENET ADD GEC_YUZDESI NUMERIC(15,2);"),
        QStringLiteral("ALTER TABLE SENET ADD GECIKME DM_YTL;"),
        QStringLiteral("ALTER TABLE TAHSILAT ADD GECIKME_YUZDESI NUMERIC(15,2);"),
        QStringLiteral("ALTER TABLE TAHSILAT ADD GECIKME DM_YTL;"),
        QStringLiteral("ALTER TABLE TAHSILAT ADD GECIKME_UYGULANSINMI DM_BOOLEAN;"),
        aciklama.arg(QStringLiteral("TAHSILAT"), QStringLiteral("GECIKME_UYGULANSINMI")),
        QStringLiteral("update senet set senet.gec_yuzdesi=0 where senet.gec_yuzdesi is null;"),
        QStringLiteral("update senet set senet.gecikme=0 where senet.gecikme is null;"),
        QStringLiteral("update tahsilat set tahsilat.gecikme_yuzdesi=0 where "
                       "tahsilat.gecikme_yuzdesi is null;"),
        QStringLiteral("update tahsilat set tahsilat.gecikme=0 where tahsilat.gecikme is null;"),
        QStringLiteral("update tahsilat set tahsilat.gecikme_uygulansinmi='H' where "
                       "tahsilat.gecikme_uygulansinmi is null;"),
        QStringLiteral("ALTER TRIGGER tahsilat_bi0\nactive before insert position 0\nAS\nbegin\n"
                       "update senet set senet.tahsil=senet.tahsil+(new.tutar-new.gecikme) where "
                       "senet.senet_no=new.senet_no;\nend;"),
        QStringLiteral("ALTER TRIGGER tahsilat_ad0\nactive after delete position 0\nAS\nbegin\n"
                       "update senet set senet.tahsil=senet.tahsil-(old.tutar-old.gecikme) where "
                       "senet.senet_no=old.senet_no;\nend;"),
        // Step 3
        QStringLiteral("ALTER TABLE SENET ADD OZEL_ACIKLAMA DM_STR250;"),
        // Step 4
        QStringLiteral("CREATE TABLE PARABIRIM (\nBIRIM_ID INTEGER NOT NULL,\nBIRIM_ADI DM_STR20,\n"
                       "SIMGESI DM_STR5);"),
        QStringLiteral("alter table PARABIRIM add constraint PK_PARABIRIM primary key (BIRIM_ID);"),
        QStringLiteral("CREATE SEQUENCE GEN_PARABIRIM_ID;"),
        QStringLiteral("ALTER TABLE FISLER ADD BIRIM DM_STR5;"),
        QStringLiteral("ALTER TABLE SENET ADD BIRIM DM_STR5;"),
        // Step 5
        QStringLiteral("ALTER TABLE AYAR ADD ONAY_SISTEMI DM_BOOLEAN;"),
        QStringLiteral("ALTER TABLE USERS ADD ONAY_SISTEMI DM_BOOLEAN;"),
        QStringLiteral("ALTER TABLE AYAR ADD ONAY_TARIHI DM_DATE;"),
    };
}

// Formats a money value with two decimals, so 200 becomes "200.00". A null becomes "<null>", so a
// missing total can't pass as zero in a comparison.
QString para(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("<null>") : QString::number(v.toDouble(), 'f', 2);
}

// Sales, collections and corrections as the program and a hand at the database
// make them; the first part before an upgrade, the second after it.
QStringList ilkYazimlar()
{
    // Writes run in order on a database with the earlier logic and again on a new one, and the
    // totals they leave are compared. Voucher 1 is 1000, split as 100 + 3 × 300. Voucher 2's notes
    // sum to 500 against its 999. Collection 1 is 330 with a penalty of 30. Note 4 is raised from
    // 300 to 350 by hand at the end.
    return {
        "INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) VALUES (1, "
        "'AYŞE', 0, 0, 0, 2, 'H')",
        "INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) VALUES (2, "
        "'ÇAĞRI', 0, 0, 0, 2, 'H')",
        // A sale of 1000: down payment 100 and three notes of 300.
        "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE) VALUES (1, 1, 1000, "
        "100, 900, 'H')",
        "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) VALUES "
        "(1, '1', 1, 1, 100, 100, 0, 0)",
        "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) VALUES "
        "(2, '2', 1, 1, 300, 0, 300, 1)",
        "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) VALUES "
        "(3, '3', 1, 1, 300, 0, 300, 1)",
        "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) VALUES "
        "(4, '4', 1, 1, 300, 0, 300, 1)",
        // A voucher written with amounts its first note does not carry.
        "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE) VALUES (2, 2, 999, 0, "
        "999, 'H')",
        "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) VALUES "
        "(5, '1', 2, 2, 250, 0, 250, 1)",
        "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) VALUES "
        "(6, '2', 2, 2, 250, 0, 250, 1)",
        // A voucher without notes keeps its own amounts.
        "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE) VALUES (3, 2, 70, 20, "
        "50, 'H')",
        "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, GECIKME_YUZDESI, "
        "GECIKME_UYGULANSINMI) VALUES (1, 2, 1, 330, 30, 10, 'E')",
        "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, GECIKME_YUZDESI, "
        "GECIKME_UYGULANSINMI) VALUES (2, 5, 2, 100, 0, 0, 'H')",
        "UPDATE SENET SET TUTAR = 350 WHERE SENET_NO = 4",
    };
}

// Run only after the upgrade, on both databases, in this order. The collections move before the
// notes they point to change voucher. Collection 2 goes before its note 5. Voucher 2 is deleted
// last, after note 3 has moved onto it.
QStringList sonrakiYazimlar()
{
    return {
        "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, GECIKME_YUZDESI, "
        "GECIKME_UYGULANSINMI) VALUES (3, 3, 1, 300, 0, 0, 'H')",
        "UPDATE TAHSILAT SET TUTAR = 150 WHERE TAHSILAT_NO = 2",
        "UPDATE TAHSILAT SET SENET_NO = 4 WHERE TAHSILAT_NO = 1",
        // A note moves to the voucher that had none, the next to the customer's other one.
        "UPDATE SENET SET FIS_NO = 3 WHERE SENET_NO = 6",
        "UPDATE SENET SET FIS_NO = 2 WHERE SENET_NO = 3",
        "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL) VALUES (7, '5', 1, 1, "
        "80, 0)",
        "DELETE FROM TAHSILAT WHERE TAHSILAT_NO = 2",
        "DELETE FROM SENET WHERE SENET_NO = 5",
        "UPDATE FISLER SET CARI_NO = 1 WHERE FIS_NO = 3",
        "DELETE FROM FISLER WHERE FIS_NO = 2",
    };
}

// Every total the database keeps, row by row.
QStringList toplamlar(fb::Database &db)
{
    // One line per row of each totals table. Each query orders by its key, so two databases with
    // the same totals give equal lists.
    QStringList r;
    // The rows are built in SQL with ||, where a null operand makes the whole row null. DURUM is
    // coalesced to -1 so that a note with no status still gives a row.
    for (const char *sql :
         {"select 'senet ' || SENET_NO || ': ' || FIS_NO || ' ' || TUTAR || '/' || TAHSIL || '/' "
          "|| KALAN || '/' || coalesce(DURUM, -1) from SENET order by SENET_NO",
          "select 'fiş ' || FIS_NO || ': ' || CARI_NO || ' ' || TUTAR || '/' || ODENEN || '/' || "
          "KALAN from FISLER order by FIS_NO",
          "select 'müşteri ' || CARI_NO || ': ' || BORC || '/' || ALACAK || '/' || BAKIYE || '/' "
          "|| DURUM from CARI order by CARI_NO"}) {
        // Each statement gets its own query on the shared connection. The results are read to the
        // end before the next one is prepared.
        fb::Query q(db);
        q.prepare(QString::fromUtf8(sql));
        q.open();
        while (q.next())
            r << q.value(0).toString();
    }
    // Notes, then vouchers, then customers; the order toplamlar comparisons rely on.
    return r;
}

} // namespace

// init gives each test slot a fresh TestKlasoru and cleanup drops it, so no database state carries
// from one test to the next. Helpers that open the upgrade's connection and helpers that open the
// program's connection reach the same database file.
class TstGecis : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestKlasoru> klasor;

    // The earlier version's database in the test's program folder.
    void eskiKur(const QString &karakterSeti)
    {
        // EskiVeritabaniYap reports failure as a non-empty message, which becomes the failure
        // text. An empty karakterSeti builds the database with no default character set.
        const QString hata = EskiVeritabaniYap(klasor->veritabani(), karakterSeti);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }
    // One run of the upgrade on the database beside the "tool".
    QStringList yukselt(QStringList *komutlar = nullptr)
    {
        // The upgrade attaches through GecisBaglantisi to the path GecisVeritabaniYolu gives, not
        // to klasor->veritabani(). This is the database it finds beside itself.
        fb::Database db;
        db.attach(GecisBaglantisi(GecisVeritabaniYolu()));
        Gecis g(db);
        // Only when a list is passed does every command the upgrade runs get appended to it, in
        // order. The lambda holds the pointer, so the list must outlive calistir.
        if (komutlar)
            g.komutGozlemcisi = [komutlar](const QString &k) { *komutlar << k; };
        g.calistir(GecisGunlukYolu(GecisVeritabaniYolu()));
        // The connection ends before the caller attaches again with the program's connection. The
        // returned in-memory log is empty when the run changed nothing, and the tests use that as
        // their check.
        db.detach();
        return g.gunluk();
    }
    // Schema summary followed by data summary. Two calls are compared to show that a run changed
    // neither.
    QStringList ozet()
    {
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        return SemaOzeti(db) + VeriOzeti(db);
    }
    // Reads the log file written beside the database. It returns an empty string when the file is
    // missing, so contains() checks fail plainly.
    QString gunlukDosyasi()
    {
        QFile f(GecisGunlukYolu(klasor->veritabani()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Two rows for data-driven tests. "NONE" passes an empty QString, which builds the earlier
    // database without a default character set.
    static void karakterSetleri()
    {
        QTest::addColumn<QString>("karakterSeti");
        QTest::newRow("WIN1254") << QStringLiteral("WIN1254");
        QTest::newRow("NONE") << QString();
    }

private slots:
    // A new folder for each test function and each data row.
    void init() { klasor = std::make_unique<TestKlasoru>(); }
    // Releasing the folder object before the next init.
    void cleanup() { klasor.reset(); }

    // Expected splits. Statements end at ";" without it. SET SQL DIALECT, SET AUTODDL, SET TERM
    // and COMMIT are dropped, while SET GENERATOR is kept. A ";" inside quotes or comments doesn't
    // split. A comment before or after a statement is cut, but one inside a trigger body stays.
    // After SET TERM ^, "^" ends statements until it is set back.
    void betikKomutlari_data()
    {
        QTest::addColumn<QString>("betik");
        QTest::addColumn<QStringList>("komutlar");
        QTest::newRow("sade") << "SET SQL DIALECT 3;\nSET AUTODDL ON;\nCREATE TABLE A (X INT);\n"
                                 "COMMIT;\nINSERT INTO A VALUES (1);"
                              << QStringList{"CREATE TABLE A (X INT)", "INSERT INTO A VALUES (1)"};
        QTest::newRow("tirnak ve yorum")
            << "/* ; */ INSERT INTO A VALUES ('a;b''c', \"X;\") ; -- ;\nSELECT 1 FROM B"
            << QStringList{"INSERT INTO A VALUES ('a;b''c', \"X;\")", "SELECT 1 FROM B"};
        QTest::newRow("set term")
            << "SET TERM ^ ;\nCREATE TRIGGER T FOR A AS\nbegin\n  /* x */ x = 1;\nend^\n"
               "SET TERM ; ^\nSET GENERATOR G TO 3;"
            << QStringList{"CREATE TRIGGER T FOR A AS\nbegin\n  /* x */ x = 1;\nend",
                           "SET GENERATOR G TO 3"};
    }
    // Runs each row of betikKomutlari_data through BetikKomutlari.
    void betikKomutlari()
    {
        QFETCH(QString, betik);
        QFETCH(QStringList, komutlar);
        QCOMPARE(BetikKomutlari(betik), komutlar);
    }

    // Only triggers and procedures become CREATE OR ALTER. The words up to the object type are
    // rewritten in capitals with single spaces, and the rest keeps its case ("create\n  procedure
    // P" becomes "CREATE OR ALTER procedure P"). Text already in that form, tables, and a table
    // named TRIGGERS are left as they are.
    void yenidenCalisabilir_data()
    {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("tetik") << "CREATE TRIGGER X FOR A"
                               << "CREATE OR ALTER TRIGGER X FOR A";
        QTest::newRow("yordam") << "create\n  procedure P"
                                << "CREATE OR ALTER procedure P";
        QTest::newRow("zaten") << "CREATE OR ALTER TRIGGER X"
                               << "CREATE OR ALTER TRIGGER X";
        QTest::newRow("tablo") << "CREATE TABLE T (X INT)"
                               << "CREATE TABLE T (X INT)";
        QTest::newRow("tetik adli tablo") << "CREATE TABLE TRIGGERS (X INT)"
                                          << "CREATE TABLE TRIGGERS (X INT)";
    }
    // Checks each row of yenidenCalisabilir_data against YenidenCalisabilir.
    void yenidenCalisabilir()
    {
        QFETCH(QString, komut);
        QFETCH(QString, sonuc);
        QCOMPARE(YenidenCalisabilir(komut), sonuc);
    }

    // The tool carries the logic part of the schema script as it is in the tree.
    void mantikSemadakiyle()
    {
        // The schema script is read from the source tree named by an environment variable. If the
        // variable is unset, the path starts at "/src" and the open check fails.
        QFile f(qEnvironmentVariable("KELVASA_SOURCE_DIR") +
                QStringLiteral("/src/data/schema.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString sema = QString::fromUtf8(f.readAll());
        // The logic part of the script, split into statements, is matched one to one with what the
        // tool carries. Both lists must be the same length and hold at least two statements.
        const QStringList kaynak = BetikKomutlari(MantikBolumu(sema));
        const QStringList mantik = VeritabaniMantigi();
        QCOMPARE(mantik.size(), kaynak.size());
        QVERIFY(mantik.size() >= 2);
        for (int i = 0; i < mantik.size(); ++i) {
            // Every object made again where it stands, and the rights granted.
            QVERIFY2(mantik[i].startsWith(QLatin1String("CREATE OR ALTER ")) ||
                         mantik[i].startsWith(QLatin1String("GRANT ")),
                     qPrintable(mantik[i]));
            // Each carried statement must be exactly the rerunnable form of the script's statement
            // at the same index, so reordering either side fails here.
            QCOMPARE(mantik[i], YenidenCalisabilir(kaynak[i]));
        }
        // The carried logic must open with the collection insert trigger.
        QVERIFY(mantik.first().contains(QLatin1String("tahsilat_bi0")));
        // Every procedure and trigger of the schema is in the part.
        static const QRegularExpression olustur(
            QStringLiteral("^CREATE\\s+(OR\\s+ALTER\\s+)?(TRIGGER|PROCEDURE)\\b"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        // MultilineOption lets ^ match at every line start, and \b stops "TRIGGERS" from counting.
        // Equal counts mean no trigger or procedure in the schema lies outside the logic part.
        QCOMPARE(int(mantik.join(u'\n').count(olustur)), int(sema.count(olustur)));
    }

    // Runs the upgrade on a WIN1254 earlier database and checks the order of every command
    // reported, not just the outcome.
    void sabitKomutlarSirayla()
    {
        eskiKur(QStringLiteral("WIN1254"));
        QStringList komutlar;
        yukselt(&komutlar);
        const QStringList sabit = sabitListe();
        QCOMPARE(komutlar.mid(0, sabit.size()), sabit);
        // Then the record history's tables, then the words of the currencies,
        // then the tables of the passwords and sessions and the seats' role,
        // then the columns of the lump payment and the restructuring, then the
        // logic of a new database (this database needs no character set).
        const QStringList yapilandirma{
            QStringLiteral("ALTER TABLE FISLER ADD YAPILANDIRILAN DM_YTL;"),
            QStringLiteral("ALTER TABLE SENET ADD YAPILANDIRMA_FIS_NO INTEGER;"),
            QStringLiteral("ALTER TABLE SENET ADD YAPILANDIRILAN DM_YTL;"),
            QStringLiteral("ALTER TABLE SENET ADD CONSTRAINT FK_SENET_YAPILANDIRMA FOREIGN KEY "
                           "(YAPILANDIRMA_FIS_NO) REFERENCES FISLER (FIS_NO);"),
            QStringLiteral("ALTER TABLE TAHSILAT ADD TOPLU_NO INTEGER;"),
            QStringLiteral("CREATE SEQUENCE GEN_TOPLU_TAHSILAT_ID;"),
        };
        const QStringList mantik = VeritabaniMantigi();
        // indexOf gives -1 when a command is absent, and that fails the "> sabit.size()" checks
        // below. So both the logic's first statement and the restructuring's first statement must
        // appear after the fixed list.
        const qsizetype m = komutlar.indexOf(mantik.first());
        const qsizetype y = komutlar.indexOf(yapilandirma.first());
        QVERIFY(m > sabit.size());
        QVERIFY(y > sabit.size());
        // The first command after the fixed list creates the history table.
        QVERIFY(komutlar.at(sabit.size()).startsWith(QLatin1String("CREATE TABLE GECMIS (")));
        qsizetype i = sabit.size();
        // Every command from there up to the first one mentioning PARABIRIM must mention GECMIS.
        // If no PARABIRIM command comes before y, the loop stops at y and the next comparison
        // fails.
        for (; i < y && !komutlar.at(i).contains(QLatin1String("PARABIRIM")); ++i)
            QVERIFY2(komutlar.at(i).contains(QLatin1String("GECMIS")), qPrintable(komutlar.at(i)));
        // The currency block opens with the two word columns, main unit first.
        QCOMPARE(komutlar.mid(i, 2),
                 QStringList({"ALTER TABLE PARABIRIM ADD ANA_BIRIM_YAZISI DM_STR20;",
                              "ALTER TABLE PARABIRIM ADD ALT_BIRIM_YAZISI DM_STR20;"}));
        // Skips any further currency statements without checking their text.
        for (; i < y && komutlar.at(i).contains(QLatin1String("PARABIRIM")); ++i) {
        }
        // Everything left before the restructuring block must concern the password table, the
        // sessions or the seat role.
        for (; i < y; ++i)
            QVERIFY2(komutlar.at(i).contains(QLatin1String("KULLANICI_SIFRE")) ||
                         komutlar.at(i).contains(QLatin1String("OTURUM")) ||
                         komutlar.at(i).contains(QLatin1String("KELVASA_KOLTUK")),
                     qPrintable(komutlar.at(i)));
        // The role must be created somewhere between the fixed list and the logic.
        QVERIFY(komutlar.mid(sabit.size(), m - sabit.size())
                    .contains(QStringLiteral("CREATE ROLE KELVASA_KOLTUK")));
        // The restructuring statements come in this order, and the logic begins right after the
        // last of them, with nothing in between.
        QCOMPARE(komutlar.mid(y, yapilandirma.size()), yapilandirma);
        QCOMPARE(y + yapilandirma.size(), m);
        // The whole logic follows, statement by statement, in the order VeritabaniMantigi returns
        // it.
        QCOMPARE(komutlar.mid(m, mantik.size()), mantik);
    }

    // The history begins with the upgrade: one first row, the upgrade's own
    // corrections after it, all sealed; from then on every change is recorded,
    // and a second run keeps what was recorded.
    void gecmisYukseltmeyleBaslar()
    {
        eskiKur(QStringLiteral("WIN1254"));
        const QStringList gunluk = yukselt();
        QVERIFY2(gunluk.contains(QStringLiteral(
                     "Kayıt geçmişi eklendi; değişiklikler bundan sonra kaydedilir.")),
                 qPrintable(gunluk.join(u'\n')));
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        // Exactly one history row with ISLEM 'B'.
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from GECMIS where ISLEM = 'B'")).toInt(),
                 1);
        // That row has the lowest GECMIS_NO, so nothing was recorded before it.
        QCOMPARE(Deger(db, QStringLiteral("select min(GECMIS_NO) from GECMIS where ISLEM = 'B'"))
                     .toInt(),
                 Deger(db, QStringLiteral("select min(GECMIS_NO) from GECMIS")).toInt());
        // The chain must check out, and not one row may be left unsealed.
        ZincirDenetimi d = ZinciriDenetle(db);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.muhursuz, 0);
        // One change to a customer after the upgrade must add exactly one 'D' row for CARI. That
        // also shows the upgrade itself wrote none for that table.
        Calistir(db, QStringLiteral("update CARI set TEL1 = '444' where CARI_NO = (select "
                                    "min(CARI_NO) from CARI)"));
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from GECMIS where TABLO = 'CARI' and "
                                          "ISLEM = 'D'"))
                     .toInt(),
                 1);
        // Row count saved before the second run.
        const int satir = Deger(db, QStringLiteral("select count(*) from GECMIS")).toInt();
        db.detach();

        yukselt();
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        // A second run may add rows but must not remove any. It must not add a second 'B' row, and
        // the chain must still check out.
        QVERIFY(Deger(db, QStringLiteral("select count(*) from GECMIS")).toInt() >= satir);
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from GECMIS where ISLEM = 'B'")).toInt(),
                 1);
        d = ZinciriDenetle(db);
        QVERIFY2(d.saglam, qPrintable(d.aciklama));
        QCOMPARE(d.muhursuz, 0);
        db.detach();
    }

    void semaYeniVeritabanininki_data() { karakterSetleri(); }
    // A copy of the template database gives the schema a new database has. Both character-set rows
    // must match it after the upgrade.
    void semaYeniVeritabanininki()
    {
        QFETCH(QString, karakterSeti);
        const QString yeni = klasor->yol() + QStringLiteral("yeni.fdb");
        QVERIFY(QFile::copy(qEnvironmentVariable("KELVASA_TEMPLATE_DB"), yeni));
        // Owner read and write are set on the copy so it can be attached for writing whatever mode
        // the template file has.
        QFile::setPermissions(yeni, QFile::ReadOwner | QFile::WriteOwner);
        QStringList beklenen;
        {
            fb::Database db;
            db.attach(ProgramBaglantisi(yeni));
            beklenen = SemaOzeti(db);
        }
        eskiKur(karakterSeti);
        yukselt();
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(SemaOzeti(db), beklenen);
    }

    // A database whose currencies have no words yet (made before they had
    // them) gets those of each symbol; words a shop wrote stay, and the
    // database is this program's again.
    void birimYazilariEklenir()
    {
        // The first run brings the database up to date. The block below then takes the currency
        // words back out, to match a database from before they existed.
        eskiKur(QStringLiteral("WIN1254"));
        yukselt();
        {
            fb::Database db;
            db.attach(ProgramBaglantisi(klasor->veritabani()));
            // The history trigger is dropped before the two columns. The missing-parts check then
            // lists exactly the two columns and nothing else.
            for (const char *sql :
                 {"insert into PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) values (1, 'Türk Lirası', "
                  "'TL')",
                  "insert into PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) values (2, 'Dolar', 'USD')",
                  "insert into PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) values (3, 'Avro', 'EUR')",
                  "insert into PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) values (4, 'Altın', 'ALT')",
                  // The words of the program before: no columns for them, no
                  // history of them.
                  "drop trigger PARABIRIM_AIUD_GECMIS",
                  "alter table PARABIRIM drop ANA_BIRIM_YAZISI",
                  "alter table PARABIRIM drop ALT_BIRIM_YAZISI"})
                Calistir(db, QString::fromUtf8(sql));
            QCOMPARE(EksikSemaParcalari(db),
                     QStringList({"PARABIRIM.ANA_BIRIM_YAZISI", "PARABIRIM.ALT_BIRIM_YAZISI"}));
        }
        const QStringList gunluk = yukselt();
        // The second run reports the words it filled in, per symbol, in BIRIM_ID order.
        QVERIFY2(gunluk.contains(QStringLiteral("Para birimlerinin senetteki yazıları: TL (TL, "
                                                "KRŞ), USD (DOLAR, SENT), EUR (AVRO, SENT), ALT "
                                                "(ALT, KRŞ)")),
                 qPrintable(gunluk.join(u'\n')));
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(EksikSemaParcalari(db), QStringList());
        // Each symbol gets its own pair of words, read back in BIRIM_ID order.
        QCOMPARE(Deger(db, QStringLiteral("select list(SIMGESI || '=' || ANA_BIRIM_YAZISI || '/' "
                                          "|| ALT_BIRIM_YAZISI, ' ') from (select * from "
                                          "PARABIRIM order by BIRIM_ID)"))
                     .toString(),
                 QStringLiteral("TL=TL/KRŞ USD=DOLAR/SENT EUR=AVRO/SENT ALT=ALT/KRŞ"));
        // A word the shop changed stays through another run, and is in the history.
        Calistir(db, QStringLiteral("update PARABIRIM set ALT_BIRIM_YAZISI = 'CENT' where "
                                    "BIRIM_ID = 3"));
        // The update is recorded in the history, so the second run put the currency history
        // trigger back.
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from GECMIS where TABLO = 'PARABIRIM' "
                                          "and DEGISIKLIK containing 'ALT_BIRIM_YAZISI'"))
                     .toInt(),
                 1);
        db.detach();
        // A third run must not overwrite the shop's own word.
        yukselt();
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(Deger(db, QStringLiteral("select ALT_BIRIM_YAZISI from PARABIRIM where BIRIM_ID "
                                          "= 3"))
                     .toString(),
                 QStringLiteral("CENT"));
    }

    // After the upgrade, the one seeded user keeps every field he had. The plain password column
    // holds kEskiSifreIsareti, and ONAY_SISTEMI is still null, which coalesce shows as "null".
    void birYoneticiVeIlkFisNumarasi()
    {
        eskiKur(QStringLiteral("WIN1254"));
        yukselt();
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from USERS")).toInt(), 1);
        QCOMPARE(Deger(db, QStringLiteral("select USER_ID || '/' || USER_ADMIN || '/' || USER_NAME "
                                          "|| '/' || USER_PASSWORD || '/' || HAZIR_FIS_NO || '/' "
                                          "|| FIS_NO_HANE_SAYISI || '/' || FIS_NO_EK || '/' || "
                                          "FIS_NO_EK_NEREYE || '/' || MAKBUZ_NO || '/' || "
                                          "coalesce(ONAY_SISTEMI, 'null') from USERS"))
                     .toString(),
                 QStringLiteral("1/E/NERVIO/%1/1/3/F/Başına/1/null").arg(kEskiSifreIsareti));
        // His password PAVLIK is a salted hash now, and logs him in.
        QCOMPARE(Deger(db, QStringLiteral("select TEKRAR || '/' || char_length(TUZ) || '/' || "
                                          "char_length(OZET) from KULLANICI_SIFRE"))
                     .toString(),
                 QStringLiteral("%1/32/64").arg(kSifreTekrari));
        // The hash row carries the iteration count kSifreTekrari, a 32-character salt and a
        // 64-character digest. Logging in with the old password succeeds against it.
        QVERIFY(GirisYap(db, 1, QStringLiteral("PAVLIK")).has_value());
        // The generator stands at 1, the one step taken by the fixed list's INSERT through
        // GEN_ID(gen_users_id, 1).
        QCOMPARE(
            Deger(db, QStringLiteral("select gen_id(GEN_USERS_ID, 0) from RDB$DATABASE")).toInt(),
            1);
        // The upgrade adds the currency table but fills no currencies and sets no voucher's BIRIM.
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from PARABIRIM")).toInt(), 0);
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from FISLER where BIRIM is not null"))
                     .toInt(),
                 0);
        // These counts are of rows whose penalty columns the fixed list's updates set from null to
        // 0 or 'H'.
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from TAHSILAT where GECIKME = 0 and "
                                          "GECIKME_YUZDESI = 0 and GECIKME_UYGULANSINMI = 'H'"))
                     .toInt(),
                 3);
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from SENET where GECIKME = 0 and "
                                          "GEC_YUZDESI = 0"))
                     .toInt(),
                 5);
    }

    // The index the overdue follow-up reads through reaches an older database.
    void dizinKurulur()
    {
        eskiKur(QStringLiteral("WIN1254"));
        yukselt();
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        // The index must cover SENET on DURUM, BIRIM and VADE_TARIHI, in RDB$FIELD_POSITION order.
        // The system columns are padded, so each name is trimmed before joining.
        QCOMPARE(Deger(db, QStringLiteral("select list(trim(s.RDB$FIELD_NAME), ',') from (select "
                                          "RDB$FIELD_NAME from RDB$INDEX_SEGMENTS where "
                                          "RDB$INDEX_NAME = 'IX_SENET_ACIK_VADE' order by "
                                          "RDB$FIELD_POSITION) s"))
                     .toString(),
                 QStringLiteral("DURUM,BIRIM,VADE_TARIHI"));
        QCOMPARE(Deger(db, QStringLiteral("select RDB$RELATION_NAME from RDB$INDICES where "
                                          "RDB$INDEX_NAME = 'IX_SENET_ACIK_VADE'"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("SENET"));
    }

    void ikinciCalismaBirSeyDegistirmez_data() { karakterSetleri(); }
    // The first run must report something and the second nothing. The summaries must match before
    // and after the second run.
    void ikinciCalismaBirSeyDegistirmez()
    {
        QFETCH(QString, karakterSeti);
        eskiKur(karakterSeti);
        QVERIFY(!yukselt().isEmpty());
        const QStringList once = ozet();
        QCOMPARE(yukselt(), QStringList());
        QCOMPARE(ozet(), once);
        // "Nothing to correct" is written to the log file exactly once across both runs.
        QCOMPARE(gunlukDosyasi().count(QStringLiteral("Düzeltilecek bir şey bulunmadı.")), 1);
    }

    // A database made by scripts/create-db, with a sale and a collection on it.
    void guncelVeritabaniDegismez()
    {
        {
            // Uses the folder's own current database without eskiKur. After one sale with a down
            // payment and one collection, the database must show no inconsistencies before the
            // run.
            fb::Database db;
            db.attach(ProgramBaglantisi(klasor->veritabani()));
            Calistir(db, QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, "
                                        "BAKIYE, DURUM, KARA) VALUES (1, 'ŞİŞLİ ÇAĞRI', 0, 0, 0, "
                                        "2, 'H')"));
            Calistir(db, QStringLiteral("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, "
                                        "KALAN, AISLE, BIRIM) VALUES (1, 1, 1000, 100, 900, 'H', "
                                        "'TL')"));
            Calistir(db,
                     QStringLiteral("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, "
                                    "TAHSIL, KALAN, DURUM, TAKSIT, GEC_YUZDESI) VALUES (1, "
                                    "'1', 1, 1, 100, 100, 0, 0, 'Peşinat', 0)"));
            Calistir(db,
                     QStringLiteral("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, "
                                    "TAHSIL, KALAN, DURUM, TAKSIT, GEC_YUZDESI) VALUES (2, "
                                    "'2', 1, 1, 900, 0, 900, 1, '(1/1)', 3)"));
            Calistir(db,
                     QStringLiteral("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, FIS_NO, "
                                    "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) VALUES "
                                    "(1, 2, 330, 1, 10, 30, 'E')"));
            QCOMPARE(Tutarsizliklar(db), QStringList());
        }
        const QStringList once = ozet();
        // An empty log: the run reports no change on a current database.
        QCOMPARE(yukselt(), QStringList());
        // The one change: a note's own penalty, which new notes store empty and
        // nothing reads, is 0 now.
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        // Both notes were inserted without GECIKME, yet both now hold 0.
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from SENET where GECIKME = 0")).toInt(),
                 2);
        // Setting GECIKME back to null on every note undoes that one change. The summary must then
        // equal the one taken before the run.
        Calistir(db, QStringLiteral("update SENET set GECIKME = null"));
        db.detach();
        QCOMPARE(ozet(), once);
    }

    // A current database with a restructuring: two notes of a sale, one with a collection,
    // closed onto a new voucher. The upgrade finds nothing to correct in it, the totals that
    // leave what was carried over out of the customer's debt included.
    void yapilandirmaDegismez()
    {
        {
            fb::Database db;
            db.attach(ProgramBaglantisi(klasor->veritabani()));
            // The procedure gets the new voucher 2 and the note numbers 1 and 2, each
            // right-aligned in a fixed-width field of the list string.
            for (const char *sql :
                 {"INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) "
                  "VALUES (1, 'ŞİŞLİ ÇAĞRI', 0, 0, 0, 2, 'H')",
                  "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE, BIRIM) "
                  "VALUES (1, 1, 1000, 0, 1000, 'H', 'TL')",
                  "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, "
                  "DURUM, TAKSIT, GEC_YUZDESI, GECIKME) VALUES (1, '1', 1, 1, 500, 0, 500, 1, "
                  "'(1/2)', 3, 0)",
                  "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, "
                  "DURUM, TAKSIT, GEC_YUZDESI, GECIKME) VALUES (2, '2', 1, 1, 500, 0, 500, 1, "
                  "'(2/2)', 3, 0)",
                  "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, FIS_NO, "
                  "GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) VALUES (1, 2, 100, 1, 0, 0, "
                  "'H')",
                  "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE, BIRIM) "
                  "VALUES (2, 1, 930, 0, 930, 'H', 'TL')",
                  "INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, "
                  "DURUM, TAKSIT, GEC_YUZDESI, GECIKME) VALUES (3, '1', 2, 1, 930, 0, 930, 1, "
                  "'(1/1)', 3, 0)",
                  "EXECUTE PROCEDURE SENETLERI_YAPILANDIR(2, '                   1"
                  "                   2')"})
                Calistir(db, QString::fromUtf8(sql));
            // Both old notes are closed with nothing left. What they carried over is 500 and 500 −
            // 100 = 400. The new note is untouched.
            QCOMPARE(Deger(db, QStringLiteral("select list(KALAN || '/' || DURUM || '/' || "
                                              "YAPILANDIRILAN, ' ') from (select * from SENET "
                                              "order by SENET_NO)"))
                         .toString(),
                     QStringLiteral("0.00/2/500.00 0.00/2/400.00 930.00/1/0.00"));
            // BORC is 1000 + 930 − (500 + 400) = 1030 once the carried-over amounts are left out.
            // ALACAK is the 100 collected, and BAKIYE is 1030 − 100 = 930.
            QCOMPARE(Deger(db, QStringLiteral("select BORC || '/' || ALACAK || '/' || BAKIYE || "
                                              "'/' || DURUM from CARI"))
                         .toString(),
                     QStringLiteral("1030.00/100.00/930.00/1"));
        }
        // The upgrade must neither report nor change anything, the restructuring totals included.
        const QStringList once = ozet();
        QCOMPARE(yukselt(), QStringList());
        QCOMPARE(ozet(), once);
    }

    void turkceMetinlerOkunur_data() { karakterSetleri(); }
    // Reads text with Turkish letters through the program's data module after the upgrade, for
    // both character-set rows.
    void turkceMetinlerOkunur()
    {
        QFETCH(QString, karakterSeti);
        eskiKur(karakterSeti);
        yukselt();
        TDm dm;
        dm.baglan(klasor->veritabani());
        // The data module's customer table, located by CARI_NO.
        Dataset *c = dm.CariTB;
        c->open();
        QVERIFY(c->locate(QStringLiteral("CARI_NO"), 1));
        QCOMPARE(c->asString(QStringLiteral("CARI_ADI")), QStringLiteral("AYŞE ÖZTÜRK"));
        QCOMPARE(c->asString(QStringLiteral("EV_ADRES")), QStringLiteral("İZMİR"));
        QCOMPARE(c->asString(QStringLiteral("IS_ADRES")), QStringLiteral("ÇİĞLİ SANAYİ"));
        QVERIFY(c->locate(QStringLiteral("CARI_NO"), 3));
        QCOMPARE(c->asString(QStringLiteral("CARI_ADI")), QStringLiteral("GÜLŞEN IŞIK"));
        // The module's own connection, for reading columns the dataset does not open.
        fb::Database &db = dm.NVDB;
        QCOMPARE(
            Deger(db, QStringLiteral("select TAKSIT from SENET where SENET_NO = 1")).toString(),
            QStringLiteral("Peşinat"));
        QCOMPARE(Deger(db, QStringLiteral("select FIS_NO_EK_NEREYE from AYAR")).toString(),
                 QStringLiteral("Başına"));
        QCOMPARE(Deger(db, QStringLiteral("select FIS_NO_EK_NEREYE from USERS")).toString(),
                 QStringLiteral("Başına"));
        QCOMPARE(
            Deger(db, QStringLiteral("select FIRMA_UNVANI || ' ' || ADRES from FIRMA")).toString(),
            QStringLiteral("ÇAĞDAŞ MOBİLYA KARŞIYAKA / İZMİR"));
        // Still one byte a letter, in the Turkish code page.
        QCOMPARE(Deger(db, QStringLiteral("select octet_length(CARI_ADI) from CARI where CARI_NO "
                                          "= 1"))
                     .toInt(),
                 11);
        // Even the row built with no character set ends up with WIN1254 as the database default.
        QCOMPARE(Deger(db, QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("WIN1254"));
        // What the program writes now reads back the same, also to a connection in
        // the Turkish code page.
        QVERIFY(c->locate(QStringLiteral("CARI_NO"), 1));
        c->edit();
        c->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("ışığı söndür ĞÜŞİÖÇ"));
        c->post();
        fb::Database eski;
        eski.attach(GecisBaglantisi(klasor->veritabani()));
        QCOMPARE(Deger(eski, QStringLiteral("select ACIKLAMA || '/' || CARI_ADI from CARI where "
                                            "CARI_NO = 1"))
                     .toString(),
                 QStringLiteral("ışığı söndür ĞÜŞİÖÇ/AYŞE ÖZTÜRK"));
        // Closes the module's connection.
        dm.baglantiyiKapat();
    }

    void toplamlarDuzeltilir_data() { karakterSetleri(); }
    // Upgrades an earlier database whose stored totals disagree with its rows, then checks the
    // corrected values, the log, and that triggers keep them right afterwards.
    void toplamlarDuzeltilir()
    {
        QFETCH(QString, karakterSeti);
        eskiKur(karakterSeti);
        {
            fb::Database db;
            db.attach(ProgramBaglantisi(klasor->veritabani()));
            // Two notes and the voucher, against the rows as stored.
            QCOMPARE(Tutarsizliklar(db).size(), 3);
        }
        const QStringList gunluk = yukselt();
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(Tutarsizliklar(db), QStringList());
        // The lambdas read each value separately, and para() keeps a null value visible as
        // "<null>".
        auto senet = [&](int no) {
            return para(Deger(
                       db,
                       QStringLiteral("select TAHSIL from SENET where SENET_NO = %1").arg(no))) +
                   u'/' +
                   para(Deger(
                       db, QStringLiteral("select KALAN from SENET where SENET_NO = %1").arg(no))) +
                   u'/' +
                   Deger(db, QStringLiteral("select DURUM from SENET where SENET_NO = %1").arg(no))
                       .toString();
        };
        auto fis = [&](int no) {
            return para(Deger(
                       db, QStringLiteral("select ODENEN from FISLER where FIS_NO = %1").arg(no))) +
                   u'/' +
                   para(Deger(
                       db, QStringLiteral("select KALAN from FISLER where FIS_NO = %1").arg(no)));
        };
        auto cari = [&](int no) {
            return Deger(db, QStringLiteral("select BORC || '/' || ALACAK || '/' || BAKIYE || "
                                            "'/' || DURUM from CARI where CARI_NO = %1")
                                 .arg(no))
                .toString();
        };
        // Note 2 has 100 collected against 300, leaving 300 − 100 = 200.
        QCOMPARE(senet(2), QStringLiteral("100.00/200.00/1"));
        // Note 3 is fully collected, so nothing is left and its DURUM is 0.
        QCOMPARE(senet(3), QStringLiteral("300.00/0.00/0"));
        // Voucher 1 has 500 paid, 100 in the first correction, and KALAN 500, together the 1000 of
        // BORC. The customer's ALACAK follows at 500, leaving BAKIYE 1000 − 500 = 500.
        QCOMPARE(fis(1), QStringLiteral("500.00/500.00"));
        QCOMPARE(cari(1), QStringLiteral("1000.00/500.00/500.00/1"));
        QCOMPARE(cari(2), QStringLiteral("500.00/500.00/0.00/0"));
        // Customer 3 has nothing on the books, and its DURUM is 2.
        QCOMPARE(cari(3), QStringLiteral("0.00/0.00/0.00/2"));

        // Each correction is logged, once, beside the database.
        const QStringList beklenen{
            QStringLiteral("Senet 2 (fiş 1, AYŞE ÖZTÜRK): KALAN 300,00 → 200,00"),
            QStringLiteral("Senet 3 (fiş 1, AYŞE ÖZTÜRK): KALAN 300,00 → 0,00; DURUM 1 → 0"),
            QStringLiteral("Fiş 1 (F0005, AYŞE ÖZTÜRK): ODENEN 100,00 → 500,00; KALAN 900,00 → "
                           "500,00"),
            QStringLiteral("Müşteri 1 (AYŞE ÖZTÜRK): ALACAK 100,00 → 500,00; BAKIYE 900,00 → "
                           "500,00"),
        };
        QStringList toplamlar = gunluk;
        // Lines about the character set, the history and the password conversion are removed. What
        // remains must be exactly the total corrections, in order.
        toplamlar.removeIf([](const QString &s) {
            return s.contains(QLatin1String("karakter")) || s.contains(QLatin1String("Karakter")) ||
                   s.startsWith(QStringLiteral("Kayıt geçmişi")) ||
                   s.contains(QStringLiteral("şifresi tuzlu özete"));
        });
        QCOMPARE(toplamlar, beklenen);
        const QString dosya = gunlukDosyasi();
        // Each correction line must also be in the log file beside the database.
        for (const QString &s : beklenen)
            QVERIFY2(dosya.contains(s), qPrintable(dosya));

        // New collections on the upgraded database keep every total in step:
        // one with a penalty, one without, and the deletion of both.
        Calistir(db,
                 QStringLiteral("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, "
                                "FIS_NO, GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) VALUES "
                                "(4, 4, 110, '2024-01-10', 1, 10, 10, 'E')"));
        QCOMPARE(Tutarsizliklar(db), QStringList());
        QCOMPARE(senet(4), QStringLiteral("100.00/200.00/1"));
        Calistir(db,
                 QStringLiteral("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, "
                                "FIS_NO, GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI) VALUES "
                                "(5, 2, 200, '2024-01-11', 1, 0, 0, 'H')"));
        QCOMPARE(Tutarsizliklar(db), QStringList());
        // A collection of 200 without a penalty closes note 2: 100 + 200 = 300 collected, nothing
        // left, DURUM 0.
        QCOMPARE(senet(2), QStringLiteral("300.00/0.00/0"));
        // Voucher 1's paid amount rises by 100 + 200 to 800, leaving 200. The customer's ALACAK
        // and BAKIYE follow.
        QCOMPARE(fis(1), QStringLiteral("800.00/200.00"));
        QCOMPARE(cari(1), QStringLiteral("1000.00/800.00/200.00/1"));
        Calistir(db, QStringLiteral("DELETE FROM TAHSILAT WHERE TAHSILAT_NO IN (4, 5)"));
        QCOMPARE(Tutarsizliklar(db), QStringList());
        // Deleting both collections brings the customer back to the corrected 500/500.
        QCOMPARE(cari(1), QStringLiteral("1000.00/500.00/500.00/1"));
        // A sale deleted on the upgraded database takes its notes and
        // collections with it and leaves the customer without debt.
        Calistir(db, QStringLiteral("DELETE FROM FISLER WHERE FIS_NO = 1"));
        QCOMPARE(Tutarsizliklar(db), QStringList());
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from SENET where FIS_NO = 1")).toInt(),
                 0);
        QCOMPARE(
            Deger(db, QStringLiteral("select count(*) from TAHSILAT where FIS_NO = 1")).toInt(), 0);
        QCOMPARE(cari(1), QStringLiteral("0.00/0.00/0.00/2"));
    }

    // A database whose collection triggers were dropped or switched off
    // (the start found it and writes no money): the upgrade puts the
    // program's logic back, and the start then finds nothing.
    void mantikYenidenKurulur()
    {
        {
            // On a current database, one collection trigger is dropped, the other is switched off,
            // and a procedure is emptied. Each change is committed before the findings are
            // counted.
            fb::Database db;
            db.attach(ProgramBaglantisi(klasor->veritabani()));
            db.executeImmediate(QStringLiteral("DROP TRIGGER tahsilat_bi0"));
            db.executeImmediate(QStringLiteral("ALTER TRIGGER tahsilat_ad0 INACTIVE"));
            db.executeImmediate(QStringLiteral(
                "ALTER PROCEDURE CARI_DURUM_AYARLA (P_CARI_NO INTEGER) AS begin end"));
            db.commit();
            QCOMPARE(MantikBulgulari(db).size(), 3);
        }
        // The upgrade reports nothing in its log, yet the findings are empty afterwards.
        QCOMPARE(yukselt(), QStringList());
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        const QStringList b = MantikBulgulari(db);
        QVERIFY2(b.isEmpty(), qPrintable(b.join(u'\n')));
    }

    // A database whose logic summed a voucher again at every change of a note:
    // upgraded, it keeps its totals, and the same writes then give the totals
    // they give on a new database.
    void oncekiMantikAyniToplamlar()
    {
        // A template copy gets the same writes later, as the new-database side of the comparison.
        const QString yeni = klasor->yol() + QStringLiteral("yeni.Fdb");
        QVERIFY(QFile::copy(qEnvironmentVariable("KELVASA_TEMPLATE_DB"), yeni));
        QFile::setPermissions(yeni, QFile::ReadOwner | QFile::WriteOwner);
        QFile f(qEnvironmentVariable("KELVASA_SOURCE_DIR") +
                QStringLiteral("/tools/upgrade/tests/onceki_mantik.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The earlier logic is read from a test script. It is checked for FIS_TOPLA, the procedure
        // that totals a voucher again.
        const QStringList onceki = BetikKomutlari(MantikBolumu(QString::fromUtf8(f.readAll())));
        QVERIFY(onceki.join(u'\n').contains(QLatin1String("FIS_TOPLA")));
        QStringList eskiToplamlar;
        {
            fb::Database db;
            db.attach(ProgramBaglantisi(klasor->veritabani()));
            // Each statement is made rerunnable so it replaces the current object of the same
            // name. commitRetaining commits each one on the same connection before the next runs.
            for (const QString &k : onceki) {
                db.executeImmediate(YenidenCalisabilir(k));
                db.commitRetaining();
            }
            // What the earlier version did not have.
            const QStringList yeniYordamlar{QStringLiteral("FIS_YAZIM_BITIR"),
                                            QStringLiteral("FIS_YAZIM_BASLA"),
                                            QStringLiteral("FIS_FARK")};
            // The procedures the earlier version lacked are dropped after its logic is installed.
            for (const QString &y : yeniYordamlar) {
                db.executeImmediate(QStringLiteral("DROP PROCEDURE ") + y);
                db.commitRetaining();
            }
            for (const QString &y : ilkYazimlar())
                Calistir(db, y);
            // The earlier logic keeps the first writes consistent. Their totals are the reference
            // for both databases.
            QCOMPARE(Tutarsizliklar(db), QStringList());
            eskiToplamlar = toplamlar(db);
            // The earlier version did not name its logic: the program asks for
            // the upgrade instead of running on it.
            db.executeImmediate(QStringLiteral("COMMENT ON DATABASE IS NULL"));
            db.commitRetaining();
            QCOMPARE(EksikSemaParcalari(db), QStringList{QStringLiteral("MANTIK")});
        }

        // The run reports nothing. Afterwards nothing is missing and every logic object is the
        // program's.
        QCOMPARE(yukselt(), QStringList());
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(EksikSemaParcalari(db), QStringList());
        // The logic installed is the program's, object by object.
        QCOMPARE(MantikBulgulari(db), QStringList());
        QCOMPARE(toplamlar(db), eskiToplamlar);
        // The note trigger now calls FIS_FARK, one of the procedures dropped above.
        QVERIFY(Deger(db, QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where "
                                         "RDB$TRIGGER_NAME = 'SENET_AIUD_FIS'"))
                    .toString()
                    .contains(QLatin1String("FIS_FARK")));
        for (const QString &y : sonrakiYazimlar())
            Calistir(db, y);
        QCOMPARE(Tutarsizliklar(db), QStringList());

        // The same first writes on the new database must give the same totals as the earlier logic
        // did. After the later writes on both, the two databases must agree with each other and be
        // consistent.
        fb::Database yeniDb;
        yeniDb.attach(ProgramBaglantisi(yeni));
        for (const QString &y : ilkYazimlar())
            Calistir(yeniDb, y);
        QCOMPARE(toplamlar(yeniDb), eskiToplamlar);
        for (const QString &y : sonrakiYazimlar())
            Calistir(yeniDb, y);
        QCOMPARE(toplamlar(db), toplamlar(yeniDb));
        QCOMPARE(Tutarsizliklar(yeniDb), QStringList());
    }

    // Its penalty became 0, so the old collection takes back all of itself.
    void eskiTahsilatSilinince_data() { karakterSetleri(); }
    // Deletes the one collection left on note 2 after the upgrade and checks that the note's
    // totals come back exactly.
    void eskiTahsilatSilinince()
    {
        QFETCH(QString, karakterSeti);
        eskiKur(karakterSeti);
        yukselt();
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        // The collection's amount is 100. Its penalty is 0 after the upgrade, so the whole 100
        // counts toward note 2.
        QCOMPARE(
            para(Deger(db, QStringLiteral("select TUTAR from TAHSILAT where TAHSILAT_NO = 1"))),
            QStringLiteral("100.00"));
        QCOMPARE(para(Deger(db, QStringLiteral("select TAHSIL from SENET where SENET_NO = 2"))),
                 QStringLiteral("100.00"));
        // With no penalty, the delete takes back all 100: 100 − 100 = 0 collected, and the note's
        // full 300 is open again.
        Calistir(db, QStringLiteral("DELETE FROM TAHSILAT WHERE TAHSILAT_NO = 1"));
        QCOMPARE(para(Deger(db, QStringLiteral("select TAHSIL from SENET where SENET_NO = 2"))),
                 QStringLiteral("0.00"));
        QCOMPARE(para(Deger(db, QStringLiteral("select KALAN from SENET where SENET_NO = 2"))),
                 QStringLiteral("300.00"));
        QCOMPARE(Tutarsizliklar(db), QStringList());
    }

    // The main program's data module logs NERVIO in, numbers his first voucher
    // and saves into the new tables and columns.
    void anaProgramCalisir_data() { karakterSetleri(); }
    // Uses the main program's data module on the upgraded database, for both character-set rows.
    void anaProgramCalisir()
    {
        QFETCH(QString, karakterSeti);
        eskiKur(karakterSeti);
        yukselt();
        TDm dm;
        dm.baglan(klasor->veritabani());
        // The global Dm is pointed at this local module for the helpers that read the session
        // through it. It is reset to null once the module's connection is closed, before the
        // module goes out of scope.
        Dm = &dm;
        Dataset *u = dm.UsersTb;
        u->close();
        // Reopens the users table with a plain select so the one upgraded row is read as stored.
        u->setSelectSql(QStringLiteral("SELECT * FROM USERS"));
        u->open();
        QCOMPARE(u->recordCount(), 1);
        QCOMPARE(u->asString(QStringLiteral("USER_NAME")), QStringLiteral("NERVIO"));
        // The plain column holds what nobody can type: an earlier program,
        // which compares it with the typed text, lets nobody in, not with
        // the old password and not with an empty one.
        const QString eski = u->asString(QStringLiteral("USER_PASSWORD"));
        // The plain column holds only the marker, which equals neither the old password nor an
        // empty one.
        QCOMPARE(eski, kEskiSifreIsareti);
        for (const QString &yazilan : {QStringLiteral("PAVLIK"), QString()})
            QVERIFY(eski != yazilan);
        // This one logs NERVIO in with PAVLIK, checked by the database.
        QVERIFY(!dm.girisYap(u->asString(QStringLiteral("USER_ID")), QStringLiteral("pavlik")));
        QVERIFY(dm.girisYap(u->asString(QStringLiteral("USER_ID")), QStringLiteral("PAVLIK")));
        u->close();
        QCOMPARE(Dm->Oturum.AktifKullanici.Yonetici, QStringLiteral("E"));
        // The first voucher number is built from the user's row: start at 1, three digits, prefix
        // F at the start, giving F001. Advancing the counter once gives F002.
        QCOMPARE(MakeVoucherNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo),
                 QStringLiteral("F001"));
        QVERIFY(AdvanceVoucherCounter(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo));
        QCOMPARE(MakeVoucherNumber(*Dm, Dm->Oturum.AktifKullanici.KullaniciNo),
                 QStringLiteral("F002"));

        // Writes into the currency table and a settings column added by the upgrade, then adds a
        // customer through the program's own helper.
        Dataset *p = dm.ParaTB;
        p->open();
        p->append();
        p->setValue(QStringLiteral("BIRIM_ADI"), QStringLiteral("Türk Lirası"));
        p->setValue(QStringLiteral("SIMGESI"), QStringLiteral("TL"));
        p->post();
        Dataset *a = dm.AyarTB;
        a->open();
        a->edit();
        a->setValue(QStringLiteral("ONAY_TARIHI"), QDate(2024, 1, 31));
        a->post();
        const int yeni = testMusterisiEkle(dm, QStringLiteral("ŞEYMA ĞÜNEŞ"));
        dm.baglantiyiKapat();
        Dm = nullptr;

        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(Deger(db, QStringLiteral("select BIRIM_ADI from PARABIRIM")).toString(),
                 QStringLiteral("Türk Lirası"));
        QCOMPARE(Deger(db, QStringLiteral("select ONAY_TARIHI from AYAR")).toDate(),
                 QDate(2024, 1, 31));
        QCOMPARE(Deger(db, QStringLiteral("select CARI_ADI from CARI where CARI_NO = %1").arg(yeni))
                     .toString(),
                 QStringLiteral("ŞEYMA ĞÜNEŞ"));
        // The new customer takes number 4.
        QCOMPARE(yeni, 4);
    }

    // Triggers of the shop's own on the totals tables stay as they are, and
    // the log names each, so that nobody counts a collection twice unseen.
    void yabanciTetikleyicilerGunlukte()
    {
        eskiKur(QStringLiteral("WIN1254"));
        {
            fb::Database db;
            db.attach(ProgramBaglantisi(klasor->veritabani()));
            Calistir(db, QStringLiteral("CREATE TRIGGER DUKKAN_TOPLAM FOR SENET ACTIVE AFTER "
                                        "UPDATE POSITION 5 AS BEGIN END"));
            Calistir(db, QStringLiteral("CREATE TRIGGER DUKKAN_CARI FOR CARI INACTIVE BEFORE "
                                        "UPDATE POSITION 5 AS BEGIN END"));
            Calistir(db, QStringLiteral("CREATE TRIGGER DUKKAN_AYAR FOR AYAR ACTIVE BEFORE "
                                        "UPDATE POSITION 5 AS BEGIN END"));
        }
        const QStringList g = yukselt();
        // Only two are reported, the CARI one before the SENET one. The AYAR trigger is not named.
        // An inactive trigger gets "etkin değil" after its table.
        const QStringList tetikler = g.filter(QStringLiteral("kurmadığı tetikleyici"));
        QCOMPARE(tetikler.size(), 2);
        QVERIFY2(tetikler[0].startsWith(QStringLiteral(
                     "Bu programın kurmadığı tetikleyici: DUKKAN_CARI (CARI, etkin değil).")),
                 qPrintable(tetikler[0]));
        QVERIFY2(tetikler[1].startsWith(
                     QStringLiteral("Bu programın kurmadığı tetikleyici: DUKKAN_TOPLAM (SENET).")),
                 qPrintable(tetikler[1]));
        // The SENET line must also be in the log file.
        QVERIFY(gunlukDosyasi().contains(tetikler[1]));
        // They are still there, as they were.
        fb::Database db;
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        // All three triggers are still in the database after the run.
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from RDB$TRIGGERS where "
                                          "RDB$TRIGGER_NAME starting with 'DUKKAN_'"))
                     .toInt(),
                 3);
    }

    // The copy before the run: the database's bytes, named with the time,
    // beside it; a second copy in the same second gets a name of its own.
    void gecisOncesiKopya()
    {
        // Keeps the database's bytes before copying, to compare each copy against them.
        eskiKur(QStringLiteral("WIN1254"));
        QFile vt(klasor->veritabani());
        QVERIFY(vt.open(QIODevice::ReadOnly));
        const QByteArray once = vt.readAll();
        vt.close();
        QString hata;
        // Two copies taken one after the other must get different names, sit in the same folder as
        // the database and start with the fixed prefix and today's date. Each must hold the same
        // bytes and the same permissions.
        const QString k1 = GecisOncesiKopyasiniAl(klasor->veritabani(), &hata);
        const QString k2 = GecisOncesiKopyasiniAl(klasor->veritabani(), &hata);
        QVERIFY2(!k1.isEmpty() && !k2.isEmpty(), qPrintable(hata));
        QVERIFY(k1 != k2);
        for (const QString &k : {k1, k2}) {
            QCOMPARE(QFileInfo(k).absolutePath(), QFileInfo(klasor->veritabani()).absolutePath());
            QVERIFY2(QFileInfo(k).fileName().startsWith(QStringLiteral("GecisOncesi_") +
                                                        QDate::currentDate().toString("yyyyMMdd")),
                     qPrintable(k));
            QFile f(k);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll() == once);
            QCOMPARE(f.permissions(), vt.permissions());
        }
        // Copying a file that does not exist gives an empty path and sets the error text.
        QVERIFY(GecisOncesiKopyasiniAl(klasor->yol() + QStringLiteral("NVData/Yok.Fdb"), &hata)
                    .isEmpty());
        QVERIFY(!hata.isEmpty());
    }

    // Without domains the users' table cannot be made, and its read ends the run.
    void kullanicilarOkunamazsaDurur()
    {
        // Replaces the database with an empty one that has a character set but none of the earlier
        // database's domains.
        QFile::remove(klasor->veritabani());
        const QString hata = BosVeritabaniYap(klasor->veritabani(), QStringLiteral("WIN1254"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        fb::Database db;
        db.attach(GecisBaglantisi(GecisVeritabaniYolu()));
        Gecis g(db);
        QStringList komutlar;
        g.komutGozlemcisi = [&komutlar](const QString &k) { komutlar << k; };
        // calistir throws fb::Error.
        QVERIFY_THROWS_EXCEPTION(fb::Error, g.calistir(GecisGunlukYolu(GecisVeritabaniYolu())));
        // The recorded commands end at the fifth fixed statement, the read of USERS. Earlier
        // failures did not end the run; the read did.
        QCOMPARE(komutlar, sabitListe().mid(0, 5));
        // The log is written all the same, with the step that failed and why.
        QVERIFY2(
            gunlukDosyasi().contains(QStringLiteral("Geçiş 1 (kullanıcılar) adımında durdu: ")),
            qPrintable(gunlukDosyasi()));
        QVERIFY2(gunlukDosyasi().contains(QStringLiteral("USERS")), qPrintable(gunlukDosyasi()));
        // The generator of step 1 was made and committed before the read.
        db.detach();
        db.attach(ProgramBaglantisi(klasor->veritabani()));
        QCOMPARE(Deger(db, QStringLiteral("select count(*) from RDB$GENERATORS where "
                                          "RDB$GENERATOR_NAME = 'GEN_USERS_ID'"))
                     .toInt(),
                 1);
    }
};

// Qt Test entry point that runs every private slot of TstGecis; the moc include provides its
// meta-object.
QTEST_MAIN(TstGecis)
#include "tst_gecis.moc"
