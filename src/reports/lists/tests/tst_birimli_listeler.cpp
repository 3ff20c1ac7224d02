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
#include "pencereler.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"
#include "tahsilatlistesi.h"
#include "taksitanalizi.h"
#include "vadelistesi.h"

#include <QComboBox>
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
    void initTestCase()
    {
        PencereleriBagla();
        QVERIFY(klasor.isValid());
    }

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
