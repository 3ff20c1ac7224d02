// Datasets that fetch a block at a time: over lists of no row, one row, a
// block less one, a block, a block and one, and many blocks, every answer is
// the one a list fetched whole gives (count, last row, locate, footer sums,
// refresh, edits, the grid's Turkish sort) and a half-fetched cursor lives
// through the commits that posts make.
#include "grid.h"
#include "gridfixture.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

constexpr int kBlok = 4;
// Up to this many rows a header sort is done in memory.
constexpr int kKisa = 4 * kBlok;

// Names that only sort right the Turkish way (İ, ı, Ş, Ç, Ö, Ü, Ğ, and
// letter case mixed), in an order no column sorts into by itself.
const char *const kAdlar[] = {"ŞULE",   "ılgın", "ÇİÇEK",  "İNCE", "ÖMER",   "ZEKİ",  "uğur",
                              "ILGAZ",  "ÜMİT",  "CEYHAN", "ĞA",   "SAMİ",   "işık",  "OKAN",
                              "GÖKHAN", "şeker", "çınar",  "öykü", "İSMAİL", "IRMAK", "ÇAĞLA",
                              "AHMET",  "Işıl",  "BERK",   "ülkü", "gül",    "ÖZGE"};
constexpr int kAdSayisi = int(sizeof kAdlar / sizeof *kAdlar);

// Customer i (1-based): its name, its debt in kuruş, its blacklist flag.
QString ad(int i)
{
    return QString::fromUtf8(kAdlar[(i * 7) % kAdSayisi]) +
           (i > kAdSayisi ? QStringLiteral(" %1").arg(i) : QString());
}
qint64 borcKurus(int i)
{
    return 10000 + i * 1234 + (i % 3) * 7;
}
const char *kara(int i)
{
    return i % 5 == 0 ? "'E'" : (i % 5 == 2 ? "NULL" : "'H'");
}

QList<GridKolon> kolonlar()
{
    using K = GridKolon;
    return {{"KARA", "Kara Liste", K::EvetHayir},
            {"CARI_ADI", "Müşteri Adı"},
            {"BORC", "Borç", K::Para, false, false, true},
            {"CARI_NO", "No", K::TamSayi}};
}

} // namespace

class TstBlok : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    int n = 0;

    Dataset *cari() { return db->dm().CariTB; }

    void kur(int adet)
    {
        n = adet;
        db = std::make_unique<TestVeritabani>();
        for (int i = 1; i <= n; ++i)
            db->sql(QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, KARA, BORC, ALACAK, "
                                   "BAKIYE, DURUM) VALUES (%1, '%2', %3, %4, 0, %4, 2)")
                        .arg(i)
                        .arg(ad(i))
                        .arg(QLatin1String(kara(i)))
                        .arg(double(borcKurus(i)) / 100, 0, 'f', 2));
        db->sahipSql(QStringLiteral("ALTER SEQUENCE GEN_CARI_ID RESTART WITH %1").arg(n));
        cari()->close();
        cari()->setBlokBoyu(kBlok);
        cari()->setSelectSql("SELECT * FROM CARI ORDER BY CARI_NO");
        cari()->open();
    }
    qint64 toplam() const
    {
        qint64 t = 0;
        for (int i = 1; i <= n; ++i)
            t += borcKurus(i);
        return t;
    }

    void boyutlar()
    {
        QTest::addColumn<int>("adet");
        QTest::newRow("no row") << 0;
        QTest::newRow("one row") << 1;
        QTest::newRow("a block less one") << kBlok - 1;
        QTest::newRow("a block") << kBlok;
        QTest::newRow("a block and one") << kBlok + 1;
        QTest::newRow("many blocks") << 6 * kBlok + 3;
    }

private slots:
    void cleanup()
    {
        if (db)
            cari()->setBlokBoyu(Dataset::varsayilanBlokBoyu());
        db.reset();
    }

    void openingFetchesOneBlock_data() { boyutlar(); }
    void openingFetchesOneBlock()
    {
        QFETCH(int, adet);
        kur(adet);
        QVERIFY(cari()->fetchedCount() <= kBlok);
        QCOMPARE(cari()->fetchedCount(), qMin(adet, kBlok));
        QCOMPARE(cari()->isEmpty(), adet == 0);
        QCOMPARE(cari()->recNo(), adet ? 0 : -1);
        QCOMPARE(cari()->recordCount(), adet);
        QCOMPARE(cari()->fetchedCount(), adet);
        QVERIFY(!cari()->canFetchMore());
    }

    void walkingReadsEveryRow_data() { boyutlar(); }
    void walkingReadsEveryRow()
    {
        QFETCH(int, adet);
        kur(adet);
        int i = 0;
        for (cari()->first(); !cari()->eof(); cari()->next())
            QCOMPARE(cari()->asInteger("CARI_NO"), ++i);
        QCOMPARE(i, adet);
    }

    void lastAndLocate_data() { boyutlar(); }
    void lastAndLocate()
    {
        QFETCH(int, adet);
        kur(adet);
        QCOMPARE(cari()->locate("CARI_NO", adet), adet > 0);
        QCOMPARE(cari()->recNo(), adet - 1);
        QVERIFY(!cari()->locate("CARI_NO", adet + 1));
        cari()->close();
        cari()->open();
        cari()->last();
        QCOMPARE(cari()->recNo(), adet - 1);
        if (adet > 0) {
            QCOMPARE(cari()->asInteger("CARI_NO"), adet);
            QCOMPARE(cari()->asString("CARI_ADI"), ad(adet));
        }
        QCOMPARE(cari()->fetchedCount(), adet);
    }

    void footerSums_data() { boyutlar(); }
    void footerSums()
    {
        QFETCH(int, adet);
        kur(adet);
        DataGrid g(cari(), kolonlar());
        // Before the rest is fetched: the database's sum of the same select.
        QCOMPARE(g.toplamKurus("BORC"), toplam());
        QCOMPARE(cari()->toplamKurus("BORC"), toplam());
        // An edit counts at once, and so does the database's new value after a refresh.
        if (adet > 0) {
            cari()->setValue("BORC", 1.00);
            QCOMPARE(g.toplamKurus("BORC"), toplam() - borcKurus(1) + 100);
            cari()->cancel();
            QCOMPARE(g.toplamKurus("BORC"), toplam());
        }
        cari()->fetchAll();
        QCOMPARE(g.toplamKurus("BORC"), toplam());
        QCOMPARE(g.altToplamMetni("BORC"), ParaBicimle(toplam()));
    }

    void refreshOfARowNotYetFetched_data() { boyutlar(); }
    void refreshOfARowNotYetFetched()
    {
        QFETCH(int, adet);
        if (adet == 0)
            QSKIP("no row to refresh");
        kur(adet);
        DataGrid g(cari(), kolonlar());
        QCOMPARE(g.toplamKurus("BORC"), toplam());
        db->sql(
            QStringLiteral("UPDATE CARI SET BORC = 7, TEL1 = 'YENİ' WHERE CARI_NO = %1").arg(adet));
        QVERIFY(cari()->locate("CARI_NO", adet));
        cari()->refresh();
        QCOMPARE(cari()->asString("TEL1"), QStringLiteral("YENİ"));
        QCOMPARE(cari()->asKurus("BORC"), 700);
        QCOMPARE(g.toplamKurus("BORC"), toplam() - borcKurus(adet) + 700);
        QCOMPARE(cari()->recordCount(), adet);
    }

    void editInTheMiddle_data() { boyutlar(); }
    void editInTheMiddle()
    {
        QFETCH(int, adet);
        if (adet == 0)
            QSKIP("no row to edit");
        kur(adet);
        const int orta = (adet + 1) / 2;
        QVERIFY(cari()->locate("CARI_NO", orta));
        cari()->setValue("CARI_ADI", QStringLiteral("ĞÜŞİÖÇ ıi"));
        cari()->post();
        QCOMPARE(db->deger(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_NO = %1").arg(orta))
                     .toString(),
                 QStringLiteral("ĞÜŞİÖÇ ıi"));
        // The post committed while the cursor was half-way: the rest still comes.
        QCOMPARE(cari()->recordCount(), adet);
        cari()->last();
        QCOMPARE(cari()->asInteger("CARI_NO"), adet);
        QVERIFY(cari()->locate("CARI_NO", orta));
        QCOMPARE(cari()->asString("CARI_ADI"), QStringLiteral("ĞÜŞİÖÇ ıi"));
    }

    void appendGoesAfterTheLastRow_data() { boyutlar(); }
    void appendGoesAfterTheLastRow()
    {
        QFETCH(int, adet);
        kur(adet);
        cari()->append();
        cari()->setValue("CARI_ADI", QStringLiteral("YENİ"));
        cari()->post();
        QCOMPARE(cari()->recNo(), adet);
        QCOMPARE(cari()->recordCount(), adet + 1);
        cari()->first();
        QCOMPARE(cari()->recNo(), 0);
        cari()->last();
        QCOMPARE(cari()->asString("CARI_ADI"), QStringLiteral("YENİ"));
    }

    // Every way the one transaction moves on: a post (commit retaining), a
    // unit that rolls back (rollback retaining), and a transaction that ends
    // for good, which fetches the rest first.
    void cursorLivesThroughCommits_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("post") << "post";
        QTest::newRow("unit rolled back") << "unit";
        QTest::newRow("commit") << "commit";
        QTest::newRow("rollback") << "rollback";
    }
    void cursorLivesThroughCommits()
    {
        QFETCH(QString, nasil);
        kur(6 * kBlok + 3);
        DataGrid g(cari(), kolonlar());
        QVERIFY(cari()->canFetchMore());
        TDm &dm = db->dm();
        if (nasil == "post") {
            dm.UsersTb->open();
            dm.UsersTb->setValue("FIS_NO_EK", "X");
            dm.UsersTb->post();
        } else if (nasil == "unit") {
            TDm::IslemBirimi birim(dm);
            dm.UsersTb->open();
            dm.UsersTb->setValue("FIS_NO_EK", "Y");
            dm.UsersTb->post();
        } else if (nasil == "commit") {
            dm.NVDB.commit();
        } else {
            dm.NVDB.rollback();
        }
        QCOMPARE(cari()->recordCount(), n);
        QCOMPARE(g.view()->model()->rowCount(), n);
        cari()->last();
        QCOMPARE(cari()->asInteger("CARI_NO"), n);
    }

    // A grid scrolled to its end has fetched every row, a block at a time.
    void gridFetchesAsItScrolls()
    {
        kur(6 * kBlok + 3);
        DataGrid g(cari(), kolonlar());
        g.resize(400, 120);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.view()->model()->rowCount() < n);
        for (int i = 0; i < 100 && g.view()->model()->rowCount() < n; ++i) {
            g.view()->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(g.view()->model()->rowCount(), n);
        // Ctrl+End fetches the rest at once.
        cari()->close();
        cari()->open();
        QVERIFY(cari()->canFetchMore());
        g.view()->setFocus();
        QTest::keyClick(g.view(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g.view()->model()->rowCount(), n);
        QCOMPARE(g.view()->currentIndex().row(), n - 1);
        QCOMPARE(cari()->asInteger("CARI_NO"), n);
    }

    // A header sort of a list longer than a short list is the database's; it
    // gives the order a list fetched whole is given in memory. A short list
    // is fetched whole and sorted in memory, with no second pass.
    void sortByHeader_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("yon");
        for (const int adet : {0, 1, kBlok - 1, kBlok, kBlok + 1, kKisa, kKisa + 1, kAdSayisi})
            for (const char *alan : {"CARI_ADI", "KARA", "BORC"})
                for (const int yon : {int(Qt::AscendingOrder), int(Qt::DescendingOrder)})
                    QTest::addRow("%d rows by %s %s", adet, alan, yon ? "desc" : "asc")
                        << adet << QString::fromLatin1(alan) << yon;
    }
    void sortByHeader()
    {
        QFETCH(int, adet);
        QFETCH(QString, alan);
        QFETCH(int, yon);
        kur(adet);
        const auto order = Qt::SortOrder(yon);

        // The same rows fetched whole and sorted in memory.
        Dataset *q = db->dm().SorQR;
        q->close();
        q->setBlokBoyu(adet + 1);
        q->setSelectSql("SELECT * FROM CARI ORDER BY CARI_NO");
        q->open();
        QVERIFY(!q->canFetchMore());
        DataGrid bellekte(q, kolonlar());
        bellekte.setBaslangicSiralamasi(alan, order);
        QVERIFY(!q->veritabanindaSiralandi());

        DataGrid g(cari(), kolonlar());
        g.setBaslangicSiralamasi(alan, order);
        QCOMPARE(cari()->veritabanindaSiralandi(), adet > kKisa);
        QCOMPARE(cari()->canFetchMore(), adet > kKisa);
        QCOMPARE(sutun(g, "CARI_ADI").size(), adet > kKisa ? kBlok : adet);
        cari()->fetchAll();
        QCOMPARE(sutun(g, "CARI_ADI"), sutun(bellekte, "CARI_ADI"));
        // A click on the header sorts again, the same way both sides.
        const int k = g.kolonIndeksi("CARI_ADI");
        cari()->close();
        cari()->open();
        g.view()->sortByColumn(k, order);
        bellekte.view()->sortByColumn(k, order);
        QCOMPARE(cari()->veritabanindaSiralandi(), adet > kKisa);
        cari()->fetchAll();
        QCOMPARE(sutun(g, "CARI_ADI"), sutun(bellekte, "CARI_ADI"));
        // Sorted by the database, the list starts on its first row.
        if (adet > kKisa)
            QCOMPARE(cari()->asString("CARI_ADI"), sutun(g, "CARI_ADI").first());
        q->close();
        q->setBlokBoyu(Dataset::varsayilanBlokBoyu());
    }

    // A select that already orders by the wished column is not run again nor
    // fetched further: its rows come in that order. A text column or the
    // other direction is the database's second select.
    void selectsOwnOrder_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("yon");
        QTest::addColumn<bool>("kendi");
        const int artan = Qt::AscendingOrder, azalan = Qt::DescendingOrder;
        QTest::newRow("by debt") << "SELECT * FROM CARI ORDER BY BORC"
                                 << "BORC" << artan << true;
        QTest::newRow("by debt, asc") << "SELECT * FROM CARI ORDER BY BORC ASC"
                                      << "borc" << artan << true;
        QTest::newRow("by debt, desc") << "select * from CARI order by \"BORC\" desc"
                                       << "BORC" << azalan << true;
        QTest::newRow("the other way") << "SELECT * FROM CARI ORDER BY BORC"
                                       << "BORC" << azalan << false;
        QTest::newRow("another column") << "SELECT * FROM CARI ORDER BY CARI_NO"
                                        << "BORC" << artan << false;
        QTest::newRow("a name") << "SELECT * FROM CARI ORDER BY CARI_ADI"
                                << "CARI_ADI" << artan << false;
    }
    void selectsOwnOrder()
    {
        QFETCH(QString, select);
        QFETCH(QString, alan);
        QFETCH(int, yon);
        QFETCH(bool, kendi);
        kur(kAdSayisi);
        const auto order = Qt::SortOrder(yon);

        Dataset *q = db->dm().SorQR;
        q->close();
        q->setBlokBoyu(kAdSayisi + 1);
        q->setSelectSql("SELECT * FROM CARI ORDER BY CARI_NO");
        q->open();
        DataGrid bellekte(q, kolonlar());
        bellekte.setBaslangicSiralamasi(alan, order);

        cari()->close();
        cari()->setSelectSql(select);
        DataGrid g(cari(), kolonlar());
        g.setBaslangicSiralamasi(alan, order);
        cari()->open();
        QVERIFY(cari()->veritabanindaSiralandi());
        QCOMPARE(cari()->sorguSirasinda(), kendi);
        if (kendi)
            QCOMPARE(cari()->fetchedCount(), kBlok);
        cari()->fetchAll();
        QCOMPARE(sutun(g, alan.toUpper()), sutun(bellekte, alan.toUpper()));
        q->close();
        q->setBlokBoyu(Dataset::varsayilanBlokBoyu());
    }

    // The database adds up the rows of the select as it stands, several
    // columns in one pass; an order at its end may go, a limit may not.
    void sumsOverTheSelect_data()
    {
        QTest::addColumn<QString>("sonu");
        QTest::addColumn<int>("ilk");
        QTest::addColumn<int>("son");
        QTest::newRow("by key") << "ORDER BY CARI_NO" << 1 << kAdSayisi;
        QTest::newRow("two columns") << "order by KARA desc, \"CARI_NO\" asc" << 1 << kAdSayisi;
        QTest::newRow("collation") << "ORDER BY CARI_ADI COLLATE PXW_TURK" << 1 << kAdSayisi;
        QTest::newRow("by number") << "ORDER BY 1" << 1 << kAdSayisi;
        QTest::newRow("first five") << "ORDER BY CARI_NO ROWS 5" << 1 << 5;
        QTest::newRow("last six") << "ORDER BY CARI_NO DESC ROWS 6" << kAdSayisi - 5 << kAdSayisi;
    }
    void sumsOverTheSelect()
    {
        QFETCH(QString, sonu);
        QFETCH(int, ilk);
        QFETCH(int, son);
        kur(kAdSayisi);
        qint64 beklenen = 0;
        for (int i = ilk; i <= son; ++i)
            beklenen += borcKurus(i);
        cari()->close();
        cari()->setSelectSql(QStringLiteral("SELECT * FROM CARI ") + sonu);
        cari()->open();
        QVERIFY(cari()->canFetchMore());
        cari()->toplamlariHazirla({QStringLiteral("BORC"), QStringLiteral("BAKIYE")});
        QCOMPARE(cari()->toplamKurus("BORC"), beklenen);
        QCOMPARE(cari()->toplamKurus("BAKIYE"), beklenen);
        QVERIFY(cari()->canFetchMore());
        cari()->fetchAll();
        QCOMPARE(cari()->recordCount(), son - ilk + 1);
    }
};

QTEST_MAIN(TstBlok)
#include "tst_blok.moc"
