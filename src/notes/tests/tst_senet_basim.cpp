// The note printing window on a real database: the open notes of the voucher,
// the ticks, the print table, the two templates as printed, the settings
// window opened from it, and what it closes after each print.
#include "dataset.h"
#include "komutlar.h"
#include "listefixture.h"
#include "mesaj.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"
#include "senetayarpenceresi.h"
#include "senetbasimpenceresi.h"
#include "senetkomutlari.h"
#include "senetpenceresi.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <stdexcept>

namespace {

// The rows a list fetches at a time in these tests.
constexpr int kBlok = 8;

// The texts of a prepared report as pdftotext reads its PDF, one line.
QString pdfMetni(const Rapor::PreparedReport &hazir, const QString &ad)
{
    // The PDF lives in a temporary directory that is deleted when `dir` goes out of scope, so its
    // text must be read before the function returns, as the last line does.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(ad + QStringLiteral(".pdf"));
    // A failed export gives an empty string, so every `contains` check a caller makes on it then
    // fails.
    if (!Rapor::exportPdf(hazir, pdf))
        return QString();
    // When the environment variable read here is set, the PDF is also copied into that folder with
    // a "pencere-" prefix so it can be looked at after the run. The old copy is removed first
    // because QFile::copy does not overwrite an existing file.
    const QString klasor = qEnvironmentVariable("KELVASA_SENET_PNG");
    if (!klasor.isEmpty()) {
        QDir().mkpath(klasor);
        const QString hedef = QDir(klasor).filePath(QStringLiteral("pencere-") + ad + ".pdf");
        QFile::remove(hedef);
        QFile::copy(pdf, hedef);
    }
    // Line breaks become spaces so an expected phrase that the PDF wraps over two lines still
    // matches one `contains` call.
    return RaporTest::simplified(RaporTest::pdfText(pdf)).replace(u'\n', u' ');
}

} // namespace

// Each test gets a fresh database from `init`. Prints are captured into `basilanlar` by the viewer
// hook instead of being shown, and the tests then read the captured pages or their PDF text.
class TstSenetBasim : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    // The customer number created in `init`; every voucher the tests write belongs to this
    // customer.
    int cari = 0;
    // Filled by the viewer hook set in `init`, one entry per print, and emptied before each test,
    // so its size counts the prints of one test.
    QList<Rapor::PreparedReport> basilanlar;
    QList<QStringList> kaynaklar; // the report's data sources at each print

    // Shortcut to the data module owned by the test database; it is only valid while `db` is
    // alive, between `init` and `cleanup`.
    TDm &dm() { return db->dm(); }

    // A voucher of four notes: the down payment still open, one partly paid
    // (1000 with 600 collected), one paid in full, one with kuruş.
    YazilanFis dortSenet()
    {
        // Amounts are in kuruş: 25000 is 250,00, 100000 is 1.000,00, 50000 is 500,00 and 123450 is
        // 1.234,50, as the list and print checks expect.
        const YazilanFis f = fisYaz(
            *db, cari,
            {sn(g(2, 1), 25000), sn(g(15, 3), 100000), sn(g(15, 4), 50000), sn(g(15, 5), 123450)});
        // Relabels the first note so it is listed and looked up as "Peşinat" rather than as an
        // instalment number.
        db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat' WHERE SENET_NO = %1")
                    .arg(f.senetNolari[0]));
        // 60000 collected on the 100000 note leaves 40000 open. That remainder is the 400,00 in
        // the Kalan column and the "DÖRTYÜZ TL" on the printed note.
        tahsilatYaz(*db, f, f.senetNolari[1], g(20, 3), 60000);
        // Collects the whole 50000 of the third note, so (3/4) drops out of the open-note list.
        // That leaves three rows: Peşinat, (2/4) and (4/4).
        tahsilatYaz(*db, f, f.senetNolari[2], g(20, 4), 50000, 0, QStringLiteral("2"));
        // The guarantor is stored on the voucher; it reaches the print table's KEFIL field and the
        // "Kefil :" line of the complete template.
        db->sql(QStringLiteral("UPDATE FISLER SET KEFIL = 'AYŞE YILMAZ' WHERE FIS_NO = %1")
                    .arg(f.fisNo));
        return f;
    }

    // Opens the printing window for voucher `f` and waits for it to become active.
    std::unique_ptr<TSenetBasForm> ac(const YazilanFis &f)
    {
        // The voucher is selected in the data module before the window is built, so the window
        // lists that voucher's notes. `listeVeDuzen` checks this through the FIS_NO parameter.
        fisiSec(dm(), f);
        auto form = std::make_unique<TSenetBasForm>();
        form->show();
        form->activateWindow();
        // Key clicks only reach the window once it is active; a failure here only warns, and the
        // key-driven checks that follow then show the fault.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active");
        return form;
    }

    // The list's rows as the query returned them, by instalment label.
    QStringList sorguSirasi()
    {
        QStringList s;
        // Reads the labels straight from the query in its own row order. That order does not
        // change when the view is sorted, so these indexes are source rows for `tikla` and
        // `secili`.
        const int i = dm().SorQR->fieldIndex(QStringLiteral("TAKSIT"));
        for (int r = 0; r < dm().SorQR->recordCount(); ++r)
            s << dm().SorQR->value(r, i).toString();
        return s;
    }
    // Gives -1 when no listed note has that label.
    int satiri(const QString &taksit) { return int(sorguSirasi().indexOf(taksit)); }

    // Reads one column of the print table; when the table is closed its row count is zero and the
    // list is empty, which `yabanciParaYazisi` relies on.
    QStringList mdata(TSenetBasForm &f, const QString &alan)
    {
        QStringList s;
        for (int r = 0; r < f.Mdata().rowCount(); ++r)
            s << f.Mdata().value(r, alan).toString();
        return s;
    }

    // Clicks a source row through the proxy mapping, so the click lands on the intended note even
    // after the view is sorted. Column 0 is the tick column.
    void tikla(TSenetBasForm &f, int kaynakSatiri, int kolon = 0)
    {
        QTableView *v = f.liste();
        // Assumes the view's model is a QSortFilterProxyModel over the query's model; the cast is
        // unchecked.
        const auto *m = static_cast<const QSortFilterProxyModel *>(v->model());
        const QModelIndex i = m->mapFromSource(m->sourceModel()->index(kaynakSatiri, kolon));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }

private slots:
    // Sets up a clean state for each test, with message capture started and emptied first, so
    // messages from an earlier test are not counted.
    void init()
    {
        Mesaj::betikBaslat();
        Mesaj::temizle();
        db = std::make_unique<TestVeritabani>();
        cari = testMusterisiEkle(dm(), QStringLiteral("ŞÜKRÜ ÖZTÜRK"));
        // Both addresses, tax office and tax number are filled so every customer field of the
        // print table has a value to compare.
        db->sql(QStringLiteral("UPDATE CARI SET EV_ADRES = 'MODA CAD. NO:5 KADIKÖY', "
                               "IS_ADRES = 'BAĞDAT CAD. İŞ HANI NO:3', VERGI_DAIRESI = 'KADIKÖY', "
                               "VERGI_NO = '12345678901' WHERE CARI_NO = %1")
                    .arg(cari));
        // Company name and address are set so that tests which empty the payee or the place can
        // fall back on them.
        db->sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI = 'ÇAĞDAŞ MOBİLYA', "
                               "ADRES = 'ATATÜRK CAD. NO:12 ŞİŞLİ / İSTANBUL'"));
        // ALAN2 is printed after "Sayın :" and ALAN6 is the place. The complete template shows
        // ALAN6 upper-cased in the place lines and as typed in the courts clause, as `kompleSenet`
        // expects.
        db->sql(QStringLiteral("UPDATE SENETAYAR SET ALAN2 = 'Çağdaş Mobilya Ltd. Şti.', "
                               "ALAN6 = 'İstanbul'"));
        basilanlar.clear();
        kaynaklar.clear();
        // Prints are captured rather than shown. The dialog-answer and designer hooks are cleared
        // so each test installs only what it needs.
        setRaporGosterici([this](const Rapor::PreparedReport &h) { basilanlar << h; });
        setRaporDialogCevabi(nullptr);
        setRaporTasarimcisi(nullptr);
    }
    // Removes the hooks before the database goes away; the viewer lambda captures `this`.
    void cleanup()
    {
        setRaporGosterici(nullptr);
        setRaporDialogCevabi(nullptr);
        setRaporTasarimcisi(nullptr);
        db.reset();
        Mesaj::temizle();
    }

    // Checks the window's titles and the rows it lists. It also checks the column headers, the
    // cell formats, that nothing can be edited and the button captions.
    void listeVeDuzen()
    {
        // Builds the four-note voucher, of which three notes stay open.
        const YazilanFis f = dortSenet();
        // Another voucher of the same customer is not listed.
        fisYaz(*db, cari, {sn(g(1, 6), 99900)});
        auto form = ac(f);
        QCOMPARE(form->windowTitle(), QStringLiteral("Seri Senet Basımı"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("BaslikPanel"))->text(),
                 QStringLiteral("Senet Basımı"));
        QCOMPARE(form->musteriLbl()->text(), QStringLiteral("ŞÜKRÜ ÖZTÜRK"));
        // The open notes only, the voucher bound as a parameter.
        QCOMPARE(dm().SorQR->selectSql(), SenetBasSorgusu);
        QVERIFY(!dm().SorQR->selectSql().contains(QString::number(f.fisNo)));
        QCOMPARE(dm().SorQR->param(QStringLiteral("FIS_NO")).toInt(), f.fisNo);
        // Four notes minus the fully paid (3/4) leaves three.
        QCOMPARE(form->satirSayisi(), 3);
        QStringList s = sorguSirasi();
        s.sort();
        // Sorted before comparing because the query's row order is not what this check is about.
        QCOMPARE(s, QStringList({"(2/4)", "(4/4)", "Peşinat"}));
        for (int r = 0; r < 3; ++r)
            QVERIFY(!form->secili(r));

        const QAbstractItemModel *m = form->liste()->model();
        QStringList basliklar;
        for (int c = 0; c < m->columnCount(); ++c)
            basliklar << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, QStringList({"X", "Tak.", "Kayıt Tarihi", "Vade Tar.", "Tutar", "Kalan",
                                         "Açıklama", "Birim"}));
        // `r` is -1 when the model has no cell, which makes every `hucre` lookup below return an
        // empty string and fail.
        const int r = m->index(0, 0).isValid() ? satiri("(4/4)") : -1;
        const auto *p = static_cast<const QSortFilterProxyModel *>(m);
        // Reads a cell of source row `r` through the proxy, as it is displayed.
        auto hucre = [&](int kolon) {
            return p->mapFromSource(p->sourceModel()->index(r, kolon)).data().toString();
        };
        QCOMPARE(hucre(1), QStringLiteral("(4/4)"));
        QCOMPARE(hucre(2), QStringLiteral("02.01.2025"));
        QCOMPARE(hucre(3), QStringLiteral("15.05.2025"));
        // For (4/4) nothing was collected, so Tutar and Kalan match. The amounts use a dot between
        // thousands and a comma before the kuruş.
        QCOMPARE(hucre(4), QStringLiteral("1.234,50"));
        QCOMPARE(hucre(5), QStringLiteral("1.234,50"));
        QCOMPARE(hucre(7), QStringLiteral("TL"));
        // The partly paid note shows 1.000,00 minus 600,00, which is 400,00, in the Kalan column.
        const int kismi = satiri("(2/4)");
        QCOMPARE(p->mapFromSource(p->sourceModel()->index(kismi, 5)).data().toString(),
                 QStringLiteral("400,00"));
        // Nothing can be edited in place.
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY(!(m->flags(m->index(0, c)) & Qt::ItemIsEditable));
        QCOMPARE(form->liste()->editTriggers(), QAbstractItemView::NoEditTriggers);

        // One row is ticked before the optional screenshot so that the tick column shows in the
        // saved image.
        form->setSecili(satiri("Peşinat"), true);
        // The screenshot is saved only when the environment variable is set; the check itself does
        // not depend on it.
        if (const QString k = qEnvironmentVariable("KELVASA_SENET_PNG"); !k.isEmpty())
            form->grab().save(k + QStringLiteral("/senet-basimi.png"));
        auto *bant = form->findChild<QWidget *>(QStringLiteral("BantBasligi"));
        QVERIFY(bant);
        QStringList butonlar;
        for (QPushButton *b : {form->kompleSenetBtn(), form->bosluklariDoldurBtn(),
                               form->senetAyarlariBtn(), form->kapatBtn()})
            butonlar << b->text();
        QCOMPARE(butonlar, QStringList({"&Komple Senet", "&Boşlukları Doldur", "Senet &Ayarları",
                                        "Kapat : ESC"}));
        // Closing the window also closes the list's query.
        form->kapat();
        QVERIFY(!dm().SorQR->isOpen());
    }

    // Checks the ways of ticking: a click in the tick column toggles, a click in another column
    // does not, and Space toggles the current row. It also checks the tick-all and tick-none
    // buttons.
    void isaretler()
    {
        auto form = ac(dortSenet());
        const int r = satiri("(2/4)");
        tikla(*form, r);
        QVERIFY(form->secili(r));
        // Ticking does not re-query or hide rows; all three notes stay listed.
        QCOMPARE(form->liste()->model()->rowCount(), 3);
        tikla(*form, r);
        QVERIFY(!form->secili(r));
        // Another cell of the row leaves the tick alone.
        tikla(*form, r, 4);
        QVERIFY(!form->secili(r));
        // Space on the row in focus.
        form->liste()->setFocus();
        QTest::keyClick(form->liste(), Qt::Key_Space);
        QVERIFY(form->secili(r));

        // Source rows 0 to 2 are the three open notes.
        form->hepsiniSecBtn()->click();
        for (int i = 0; i < 3; ++i)
            QVERIFY(form->secili(i));
        form->hicbiriniSecmeBtn()->click();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!form->secili(i));
        form->kapat();
    }

    // Two cases with notes listed but none ticked, and two with every note paid and so no rows.
    // Each is run with both print buttons.
    void seciliSenetYok_data()
    {
        QTest::addColumn<bool>("hepsiOdenmis");
        QTest::addColumn<bool>("komple");
        QTest::newRow("notes listed, none ticked: complete notes") << false << true;
        QTest::newRow("notes listed, none ticked: blanks") << false << false;
        QTest::newRow("all notes paid: complete notes") << true << true;
        QTest::newRow("all notes paid: blanks") << true << false;
    }

    // Each case must end in the same information message, with nothing printed and nothing left
    // open.
    void seciliSenetYok()
    {
        QFETCH(bool, hepsiOdenmis);
        QFETCH(bool, komple);
        // Two notes of 100,00; paying 10000 on each empties the list.
        const YazilanFis f = fisYaz(*db, cari, {sn(g(1, 2), 10000), sn(g(1, 3), 10000)});
        if (hepsiOdenmis)
            for (int no : f.senetNolari)
                tahsilatYaz(*db, f, no, g(1, 1), 10000);
        auto form = ac(f);
        QCOMPARE(form->satirSayisi(), hepsiOdenmis ? 0 : 2);
        // When rows exist, tick-all followed by tick-none leaves nothing ticked. When the list is
        // empty, tick-all has nothing to tick.
        form->HepsiniSecClick();
        if (!hepsiOdenmis)
            form->HicbiriniSecmeClick();
        (komple ? form->kompleSenetBtn() : form->bosluklariDoldurBtn())->click();
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        QCOMPARE(Mesaj::gosterilenler().first().metin, QStringLiteral("Seçili Senet Bulunamadı.."));
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Bilgi);
        // Besides the message, nothing was printed and neither the print table nor the settings
        // table was left open.
        QVERIFY(basilanlar.isEmpty());
        QVERIFY(!form->Mdata().isOpen());
        QVERIFY(!dm().SAyarTB->isOpen());
        form->kapat();
    }

    // Each row ticks one note and names the values its print-table row must hold.
    void yazdirmaKaydi_data()
    {
        QTest::addColumn<QString>("taksit");
        QTest::addColumn<QString>("sno");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("vade");
        QTest::addColumn<qint64>("odenen"); // collected on (4/4) before the window opens
        // The partly paid note prints what is left, 400,00, not its 1.000,00 face value.
        QTest::newRow("partly paid: the remaining amount and its words")
            << "(2/4)"
            << "(2/4)" << 400.0 << "DÖRTYÜZ TL"
            << "15.03.2025" << qint64(0);
        QTest::newRow("kuruş") << "(4/4)"
                               << "(4/4)" << 1234.5 << "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ"
                               << "15.05.2025" << qint64(0);
        // 123375 collected on the 123450 note leaves 75 kuruş, printed as 0.75. The amount in
        // words then starts with " TL" and has no lira words before it.
        QTest::newRow("kuruş only") << "(4/4)"
                                    << "(4/4)" << 0.75 << " TLYETMİŞBEŞ KRŞ"
                                    << "15.05.2025" << qint64(123375);
        QTest::newRow("the unpaid down payment") << "Peşinat"
                                                 << "Peşinat" << 250.0 << "İKİYÜZELLİ TL"
                                                 << "02.01.2025" << qint64(0);
    }

    // Fills the print table from one ticked note and checks every field, including the customer's
    // and the guarantor's.
    void yazdirmaKaydi()
    {
        QFETCH(QString, taksit);
        QFETCH(qint64, odenen);
        const YazilanFis f = dortSenet();
        // Index 3 is the (4/4) note; the payment is written before the window opens, so the list
        // already shows the smaller remainder.
        if (odenen)
            tahsilatYaz(*db, f, f.senetNolari[3], g(1, 5), odenen, 0, QStringLiteral("3"));
        auto form = ac(f);
        form->setSecili(satiri(taksit), true);
        // Fills the print table from the ticked rows; it returns false when that fails.
        QVERIFY(form->MdataDoldur());
        QCOMPARE(form->Mdata().rowCount(), 1);
        auto deger = [&](const char *alan) {
            return form->Mdata().value(0, QString::fromLatin1(alan));
        };
        QCOMPARE(form->Mdata().fieldNames(),
                 QStringList({"RecId", "SNO", "VADE", "TUTAR", "YAZI", "ADI", "ADRESEV", "ADRESIS",
                              "VD", "VNO", "KEFIL", "BIRIM"}));
        // RecId numbers the printed rows from 1.
        QCOMPARE(deger("RecId").toInt(), 1);
        QTEST(deger("SNO").toString(), "sno");
        QTEST(deger("TUTAR").toDouble(), "tutar");
        QTEST(deger("YAZI").toString(), "yazi");
        QTEST(deger("VADE").toDate().toString(QStringLiteral("dd.MM.yyyy")), "vade");
        QCOMPARE(deger("BIRIM").toString(), QStringLiteral("TL"));
        QCOMPARE(deger("ADI").toString(), QStringLiteral("ŞÜKRÜ ÖZTÜRK"));
        QCOMPARE(deger("ADRESEV").toString(), QStringLiteral("MODA CAD. NO:5 KADIKÖY"));
        QCOMPARE(deger("ADRESIS").toString(), QStringLiteral("BAĞDAT CAD. İŞ HANI NO:3"));
        QCOMPARE(deger("VD").toString(), QStringLiteral("KADIKÖY"));
        QCOMPARE(deger("VNO").toString(), QStringLiteral("12345678901"));
        QCOMPARE(deger("KEFIL").toString(), QStringLiteral("AYŞE YILMAZ"));
        form->kapat();
    }

    // Checks that the print follows the query's order with one note unticked, even when the screen
    // is sorted the other way.
    void hepsiniSecBiriniKaldir()
    {
        auto form = ac(dortSenet());
        // Captured before sorting, so `sira` holds the query's order.
        const QStringList sira = sorguSirasi();
        // The screen sorted the other way round does not change the order printed.
        form->liste()->sortByColumn(3, Qt::DescendingOrder);
        form->hepsiniSecBtn()->click();
        // Unticks source row 1, so the printed notes are `sira[0]` and `sira[2]`.
        tikla(*form, 1);
        QVERIFY(!form->secili(1));
        form->kompleSenetBtn()->click();
        QCOMPARE(basilanlar.size(), 1);
        // The table is closed after the print; fill it again to read it.
        QVERIFY(form->MdataDoldur());
        // Printed in query order and renumbered: the two notes become RecId 1 and 2, with no gap
        // left for the unticked one.
        QCOMPARE(mdata(*form, "SNO"), QStringList({sira[0], sira[2]}));
        QCOMPARE(mdata(*form, "RecId"), QStringList({"1", "2"}));
        // Two notes on one sheet.
        QCOMPARE(basilanlar.first().pages.size(), 1);
        const QString metin = pdfMetni(basilanlar.first(), QStringLiteral("iki"));
        QVERIFY(metin.indexOf(sira[0]) < metin.indexOf(sira[2]));
        // The note label is directly followed by "Düzenleme" in the printed header, so this rules
        // out any note printed for the unticked one.
        QVERIFY(!metin.contains(sira[1] + QStringLiteral(" Düzenleme")));
        form->kapat();
    }

    // Three ticked notes printed complete: every value of each note in its
    // place, read back from the PDF.
    void kompleSenet()
    {
        // With three ticked notes and two notes to a sheet, two pages are expected.
        auto form = ac(dortSenet());
        form->HepsiniSecClick();
        form->KompleSenetClick();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QCOMPARE(basilanlar.size(), 1);
        QCOMPARE(basilanlar.first().pages.size(), 2);
        const QString metin = pdfMetni(basilanlar.first(), QStringLiteral("msenet"));
        // `%1` is the due date written out and `%2` the amount in words; the rest of the text is
        // the same for every note.
        const QString ortak =
            QStringLiteral("Düzenleme Tarihi : 02.01.2025 Düzenleme Yeri : İSTANBUL Ödeme Yeri : "
                           "İSTANBUL İş bu emre muharrer senedimin mukabilinde %1 tarihinde Sayın "
                           ": Çağdaş Mobilya Ltd. Şti. veyahut emrühavalem yukarıda yazılı %2 "
                           "ödeyeceğim. Bedeli Nakten ahzolunmuştur. İşbu bono vadesinde "
                           "ödenmediği takdirde müteakip bonolarında muacceliyet kesbedeceğini, "
                           "ihtilaf vukuunda İstanbul mahkemelerinin selahiyetini şimdiden kabul "
                           "eylerim. BORÇLU (DÜZENLEYEN) Borçlu İmza Kefil İmza Adı Soyadı : "
                           "ŞÜKRÜ ÖZTÜRK Ev Adresi : MODA CAD. NO:5 KADIKÖY İş Adresi : BAĞDAT "
                           "CAD. İŞ HANI NO:3 V.D. : KADIKÖY V.No / T.C. : 12345678901 Kefil : "
                           "AYŞE YILMAZ");
        // For each note: the top line (due date, amount, label), the due date written out and the
        // amount in words.
        const struct
        {
            const char *ust, *vade, *yazi;
        } senetler[] = {
            {"02.01.2025 250,00 TL Peşinat", "02 Ocak 2025", "İKİYÜZELLİ TL"},
            {"15.03.2025 400,00 TL (2/4)", "15 Mart 2025", "DÖRTYÜZ TL"},
            {"15.05.2025 1.234,50 TL (4/4)", "15 Mayıs 2025", "BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ"},
        };
        for (const auto &s : senetler) {
            const QString beklenen =
                QStringLiteral("SENET (BONO) Ödeme Tarihi Tutar No ") + QString::fromUtf8(s.ust) +
                u' ' + ortak.arg(QString::fromUtf8(s.vade), QString::fromUtf8(s.yazi));
            QVERIFY2(metin.contains(beklenen),
                     qPrintable(QStringLiteral("%1\nnot in\n%2").arg(beklenen, metin)));
        }
        // Checks that "yalnız" appears nowhere in the printed text, in any case.
        QVERIFY(!metin.contains(QStringLiteral("yalnız"), Qt::CaseInsensitive));
        // All closed again; the window and its ticks stay.
        QVERIFY(!form->Mdata().isOpen());
        QVERIFY(!dm().SAyarTB->isOpen());
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(form->isVisible());
        QVERIFY(form->secili(0) && form->secili(1) && form->secili(2));
        form->kapat();
    }

    // With the work address empty, the address question is answered with the first button. Each
    // note then prints with an empty address and the home address is not used in its place.
    void bosluklariDoldurIsAdresiYok()
    {
        db->sql(QStringLiteral("UPDATE CARI SET IS_ADRES = NULL WHERE CARI_NO = %1").arg(cari));
        auto form = ac(dortSenet());
        QStringList sorulan;
        // Records the question and the button captions in order. Returning 0 chooses the first
        // button.
        setRaporDialogCevabi([&](const Rapor::DialogPage &d) {
            sorulan << d.question;
            for (const auto &b : d.buttons)
                sorulan << b.caption;
            return 0; // "İş Adresi"
        });
        form->HepsiniSecClick();
        form->BosluklariDoldurClick();
        QCOMPARE(sorulan,
                 QStringList({"Senette Hangi Adres Kullanılsın ?", "İş Adresi", "Ev Adresi"}));
        QCOMPARE(basilanlar.size(), 1);
        // One form per note, each with an empty address.
        QCOMPARE(basilanlar.first().pages.size(), 3);
        // MemoAdres is read once per page, so the three empty strings are one per note.
        QCOMPARE(RaporTest::printed(basilanlar.first(), QStringLiteral("MemoAdres")),
                 QStringList({"", "", ""}));
        const QString metin = pdfMetni(basilanlar.first(), QStringLiteral("bsenet"));
        QVERIFY(!metin.contains(QStringLiteral("MODA CAD.")));
        QVERIFY(metin.contains(QStringLiteral("15.03.2025 400,00 TL (2/4)")));
        QVERIFY(metin.contains(QStringLiteral("DÖRTYÜZ TL")));
        QVERIFY(metin.contains(QStringLiteral("ŞÜKRÜ ÖZTÜRK")));
        QVERIFY(!form->Mdata().isOpen());
        QVERIFY(!dm().SAyarTB->isOpen());
        form->kapat();
    }

    // A change saved in the settings window shows in the very next print,
    // without closing the note printing window.
    void ayarDegisikligiSonrakiBaskida()
    {
        auto form = ac(dortSenet());
        form->setSecili(satiri("(2/4)"), true);
        form->KompleSenetClick();
        // The first print shows the default wording, "ödeyeceğim" and "Nakten", before any setting
        // changes.
        QVERIFY(pdfMetni(basilanlar.last(), QStringLiteral("once"))
                    .contains(QStringLiteral("DÖRTYÜZ TL ödeyeceğim. Bedeli Nakten")));

        // If `modalda` returns false, the test stops here and skips the checks that need the
        // settings window to have run.
        if (!modalda<TSenetAyarForm>(
                [&] { QTest::mouseClick(form->senetAyarlariBtn(), Qt::LeftButton); },
                [&](TSenetAyarForm *a) {
                    // Typing into the two selection editors picks the entries that the second
                    // print shows as "ödeyeceğimiz" and "Malen".
                    a->secimEditoru(QStringLiteral("ALAN4"))->setFocus();
                    QTest::keyClicks(a->secimEditoru(QStringLiteral("ALAN4")),
                                     QStringLiteral("mi"));
                    QTest::keyClicks(a->secimEditoru(QStringLiteral("ALAN5")), QStringLiteral("M"));
                    QLineEdit *e = a->metinEditoru(QStringLiteral("ALAN2"));
                    e->selectAll();
                    yaz(e, QStringLiteral("Yeni Alacaklı"));
                    // Escape closes the settings window. The second print expects the new values,
                    // so what was typed must be kept when the window closes this way.
                    QTest::keyClick(e, Qt::Key_Escape);
                }))
            return;
        // Waits until no modal window remains before printing again.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(form->isVisible());

        form->KompleSenetClick();
        QCOMPARE(basilanlar.size(), 2);
        const QString sonra = pdfMetni(basilanlar.last(), QStringLiteral("sonra"));
        QVERIFY2(sonra.contains(QStringLiteral("Sayın : Yeni Alacaklı veyahut")),
                 qPrintable(sonra));
        QVERIFY2(sonra.contains(QStringLiteral("DÖRTYÜZ TL ödeyeceğimiz. Bedeli Malen")),
                 qPrintable(sonra));
        form->kapat();
    }

    // Checks that a failing viewer and a missing template each end with a message and with every
    // opened table closed.
    void hatadaKaynaklarKapanir()
    {
        auto form = ac(dortSenet());
        form->HepsiniSecClick();
        // A viewer that throws: the exception text must come back as the only message.
        setRaporGosterici([](const Rapor::PreparedReport &) {
            throw std::runtime_error("yazıcı yanıt vermiyor");
        });
        form->kompleSenetBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("yazıcı yanıt vermiyor")});
        QVERIFY(!form->Mdata().isOpen());
        QVERIFY(!dm().SAyarTB->isOpen());
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(form->isVisible());
        // Ticks survive the failed print; rows 0 and 2 are checked as samples.
        QVERIFY(form->secili(0) && form->secili(2));

        // A missing template: the warning, nothing printed, all closed.
        Mesaj::temizle();
        // Removing the fill-in-the-blanks template from the database folder makes the next print
        // of that kind fail before anything is prepared.
        QVERIFY(QFile::remove(db->klasor().yol() + QStringLiteral("Raporlar/bsenet.fr3")));
        // The capturing viewer is put back so that the empty `basilanlar` below proves nothing
        // reached it.
        setRaporGosterici([this](const Rapor::PreparedReport &h) { basilanlar << h; });
        form->bosluklariDoldurBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
        QVERIFY(basilanlar.isEmpty());
        QVERIFY(!form->Mdata().isOpen());
        QVERIFY(!dm().SAyarTB->isOpen());
        form->kapat();
    }

    void tasarimKomutlari_data()
    {
        QTest::addColumn<bool>("komple");
        QTest::addColumn<QString>("sablon");
        QTest::newRow("complete note") << true << "msenet";
        QTest::newRow("blanks") << false << "bsenet";
    }

    // The designer hook receives the report engine and prepares it as the designer's preview
    // would. It records the template path, the data sources and the voucher fields.
    void tasarimKomutlari()
    {
        QFETCH(bool, komple);
        QFETCH(QString, sablon);
        auto form = ac(dortSenet());
        QString yol;
        QStringList kaynak;
        QStringList fisAlanlari;
        bool hazir = false;
        setRaporTasarimcisi([&](Rapor::ReportEngine &r, QWidget *) {
            // As "Önizleme" in the designer lays it out: over an empty print table.
            r.setDialogHandler([](const Rapor::DialogPage &) { return 1; });
            hazir = r.prepare();
            yol = r.fileName();
            for (const Rapor::ReportDataSource *s : r.dataSources())
                kaynak << s->name();
            if (const Rapor::ReportDataSource *s = r.dataSource(QStringLiteral("FisList")))
                fisAlanlari = s->fieldNames();
        });
        (komple ? form->kompleTasarimBtn() : form->bosluklarTasarimBtn())->click();
        // Each button opens its own template file from the Raporlar folder of the database folder.
        QCOMPARE(yol, db->klasor().yol() + QStringLiteral("Raporlar/") + sablon + ".fr3");
        // Sorted because the order of the data sources is not fixed by the checks.
        kaynak.sort();
        QCOMPARE(kaynak, QStringList({"AyarList", "CariList", "FirmaList", "FisList", "MdataList",
                                      "SayarList", "SenetList", "TahsilList"}));
        // The voucher's date, for forms with a blank for the date of issue.
        QVERIFY(fisAlanlari.contains(QStringLiteral("TARIH")));
        QVERIFY(hazir);
        // Designing or previewing does not go through the viewer, so nothing is captured.
        QVERIFY(basilanlar.isEmpty());
        // What the preview opened is closed again.
        QVERIFY(!form->Mdata().isOpen());
        QVERIFY(!dm().SAyarTB->isOpen());
        QVERIFY(!dm().FirmaTB->isOpen());
        form->kapat();
    }

    // Checks that typed keys are upper-cased the Turkish way, and that Escape closes the window
    // and saves its state.
    void tuslar()
    {
        auto form = ac(dortSenet());
        // Typed keys are upper-cased the Turkish way.
        TusKaydi kayit;
        // The recorder sees the keys after the list's own handling, so its text shows the
        // upper-casing: "ia" becomes "İA", with the dotted capital I.
        form->liste()->installEventFilter(&kayit);
        form->liste()->setFocus();
        QTest::keyClicks(form->liste(), QStringLiteral("ia"));
        QCOMPARE(kayit.metin, QStringLiteral("İA"));
        form->liste()->removeEventFilter(&kayit);
        // Escape closes and closes the list.
        QTest::keyClick(form->liste(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QVERIFY(!dm().SorQR->isOpen());
        QFile ini(db->klasor().yol() + QStringLiteral("IniFile/Formlar.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(ini.readAll()).contains(QStringLiteral("[Senet Basımı]")));
    }

    // "&Senet Basımı" of the note list and "Senet Ayarları" of the main
    // window open these windows once the program connects them.
    // A note without its payee is not printed: the message names the field
    // and the settings window opens; a payee typed there prints at once.
    void alacakliOlmadanBasilmaz()
    {
        // Empties the company name, gives an address with no province, and empties the payee and
        // place settings. A print then has no payee to fall back on.
        db->sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI = '', ADRES = 'Gül Sok. No:12/A'"));
        db->sql(QStringLiteral("UPDATE SENETAYAR SET ALAN2 = '', ALAN6 = ''"));
        auto form = ac(dortSenet());
        form->setSecili(satiri("(2/4)"), true);
        // The first attempt shows the payee message and opens the settings window. Leaving it with
        // Escape and nothing typed prints nothing.
        if (!modalda<TSenetAyarForm>([&] { form->KompleSenetClick(); },
                                     [&](TSenetAyarForm *a) {
                                         QTest::keyClick(a->metinEditoru(QStringLiteral("ALAN2")),
                                                         Qt::Key_Escape);
                                     }))
            return;
        // Only the payee message is recorded; it quotes the "Sayın :" label and names the settings
        // window.
        QCOMPARE(Mesaj::metinler(), QStringList({SenetAlacaklisiYokMesaji}));
        QVERIFY(Mesaj::metinler().first().contains(QStringLiteral("\"Sayın :\"")));
        QVERIFY(Mesaj::metinler().first().contains(QStringLiteral("Senet Ayarları")));
        QVERIFY(basilanlar.isEmpty());
        QVERIFY(!form->Mdata().isOpen());
        QVERIFY(!dm().SAyarTB->isOpen());

        Mesaj::temizle();
        // The second attempt shows the same message again. This time a payee is typed in the
        // settings window and the note prints with it.
        if (!modalda<TSenetAyarForm>([&] { form->KompleSenetClick(); },
                                     [&](TSenetAyarForm *a) {
                                         QLineEdit *e = a->metinEditoru(QStringLiteral("ALAN2"));
                                         e->setFocus();
                                         yaz(e, QStringLiteral("Yeni Alacaklı"));
                                         QTest::keyClick(e, Qt::Key_Escape);
                                     }))
            return;
        QCOMPARE(Mesaj::metinler(), QStringList({SenetAlacaklisiYokMesaji}));
        QCOMPARE(basilanlar.size(), 1);
        QCOMPARE(basilanlar.first().pages.size(), 1);
        QVERIFY(pdfMetni(basilanlar.first(), QStringLiteral("alacakli"))
                    .contains(QStringLiteral("Yeni Alacaklı")));
        form->kapat();
    }

    // The company known, the empty payee and courts' place are the
    // company's name and its city: printed without a question.
    void alacakliFirmadan()
    {
        // With the payee setting NULL and the place empty, a known company fills both. The payee
        // becomes the company name and the place becomes the last word of its address, upper-case.
        db->sql(QStringLiteral("UPDATE SENETAYAR SET ALAN2 = NULL, ALAN6 = ''"));
        auto form = ac(dortSenet());
        form->setSecili(satiri("(2/4)"), true);
        form->KompleSenetClick();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        QCOMPARE(basilanlar.size(), 1);
        const QString metin = pdfMetni(basilanlar.first(), QStringLiteral("firmadan"));
        QVERIFY2(metin.contains(QStringLiteral("Sayın : ÇAĞDAŞ MOBİLYA veyahut")),
                 qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("vukuunda İSTANBUL mahkemelerinin")),
                 qPrintable(metin));
        // The company name is also written back into the payee setting, so later prints find it
        // there.
        QCOMPARE(db->deger(QStringLiteral("SELECT ALAN2 FROM SENETAYAR")).toString(),
                 QStringLiteral("ÇAĞDAŞ MOBİLYA"));
        form->kapat();
    }

    // A note in dollars reads in dollars and cents, in the words its
    // currency has in "Para Birimleri"; the lira's notes keep their text.
    void yabanciParaYazisi()
    {
        // Adds a USD currency whose main and sub-unit words are used for its notes' amounts in
        // words.
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI, "
                               "ANA_BIRIM_YAZISI, ALT_BIRIM_YAZISI) VALUES "
                               "(GEN_ID(GEN_PARABIRIM_ID, 1), 'Dolar', 'USD', 'DOLAR', 'SENT')"));
        const YazilanFis f = dortSenet();
        // Only the (4/4) note becomes USD; the other notes stay in lira and keep their wording.
        db->sql(QStringLiteral("UPDATE SENET SET BIRIM = 'USD' WHERE SENET_NO = %1")
                    .arg(f.senetNolari[3]));
        auto form = ac(f);
        form->HepsiniSecClick();
        form->KompleSenetClick();
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        // The print table is closed after printing, so reading it yields no rows.
        QCOMPARE(mdata(*form, QStringLiteral("YAZI")).size(), 0); // closed after the print
        QCOMPARE(basilanlar.size(), 1);
        const QString metin = pdfMetni(basilanlar.first(), QStringLiteral("dolar"));
        for (const QString &b :
             {QStringLiteral("15.05.2025 1.234,50 USD (4/4)"),
              QStringLiteral("yukarıda yazılı BİNİKİYÜZOTUZDÖRT DOLAR ELLİ SENT ödeyeceğim"),
              QStringLiteral("yukarıda yazılı DÖRTYÜZ TL ödeyeceğim")})
            QVERIFY2(metin.contains(b), qPrintable(QStringLiteral("%1\nnot in\n%2").arg(b, metin)));
        // The currency symbol must not be glued to the sub-unit words the way the lira's text
        // glues "TL" to "ELLİ".
        QVERIFY(!metin.contains(QStringLiteral("USDELLİ")));
        form->kapat();
    }

    // The places of a note come from the company's address as a shop writes
    // it; where none is found the clerk is told and taken to the settings,
    // and a place still empty prints as a dotted blank, in both templates.
    void senetYerleri_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<bool>("uyarilir");
        QTest::addColumn<QStringList>("beklenen");
        // The dotted blank printed for a place that is still empty: thirty dots.
        const QString bos = QStringLiteral("..............................");
        QTest::newRow("postcode and district before the province")
            << "Aziziye Mah. Mevlana Cad. No:12 / 42030 Karatay KONYA"
            << "msenet" << false
            << QStringList{"Düzenleme Yeri : KONYA Ödeme Yeri : KONYA",
                           "ihtilaf vukuunda KONYA mahkemelerinin"};
        QTest::newRow("after a dash, on a line of its own")
            << "Mevlana Cad. No:12\nSelçuklu - Konya"
            << "msenet" << false
            << QStringList{"Düzenleme Yeri : Konya Ödeme Yeri : Konya",
                           "ihtilaf vukuunda Konya mahkemelerinin"};
        // In the fill-in-the-blanks template the place follows "Nakten" and appears twice after
        // the home address, which the dialog answer of 1 selects.
        QTest::newRow("the pre-printed form gets the date and places")
            << "Aziziye Mah. No:12 / 42030 Karatay KONYA"
            << "bsenet" << false
            << QStringList{"Nakten KONYA m ŞÜKRÜ ÖZTÜRK 02.01.2025",
                           "MODA CAD. NO:5 KADIKÖY KONYA KONYA"};
        // An address with no province found leads to the warning, then the dotted blank.
        QTest::newRow("no province: told, then a dotted blank")
            << "Gül Sok. No:12/A"
            << "msenet" << true
            << QStringList{QStringLiteral("Düzenleme Yeri : %1 Ödeme Yeri : %1").arg(bos),
                           QStringLiteral("ihtilaf vukuunda %1 mahkemelerinin").arg(bos)};
        QTest::newRow("no province on the pre-printed form")
            << "Gül Sok. No:12/A"
            << "bsenet" << true
            << QStringList{QStringLiteral("Nakten %1 m ŞÜKRÜ ÖZTÜRK 02.01.2025").arg(bos),
                           QStringLiteral("MODA CAD. NO:5 KADIKÖY %1 %1").arg(bos)};
    }
    // The place setting is NULLed so the place must come from the company address.
    void senetYerleri()
    {
        QFETCH(QString, adres);
        QFETCH(QString, sablon);
        QFETCH(bool, uyarilir);
        QFETCH(QStringList, beklenen);
        // The address is put into the SQL text as it stands; none of the rows contains a quote.
        db->sql(QStringLiteral("UPDATE FIRMA SET ADRES = '%1'").arg(adres));
        db->sql(QStringLiteral("UPDATE SENETAYAR SET ALAN6 = NULL"));
        // Answer 1 picks the second address button, the home address, for the fill-in-the-blanks
        // template.
        setRaporDialogCevabi([](const Rapor::DialogPage &) { return 1; });
        auto form = ac(dortSenet());
        form->setSecili(satiri("Peşinat"), true);
        auto bas = [&] {
            if (sablon == QLatin1String("msenet"))
                form->KompleSenetClick();
            else
                form->BosluklariDoldurClick();
        };
        if (uyarilir) {
            // In the warned cases the print opens the settings window, which is left with Escape
            // without typing a place.
            if (!modalda<TSenetAyarForm>(bas, [&](TSenetAyarForm *a) {
                    QTest::keyClick(a->metinEditoru(QStringLiteral("ALAN6")), Qt::Key_Escape);
                }))
                return;
            QCOMPARE(Mesaj::metinler(), QStringList({SenetYeriYokMesaji}));
            QVERIFY(Mesaj::metinler().first().contains(QStringLiteral("\"ihtilaf vukuunda\"")));
        } else {
            bas();
            QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join(u'|')));
        }
        QCOMPARE(basilanlar.size(), 1);
        const QString metin = pdfMetni(basilanlar.first(), QStringLiteral("yer-") + sablon);
        // An empty place must never print as nothing between the two words; it is either a place
        // or the dotted blank.
        QVERIFY2(!metin.contains(QStringLiteral("vukuunda  mahkemelerinin")), qPrintable(metin));
        for (const QString &b : beklenen)
            QVERIFY2(metin.contains(b), qPrintable(QStringLiteral("%1\nnot in\n%2").arg(b, metin)));
        // The settings table is closed again after the print in every case.
        QVERIFY(!dm().SAyarTB->isOpen());
        form->kapat();
    }

    // A long voucher: every open note is listed, reached by scrolling to the
    // end, ticked by "tick all" and printed, however many blocks the list
    // fetches them in.
    void uzunFis_data()
    {
        QTest::addColumn<int>("adet");
        QTest::newRow("bir") << 1;
        QTest::newRow("bir blok eksik bir") << kBlok - 1;
        QTest::newRow("bir blok") << kBlok;
        QTest::newRow("bir blok artı bir") << kBlok + 1;
        QTest::newRow("birkaç blok") << 6 * kBlok + 3;
    }
    // Checks that every open note of a long voucher is listed, reachable, tickable and printable,
    // whatever the block size of the fetch.
    void uzunFis()
    {
        QFETCH(int, adet);
        QList<SenetSatiri> senetler;
        // One 100,00 note per week. The counts run 1, 7, 8, 9 and 51 so the block edges are
        // covered.
        for (int i = 0; i < adet; ++i)
            senetler << sn(g(1, 2).addDays(7 * i), 10000);
        const YazilanFis f = fisYaz(*db, cari, senetler);
        // The small block size is set only while the window opens its query, and is restored at
        // once so that later queries use the default.
        dm().SorQR->setBlokBoyu(kBlok);
        auto form = ac(f);
        dm().SorQR->setBlokBoyu(Dataset::varsayilanBlokBoyu());

        QCOMPARE(form->satirSayisi(), adet);
        QTableView *v = form->liste();
        v->setFocus();
        // Ctrl+End must reach the last note, which needs every block to have been fetched.
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v->model()->rowCount(), adet);
        QCOMPARE(v->currentIndex().row(), adet - 1);

        form->hepsiniSecBtn()->click();
        for (int r = 0; r < adet; ++r)
            QVERIFY(form->secili(r));
        QVERIFY(form->MdataDoldur());
        QCOMPARE(form->Mdata().rowCount(), adet);
        QStringList beklenen;
        // Labels run from (1/n) to (n/n). Both lists are sorted because only the set of printed
        // notes is compared.
        for (int i = 1; i <= adet; ++i)
            beklenen << QStringLiteral("(%1/%2)").arg(i).arg(adet);
        QStringList basilan = mdata(*form, QStringLiteral("SNO"));
        basilan.sort();
        beklenen.sort();
        QCOMPARE(basilan, beklenen);
    }

    // Checks that the note list's button opens the printing window on the selected voucher. It
    // also checks that the registered settings command opens the settings window.
    void pencereBaglantilari()
    {
        // Commands are registered into a table held by `komutlar`. The check below shows they are
        // reachable through the program-wide command table.
        KomutKapsami komutlar;
        SenetKomutlariniKaydet(komutlar.tablo(), dm());
        QVERIFY(KomutTablosu::program().var(Komut::SenetAyarlari));
        const YazilanFis f = dortSenet();
        fisiSec(dm(), f);
        TSenetForm liste;
        liste.show();
        QVERIFY(liste.senetBasimBtn()->isEnabled());
        // Opened from the note list, the printing window lists the same three open notes as when
        // it is opened directly.
        if (!modalda<TSenetBasForm>([&] { liste.senetBasimBtn()->click(); },
                                    [&](TSenetBasForm *b) {
                                        QCOMPARE(b->satirSayisi(), 3);
                                        b->kapat();
                                    }))
            return;
        liste.kapat();

        if (!modalda<TSenetAyarForm>([&] { KomutTablosu::program().ac(Komut::SenetAyarlari, {}); },
                                     [&](TSenetAyarForm *a) { a->kapat(); }))
            return;
    }
};

// Builds the test runner; the moc include below is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TstSenetBasim)
#include "tst_senet_basim.moc"
