// A new database made through the engine's API from the built-in schema: it
// opens, holds the administrator and the first settings rows, and is the same
// database that isql makes from the schema script.
#include "fb.h"
#include "sifre.h"
#include "yenivt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs one select and returns each row as a single string, its columns joined by '|', a null shown
// as "<null>" and every other value trimmed of surrounding blanks; a row of 1 and 'E' becomes
// "1|E", which is the form the expected lists below are written in.
QStringList satirlar(fb::Database &db, const QString &select)
{
    fb::Query q(db);
    q.prepare(select);
    q.open();
    QStringList r;
    while (q.next()) {
        QStringList alanlar;
        for (int i = 0; i < q.columnCount(); ++i)
            alanlar << (q.value(i).isNull() ? QStringLiteral("<null>")
                                            : q.value(i).toString().trimmed());
        r << alanlar.join(u'|');
    }
    q.close();
    return r;
}

// What a database holds: its character set, domains, columns in order,
// generators, triggers with their bodies, procedures, keys, and the rows of
// every table.
QStringList icerik(const QString &yol)
{
    fb::Database db;
    // Both databases are read over the same UTF8 connection, so texts stored under any default
    // character set come back alike and compare as strings.
    db.attach({yol, QStringLiteral("SYSDBA"), QString(), QStringLiteral("UTF8"), 5, 0, 0, {}});
    QStringList r;
    // Every query below has an order by, so the two databases' lists line up item by item.
    r << satirlar(db, "select RDB$CHARACTER_SET_NAME from RDB$DATABASE");
    r << satirlar(db, "select f.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, "
                      "f.RDB$FIELD_SCALE, f.RDB$CHARACTER_SET_ID from RDB$FIELDS f "
                      "where f.RDB$FIELD_NAME starting 'DM_' order by 1");
    r << satirlar(db, "select rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION, rf.RDB$FIELD_NAME, "
                      "f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, "
                      "f.RDB$CHARACTER_SET_ID, rf.RDB$NULL_FLAG from RDB$RELATION_FIELDS rf "
                      "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                      "where coalesce(rf.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 2");
    r << satirlar(db, "select RDB$GENERATOR_NAME from RDB$GENERATORS "
                      "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    r << satirlar(db, "select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                      "RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE "
                      "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    r << satirlar(db, "select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
                      "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    // Constraints whose names begin with INTEG_ are left out, so only the named keys are compared.
    r << satirlar(db, "select RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME "
                      "from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME not starting "
                      "'INTEG_' order by 1");
    // Each table's rows go onto one line, joined by ';' after the table's name, so a difference
    // points at its table.
    for (const char *tablo : {"AYAR", "FIRMA", "SENETAYAR", "USERS", "PARABIRIM", "CARI", "FISLER",
                              "SENET", "TAHSILAT"})
        r << tablo + QStringLiteral(": ") +
                 satirlar(db, QStringLiteral("select * from %1").arg(tablo)).join(u';');
    // gen_id with a step of zero reads each generator's current value without moving it, so the
    // counts reached by the seed rows are compared too.
    r << satirlar(db, "select gen_id(GEN_USERS_ID, 0), gen_id(GEN_PARABIRIM_ID, 0) "
                      "from RDB$DATABASE");
    return r;
}

} // namespace

// QtTest runs each private slot below as a separate test case.
class TstYeniVt : public QObject
{
    Q_OBJECT

private slots:
    void newDatabaseOpensWithAdministratorAndSettings()
    {
        QTemporaryDir d;
        // The file goes into an NVData folder made first, because creation does not make missing
        // folders (see failureLeavesNothing).
        const QString yol = d.path() + QStringLiteral("/NVData/Kelvasa.Fdb");
        QVERIFY(QDir().mkpath(d.path() + QStringLiteral("/NVData")));
        YeniVeritabaniOlustur(yol);
        QVERIFY(QFileInfo::exists(yol));
        // Only the database file may be in the folder after creation, with nothing else left
        // beside it.
        QCOMPARE(QDir(d.path() + QStringLiteral("/NVData")).entryList(QDir::Files),
                 QStringList{"Kelvasa.Fdb"});

        // Over the Turkish code page, as old installations connect.
        fb::Database db;
        db.attach(
            {yol, QStringLiteral("SYSDBA"), QString(), QStringLiteral("WIN1254"), 5, 0, 0, {}});
        // The administrator row keeps kEskiSifreIsareti in USER_PASSWORD instead of a password.
        QCOMPARE(satirlar(db, "select USER_ID, USER_ADMIN, USER_NAME, USER_PASSWORD, "
                              "HAZIR_FIS_NO, FIS_NO_HANE_SAYISI, FIS_NO_EK, FIS_NO_EK_NEREYE, "
                              "MAKBUZ_NO from USERS"),
                 QStringList{"1|E|NERVIO|" + kEskiSifreIsareti + "|1|3|F|Başına|1"});
        // PAVLIK, as a salted hash that only the database's owner reads.
        QCOMPARE(
            satirlar(db, "select USER_ID, TEKRAR, char_length(TUZ), OZET from KULLANICI_SIFRE"),
            QStringList{"1|1000|32|" +
                        SifreOzeti(QStringLiteral("PAVLIK"),
                                   QStringLiteral("4b656c766173612d6e657276696f2d31"), 1000)});
        // count(*) of 1 shows AYAR has exactly one row, so min() reads that row's own values in
        // one select.
        QCOMPARE(satirlar(db, "select count(*), min(OTO_YEDEK), min(YEDEK_NE_ZAMAN), "
                              "min(FIS_NO_EK_NEREYE) from AYAR"),
                 QStringList{"1|H|1|Başına"});
        QCOMPARE(satirlar(db, "select count(*) from FIRMA"), QStringList{"1"});
        QCOMPARE(satirlar(db, "select ALAN1, ALAN5 from SENETAYAR"), QStringList{"in|Nakten"});
        QCOMPARE(satirlar(db, "select BIRIM_ADI, SIMGESI from PARABIRIM"),
                 QStringList{"Türk Lirası|TL"});
        // The database's default character set is WIN1254, whatever the connection's character set
        // is.
        QCOMPARE(satirlar(db, "select RDB$CHARACTER_SET_NAME from RDB$DATABASE"),
                 QStringList{"WIN1254"});
        // Its logic is in place: a collection raises its note's total.
        db.executeImmediate("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, "
                            "KARA) VALUES (1, 'ÇAĞRI', 0, 0, 0, 2, 'H')");
        // A note of 500 for the account, with a promissory note of 500 below it.
        db.executeImmediate("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE) "
                            "VALUES (1, 1, 500, 0, 500, 'H')");
        db.executeImmediate("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, "
                            "KALAN, DURUM) VALUES (1, '1', 1, 1, 500, 0, 500, 1)");
        // A collection of 110, of which GECIKME is 10.
        db.executeImmediate("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, "
                            "GECIKME, GECIKME_YUZDESI, GECIKME_UYGULANSINMI) "
                            "VALUES (1, 1, 1, 110, 10, 0, 'E')");
        // The expected values show the triggers count the collection less its delay: 110 − 10 =
        // 100 collected, and 500 − 100 = 400 left on the note and on the account's balance.
        QCOMPARE(satirlar(db, "select TAHSIL, KALAN, DURUM from SENET"), QStringList{"100|400|1"});
        QCOMPARE(satirlar(db, "select BAKIYE from CARI"), QStringList{"400"});
        // The test rows are rolled back and are not kept in the new database.
        db.rollback();
    }

    // The database is the one the schema script makes when isql runs it.
    void sameAsIsqlMakes()
    {
        // The test is skipped, not failed, when isql-fb is not found on the search path.
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (isql.isEmpty())
            QSKIP("isql-fb is not installed");
        QTemporaryDir d;
        const QString api = d.path() + QStringLiteral("/api.fdb");
        const QString betik = d.path() + QStringLiteral("/isql.fdb");
        YeniVeritabaniOlustur(api);

        QProcess p;
        // Output and errors are merged, so the readAll in QVERIFY2 shows whatever isql wrote when
        // it fails.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // isql, unlike the program, takes the shell's locale as it is, and
        // under a Turkish one the engine cannot read its own configuration.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        // The first run only creates an empty database from statements fed on standard input, with
        // the same dialect, page size and default character set as the API's.
        p.start(isql, {"-q", "-ch", "UTF8"});
        QVERIFY(p.waitForStarted(10000));
        p.write(QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE '%1' USER 'SYSDBA' "
                               "PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254;\n")
                    .arg(betik)
                    .toUtf8());
        // Closing standard input ends isql's input, so it exits after the CREATE DATABASE.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
        // The second run executes the schema script from the source tree against that database; -b
        // makes isql stop at the first error, and KELVASA_SOURCE_DIR must point at the source
        // tree.
        p.start(isql, {"-q", "-b", "-ch", "UTF8", "-i",
                       qEnvironmentVariable("KELVASA_SOURCE_DIR") + "/src/data/schema.sql", betik});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());

        const QStringList a = icerik(api), b = icerik(betik);
        // More than 100 lines shows that icerik read real content, so the comparison cannot pass
        // on two empty lists.
        QVERIFY(a.size() > 100);
        // Items are compared one by one before the sizes, so a failure names the first differing
        // line, not only a difference in count.
        for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
            QCOMPARE(a[i], b[i]);
        QCOMPARE(a.size(), b.size());
    }

    void existingFileIsLeftAlone()
    {
        QTemporaryDir d;
        const QString yol = d.path() + QStringLiteral("/Kelvasa.Fdb");
        {
            // A file that is not a database stands at the target path.
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bir veritabanı");
        }
        // Creation must throw fb::Error, and the file must keep its bytes unchanged.
        QVERIFY_THROWS_EXCEPTION(fb::Error, YeniVeritabaniOlustur(yol));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("bir veritabanı"));
    }

    // A creation that fails leaves nothing behind.
    void failureLeavesNothing()
    {
        QTemporaryDir d;
        // The parent folder "yok" does not exist, so creation fails.
        const QString yol = d.path() + QStringLiteral("/yok/Kelvasa.Fdb");
        QVERIFY_THROWS_EXCEPTION(fb::Error, YeniVeritabaniOlustur(yol));
        QVERIFY(!QFileInfo::exists(yol));
        // Nothing at all may appear in the temporary folder, neither the file nor the missing
        // folder.
        QVERIFY(QDir(d.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

// The test runs without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstYeniVt)
#include "tst_yenivt.moc"
