// Lists and analyses of a shop that sells in TL and in USD: every printed
// amount names its currency and no total adds two currencies; a shop with one
// currency prints as before, with its code beside the totals. Also the
// due-date list's order within a voucher and its heading, and the analyses'
// totals and headings.
#include "dm.h"
#include "editors.h"
#include "listefixture.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "openpyxl.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"
#include "reportpreview.h"
#include "tahsilatlistesipenceresi.h"
#include "taksitanalizipenceresi.h"
#include "vadelistesipenceresi.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonValue>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TstBirimliListeler : public QObject, public ListeFixture
{
    Q_OBJECT

    QTemporaryDir klasor;

    // The printed page as pdftotext reads it, one space between words.
    QString pdfYazisi(const QString &ad)
    {
        if (basilanlar.isEmpty())
            return {};
        const QString pdf = klasor.filePath(ad + QStringLiteral(".pdf"));
        if (!Rapor::exportPdf(basilanlar.first(), pdf))
            return {};
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty())
            QFile::copy(pdf, k + u'/' + ad + QStringLiteral(".pdf"));
        return RaporTest::simplified(RaporTest::pdfText(pdf));
    }

    QString vadeListesi(const QString &tarih, bool oncesi)
    {
        auto form = ac<TVadeLisForm>();
        form->VadeTarihiEdit()->setText(tarih);
        (oncesi ? form->TarihindenOnceRadio() : form->TarihindeRadio())->setChecked(true);
        form->OnizlemeBtn()->click();
        form->kapat();
        return pdfYazisi(QStringLiteral("vade-") + QString::number(oncesi));
    }

    QString tahsilatListesi(const QString &ilk, const QString &son)
    {
        auto form = ac<TTahLisForm>();
        form->IlkTarihEdit()->setText(ilk);
        form->SonTarihEdit()->setText(son);
        form->OnizlemeBtn()->click();
        form->kapat();
        return pdfYazisi(QStringLiteral("tahsilat"));
    }

    QString analiz(bool musteri, const QString &birim, TaksitFiltresi filtre = TaksitFiltresi::Tum)
    {
        dm().CariTB->close();
        dm().CariTB->open();
        dm().CariTB->locate(QStringLiteral("CARI_NO"), ali);
        std::unique_ptr<TTaksitAnalizForm> form;
        if (musteri)
            form = ac<TMusTakAnaForm>();
        else
            form = ac<TTakAnaForm>();
        form->ParaBirimiCombo()->setCurrentText(birim);
        form->FiltreClick(filtre);
        form->YazdirBtn()->click();
        form->kapat();
        return pdfYazisi((musteri ? QStringLiteral("musanaliz-") : QStringLiteral("takanaliz-")) +
                         birim);
    }

    // The report previewed first, exported from its preview window (opened
    // over a window called |pencere|) as .xlsx and read back by openpyxl:
    // per sheet its name, frozen cell, filter and rows, each cell as its
    // value ("" when empty; a formula as "=formula:stored value").
    QJsonArray xlsx(const QString &pencere)
    {
        if (basilanlar.isEmpty())
            return {};
        QWidget sahip;
        sahip.setWindowTitle(pencere);
        Rapor::ReportPreview onizleme(basilanlar.first(), &sahip);
        const QString yol = klasor.filePath(pencere + QStringLiteral(".xlsx"));
        QString hata;
        if (!onizleme.exportTo(Rapor::ReportPreview::ExportFormat::Xlsx, yol, &hata)) {
            qWarning() << hata;
            return {};
        }
        const char *betik = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
wv = openpyxl.load_workbook(sys.argv[1], data_only=True)
def cell(c, v):
    if c.value is None: return ""
    if c.data_type == "f": return c.value + ":" + str(v.value)
    if c.data_type == "d": return c.value.strftime("%d.%m.%Y")
    if c.data_type == "n" and float(c.value) == int(c.value): return str(int(c.value))
    return str(c.value)
print(json.dumps([{"ad": ws.title, "donuk": ws.freeze_panes, "suzgec": ws.auto_filter.ref,
                   "satirlar": [[cell(c, v) for c, v in zip(r, vr)]
                                for r, vr in zip(ws.iter_rows(), vs.iter_rows())]}
                  for ws, vs in zip(wb.worksheets, wv.worksheets)], ensure_ascii=False))
)";
        return openpyxlIleOku(betik, yol).array();
    }

    static QList<QStringList> satirlari(const QJsonValue &sayfa)
    {
        QList<QStringList> l;
        for (const QJsonValue &r : sayfa[QStringLiteral("satirlar")].toArray()) {
            QStringList satir;
            for (const QJsonValue &c : r.toArray())
                satir << c.toString();
            while (!satir.isEmpty() && satir.last().isEmpty())
                satir.removeLast();
            l << satir;
        }
        return l;
    }

    // Nothing of the printed page: no page header, company or page number.
    static void sayfaDokumuYok(const QJsonArray &sayfalar)
    {
        for (const QJsonValue &sayfa : sayfalar)
            for (const QStringList &r : satirlari(sayfa))
                for (const QString &c : r)
                    QVERIFY2(!c.contains(QStringLiteral("Sayfa")) &&
                                 !c.contains(QStringLiteral("VADESİ GELEN")) &&
                                 !c.contains(QStringLiteral("TAHSİLAT LİSTESİ")) &&
                                 !c.contains(QStringLiteral("Vade Tarihi :")),
                             qPrintable(r.join(u'|')));
    }

    // TL and USD on the same dates: Ali a TL voucher, Veli a USD one, each
    // with notes due 31.12.2027 and 31.01.2028; a collection on the last note
    // of each on 15.12.2027 (444,10 TL; 833,00 USD, which pays it) and a down
    // payment of each on 02.12.2027 (100,00 TL; 200,00 USD).
    void ikiBirimliVeri()
    {
        birimEkle(*db, QStringLiteral("USD"), QStringLiteral("Dolar"));
        const YazilanFis tl = fisYaz(
            *db, ali,
            {sn(g(2, 12, 2027), 10000), sn(g(31, 12, 2027), 95000), sn(g(31, 1, 2028), 95000)});
        const YazilanFis usd = fisYaz(
            *db, veli,
            {sn(g(2, 12, 2027), 20000), sn(g(31, 12, 2027), 50025), sn(g(31, 1, 2028), 83300)},
            QStringLiteral("USD"));
        for (int no : {tl.senetNolari[0], usd.senetNolari[0]})
            db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat', TAHSIL = TUTAR WHERE "
                                   "SENET_NO = %1")
                        .arg(no));
        tahsilatYaz(*db, tl, tl.senetNolari[2], g(15, 12, 2027), 44410, 0, QStringLiteral("7"));
        tahsilatYaz(*db, usd, usd.senetNolari[2], g(15, 12, 2027), 83300, 0, QStringLiteral("8"));
    }

private slots:
    void initTestCase() { QVERIFY(klasor.isValid()); }

    void init() { ikiMusteriyleKur(); }

    void cleanup() { ortamiKapat(); }

    // What the designer's field list offers, before anything was listed:
    // each list's rows carry BIRIM, and the per-currency totals are a source
    // of their own, described.
    void tasarimAlanlari()
    {
        auto vade = ac<TVadeLisForm>();
        auto tah = ac<TTahLisForm>();
        for (Rapor::ReportEngine *r : {&vade->Report1(), &tah->Report1()}) {
            const Rapor::ReportDataSource *t = r->dataSource(QStringLiteral("ToplamList"));
            QVERIFY(t);
            QVERIFY(t->fieldNames().contains(QStringLiteral("BIRIM")));
            QVERIFY(t->description().contains(QStringLiteral("Para birimi başına toplamlar")));
        }
        QVERIFY(vade->Report1().dataSource("SorList")->fieldNames().contains("BIRIM"));
        QVERIFY(tah->Report1().dataSource("RapLis")->fieldNames().contains("BIRIM"));
        QVERIFY(tah->Report1().dataSource("Rap1Lis")->fieldNames().contains("BIRIM"));
        QCOMPARE(tah->Report1().dataSource("ToplamList")->fieldNames(),
                 QStringList({"BIRIM", "TAHSILAT", "PESINAT", "GENEL"}));
        vade->kapat();
        tah->kapat();
    }

    // ------------------------------------------------------- due-date list

    void vadeListesiBirimBirim()
    {
        ikiBirimliVeri();
        const QString yazi = vadeListesi(QStringLiteral("31.12.2027"), false);
        QCOMPARE(Mesaj::metinler(), QStringList());
        // Each currency's rows together, TL (first in the currency table)
        // first, each closed by its own total with its code.
        QCOMPARE(basilan(QStringLiteral("Birim")), QStringList({"TL", "USD"}));
        QCOMPARE(basilan(QStringLiteral("ToplamTutar")), QStringList({"950,00", "500,25"}));
        QCOMPARE(basilan(QStringLiteral("ToplamKalan")), QStringList({"950,00", "500,25"}));
        QCOMPARE(basilan(QStringLiteral("ToplamBirim")), QStringList({"TL", "USD"}));
        QVERIFY2(yazi.contains(QStringLiteral("Toplam 950,00 0,00 950,00 TL")), qPrintable(yazi));
        QVERIFY2(yazi.contains(QStringLiteral("Toplam 500,25 0,00 500,25 USD")), qPrintable(yazi));
        // Never the two added.
        QVERIFY2(!yazi.contains(QStringLiteral("1.450,25")), qPrintable(yazi));
        QVERIFY(yazi.indexOf(QStringLiteral("ALİ ÇELİK")) < yazi.indexOf(QStringLiteral("VELİ")));
    }

    void vadeListesiOncesiBirimBirim()
    {
        ikiBirimliVeri();
        const QString yazi = vadeListesi(QStringLiteral("31.01.2028"), true);
        // TL: two notes of 950,00, 444,10 collected on one; USD: 500,25 open
        // (the 833,00 note is paid).
        QCOMPARE(basilan(QStringLiteral("ToplamTutar")), QStringList({"1.900,00", "500,25"}));
        QCOMPARE(basilan(QStringLiteral("ToplamTahsil")), QStringList({"444,10", "0,00"}));
        QCOMPARE(basilan(QStringLiteral("ToplamKalan")), QStringList({"1.455,90", "500,25"}));
        QVERIFY2(!yazi.contains(QStringLiteral("2.400,25")), qPrintable(yazi));
        QVERIFY2(!yazi.contains(QStringLiteral("1.956,15")), qPrintable(yazi));
        // The heading says the date and the choice.
        QCOMPARE(
            basilan(QStringLiteral("BaslikSatir2")),
            QStringList{"Vade Tarihi : 31.01.2028  (bu tarihte ve öncesinde vadesi dolanlar)"});
    }

    void vadeListesiBaslikSecimi()
    {
        fisYaz(*db, ali, {sn(g(15, 3, 2027), 10000)});
        vadeListesi(QStringLiteral("15.03.2027"), false);
        QCOMPARE(basilan(QStringLiteral("BaslikSatir2")),
                 QStringList{"Vade Tarihi : 15.03.2027  (bu tarihte vadesi olanlar)"});
    }

    // One currency prints as before: one total line, now with its code, and
    // no currency heading or second total.
    void vadeListesiTekBirim()
    {
        const YazilanFis a =
            fisYaz(*db, ali, {sn(g(15, 2, 2027), 10000), sn(g(15, 3, 2027), 10000)});
        fisYaz(*db, veli, {sn(g(15, 2, 2027), 20000)});
        tahsilatYaz(*db, a, a.senetNolari[0], g(1, 2, 2027), 2500);
        const QString yazi = vadeListesi(QStringLiteral("15.02.2027"), false);
        QCOMPARE(basilan(QStringLiteral("ToplamTutar")), QStringList{"300,00"});
        QCOMPARE(basilan(QStringLiteral("ToplamTahsil")), QStringList{"25,00"});
        QCOMPARE(basilan(QStringLiteral("ToplamKalan")), QStringList{"275,00"});
        QCOMPARE(basilan(QStringLiteral("ToplamBirim")), QStringList{"TL"});
        QCOMPARE(basilan(QStringLiteral("GrupMusteri")), QStringList({"ALİ ÇELİK", "VELİ ŞAHİN"}));
        QCOMPARE(yazi.count(QStringLiteral("Toplam")), 1);
        QVERIFY2(yazi.contains(QStringLiteral("Toplam 300,00 25,00 275,00 TL")), qPrintable(yazi));
    }

    // Within one voucher the notes come by due date, a long overdue one first,
    // whatever order they were written in.
    void vadeListesiSenetSirasi()
    {
        fisYaz(*db, ali,
               {sn(g(15, 3, 2025), 10000), sn(g(15, 4, 2025), 10000), sn(g(15, 1, 2020), 10000),
                sn(g(15, 5, 2025), 10000)});
        fisYaz(*db, veli, {sn(g(15, 2, 2025), 10000)});
        vadeListesi(QStringLiteral("31.12.2025"), true);
        QCOMPARE(basilan(QStringLiteral("Taksit")),
                 QStringList({"(3/4)", "(1/4)", "(2/4)", "(4/4)", "(1/1)"}));
    }

    // ------------------------------------------------------- collection list

    void tahsilatListesiBirimBirim()
    {
        ikiBirimliVeri();
        const QString yazi =
            tahsilatListesi(QStringLiteral("01.12.2027"), QStringLiteral("31.12.2027"));
        QCOMPARE(Mesaj::metinler(), QStringList());
        QCOMPARE(basilan(QStringLiteral("TahBirim")), QStringList({"TL", "USD"}));
        QCOMPARE(basilan(QStringLiteral("TahToplamTutar")), QStringList({"444,10", "833,00"}));
        QCOMPARE(basilan(QStringLiteral("TahToplamBirim")), QStringList({"TL", "USD"}));
        QCOMPARE(basilan(QStringLiteral("PesToplamTahsil")), QStringList({"100,00", "200,00"}));
        QCOMPARE(basilan(QStringLiteral("PesToplamBirim")), QStringList({"TL", "USD"}));
        QCOMPARE(basilan(QStringLiteral("GenelToplam")), QStringList({"544,10", "1.033,00"}));
        QCOMPARE(basilan(QStringLiteral("GenelBirim")), QStringList({"TL", "USD"}));
        QVERIFY2(yazi.contains(QStringLiteral("Tahsilat Toplam 444,10 TL")), qPrintable(yazi));
        QVERIFY2(yazi.contains(QStringLiteral("Tahsilat Toplam 833,00 USD")), qPrintable(yazi));
        QVERIFY2(yazi.contains(QStringLiteral("Genel Toplam 544,10 TL")), qPrintable(yazi));
        QVERIFY2(yazi.contains(QStringLiteral("Genel Toplam 1.033,00 USD")), qPrintable(yazi));
        // The mixed sums of before: collections, down payments, everything.
        for (const char *karisik : {"1.277,10", "300,00", "1.577,10"})
            QVERIFY2(!yazi.contains(QString::fromLatin1(karisik)), karisik);
    }

    void tahsilatListesiTekBirim()
    {
        const YazilanFis a =
            fisYaz(*db, ali, {sn(g(2, 12, 2027), 10000), sn(g(31, 12, 2027), 95000)});
        db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat', TAHSIL = TUTAR WHERE "
                               "SENET_NO = %1")
                    .arg(a.senetNolari[0]));
        tahsilatYaz(*db, a, a.senetNolari[1], g(15, 12, 2027), 50000);
        const QString yazi =
            tahsilatListesi(QStringLiteral("01.12.2027"), QStringLiteral("31.12.2027"));
        QCOMPARE(basilan(QStringLiteral("TahToplamTutar")), QStringList{"500,00"});
        QCOMPARE(basilan(QStringLiteral("PesToplamTahsil")), QStringList{"100,00"});
        QCOMPARE(basilan(QStringLiteral("GenelToplam")), QStringList{"600,00"});
        QCOMPARE(yazi.count(QStringLiteral("Genel Toplam")), 1);
        QVERIFY2(yazi.contains(QStringLiteral("Genel Toplam 600,00 TL")), qPrintable(yazi));
    }

    // ------------------------------------------------------- spreadsheets

    // The due-date list exported from its preview is a table: its columns
    // with their captions, the customer's name on every row, a filter over
    // them, and a total per currency under them; nothing of the page.
    void vadeListesiExcelTablosu()
    {
        ikiBirimliVeri();
        vadeListesi(QStringLiteral("31.01.2028"), true);
        const QJsonArray sayfalar = xlsx(QStringLiteral("Vade Listesi"));
        QCOMPARE(sayfalar.size(), 1);
        const QJsonValue s = sayfalar.first();
        QCOMPARE(s[QStringLiteral("ad")].toString(), QStringLiteral("Vade Listesi"));
        QCOMPARE(s[QStringLiteral("donuk")].toString(), QStringLiteral("A2"));
        QCOMPARE(s[QStringLiteral("suzgec")].toString(), QStringLiteral("A1:I4"));
        // TL: 950,00 open and 950,00 with 444,10 collected; USD: 500,25 open.
        QCOMPARE(
            satirlari(s),
            QList<QStringList>(
                {{"Müşteri Adı", "Kayıt Tar.", "Vade Tar.", "Taksit", "Tutar", "Ödenen", "Kalan",
                  "Birim", "Açıklama"},
                 {"ALİ ÇELİK", "02.01.2025", "31.12.2027", "(2/3)", "950", "0", "950", "TL",
                  "TAKSİT"},
                 {"ALİ ÇELİK", "02.01.2025", "31.01.2028", "(3/3)", "950", "444.1", "505.9", "TL",
                  "TAKSİT"},
                 {"VELİ ŞAHİN", "02.01.2025", "31.12.2027", "(2/3)", "500.25", "0", "500.25", "USD",
                  "TAKSİT"},
                 {},
                 {"Toplam", "", "", "", "=SUMIF(H2:H4,\"TL\",E2:E4):1900",
                  "=SUMIF(H2:H4,\"TL\",F2:F4):444.1", "=SUMIF(H2:H4,\"TL\",G2:G4):1455.9", "TL"},
                 {"Toplam", "", "", "", "=SUMIF(H2:H4,\"USD\",E2:E4):500.25",
                  "=SUMIF(H2:H4,\"USD\",F2:F4):0", "=SUMIF(H2:H4,\"USD\",G2:G4):500.25", "USD"}}));
        sayfaDokumuYok(sayfalar);
    }

    // The collection list's blocks are tables of their own sheets, each with
    // its totals per currency.
    void tahsilatListesiExcelTablosu()
    {
        ikiBirimliVeri();
        tahsilatListesi(QStringLiteral("01.12.2027"), QStringLiteral("31.12.2027"));
        const QJsonArray sayfalar = xlsx(QStringLiteral("Tahsilat Listesi"));
        QStringList adlar;
        for (const QJsonValue &s : sayfalar)
            adlar << s[QStringLiteral("ad")].toString();
        // The collections, the down payments, and after each its totals' own lines.
        QCOMPARE(adlar.size(), 5);
        QCOMPARE(adlar.value(0), QStringLiteral("Tahsilat Listesi"));
        QCOMPARE(adlar.value(1), QStringLiteral("Tahsilat Toplam"));
        QCOMPARE(adlar.value(2), QStringLiteral("Peşinat Listesi"));
        QCOMPARE(adlar.value(4), QStringLiteral("Genel Toplam"));
        QCOMPARE(satirlari(sayfalar.at(0)),
                 QList<QStringList>(
                     {{"S.No", "Vade Tar.", "Tah.Tarihi", "Makbuz No", "Tutar", "Birim", "Taksit",
                       "Müşteri Ünvanı"},
                      {"1", "31.01.2028", "15.12.2027", "7", "444.1", "TL", "(3/3)", "ALİ ÇELİK"},
                      {"2", "31.01.2028", "15.12.2027", "8", "833", "USD", "(3/3)", "VELİ ŞAHİN"},
                      {},
                      {"Toplam", "", "", "", "=SUMIF(F2:F3,\"TL\",E2:E3):444.1", "TL"},
                      {"Toplam", "", "", "", "=SUMIF(F2:F3,\"USD\",E2:E3):833", "USD"}}));
        // The down payments: their collected part under "Tutar", no receipt column.
        const QList<QStringList> pesinat = satirlari(sayfalar.at(2));
        QCOMPARE(pesinat.value(0), QStringList({"S.No", "Vade Tar.", "Tah.Tarihi", "Tutar", "Birim",
                                                "Taksit", "Müşteri Ünvanı"}));
        QCOMPARE(pesinat.value(1), QStringList({"1", "02.12.2027", "02.12.2027", "100", "TL",
                                                "Peşinat", "ALİ ÇELİK"}));
        QCOMPARE(pesinat.value(2).mid(3, 2), QStringList({"200", "USD"}));
        QCOMPARE(pesinat.value(5).mid(3), QStringList({"=SUMIF(E2:E3,\"USD\",D2:D3):200", "USD"}));
        // The grand total, one line per currency, never the two added.
        const QList<QStringList> genel = satirlari(sayfalar.at(4));
        QCOMPARE(genel.value(1), QStringList({"544.1", "TL"}));
        QCOMPARE(genel.value(2), QStringList({"1033", "USD"}));
        sayfaDokumuYok(sayfalar);
        for (const QJsonValue &s : sayfalar)
            for (const QStringList &r : satirlari(s))
                for (const QString &c : r)
                    QVERIFY2(!c.endsWith(QLatin1String(":1277.1")) && c != QLatin1String("1577.1"),
                             qPrintable(r.join(u'|')));
    }

    // An analysis lists one currency and does not print it on its rows: the
    // sheet names it in a column of its own, beside its total.
    void analizExcelTablosu()
    {
        ikiBirimliVeri();
        analiz(false, QStringLiteral("USD"));
        const QJsonArray sayfalar = xlsx(QStringLiteral("Taksit Analizi"));
        QCOMPARE(sayfalar.size(), 1);
        const QList<QStringList> l = satirlari(sayfalar.first());
        QCOMPARE(l.first(), QStringList({"Müşteri Adı", "Vade Tar.", "Tutar", "Ödenen", "Kalan",
                                         "Açıklama", "Birim"}));
        QCOMPARE(l.size(), 1 + 3 + 1 + 1);
        QCOMPARE(l.last(), QStringList({"Toplam", "", "=SUMIF(G2:G4,\"USD\",C2:C4):1533.25",
                                        "=SUMIF(G2:G4,\"USD\",D2:D4):1033",
                                        "=SUMIF(G2:G4,\"USD\",E2:E4):500.25", "", "USD"}));
        sayfaDokumuYok(sayfalar);
    }

    // ------------------------------------------------------- analyses

    void analizBirimi_data()
    {
        QTest::addColumn<bool>("musteri");
        QTest::newRow("customer") << true;
        QTest::newRow("all customers") << false;
    }
    void analizBirimi()
    {
        QFETCH(bool, musteri);
        ikiBirimliVeri();
        // Ali in USD too, so that his own analysis has two currencies.
        fisYaz(*db, ali, {sn(g(31, 12, 2027), 50025)}, QStringLiteral("USD"));
        const QString yazi = analiz(musteri, QStringLiteral("USD"));
        QVERIFY2(yazi.contains(QStringLiteral("Para Birimi : USD")), qPrintable(yazi));
        QCOMPARE(basilan(QStringLiteral("ToplamBirim")), QStringList{"USD"});
        QVERIFY(!yazi.contains(QStringLiteral(" TL ")));
        if (musteri) {
            // The customer's remaining amount is summed too.
            QCOMPARE(basilan(QStringLiteral("ToplamTutar")), QStringList{"500,25"});
            QCOMPARE(basilan(QStringLiteral("ToplamKalan")), QStringList{"500,25"});
            QVERIFY2(yazi.contains(QStringLiteral("Tüm taksitlerinizin listesi aşağıdadır..")),
                     qPrintable(yazi));
        } else {
            QCOMPARE(basilan(QStringLiteral("ToplamTutar")), QStringList{"2.033,50"});
            QCOMPARE(basilan(QStringLiteral("ToplamTahsil")), QStringList{"1.033,00"});
            QCOMPARE(basilan(QStringLiteral("ToplamKalan")), QStringList{"1.000,50"});
            // A neutral heading: the list is not addressed to one customer.
            QVERIFY2(!yazi.contains(QStringLiteral("taksitlerinizin")), qPrintable(yazi));
            QVERIFY2(yazi.contains(QStringLiteral("Tüm taksitlerin listesi aşağıdadır..")),
                     qPrintable(yazi));
        }
    }
};

QTEST_MAIN(TstBirimliListeler)
#include "tst_birimli_listeler.moc"
