// The database keeps notes', vouchers' and customers' totals in step and
// removes the dependants of a deleted voucher or customer.
#include "sifre.h"
#include "testsupport.h"

#include <QMap>
#include <QTest>

// Each private slot is a test case. Qt Test calls init before each case and each data row, so
// every case starts on a new TestVeritabani holding fisKur's rows. Qt Test calls cleanup after
// each case, and cleanup re-checks every stored total against tutarsizliklar.
class TstSchema : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    // What each note had collected before any collection row: the paid
    // down-payment note carries its amount from the plan.
    QMap<int, QString> acilisTahsili;

    // A customer with one voucher of 1000: down payment 100 (paid note) and
    // one open note of 900.
    void fisKur()
    {
        // The customer is written with zero totals and DURUM 2. voucherCreationReachesCustomer
        // expects 1000.00/100.00/900.00/1 once the voucher and notes exist, so the database has to
        // move these values itself.
        db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) "
                "VALUES (1, 'ŞİŞLİ ÇAĞRI', 0, 0, 0, 2, 'H')");
        // The voucher's amounts already match its notes: 100 + 900 = 1000 in total, 100 collected
        // and 0 + 900 remaining.
        db->sql("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE) "
                "VALUES (1, 1, 1000, 100, 900, 'H')");
        // The down-payment note is written with TAHSIL 100 but has no TAHSILAT row behind it. For
        // this reason acilisTahsili maps note 1 to 100.00.
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM, "
                "TAKSIT) VALUES (1, '1', 1, 1, 100, 100, 0, 0, 'Peşinat')");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM, "
                "TAKSIT) VALUES (2, '2', 1, 1, 900, 0, 900, 1, '(1/1)')");
        // This assignment replaces the whole map, so entries that an earlier case added (notes 9
        // and 10) do not carry over into the next case.
        acilisTahsili = {{1, QStringLiteral("100.00")}};
    }

    // A second customer with a voucher of two open notes, 300 and 200.
    void ikinciFisKur()
    {
        // The second customer also starts at zero totals with DURUM 2.
        db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) "
                "VALUES (2, 'BAŞKA', 0, 0, 0, 2, 'H')");
        // The voucher total equals the sum of its notes: 300 + 200 = 500.
        db->sql("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE) "
                "VALUES (2, 2, 500, 0, 500, 'H')");
        // These notes start with TAHSIL 0, so they need no acilisTahsili entry. The default "0.00"
        // covers them.
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) "
                "VALUES (3, '1', 2, 2, 300, 0, 300, 1)");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) "
                "VALUES (4, '2', 2, 2, 200, 0, 200, 1)");
    }

    // Runs the select on the test database and returns column 0 of each row as text. A query that
    // finds no rows gives an empty list.
    QStringList satirlar(const QString &select)
    {
        fb::Query q(db->dm().NVDB);
        q.prepare(select);
        q.open();
        QStringList r;
        // Only the first column is read, so each select joins its fields with || into one string.
        while (q.next())
            r << q.value(0).toString();
        q.close();
        return r;
    }

    // Every total the database keeps, recomputed from the rows below it: a
    // note from its collections, a voucher from its notes, a customer from
    // its vouchers. Empty when all agree; otherwise one line per wrong row.
    QStringList tutarsizliklar()
    {
        QStringList r;
        // For each note, subtracts the sum of TUTAR - GECIKME over its collections from TAHSIL.
        // What remains is what the note had collected before any collection row. For example, note
        // 2 after a collection of 110 with penalty 10 gives 100 - 100 = 0.00. A note without
        // collections yields its own TAHSIL through coalesce.
        const auto tahsiller = satirlar(
            "SELECT s.SENET_NO || ':' || (coalesce(s.TAHSIL, 0) - coalesce((SELECT SUM(t.TUTAR - "
            "t.GECIKME) FROM TAHSILAT t WHERE t.SENET_NO = s.SENET_NO), 0)) FROM SENET s");
        for (const QString &satir : tahsiller) {
            // The part before the first ':' is the note number. section(u':', 1) keeps the rest,
            // including a minus sign.
            const int no = satir.section(u':', 0, 0).toInt();
            // The comparison is textual, so the expected values must be written with two decimals,
            // as in "100.00".
            if (satir.section(u':', 1) != acilisTahsili.value(no, QStringLiteral("0.00")))
                r << QStringLiteral("senet TAHSIL ") + satir;
        }
        // A note's KALAN must equal TUTAR - TAHSIL. DURUM must be 1 when something remains and 0
        // when nothing does. A negative remainder makes the CASE null, and IS DISTINCT FROM then
        // passes only a null DURUM. The coalesce with -1 affects only the printed line.
        r << satirlar(
            "SELECT 'senet ' || SENET_NO || ' KALAN/DURUM ' || coalesce(KALAN, -1) || '/' "
            "|| coalesce(DURUM, -1) FROM SENET WHERE KALAN IS DISTINCT FROM TUTAR - TAHSIL "
            "OR DURUM IS DISTINCT FROM CASE WHEN TUTAR - TAHSIL > 0 THEN 1 WHEN TUTAR - "
            "TAHSIL = 0 THEN 0 END");
        // A voucher's three totals must equal the sums over its notes. Because of coalesce, a
        // voucher with no notes must hold zeros.
        r << satirlar(
            "SELECT 'fis ' || f.FIS_NO || ' ' || f.TUTAR || '/' || f.ODENEN || '/' || f.KALAN "
            "FROM FISLER f WHERE f.TUTAR IS DISTINCT FROM (SELECT coalesce(SUM(s.TUTAR), 0) FROM "
            "SENET s WHERE s.FIS_NO = f.FIS_NO) OR f.ODENEN IS DISTINCT FROM (SELECT "
            "coalesce(SUM(s.TAHSIL), 0) FROM SENET s WHERE s.FIS_NO = f.FIS_NO) OR f.KALAN IS "
            "DISTINCT FROM (SELECT coalesce(SUM(s.KALAN), 0) FROM SENET s WHERE s.FIS_NO = "
            "f.FIS_NO)");
        // A customer's totals must equal the sums over its vouchers. DURUM is 1 when the stored
        // BAKIYE is positive, 0 when vouchers exist with nothing remaining, and 2 when there are
        // no vouchers. fisKur's customer, at 1000/100/900, must have DURUM 1.
        r << satirlar(
            "SELECT 'cari ' || c.CARI_NO || ' ' || c.BORC || '/' || c.ALACAK || '/' || c.BAKIYE "
            "|| '/' || c.DURUM FROM CARI c WHERE c.BORC IS DISTINCT FROM (SELECT "
            "coalesce(SUM(f.TUTAR), 0) FROM FISLER f WHERE f.CARI_NO = c.CARI_NO) OR c.ALACAK IS "
            "DISTINCT FROM (SELECT coalesce(SUM(f.ODENEN), 0) FROM FISLER f WHERE f.CARI_NO = "
            "c.CARI_NO) OR c.BAKIYE IS DISTINCT FROM (SELECT coalesce(SUM(f.KALAN), 0) FROM FISLER "
            "f WHERE f.CARI_NO = c.CARI_NO) OR c.DURUM IS DISTINCT FROM CASE WHEN c.BAKIYE > 0 "
            "THEN 1 WHEN EXISTS (SELECT 1 FROM FISLER f WHERE f.CARI_NO = c.CARI_NO) THEN 0 ELSE 2 "
            "END");
        // A collection's FIS_NO must follow its note's FIS_NO. This holds even after the note
        // moves to another voucher.
        r << satirlar("SELECT 'tahsilat ' || t.TAHSILAT_NO || ' FIS_NO ' || t.FIS_NO FROM TAHSILAT "
                      "t JOIN SENET s ON s.SENET_NO = t.SENET_NO WHERE t.FIS_NO IS DISTINCT FROM "
                      "s.FIS_NO");
        return r;
    }
    // Gives customer 1's BORC/ALACAK/BAKIYE/DURUM, voucher 1's TUTAR/ODENEN/KALAN and note 2's
    // TAHSIL/KALAN/DURUM, separated by spaces. The row "note without collections deleted" expects
    // the note part to be empty after the last space.
    QString totals()
    {
        return db->deger("SELECT BORC || '/' || ALACAK || '/' || BAKIYE || '/' || DURUM "
                         "FROM CARI WHERE CARI_NO = 1")
                   .toString() +
               u' ' +
               db->deger("SELECT TUTAR || '/' || ODENEN || '/' || KALAN FROM FISLER "
                         "WHERE FIS_NO = 1")
                   .toString() +
               u' ' +
               db->deger("SELECT TAHSIL || '/' || KALAN || '/' || coalesce(DURUM, -1) "
                         "FROM SENET WHERE SENET_NO = 2")
                   .toString();
    }

private slots:
    void init()
    {
        // Each case gets a new database, so writes made by one case never reach another.
        db = std::make_unique<TestVeritabani>();
        fisKur();
    }
    void cleanup()
    {
        // Whatever a case did, every total still follows from the rows.
        if (db && !QTest::currentTestFailed()) {
            // This check runs only when the case has not already failed.
            const QStringList yanlis = tutarsizliklar();
            QVERIFY2(yanlis.isEmpty(), qPrintable(yanlis.join(QStringLiteral("; "))));
        }
        // The database is dropped here, and init creates the next one.
        db.reset();
    }

    void newDatabaseHoldsFirstRows()
    {
        // The first five checks compare the seed rows a new database is expected to hold.
        QCOMPARE(db->deger("SELECT COUNT(*) FROM AYAR").toInt(), 1);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FIRMA").toInt(), 1);
        QCOMPARE(
            db->deger("SELECT ALAN1 || ALAN3 || ALAN4 || ALAN5 || ALAN7 FROM SENETAYAR").toString(),
            QStringLiteral("inmmNaktenm"));
        // The administrator NERVIO with the password PAVLIK, kept as a salted
        // hash that logs him in; the old plain column holds only its mark.
        QCOMPARE(db->deger("SELECT USER_NAME || '/' || USER_PASSWORD || '/' || USER_ADMIN "
                           "FROM USERS")
                     .toString(),
                 QStringLiteral("NERVIO/%1/E").arg(kEskiSifreIsareti));
        // The account with id "1" must log in with its password through the stored salted hash.
        QVERIFY(testSifresiTutar(db->klasor().veritabani(), QStringLiteral("1"),
                                 QStringLiteral("PAVLIK")));
        QCOMPARE(db->deger("SELECT BIRIM_ADI || '/' || SIMGESI FROM PARABIRIM").toString(),
                 QStringLiteral("Türk Lirası/TL"));
        // The database character set is WIN1254, and turkishTextRoundTrips depends on it.
        QCOMPARE(db->deger("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(),
                 QStringLiteral("WIN1254"));
    }

    void voucherCreationReachesCustomer()
    {
        // The zeros written for the customer in fisKur have become the voucher's totals, with
        // DURUM 1 because 900 remains.
        QCOMPARE(totals(),
                 QStringLiteral("1000.00/100.00/900.00/1 1000.00/100.00/900.00 0.00/900.00/1"));
    }

    // Each row gives a collection amount, its penalty and the expected totals() afterwards.
    void collections_data()
    {
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("gecikme");
        QTest::addColumn<QString>("sonra");
        // Only TUTAR - GECIKME counts: 110 - 10 = 100 raises note 2's TAHSIL from 0 to 100. Its
        // KALAN falls to 800, the voucher's ODENEN becomes 100 + 100 = 200 and the customer's
        // ALACAK 200.
        QTest::newRow("penalty counts nothing")
            << "110"
            << "10"
            << "1000.00/200.00/800.00/1 1000.00/200.00/800.00 100.00/800.00/1";
        QTest::newRow("no penalty")
            << "300"
            << "0"
            << "1000.00/400.00/600.00/1 1000.00/400.00/600.00 300.00/600.00/1";
        // With 900 collected, KALAN reaches 0, so the note's DURUM and the customer's DURUM both
        // become 0.
        QTest::newRow("full payment closes the note")
            << "900"
            << "0"
            << "1000.00/1000.00/0.00/0 1000.00/1000.00/0.00 900.00/0.00/0";
        // 5 - 10 = -5 lowers TAHSIL to -5 and raises KALAN to 905 on the note, voucher and
        // customer alike.
        QTest::newRow("amount below penalty lowers the total")
            << "5"
            << "10"
            << "1000.00/95.00/905.00/1 1000.00/95.00/905.00 -5.00/905.00/1";
    }
    void collections()
    {
        QFETCH(QString, tutar);
        QFETCH(QString, gecikme);
        QFETCH(QString, sonra);
        // The totals are taken before the insert so the delete below can be checked to restore
        // them exactly.
        const QString before = totals();
        // The amounts are spliced into the SQL as text.
        db->sql(QStringLiteral(
                    "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, "
                    "GECIKME_YUZDESI, GECIKME_UYGULANSINMI) VALUES (1, 2, 1, %1, %2, 0, 'H')")
                    .arg(tutar, gecikme));
        QCOMPARE(totals(), sonra);
        // Deleting the collection must take back exactly what inserting it added.
        db->sql("DELETE FROM TAHSILAT WHERE TAHSILAT_NO = 1");
        QCOMPARE(totals(), before);
    }

    void deletingVoucherRemovesDependants()
    {
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) "
                "VALUES (1, 2, 1, 50, 0)");
        // A second voucher of 70 keeps the customer with one voucher after voucher 1 is gone.
        db->sql(
            "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN) VALUES (2, 1, 70, 0, 70)");
        db->sql("INSERT INTO SENET (SENET_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) "
                "VALUES (5, 2, 1, 70, 0, 70, 1)");
        // Deleting the voucher must take notes 1 and 2 with it, and collection 1 with them.
        db->sql("DELETE FROM FISLER WHERE FIS_NO = 1");
        QCOMPARE(db->deger("SELECT COUNT(*) FROM SENET WHERE FIS_NO = 1").toInt(), 0);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM TAHSILAT").toInt(), 0);
        // Only voucher 2 still counts: 70 owed, 70 remaining, DURUM 1.
        QCOMPARE(db->deger("SELECT BORC || '/' || ALACAK || '/' || BAKIYE || '/' || DURUM "
                           "FROM CARI")
                     .toString(),
                 QStringLiteral("70.00/0.00/70.00/1"));
        // With no voucher left, the customer goes back to zeros and DURUM 2.
        db->sql("DELETE FROM FISLER WHERE FIS_NO = 2");
        QCOMPARE(db->deger("SELECT BORC || '/' || BAKIYE || '/' || DURUM FROM CARI").toString(),
                 QStringLiteral("0.00/0.00/2"));
    }

    void deletingCustomerRemovesEverything()
    {
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) "
                "VALUES (1, 2, 1, 50, 0)");
        // A second customer with its own voucher and note must survive the deletion untouched.
        db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) "
                "VALUES (2, 'BAŞKA', 0, 0, 0, 2, 'H')");
        db->sql(
            "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN) VALUES (3, 2, 5, 0, 5)");
        db->sql("INSERT INTO SENET (SENET_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM) "
                "VALUES (5, 3, 2, 5, 0, 5, 1)");
        // Deleting customer 1 must remove its vouchers, their notes and the collections on them.
        db->sql("DELETE FROM CARI WHERE CARI_NO = 1");
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FISLER WHERE CARI_NO = 1").toInt(), 0);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM SENET WHERE CARI_NO = 1").toInt(), 0);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM TAHSILAT WHERE FIS_NO = 1").toInt(), 0);
        // Customer 2 still owes the 5 of its own voucher.
        QCOMPARE(db->deger("SELECT BORC FROM CARI WHERE CARI_NO = 2").toDouble(), 5.0);
    }

    // Writes no window makes today, each followed by the totals it must move
    // (customer 1 / voucher 1 / note 2 as in totals(); then customer 2's
    // BORC/ALACAK/BAKIYE/DURUM). A collection 1 of 300 (penalty 0) on note 2
    // and a collection 2 of 50 on note 3 are there before each.
    void everyWriteKeepsTotals_data()
    {
        // Before the writes, collections 1 and 2 give customer 1 1000/400/600/1, note 2 300/600/1
        // and customer 2 500/50/450/1.
        QTest::addColumn<QStringList>("yazilanlar");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<QString>("ikinciCari");

        // TAHSIL 300 becomes 500, so KALAN is 900 - 500 = 400 and the voucher's ODENEN is 100 +
        // 500 = 600.
        QTest::newRow("collection amount changed")
            << QStringList{"UPDATE TAHSILAT SET TUTAR = 500 WHERE TAHSILAT_NO = 1"}
            << "1000.00/600.00/400.00/1 1000.00/600.00/400.00 500.00/400.00/1"
            << "500.00/50.00/450.00/1";
        // Only 300 - 20 = 280 counts as collected, which leaves 620 remaining.
        QTest::newRow("penalty of a collection changed")
            << QStringList{"UPDATE TAHSILAT SET GECIKME = 20, GECIKME_UYGULANSINMI = 'E' WHERE "
                           "TAHSILAT_NO = 1"}
            << "1000.00/380.00/620.00/1 1000.00/380.00/620.00 280.00/620.00/1"
            << "500.00/50.00/450.00/1";
        // The 300 now counts on note 1. The voucher stays at 400/600, and note 2 goes back to 0
        // collected, 900 remaining.
        QTest::newRow("collection moved to the paid note")
            << QStringList{"UPDATE TAHSILAT SET SENET_NO = 1 WHERE TAHSILAT_NO = 1"}
            << "1000.00/400.00/600.00/1 1000.00/400.00/600.00 0.00/900.00/1"
            << "500.00/50.00/450.00/1";
        // Customer 1 goes back to its fisKur totals, and customer 2 gains 300 collected: 350 and
        // 150. The check at the end also needs collection 1's FIS_NO to follow the note to 2.
        QTest::newRow("collection moved to another customer's note")
            << QStringList{"UPDATE TAHSILAT SET SENET_NO = 4 WHERE TAHSILAT_NO = 1"}
            << "1000.00/100.00/900.00/1 1000.00/100.00/900.00 0.00/900.00/1"
            << "500.00/350.00/150.00/1";
        // Note 2 at 1200 with 300 collected leaves 900. The voucher becomes 100 + 1200 = 1300.
        QTest::newRow("note amount changed")
            << QStringList{"UPDATE SENET SET TUTAR = 1200 WHERE SENET_NO = 2"}
            << "1300.00/400.00/900.00/1 1300.00/400.00/900.00 300.00/900.00/1"
            << "500.00/50.00/450.00/1";
        // The written KALAN 900 must not stay: the database keeps 900 - 300 = 600.
        QTest::newRow("stale remaining amount written back")
            << QStringList{"UPDATE SENET SET KALAN = 900, DURUM = 1 WHERE SENET_NO = 2"}
            << "1000.00/400.00/600.00/1 1000.00/400.00/600.00 300.00/600.00/1"
            << "500.00/50.00/450.00/1";
        // Voucher 1 keeps only the paid note, so its customer gets DURUM 0. Customer 2 gains the
        // 900 and 300: 1400/350/1050.
        QTest::newRow("note moved to another customer's voucher")
            << QStringList{"UPDATE SENET SET FIS_NO = 2 WHERE SENET_NO = 2"}
            << "100.00/100.00/0.00/0 100.00/100.00/0.00 300.00/600.00/1"
            << "1400.00/350.00/1050.00/1";
        // The collection goes first, because a note with collections is not deleted (see
        // noteWithCollectionsIsKept).
        QTest::newRow("note without collections deleted")
            << QStringList{"DELETE FROM TAHSILAT WHERE TAHSILAT_NO = 1",
                           "DELETE FROM SENET WHERE SENET_NO = 2"}
            << "100.00/100.00/0.00/0 100.00/100.00/0.00 "
            << "500.00/50.00/450.00/1";
        // The note is written without KALAN or DURUM. The voucher still grows by 250, to 1250 in
        // total and 850 remaining.
        QTest::newRow("note added to a stored voucher")
            << QStringList{"INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL) "
                           "VALUES (9, '3', 1, 1, 250, 0)"}
            << "1250.00/400.00/850.00/1 1250.00/400.00/850.00 300.00/600.00/1"
            << "500.00/50.00/450.00/1";
        // Note 9 is written paid, as a down payment is: 40 collected before any collection row.
        QTest::newRow("note added paid, remaining left out")
            << QStringList{"INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL) "
                           "VALUES (9, '3', 2, 2, 40, 40)"}
            << "1000.00/400.00/600.00/1 1000.00/400.00/600.00 300.00/600.00/1"
            << "540.00/90.00/450.00/1";
        // Customer 1 is left with no voucher, so it shows 0/0/0/2. Customer 2 gets 1000/400/600 on
        // top of its own 500/50/450.
        QTest::newRow("voucher moved to another customer")
            << QStringList{"UPDATE FISLER SET CARI_NO = 2 WHERE FIS_NO = 1"}
            << "0.00/0.00/0.00/2 1000.00/400.00/600.00 300.00/600.00/1"
            << "1500.00/450.00/1050.00/1";
        // Customer 2's voucher is left with no notes, so it sums to zero. DURUM is 0 because the
        // voucher still exists.
        QTest::newRow("last note of a voucher deleted")
            << QStringList{"DELETE FROM TAHSILAT WHERE TAHSILAT_NO = 2",
                           "DELETE FROM SENET WHERE SENET_NO IN (3, 4)"}
            << "1000.00/400.00/600.00/1 1000.00/400.00/600.00 300.00/600.00/1"
            << "0.00/0.00/0.00/0";
    }
    void everyWriteKeepsTotals()
    {
        QFETCH(QStringList, yazilanlar);
        QFETCH(QString, sonra);
        QFETCH(QString, ikinciCari);
        // Every row here relies on customer 2, its voucher and notes 3 and 4.
        ikinciFisKur();
        // The row that writes note 9 already paid needs its 40 recorded as collected before any
        // collection row. It is picked out by its tag.
        if (QByteArray(QTest::currentDataTag()).startsWith("note added paid"))
            acilisTahsili.insert(9, QStringLiteral("40.00"));
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, "
                "GECIKME_YUZDESI, GECIKME_UYGULANSINMI) VALUES (1, 2, 1, 300, 0, 0, 'H')");
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, "
                "GECIKME_YUZDESI, GECIKME_UYGULANSINMI) VALUES (2, 3, 2, 50, 0, 0, 'H')");
        // The statements of a row run in the order given.
        for (const QString &sql : yazilanlar)
            db->sql(sql);
        QCOMPARE(totals(), sonra);
        QCOMPARE(db->deger("SELECT BORC || '/' || ALACAK || '/' || BAKIYE || '/' || DURUM "
                           "FROM CARI WHERE CARI_NO = 2")
                     .toString(),
                 ikinciCari);
        // The check also runs inside the case, so a mismatch is reported with the failing row.
        const QStringList yanlis = tutarsizliklar();
        QVERIFY2(yanlis.isEmpty(), qPrintable(yanlis.join(QStringLiteral("; "))));
    }

    // A note's change reaches its voucher as its own difference; the voucher
    // is not summed again from all its notes, so a note costs the same however
    // many stand beside it. (A difference made outside the notes, here by hand,
    // is therefore carried along.)
    void noteMovesVoucherByItsDifference()
    {
        // This adds 5 to the voucher by hand, outside any note.
        db->sql("UPDATE FISLER SET TUTAR = TUTAR + 5 WHERE FIS_NO = 1");
        // Note 2 going from 900 to 950 adds its difference of 50. That gives 1005 + 50 = 1055 in
        // total and 950 remaining.
        db->sql("UPDATE SENET SET TUTAR = 950 WHERE SENET_NO = 2");
        QCOMPARE(db->deger("SELECT TUTAR || '/' || ODENEN || '/' || KALAN FROM FISLER").toString(),
                 QStringLiteral("1055.00/100.00/950.00"));
        // This takes the 5 back, so cleanup finds the voucher equal to 100 + 950.
        db->sql("UPDATE FISLER SET TUTAR = TUTAR - 5 WHERE FIS_NO = 1");
    }

    // The notes of a voucher written in one go reach it once, summed, at the
    // end; before that the voucher keeps the amounts it was written with.
    void voucherWrittenInOneGo_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("written with its plan's totals") << "700/300/400"
                                                        << "700.00/300.00/400.00";
        // Any amounts written with the voucher are replaced at the end by the notes' sums.
        QTest::newRow("written with other amounts") << "1/2/3"
                                                    << "700.00/300.00/400.00";
    }
    void voucherWrittenInOneGo()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, sonra);
        // Splits the data into TUTAR, ODENEN and KALAN for the insert.
        const QStringList t = yazilan.split(u'/');
        db->sql(QStringLiteral("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN) VALUES "
                               "(5, 1, %1, %2, %3)")
                    .arg(t[0], t[1], t[2]));
        // One transaction, as the plan confirmation writes it.
        fb::Database &vt = db->dm().NVDB;
        // Each statement runs on the same database object and stays uncommitted until the
        // commitRetaining below.
        auto calistir = [&](const QString &sql) {
            fb::Query q(vt);
            q.prepare(sql);
            q.execute();
        };
        calistir("EXECUTE PROCEDURE FIS_YAZIM_BASLA(5)");
        calistir("INSERT INTO SENET (SENET_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL) VALUES (10, 5, 1, "
                 "300, 300)");
        calistir("INSERT INTO SENET (SENET_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL) VALUES (11, 5, 1, "
                 "400, 0)");
        // Between the start and end procedures, the voucher still shows what it was written with.
        // Removing ".00" turns "1.00/2.00/3.00" back into "1/2/3" for the comparison.
        QCOMPARE(db->deger("SELECT TUTAR || '/' || ODENEN || '/' || KALAN FROM FISLER WHERE "
                           "FIS_NO = 5")
                     .toString()
                     .remove(QStringLiteral(".00")),
                 yazilan);
        // After the end procedure the voucher holds the notes' sums: 300 + 400 = 700, 300
        // collected, 400 remaining.
        calistir("EXECUTE PROCEDURE FIS_YAZIM_BITIR(5)");
        vt.commitRetaining();
        // Note 10 was written with 300 collected and no collection row, so cleanup's check has to
        // expect that 300.
        acilisTahsili.insert(10, QStringLiteral("300.00"));
        QCOMPARE(db->deger("SELECT TUTAR || '/' || ODENEN || '/' || KALAN FROM FISLER WHERE "
                           "FIS_NO = 5")
                     .toString(),
                 sonra);
        // The customer gains the voucher's sums: 1000 + 700, 100 + 300 and 900 + 400.
        QCOMPARE(db->deger("SELECT BORC || '/' || ALACAK || '/' || BAKIYE || '/' || DURUM FROM "
                           "CARI WHERE CARI_NO = 1")
                     .toString(),
                 QStringLiteral("1700.00/400.00/1300.00/1"));
        // Afterwards its notes reach it one by one again.
        db->sql("UPDATE SENET SET TUTAR = 500 WHERE SENET_NO = 11");
        // Note 11 going from 400 to 500 adds 100 to both the voucher total and its remaining
        // amount.
        QCOMPARE(db->deger("SELECT TUTAR || '/' || KALAN FROM FISLER WHERE FIS_NO = 5").toString(),
                 QStringLiteral("800.00/500.00"));
    }

    // A note's collections stay with it when it moves to another voucher.
    void movedNoteTakesItsCollections()
    {
        ikinciFisKur();
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) "
                "VALUES (1, 2, 1, 300, 0)");
        db->sql("UPDATE SENET SET FIS_NO = 2 WHERE SENET_NO = 2");
        // The collection's FIS_NO followed its note to voucher 2.
        QCOMPARE(db->deger("SELECT FIS_NO FROM TAHSILAT WHERE TAHSILAT_NO = 1").toInt(), 2);
        // Deleting the voucher it left takes nothing of it along.
        db->sql("DELETE FROM FISLER WHERE FIS_NO = 1");
        // The collection now belongs to voucher 2, so deleting voucher 1 leaves it.
        QCOMPARE(db->deger("SELECT COUNT(*) FROM TAHSILAT").toInt(), 1);
        // The note keeps the 300 it collected.
        QCOMPARE(db->deger("SELECT TAHSIL FROM SENET WHERE SENET_NO = 2").toDouble(), 300.0);
    }

    // A note with collections is not deleted on its own: its money would go
    // without a trace.
    void noteWithCollectionsIsKept()
    {
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) "
                "VALUES (1, 2, 1, 300, 0)");
        // The delete must fail with fb::Error.
        QVERIFY_THROWS_EXCEPTION(fb::Error, db->sql("DELETE FROM SENET WHERE SENET_NO = 2"));
        // This rolls back the transaction the failed delete was part of before reading again.
        db->dm().NVDB.rollbackRetaining();
        QCOMPARE(db->deger("SELECT COUNT(*) FROM SENET").toInt(), 2);
    }

    void turkishTextRoundTrips()
    {
        const QString name = QStringLiteral("ĞÜŞİÖÇ ğüşıöç İı");
        fb::Query q(db->dm().NVDB);
        q.prepare("UPDATE CARI SET CARI_ADI = :AD WHERE CARI_NO = 1");
        q.setParam("AD", name);
        q.execute();
        QCOMPARE(db->deger("SELECT CARI_ADI FROM CARI").toString(), name);
        // In WIN1254 each of these letters is one byte, so the byte length equals the number of
        // characters.
        QCOMPARE(db->deger("SELECT OCTET_LENGTH(CAST(CARI_ADI AS VARCHAR(50) CHARACTER SET "
                           "WIN1254)) FROM CARI")
                     .toInt(),
                 int(name.size()));
    }
};

// Builds a main that runs every private slot without a GUI application.
QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
