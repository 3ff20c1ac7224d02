// Writing a collection without its window: the note checked again under a
// lock, the receipt number taken, the row and the counter stored as one.
#include "dm.h"
#include "notlarfixture.h"
#include "tahsilat.h"

#include <QTest>

// Each write test gets its own TestVeritabani from init, and cleanup drops it, so no row, counter
// or note figure carries over from one test or data row to the next.
class TstTahsilatYazimi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    TDm &dm() { return db->dm(); }
    // Reads the first value of a one-value query as an int, for counts and the receipt counter.
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    void yazim_data()
    {
        // A statement run after the record is filled in and before TahsilatiYaz, standing for
        // another seat; ":S" is replaced by the note number, and an empty string runs nothing.
        QTest::addColumn<QString>("araya"); // what another seat does after the window read the note
        QTest::addColumn<QString>("girilen"); // the receipt number in the window's field
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("makbuz"); // stored with the collection ("" when none)
        // The receipt counter expected afterwards, starting from 5: it moves past the stored
        // number only when the proposed number was used.
        QTest::addColumn<int>("sayacSonra");
        // The note's KALAN afterwards, in kuruş; -1 skips the check, which the deleted note needs
        // since no row is left to read.
        QTest::addColumn<qint64>("kalanSonra");

        const int yazildi = int(TahsilatSonucu::Yazildi);
        // Untouched note: the proposed "5" is stored, the counter goes to 6, and KALAN is 100000 −
        // 40000 = 60000.
        QTest::newRow("taze senet") << ""
                                    << "5" << yazildi << "5" << 6 << qint64(60000);
        // A typed number that differs from the proposed one is stored as typed and leaves the
        // counter at 5.
        QTest::newRow("elle girilen makbuz sayaci ilerletmez")
            << ""
            << "A-1" << yazildi << "A-1" << 5 << qint64(60000);
        // The counter is moved to 9 before the write, so the proposed "5" is dropped: "9" is
        // stored and the counter becomes 10.
        QTest::newRow("onerilen makbuzu baska koltuk aldi")
            << "UPDATE USERS SET MAKBUZ_NO = 9 WHERE USER_ID = 1"
            << "5" << yazildi << "9" << 10 << qint64(60000);
        // TAHSIL becomes 100 after the window read 0, so nothing is stored, the counter stays 5,
        // and the note reads 1000 − 100 = 900, which is 90000 kuruş.
        QTest::newRow("senet degismis")
            << "UPDATE SENET SET TAHSIL = 100 WHERE SENET_NO = :S"
            << "5" << int(TahsilatSonucu::SenetDegismis) << "" << 5 << qint64(90000);
        // A deleted note refuses the write; kalanSonra is -1 because there is no KALAN to read.
        QTest::newRow("senet silinmis")
            << "DELETE FROM SENET WHERE SENET_NO = :S"
            << "5" << int(TahsilatSonucu::SenetSilinmis) << "" << 5 << qint64(-1);
    }
    void yazim()
    {
        QFETCH(QString, araya);
        QFETCH(QString, girilen);
        QFETCH(int, sonuc);
        QFETCH(QString, makbuz);
        QFETCH(int, sayacSonra);
        QFETCH(qint64, kalanSonra);

        // The counter is set before the note is written, so "5" is the number the window would
        // have proposed.
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 5 WHERE USER_ID = 1"));
        const int cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        // One note of 100000 kuruş (1.000,00) at 3 %, due before the 10.03.2025 collection date.
        const YazilanFis f = fisYaz(*db, cari, {{QDate(2025, 3, 1), 100000, 3, {}}});
        const int senet = f.senetNolari.first();

        TahsilatKaydi k;
        k.senetNo = senet;
        k.fisNo = f.fisNo;
        // These figures match the untouched note, so the write can tell a changed note apart by
        // comparing them with what it reads under the lock.
        k.gosterilen = {100000, 0, 100000}; // as the window read it
        k.tarih = QDate(2025, 3, 10);
        k.tutarKurus = 40000;
        k.aciklama = QStringLiteral("NAKİT");
        k.onerilenMakbuz = QStringLiteral("5");
        k.girilenMakbuz = girilen;
        // Run here, after the record was built from the old figures, so the write is the first to
        // see the change.
        if (!araya.isEmpty())
            db->sql(QString(araya).replace(QLatin1String(":S"), QString::number(senet)));

        const TahsilatYazimi y = TahsilatiYaz(dm(), QStringLiteral("1"), k);
        QCOMPARE(int(y.sonuc), sonuc);
        QCOMPARE(y.makbuzNo, makbuz);
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), sayacSonra);
        // A collection row exists exactly when a receipt number came back, so each refusal leaves
        // none.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), makbuz.isEmpty() ? 0 : 1);
        if (kalanSonra >= 0)
            QCOMPARE(
                kurusOku(*db,
                         QStringLiteral("SELECT KALAN FROM SENET WHERE SENET_NO = %1").arg(senet)),
                kalanSonra);
        // On a changed note the result carries the figures now stored: 100000 total, 10000
        // collected, 90000 left.
        if (y.sonuc == TahsilatSonucu::SenetDegismis)
            QCOMPARE(y.simdiki, (SenetTutarlari{100000, 10000, 90000}));
        if (!makbuz.isEmpty()) {
            // TUTAR is stored in lira, 40000 kuruş as 400.00; the flag is H because cezaUygulansin
            // is left unset here, against E in cezali.
            QCOMPARE(db->deger(QStringLiteral("SELECT MAKBUZ_NO || '|' || TUTAR || '|' || "
                                              "ACIKLAMA || '|' || GECIKME_UYGULANSINMI FROM "
                                              "TAHSILAT"))
                         .toString(),
                     makbuz + QStringLiteral("|400.00|NAKİT|H"));
            // The voucher's and the customer's totals followed.
            QCOMPARE(
                kurusOku(*db,
                         QStringLiteral("SELECT KALAN FROM FISLER WHERE FIS_NO = %1").arg(f.fisNo)),
                qint64(60000));
        }
        // The write must leave UsersTb closed after taking the receipt number.
        QVERIFY(!dm().UsersTb->isOpen());
    }

    // With the penalty ticked, the amount may pass the note's remaining amount by the penalty;
    // the note is raised by what goes to it, and the row keeps percent and penalty.
    void cezali()
    {
        const int cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        const YazilanFis f = fisYaz(*db, cari, {{QDate(2025, 3, 1), 100000, 3, {}}});
        TahsilatKaydi k;
        k.senetNo = f.senetNolari.first();
        k.fisNo = f.fisNo;
        k.gosterilen = {100000, 0, 100000};
        k.tarih = QDate(2025, 4, 1);
        // 103000 is the note's 100000 plus the 3000 penalty, which is more than KALAN and allowed
        // only because the penalty is ticked.
        k.tutarKurus = 103000;
        k.cezaUygulansin = true;
        k.gecikmeYuzdesi = 3;
        k.cezaKurus = 3000;
        k.girilenMakbuz = k.onerilenMakbuz = QStringLiteral("1");
        QCOMPARE(int(TahsilatiYaz(dm(), QStringLiteral("1"), k).sonuc),
                 int(TahsilatSonucu::Yazildi));
        // The row keeps the percent as 3.00 and the penalty in lira as 30.00, with the flag E.
        QCOMPARE(db->deger(QStringLiteral("SELECT GECIKME_YUZDESI || '|' || GECIKME || '|' || "
                                          "GECIKME_UYGULANSINMI FROM TAHSILAT"))
                     .toString(),
                 QStringLiteral("3.00|30.00|E"));
        // KALAN ends at 0: the 100000 part settles the note, and the 3000 penalty is not taken off
        // it.
        QCOMPARE(kurusOku(*db, QStringLiteral("SELECT KALAN FROM SENET")), qint64(0));
    }

    // A row the database refuses leaves nothing behind: no row in the grid, no raised counter.
    void reddedilen()
    {
        const int cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        const YazilanFis f = fisYaz(*db, cari, {{QDate(2025, 3, 1), 100000, 3, {}}});
        // The counter is set after the note here, to check that it is still 5 after the failed
        // write.
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 5 WHERE USER_ID = 1"));
        TahsilatKaydi k;
        k.senetNo = f.senetNolari.first();
        k.fisNo = f.fisNo;
        k.gosterilen = {100000, 0, 100000};
        k.tarih = QDate(2025, 3, 10);
        k.tutarKurus = 40000;
        k.aciklama = QString(300, u'X'); // longer than the column
        k.girilenMakbuz = k.onerilenMakbuz = QStringLiteral("5");
        // The over-long ACIKLAMA makes the database refuse the insert, and TahsilatiYaz lets the
        // exception out.
        QVERIFY_THROWS_EXCEPTION(std::exception, TahsilatiYaz(dm(), QStringLiteral("1"), k));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 5);
        // The table must not be left holding a half-made insert after the failure.
        QVERIFY(dm().TahsilTB->state() != DsState::Insert);
    }
};

QTEST_GUILESS_MAIN(TstTahsilatYazimi)
#include "tst_tahsilat_yazimi.moc"
