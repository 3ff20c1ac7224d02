// The write of a confirmed voucher, without a window: the voucher row, its notes and the
// user's counter, stored together or not at all.
#include "fisyazimi.h"
#include "testdb.h"

#include <QTest>

namespace {

// Parses day.month.year text. A string that does not parse gives an invalid QDate, so a bad
// literal makes the date comparisons fail rather than throw.
QDate tarih(const char *metin)
{
    return QDate::fromString(QString::fromLatin1(metin), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Every test runs on a fresh TestVeritabani built in init and dropped in cleanup, so counters and
// generators start the same way each time. cariNo is the customer init inserts.
class TstFisYazimi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    int cariNo = 0;

    // 1000 with 100 down on 10.03.2025 and 4 instalments of 225 from 09.04.2025, in TL.
    FisKaydi kayit()
    {
        // Amounts are in hundredths: 100000 is 1000 and 10000 is 100, the 1000.0 and 100.0 the
        // stored voucher row is checked against.
        PlanGirdisi p;
        p.toplam = 100000;
        p.pesinat = 10000;
        p.pesinatTarihi = tarih("10.03.2025");
        p.ilkVade = tarih("09.04.2025");
        p.taksitSayisi = 4;
        p.aciklama = QStringLiteral("BUZDOLABI");
        p.birim = QStringLiteral("TL");
        p.gecYuzdesi = 7;
        FisKaydi k;
        k.cariNo = cariNo;
        k.cariAdi = QStringLiteral("ALİ VELİ");
        k.tarih = tarih("10.03.2025");
        // The header copies total, first due date and instalment count from the plan input so that
        // header and notes agree; only the notes come from HesaplaPlan.
        k.toplam = p.toplam;
        k.aciklama = QStringLiteral("BUZDOLABI VE FIRIN");
        k.kefil = QStringLiteral("HASAN");
        // The voucher's unit differs from the plan's TL; storesVoucherNotesAndCounter checks that
        // FISLER gets USD while every SENET row gets TL.
        k.birim = QStringLiteral("USD");
        k.baslamaTarihi = p.ilkVade;
        k.adet = p.taksitSayisi;
        // The plan holds 5 rows here, the down payment plus 4 instalments, which is why the key
        // test expects "1,2,3,4,5" and allOrNothing counts 5 notes per voucher.
        k.satirlar = HesaplaPlan(p).satirlar;
        return k;
    }
    // Always writes as user "1", the row whose HAZIR_FIS_NO sayac reads.
    FisYazimi yaz(const FisKaydi &k) { return FisiYaz(db->dm(), QStringLiteral("1"), k); }
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    int sayac() { return sayi("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1"); }

    // The seat connected again after the owner's change, the customer's
    // vouchers open as at the start.
    void yenidenBaglan()
    {
        // The reopen mirrors init, so after a new connection the customer is again the current row
        // and the voucher list is open before FisiYaz runs.
        db->yenidenBaglan();
        TDm &dm = db->dm();
        dm.CariTB->open();
        dm.CariTB->locate("CARI_NO", cariNo);
        dm.FisTB->open();
    }

private slots:
    void init()
    {
        db = std::make_unique<TestVeritabani>();
        cariNo = testMusterisiEkle(db->dm(), "ALİ VELİ");
        TDm &dm = db->dm();
        // CariTB is reopened after testMusterisiEkle so that locate finds the customer just
        // inserted.
        dm.CariTB->close();
        dm.CariTB->open();
        dm.CariTB->locate("CARI_NO", cariNo);
        dm.FisTB->open();
    }
    void cleanup() { db.reset(); }

    void storesVoucherNotesAndCounter()
    {
        FisKaydi k = kayit();
        // A note's own text and a due date changed after calculation must reach SENET as given:
        // the loop below compares with k.satirlar rather than a fresh plan, and BITIS_TARIHI must
        // be the moved last date.
        k.satirlar[2].ozelAciklama = QStringLiteral("KAPIDA");
        k.satirlar.last().vade = tarih("01.12.2026"); // moved in the grid
        const FisYazimi y = yaz(k);
        QVERIFY(y.yazildi);
        QCOMPARE(y.fisNumarasi, QStringLiteral("F001"));

        fb::Query q(db->dm().NVDB);
        q.prepare("SELECT FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
                  "ACIKLAMA, AISLE, KEFIL, BIRIM, BASLAMA_TARIHI, BITIS_TARIHI, ADET FROM FISLER");
        q.open();
        QVERIFY(q.next());
        const int fisNo = q.value(0).toInt();
        QCOMPARE(q.value(1).toInt(), cariNo);
        QCOMPARE(q.value(2).toString(), QStringLiteral("ALİ VELİ"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("F001"));
        QCOMPARE(q.value(4).toDate(), tarih("10.03.2025"));
        // Money is stored in whole units: 100000 becomes 1000.0, the down payment 100.0, and the
        // remainder 1000 − 100 = 900.0.
        QCOMPARE(q.value(5).toDouble(), 1000.0);
        QCOMPARE(q.value(6).toDouble(), 100.0);
        QCOMPARE(q.value(7).toDouble(), 900.0);
        QCOMPARE(q.value(8).toString(), QStringLiteral("BUZDOLABI VE FIRIN"));
        // AISLE is stored as "H" although FisKaydi is given no such value here.
        QCOMPARE(q.value(9).toString(), QStringLiteral("H"));
        QCOMPARE(q.value(10).toString(), QStringLiteral("HASAN"));
        QCOMPARE(q.value(11).toString(), QStringLiteral("USD"));
        QCOMPARE(q.value(12).toDate(), tarih("09.04.2025"));
        QCOMPARE(q.value(13).toDate(), tarih("01.12.2026"));
        QCOMPARE(q.value(14).toInt(), 4);
        QVERIFY(!q.next());
        q.close();

        // One note per plan row, in the plan's order.
        q.prepare("SELECT FIS_NO, CARI_NO, CARI_ADI, S_NO, ACIKLAMA, OZEL_ACIKLAMA, TUTAR, "
                  "KAYIT_TARIHI, VADE_TARIHI, TAKSIT, BIRIM, TAHSIL, GEC_YUZDESI, KALAN, DURUM, "
                  "GECIKME FROM SENET ORDER BY SENET_NO");
        q.open();
        for (const PlanSatiri &s : k.satirlar) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), fisNo);
            QCOMPARE(q.value(1).toInt(), cariNo);
            QCOMPARE(q.value(2).toString(), QStringLiteral("ALİ VELİ"));
            QCOMPARE(q.value(3).toString(), s.senetNo);
            QCOMPARE(q.value(4).toString(), QStringLiteral("BUZDOLABI"));
            QCOMPARE(q.value(5).toString(), s.ozelAciklama);
            // Stored amounts are turned back into hundredths with qRound64(value × 100) so
            // floating error cannot break the match, e.g. 225.00 becomes 22500.
            QCOMPARE(qRound64(q.value(6).toDouble() * 100), s.tutar);
            QCOMPARE(q.value(7).toDate(), tarih("10.03.2025"));
            QCOMPARE(q.value(8).toDate(), s.vade);
            QCOMPARE(q.value(9).toString(), s.taksit);
            QCOMPARE(q.value(10).toString(), QStringLiteral("TL"));
            QCOMPARE(qRound64(q.value(11).toDouble() * 100), s.odenen);
            QCOMPARE(q.value(12).toInt(), 7);
            QCOMPARE(qRound64(q.value(13).toDouble() * 100), s.kalan);
            // DURUM is 1 while a remainder is left and 0 once settled; noteStateFollowsRemainder
            // adds the negative case.
            QCOMPARE(q.value(14).toInt(), s.kalan > 0 ? 1 : 0);
            QVERIFY(q.value(15).isNull());
        }
        QVERIFY(!q.next());
        q.close();
        // The down payment is note S_NO '1', fully collected: 100 paid, nothing left, so DURUM is
        // 0.
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET WHERE TAKSIT = 'Peşinat' AND S_NO = '1' "
                      "AND TAHSIL = 100 AND KALAN = 0 AND DURUM = 0"),
                 1);

        // The counter starts at 1; using F001 leaves it at 2.
        QCOMPARE(sayac(), 2);
        TDm &dm = db->dm();
        // After the write the voucher list browses the new voucher, the note and user tables are
        // closed again, and the customer's BORC rises by the 1000 total while BAKIYE shows 900
        // after the down payment.
        QCOMPARE(dm.FisTB->value("FIS_NO").toInt(), fisNo);
        QCOMPARE(dm.FisTB->state(), DsState::Browse);
        QVERIFY(!dm.SenetTB->isOpen());
        QVERIFY(!dm.UsersTb->isOpen());
        QCOMPARE(dm.CariTB->asKurus("BORC"), 100000);
        QCOMPARE(dm.CariTB->asKurus("BAKIYE"), 90000);
    }

    // The notes of a plan take their keys from the generator in one step: one
    // after another in the plan's order, the generator moved by their number.
    // A key left over from a write that failed is not used afterwards.
    void notesTakeTheirKeysInOneStep()
    {
        // Where the generator stood as each note was written.
        // Put in by the database's owner; the seat reads what it wrote.
        db->sahipSql("CREATE TABLE KLV_ANAHTAR (SENET_NO INTEGER, SAYAC BIGINT)");
        // The AFTER INSERT trigger records the generator's value at each note's insert, since
        // GEN_ID with step 0 reads without moving it. All n records showing once + n means the
        // generator was moved by n before the first note went in.
        db->sahipSql(
            "CREATE TRIGGER KLV_ANAHTAR_SENET FOR SENET ACTIVE AFTER INSERT POSITION 30 AS "
            "BEGIN INSERT INTO KLV_ANAHTAR VALUES (NEW.SENET_NO, GEN_ID(GEN_SENET_ID, 0)); "
            "END");
        db->sahipSql("GRANT INSERT ON KLV_ANAHTAR TO TRIGGER KLV_ANAHTAR_SENET");
        db->sahipSql("GRANT USAGE ON SEQUENCE GEN_SENET_ID TO TRIGGER KLV_ANAHTAR_SENET");
        // The seat reads KLV_ANAHTAR through db->deger, so its role needs SELECT on it.
        db->sahipSql("GRANT SELECT ON KLV_ANAHTAR TO ROLE KELVASA_KOLTUK");
        const qint64 once =
            db->deger("SELECT GEN_ID(GEN_SENET_ID, 0) FROM RDB$DATABASE").toLongLong();
        const FisKaydi k = kayit();
        QVERIFY(yaz(k).yazildi);
        const qint64 n = k.satirlar.size();
        QCOMPARE(
            sayi("SELECT COUNT(*) FROM KLV_ANAHTAR WHERE SAYAC = " + QString::number(once + n)), n);
        QCOMPARE(db->deger("SELECT GEN_ID(GEN_SENET_ID, 0) FROM RDB$DATABASE").toLongLong(),
                 once + n);
        // Keys minus the starting value run 1..5 in plan order, and S_NO follows the same order.
        QCOMPARE(db->deger("SELECT LIST(SENET_NO - " + QString::number(once) +
                           ", ',') FROM (SELECT SENET_NO FROM SENET ORDER BY SENET_NO)")
                     .toString(),
                 QStringLiteral("1,2,3,4,5"));
        QCOMPARE(db->deger("SELECT LIST(S_NO, ',') FROM (SELECT S_NO FROM SENET ORDER BY "
                           "SENET_NO)")
                     .toString(),
                 QStringLiteral("1,2,3,4,5"));

        // This BEFORE INSERT trigger fails the second note, so the whole write throws fb::Error.
        db->sahipSql("CREATE EXCEPTION KLV_DENEME_HATASI 'Deneme hatası'");
        db->sahipSql(
            "CREATE TRIGGER KLV_DENEME_SENET FOR SENET ACTIVE BEFORE INSERT POSITION 20 AS "
            "BEGIN IF (NEW.OZEL_ACIKLAMA = 'HATA') THEN EXCEPTION KLV_DENEME_HATASI; END");
        db->sahipSql("GRANT USAGE ON EXCEPTION KLV_DENEME_HATASI TO TRIGGER KLV_DENEME_SENET");
        yenidenBaglan();
        FisKaydi bozuk = kayit();
        bozuk.satirlar[1].ozelAciklama = QStringLiteral("HATA");
        QVERIFY_THROWS_EXCEPTION(fb::Error, yaz(bozuk));
        // Firebird generators are outside transactions, so the failed write's rollback does not
        // return its n keys and the generator stands at once + 2n.
        QCOMPARE(db->deger("SELECT GEN_ID(GEN_SENET_ID, 0) FROM RDB$DATABASE").toLongLong(),
                 once + 2 * n);
        Dataset *senet = db->dm().SenetTB;
        senet->open();
        senet->append();
        // The next key handed out is once + 2n + 1, so keys reserved by the failed write are
        // skipped rather than reused.
        QCOMPARE(senet->asInteger("SENET_NO"), once + 2 * n + 1);
        senet->cancel();
        senet->close();
    }

    // Remainder 22500 gives DURUM 1 and 0 gives 0, while −500 leaves DURUM NULL: a negative
    // remainder sets neither state.
    void noteStateFollowsRemainder_data()
    {
        QTest::addColumn<qint64>("kalan");
        QTest::addColumn<QVariant>("durum");
        QTest::newRow("open") << qint64(22500) << QVariant(1);
        QTest::newRow("settled") << qint64(0) << QVariant(0);
        QTest::newRow("overpaid") << qint64(-500) << QVariant();
    }
    void noteStateFollowsRemainder()
    {
        QFETCH(qint64, kalan);
        QFETCH(QVariant, durum);
        FisKaydi k = kayit();
        // A one-row plan with nothing paid, so the total, the note amount and its remainder all
        // equal kalan.
        k.satirlar.resize(1);
        k.satirlar[0].tutar = kalan;
        k.satirlar[0].odenen = 0;
        k.satirlar[0].kalan = kalan;
        k.toplam = kalan;
        QVERIFY(yaz(k).yazildi);
        const QVariant v = db->deger("SELECT DURUM FROM SENET");
        QCOMPARE(v.isNull(), durum.isNull());
        if (!durum.isNull())
            QCOMPARE(v.toInt(), durum.toInt());
        // KALAN comes back in hundredths through the cast, e.g. −5.00 stored reads as −500.
        QCOMPARE(sayi("SELECT CAST(KALAN * 100 AS INTEGER) FROM SENET"), kalan);
    }

    // The number is the counter's when the voucher is stored, whatever a window showed.
    void numberFromTheCounterAtStoring()
    {
        // The first write takes F001 and leaves the counter at 2; the UPDATE then replaces counter
        // and format before the second write.
        QVERIFY(yaz(kayit()).yazildi);
        db->sql("UPDATE USERS SET HAZIR_FIS_NO = 41, FIS_NO_HANE_SAYISI = 6, FIS_NO_EK = '99', "
                "FIS_NO_EK_NEREYE = 'Sonuna' WHERE USER_ID = 1");
        const FisYazimi y = yaz(kayit());
        // 41 padded to 6 digits is 000041 and, with placement 'Sonuna', the affix 99 goes after
        // it, giving 00004199. The counter then moves to 42.
        QCOMPARE(y.fisNumarasi, QStringLiteral("00004199"));
        QCOMPARE(db->deger("SELECT LIST(FIS_NUM, ';') FROM (SELECT FIS_NUM FROM FISLER "
                           "ORDER BY FIS_NO)")
                     .toString(),
                 QStringLiteral("F001;00004199"));
        QCOMPARE(sayac(), 42);
    }

    void userWithoutRowWritesNothing()
    {
        // User "77" has no USERS row: nothing is written, yazildi is false, nothing throws, and
        // the user table is left closed.
        const FisYazimi y = FisiYaz(db->dm(), QStringLiteral("77"), kayit());
        QVERIFY(!y.yazildi);
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 0);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 0);
        QCOMPARE(sayac(), 1);
        QVERIFY(!db->dm().UsersTb->isOpen());
    }

    // A failure at any write leaves none of them, and the list on the voucher it showed.
    void allOrNothing_data()
    {
        QTest::addColumn<QString>("nerede");
        QTest::newRow("the voucher row") << "fis";
        QTest::newRow("a note") << "senet";
        QTest::newRow("the last note") << "sonsenet";
        QTest::newRow("the counter") << "sayac";
    }
    void allOrNothing()
    {
        QFETCH(QString, nerede);
        // The first voucher, F001 with 5 notes, is the baseline every failure row must leave as it
        // is.
        QVERIFY(yaz(kayit()).yazildi); // a voucher stored before
        TDm &dm = db->dm();
        const int ilkFis = int(dm.FisTB->asInteger("FIS_NO"));
        // Logic of the shop's own, put in by the database's owner; the seat
        // connects again to see it.
        db->sahipSql("CREATE EXCEPTION KLV_DENEME_HATASI 'Deneme hatası'");
        db->sahipSql("CREATE TABLE KLV_DENEME (ACIK INTEGER)");
        // Each trigger raises the same exception for one marked case: the voucher row with
        // guarantor 'HATA', a note with own text 'HATA', or the counter update while KLV_DENEME
        // holds a row.
        db->sahipSql("CREATE TRIGGER KLV_DENEME_FIS FOR FISLER ACTIVE BEFORE INSERT POSITION 20 AS "
                     "BEGIN IF (NEW.KEFIL = 'HATA') THEN EXCEPTION KLV_DENEME_HATASI; END");
        db->sahipSql(
            "CREATE TRIGGER KLV_DENEME_SENET FOR SENET ACTIVE BEFORE INSERT POSITION 20 AS "
            "BEGIN IF (NEW.OZEL_ACIKLAMA = 'HATA') THEN EXCEPTION KLV_DENEME_HATASI; END");
        db->sahipSql(
            "CREATE TRIGGER KLV_DENEME_USERS FOR USERS ACTIVE BEFORE UPDATE POSITION 20 AS "
            "BEGIN IF (EXISTS (SELECT 1 FROM KLV_DENEME)) THEN EXCEPTION KLV_DENEME_HATASI; END");
        // Raising the exception and reading KLV_DENEME inside the triggers need these grants.
        for (const char *tetik : {"KLV_DENEME_FIS", "KLV_DENEME_SENET", "KLV_DENEME_USERS"})
            db->sahipSql(QStringLiteral("GRANT USAGE ON EXCEPTION KLV_DENEME_HATASI TO TRIGGER %1")
                             .arg(tetik));
        db->sahipSql("GRANT SELECT ON KLV_DENEME TO TRIGGER KLV_DENEME_USERS");
        yenidenBaglan();

        FisKaydi k = kayit();
        // Each row picks where the write fails: the voucher row, the third note, the last note, or
        // else the counter update, by putting a row into KLV_DENEME.
        if (nerede == "fis")
            k.kefil = "HATA";
        else if (nerede == "senet")
            k.satirlar[2].ozelAciklama = "HATA";
        else if (nerede == "sonsenet")
            k.satirlar.last().ozelAciklama = "HATA";
        else
            db->sahipSql("INSERT INTO KLV_DENEME VALUES (1)");

        // The error must reach the caller carrying the database's exception text.
        bool hata = false;
        try {
            yaz(k);
        } catch (const fb::Error &e) {
            hata = true;
            QVERIFY2(e.text().contains("Deneme hatası"), qPrintable(e.text()));
        }
        QVERIFY(hata);
        // Whichever step failed, there is still 1 voucher, 5 notes and counter 2, so voucher,
        // notes and counter were undone together and the list still shows the first voucher.
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 1);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 5);
        QCOMPARE(sayac(), 2);
        QCOMPARE(dm.FisTB->state(), DsState::Browse);
        QCOMPARE(dm.FisTB->recordCount(), 1);
        QCOMPARE(int(dm.FisTB->asInteger("FIS_NO")), ilkFis);
        QVERIFY(!dm.SenetTB->isOpen());
        QVERIFY(!dm.UsersTb->isOpen());
        QCOMPARE(dm.CariTB->asKurus("BORC"), 100000);

        // Once the cause is gone the same voucher is stored, with the next number.
        k = kayit();
        // kayit() is rebuilt because k may carry a 'HATA' mark, and emptying KLV_DENEME lifts the
        // counter case.
        db->sahipSql("DELETE FROM KLV_DENEME");
        const FisYazimi y = yaz(k);
        QVERIFY(y.yazildi);
        // The failed attempt used up no number: the counter is still 2, so this write gets F002
        // and moves it to 3, and BORC doubles to 200000.
        QCOMPARE(y.fisNumarasi, QStringLiteral("F002"));
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 2);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), 10);
        QCOMPARE(sayac(), 3);
        QCOMPARE(dm.CariTB->asKurus("BORC"), 200000);
    }
};

// No window is shown in these tests, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TstFisYazimi)
#include "tst_vouchers_fisyazimi.moc"
