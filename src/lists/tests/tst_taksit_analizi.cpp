// The instalment analyses on a real database, both kinds: the first showing,
// the four filters and the currency, the grid and its layout, printing the
// list as last read with SEKIL in the header, the design command, closing;
// and the main window's commands that open them.
#include "dm.h"
#include "form.h"
#include "grid.h"
#include "gridfixture.h"
#include "inifile.h"
#include "listefixture.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "paths.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"
#include "sablonortak.h"
#include "taksitanalizipenceresi.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Read once when the program starts. init and every _data row build their due dates and expected
// printed dates from this one value, so the expected lists match whatever day the run falls on.
const QDate bugun = QDate::currentDate();

} // namespace

// init builds a fresh database for each test function and data row, and cleanup tears it down. a
// and v hold the vouchers written for Ali and Veli, because init needs their note numbers right
// after writing them, to mark notes paid, to set state 2 and to change the currency.
class TstTaksitAnalizi : public QObject, public ListeFixture
{
    Q_OBJECT

    YazilanFis a, v;

    using ListeFixture::ac;
    // Closes and reopens CariTB and moves it to Ali before the window is built, so the customer
    // window takes Ali as its customer. A true argument opens TMusTakAnaForm and a false one opens
    // TTakAnaForm.
    std::unique_ptr<TTaksitAnalizForm> ac(bool musteri)
    {
        // Ali is the customer selected in the main window.
        dm().CariTB->close();
        dm().CariTB->open();
        dm().CariTB->locate(QStringLiteral("CARI_NO"), ali);
        if (musteri)
            return ac<TMusTakAnaForm>();
        return ac<TTakAnaForm>();
    }

    // The list as read, by instalment label and customer, in the query's order.
    QStringList liste()
    {
        // Reads SorQR itself rather than the grid, so the order is the query's even after the
        // screen has been re-sorted. A closed query gives an empty list, never stale rows.
        const Dataset *q = dm().SorQR;
        QStringList l;
        if (!q->isOpen())
            return l;
        // Each row becomes its TAKSIT label, a space and the first letter of CARI_ADI. For
        // example, Veli's first note gives "(1/2) V", which keeps the expected lists short and
        // still tells the customers apart.
        for (int r = 0; r < q->recordCount(); ++r)
            l << q->value(r, q->fieldIndex("TAKSIT")).toString() + u' ' +
                     q->value(r, q->fieldIndex("CARI_ADI")).toString().left(1);
        return l;
    }

    // The grid's rows as shown, by instalment label.
    QStringList ekrandaki(TTaksitAnalizForm &f)
    {
        // Reads the TAKSIT column through the grid's own model, so the result follows whatever
        // sort the screen has.
        return sutun(*f.Grid(), QStringLiteral("TAKSIT"));
    }

private slots:
    void init()
    {
        ikiMusteriyleKur();
        // A second currency gives the combo two entries, TL first and USD second. The USD notes
        // below exist only to be hidden by the TL lists and shown by the USD ones.
        db->sql(QStringLiteral(
            "INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI) VALUES (2, 'Dolar', 'USD')"));
        // Ali, in TL: (1/4) paid, due last month; (2/4) due today; (3/4) due
        // next month; (4/4) state 2. Veli: (1/2) in TL, due 10 days ago;
        // (2/2) in USD, due today; Ali's second voucher in USD, paid.
        a = fisYaz(*db, ali,
                   {sn(bugun.addMonths(-1), 10000), sn(bugun, 10000), sn(bugun.addMonths(1), 10000),
                    sn(bugun.addMonths(2), 10000)});
        // Amounts are in hundredths: 10000 is shown as "100,00". Collecting the full 10000 on
        // (1/4) makes it the only paid TL note, which is why the paid lists hold only "(1/4) A".
        tahsilatYaz(*db, a, a.senetNolari[0], bugun.addMonths(-1), 10000);
        // The (4/4) note in state 2 appears under "Tüm" but never under the unpaid or overdue
        // filters, as filtreler_data traces.
        durumIki(*db, a.senetNolari[3]);
        v = fisYaz(*db, veli, {sn(bugun.addDays(-10), 20000), sn(bugun, 30000)});
        // Moving Veli's (2/2) to USD drops it from every TL list, so the all-customers TL lists
        // contain only "(1/2) V" from Veli.
        db->sql(QStringLiteral("UPDATE SENET SET BIRIM = 'USD' WHERE SENET_NO = %1")
                    .arg(v.senetNolari[1]));
        // A third voucher for Ali, relabelled "(1/1)" and paid in full today in USD, is the only
        // row of the customer's USD list. It stays out of the USD unpaid list.
        const YazilanFis dolar = fisYaz(*db, ali, {sn(bugun.addDays(-3), 4000)});
        db->sql(QStringLiteral("UPDATE SENET SET BIRIM = 'USD', TAKSIT = '(1/1)' WHERE "
                               "SENET_NO = %1")
                    .arg(dolar.senetNolari[0]));
        tahsilatYaz(*db, dolar, dolar.senetNolari[0], bugun, 4000);
    }

    // Closes everything that init and the test opened, so the next row starts from a fresh
    // database.
    void cleanup() { ortamiKapat(); }

    // The grid and the printed list read one definition of the columns: the grid in its
    // order, the printed list those with a width, the customer first on the list of all.
    void kolonTanimi_data()
    {
        // basilan holds the fields the printed list takes and basliklar their captions. In
        // customer mode CARI_ADI is left out; in all-customers mode KAYIT_TARIHI and TAKSIT are
        // not printed, even though the grid shows them.
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<QStringList>("basilan");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("customer") << true
                                  << QStringList{"KAYIT_TARIHI", "VADE_TARIHI", "TAKSIT",  "TUTAR",
                                                 "TAHSIL",       "KALAN",       "ACIKLAMA"}
                                  << QStringList{"Kayıt Tar.", "Vade Tar.", "Taksit",  "Tutar",
                                                 "Ödenen",     "Kalan",     "Açıklama"};
        QTest::newRow("all customers")
            << false
            << QStringList{"CARI_ADI", "VADE_TARIHI", "TUTAR", "TAHSIL", "KALAN", "ACIKLAMA"}
            << QStringList{"Müşteri Adı", "Vade Tar.", "Tutar", "Ödenen", "Kalan", "Açıklama"};
    }
    void kolonTanimi()
    {
        QFETCH(bool, musteri);
        QFETCH(QStringList, basilan);
        QFETCH(QStringList, basliklar);
        // tanim is the one definition both sides are checked against, position by position.
        const QList<ListeKolonu> &tanim = TaksitAnaliziKolonlari(musteri);
        auto form = ac(musteri);
        const QList<GridKolon> &grid = form->Grid()->model()->kolonlar();
        QCOMPARE(grid.size(), tanim.size());
        for (qsizetype i = 0; i < grid.size(); ++i) {
            QCOMPARE(grid.at(i).alan, tanim.at(i).ad());
            // A grid column carries a footer total exactly when its definition has the Toplam
            // flag.
            QCOMPARE(grid.at(i).toplam, tanim.at(i).var(ListeKolonu::Toplam));
        }
        QStringList alanlar, yazilar;
        for (const Sablon::Column &c : Sablon::ListeSutunlari(tanim)) {
            alanlar << c.field;
            yazilar << c.caption;
        }
        QCOMPARE(alanlar, basilan);
        QCOMPARE(yazilar, basliklar);
        // Both modes total the same three money columns: the amount, the collected part and the
        // remainder.
        QCOMPARE(Sablon::ListeToplamlari(tanim), QStringList({"TUTAR", "TAHSIL", "KALAN"}));
    }

    void ilkGosterim_data()
    {
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QStringList>("kolonlar");
        QTest::addColumn<QStringList>("satirlar");
        // The grid's headers differ from the printed captions: "Kayıt" against "Kayıt Tar.", plus
        // the "X" and "Birim" columns. The customer rows show only Ali's four TL notes, ordered by
        // due date.
        QTest::newRow("customer") << true << "Müşteriye Özel Taksit Analizi"
                                  << "Müşteri Özel Analiz"
                                  << QStringList{"Kayıt", "Vade Tar.", "Taksit",
                                                 "Tutar", "Ödenen",    "Kalan",
                                                 "X",     "Açıklama",  "Birim"}
                                  << QStringList{"(1/4) A", "(2/4) A", "(3/4) A", "(4/4) A"};
        QTest::newRow("all customers")
            << false << "Taksit Analizi"
            << "Taksit Analiz"
            << QStringList{"Kayıt", "Vade Tar.", "Taksit",   "Tutar",          "Ödenen",
                           "Kalan", "X",         "Açıklama", "Müşteri Ünvanı", "Birim"}
            << QStringList{"(1/4) A", "(1/2) V", "(2/4) A", "(3/4) A", "(4/4) A"};
    }
    void ilkGosterim()
    {
        QFETCH(bool, musteri);
        QFETCH(QString, baslik);
        QFETCH(QString, bolum);
        QFETCH(QStringList, kolonlar);
        QFETCH(QStringList, satirlar);
        auto form = ac(musteri);
        QCOMPARE(form->windowTitle(), QStringLiteral("Taksit Analizi"));
        QCOMPARE(form->BaslikPanel()->text(), baslik);
        QCOMPARE(form->yerlesimBolumu(), bolum);
        // Only the customer window has a customer label. In the all-customers window the accessor
        // returns null.
        if (musteri)
            QCOMPARE(form->MusteriLbl()->text(), QStringLiteral("ALİ ÇELİK"));
        else
            QVERIFY(!form->MusteriLbl());

        // "Tüm Taksitleri" down, the first currency chosen, every note of it by due date.
        QVERIFY(form->FiltreBtn(TaksitFiltresi::Tum)->isChecked());
        for (auto f :
             {TaksitFiltresi::Odenmis, TaksitFiltresi::Odenmemis, TaksitFiltresi::VadesiGecmis})
            QVERIFY(!form->FiltreBtn(f)->isChecked());
        QStringList filtreler;
        for (auto f : {TaksitFiltresi::Tum, TaksitFiltresi::Odenmis, TaksitFiltresi::Odenmemis,
                       TaksitFiltresi::VadesiGecmis})
            filtreler << form->FiltreBtn(f)->text();
        // The & marks each button's Alt key: T, d, m and V. Alt+M is used in
        // basiliDugmeYenidenOkur to re-press the unpaid filter.
        QCOMPARE(filtreler, QStringList({"&Tüm Taksitleri", "Ö&denmişler", "Öden&memişler",
                                         "&Vadesi Geçenler"}));
        QCOMPARE(form->ParaBirimiCombo()->count(), 2);
        QCOMPARE(form->ParaBirimiCombo()->currentText(), QStringLiteral("TL"));
        QCOMPARE(form->ParaBirimiCombo()->itemText(1), QStringLiteral("USD"));
        // The combo's model has a header, so the currency list drops down as a table headed "Para
        // Birimi".
        QCOMPARE(form->ParaBirimiCombo()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Para Birimi"));
        // With TL chosen, both USD notes are absent: Veli's (2/2) and Ali's paid (1/1).
        QCOMPARE(liste(), satirlar);
        QCOMPARE(form->Sekil(), QStringLiteral("Tüm"));
        // Customer and currency are bound, never written into the text.
        QVERIFY(!dm().SorQR->selectSql().contains(QStringLiteral("TL")));
        QVERIFY(!dm().SorQR->selectSql().contains(QString::number(ali)));

        QStringList basliklar;
        const QAbstractItemModel *m = form->Grid()->view()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            basliklar << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, kolonlar);
        // The grid opens sorted by VADE_TARIHI in ascending order, which matches the query's own
        // order shown by liste().
        QCOMPARE(form->Grid()->view()->horizontalHeader()->sortIndicatorSection(),
                 form->Grid()->kolonIndeksi(QStringLiteral("VADE_TARIHI")));
        QCOMPARE(form->Grid()->view()->horizontalHeader()->sortIndicatorOrder(),
                 Qt::AscendingOrder);
        // Read-only; amounts as money.
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY(!(m->flags(m->index(0, c)) & Qt::ItemIsEditable));
        // The first row's TUTAR of 10000 hundredths is formatted with a thousands dot and a
        // decimal comma, as "100,00".
        QCOMPARE(m->index(0, form->Grid()->kolonIndeksi("TUTAR")).data().toString(),
                 QStringLiteral("100,00"));

        // Typed keys reach the window's controls as typed, not upper-cased.
        TusKaydi kayit;
        // The filter sees the keys as they arrive at the grid view, before any handling by the
        // window.
        form->Grid()->view()->installEventFilter(&kayit);
        form->Grid()->view()->setFocus();
        QTest::keyClicks(form->Grid()->view(), QStringLiteral("ia"));
        QCOMPARE(kayit.metin, QStringLiteral("ia"));
        form->Grid()->view()->removeEventFilter(&kayit);

        // Escape closes; the list is closed with the window; placement kept.
        QTest::keyClick(form->Grid()->view(), Qt::Key_Escape);
        // Escape hides the window. SorQR must be closed with it, and the window's placement must
        // be written under its own section of the default layout file.
        QVERIFY(!form->isVisible());
        QVERIFY(!dm().SorQR->isOpen());
        QVERIFY(IniFile(Yerlesim::varsayilanDosya()).hasSection(bolum));
        // None of these steps may raise a message box.
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void filtreler_data()
    {
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<int>("filtre");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("sekil");
        const int T = int(TaksitFiltresi::Tum), O = int(TaksitFiltresi::Odenmis),
                  M = int(TaksitFiltresi::Odenmemis), V = int(TaksitFiltresi::VadesiGecmis);
        // Paid: only Ali's (1/4), in both modes. The paid USD (1/1) is absent because TL is the
        // chosen currency.
        QTest::newRow("customer: paid") << true << O << QStringList{"(1/4) A"} << "Ödenmiş";
        // Unpaid leaves out the paid (1/4) and the state-2 (4/4), leaving (2/4) due today and
        // (3/4) due next month.
        QTest::newRow("customer: unpaid, state 2 left out")
            << true << M << QStringList{"(2/4) A", "(3/4) A"} << "Ödenmemiş";
        // Overdue means due on or before today and not paid. (2/4), due today, stays in; (1/4),
        // due last month but paid, and (3/4), due later, drop out.
        QTest::newRow("customer: overdue, today included, paid last month left out")
            << true << V << QStringList{"(2/4) A"} << "Vadesi Geçmiş";
        QTest::newRow("customer: all again, state 2 too")
            << true << T << QStringList{"(1/4) A", "(2/4) A", "(3/4) A", "(4/4) A"} << "Tüm";
        QTest::newRow("all: paid") << false << O << QStringList{"(1/4) A"} << "Ödenmiş";
        QTest::newRow("all: unpaid")
            << false << M << QStringList{"(1/2) V", "(2/4) A", "(3/4) A"} << "Ödenmemiş";
        // Veli's TL note, due 10 days ago, joins Ali's (2/4). Both are ordered by due date.
        QTest::newRow("all: overdue")
            << false << V << QStringList{"(1/2) V", "(2/4) A"} << "Vadesi Geçmiş";
    }
    void filtreler()
    {
        QFETCH(bool, musteri);
        QFETCH(int, filtre);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, sekil);
        auto form = ac(musteri);
        // A click on another filter first, then on the one under test.
        form->FiltreBtn(TaksitFiltresi::Odenmemis)->click();
        form->FiltreBtn(TaksitFiltresi(filtre))->click();
        QVERIFY(form->FiltreBtn(TaksitFiltresi(filtre))->isChecked());
        // Adds up the pressed buttons. A total of exactly one shows the four act as a single
        // exclusive group.
        int asagida = 0;
        for (auto f : {TaksitFiltresi::Tum, TaksitFiltresi::Odenmis, TaksitFiltresi::Odenmemis,
                       TaksitFiltresi::VadesiGecmis})
            asagida += form->FiltreBtn(f)->isChecked();
        QCOMPARE(asagida, 1);
        QCOMPARE(liste(), satirlar);
        QCOMPARE(form->Sekil(), sekil);
        // The grid shows the same number of rows as the query returned.
        QCOMPARE(form->Grid()->view()->model()->rowCount(), satirlar.size());
        form->kapat();
    }

    void basiliDugmeYenidenOkur()
    {
        auto form = ac(false);
        form->FiltreBtn(TaksitFiltresi::Odenmemis)->click();
        // Three unpaid TL rows: Veli's (1/2), then Ali's (2/4) and (3/4).
        QCOMPARE(liste().size(), 3);
        // A new unpaid TL note for Veli, due in 5 days. Only a reread can bring it in, since the
        // button is already pressed.
        fisYaz(*db, veli, {sn(bugun.addDays(5), 1000)});
        form->FiltreBtn(TaksitFiltresi::Odenmemis)->click();
        QVERIFY(form->FiltreBtn(TaksitFiltresi::Odenmemis)->isChecked());
        QCOMPARE(liste().size(), 4);
        // Through its Alt key as well.
        fisYaz(*db, veli, {sn(bugun.addDays(6), 1000)});
        // Alt+M is the mnemonic of "Öden&memişler". QTRY_COMPARE keeps processing events until the
        // shortcut's reread has brought the count to 5.
        QTest::keyClick(form->Grid()->view(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(liste().size(), 5);
        form->kapat();
    }

    void paraBirimi_data()
    {
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<int>("filtre");
        QTest::addColumn<QStringList>("dolar");
        // In the customer window, the USD list holds only Ali's (1/1). Under the unpaid filter it
        // is empty, because that note is paid.
        QTest::newRow("customer, all")
            << true << int(TaksitFiltresi::Tum) << QStringList{"(1/1) A"};
        QTest::newRow("customer, unpaid kept")
            << true << int(TaksitFiltresi::Odenmemis) << QStringList();
        // The (1/1), due 3 days ago, comes before Veli's (2/2), due today, in due-date order.
        QTest::newRow("all, all") << false << int(TaksitFiltresi::Tum)
                                  << QStringList{"(1/1) A", "(2/2) V"};
        QTest::newRow("all, unpaid kept")
            << false << int(TaksitFiltresi::Odenmemis) << QStringList{"(2/2) V"};
        QTest::newRow("all, paid kept")
            << false << int(TaksitFiltresi::Odenmis) << QStringList{"(1/1) A"};
    }
    void paraBirimi()
    {
        QFETCH(bool, musteri);
        QFETCH(int, filtre);
        QFETCH(QStringList, dolar);
        auto form = ac(musteri);
        form->FiltreBtn(TaksitFiltresi(filtre))->click();
        const QStringList tl = liste();
        // Changing the currency rereads the list and keeps the chosen filter, which the next two
        // checks confirm on the button and on filtre().
        form->ParaBirimiCombo()->setCurrentIndex(1);
        QCOMPARE(liste(), dolar);
        QVERIFY(form->FiltreBtn(TaksitFiltresi(filtre))->isChecked());
        QCOMPARE(form->filtre(), TaksitFiltresi(filtre));
        // Every row read in USD must carry USD in BIRIM.
        const int birim = dm().SorQR->fieldIndex("BIRIM");
        for (int r = 0; r < dm().SorQR->recordCount(); ++r)
            QCOMPARE(dm().SorQR->value(r, birim).toString(), QStringLiteral("USD"));
        // Going back to TL must give exactly the list read before the switch.
        form->ParaBirimiCombo()->setCurrentIndex(0);
        QCOMPARE(liste(), tl);
        form->kapat();
    }

    void paraBirimiYok()
    {
        // With no currencies, the combo is empty and the query still opens, but it finds no rows.
        db->sql(QStringLiteral("DELETE FROM PARABIRIM"));
        auto form = ac(false);
        QCOMPARE(form->ParaBirimiCombo()->count(), 0);
        QCOMPARE(form->ParaBirimiCombo()->currentText(), QString());
        QVERIFY(dm().SorQR->isOpen());
        QCOMPARE(liste(), QStringList());
        // An empty list still prints: the report without rows.
        form->YazdirBtn()->click();
        QCOMPARE(basilanlar.size(), 1);
        // One report is prepared, and its Taksit object prints nothing.
        QVERIFY(RaporTest::printed(basilanlar.first(), QStringLiteral("Taksit")).isEmpty());
        QVERIFY(Mesaj::metinler().isEmpty());
        form->kapat();
    }

    void yazdir_data()
    {
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<int>("filtre");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("nesne");       // the object that prints the due date
        QTest::addColumn<QStringList>("vadeler"); // in the query's order
        // A value of 1 fetches one row at a time, so the five rows of "all, all" span several
        // fetches.
        QTest::addColumn<int>("blok");            // fetch block; 0: the usual one
        QTest::newRow("customer, paid")
            << true << int(TaksitFiltresi::Odenmis)
            << "Ödenmiş taksitlerinizin listesi aşağıdadır.."
            << "Vade_tarihi" << QStringList{bugun.addMonths(-1).toString("dd.MM.yyyy")} << 0;
        // The header line follows Sekil. The customer window addresses the customer as
        // "taksitlerinizin", and the all-customers window uses "taksitlerin".
        QTest::newRow("all, paid")
            << false << int(TaksitFiltresi::Odenmis) << "Ödenmiş taksitlerin listesi aşağıdadır.."
            << "Vade_tarihi" << QStringList{bugun.addMonths(-1).toString("dd.MM.yyyy")} << 0;
        QTest::newRow("all, overdue")
            << false << int(TaksitFiltresi::VadesiGecmis)
            << "Vadesi Geçmiş taksitlerin listesi aşağıdadır.."
            << "Vade_tarihi"
            << QStringList{bugun.addDays(-10).toString("dd.MM.yyyy"), bugun.toString("dd.MM.yyyy")}
            << 0;
        QTest::newRow("customer, all")
            << true << int(TaksitFiltresi::Tum) << "Tüm taksitlerinizin listesi aşağıdadır.."
            << "Vade_tarihi"
            << QStringList{bugun.addMonths(-1).toString("dd.MM.yyyy"), bugun.toString("dd.MM.yyyy"),
                           bugun.addMonths(1).toString("dd.MM.yyyy"),
                           bugun.addMonths(2).toString("dd.MM.yyyy")}
            << 0;
        // Fetched a row at a time, five rows are a long list: the screen's
        // sort is the database's, and the print still takes the query's order.
        QTest::newRow("all, all, long list")
            << false << int(TaksitFiltresi::Tum) << "Tüm taksitlerin listesi aşağıdadır.."
            << "Vade_tarihi"
            << QStringList{bugun.addMonths(-1).toString("dd.MM.yyyy"),
                           bugun.addDays(-10).toString("dd.MM.yyyy"), bugun.toString("dd.MM.yyyy"),
                           bugun.addMonths(1).toString("dd.MM.yyyy"),
                           bugun.addMonths(2).toString("dd.MM.yyyy")}
            << 1;
    }
    void yazdir()
    {
        QFETCH(bool, musteri);
        QFETCH(int, filtre);
        QFETCH(QString, satir);
        QFETCH(QString, nesne);
        QFETCH(QStringList, vadeler);
        QFETCH(int, blok);
        // Its member is initialised when geriAl is built, before any change, with the current
        // default block size. The destructor puts that value back on every exit, including a
        // failed QCOMPARE, so later rows and tests fetch with the usual block.
        struct BlokGeriAl
        {
            ~BlokGeriAl() { Dataset::setVarsayilanBlokBoyu(eski); }
            int eski = Dataset::varsayilanBlokBoyu();
        } geriAl;
        if (blok > 0) {
            Dataset::setVarsayilanBlokBoyu(blok);
            // SorQR already exists, so its own block size is set along with the default used for
            // new datasets.
            dm().SorQR->setBlokBoyu(blok);
        }
        auto form = ac(musteri);
        form->FiltreBtn(TaksitFiltresi(filtre))->click();
        // The clerk sorts the screen by due date, latest first: the print keeps
        // the query's order.
        const int vadeKolonu = form->Grid()->kolonIndeksi(QStringLiteral("VADE_TARIHI"));
        // Sorting by due date descending shows the screen order reversed from the query, so the
        // print can be told apart from the screen.
        form->Grid()->view()->sortByColumn(vadeKolonu, Qt::DescendingOrder);
        QStringList ters = vadeler;
        std::reverse(ters.begin(), ters.end());
        // The screen's due dates, scrolled to the end.
        auto ekrandakiler = [&] {
            QAbstractItemModel *m = form->Grid()->view()->model();
            while (m->canFetchMore({}))
                m->fetchMore({});
            QStringList l;
            for (int r = 0; r < m->rowCount(); ++r)
                l << m->index(r, vadeKolonu).data().toString();
            return l;
        };
        QCOMPARE(ekrandakiler(), ters);
        // When rows are fetched one at a time, the screen's sort is done by the database. With the
        // usual block it is done in memory.
        QCOMPARE(dm().SorQR->veritabanindaSiralandi(), blok > 0);

        form->YazdirBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList());
        QCOMPARE(basilanlar.size(), 1);
        const Rapor::PreparedReport &r = basilanlar.first();
        // The printed due dates keep the query's ascending order, not the descending order on
        // screen.
        QCOMPARE(RaporTest::printed(r, nesne), vadeler);
        // The header as the clerk reads it on the page.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("analiz.pdf"));
        QVERIFY(Rapor::exportPdf(r, pdf));
        const QString yazi = RaporTest::simplified(RaporTest::pdfText(pdf));
        QVERIFY2(yazi.contains(satir), qPrintable(yazi));
        // The header is checked in upper case, as it appears on the exported page, with the
        // customer's name after "Sayın :" only in the customer window.
        QVERIFY2(yazi.contains(musteri ? QStringLiteral("MÜŞTERİYE ÖZEL TAKSİT ANALİZİ")
                                       : QStringLiteral("TAKSİT ANALİZİ")),
                 qPrintable(yazi));
        if (musteri)
            QVERIFY2(yazi.contains(QStringLiteral("Sayın : ALİ ÇELİK")), qPrintable(yazi));
        // The list stays as it was; the company row is closed again.
        QVERIFY(dm().SorQR->isOpen());
        // Printing opens FirmaTB for the company row and must close it again. SorQR, the filter
        // and the screen's sort stay unchanged.
        QVERIFY(!dm().FirmaTB->isOpen());
        QCOMPARE(form->filtre(), TaksitFiltresi(filtre));
        QCOMPARE(ekrandakiler(), ters);
        // Only when KELVASA_LISTE_PNG names a folder, the PDF and a screenshot are saved there
        // under the data row's tag.
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty()) {
            QFile::copy(pdf, k + QStringLiteral("/analiz-") + QTest::currentDataTag() + ".pdf");
            form->grab().save(k + QStringLiteral("/analiz-") + QTest::currentDataTag() + ".png");
        }
        form->kapat();
    }

    void sablonYok()
    {
        // Without TakAnaliz.fr3, printing shows the missing-file message, prepares nothing and
        // leaves the list open.
        QFile::remove(ProgramKlasoru() + QStringLiteral("Raporlar/TakAnaliz.fr3"));
        auto form = ac(false);
        form->YazdirBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList{"Rapor Dosyası Bulunamıyor.."});
        QVERIFY(basilanlar.isEmpty());
        QVERIFY(dm().SorQR->isOpen());
        form->kapat();
    }

    void tasarim_data()
    {
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<QString>("sablon");
        QTest::newRow("customer") << true << "MusAnaliz";
        QTest::newRow("all") << false << "TakAnaliz";
    }
    void tasarim()
    {
        QFETCH(bool, musteri);
        QFETCH(QString, sablon);
        int tasarlanan = 0;
        QString dosya, sekil;
        // Replaces the designer with a lambda that counts its calls and records the template file
        // it was given.
        setRaporTasarimcisi([&](Rapor::ReportEngine &r, QWidget *) {
            ++tasarlanan;
            dosya = r.fileName();
        });
        auto form = ac(musteri);
        form->TasarimBtn()->click();
        QCOMPARE(tasarlanan, 1);
        // The customer window designs MusAnaliz.fr3 and the all-customers window designs
        // TakAnaliz.fr3, both under the program's Raporlar folder.
        QCOMPARE(dosya, ProgramKlasoru() + QStringLiteral("Raporlar/") + sablon + ".fr3");
        // Designing must leave FirmaTB closed and must print nothing.
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(basilanlar.isEmpty());
        form->kapat();
    }

    void kolonYerlesimi_data()
    {
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<QString>("ad");
        QTest::newRow("customer") << true << "MusAnaliz";
        QTest::newRow("all") << false << "TakAnaliz";
    }
    void kolonYerlesimi()
    {
        QFETCH(bool, musteri);
        QFETCH(QString, ad);
        {
            auto form = ac(musteri);
            QVERIFY(form->Grid()->kolonGorunur(QStringLiteral("ACIKLAMA")));
            form->Grid()->kolonGoster(QStringLiteral("ACIKLAMA"), false);
            form->kapat();
        }
        QVERIFY(QFile::exists(IniKlasoru() + ad + QStringLiteral(".ini")));
        auto form = ac(musteri);
        // The reopened window reads that file: ACIKLAMA stays hidden and the other columns stay
        // visible.
        QVERIFY(!form->Grid()->kolonGorunur(QStringLiteral("ACIKLAMA")));
        QVERIFY(form->Grid()->kolonGorunur(QStringLiteral("TUTAR")));
        // The other window keeps its own layout.
        form->kapat();
        // The other kind of window uses its own layout file, so ACIKLAMA is still shown there.
        auto diger = ac(!musteri);
        QVERIFY(diger->Grid()->kolonGorunur(QStringLiteral("ACIKLAMA")));
        diger->kapat();
    }

    void durumResimleri()
    {
        auto form = ac(true);
        const QAbstractItemModel *m = form->Grid()->view()->model();
        // Ali's four rows are paid, unpaid, unpaid and state 2, which gives three distinct
        // tooltips and therefore three images.
        const int x = form->Grid()->kolonIndeksi(QStringLiteral("DURUM"));
        QHash<QString, QImage> resimler;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, x);
            const QPixmap pm = i.data(Qt::DecorationRole).value<QPixmap>();
            QVERIFY(!pm.isNull());
            // The DURUM column shows only a picture, with no text. The tooltip names the state.
            QVERIFY(i.data(Qt::DisplayRole).toString().isEmpty());
            resimler.insert(i.data(Qt::ToolTipRole).toString(), pm.toImage());
        }
        QCOMPARE(resimler.size(), 3);
        QVERIFY(resimler.contains(QStringLiteral("Ödendi")));
        QVERIFY(resimler.contains(QStringLiteral("Ödenmedi")));
        QVERIFY(resimler.value(QStringLiteral("Ödendi")) !=
                resimler.value(QStringLiteral("Ödenmedi")));
        form->kapat();
    }
};

// Builds the application, runs every private slot with its data rows, and returns the failure
// count. The .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstTaksitAnalizi)
#include "tst_taksit_analizi.moc"
