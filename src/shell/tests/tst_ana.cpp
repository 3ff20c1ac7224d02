// The main window over a real database: the customer search, the lists
// following the selected customer, the voucher commands, the users command,
// start-up and exit.
#include "anapencere.h"
#include "birimaltbilgi.h"
#include "capa.h"
#include "diyalog.h"
#include "gecmis.h"
#include "grid.h"
#include "hakkindapenceresi.h"
#include "komutlar.h"
#include "mesaj.h"
#include "musterilistesi.h"
#include "musteripenceresi.h"
#include "openpyxl.h"
#include "paths.h"
#include "surum.h"
#include "tablookuyucu.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

// Sends each character as a press and a release that carry only text and no key code, so the
// widget sees typing; what it makes of the text (the search line's capitals, its refusals) is what
// the tests then compare. A character beyond the Basic Multilingual Plane would go out as two
// surrogate events, which is why the emoji test sends its emoji whole.
void yaz(QWidget *w, const QString &metin)
{
    for (const QChar c : metin) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A widget's double click arrives after a first press and release.
void ciftTikla(QAbstractItemView *v, const QPoint &p)
{
    // Mouse events go to the viewport, since an item view takes its clicks there and not on the
    // view widget itself.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
}

// Depth-first search by exact text over a menu and every submenu; returns the first match, or
// nullptr when no action has that text.
QAction *eylemBul(QMenu *menu, const QString &metin)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == metin)
            return a;
        // An action's own text is checked before its submenu is searched, so "Taksit Analizi" is
        // found as the parent and "Müşteriye Özel" inside its submenu.
        if (a->menu())
            if (QAction *alt = eylemBul(a->menu(), metin))
                return alt;
    }
    return nullptr;
}

// Lists only the menu's direct actions, not those of submenus, with each separator as "-", so a
// whole menu's layout compares as one list.
QStringList eylemMetinleri(QMenu *menu)
{
    QStringList l;
    for (QAction *a : menu->actions())
        l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

// Only direct children of the page count, in the page's child order, so buttons nested inside
// inner widgets are left out.
QStringList sayfaDugmeleri(QTabWidget *tab, int sayfa)
{
    QStringList l;
    const QList<QToolButton *> dugmeler =
        tab->widget(sayfa)->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    for (QToolButton *b : dugmeler)
        l << b->text();
    return l;
}

// Money as whole kuruş, rounded: 1600.0 gives 160000. A null value, as a SUM over no rows returns,
// converts to 0.0 and so gives 0.
qint64 kurus(const QVariant &v)
{
    return qRound64(v.toDouble() * 100);
}

} // namespace

// Each test gets a fresh database, message script and command scope from init; cleanup removes
// them again, the window first and the database after it.
class TstAna : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    // The windows of the other parts: none but those a test puts in.
    std::optional<KomutKapsami> komutlar;
    // Made anew in init and dropped in cleanup only after the window, so the window never outlives
    // the data it shows.
    std::unique_ptr<TestVeritabani> db;
    // Built by anaAc; some tests reset it and open a second window over the same database.
    std::unique_ptr<TAnaForm> ana;
    // Filled by musteriEkle and cleared in init, so "AYŞE YILMAZ" is 1 in every test that calls
    // musterileriKur.
    QHash<QString, int> musteri; // name -> CARI_NO
    // The last customer number handed out; pre-incremented, so numbering starts at 1 after each
    // init.
    int m_sonCari = 0;
    // The last voucher number; fisEkle derives its note numbers (no*10, no*10+1) and its
    // collection number (no) from it.
    int m_sonFis = 0;

    // The customer dataset of the test database's data module, the one the main window lists and
    // moves through.
    Dataset *cari() { return db->dm().CariTB; }
    Dataset *fis() { return db->dm().FisTB; }
    // The first value of a query as an int, for COUNT(*) checks.
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }

    // Inserts a customer with zero totals, DURUM 2 and the blacklist flag given (default "H"), and
    // records the name against its number.
    int musteriEkle(const QString &ad, const QString &kara = QStringLiteral("H"))
    {
        const int no = ++m_sonCari;
        // A copy, because replace works in place and the unchanged name is still needed as the key
        // in musteri.
        QString a = ad;
        // Quotes are doubled so a name stays one SQL literal: O'NEIL goes in as 'O''NEIL'.
        db->sql(QStringLiteral("INSERT INTO CARI (CARI_NO, CARI_ADI, BORC, ALACAK, BAKIYE, "
                               "DURUM, KARA) VALUES (%1, '%2', 0, 0, 0, 2, '%3')")
                    .arg(no)
                    .arg(a.replace(u'\'', QStringLiteral("''")), kara));
        musteri.insert(ad, no);
        return no;
    }
    // A voucher of the given total with a paid down payment of 100, one open
    // note and a collection of 50 on it.
    int fisEkle(int cariNo, const QString &num, int tutar, const QString &tarih,
                const QString &birim = QStringLiteral("TL"))
    {
        // For voucher 1 with a total of 1000: FISLER gets ODENEN 100 and KALAN 900, note 10 is the
        // paid down payment, note 11 the open 900, and collection 1 puts 50 on note 11.
        const int no = ++m_sonFis;
        const QString f = QString::number(no), c = QString::number(cariNo);
        // Chained arg() fills the lowest placeholder left: the first call fills %1 to %4 together,
        // then %5, %6 and %7 in turn.
        db->sql(QStringLiteral("INSERT INTO FISLER (FIS_NO, CARI_NO, FIS_NUM, TARIH, TUTAR, "
                               "ODENEN, KALAN, ADET, BIRIM) VALUES (%1, %2, '%3', '%4', %5, 100, "
                               "%6, 1, '%7')")
                    .arg(f, c, num, tarih)
                    .arg(tutar)
                    .arg(tutar - 100)
                    .arg(birim));
        // The down payment: S_NO '1', 100 owed and 100 collected, nothing left, DURUM 0.
        db->sql(QStringLiteral("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, "
                               "KALAN, DURUM, TAKSIT) VALUES (%1, '1', %2, %3, 100, 100, 0, 0, "
                               "'Peşinat')")
                    .arg(no * 10)
                    .arg(f, c));
        // The open note holds the rest of the total with nothing collected; both %4 places take
        // the same amount from one arg() call.
        db->sql(QStringLiteral("INSERT INTO SENET (SENET_NO, S_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, "
                               "KALAN, DURUM, TAKSIT) VALUES (%1, '2', %2, %3, %4, 0, %4, 1, "
                               "'(1/1)')")
                    .arg(no * 10 + 1)
                    .arg(f, c)
                    .arg(tutar - 100));
        // The collection of 50 sits on the open note and carries the voucher's own date.
        db->sql(QStringLiteral("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, "
                               "TARIH, GECIKME) VALUES (%1, %2, %3, 50, '%4', 0)")
                    .arg(no)
                    .arg(no * 10 + 1)
                    .arg(f, tarih));
        return no;
    }

    // Ten customers, of whom only KAYA ALİ is blacklisted ("E"); the quote, percent, underscore
    // and backslash names test the search's matching of those characters literally.
    void musterileriKur()
    {
        musteriEkle(QStringLiteral("AYŞE YILMAZ"));
        musteriEkle(QStringLiteral("BAYRAM ÖZ"));
        musteriEkle(QStringLiteral("KAYA ALİ"), QStringLiteral("E"));
        musteriEkle(QStringLiteral("MEHMET"));
        musteriEkle(QStringLiteral("O'NEIL"));
        musteriEkle(QStringLiteral("YÜZDE %50"));
        musteriEkle(QStringLiteral("YÜZDE 150"));
        musteriEkle(QStringLiteral("ALT_ÇİZGİ"));
        musteriEkle(QStringLiteral("ALTXÇİZGİ"));
        musteriEkle(QStringLiteral("TERS\\BÖLÜ"));
        // Four vouchers numbered 1 to 4, so eight notes in all: TL totals of 1000 and 600 for
        // Ayşe, 2500 for Kaya and 400 for Bayram, 4500 together; the other customers have none.
        fisEkle(musteri["AYŞE YILMAZ"], "0001", 1000, "2026-01-10");
        fisEkle(musteri["AYŞE YILMAZ"], "0002", 600, "2026-02-20");
        fisEkle(musteri["KAYA ALİ"], "0003", 2500, "2026-03-05");
        fisEkle(musteri["BAYRAM ÖZ"], "0004", 400, "2026-03-06");
    }

    // The window is built over the test database's data module and waited on until exposed, so
    // later clicks and grabs reach a shown window.
    void anaAc()
    {
        ana = std::make_unique<TAnaForm>(db->dm());
        ana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ana.get()));
    }

    // The names in the customer grid, in its order.
    QStringList listedekiler()
    {
        QStringList l;
        QTableView *v = ana->MusteriGrid->view();
        const int k = ana->MusteriGrid->kolonIndeksi("CARI_ADI");
        for (int r = 0; r < v->model()->rowCount(); ++r)
            l << v->model()->index(r, k).data().toString();
        return l;
    }
    // Read from the dataset rather than the grid and sorted, so the comparisons do not depend on
    // the grid's order.
    QStringList fisNumaralari()
    {
        QStringList l;
        for (int r = 0; r < fis()->recordCount(); ++r)
            l << fis()->value(r, fis()->fieldIndex("FIS_NUM")).toString();
        l.sort();
        return l;
    }
    // A cell of the customer grid as shown.
    QString hucre(const QString &ad, const QString &alan)
    {
        QTableView *v = ana->MusteriGrid->view();
        const int r = int(listedekiler().indexOf(ad));
        return v->model()->index(r, ana->MusteriGrid->kolonIndeksi(alan)).data().toString();
    }
    // Column 1 is the name column, as the header order checked in pencereDuzeni shows; the final
    // comparison confirms that the click moved the dataset to that customer.
    void musteriSec(const QString &ad)
    {
        QTableView *v = ana->MusteriGrid->view();
        const int r = int(listedekiler().indexOf(ad));
        QVERIFY(r >= 0);
        const QRect rect = v->visualRect(v->model()->index(r, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(cari()->asString("CARI_ADI"), ad);
    }

private slots:
    // Order of set-up: message script, command scope, numbering, then a new database.
    void init()
    {
        betik.emplace();
        komutlar.emplace();
        musteri.clear();
        m_sonCari = m_sonFis = 0;
        db = std::make_unique<TestVeritabani>();
    }
    void cleanup()
    {
        // The windows of a test capture its locals: gone before the window closes here.
        komutlar.reset();
        // Closing asks the exit question; answering Yes beforehand lets the close go through.
        if (ana && ana->isVisible()) {
            Mesaj::cevapla(Mesaj::Cevap::Evet);
            ana->close();
        }
        // The window goes before the database, and the message script last.
        ana.reset();
        db.reset();
        betik.reset();
    }

    // A customer with a TL and a USD voucher: the voucher footer and the
    // customer list's footer say one line per currency and never the mixed
    // sum; a shop with one currency sees the grids' own footers as before.
    void birimliAltToplamlar()
    {
        // Ayşe gets a third voucher of 833 in USD, so her figures and the list's span two
        // currencies.
        musterileriKur();
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')"));
        fisEkle(musteri["AYŞE YILMAZ"], "0005", 833, "2026-03-07", QStringLiteral("USD"));
        anaAc();
        musteriSec(QStringLiteral("AYŞE YILMAZ"));
        // Enabled because the rows span two currencies; with one it is off, as the end of this
        // test shows.
        QVERIFY(ana->FisBirimAltBilgisi->etkin());
        // TL is 1000 + 600 = 1600 total, 150 collected on each voucher = 300, 1300 left; USD is
        // 833, 150 and 683. Numbers are Turkish style: "." for thousands, "," for decimals.
        QCOMPARE(ana->FisBirimAltBilgisi->satirlar(),
                 QStringList({"TL 1.600,00 300,00 1.300,00", "USD 833,00 150,00 683,00"}));
        // Retried, because the footer's growth to two lines comes from layout in the event loop.
        QTRY_VERIFY(ana->FisBirimAltBilgisi->height() > 2 * ana->fontMetrics().height());
        // Over the whole list: TL 1000 + 600 + 2500 + 400 = 4500, four vouchers at 150 each = 600,
        // 3900 left; USD as for Ayşe.
        QCOMPARE(ana->MusteriBirimAltBilgisi->satirlar(),
                 QStringList({"TL 4.500,00 600,00 3.900,00", "USD 833,00 150,00 683,00"}));
        // Each customer's figures per currency, in one cell; one select for
        // the rows of a block, not one per row.
        ana->MusteriBakiyeleri->temizle();
        const int okuma = ana->MusteriBakiyeleri->okumaSayisi();
        QCOMPARE(hucre(QStringLiteral("AYŞE YILMAZ"), QStringLiteral("BAKIYE")),
                 QStringLiteral("1.300,00 TL · 683,00 USD"));
        QCOMPARE(hucre(QStringLiteral("AYŞE YILMAZ"), QStringLiteral("BORC")),
                 QStringLiteral("1.600,00 TL · 833,00 USD"));
        QCOMPARE(hucre(QStringLiteral("KAYA ALİ"), QStringLiteral("ALACAK")),
                 QStringLiteral("150,00 TL"));
        // A customer with no vouchers shows a plain "0,00", with no currency.
        QCOMPARE(hucre(QStringLiteral("MEHMET"), QStringLiteral("BAKIYE")), QStringLiteral("0,00"));
        // Four cells of three customers cost a single further read.
        QCOMPARE(ana->MusteriBakiyeleri->okumaSayisi(), okuma + 1);
        // A search lists its customers' vouchers only.
        ana->AraEdit->setText(QStringLiteral("KAYA"));
        QCOMPARE(ana->MusteriBirimAltBilgisi->satirlar(),
                 QStringList({"TL 2.500,00 150,00 2.350,00"}));
        ana->AraEdit->setText(QString());
        // The footers as drawn: no mixed figure anywhere in them.
        QTest::qWait(50);
        const QImage resim = ana->grab().toImage();
        // Setting KELVASA_ANA_PNG to a folder saves the grabbed window there for a look by eye.
        if (const QString k = qEnvironmentVariable("KELVASA_ANA_PNG"); !k.isEmpty())
            resim.save(k + QStringLiteral("/ana-birimli.png"));
        // 2.433,00 is 1.600,00 TL plus 833,00 USD, the mixed sum that must appear nowhere.
        for (const QString &satir :
             ana->FisBirimAltBilgisi->satirlar() + ana->MusteriBirimAltBilgisi->satirlar())
            QVERIFY2(!satir.contains(QStringLiteral("2.433,00")), qPrintable(satir));
        QVERIFY(!ana->FisBirimAltBilgisi->satirlar().join(u' ').contains("2.433,00"));

        // Back to one currency: the grids' own footers.
        db->sql(QStringLiteral("DELETE FROM FISLER WHERE BIRIM = 'USD'"));
        db->sql(QStringLiteral("DELETE FROM PARABIRIM WHERE SIMGESI = 'USD'"));
        ana->HepsiBtn->click();
        musteriSec(QStringLiteral("AYŞE YILMAZ"));
        QVERIFY(!ana->FisBirimAltBilgisi->etkin());
        QVERIFY(ana->FisBirimAltBilgisi->satirlar().isEmpty());
        QCOMPARE(ana->FisGrid->altToplamMetni(QStringLiteral("TUTAR")), QStringLiteral("1.600,00"));
        QVERIFY(!ana->MusteriBirimAltBilgisi->etkin());
        // 4.500,00 is the four TL vouchers again, now in the grid's own footer.
        QCOMPARE(ana->MusteriGrid->altToplamMetni(QStringLiteral("BORC")),
                 QStringLiteral("4.500,00"));
        // With one currency the balance cell carries no currency name.
        QCOMPARE(hucre(QStringLiteral("AYŞE YILMAZ"), QStringLiteral("BAKIYE")),
                 QStringLiteral("1.300,00"));
    }

    // A customer's figures in two currencies are never cut: a money column
    // narrower than them (as a layout saved in a one-currency time left it)
    // widens to them once they are read.
    void ikiBirimliHucrelerKesilmez()
    {
        // A USD total of 833333 makes cell texts far wider than 70 pixels.
        musterileriKur();
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')"));
        fisEkle(musteri["AYŞE YILMAZ"], "0005", 833333, "2026-03-07", QStringLiteral("USD"));
        anaAc();
        QTableView *v = ana->MusteriGrid->view();
        // Each money column is narrowed as a saved one-currency layout might leave it.
        for (const char *alan : {"BORC", "ALACAK", "BAKIYE"})
            v->setColumnWidth(ana->MusteriGrid->kolonIndeksi(QLatin1String(alan)), 70);
        // Balances are cleared and the viewport repainted so they are read again, which is when
        // the columns widen.
        ana->MusteriBakiyeleri->temizle();
        v->viewport()->update();
        for (const char *alan : {"BORC", "ALACAK", "BAKIYE"}) {
            const int kolon = ana->MusteriGrid->kolonIndeksi(QLatin1String(alan));
            const QString metin = hucre(QStringLiteral("AYŞE YILMAZ"), QLatin1String(alan));
            QVERIFY2(metin.contains(QStringLiteral(" USD")), qPrintable(metin));
            // Retried until the column fits its text plus 8 pixels; the message names the column,
            // its width and the text.
            QTRY_VERIFY2(v->columnWidth(kolon) >= v->fontMetrics().horizontalAdvance(metin) + 8,
                         qPrintable(QStringLiteral("%1: %2 px for '%3'")
                                        .arg(QLatin1String(alan))
                                        .arg(v->columnWidth(kolon))
                                        .arg(metin)));
        }
        // A column wider than its figures stays as the clerk left it.
        const int kara = ana->MusteriGrid->kolonIndeksi(QStringLiteral("BORC"));
        // 400 pixels is wider than any of these texts, so nothing should change it.
        v->setColumnWidth(kara, 400);
        ana->MusteriBakiyeleri->temizle();
        v->viewport()->update();
        QTest::qWait(50);
        QCOMPARE(v->columnWidth(kara), 400);
    }

    // While a window is open over the main window, the footers under both
    // lists keep showing their figures per currency.
    void altBilgilerPencereAcikkenGorunur()
    {
        // Same data as birimliAltToplamlar: Ayşe with a TL and a USD voucher.
        musterileriKur();
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')"));
        fisEkle(musteri["AYŞE YILMAZ"], "0005", 833, "2026-03-07", QStringLiteral("USD"));
        anaAc();
        musteriSec(QStringLiteral("AYŞE YILMAZ"));
        // What the footers compute, kept to compare with what they draw.
        const QStringList musteriler = ana->MusteriBirimAltBilgisi->satirlar();
        const QStringList fisler = ana->FisBirimAltBilgisi->satirlar();
        QCOMPARE(fisler.size(), 2);
        QTest::qWait(50);
        // A grab forces a paint, which is when the footers record the lines they drew.
        ana->grab();
        QCOMPARE(ana->MusteriBirimAltBilgisi->cizilenSatirlar(), musteriler);
        QCOMPARE(ana->FisBirimAltBilgisi->cizilenSatirlar(), fisler);
        // modalda runs the first function to open the customer card and the second while the card
        // is open; when it returns false the test stops here.
        if (!modalda<TMusForm>(
                [&] { ana->MusteriKartiBtn->click(); },
                [&](TMusForm *kart) {
                    // Time for the card to appear over the main window before the grab.
                    QTest::qWait(100);
                    ana->grab();
                    QCOMPARE(ana->MusteriBirimAltBilgisi->cizilenSatirlar(), musteriler);
                    QCOMPARE(ana->FisBirimAltBilgisi->cizilenSatirlar(), fisler);
                    // The lists change under the window, whose rows are not
                    // painted while it covers them: the footers read their
                    // sums again all the same, and show figures meanwhile.
                    ana->MusteriGrid->view()->viewport()->setUpdatesEnabled(false);
                    ana->FisGrid->view()->viewport()->setUpdatesEnabled(false);
                    // The USD voucher goes from 833 to 1833.
                    db->sql(QStringLiteral("UPDATE FISLER SET TUTAR = TUTAR + 1000 WHERE "
                                           "BIRIM = 'USD'"));
                    // The customer dataset is refreshed and the voucher dataset reopened so both
                    // reread the database.
                    cari()->refresh();
                    fis()->close();
                    fis()->open();
                    ana->grab();
                    QVERIFY(!ana->MusteriBirimAltBilgisi->cizilenSatirlar().isEmpty());
                    QVERIFY(!ana->FisBirimAltBilgisi->cizilenSatirlar().isEmpty());
                    QTRY_VERIFY((ana->grab(),
                                 ana->FisBirimAltBilgisi->cizilenSatirlar().value(1).startsWith(
                                     QStringLiteral("USD 1.833,00"))));
                    QTRY_VERIFY((ana->grab(),
                                 ana->MusteriBirimAltBilgisi->cizilenSatirlar().value(1).startsWith(
                                     QStringLiteral("USD 1.833,00"))));
                    // Painting is switched back on before the card closes, for the rest of the
                    // test.
                    ana->MusteriGrid->view()->viewport()->setUpdatesEnabled(true);
                    ana->FisGrid->view()->viewport()->setUpdatesEnabled(true);
                    kart->KapatBtn->click();
                }))
            return;
        // After the card closes, drawn lines and computed lines agree again.
        QTest::qWait(50);
        ana->grab();
        QCOMPARE(ana->MusteriBirimAltBilgisi->cizilenSatirlar(),
                 ana->MusteriBirimAltBilgisi->satirlar());
        QCOMPARE(ana->FisBirimAltBilgisi->cizilenSatirlar(), ana->FisBirimAltBilgisi->satirlar());
    }

    void pencereDuzeni()
    {
        musterileriKur();
        anaAc();
        // The title carries the version text from SurumMetni.
        QCOMPARE(ana->windowTitle(), QStringLiteral("Nervio Yazılım Dorvani .:: Sürüm ") +
                                         SurumMetni() + QStringLiteral(" ::."));
        QTabWidget *k = ana->KomutCubugu;
        QCOMPARE(k->count(), 3);
        QCOMPARE(k->currentIndex(), 0);
        // Three page titles joined with "|" compare in one step.
        QCOMPARE(k->tabText(0) + u'|' + k->tabText(1) + u'|' + k->tabText(2),
                 QStringLiteral("İşlemler|Raporlar|Servis"));
        QCOMPARE(sayfaDugmeleri(k, 0),
                 QStringList({"Müşteri Kartı Aç", "Senet Ekle", "Taksit Analizi", "Tarih Kilitleme",
                              "Genel Durum", "Hakkında", "KAPAT"}));
        QCOMPARE(sayfaDugmeleri(k, 1), QStringList({"Vade Listesi", "Tahsilat Listesi",
                                                    "Geciken Ödemeler", "Hakkında", "KAPAT"}));
        QCOMPARE(sayfaDugmeleri(k, 2),
                 QStringList({"Ayarlar", "Firma Bilgileri", "Para Birimleri", "Senet Ayarları",
                              "Yedek Servisi", "Kullanıcılar", "Müşteri Aktarımı", "Kayıt Geçmişi",
                              "Hakkında", "KAPAT"}));
        QCOMPARE(eylemMetinleri(ana->MusteriMenu),
                 QStringList({"Müşteri Kartını Aç", "Senet Ekle", "Taksit Analizi",
                              "Cari Hesap Ekstresi", "-", "Vade Listesi", "-", "Ayarlar",
                              "Firma Bilgileri", "Senet Ayarları", "Şifre değiştir", "-",
                              "Excel Dosyasına Aktar (.xlsx)..."}));
        QCOMPARE(eylemMetinleri(eylemBul(ana->MusteriMenu, "Taksit Analizi")->menu()),
                 QStringList({"Müşteriye Özel", "Tüm Taksitler"}));
        QCOMPARE(eylemMetinleri(ana->FisMenu),
                 QStringList({"Fiş Kartını Aç", "Fiş İçeriğini Aç", "-", "Fişi Sil", "-",
                              "Excel Dosyasına Aktar (.xlsx)..."}));
        QCOMPARE(ana->FisSekmesi->tabText(0),
                 QStringLiteral("Fişlerle ilgili işlem yapmak için üzerinde sağ tıklayınız"));
        QCOMPARE(ana->MusteriBaslikLbl->text(), QStringLiteral("Müşteri Listesi"));

        QStringList basliklar;
        QTableView *v = ana->MusteriGrid->view();
        for (int i = 0; i < v->model()->columnCount(); ++i)
            basliklar << v->model()->headerData(i, Qt::Horizontal).toString() +
                             (v->isColumnHidden(i) ? QStringLiteral("(gizli)") : QString());
        // "(gizli)" marks hidden columns: both tax columns are hidden by default.
        QCOMPARE(basliklar,
                 QStringList({"Kara Liste", "Müşteri Adı", "Telefon 1", "Telefon 2", "Telefon 3",
                              "Cep Telefonu", "Vergi Dairesi(gizli)", "V.No/TC Kimlik No(gizli)",
                              "Borç", "Ödenen", "Bakiye", "Durum"}));
        basliklar.clear();
        v = ana->FisGrid->view();
        for (int i = 0; i < v->model()->columnCount(); ++i)
            basliklar << v->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(basliklar,
                 QStringList({"Fiş No", "Kayıt Tar.", "Baş.Tarihi", "Bit.Tarihi", "Adet", "Birim",
                              "Tutar", "Ödenen", "Kalan", "Açıklama", "Kefil"}));
        // The blacklist column reads as words.
        QTableView *m = ana->MusteriGrid->view();
        // Row 0 is KAYA ALİ, blacklisted and listed first, so "Evet"; row 1 is not blacklisted, so
        // "Hayır".
        QCOMPARE(m->model()->index(0, 0).data().toString(), QStringLiteral("Evet"));
        QCOMPARE(m->model()->index(1, 0).data().toString(), QStringLiteral("Hayır"));
    }

    // First with no commands registered, then again with three of them, over a newly built window.
    void komutlarPencereleriVarsaEtkin()
    {
        anaAc();
        // Nothing of the other subsystems is wired: only what this window
        // does itself is available.
        QVERIFY(ana->MusteriKartiBtn->isEnabled());
        for (QToolButton *b : {ana->SenetEkleBtn, ana->TaksitAnaliziBtn, ana->TarihKilitlemeBtn,
                               ana->VadeListesiBtn, ana->TahsilatListesiBtn, ana->AyarlarBtn,
                               ana->FirmaBilgileriBtn, ana->ParaBirimleriBtn, ana->SenetAyarlariBtn,
                               ana->YedekServisiBtn, ana->KullanicilarBtn})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        QVERIFY(!eylemBul(ana->FisMenu, "Fiş Kartını Aç")->isEnabled());
        QVERIFY(!eylemBul(ana->FisMenu, "Fiş İçeriğini Aç")->isEnabled());
        // Deleting a voucher is done by the window itself, so it is enabled with nothing
        // registered.
        QVERIFY(eylemBul(ana->FisMenu, "Fişi Sil")->isEnabled());
        QVERIFY(!eylemBul(ana->MusteriMenu, "Şifre değiştir")->isEnabled());
        QVERIFY(eylemBul(ana->MusteriMenu, "Müşteri Kartını Aç")->isEnabled());
        // The exit question is answered Yes so the close goes through.
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        ana->close();
        // The window is dropped so that the next one is built after the registrations below.
        ana.reset();

        QStringList acilan;
        // The handlers only note which command reached them; they capture acilan by reference, and
        // cleanup drops the command scope before this function's locals would matter.
        komutlar->kaydet(Komut::SenetEkle, [&](const KomutIstegi &) { acilan << "senet"; });
        komutlar->kaydet(Komut::MusteriyeOzelAnaliz,
                         [&](const KomutIstegi &) { acilan << "özel"; });
        komutlar->kaydet(Komut::Ayarlar, [&](const KomutIstegi &) { acilan << "ayar"; });
        // One customer, so there is a selected customer for the commands that need one.
        musteriEkle(QStringLiteral("MEHMET"));
        anaAc();
        QVERIFY(ana->SenetEkleBtn->isEnabled());
        QVERIFY(ana->TaksitAnaliziBtn->isEnabled());
        QVERIFY(ana->AyarlarBtn->isEnabled());
        QVERIFY(!ana->VadeListesiBtn->isEnabled());
        ana->SenetEkleBtn->click();
        eylemBul(ana->MusteriMenu, "Senet Ekle")->trigger();
        eylemBul(ana->MusteriMenu, "Müşteriye Özel")->trigger();
        // "Tüm Taksitler" has no handler, so it stays off while its sibling in the same submenu is
        // on.
        QVERIFY(!eylemBul(ana->MusteriMenu, "Tüm Taksitler")->isEnabled());
        eylemBul(ana->MusteriMenu, "Ayarlar")->trigger();
        ana->AyarlarBtn->click();
        // Button and menu item reach the same handler, in the order they were used.
        QCOMPARE(acilan, QStringList({"senet", "senet", "özel", "ayar", "ayar"}));
    }

    void durumCubugu()
    {
        // The lock date is stored as 2026-02-01 and must show day first in the label and the
        // session.
        db->sql("UPDATE AYAR SET ONAY_TARIHI = '2026-02-01'");
        anaAc();
        QCOMPARE(ana->BaglantiLbl->text(), QStringLiteral("SERVER"));
        QCOMPARE(ana->KullaniciLbl->text(), QStringLiteral("Kullanıcı : NERVIO / Yönetici mi : E"));
        QCOMPARE(ana->OnayTarihiLbl->text(), QStringLiteral("Onay Tarihi : 01.02.2026"));
        QCOMPARE(Dm->Oturum.OnayTarihi, QStringLiteral("01.02.2026"));
        const QDate bugun = QDate::currentDate();
        // A first check of two digits, a separator, two digits, a separator, four digits; the
        // exact format is compared after it.
        QVERIFY(QRegularExpression("^\\d\\d\\D\\d\\d\\D\\d{4}$")
                    .match(ana->TarihLbl->text())
                    .hasMatch());
        QVERIFY(ana->TarihLbl->text().endsWith(QString::number(bugun.year())));
        // Day first, as a Turkish clerk reads a date.
        QCOMPARE(ana->TarihLbl->text(), bugun.toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(ana->TarihLbl->text().startsWith(
            QStringLiteral("%1.").arg(bugun.day(), 2, 10, QChar(u'0'))));
        // The clock shows hours, minutes and seconds, two digits each.
        QVERIFY(
            QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(ana->SaatLbl->text()).hasMatch());
    }

    void onayTarihiYoksaBos()
    {
        // A session value set before the window opens; the window replaces it with what the
        // database holds, which in a fresh database is nothing.
        Dm->Oturum.OnayTarihi = QStringLiteral("01.01.2020");
        anaAc();
        QCOMPARE(Dm->Oturum.OnayTarihi, QString());
        QCOMPARE(ana->OnayTarihiLbl->text(), QStringLiteral("Onay Tarihi : "));
    }

    void baslangictaIlkMusteriSecili()
    {
        // Ten customers; the window selects the first row at start.
        musterileriKur();
        anaAc();
        // Blacklisted customers come first.
        QCOMPARE(listedekiler().first(), QStringLiteral("KAYA ALİ"));
        QCOMPARE(cari()->asString("CARI_ADI"), QStringLiteral("KAYA ALİ"));
        QCOMPARE(ana->SeciliMusteriLbl->text(), QStringLiteral("KAYA ALİ"));
        // The vouchers follow the selected customer: only Kaya's 0003.
        QCOMPARE(fisNumaralari(), QStringList{"0003"});
        QCOMPARE(listedekiler().size(), 10);
        QCOMPARE(ana->MusteriGrid->view()->currentIndex().row(), 0);
    }

    // Each row gives what is typed, what the line then shows (capitalised by Turkish rules: i to
    // İ, ı to I) and the names found, sorted.
    void arama_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("a ve y") << "ay"
                                << "AY" << QStringList({"AYŞE YILMAZ", "BAYRAM ÖZ", "KAYA ALİ"});
        // The dotted capital İ is what lets "ali" match "KAYA ALİ".
        QTest::newRow("küçük i") << "ali"
                                 << "ALİ" << QStringList({"KAYA ALİ"});
        QTest::newRow("tek tırnak") << "'"
                                    << "'" << QStringList({"O'NEIL"});
        QTest::newRow("tırnak ve harf") << "o'n"
                                        << "O'N" << QStringList({"O'NEIL"});
        // "%" matches only the literal percent sign, so "YÜZDE 150" stays out.
        QTest::newRow("yüzde işareti") << "%"
                                       << "%" << QStringList({"YÜZDE %50"});
        QTest::newRow("yüzde ve rakam") << "%5"
                                        << "%5" << QStringList({"YÜZDE %50"});
        // "_" matches only a literal underscore, so "ALTXÇİZGİ" stays out.
        QTest::newRow("alt çizgi") << "t_"
                                   << "T_" << QStringList({"ALT_ÇİZGİ"});
        QTest::newRow("ters bölü") << "\\"
                                   << "\\" << QStringList({"TERS\\BÖLÜ"});
        QTest::newRow("ortada") << "yıl"
                                << "YIL" << QStringList({"AYŞE YILMAZ"});
        QTest::newRow("yok") << "zzz"
                             << "ZZZ" << QStringList();
        // Fifty characters with no match, plain and all percent signs.
        QTest::newRow("uzun") << QString(50, u'x') << QString(50, u'X') << QStringList();
        QTest::newRow("uzun, kaçışlı") << QString(50, u'%') << QString(50, u'%') << QStringList();
    }
    void arama()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, gorunen);
        QFETCH(QStringList, bulunan);
        musterileriKur();
        anaAc();
        yaz(ana->AraEdit, yazilan);
        QCOMPARE(ana->AraEdit->text(), gorunen);
        // No search text here should produce a message.
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join("; ")));
        QStringList l = listedekiler();
        l.sort();
        QCOMPARE(l, bulunan);
        // The dataset holds exactly the listed customers.
        QCOMPARE(cari()->recordCount(), bulunan.size());
        // With nobody found there are no vouchers and no selected name.
        if (bulunan.isEmpty()) {
            QCOMPARE(fis()->recordCount(), 0);
            QCOMPARE(ana->SeciliMusteriLbl->text(), QString());
            return;
        }
        // The first customer in the list's order is selected; the vouchers
        // are his.
        const QString ilk = listedekiler().first();
        QCOMPARE(cari()->asString("CARI_ADI"), ilk);
        QCOMPARE(ana->SeciliMusteriLbl->text(), ilk);
        // The voucher grid shows as many vouchers as the database holds for the first customer,
        // and all of them are his.
        QCOMPARE(
            sayi(
                QStringLiteral("SELECT COUNT(*) FROM FISLER WHERE CARI_NO = %1").arg(musteri[ilk])),
            fis()->recordCount());
        for (int r = 0; r < fis()->recordCount(); ++r)
            QCOMPARE(fis()->value(r, fis()->fieldIndex("CARI_NO")).toInt(), musteri[ilk]);
    }

    void hepsi()
    {
        musterileriKur();
        anaAc();
        // "ay" leaves three customers: AYŞE YILMAZ, BAYRAM ÖZ and KAYA ALİ.
        yaz(ana->AraEdit, QStringLiteral("ay"));
        QCOMPARE(listedekiler().size(), 3);
        ana->HepsiBtn->click();
        QCOMPARE(ana->AraEdit->text(), QString());
        QCOMPARE(listedekiler().size(), 10);
        // After Hepsi the query has no condition at all.
        QCOMPARE(cari()->selectSql(), QStringLiteral("SELECT * FROM CARI"));
        QCOMPARE(cari()->asString("CARI_ADI"), listedekiler().first());
        // Customers added elsewhere show up on "Hepsi" also without a search.
        musteriEkle(QStringLiteral("ZEKİ"));
        ana->HepsiBtn->click();
        QCOMPARE(listedekiler().size(), 11);
    }

    // Any search text runs: one that no stored name can hold finds nobody.
    void aramaHerMetniKaldirir_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("124 yüzde işareti") << QString(124, u'%') << QStringList();
        QTest::newRow("130 alt çizgi") << QString(130, u'_') << QStringList();
        QTest::newRow("124 Türkçe harf") << QString(124, u'Ş') << QStringList();
        QTest::newRow("uzun paragraf") << QStringLiteral("AYŞE ").repeated(60) << QStringList();
        QTest::newRow("emoji") << QString::fromUtf8("AYŞE \xF0\x9F\x98\x80") << QStringList();
        QTest::newRow("yalnız emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << QStringList();
        QTest::newRow("çince") << QStringLiteral("张伟") << QStringList();
        QTest::newRow("yunanca") << QStringLiteral("ΑΛΦΑ") << QStringList();
        QTest::newRow("sütun kadar kaçışlı") << QString(50, u'_') << QStringList();
        QTest::newRow("sığan Türkçe") << QStringLiteral("AYŞE") << QStringList{"AYŞE YILMAZ"};
        QTest::newRow("kod sayfasındaki işaret") << QStringLiteral("€") << QStringList();
    }
    // The list is opened directly, with no window, and must open for every text; names are read in
    // the dataset's order.
    void aramaHerMetniKaldirir()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, bulunan);
        musterileriKur();
        MusteriListesiniAc(db->dm(), aranan);
        QVERIFY(cari()->isOpen());
        QStringList l;
        for (int r = 0; r < cari()->recordCount(); ++r)
            l << cari()->value(r, cari()->fieldIndex("CARI_ADI")).toString();
        QCOMPARE(l, bulunan);
    }

    // Typed into the search line, a character the database cannot keep is
    // refused with a message; the search goes on with what was typed before.
    void aramayaSigmayanKarakterYazilamaz()
    {
        // "ay" first, leaving three customers listed.
        musterileriKur();
        anaAc();
        yaz(ana->AraEdit, QStringLiteral("ay"));
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // The emoji is sent in one event, not through yaz, which would split it into two surrogate
        // halves.
        QTest::sendKeyEvent(QTest::Press, ana->AraEdit, Qt::Key_unknown, emoji, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, ana->AraEdit, Qt::Key_unknown, emoji, Qt::NoModifier);
        yaz(ana->AraEdit, QStringLiteral("张"));
        // Both characters are refused, and the line still holds "AY".
        QCOMPARE(ana->AraEdit->text(), QStringLiteral("AY"));
        // One warning for each refused character, in the order typed, each text made by
        // KarakterUyarisi.
        QCOMPARE(Mesaj::metinler(), (QStringList{KarakterUyarisi(emoji), KarakterUyarisi("张")}));
        // The list is still the one found for "AY".
        QCOMPARE(listedekiler().size(), 3);
    }

    // With no customer found, every voucher command must do nothing and ask nothing.
    void bulunamayincaFisKomutlariBirSeyYapmaz()
    {
        musterileriKur();
        int acilan = 0;
        komutlar->kaydet(Komut::FisKarti, [&](const KomutIstegi &) { ++acilan; });
        komutlar->kaydet(Komut::FisIcerigi, [&](const KomutIstegi &) { ++acilan; });
        // Nobody to sell to: no voucher window, so no voucher without a customer.
        komutlar->kaydet(Komut::SenetEkle, [&](const KomutIstegi &) { ++acilan; });
        anaAc();
        yaz(ana->AraEdit, QStringLiteral("yok böyle"));
        QCOMPARE(cari()->recordCount(), 0);
        QCOMPARE(fis()->recordCount(), 0);
        // Nothing is asked: a question would show among the messages.
        for (const char *m : {"Fiş Kartını Aç", "Fiş İçeriğini Aç", "Fişi Sil"})
            eylemBul(ana->FisMenu, QString::fromUtf8(m))->trigger();
        // A double click on the empty grid, which for a voucher would open its contents.
        ciftTikla(ana->FisGrid->view(), QPoint(20, 10));
        ana->SenetEkleBtn->click();
        eylemBul(ana->MusteriMenu, "Senet Ekle")->trigger();
        QCOMPARE(acilan, 0);
        QVERIFY(Mesaj::metinler().isEmpty());
        // All four vouchers remain: the delete command did nothing.
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER"), 4);
    }

    void listelerMusteriyiIzler()
    {
        musterileriKur();
        anaAc();
        // Ayşe's two vouchers, 1000 and 600.
        musteriSec(QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(ana->SeciliMusteriLbl->text(), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(fisNumaralari(), QStringList({"0001", "0002"}));
        // Footer sums are the vouchers' amounts as the database keeps them.
        const QString ayse = QString::number(musteri["AYŞE YILMAZ"]);
        // 160000 kuruş is 1600.00, the two totals together.
        QCOMPARE(ana->FisGrid->toplamKurus("TUTAR"), 160000);
        QCOMPARE(ana->FisGrid->toplamKurus("ODENEN"),
                 kurus(db->deger("SELECT SUM(ODENEN) FROM FISLER WHERE CARI_NO = " + ayse)));
        QCOMPARE(ana->FisGrid->toplamKurus("KALAN"),
                 kurus(db->deger("SELECT SUM(KALAN) FROM FISLER WHERE CARI_NO = " + ayse)));
        // Collected and remaining add up to the total.
        QCOMPARE(ana->FisGrid->toplamKurus("ODENEN") + ana->FisGrid->toplamKurus("KALAN"), 160000);
        musteriSec(QStringLiteral("MEHMET"));
        QCOMPARE(fisNumaralari(), QStringList());
        // MEHMET has no vouchers, so the footer sum is 0.
        QCOMPARE(ana->FisGrid->toplamKurus("TUTAR"), 0);
        musteriSec(QStringLiteral("BAYRAM ÖZ"));
        QCOMPARE(fisNumaralari(), QStringList{"0004"});
        // The customer footer equals the sums over the whole CARI table, since every customer is
        // listed.
        QCOMPARE(ana->MusteriGrid->toplamKurus("BORC"),
                 kurus(db->deger("SELECT SUM(BORC) FROM CARI")));
        QCOMPARE(ana->MusteriGrid->toplamKurus("ALACAK"),
                 kurus(db->deger("SELECT SUM(ALACAK) FROM CARI")));
        QCOMPARE(ana->MusteriGrid->toplamKurus("BAKIYE"),
                 kurus(db->deger("SELECT SUM(BAKIYE) FROM CARI")));
    }

    // Each row sets the approval flag, the lock date stored in AYAR, the answer to the question,
    // the messages expected, and whether voucher 0001 (dated 2026-01-10) is gone.
    void fisiSil_data()
    {
        QTest::addColumn<QString>("onaySistemi");
        QTest::addColumn<QString>("kilit");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("silindi");
        const QString soru =
            QStringLiteral("Bu Fişle birlikte senetleride silinecektir. Emin misiniz ?");
        const QString kilitli = QStringLiteral("Kilitlenmiş tarih öncesinde fişi silemezsiniz..");
        // The answers are stored as int and turned back into Mesaj::Cevap in the test.
        const int evet = int(Mesaj::Cevap::Evet), hayir = int(Mesaj::Cevap::Hayir);
        // A lock on the voucher's own day or later refuses the delete without asking.
        QTest::newRow("kilit günü") << "E"
                                    << "2026-01-10" << evet << QStringList{kilitli} << false;
        QTest::newRow("kilit sonrası") << "E"
                                       << "2026-02-01" << evet << QStringList{kilitli} << false;
        // A lock one day before the voucher lets it be asked and deleted.
        QTest::newRow("kilit öncesi gün") << "E"
                                          << "2026-01-09" << evet << QStringList{soru} << true;
        // With the flag "H" the lock date is not applied.
        QTest::newRow("onay sistemi yok") << "H"
                                          << "2026-02-01" << evet << QStringList{soru} << true;
        // No lock date: the question is asked and Yes deletes.
        QTest::newRow("kilit tarihi yok") << "E" << QString() << evet << QStringList{soru} << true;
        QTest::newRow("hayır") << "E"
                               << "2026-01-09" << hayir << QStringList{soru} << false;
    }
    void fisiSil()
    {
        QFETCH(QString, onaySistemi);
        QFETCH(QString, kilit);
        QFETCH(int, cevap);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, silindi);
        musterileriKur();
        // An empty lock leaves AYAR as the fresh database has it.
        if (!kilit.isEmpty())
            db->sql("UPDATE AYAR SET ONAY_TARIHI = '" + kilit + "'");
        // The approval flag is set in the session before the window opens.
        Dm->Oturum.AktifKullanici.OnaySistemi = onaySistemi;
        anaAc();
        musteriSec(QStringLiteral("AYŞE YILMAZ"));
        // The cursor moves to voucher 0001, whose number is kept for the counts below.
        QVERIFY(fis()->locate("FIS_NUM", "0001"));
        const int fisNo = int(fis()->asInteger("FIS_NO"));
        // The answer is queued before the delete asks.
        Mesaj::cevapla(Mesaj::Cevap(cevap));
        eylemBul(ana->FisMenu, "Fişi Sil")->trigger();
        QCOMPARE(Mesaj::metinler(), mesajlar);
        // A refusal is titled ".::!::.", a question ".:: ? ::.".
        QCOMPARE(Mesaj::gosterilenler().first().baslik, mesajlar.first().startsWith("Kilit")
                                                            ? QStringLiteral(".::!::.")
                                                            : QStringLiteral(".:: ? ::."));
        const QString f = QString::number(fisNo);
        const int kalan = silindi ? 0 : 1;
        // A voucher has one row, two notes and one collection, so each count is 0 once it is gone.
        QCOMPARE(sayi("SELECT COUNT(*) FROM FISLER WHERE FIS_NO = " + f), kalan);
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET WHERE FIS_NO = " + f), 2 * kalan);
        QCOMPARE(sayi("SELECT COUNT(*) FROM TAHSILAT WHERE FIS_NO = " + f), kalan);
        QCOMPARE(fisNumaralari(), silindi ? QStringList{"0002"} : QStringList({"0001", "0002"}));
        // The other vouchers keep their notes; the customer row shows the
        // database's new totals.
        QCOMPARE(sayi("SELECT COUNT(*) FROM SENET"), silindi ? 6 : 8);
        // The customer row in the window holds the BORC the database now has.
        QCOMPARE(cari()->asKurus("BORC"),
                 kurus(db->deger(QStringLiteral("SELECT BORC FROM CARI WHERE CARI_NO = %1")
                                     .arg(musteri["AYŞE YILMAZ"]))));
        // 60000 kuruş is the 600 voucher that remains.
        QCOMPARE(ana->FisGrid->toplamKurus("TUTAR"), silindi ? 60000 : 160000);
    }

    // Admin flag "E", "H" or empty, reached through the KAYIT button or the "Şifre değiştir" menu
    // item.
    void kullanicilar_data()
    {
        QTest::addColumn<QString>("yonetici");
        QTest::addColumn<bool>("menuden");
        QTest::newRow("yönetici, düğme") << "E" << false;
        QTest::newRow("yönetici, menü") << "E" << true;
        QTest::newRow("yönetici değil, düğme") << "H" << false;
        QTest::newRow("yönetici değil, menü") << "H" << true;
        QTest::newRow("bayrak boş, menü") << "" << true;
    }
    void kullanicilar()
    {
        QFETCH(QString, yonetici);
        QFETCH(bool, menuden);
        int acildi = 0;
        // The users window switches the user's own approval flag on.
        komutlar->kaydet(Komut::Kullanicilar, [&](const KomutIstegi &) {
            ++acildi;
            db->sql("UPDATE USERS SET ONAY_SISTEMI = 'E' WHERE USER_ID = 1");
        });
        Dm->Oturum.AktifKullanici.Yonetici = yonetici;
        Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("H");
        anaAc();
        // The status line is kept to show that neither path changes it.
        const QString durum = ana->KullaniciLbl->text();
        if (menuden)
            eylemBul(ana->MusteriMenu, "Şifre değiştir")->trigger();
        else
            ana->KullanicilarBtn->click();
        if (yonetici == "E") {
            QCOMPARE(acildi, 1);
            QVERIFY(Mesaj::metinler().isEmpty());
            // The session took the flag the handler wrote.
            QCOMPARE(Dm->Oturum.AktifKullanici.OnaySistemi, QStringLiteral("E"));
        } else {
            QCOMPARE(acildi, 0);
            QCOMPARE(Mesaj::metinler(),
                     QStringList{"Kullanıcı Tanımlarını Sadece Yönetici Değiştirebilir.."});
            QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".::!::."));
            // Refused: the handler never ran, so the session keeps "H".
            QCOMPARE(Dm->Oturum.AktifKullanici.OnaySistemi, QStringLiteral("H"));
        }
        QCOMPARE(ana->KullaniciLbl->text(), durum);
    }

    void listelerExceleAktarilir()
    {
        musterileriKur();
        anaAc();
        // Each sheet is written into a temporary folder.
        QTemporaryDir dir;
        // Ctrl+E on each list writes the whole list as a sheet named after it.
        const QList<QPair<DataGrid *, QString>> listeler = {
            {ana->MusteriGrid, QStringLiteral("Müşteri Listesi")},
            {ana->FisGrid, QStringLiteral("Fişler")}};
        for (const auto &[grid, ad] : listeler) {
            const QString yol = dir.filePath(ad + QStringLiteral(".xlsx"));
            // The file path is queued as the save dialog's answer.
            Diyalog::cevapla(yol);
            grid->view()->setFocus();
            // The shortcut goes to the focused list view.
            QTest::keyClick(grid->view(), Qt::Key_E, Qt::ControlModifier);
            QVERIFY2(QFile::exists(yol), qPrintable(ad));
            const TabloVerisi v = XlsxOku(yol);
            QVERIFY(v.gecerli());
            // Column 1 of the header: customers start with "Kara Liste", vouchers with "Fiş No".
            QCOMPARE(v.satirlar.first().value(1), grid == ana->MusteriGrid
                                                      ? QStringLiteral("Müşteri Adı")
                                                      : QStringLiteral("Kayıt Tar."));
            // The header, every row, and the totals under them.
            QCOMPARE(v.satirlar.size(), 1 + grid->dataset()->recordCount() + 1);
        }
        // One save dialog for each list.
        QCOMPARE(Diyalog::sorulanlar().size(), 2);
    }

    // With a TL and a USD voucher the customer list's sheet holds what the list shows: each
    // of Borç, Ödenen and Bakiye a column per currency, each totalled on its own; no cell
    // adds TL and USD. A search exports its own customers' currencies; a one-currency shop
    // gets the columns as they are.
    void birimliListeExceleAktarilir()
    {
        // Ayşe with TL and USD vouchers, as in birimliAltToplamlar.
        musterileriKur();
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD')"));
        fisEkle(musteri["AYŞE YILMAZ"], "0005", 833, "2026-03-07", QStringLiteral("USD"));
        anaAc();
        QTemporaryDir dir;
        // Each row's cells as "value" (a formula as "=formula:stored value").
        const char *betik = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
def cell(c, v):
    if c.value is None: return ""
    if c.data_type == "f": return c.value + ":" + str(v.value)
    return str(c.value)
print(json.dumps([[cell(c, v) for c, v in zip(r, vr)]
                  for r, vr in zip(ws.iter_rows(), wv.iter_rows())], ensure_ascii=False))
)";
        // Exports the customer list through Ctrl+E to the given name and reads the sheet back as
        // rows of text.
        auto aktar = [&](const QString &ad) {
            const QString yol = dir.filePath(ad + QStringLiteral(".xlsx"));
            Diyalog::cevapla(yol);
            ana->MusteriGrid->view()->setFocus();
            QTest::keyClick(ana->MusteriGrid->view(), Qt::Key_E, Qt::ControlModifier);
            QList<QStringList> satirlar;
            // openpyxlIleOku runs the script on the file and gives its printed JSON, an array of
            // rows.
            for (const QJsonValue &r : openpyxlIleOku(betik, yol).array()) {
                QStringList l;
                for (const QJsonValue &c : r.toArray())
                    l << c.toString();
                satirlar << l;
            }
            return satirlar;
        };
        // The row whose column 1 holds the name, or an empty list if none does.
        auto satiri = [](const QList<QStringList> &l, const QString &ad) {
            for (const QStringList &r : l)
                if (r.value(1) == ad)
                    return r;
            return QStringList();
        };

        const QList<QStringList> hepsi = aktar(QStringLiteral("hepsi"));
        QVERIFY(!hepsi.isEmpty());
        // The hidden tax columns are left out, and each money column splits into a TL and a USD
        // column.
        QCOMPARE(hepsi.first(),
                 QStringList({"Kara Liste", "Müşteri Adı", "Telefon 1", "Telefon 2", "Telefon 3",
                              "Cep Telefonu", "Borç TL", "Borç USD", "Ödenen TL", "Ödenen USD",
                              "Bakiye TL", "Bakiye USD", "Durum"}));
        const int musteriSayisi = cari()->recordCount();
        // The header, one row per customer, and two more rows, the last of them the totals.
        QCOMPARE(hepsi.size(), 1 + musteriSayisi + 2);
        // Ayşe: 1,000 and 600 in lira, 833 in dollars, each voucher 150 paid.
        QCOMPARE(satiri(hepsi, QStringLiteral("AYŞE YILMAZ")).mid(6, 6),
                 QStringList({"1600", "833", "300", "150", "1300", "683"}));
        // Kaya has no USD voucher: his USD cells are empty, not 0.
        QCOMPARE(satiri(hepsi, QStringLiteral("KAYA ALİ")).mid(6, 6),
                 QStringList({"2500", "", "150", "", "2350", ""}));
        // A customer with no vouchers has all six cells empty.
        QCOMPARE(satiri(hepsi, QStringLiteral("MEHMET")).mid(6, 6),
                 QStringList({"", "", "", "", "", ""}));
        // The totals: each currency's column on its own, over the rows the filter shows.
        const QStringList toplam = hepsi.last();
        QCOMPARE(toplam.first(), QStringLiteral("Toplam"));
        // Row 1 is the header and customers take rows 2 to count + 1: with ten customers the range
        // is G2:G11.
        const int son = musteriSayisi + 1;
        QStringList beklenen;
        // G to L are the seventh to twelfth columns, the ones mid(6, 6) picks.
        const QStringList harfler = {"G", "H", "I", "J", "K", "L"};
        const QStringList degerler = {"4500", "833", "600", "150", "3900", "683"};
        // SUBTOTAL with 109 sums only the rows a filter leaves visible; the stored values are the
        // footer figures 4500, 833, 600, 150, 3900 and 683.
        for (int i = 0; i < 6; ++i)
            beklenen << QStringLiteral("=SUBTOTAL(109,%1%2:%1%3):%4")
                            .arg(harfler[i])
                            .arg(2)
                            .arg(son)
                            .arg(degerler[i]);
        QCOMPARE(toplam.mid(6, 6), beklenen);
        // Never a sum of two currencies: 1,600 + 833 or 4,500 + 833.
        for (const QStringList &r : hepsi)
            for (const QString &c : r)
                QVERIFY2(!c.endsWith(QLatin1String("2433")) && !c.endsWith(QLatin1String("5333")),
                         qPrintable(r.join(u'|')));

        // A search: only the currencies of the customers it lists.
        ana->AraEdit->setText(QStringLiteral("KAYA"));
        const QList<QStringList> arama = aktar(QStringLiteral("arama"));
        QCOMPARE(arama.first().mid(6), QStringList({"Borç TL", "Ödenen TL", "Bakiye TL", "Durum"}));
        // Row 1 is Kaya: 2500, 150, 2350.
        QCOMPARE(arama.value(1).mid(6, 3), QStringList({"2500", "150", "2350"}));
        ana->AraEdit->setText(QString());

        // One currency: the columns as they are.
        db->sql(QStringLiteral("DELETE FROM FISLER WHERE BIRIM = 'USD'"));
        db->sql(QStringLiteral("DELETE FROM PARABIRIM WHERE SIMGESI = 'USD'"));
        ana->HepsiBtn->click();
        const QList<QStringList> tek = aktar(QStringLiteral("tek"));
        // One currency: plain column names with no currency in them.
        QCOMPARE(tek.first().mid(6), QStringList({"Borç", "Ödenen", "Bakiye", "Durum"}));
    }

    // Only "E" counts as admin; "H" and an empty flag are refused.
    void musteriAktarimi_data()
    {
        QTest::addColumn<QString>("yonetici");
        QTest::newRow("yönetici") << "E";
        QTest::newRow("yönetici değil") << "H";
        QTest::newRow("bayrak boş") << "";
    }
    void musteriAktarimi()
    {
        QFETCH(QString, yonetici);
        int acildi = 0;
        // The import window adds a customer; the list shows it afterwards.
        komutlar->kaydet(Komut::MusteriAktarimi, [&](const KomutIstegi &) {
            ++acildi;
            // The customer's number comes from the database generator.
            db->sql("INSERT INTO CARI (CARI_NO, CARI_ADI, KARA, BORC, ALACAK, BAKIYE, DURUM) "
                    "VALUES (GEN_ID(GEN_CARI_ID, 1), 'AKTARILAN MÜŞTERİ', 'H', 0, 0, 0, 2)");
        });
        Dm->Oturum.AktifKullanici.Yonetici = yonetici;
        anaAc();
        const int once = cari()->recordCount();
        ana->MusteriAktarimiBtn->click();
        if (yonetici == "E") {
            QCOMPARE(acildi, 1);
            QVERIFY(Mesaj::metinler().isEmpty());
            // The list is read again after the import, so it holds one more customer.
            QCOMPARE(cari()->recordCount(), once + 1);
        } else {
            QCOMPARE(acildi, 0);
            QCOMPARE(Mesaj::metinler(),
                     QStringList{"Müşteri Aktarımını Sadece Yönetici Yapabilir.."});
            QCOMPARE(cari()->recordCount(), once);
        }
    }

    // The handler writes the flag and then fails on a missing table; the window must still read
    // the flag back.
    void kullanicilarHatadaDaOnayiOkur()
    {
        komutlar->kaydet(Komut::Kullanicilar, [&](const KomutIstegi &) {
            db->sql("UPDATE USERS SET ONAY_SISTEMI = 'E' WHERE USER_ID = 1");
            db->sql("SELECT * FROM TABLO_YOK");
        });
        Dm->Oturum.AktifKullanici.OnaySistemi = QStringLiteral("H");
        anaAc();
        ana->KullanicilarBtn->click();
        // Exactly one message, with the error icon.
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Hata);
        QCOMPARE(Dm->Oturum.AktifKullanici.OnaySistemi, QStringLiteral("E"));
    }

    // Only the flag "E" opens the date locking; "H" and an empty flag are refused.
    void tarihKilitleme_data()
    {
        QTest::addColumn<QString>("onaySistemi");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("E") << "E" << true;
        QTest::newRow("H") << "H" << false;
        QTest::newRow("boş") << "" << false;
    }
    void tarihKilitleme()
    {
        QFETCH(QString, onaySistemi);
        QFETCH(bool, acilir);
        int acildi = 0;
        komutlar->kaydet(Komut::TarihKilitleme, [&](const KomutIstegi &) { ++acildi; });
        Dm->Oturum.AktifKullanici.OnaySistemi = onaySistemi;
        anaAc();
        ana->TarihKilitlemeBtn->click();
        QCOMPARE(acildi, acilir ? 1 : 0);
        if (acilir) {
            QVERIFY(Mesaj::metinler().isEmpty());
        } else {
            QCOMPARE(Mesaj::metinler(),
                     QStringList{"Onay sistemi kullanılmıyor. Gerekli ayarlar yapılmamış.."});
            // This refusal is titled ".:: ! ::.", with spaces, unlike ".::!::." of the other
            // refusals.
            QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        }
    }

    void musteriKartiSonrasiYenilenir()
    {
        musterileriKur();
        anaAc();
        musteriSec(QStringLiteral("MEHMET"));
        if (!modalda<TMusForm>([&] { ana->MusteriKartiBtn->click(); },
                               [&](TMusForm *kart) {
                                   // The card opens on the selected customer.
                                   QCOMPARE(kart->CariAdiEdit->text(), QStringLiteral("MEHMET"));
                                   // Changed behind the card's back: only the re-read shows it.
                                   db->sql("UPDATE CARI SET TEL1 = '555 0101' WHERE CARI_ADI = "
                                           "'MEHMET'");
                                   kart->KapatBtn->click();
                               }))
            return;
        // The window reads the customer again once the card is closed.
        QCOMPARE(cari()->asString("TEL1"), QStringLiteral("555 0101"));
    }

    void fisIcerigiSonrasiYenilenir()
    {
        musterileriKur();
        int acildi = 0;
        // The note list records a collection of 200 on the open note.
        komutlar->kaydet(Komut::FisIcerigi, [&](const KomutIstegi &) {
            ++acildi;
            // A collection of 200 on note 11 of voucher 1, numbered 91 on the first call and 92 on
            // the second so the numbers stay distinct.
            db->sql(QStringLiteral("INSERT INTO TAHSILAT (TAHSILAT_NO, SENET_NO, FIS_NO, TUTAR, "
                                   "GECIKME) VALUES (%1, 11, 1, 200, 0)")
                        .arg(90 + acildi));
        });
        anaAc();
        musteriSec(QStringLiteral("AYŞE YILMAZ"));
        QVERIFY(fis()->locate("FIS_NO", 1));
        // Figures before the contents are opened, in kuruş.
        const qint64 odenen = fis()->asKurus("ODENEN");
        const qint64 alacak = cari()->asKurus("ALACAK");
        QTableView *v = ana->FisGrid->view();
        // A double click on the current cell opens the voucher's contents.
        ciftTikla(v, v->visualRect(v->currentIndex()).center());
        QCOMPARE(acildi, 1);
        // 20000 kuruş is the 200 collected; both the voucher row and the customer row are read
        // again.
        QCOMPARE(fis()->asKurus("ODENEN"), odenen + 20000);
        QCOMPARE(cari()->asKurus("ALACAK"), alacak + 20000);
        // The menu item reaches the same handler, adding another 200.
        eylemBul(ana->FisMenu, "Fiş İçeriğini Aç")->trigger();
        QCOMPARE(acildi, 2);
        QCOMPARE(fis()->asKurus("ODENEN"), odenen + 40000);
    }

    void hakkinda()
    {
        anaAc();
        // Index 2 is the Hakkında button on the third page; the About window opens modal.
        if (!modalda<THakkindaForm>([&] { ana->HakkindaBtnlari.at(2)->click(); },
                                    [&](THakkindaForm *f) {
                                        QCOMPARE(f->KapatBtn->text(), QStringLiteral("&Kapat"));
                                        // The window's picture is loaded.
                                        QVERIFY(!f->ResimLbl->pixmap().isNull());
                                        f->KapatBtn->click();
                                    }))
            return;
        // Closing the About window leaves the main window open.
        QVERIFY(ana->isVisible());
    }

    // The path is close(), Escape in the customer grid, or the KAPAT button of the second page;
    // the two letters of yedek set OTO_YEDEK and YEDEK_NE_ZAMAN.
    void cikis_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("yedek"); // OTO_YEDEK, YEDEK_NE_ZAMAN
        QTest::addColumn<bool>("yedeklenir");
        QTest::newRow("kapat, hayır") << "kapat" << false << "E1" << false;
        // "E1" with Yes is the only row that backs up: "H1" has automatic backup off, and "E0"
        // backs up at start, not at exit.
        QTest::newRow("kapat, evet") << "kapat" << true << "E1" << true;
        QTest::newRow("escape, hayır") << "escape" << false << "E1" << false;
        QTest::newRow("escape, evet") << "escape" << true << "H1" << false;
        QTest::newRow("KAPAT düğmesi, evet") << "dugme" << true << "E0" << false;
        QTest::newRow("KAPAT düğmesi, hayır") << "dugme" << false << "E0" << false;
    }
    void cikis()
    {
        QFETCH(QString, yol);
        QFETCH(bool, evet);
        QFETCH(QString, yedek);
        QFETCH(bool, yedeklenir);
        musterileriKur();
        // Each letter of the row's code goes into its own AYAR field.
        db->sql(QStringLiteral("UPDATE AYAR SET OTO_YEDEK = '%1', YEDEK_NE_ZAMAN = '%2'")
                    .arg(yedek.at(0))
                    .arg(yedek.at(1)));
        int yedekler = 0;
        bool yedekteGorunur = true;
        komutlar->kaydet(Komut::OtomatikYedek, [&](const KomutIstegi &) {
            ++yedekler;
            // Notes whether the window was still shown when the backup ran.
            yedekteGorunur = ana->isVisible();
        });
        anaAc();
        // With "E0" a backup already ran as the window opened, so only backups after this point
        // are counted.
        const int baslangicYedegi = yedekler;
        // Without a queued Yes the question does not confirm, as the "hayır" rows expect the
        // window to stay.
        if (evet)
            Mesaj::cevapla(Mesaj::Cevap::Evet);
        if (yol == "kapat")
            ana->close();
        else if (yol == "escape")
            QTest::keyClick(ana->MusteriGrid->view(), Qt::Key_Escape);
        else
            ana->KapatBtnlari.at(1)->click();
        // Every path asks the same question.
        QCOMPARE(Mesaj::metinler(), QStringList{"Programdan Çıkmak İstediğinizden Emin misiniz ?"});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ? ::."));
        QCOMPARE(ana->isVisible(), !evet);
        QCOMPARE(yedekler - baslangicYedegi, yedeklenir ? 1 : 0);
        // The backup runs only after the window is hidden.
        if (yedeklenir)
            QVERIFY(!yedekteGorunur);
        // Leaving closes both lists; AyarTB is closed either way.
        QCOMPARE(cari()->isOpen(), !evet);
        QCOMPARE(fis()->isOpen(), !evet);
        QCOMPARE(db->dm().AyarTB->isOpen(), false);
        // The list layouts are written to their ini files only when the program is left.
        QCOMPARE(QFile::exists(IniKlasoru() + "MusListe.ini"), evet);
        QCOMPARE(QFile::exists(IniKlasoru() + "SenetLis.ini"), evet);
        // The seat writes the chain's end down as it leaves, everything
        // written before sealed into it.
        const CapaOkumasi capa = CapaDosyasiniOku(CapaDosyasi(), true);
        QVERIFY(capa.hatalar.isEmpty());
        QCOMPARE(capa.capalar.size(), evet ? 1 : 0);
        if (evet) {
            // The chain in the database is checked against that anchor: sound, with no unsealed
            // entries, and the anchor's sequence is the chain's last.
            const ZincirDenetimi d = ZinciriDenetle(db->dm().NVDB, capa.capalar);
            QVERIFY2(d.saglam, qPrintable(d.aciklama));
            QCOMPARE(d.muhursuz, 0);
            QCOMPARE(capa.capalar.first().sira, d.son.sira);
            QVERIFY(capa.capalar.first().aciklama.contains(QStringLiteral("program sonu")));
        }
    }

    // Closing the window must end the event loop itself.
    void kapaninceProgramBiter()
    {
        anaAc();
        bool bitmedi = false;
        // Runs once the loop below has started.
        QTimer::singleShot(0, this, [&] {
            Mesaj::cevapla(Mesaj::Cevap::Evet);
            ana->close();
        });
        // Only a guard: the event loop is expected to end with the window.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&] {
            bitmedi = true;
            // The guard ends the loop if the window's closing did not, and marks that it had to.
            QCoreApplication::quit();
        });
        guard.start(10000);
        // Returns once the loop is quit, by the window's closing or by the guard after ten
        // seconds.
        QCoreApplication::exec();
        QVERIFY(!bitmedi);
        QVERIFY(!ana->isVisible());
    }

    void yedekBaslangicta()
    {
        musterileriKur();
        // "E" and "0" back up as the window opens; the lock date stored is 1 March.
        db->sql("UPDATE AYAR SET OTO_YEDEK = 'E', YEDEK_NE_ZAMAN = '0', "
                "ONAY_TARIHI = '2026-03-01'");
        QStringList olanlar;
        komutlar->kaydet(Komut::OtomatikYedek, [&](const KomutIstegi &) {
            // Records whether the customer list was already open when the backup ran.
            olanlar << QStringLiteral("yedek, liste açık: %1").arg(cari()->isOpen());
            // A restore may bring back another lock date: it is read after
            // the backup.
            db->sql("UPDATE AYAR SET ONAY_TARIHI = '2026-03-02'");
        });
        anaAc();
        // The backup ran once, before the list was opened.
        QCOMPARE(olanlar, QStringList{"yedek, liste açık: 0"});
        // The label shows the date the backup wrote, so it was read after the backup.
        QCOMPARE(ana->OnayTarihiLbl->text(), QStringLiteral("Onay Tarihi : 02.03.2026"));
        // The list opens after the backup, with all ten customers.
        QCOMPARE(listedekiler().size(), 10);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        ana->close();
        // Leaving brings no second backup under "0".
        QCOMPARE(olanlar.size(), 1);
    }

    void yerlesimlerSaklanir()
    {
        musterileriKur();
        anaAc();
        // The tax number column starts hidden.
        QVERIFY(!ana->MusteriGrid->kolonGorunur("VERGI_NO"));
        ana->MusteriGrid->kolonGoster("VERGI_NO", true);
        ana->FisGrid->kolonGoster("KEFIL", false);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        // Layouts are saved as the window closes with Yes, and read by the new window.
        ana->close();
        ana.reset();
        anaAc();
        QVERIFY(ana->MusteriGrid->kolonGorunur("VERGI_NO"));
        // The other tax column keeps its default, still hidden.
        QVERIFY(!ana->MusteriGrid->kolonGorunur("VERGI_DAIRESI"));
        QVERIFY(!ana->FisGrid->kolonGorunur("KEFIL"));
    }

    void aramaBuyukHarfle()
    {
        musterileriKur();
        anaAc();
        // Ctrl with a letter is no text: it does not reach the search.
        QTest::keyClick(ana->AraEdit, Qt::Key_A, Qt::ControlModifier);
        yaz(ana->AraEdit, QStringLiteral("ışık"));
        // Turkish capitals: ı becomes I, ş becomes Ş.
        QCOMPARE(ana->AraEdit->text(), QStringLiteral("IŞIK"));
    }
};

// Builds the application and runs every private slot, each test between init and cleanup and each
// data row once.
QTEST_MAIN(TstAna)
#include "tst_ana.moc"
