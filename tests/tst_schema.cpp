// The database keeps notes', vouchers' and customers' totals in step and
// removes the dependants of a deleted voucher or customer.
#include "testsupport.h"

#include <QTest>

// Each test starts on a new database holding fisKur's customer, voucher and two notes; cleanup
// drops it.
class TstSchema : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    // A customer with one voucher of 1000: down payment 100 (paid note) and
    // one open note of 900.
    void fisKur()
    {
        // The customer goes in with zero totals and state 2; the later checks show the database's
        // own logic filling them in.
        db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) "
                "VALUES (1, 'ŞİŞLİ ÇAĞRI', 0, 0, 0, 2, 'H')");
        db->sql("INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN, AISLE) "
                "VALUES (1, 1, 1000, 100, 900, 'H')");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM, "
                "TAKSIT) VALUES (1, '1', 1, 1, 100, 100, 0, 0, 'Peşinat')");
        db->sql("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM, "
                "TAKSIT) VALUES (2, '2', 1, 1, 900, 0, 900, 1, '(1/1)')");
    }
    // Three slash-joined groups: customer 1's BORC/ALACAK/BAKIYE/DURUM, voucher 1's
    // TUTAR/ODENEN/KALAN, and note 2's TAHSIL/KALAN/DURUM, where -1 stands for a null state.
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
        db = std::make_unique<TestVeritabani>();
        fisKur();
    }
    void cleanup() { db.reset(); }

    void newDatabaseHoldsFirstRows()
    {
        // A new database starts with exactly one AYAR row and one FIRMA row.
        QCOMPARE(db->deger("SELECT COUNT(*) FROM AYAR").toInt(), 1);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FIRMA").toInt(), 1);
        QCOMPARE(
            db->deger("SELECT ALAN1 || ALAN3 || ALAN4 || ALAN5 || ALAN7 FROM SENETAYAR").toString(),
            QStringLiteral("inmmNaktenm"));
        QCOMPARE(db->deger("SELECT USER_NAME || '/' || USER_PASSWORD || '/' || USER_ADMIN "
                           "FROM USERS")
                     .toString(),
                 QStringLiteral("NERVIO/PAVLIK/E"));
        QCOMPARE(db->deger("SELECT BIRIM_ADI || '/' || SIMGESI FROM PARABIRIM").toString(),
                 QStringLiteral("Türk Lirası/TL"));
        // Trimmed because the catalogue column is fixed width and pads the name with blanks.
        QCOMPARE(db->deger("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(),
                 QStringLiteral("WIN1254"));
    }

    void voucherCreationReachesCustomer()
    {
        // The customer was inserted with zeros but reads 1000/100/900, state 1, so inserting the
        // voucher carried its totals up.
        QCOMPARE(totals(),
                 QStringLiteral("1000.00/100.00/900.00/1 1000.00/100.00/900.00 0.00/900.00/1"));
    }

    void collections_data()
    {
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("gecikme");
        QTest::addColumn<QString>("sonra");
        // A collection of 110 with a penalty of 10 adds 110 - 10 = 100 to TAHSIL, so ODENEN goes
        // 100 → 200 and KALAN 900 → 800.
        QTest::newRow("penalty counts nothing")
            << "110"
            << "10"
            << "1000.00/200.00/800.00/1 1000.00/200.00/800.00 100.00/800.00/1";
        QTest::newRow("no penalty")
            << "300"
            << "0"
            << "1000.00/400.00/600.00/1 1000.00/400.00/600.00 300.00/600.00/1";
        // Paying the whole 900 leaves KALAN 0, which sets the note's state and the customer's
        // state to 0.
        QTest::newRow("full payment closes the note")
            << "900"
            << "0"
            << "1000.00/1000.00/0.00/0 1000.00/1000.00/0.00 900.00/0.00/0";
        // 5 with a penalty of 10 adds 5 - 10 = -5: TAHSIL becomes -5, ODENEN 95 and KALAN 905, and
        // every state stays 1.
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
        const QString before = totals();
        db->sql(QStringLiteral(
                    "INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME, "
                    "GECIKME_YUZDESI, GECIKME_UYGULANSINMI) VALUES (1, 2, 1, %1, %2, 0, 'H')")
                    .arg(tutar, gecikme));
        QCOMPARE(totals(), sonra);
        // Deleting the collection must undo exactly what inserting it did, for every row of the
        // data.
        db->sql("DELETE FROM TAHSILAT WHERE TAHSILAT_NO = 1");
        QCOMPARE(totals(), before);
    }

    void deletingVoucherRemovesDependants()
    {
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) "
                "VALUES (1, 2, 1, 50, 0)");
        // A second voucher of 70 keeps the customer with a voucher after voucher 1 is gone.
        db->sql(
            "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN) VALUES (2, 1, 70, 0, 70)");
        // Deleting voucher 1 must also remove its notes and its collection, and leave the customer
        // with voucher 2's 70 only.
        db->sql("DELETE FROM FISLER WHERE FIS_NO = 1");
        QCOMPARE(db->deger("SELECT COUNT(*) FROM SENET").toInt(), 0);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM TAHSILAT").toInt(), 0);
        QCOMPARE(db->deger("SELECT BORC || '/' || ALACAK || '/' || BAKIYE || '/' || DURUM "
                           "FROM CARI")
                     .toString(),
                 QStringLiteral("70.00/0.00/70.00/1"));
        // With no voucher left the customer's state becomes 2, the same state a customer is
        // inserted with.
        db->sql("DELETE FROM FISLER WHERE FIS_NO = 2");
        QCOMPARE(db->deger("SELECT BORC || '/' || BAKIYE || '/' || DURUM FROM CARI").toString(),
                 QStringLiteral("0.00/0.00/2"));
    }

    void deletingCustomerRemovesEverything()
    {
        db->sql("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) "
                "VALUES (1, 2, 1, 50, 0)");
        // Customer 2 and its voucher of 5 show that deleting customer 1 touches no other
        // customer's rows.
        db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, DURUM, KARA) "
                "VALUES (2, 'BAŞKA', 0, 0, 0, 2, 'H')");
        db->sql(
            "INSERT INTO FISLER (FIS_NO, CARI_NO, TUTAR, ODENEN, KALAN) VALUES (3, 2, 5, 0, 5)");
        db->sql("DELETE FROM CARI WHERE CARI_NO = 1");
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FISLER WHERE CARI_NO = 1").toInt(), 0);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM SENET WHERE CARI_NO = 1").toInt(), 0);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM TAHSILAT WHERE FIS_NO = 1").toInt(), 0);
        QCOMPARE(db->deger("SELECT BORC FROM CARI WHERE CARI_NO = 2").toDouble(), 5.0);
    }

    void turkishTextRoundTrips()
    {
        const QString name = QStringLiteral("ĞÜŞİÖÇ ğüşıöç İı");
        fb::Query q(db->dm().NVDB);
        q.prepare("UPDATE CARI SET CARI_ADI = :AD WHERE CARI_NO = 1");
        q.setParam("AD", name);
        q.execute();
        QCOMPARE(db->deger("SELECT CARI_ADI FROM CARI").toString(), name);
        // In WIN1254 each of these letters is one byte, so the byte length must equal the
        // character count.
        QCOMPARE(db->deger("SELECT OCTET_LENGTH(CAST(CARI_ADI AS VARCHAR(50) CHARACTER SET "
                           "WIN1254)) FROM CARI")
                     .toInt(),
                 int(name.size()));
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
