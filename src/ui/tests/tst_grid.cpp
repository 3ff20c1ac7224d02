// The data grid over real datasets: the order a list starts in (the select's
// own order unless a starting sort is declared; yes/no flags sorted as they
// read) and the emphasis styles of money columns.
#include "grid.h"
#include "gridfixture.h"
#include "testsupport.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Customers, vouchers and notes written in an order that no column sorts
// into by itself.
void veriKur(TestVeritabani &db)
{
    // One customer per entry: number, name and the KARA flag; the loop below writes a nullptr flag
    // as SQL NULL.
    const struct
    {
        int no;
        const char *ad;
        const char *kara; // nullptr: no flag at all
    } cariler[] = {{1, "AHMET", "H"}, {2, "BEKİR", nullptr}, {3, "CEMAL", "E"},
                   {4, "DERYA", "H"}, {5, "EMRE", "E"},      {6, "FATMA", nullptr}};
    // Customers go in by number, so the Evet rows (3 and 5) are neither first nor last, and only
    // KARA and the name tell the rows apart.
    for (const auto &c : cariler)
        db.sql(QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, KARA, BORC, ALACAK, BAKIYE, "
                              "DURUM) VALUES (%1, '%2', %3, 0, 0, 0, 2)")
                   .arg(c.no)
                   .arg(QString::fromUtf8(c.ad))
                   .arg(c.kara ? QStringLiteral("'%1'").arg(QLatin1String(c.kara))
                               : QStringLiteral("NULL")));
    // Voucher numbers with affixes and widths that a text sort would mix.
    const char *fisNumaralari[] = {"A-9", "A-10", "0100", "B7", "99"};
    // Voucher i+1 gets the date 2025-01-(10+i), TUTAR 1000+i and KALAN 900+i; the last one, "99",
    // has the largest TUTAR, 1004.
    for (int i = 0; i < 5; ++i)
        db.sql(QStringLiteral("INSERT INTO FISLER (FIS_NO, CARI_NO, FIS_NUM, TARIH, TUTAR, ODENEN, "
                              "KALAN, AISLE, BIRIM) VALUES (%1, 1, '%2', DATE '2025-01-%3', "
                              "%4, %5, %6, 'H', 'TL')")
                   .arg(i + 1)
                   .arg(QLatin1String(fisNumaralari[i]))
                   .arg(10 + i)
                   .arg(1000 + i)
                   .arg(100)
                   .arg(900 + i));
    // Notes whose due dates do not follow their numbers.
    const struct
    {
        // Used both as SENET_NO and as the text S_NO.
        int no;
        const char *vade;
        const char *taksit;
    } senetler[] = {{1, "2025-05-01", "(4/5)"},
                    {2, "2025-02-01", "(1/5)"},
                    {3, "2025-06-01", "(5/5)"},
                    {4, "2025-03-01", "(2/5)"},
                    {5, "2025-04-01", "(3/5)"}};
    // Ascending due dates pick the notes 2, 4, 5, 1, 3, so a sort by VADE_TARIHI puts the TAKSIT
    // texts in the order (1/5) to (5/5).
    for (const auto &s : senetler)
        db.sql(QStringLiteral("INSERT INTO SENET (SENET_NO, S_NO, CARI_NO, FIS_NO, TUTAR, TAHSIL, "
                              "KALAN, GECIKME, DURUM, KAYIT_TARIHI, VADE_TARIHI, TAKSIT, BIRIM) "
                              "VALUES (%1, '%1', 1, 1, 200, 50, 150, 5, 1, DATE '2025-01-10', "
                              "DATE '%2', '%3', 'TL')")
                   .arg(s.no)
                   .arg(QLatin1String(s.vade), QLatin1String(s.taksit)));
}

// Grid columns for each table; any table name other than CARI or FISLER gets the note columns.
QList<GridKolon> kolonlar(const QString &tablo)
{
    using K = GridKolon;
    // KARA comes first, as EvetHayir, so its cells read Evet or Hayır rather than the stored
    // letters.
    if (tablo == QLatin1String("CARI"))
        return {{"KARA", "Kara Liste", K::EvetHayir}, {"CARI_ADI", "Müşteri Adı"}};
    if (tablo == QLatin1String("FISLER"))
        return {
            {"FIS_NUM", "Fiş No"}, {"TARIH", "Kayıt Tar.", K::Tarih}, {"TUTAR", "Tutar", K::Para}};
    return {{"KAYIT_TARIHI", "Kayıt", K::Tarih},
            {"VADE_TARIHI", "Vade Tar.", K::Tarih},
            {"TAKSIT", "Taksit"},
            {"TUTAR", "Tutar", K::Para}};
}

} // namespace

class TstGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    Dataset *ac(const QString &select) { return sorguyuAc(db->dm(), select); }

private slots:
    void init()
    {
        // Each test gets a new database holding the same rows, so a sort or an insert in one test
        // does not reach the next.
        db = std::make_unique<TestVeritabani>();
        veriKur(*db);
    }
    void cleanup()
    {
        // SorQR is closed while its database still exists; the database is reset only after that.
        db->dm().SorQR->close();
        db.reset();
    }

    void baslangicSiralamasi_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("siraAlani"); // empty: none declared
        // A Qt::SortOrder carried as an int.
        QTest::addColumn<int>("yon");
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<QStringList>("beklenen");

        // The sort orders are ints so that they fit the int column of the rows below.
        const int artan = Qt::AscendingOrder, azalan = Qt::DescendingOrder;
        // Ascending by the flag puts the Evet rows, CEMAL and EMRE, first; the NULL flags of BEKİR
        // and FATMA sort among the Hayır rows, and each group keeps the select's CARI_NO order.
        QTest::newRow("customers: blacklisted first, a missing flag with the Hayır rows")
            << "CARI"
            << "SELECT * FROM CARI ORDER BY CARI_NO"
            << "KARA" << artan << "CARI_ADI"
            << QStringList{"CEMAL", "EMRE", "AHMET", "BEKİR", "DERYA", "FATMA"};
        // Descending swaps only the groups: the Hayır rows come first, and each group is still in
        // CARI_NO order.
        QTest::newRow("customers by the flag, descending")
            << "CARI"
            << "SELECT * FROM CARI ORDER BY CARI_NO"
            << "KARA" << azalan << "CARI_ADI"
            << QStringList{"AHMET", "BEKİR", "DERYA", "FATMA", "CEMAL", "EMRE"};
        // Reading KARA itself shows that the NULL flags are displayed as Hayır.
        QTest::newRow("a missing flag reads Hayır")
            << "CARI"
            << "SELECT * FROM CARI ORDER BY CARI_NO"
            << "KARA" << artan << "KARA"
            << QStringList{"Evet", "Evet", "Hayır", "Hayır", "Hayır", "Hayır"};
        // With no sort declared, the DESC of the select is kept as it is.
        QTest::newRow("no starting sort: the select's order")
            << "CARI"
            << "SELECT * FROM CARI ORDER BY CARI_NO DESC"
            << "" << artan << "CARI_ADI"
            << QStringList{"FATMA", "EMRE", "DERYA", "CEMAL", "BEKİR", "AHMET"};
        // The expected order is the order the vouchers were inserted in; a text sort of Fiş No
        // would put "0100" and "99" before the A rows.
        QTest::newRow("vouchers: the select's order, not the text of Fiş No")
            << "FISLER"
            << "SELECT * FROM FISLER WHERE CARI_NO=1"
            << "" << artan << "FIS_NUM" << QStringList{"A-9", "A-10", "0100", "B7", "99"};
        // TUTAR DESC runs from 1004 ("99") down to 1000 ("A-9").
        QTest::newRow("vouchers in another select order")
            << "FISLER"
            << "SELECT * FROM FISLER ORDER BY TUTAR DESC"
            << "" << artan << "FIS_NUM" << QStringList{"99", "B7", "0100", "A-10", "A-9"};
        // Ascending VADE_TARIHI gives the notes 2, 4, 5, 1, 3, whose TAKSIT texts then read in
        // installment order.
        QTest::newRow("analysis: by due date")
            << "SENET"
            << "SELECT * FROM SENET ORDER BY SENET_NO"
            << "VADE_TARIHI" << artan << "TAKSIT"
            << QStringList{"(1/5)", "(2/5)", "(3/5)", "(4/5)", "(5/5)"};
        // SENET_NO order 1 to 5 leaves the installments unordered.
        QTest::newRow("notes without a starting sort")
            << "SENET"
            << "SELECT * FROM SENET ORDER BY SENET_NO"
            << "" << artan << "TAKSIT" << QStringList{"(4/5)", "(1/5)", "(5/5)", "(2/5)", "(3/5)"};
    }
    void baslangicSiralamasi()
    {
        QFETCH(QString, tablo);
        QFETCH(QString, select);
        QFETCH(QString, siraAlani);
        QFETCH(int, yon);
        QFETCH(QString, okunan);
        QFETCH(QStringList, beklenen);

        Dataset *q = ac(select);
        DataGrid g(q, kolonlar(tablo));
        // An empty field name means no starting sort is declared at all.
        if (!siraAlani.isEmpty())
            g.setBaslangicSiralamasi(siraAlani, Qt::SortOrder(yon));
        QCOMPARE(sutun(g, okunan), beklenen);
        // Re-opened with the same select, the list starts the same way again.
        q->close();
        // Reopening fetches the rows again, and the grid has to apply the same starting order to
        // them.
        q->open();
        QCOMPARE(sutun(g, okunan), beklenen);
    }

    void kullaniciSiralar_data()
    {
        QTest::addColumn<int>("baslangic"); // -2: none declared
        // The names after one click on the Müşteri Adı header.
        QTest::addColumn<QStringList>("tiklaninca");

        // The select is CARI_NO DESC; with no sort declared, one click sorts the names ascending.
        QTest::newRow("select's order, the user may sort")
            << -2 << QStringList{"AHMET", "BEKİR", "CEMAL", "DERYA", "EMRE", "FATMA"};
        // Started by column 0 (KARA) through the index form, the grid still lets a click sort by
        // name.
        QTest::newRow("started by the flag, the user may sort")
            << 0 << QStringList{"AHMET", "BEKİR", "CEMAL", "DERYA", "EMRE", "FATMA"};
        // With -1 given as the index, the click leaves the select's descending order as it was.
        QTest::newRow("fixed order: a click changes nothing")
            << -1 << QStringList{"FATMA", "EMRE", "DERYA", "CEMAL", "BEKİR", "AHMET"};
    }
    void kullaniciSiralar()
    {
        QFETCH(int, baslangic);
        QFETCH(QStringList, tiklaninca);

        DataGrid g(ac("SELECT * FROM CARI ORDER BY CARI_NO DESC"), kolonlar("CARI"));
        // -2 skips the call; 0 and -1 go to the column-index form of setBaslangicSiralamasi.
        if (baslangic > -2)
            g.setBaslangicSiralamasi(baslangic, Qt::AscendingOrder);
        g.resize(600, 300);
        g.show();
        // The header has no geometry until the window is exposed, so the click point is computed
        // only after this.
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QHeaderView *h = g.view()->horizontalHeader();
        const int k = g.kolonIndeksi("CARI_ADI");
        // The middle of the CARI_ADI section in header viewport coordinates, so the click lands on
        // that column whatever its width and place.
        const QPoint orta(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, orta);
        QCOMPARE(sutun(g, "CARI_ADI"), tiklaninca);
    }

    // A list's column definition becomes its grid column with the flags it names, its kind
    // and its emphasis; what it does not name stays off.
    void listeKolonlari_data()
    {
        // The ListeKolonu flags ORed together, as an int.
        QTest::addColumn<int>("bayraklar");
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("vurgu");
        // The GridKolon kind and ParaVurgusu expected from the tur and vurgu given.
        QTest::addColumn<int>("gridTuru");
        QTest::addColumn<int>("gridVurgusu");
        using K = ListeKolonu;
        QTest::newRow("plain text") << 0 << int(K::Metin) << int(K::Vurgu::Otomatik)
                                    << int(GridKolon::Metin) << int(ParaVurgusu::Otomatik);
        // The Ortali kind carries over as GridKolon::Ortali, and Gizli sets only gizli.
        QTest::newRow("hidden") << int(K::Gizli) << int(K::Ortali) << int(K::Vurgu::Otomatik)
                                << int(GridKolon::Ortali) << int(ParaVurgusu::Otomatik);
        QTest::newRow("summed money, remaining")
            << int(K::Toplam) << int(K::Para) << int(K::Vurgu::Kalan) << int(GridKolon::Para)
            << int(ParaVurgusu::Kalan);
        QTest::newRow("fixed, edited, paid")
            << int(K::Gizlenemez | K::Duzenlenebilir) << int(K::Para) << int(K::Vurgu::Odenen)
            << int(GridKolon::Para) << int(ParaVurgusu::Odenen);
        // A Durum column becomes a DurumIkonu grid column.
        QTest::newRow("customer state")
            << int(K::Gizlenemez) << int(K::Durum) << int(K::Vurgu::Otomatik)
            << int(GridKolon::DurumIkonu) << int(ParaVurgusu::Otomatik);
        // SablonToplami is none of the four flags checked below, so gizli, gizlenemez, toplam and
        // duzenlenebilir all stay off.
        QTest::newRow("note state, printed sum only")
            << int(K::SablonToplami) << int(K::SenetDurumu) << int(K::Vurgu::Tutar)
            << int(GridKolon::SenetDurumu) << int(ParaVurgusu::Tutar);
    }
    void listeKolonlari()
    {
        QFETCH(int, bayraklar);
        QFETCH(int, tur);
        QFETCH(int, vurgu);
        QFETCH(int, gridTuru);
        QFETCH(int, gridVurgusu);
        // The first column has no flags and serves as the reference; the second gets the row's
        // kind, flags and emphasis, and its basilan values are not checked here.
        const QList<GridKolon> l =
            GridKolonlari({ListeKolonu("CARI_ADI", "Müşteri Adı", ListeKolonu::Metin, 200),
                           ListeKolonu("TUTAR", "Geciken Tutar", ListeKolonu::Tur(tur), 110)
                               .basilan(26, "Tutar")
                               .ile(bayraklar)
                               .vurgulu(ListeKolonu::Vurgu(vurgu))});
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.first().alan, QStringLiteral("CARI_ADI"));
        QCOMPARE(l.first().baslik, QStringLiteral("Müşteri Adı"));
        QCOMPARE(l.first().genislik, 200);
        QVERIFY(!l.first().gizli && !l.first().gizlenemez && !l.first().toplam);
        const GridKolon &k = l.last();
        QCOMPARE(k.alan, QStringLiteral("TUTAR"));
        QCOMPARE(k.baslik, QStringLiteral("Geciken Tutar"));
        QCOMPARE(k.genislik, 110);
        QCOMPARE(int(k.tur), gridTuru);
        QCOMPARE(int(k.vurgu), gridVurgusu);
        // Each bool of the grid column is the matching bit of bayraklar.
        QCOMPARE(k.gizli, bool(bayraklar & ListeKolonu::Gizli));
        QCOMPARE(k.gizlenemez, bool(bayraklar & ListeKolonu::Gizlenemez));
        QCOMPARE(k.toplam, bool(bayraklar & ListeKolonu::Toplam));
        QCOMPARE(k.duzenlenebilir, bool(bayraklar & ListeKolonu::Duzenlenebilir));
    }

    void paraVurgulari_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("verilen");
        QTest::addColumn<int>("beklenen");

        // The enum values as ints, for the int columns of the rows.
        const int para = GridKolon::Para, oto = int(ParaVurgusu::Otomatik);
        const int tutar = int(ParaVurgusu::Tutar), odenen = int(ParaVurgusu::Odenen),
                  kalan = int(ParaVurgusu::Kalan);
        // With Otomatik, the style follows the field: BORC is styled as an amount, ALACAK as paid,
        // BAKIYE as remaining.
        QTest::newRow("customer: Borç") << "CARI"
                                        << "BORC" << para << oto << tutar;
        QTest::newRow("customer: Ödenen") << "CARI"
                                          << "ALACAK" << para << oto << odenen;
        QTest::newRow("customer: Bakiye") << "CARI"
                                          << "BAKIYE" << para << oto << kalan;
        QTest::newRow("voucher: Tutar") << "FISLER"
                                        << "TUTAR" << para << oto << tutar;
        QTest::newRow("voucher: Ödenen") << "FISLER"
                                         << "ODENEN" << para << oto << odenen;
        QTest::newRow("voucher: Kalan") << "FISLER"
                                        << "KALAN" << para << oto << kalan;
        QTest::newRow("note: Ödenen") << "SENET"
                                      << "TAHSIL" << para << oto << odenen;
        // GECIKME is styled as an amount, like TUTAR.
        QTest::newRow("note: penalty is an amount") << "SENET"
                                                    << "GECIKME" << para << oto << tutar;
        // An emphasis declared by the window overrides the one chosen from the field.
        QTest::newRow("declared by the window") << "SENET"
                                                << "GECIKME" << para << kalan << kalan;
        QTest::newRow("text column: no emphasis")
            << "CARI"
            << "CARI_ADI" << int(GridKolon::Metin) << oto << oto;
        // Columns that are not money stay Otomatik, even when a style is declared for them.
        QTest::newRow("a declared style on a text column has no effect")
            << "CARI"
            << "CARI_ADI" << int(GridKolon::Metin) << kalan << oto;
        QTest::newRow("date column: no emphasis") << "FISLER"
                                                  << "TARIH" << int(GridKolon::Tarih) << oto << oto;
    }
    void paraVurgulari()
    {
        QFETCH(QString, tablo);
        QFETCH(QString, alan);
        QFETCH(int, tur);
        QFETCH(int, verilen);
        QFETCH(int, beklenen);

        // The field name is also used as the title.
        GridKolon k{alan, alan, GridKolon::Tur(tur)};
        k.vurgu = ParaVurgusu(verilen);
        DataGrid g(ac("SELECT * FROM " + tablo), {k});
        // SELECT without a WHERE clause reads the whole table; the check on rows keeps the loop
        // from passing with nothing to test.
        QVERIFY(g.view()->model()->rowCount() > 0);
        QCOMPARE(int(g.model()->kolonlar().first().paraVurgusu()), beklenen);
        for (int r = 0; r < g.view()->model()->rowCount(); ++r) {
            const QModelIndex i = g.view()->model()->index(r, 0);
            const QVariant renk = i.data(Qt::ForegroundRole);
            const QVariant font = i.data(Qt::FontRole);
            // Otomatik cells give neither a foreground colour nor a font.
            if (beklenen == int(ParaVurgusu::Otomatik)) {
                QVERIFY(!renk.isValid());
                QVERIFY(!font.isValid());
                continue;
            }
            const ParaStili stil = paraStili(ParaVurgusu(beklenen));
            QCOMPARE(renk.value<QColor>(), stil.yazi);
            // A missing font counts as not bold, so a style that is not kalin may leave out the
            // font role.
            QCOMPARE(font.isValid() && font.value<QFont>().bold(), stil.kalin);
        }
    }

    void ucStilBirbirindenAyri()
    {
        const ParaStili t = paraStili(ParaVurgusu::Tutar), o = paraStili(ParaVurgusu::Odenen),
                        k = paraStili(ParaVurgusu::Kalan);
        // Each of the three styles has a valid colour, and the colours are pairwise different;
        // Otomatik has no colour, which the Otomatik rows above rely on.
        for (const ParaStili &s : {t, o, k})
            QVERIFY(s.yazi.isValid());
        QVERIFY(t.yazi != o.yazi && o.yazi != k.yazi && t.yazi != k.yazi);
        QVERIFY(!paraStili(ParaVurgusu::Otomatik).yazi.isValid());
    }

    // The footer sums of a list that is not all here come from the database in
    // the background: the window takes typing while they are on their way, and
    // an answer for the rows as they were before the list was read again never
    // reaches the footer.
    void altToplamlarBeklerkenYazilir()
    {
        // The background selects wait at this gate until it opens; it opens
        // however the test ends, so that nothing is left waiting.
        QSemaphore kapi(0);
        // The gate function runs in the background selects: it waits for a permit and then gives
        // it back, so once the gate opens it stays open for every later select.
        fb::Database::setArkaKapi([&kapi] {
            kapi.acquire();
            kapi.release();
        });
        struct Ac
        {
            QSemaphore &k;
            // Releasing 1000 permits and removing the gate also runs when a check returns early,
            // so no background select is left blocked.
            ~Ac()
            {
                k.release(1000);
                fb::Database::setArkaKapi({});
            }
        } ac{kapi};

        // More rows than a screen, so that the list is not all here.
        db->dm().NVDB.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 100; BEGIN WHILE (i < 400) DO BEGIN "
            "INSERT INTO SENET (SENET_NO, CARI_NO, FIS_NO, TUTAR, TAHSIL) VALUES (:i, 1, 1, 10, "
            "0); i = i + 1; END END"));
        // Commits the 300 inserted notes so that the dataset's select reads them.
        db->dm().NVDB.commitRetaining();
        Dataset *q = db->dm().SorQR;
        q->close();
        // Blocks of 16 out of 305 notes (5 from setup and 300 from the block) leave the list only
        // partly fetched, so the footer sums have to come from the database.
        q->setBlokBoyu(16);
        q->setSelectSql(QStringLiteral("SELECT * FROM SENET ORDER BY SENET_NO"));
        q->open();
        QVERIFY(q->canFetchMore());
        QWidget pencere;
        auto *yazi = new QLineEdit(&pencere);
        QList<GridKolon> k{{"TAKSIT", "Taksit"}, {"TUTAR", "Tutar", GridKolon::Para}};
        // Only TUTAR is summed in the footer.
        k[1].toplam = true;
        auto *grid = new DataGrid(q, k, &pencere);
        grid->setAltToplamGoster(true);
        auto *lay = new QVBoxLayout(&pencere);
        lay->addWidget(yazi);
        lay->addWidget(grid);
        QStringList altBilgi; // what the footer holds each time an answer came
        // Each answer records "bekliyor" if the grid is still waiting at that moment, otherwise
        // TUTAR's footer text.
        connect(q, &Dataset::toplamlarHazir, &pencere, [&] {
            altBilgi << (grid->altToplamlarBekleniyor() ? QStringLiteral("bekliyor")
                                                        : grid->altToplamMetni("TUTAR"));
        });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // The gate holds the first select of sums, so the dataset stays waiting for them.
        QTRY_VERIFY(q->toplamlarBekleniyor());

        yazi->setFocus();
        // The keys are taken while the select is blocked, so the window is not held up by it.
        QTest::keyClicks(yazi, QStringLiteral("SEKER"));
        QCOMPARE(yazi->text(), QStringLiteral("SEKER"));
        QVERIFY(grid->altToplamlarBekleniyor());
        QVERIFY(q->toplamlarBekleniyor());

        // Read again, with fewer rows, while the first answer is on its way.
        q->close();
        // Notes 200 to 399: 200 rows of TUTAR 10, 2.000,00 in all.
        q->setSelectSql(
            QStringLiteral("SELECT * FROM SENET WHERE SENET_NO >= 200 ORDER BY SENET_NO"));
        q->open();
        QVERIFY(q->canFetchMore());
        // Opening the gate lets through both the stale answer and the answer for the new select.
        kapi.release();
        QTRY_VERIFY(!grid->altToplamlarBekleniyor() && !q->toplamlarBekleniyor());
        // When the first answer came, the grid was still waiting and did not show its figure; only
        // the answer for the new rows, 200 × 10 = 2.000,00, reaches the footer.
        QCOMPARE(altBilgi, QStringList({"bekliyor", "2.000,00"}));
        // 2000 in kuruş is 200000.
        QCOMPARE(grid->toplamKurus("TUTAR"), 200000);
        q->close();
    }
};

QTEST_MAIN(TstGrid)
#include "tst_grid.moc"
