// The data module's datasets: posting, master-detail, refresh, units of
// work, layout files and the report datasets.
#include "commitreddi.h"
#include "grid.h"
#include "paths.h"
#include "testsupport.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <stdexcept>

// Qt Test suite for the data module. init() builds a new database with customers ADA, BERK and CEM
// before every test, and cleanup() drops it, so no test sees another's rows. Record numbers are
// zero-based: row 0 is ADA and row 2 is CEM.
class TstDm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    // Appends and posts a voucher for customer cari with nothing paid, so KALAN equals the full
    // amount. It returns the FIS_NO that the dataset holds after the post. A failed post throws
    // out of this helper, and refusedCommitRollsBack relies on that.
    int fisEkle(int cari, double tutar)
    {
        Dataset *f = db->dm().FisTB;
        f->append();
        f->setValue("CARI_NO", cari);
        f->setValue("TUTAR", tutar);
        f->setValue("ODENEN", 0);
        f->setValue("KALAN", tutar);
        f->setValue("AISLE", "H");
        f->post();
        return int(f->asInteger("FIS_NO"));
    }
    // Copies FIS_NO and CARI_NO from FisTB's current row. A voucher must therefore be current
    // there, normally the one fisEkle has just posted. SenetTB must already be open.
    void senetEkle(double tutar)
    {
        Dataset *s = db->dm().SenetTB;
        s->append();
        s->setValue("FIS_NO", db->dm().FisTB->value("FIS_NO"));
        s->setValue("CARI_NO", db->dm().FisTB->value("CARI_NO"));
        s->setValue("TUTAR", tutar);
        s->setValue("TAHSIL", 0);
        s->setValue("KALAN", tutar);
        s->setValue("DURUM", 1);
        s->post();
    }

    // Counts through a new attachment of its own, so it can only see what this connection has
    // already committed. A COUNT(*) always returns one row, so the result of next() is not
    // checked.
    int baskaBaglantidaSay(const char *select)
    {
        fb::Database other;
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        fb::Query q(other);
        q.prepare(select);
        q.open();
        q.next();
        const int n = q.value(0).toInt();
        q.close();
        return n;
    }

private slots:
    // Each test starts from this state: three customers and FisTB open as the detail of the
    // current customer.
    void init()
    {
        db = std::make_unique<TestVeritabani>();
        for (const char *ad : {"ADA", "BERK", "CEM"})
            testMusterisiEkle(db->dm(), QString::fromUtf8(ad));
        // Reopening makes CariTB re-read the table, so it shows the three customers just added.
        db->dm().CariTB->close();
        db->dm().CariTB->open();
        db->dm().FisTB->open();
    }
    // Dropping the database object after each test keeps the next test's generators, rows and
    // files separate.
    void cleanup() { db.reset(); }

    // The same data module connected again posts, changes, refreshes and
    // deletes through statements of its new connection, not the old one's.
    void connectedAgainUsesItsOwnStatements()
    {
        TDm &dm = db->dm();
        const int cari = int(dm.CariTB->asInteger("CARI_NO"));
        // The first voucher gets KEFIL "A" through the old connection; it is the row that must
        // survive to the end.
        const int ilk = fisEkle(cari, 10);
        dm.FisTB->edit();
        dm.FisTB->setValue("KEFIL", "A");
        dm.FisTB->post();
        // Datasets are reopened after every reconnect in this file before they are read.
        db->yenidenBaglan();
        dm.CariTB->open();
        dm.FisTB->open();
        QCOMPARE(int(dm.CariTB->asInteger("CARI_NO")), cari);
        const int ikinci = fisEkle(cari, 20);
        // A larger key shows that the second voucher took a new generator value through the new
        // connection.
        QVERIFY(ikinci > ilk);
        dm.FisTB->edit();
        dm.FisTB->setValue("KEFIL", "B");
        dm.FisTB->post();
        // The refresh re-reads the changed row, so "B" here comes from the database, not from the
        // edit buffer.
        dm.FisTB->refresh();
        QCOMPARE(dm.FisTB->asString("KEFIL"), QStringLiteral("B"));
        // Only the second voucher is deleted. The two counts that follow prove that update and
        // delete both hit that row and left the first voucher with its "A".
        dm.FisTB->remove();
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FISLER").toInt(), 1);
        QCOMPARE(db->deger("SELECT KEFIL FROM FISLER").toString(), QStringLiteral("A"));
    }

    void detailFollowsMaster()
    {
        TDm &dm = db->dm();
        // The voucher goes to BERK; moving to CEM must leave the detail empty, and moving back
        // must show the voucher again.
        dm.CariTB->setRecNo(1);
        fisEkle(int(dm.CariTB->asInteger("CARI_NO")), 10);
        dm.CariTB->setRecNo(2);
        QCOMPARE(dm.FisTB->recordCount(), 0);
        dm.CariTB->setRecNo(1);
        QCOMPARE(dm.FisTB->recordCount(), 1);
        // A re-read of the same master row leaves the detail where it is.
        const int before = dm.FisTB->recNo();
        dm.CariTB->refresh();
        QCOMPARE(dm.FisTB->recNo(), before);
    }

    void closingMasterDropsDetailEdit()
    {
        TDm &dm = db->dm();
        fisEkle(int(dm.CariTB->asInteger("CARI_NO")), 10);
        // The change is never posted; closing the master must drop it instead of writing it.
        dm.FisTB->setValue("KEFIL", "YARIM");
        dm.CariTB->close();
        QVERIFY(!dm.FisTB->isEditing());
        // COALESCE turns a null KEFIL into "-", so this proves that nothing was written to the
        // row.
        QCOMPARE(db->deger("SELECT COALESCE(KEFIL, '-') FROM FISLER").toString(),
                 QStringLiteral("-"));
    }

    void postKeepsCustomerCurrentAndFresh()
    {
        TDm &dm = db->dm();
        dm.CariTB->setRecNo(1);
        const QVariant key = dm.CariTB->value("CARI_NO");
        // The voucher's 1234.56 must appear as the customer's BORC. asKurus gives hundredths, so
        // the value is 123456. The customer stays on the same row, 1, with the same key.
        fisEkle(key.toInt(), 1234.56);
        QCOMPARE(dm.CariTB->recNo(), 1);
        QCOMPARE(dm.CariTB->value("CARI_NO"), key);
        QCOMPARE(dm.CariTB->asKurus("BORC"), 123456);
        QCOMPARE(dm.CariTB->asInteger("DURUM"), 1);
        // Committed at once: another connection sees it.
        fb::Database other;
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        fb::Query q(other);
        q.prepare("SELECT BORC FROM CARI WHERE CARI_NO = :K");
        q.setParam("K", key);
        q.open();
        QVERIFY(q.next());
        // An exact comparison of doubles: the other connection must read back the stored NUMERIC
        // as 1234.56 itself.
        QCOMPARE(q.value(0).toDouble(), 1234.56);
    }

    void locateFindsNullByEmptyText()
    {
        Dataset *c = db->dm().CariTB;
        c->setRecNo(2);
        // An empty QString matches a NULL TEL1. The search starts from the first row, not from the
        // current row 2, so it lands on row 0.
        QVERIFY(c->locate("TEL1", QString())); // every test customer has no phone
        QCOMPARE(c->recNo(), 0);
        QVERIFY(c->locate("CARI_ADI", "BERK"));
        QCOMPARE(c->recNo(), 1);
        QVERIFY(!c->locate("CARI_ADI", "YOK"));
    }

    // append takes a key at once and cancel does not give it back. The table still has 3 rows, but
    // the next append gets the first key plus one.
    void abandonedAppendBurnsKey()
    {
        Dataset *c = db->dm().CariTB;
        c->append();
        const qint64 first = c->asInteger("CARI_NO");
        c->cancel();
        QCOMPARE(c->recordCount(), 3);
        c->append();
        QCOMPARE(c->asInteger("CARI_NO"), first + 1);
        c->cancel();
    }

    void failedPostKeepsValuesInEditing()
    {
        Dataset *c = db->dm().CariTB;
        c->edit();
        // The failed post must keep both the Edit state and the typed value, so the clerk can
        // correct it or drop it with cancel, which brings back "ADA".
        c->setValue("CARI_ADI", QString(60, u'X')); // longer than the column
        QVERIFY_THROWS_EXCEPTION(fb::Error, c->post());
        QCOMPARE(c->state(), DsState::Edit);
        QCOMPARE(c->asString("CARI_ADI"), QString(60, u'X'));
        c->cancel();
        QCOMPARE(c->asString("CARI_ADI"), QStringLiteral("ADA"));
    }

    // Voucher 500, note 500, collection 200. After the collection the stored note shows TAHSIL 200
    // and KALAN 300.
    void editingAfterCollectionWritesNewTotal()
    {
        TDm &dm = db->dm();
        fisEkle(int(dm.CariTB->asInteger("CARI_NO")), 500);
        dm.SenetTB->open();
        senetEkle(500);
        dm.TahsilTB->open();
        dm.TahsilTB->append();
        dm.TahsilTB->setValue("SENET_NO", dm.SenetTB->value("SENET_NO"));
        dm.TahsilTB->setValue("FIS_NO", dm.SenetTB->value("FIS_NO"));
        dm.TahsilTB->setValue("TUTAR", 200);
        dm.TahsilTB->setValue("GECIKME", 0);
        dm.TahsilTB->post();
        // The note list re-opens its notes after a collection.
        dm.SenetTB->close();
        // Reopening reads those new totals, so the later post of the description writes
        // 200.00/300.00 and not the 0/500 read before the collection.
        dm.SenetTB->open();
        dm.SenetTB->setValue("OZEL_ACIKLAMA", "NOT");
        dm.SenetTB->post();
        QCOMPARE(db->deger("SELECT TAHSIL || '/' || KALAN || '/' || OZEL_ACIKLAMA FROM SENET")
                     .toString(),
                 QStringLiteral("200.00/300.00/NOT"));
        // The customer's ALACAK is 200.00, which is 20000 in hundredths.
        QCOMPARE(dm.CariTB->asKurus("ALACAK"), 20000);
    }

    void editDoesNotWriteBackStaleTotals()
    {
        // Another program records a collection after this one read the note;
        // a description typed here must not put the old total back.
        TDm &dm = db->dm();
        // Here SenetTB is not reopened, so the note in memory still holds TAHSIL 0 and KALAN 500
        // when the other connection commits its collection of 200.
        fisEkle(int(dm.CariTB->asInteger("CARI_NO")), 500);
        dm.SenetTB->open();
        senetEkle(500);
        fb::Database other;
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        fb::Query q(other);
        q.prepare("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, GECIKME) "
                  "VALUES (GEN_ID(GEN_TAHSILAT_ID, 1), :S, :F, 200, 0)");
        q.setParam("S", dm.SenetTB->value("SENET_NO"));
        q.setParam("F", dm.SenetTB->value("FIS_NO"));
        q.execute();
        other.commit();
        // Posting only the description must leave the other connection's totals of 200.00/300.00
        // in place.
        dm.SenetTB->setValue("OZEL_ACIKLAMA", "NOT");
        dm.SenetTB->post();
        QCOMPARE(db->deger("SELECT TAHSIL || '/' || KALAN || '/' || OZEL_ACIKLAMA FROM SENET")
                     .toString(),
                 QStringLiteral("200.00/300.00/NOT"));
    }

    void unitLeavesNothingOnFailure()
    {
        TDm &dm = db->dm();
        dm.SenetTB->open();
        const int vouchersBefore = db->deger("SELECT COUNT(*) FROM FISLER").toInt();
        try {
            // The unit is destroyed, without commit, when the exception leaves this block. The
            // checks after the catch show that the voucher and the note posted inside it are gone.
            TDm::IslemBirimi birim(dm);
            fisEkle(int(dm.CariTB->asInteger("CARI_NO")), 300);
            senetEkle(100);
            dm.SenetTB->append();
            // FIS_NO 999999 has no voucher, so this post throws before commit() is reached.
            dm.SenetTB->setValue("FIS_NO", 999999); // no such voucher
            dm.SenetTB->setValue("TUTAR", 200);
            dm.SenetTB->post();
            birim.commit();
            QFAIL("the post should have failed");
        } catch (const fb::Error &) {
        }
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FISLER").toInt(), vouchersBefore);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM SENET").toInt(), 0);
        // After the rollback the dataset shows no vouchers and the customer's BORC is back to 0.
        // The datasets therefore agree with the database, not with what was posted.
        QCOMPARE(dm.FisTB->recordCount(), 0);
        QCOMPARE(dm.CariTB->asKurus("BORC"), 0);
        // Another connection never saw the half-written voucher either.
        fb::Database other;
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        fb::Query q(other);
        q.prepare("SELECT COUNT(*) FROM FISLER");
        q.open();
        q.next();
        QCOMPARE(q.value(0).toInt(), vouchersBefore);
    }

    void unitCommitsOnce()
    {
        TDm &dm = db->dm();
        {
            TDm::IslemBirimi birim(dm);
            fisEkle(int(dm.CariTB->asInteger("CARI_NO")), 300);
            // The unit commits here, inside the block; afterwards the voucher is stored once and
            // BORC is 300.00, which is 30000.
            birim.commit();
        }
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FISLER").toInt(), 1);
        QCOMPARE(dm.CariTB->asKurus("BORC"), 30000);
    }

    // A commit the database refuses takes the work back: the clerk saw an
    // error, and neither the next ordinary post nor a second try may store
    // the voucher a second time.
    void refusedCommitRollsBack_data()
    {
        // Each row runs the same refusal once inside a unit and once as a plain post without a
        // unit.
        QTest::addColumn<bool>("birimde");
        QTest::newRow("unit") << true;
        QTest::newRow("ordinary post") << false;
    }
    void refusedCommitRollsBack()
    {
        QFETCH(bool, birimde);
        TDm &dm = db->dm();
        commitHatasiKur(*db);
        db->yenidenBaglan();
        // Both datasets are reopened after the reconnect before the customer key is read.
        dm.CariTB->open();
        dm.FisTB->open();
        const int cari = int(dm.CariTB->asInteger("CARI_NO"));
        // From here the test expects the next commit to be refused. In a unit, commit() throws; in
        // a plain post, fisEkle itself throws.
        commitReddet(*db);
        if (birimde) {
            TDm::IslemBirimi birim(dm);
            fisEkle(cari, 300);
            QVERIFY_THROWS_EXCEPTION(fb::Error, birim.commit());
        } else {
            QVERIFY_THROWS_EXCEPTION(fb::Error, fisEkle(cari, 300));
        }
        // After the refusal nothing is stored, FisTB is empty and not editing, and BORC is back to
        // 0 for the dataset too.
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FISLER").toInt(), 0);
        QCOMPARE(dm.FisTB->recordCount(), 0);
        QVERIFY(!dm.FisTB->isEditing());
        QCOMPARE(dm.CariTB->asKurus("BORC"), 0);
        // The next ordinary post commits only itself.
        dm.CariTB->setValue("TEL1", "555");
        dm.CariTB->post();
        QCOMPARE(baskaBaglantidaSay("SELECT COUNT(*) FROM FISLER"), 0);
        QCOMPARE(baskaBaglantidaSay("SELECT COUNT(*) FROM CARI WHERE TEL1 = '555'"), 1);
        // The clerk tries again: one voucher.
        {
            TDm::IslemBirimi birim(dm);
            fisEkle(cari, 300);
            birim.commit();
        }
        QCOMPARE(baskaBaglantidaSay("SELECT COUNT(*) FROM FISLER"), 1);
        QCOMPARE(dm.CariTB->asKurus("BORC"), 30000);
    }

    // An inner unit that ends without commit fails the outer one, which then
    // commits nothing.
    void unfinishedInnerUnitFailsOuter()
    {
        TDm &dm = db->dm();
        dm.SenetTB->open();
        const int cari = int(dm.CariTB->asInteger("CARI_NO"));
        {
            // The voucher posted in the outer unit is held until dis.commit().
            TDm::IslemBirimi dis(dm);
            fisEkle(cari, 300);
            try {
                // The inner unit leaves its scope through the exception without commit, which
                // marks the outer unit as failed.
                TDm::IslemBirimi ic(dm);
                senetEkle(300);
                throw std::runtime_error("iç birim yarıda kaldı");
            } catch (const std::runtime_error &) {
            }
            // The outer commit is refused, and nothing from either unit is stored.
            QVERIFY_THROWS_EXCEPTION(fb::Error, dis.commit());
        }
        QCOMPARE(db->deger("SELECT COUNT(*) FROM FISLER").toInt(), 0);
        QCOMPARE(db->deger("SELECT COUNT(*) FROM SENET").toInt(), 0);
        QCOMPARE(dm.FisTB->recordCount(), 0);
        // A plain post afterwards must still not carry the refused voucher along.
        dm.CariTB->setValue("TEL1", "555");
        dm.CariTB->post();
        QCOMPARE(baskaBaglantidaSay("SELECT COUNT(*) FROM FISLER"), 0);
        // Units work again afterwards.
        {
            // Nested units work again when each one commits: the inner one first, then the outer
            // one, and only then does another connection see the note.
            TDm::IslemBirimi dis(dm);
            fisEkle(cari, 300);
            {
                TDm::IslemBirimi ic(dm);
                senetEkle(300);
                ic.commit();
            }
            dis.commit();
        }
        QCOMPARE(baskaBaglantidaSay("SELECT COUNT(*) FROM SENET"), 1);
    }

    // A row another connection keeps changing past the lock wait: the post is
    // refused with the lock conflict once the wait is over.
    void lockConflictAfterTheWait()
    {
        fb::Database other;
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        fb::Query q(other);
        // The other connection changes the current customer and holds the change uncommitted, so
        // this connection's post has to wait for the lock.
        q.prepare("UPDATE CARI SET TEL1 = '1' WHERE CARI_NO = :K");
        q.setParam("K", db->dm().CariTB->value("CARI_NO"));
        q.execute(); // uncommitted in the other connection
        Dataset *c = db->dm().CariTB;
        c->setValue("TEL1", "2");
        try {
            c->post();
            QFAIL("expected a lock conflict");
        } catch (const fb::Error &e) {
            // The error must be the lock conflict. Its text is the failure message if it is not.
            QVERIFY2(e.isLockConflict(), qPrintable(e.text()));
        }
        // The edit is dropped first, then the other connection rolls back and releases the row.
        c->cancel();
        other.rollback();
    }

    // Another seat (a second connection) changes the row after this one read it;
    // this seat then changes one field. The save finds the row by the field's read
    // value, null matching null: a change of the same field elsewhere refuses it.
    void saveFindsRowByReadValues_data()
    {
        // Each row sets field alan to okunan and re-reads it here. oteki runs and commits on a
        // second connection ("" means nothing runs), and yeni is then written here. kaydedildi
        // says whether the post is accepted. sonuc is TEL1/TEL2/ALACAK as stored afterwards, with
        // "-" for null and ALACAK read as 0 when null. Example: "money, changed elsewhere" reads
        // 12.34, the other seat writes 50 and this seat's 20 is refused, so 50.00 stays stored.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("okunan"); // SQL literal of the field as this seat reads it
        QTest::addColumn<QString>("oteki");  // the other seat's change ("SIL": delete)
        QTest::addColumn<QVariant>("yeni");  // what this seat writes into the field
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<QString>("sonuc"); // TEL1/TEL2/ALACAK as stored afterwards
        QTest::newRow("null, untouched elsewhere") << "TEL1"
                                                   << "NULL"
                                                   << "" << QVariant("2") << true << "2/-/0.00";
        QTest::newRow("null, set elsewhere")
            << "TEL1"
            << "NULL"
            << "TEL1 = '1'" << QVariant("2") << false << "1/-/0.00";
        QTest::newRow("null, other field set elsewhere")
            << "TEL1"
            << "NULL"
            << "TEL2 = '9'" << QVariant("2") << true << "2/9/0.00";
        QTest::newRow("value, changed elsewhere")
            << "TEL1"
            << "'0'"
            << "TEL1 = '1'" << QVariant("2") << false << "1/-/0.00";
        QTest::newRow("value, cleared elsewhere")
            << "TEL1"
            << "'0'"
            << "TEL1 = NULL" << QVariant("2") << false << "-/-/0.00";
        // Accepted because the row still holds the read value '0', even though another seat wrote
        // to it.
        QTest::newRow("value, written again unchanged elsewhere")
            << "TEL1"
            << "'0'"
            << "TEL1 = '0'" << QVariant("2") << true << "2/-/0.00";
        QTest::newRow("value, other field set elsewhere")
            << "TEL1"
            << "'0'"
            << "TEL2 = '9'" << QVariant("2") << true << "2/9/0.00";
        QTest::newRow("value cleared here, untouched elsewhere")
            << "TEL1"
            << "'0'"
            << "" << QVariant() << true << "-/-/0.00";
        QTest::newRow("value cleared here, changed elsewhere")
            << "TEL1"
            << "'0'"
            << "TEL1 = '1'" << QVariant() << false << "1/-/0.00";
        QTest::newRow("money, changed elsewhere")
            << "ALACAK"
            << "12.34"
            << "ALACAK = 50" << QVariant(20.0) << false << "-/-/50.00";
        QTest::newRow("money, other field set elsewhere")
            << "ALACAK"
            << "12.34"
            << "TEL2 = '9'" << QVariant(20.0) << true << "-/9/20.00";
        QTest::newRow("null money, set elsewhere")
            << "ALACAK"
            << "NULL"
            << "ALACAK = 5" << QVariant(20.0) << false << "-/-/5.00";
        QTest::newRow("row deleted elsewhere") << "TEL1"
                                               << "'0'"
                                               << "SIL" << QVariant("2") << false << "";
    }
    // Runs one row of the table above against the current customer.
    void saveFindsRowByReadValues()
    {
        QFETCH(QString, alan);
        QFETCH(QString, okunan);
        QFETCH(QString, oteki);
        QFETCH(QVariant, yeni);
        QFETCH(bool, kaydedildi);
        QFETCH(QString, sonuc);
        Dataset *c = db->dm().CariTB;
        const QString key = c->asString("CARI_NO");
        // The read value is stored directly, then refresh() makes the dataset read it, so the
        // dataset holds the okunan value before the other seat acts.
        db->sql(
            QStringLiteral("UPDATE CARI SET %1 = %2 WHERE CARI_NO = %3").arg(alan, okunan, key));
        c->refresh();
        if (!oteki.isEmpty()) {
            fb::Database other;
            other.attach(koltukParametreleri(db->klasor().veritabani()));
            fb::Query q(other);
            q.prepare(oteki == "SIL" ? "DELETE FROM CARI WHERE CARI_NO = " + key
                                     : "UPDATE CARI SET " + oteki + " WHERE CARI_NO = " + key);
            // Exactly one row must be changed or deleted, or the case would test nothing.
            QCOMPARE(q.execute(), 1);
            other.commit();
        }
        // A null QVariant clears the field, as in the "cleared here" rows.
        c->setValue(alan, yeni);
        if (kaydedildi) {
            c->post();
            QCOMPARE(c->state(), DsState::Browse);
        } else {
            try {
                c->post();
                QFAIL("the save should have been refused");
            } catch (const KayitDegisti &e) {
                // A refused save throws KayitDegisti with its fixed text, not an engine error.
                QCOMPARE(e.text(), KayitDegisti::metin());
            }
            // Nothing was written; the edit is still there to be dropped.
            QCOMPARE(c->state(), DsState::Edit);
            QCOMPARE(c->value(alan), yeni);
            // cancel and refresh bring the dataset back to what is stored, so the last check
            // compares it with sonuc.
            c->cancel();
            c->refresh();
        }
        const QString sorgu = "SELECT COALESCE(TEL1, '-') || '/' || COALESCE(TEL2, '-') || '/' || "
                              "COALESCE(ALACAK, 0) FROM CARI WHERE CARI_NO = " +
                              key;
        // For the deleted row the expected text is empty.
        QCOMPARE(db->deger(sorgu).toString(), sonuc);
        // The dataset's text must match the stored one with the "-" marks removed. For
        // "2/9/20.00", section 0 to 1 gives "2/9". For "-/-/0.00" it gives "/", because null
        // fields read as empty text.
        if (oteki != "SIL") // re-read: the dataset shows what is stored
            QCOMPARE(c->asString("TEL1") + '/' + c->asString("TEL2"),
                     sonuc.section('/', 0, 1).replace("-", ""));
    }

    // A blob (the company logo) is compared by content.
    void saveComparesBlobByContent_data()
    {
        // okunan is LOGO's content before this seat reads it. oteki is committed on a second
        // connection before the post. "same content written elsewhere" is accepted because the
        // content is compared, not the blob itself.
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<QString>("oteki");
        QTest::addColumn<bool>("kaydedildi");
        QTest::newRow("untouched elsewhere") << "'abc'"
                                             << "TEL_1 = '1'" << true;
        QTest::newRow("same content written elsewhere") << "'abc'"
                                                        << "LOGO = 'abc'" << true;
        QTest::newRow("changed elsewhere") << "'abc'"
                                           << "LOGO = 'abd'" << false;
        QTest::newRow("null, untouched elsewhere") << "NULL"
                                                   << "TEL_1 = '1'" << true;
        QTest::newRow("null, set elsewhere") << "NULL"
                                             << "LOGO = 'abd'" << false;
    }
    void saveComparesBlobByContent()
    {
        QFETCH(QString, okunan);
        QFETCH(QString, oteki);
        QFETCH(bool, kaydedildi);
        db->sql("UPDATE FIRMA SET LOGO = " + okunan + " WHERE FIRMA_NO = 1");
        Dataset *f = db->dm().FirmaTB;
        f->open();
        fb::Database other;
        other.attach(koltukParametreleri(db->klasor().veritabani()));
        fb::Query q(other);
        // The statement is committed before setValue, so the post meets the changed row.
        q.prepare("UPDATE FIRMA SET " + oteki + " WHERE FIRMA_NO = 1");
        q.execute();
        other.commit();
        const QByteArray yeni(70000, 'x'); // more than one segment
        f->setValue("LOGO", yeni);
        if (kaydedildi) {
            f->post();
            QCOMPARE(db->deger("SELECT LOGO FROM FIRMA").toByteArray(), yeni);
        } else {
            QVERIFY_THROWS_EXCEPTION(KayitDegisti, f->post());
            // A refused post leaves the other seat's 'abd' in place.
            QCOMPARE(db->deger("SELECT LOGO FROM FIRMA").toByteArray(), QByteArray("abd"));
            f->cancel();
        }
        f->close();
    }

    // Each row names a report dataset, a column that must be hidden from it ("" checks none) and
    // one that must stay visible.
    void reportDatasetsHideColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("visible");
        QTest::newRow("TahsilList") << "TahsilList"
                                    << "GECIKME"
                                    << "MAKBUZ_NO";
        QTest::newRow("TahsilList flag") << "TahsilList"
                                         << "GECIKME_UYGULANSINMI"
                                         << "TUTAR";
        QTest::newRow("AyarList lock") << "AyarList"
                                       << "ONAY_TARIHI"
                                       << "FIS_NO_EK_NEREYE";
        QTest::newRow("AyarList backup") << "AyarList"
                                         << "YEDEK_YOLU"
                                         << "HAZIR_SENET_NO";
        QTest::newRow("FirmaList") << "FirmaList"
                                   << ""
                                   << "LOGO";
    }
    void reportDatasetsHideColumns()
    {
        QFETCH(QString, name);
        QFETCH(QString, hidden);
        QFETCH(QString, visible);
        const RaporVeriKumesi *r = db->dm().raporVeriKumesi(name);
        QVERIFY(r);
        if (!hidden.isEmpty())
            QVERIFY(!r->gorunurAlanlar.contains(hidden));
        QVERIFY(r->gorunurAlanlar.contains(visible));
    }

    // For each table dataset, reads the table's columns in position order and expects insertSql to
    // name all of them in that order. Example: for table T with columns A and B the expected text
    // is "INSERT INTO T (A, B) VALUES (:A, :B)", because joining with ", :" gives "A, :B" and the
    // format adds the first colon.
    void statementsNameEveryColumn()
    {
        // A dataset whose statements miss a column of its table cannot save it.
        for (Dataset *ds : db->dm().tabloVeriKumeleri()) {
            fb::Query q(db->dm().NVDB);
            q.prepare("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                      "RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION");
            q.setParam("T", ds->tableName());
            q.open();
            QStringList cols;
            while (q.next())
                cols << q.value(0).toString();
            // An empty list means the metadata has no table under the dataset's table name.
            QVERIFY2(!cols.isEmpty(), qPrintable(ds->tableName()));
            QCOMPARE(ds->insertSql(), QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                                          .arg(ds->tableName(), cols.join(", "), cols.join(", :")));
        }
    }

    void gridLayoutFiles()
    {
        // The layout as designed hides the third column, VERGI_NO, which the first check relies
        // on.
        QList<GridKolon> k{{"CARI_ADI", "Müşteri Adı"},
                           {"TEL1", "Telefon 1"},
                           {"VERGI_NO", "V.No", GridKolon::Metin, true}};
        const QString file = IniKlasoru() + "Deneme.ini";
        {
            DataGrid g(db->dm().CariTB, k);
            GYukle(&g, "Deneme"); // no file: designed layout stays
            QVERIFY(g.view()->isColumnHidden(2));
            QVERIFY(!QFile::exists(file));
            g.view()->setColumnHidden(2, false);
            g.view()->setColumnHidden(1, true);
            // Moves the first column to the third visual place; the saved file must bring that
            // move back.
            g.view()->horizontalHeader()->moveSection(0, 2);
            GKaydet(&g, "Deneme");
            QVERIFY(QFile::exists(file));
        }
        // A new grid on the same dataset, loading the saved file, shows the changed layout instead
        // of the designed one.
        DataGrid g(db->dm().CariTB, k);
        GYukle(&g, "Deneme");
        QVERIFY(!g.view()->isColumnHidden(2));
        QVERIFY(g.view()->isColumnHidden(1));
        QCOMPARE(g.view()->horizontalHeader()->visualIndex(0), 2);
    }

    void gridSortsTurkishAndFollowsEdits()
    {
        TDm &dm = db->dm();
        // These names cover the Turkish letters that sort apart from their Latin look-alikes: Ç,
        // I, ı and İ.
        for (const char *ad : {"ÇİÇEK", "CEYHAN", "ILGAZ", "İNCE", "ZEKİ", "ışık"})
            testMusterisiEkle(dm, QString::fromUtf8(ad));
        dm.CariTB->close();
        // Keys above 3 leave out the three customers from init, so the grid shows only the six
        // added here.
        dm.CariTB->setSelectSql("SELECT * FROM CARI WHERE CARI_NO > 3");
        dm.CariTB->open();
        DataGrid g(dm.CariTB, {{"CARI_ADI", "Müşteri Adı"}});
        g.setBaslangicSiralamasi(0, Qt::AscendingOrder);
        auto order = [&] {
            QStringList r;
            for (int i = 0; i < g.view()->model()->rowCount(); ++i)
                r << g.view()->model()->index(i, 0).data().toString();
            return r.join(' ');
        };
        QCOMPARE(order(), QStringLiteral("CEYHAN ÇİÇEK ILGAZ ışık İNCE ZEKİ"));
        dm.CariTB->locate("CARI_ADI", "CEYHAN");
        dm.CariTB->setValue("CARI_ADI", QStringLiteral("ÜMİT"));
        dm.CariTB->post();
        // After the post the renamed row moves: ÜMİT sorts after İNCE and before ZEKİ, so the grid
        // follows the edit without being reopened.
        QCOMPARE(order(), QStringLiteral("ÇİÇEK ILGAZ ışık İNCE ÜMİT ZEKİ"));
    }

    void gridFollowsAndMovesCurrentRow()
    {
        Dataset *c = db->dm().CariTB;
        DataGrid g(c, {{"CARI_ADI", "Müşteri Adı"}});
        // Moving the dataset moves the grid's current row. Setting the grid's current row moves
        // the dataset back, to ADA.
        c->setRecNo(2);
        QCOMPARE(g.view()->currentIndex().data().toString(), QStringLiteral("CEM"));
        g.view()->setCurrentIndex(g.view()->model()->index(0, 0));
        QCOMPARE(c->asString("CARI_ADI"), QStringLiteral("ADA"));
    }

    // A field is found by the columns of the select now open: asked for by
    // one select, then by another that puts its columns elsewhere, and in
    // another spelling.
    void fieldFollowsReopenedSelect()
    {
        Dataset *c = db->dm().CariTB;
        c->close();
        c->setSelectSql(QStringLiteral("SELECT CARI_NO, CARI_ADI FROM CARI ORDER BY CARI_NO"));
        c->open();
        // The field index follows the select now open and matches names without regard to case. An
        // unknown name gives -1.
        QCOMPARE(c->fieldIndex(QStringLiteral("CARI_ADI")), 1);
        const QString ad = c->asString(QStringLiteral("CARI_ADI"));
        QVERIFY(!ad.isEmpty());
        c->close();
        c->setSelectSql(
            QStringLiteral("SELECT CARI_ADI, TEL1, CARI_NO FROM CARI ORDER BY CARI_NO"));
        c->open();
        QCOMPARE(c->fieldIndex(QStringLiteral("CARI_ADI")), 0);
        QCOMPARE(c->fieldIndex(QStringLiteral("cari_no")), 2);
        QCOMPARE(c->fieldIndex(QStringLiteral("CARI_NO")), 2);
        // The value read under the second select is the same customer's, although its column moved
        // from position 1 to position 0.
        QCOMPARE(c->asString(QStringLiteral("CARI_ADI")), ad);
        QCOMPARE(c->fieldIndex(QStringLiteral("YOK")), -1);
    }
};

// QTEST_MAIN provides main() and the application object that the grid tests' widgets need.
QTEST_MAIN(TstDm)
#include "tst_dm.moc"
