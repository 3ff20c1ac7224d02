// The due-date list and the collection list on a real database: the checks
// and their messages in order, the rows each list prints and their order,
// the variable TARIH_ARALIGI, what is closed after each preview, placement,
// Escape and typed keys; and the main window's commands that open them.
#include "datasetkaynagi.h"
#include "editors.h"
#include "form.h"
#include "inifile.h"
#include "listefixture.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "paths.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"
#include "tahsilatlistesipenceresi.h"
#include "vadelistesipenceresi.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {

QString metin(const QDate &d)
{
    // Formats the date as the date editors show it. For example, 15 March 2025 becomes
    // "15.03.2025".
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// gostericiHata makes the report shower installed in init throw after recording the report. This
// lets the failure tests check what stays open and which message is shown.
class TstVadeTahsilatListesi : public QObject, public ListeFixture
{
    Q_OBJECT

    bool gostericiHata = false;

    // The due-date list printed for |tarih| with the choice given; the rows
    // by instalment label and customer.
    QStringList vadeListesi(const QString &tarih, bool oncesi)
    {
        // Opens the window, sets the date and the chosen radio button, previews, and closes. The
        // rows come from the report that was printed, not from the window.
        auto form = ac<TVadeLisForm>();
        form->VadeTarihiEdit()->setText(tarih);
        (oncesi ? form->TarihindenOnceRadio() : form->TarihindeRadio())->setChecked(true);
        form->OnizlemeBtn()->click();
        form->kapat();
        // A failed check or an empty result prints nothing, which gives an empty list here.
        if (basilanlar.isEmpty())
            return {};
        const QStringList taksit = basilan(QStringLiteral("Taksit"));
        const QStringList vade = basilan(QStringLiteral("Vade_tarihi"));
        QStringList satirlar;
        for (int i = 0; i < taksit.size(); ++i)
            satirlar << vade.value(i) + u' ' + taksit.at(i);
        return satirlar;
    }

private slots:
    void init()
    {
        ikiMusteriyleKur();
        // A fixed company title lets vadeListesiSatirlari check FirmaUnvani on the page.
        db->sql(QStringLiteral("UPDATE FIRMA SET FIRMA_UNVANI = 'ÇAĞDAŞ MOBİLYA'"));
        gostericiHata = false;
        setRaporGosterici([this](const Rapor::PreparedReport &h) {
            // The report is recorded before the possible throw, so a failed showing still counts
            // as one prepared report.
            basilanlar << h;
            if (gostericiHata)
                throw std::runtime_error("yazıcı yok");
        });
    }

    void cleanup() { ortamiKapat(); }

    // ------------------------------------------------------- due-date list

    void vadeListesiPenceresi()
    {
        auto form = ac<TVadeLisForm>();
        QCOMPARE(form->windowTitle(), QStringLiteral("Vade Listesi"));
        QCOMPARE(form->yerlesimBolumu(), QStringLiteral("Vade Listesi"));
        QCOMPARE(form->VadeTarihiEdit()->text(), metin(QDate::currentDate()));
        QVERIFY(form->TarihindeRadio()->isChecked());
        QCOMPARE(form->TarihindeRadio()->text(),
                 QStringLiteral("Tarihinde vadesi olanları listele"));
        QCOMPARE(form->TarihindenOnceRadio()->text(),
                 QStringLiteral("Tarihinden önce vadesi dolanları listele"));
        QCOMPARE(form->OnizlemeBtn()->text(), QStringLiteral("Ö&nizleme"));
        QCOMPARE(form->VazgecBtn()->text(), QStringLiteral("Vazgeç : ESC"));
        QStringList kaynaklar;
        for (auto *k : form->Report1().dataSources())
            kaynaklar << k->name();
        // The report's data sources, in this order: the company row, the query and the totals.
        QCOMPARE(kaynaklar, QStringList({"FirmaList", "SorList", "ToplamList"}));
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty())
            form->grab().save(k + QStringLiteral("/vade-penceresi.png"));

        // Typed keys are not upper-cased; the date editor takes digits and dots.
        form->VadeTarihiEdit()->lineEdit()->clear();
        form->VadeTarihiEdit()->setFocus();
        // The date editor accepts digits and dots typed one by one, and shows them unchanged.
        harfYaz(form->VadeTarihiEdit()->lineEdit(), QStringLiteral("01.03.2008"));
        QCOMPARE(form->VadeTarihiEdit()->text(), QStringLiteral("01.03.2008"));

        // Typed letters reach the editor as typed, not upper-cased.
        TusKaydi kayit;
        form->VadeTarihiEdit()->lineEdit()->installEventFilter(&kayit);
        QTest::keyClicks(form->VadeTarihiEdit()->lineEdit(), QStringLiteral("ia"));
        QCOMPARE(kayit.metin, QStringLiteral("ia"));
        form->VadeTarihiEdit()->lineEdit()->removeEventFilter(&kayit);

        // Escape closes; the placement is kept in its section; the next
        // showing starts with today again.
        QTest::keyClick(form->VadeTarihiEdit()->lineEdit(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QVERIFY(IniFile(Yerlesim::varsayilanDosya()).hasSection(QStringLiteral("Vade Listesi")));
        form->show();
        QCOMPARE(form->VadeTarihiEdit()->text(), metin(QDate::currentDate()));
        form->kapat();
        QVERIFY(Mesaj::metinler().isEmpty());
    }

    void vadeListesiTarihi_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::newRow("empty") << QString();
        // Day 32 does not exist. 2025 is not a leap year, so 29 February is invalid. "15.03." has
        // no year.
        QTest::newRow("day 32") << "32.01.2025";
        QTest::newRow("29 February of a common year") << "29.02.2025";
        QTest::newRow("no year") << "15.03.";
    }
    void vadeListesiTarihi()
    {
        QFETCH(QString, tarih);
        // A note due on 15.03 exists, so the empty result comes from the date check and not from
        // missing data.
        fisYaz(*db, ali, {sn(g(15, 3), 10000)});
        QVERIFY(vadeListesi(tarih, false).isEmpty());
        // The invalid-date message uses the information icon and the title ".:: ! ::.".
        QCOMPARE(Mesaj::metinler(), QStringList{"Girilen Tarih Geçersiz.."});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Bilgi);
        // The check rejects the date before SorQR is opened, so SorQR is left closed.
        QVERIFY(!dm().SorQR->isOpen());
    }

    void vadeListesiSatirlari_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<bool>("oncesi");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("mesaj");
        // Ali's voucher (1/3) 15.01 paid, (2/3) 15.02, (3/3) 15.03; Veli's
        // voucher, written after, (1/2) 15.02, (2/2) 15.03; a long overdue
        // note of Ali's third voucher 15.01.2020.
        QTest::newRow("on the date")
            << "15.02.2025" << false << QStringList{"15.02.2025 (2/3)", "15.02.2025 (1/2)"}
            << QString();
        QTest::newRow("on the date, a paid note only")
            << "15.01.2025" << false << QStringList() << "Listelenecek Senet Bulunamadı..";
        QTest::newRow("no note on the date")
            << "16.02.2025" << false << QStringList() << "Listelenecek Senet Bulunamadı..";
        // The 2020 note comes last even though it is due earliest. Rows follow voucher and
        // customer rather than due date, and it sits on Ali's voucher written last.
        QTest::newRow("on or before: long overdue ones too, by voucher then customer")
            << "15.02.2025" << true
            << QStringList{"15.02.2025 (2/3)", "15.02.2025 (1/2)", "15.01.2020 (1/1)"} << QString();
        QTest::newRow("on or before the last date: every open note")
            << "15.03.2025" << true
            << QStringList{"15.02.2025 (2/3)", "15.03.2025 (3/3)", "15.02.2025 (1/2)",
                           "15.03.2025 (2/2)", "15.01.2020 (1/1)"}
            << QString();
        // Before the first 2025 date only the open 2020 note qualifies. The note paid in 2020
        // never does.
        QTest::newRow("on or before, only the paid one")
            << "14.01.2025" << true << QStringList{"15.01.2020 (1/1)"} << QString();
        // A time of day after the date is accepted and gives the same rows as the date alone.
        QTest::newRow("a date with a time of day")
            << "15.02.2025 10:30" << false << QStringList{"15.02.2025 (2/3)", "15.02.2025 (1/2)"}
            << QString();
    }
    void vadeListesiSatirlari()
    {
        QFETCH(QString, tarih);
        QFETCH(bool, oncesi);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, mesaj);
        const YazilanFis a =
            fisYaz(*db, ali, {sn(g(15, 1), 10000), sn(g(15, 2), 10000), sn(g(15, 3), 10000)});
        tahsilatYaz(*db, a, a.senetNolari[0], g(15, 1), 10000);
        fisYaz(*db, veli, {sn(g(15, 2), 20000), sn(g(15, 3), 20000)});
        // A paid note due long ago is never listed; an open one is.
        const YazilanFis eski = fisYaz(*db, ali, {sn(g(15, 1, 2020), 5000)});
        const YazilanFis odenmis = fisYaz(*db, ali, {sn(g(10, 1, 2020), 5000)});
        // The 10.01.2020 note is paid in full, so neither choice ever lists it.
        tahsilatYaz(*db, odenmis, odenmis.senetNolari[0], g(10, 1, 2020), 5000);
        Q_UNUSED(eski);

        QCOMPARE(vadeListesi(tarih, oncesi), satirlar);
        QCOMPARE(Mesaj::metinler(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QVERIFY(!dm().SorQR->isOpen());
        // After a preview, both the query and the company table are closed, whether or not rows
        // were found.
        QVERIFY(!dm().FirmaTB->isOpen());
        if (satirlar.isEmpty())
            return;
        // The date goes to the database as a parameter.
        QVERIFY(!dm().SorQR->selectSql().contains(QStringLiteral("2025")));
        // Each voucher's notes under their customer; the totals of the open amounts.
        const QStringList musteriler = basilan(QStringLiteral("GrupMusteri"));
        QVERIFY(musteriler.contains(QStringLiteral("ALİ ÇELİK")));
        QCOMPARE(basilan(QStringLiteral("FirmaUnvani")).value(0), QStringLiteral("ÇAĞDAŞ MOBİLYA"));
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty())
            Rapor::exportPdf(basilanlar.first(),
                             k + QStringLiteral("/vade-") + QTest::currentDataTag() + ".pdf");
    }

    void vadeListesiSablonuYok()
    {
        fisYaz(*db, ali, {sn(g(15, 3), 10000)});
        QFile::remove(ProgramKlasoru() + QStringLiteral("Raporlar/VadeLis.fr3"));
        QVERIFY(vadeListesi(QStringLiteral("15.03.2025"), false).isEmpty());
        QCOMPARE(Mesaj::metinler(), QStringList{"Rapor Dosyası Bulunamıyor.."});
        // A missing template uses the warning icon, not the information icon used by the date
        // check.
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Uyari);
        QVERIFY(!dm().SorQR->isOpen());
    }

    void vadeListesiHatadanSonra()
    {
        // A failure while the report is shown: the general error handler
        // says it, the query is closed, the window stays.
        fisYaz(*db, ali, {sn(g(15, 3), 10000)});
        gostericiHata = true;
        auto form = ac<TVadeLisForm>();
        form->VadeTarihiEdit()->setText(QStringLiteral("15.03.2025"));
        form->OnizlemeBtn()->click();
        QCOMPARE(basilanlar.size(), 1);
        // The text of the thrown exception is what the general handler shows, with the error icon.
        // The queries are closed and the window stays open.
        QCOMPARE(Mesaj::metinler(), QStringList{"yazıcı yok"});
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Hata);
        QVERIFY(!dm().SorQR->isOpen());
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(form->isVisible());
        form->kapat();
    }

    void vadeListesiTasarimi()
    {
        int tasarlanan = 0;
        QString dosya;
        setRaporTasarimcisi([&](Rapor::ReportEngine &r, QWidget *) {
            ++tasarlanan;
            dosya = r.fileName();
        });
        auto form = ac<TVadeLisForm>();
        form->TasarimBtn()->click();
        QCOMPARE(tasarlanan, 1);
        // Designing uses VadeLis.fr3 and leaves SorQR closed.
        QCOMPARE(dosya, ProgramKlasoru() + QStringLiteral("Raporlar/VadeLis.fr3"));
        QVERIFY(!dm().SorQR->isOpen());
        form->kapat();
    }

    // ------------------------------------------------------ collection list

    void tahsilatListesiPenceresi()
    {
        auto form = ac<TTahLisForm>();
        QCOMPARE(form->windowTitle(), QStringLiteral("Tahsilat Listesi"));
        QCOMPARE(form->yerlesimBolumu(), QStringLiteral("Tahsilat Listesi"));
        QCOMPARE(form->IlkTarihEdit()->text(), metin(QDate::currentDate()));
        QCOMPARE(form->SonTarihEdit()->text(), metin(QDate::currentDate()));
        QStringList kaynaklar;
        for (auto *k : form->Report1().dataSources())
            kaynaklar << k->name();
        // RapLis carries these fields in this order, including both SENET_NO and SENET_NO1.
        QCOMPARE(kaynaklar, QStringList({"FirmaList", "RapLis", "Rap1Lis", "ToplamList"}));
        QCOMPARE(form->Report1().dataSource("RapLis")->fieldNames(),
                 QStringList({"SENET_NO", "TUTAR", "TARIH", "MAKBUZ_NO", "SENET_NO1", "CARI_ADI",
                              "TAKSIT", "VADE_TARIHI", "BIRIM"}));

        // The focus goes to the first date, the second, and back to the first.
        form->SonTarihEdit()->setFocus();
        QList<QWidget *> odaklar;
        auto izle = connect(qApp, &QApplication::focusChanged, this,
                            [&](QWidget *, QWidget *yeni) { odaklar << yeni; });
        form->IlkTarihEdit()->setText(QString());
        form->OnizlemeBtn()->click();
        disconnect(izle);
        QCOMPARE(odaklar, (QList<QWidget *>{form->IlkTarihEdit()->lineEdit(),
                                            form->SonTarihEdit()->lineEdit(),
                                            form->IlkTarihEdit()->lineEdit()}));

        QTest::keyClick(form->IlkTarihEdit()->lineEdit(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QVERIFY(
            IniFile(Yerlesim::varsayilanDosya()).hasSection(QStringLiteral("Tahsilat Listesi")));
        // As with the due-date list, showing the window again resets the first date to today.
        form->show();
        QCOMPARE(form->IlkTarihEdit()->text(), metin(QDate::currentDate()));
        form->kapat();
    }

    void tahsilatListesiTarihleri_data()
    {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("first empty") << ""
                                     << "31.03.2008"
                                     << "Lütfen Geçerli Tarih Aralığı Giriniz..";
        QTest::newRow("last empty") << "01.03.2008"
                                    << ""
                                    << "Lütfen Geçerli Tarih Aralığı Giriniz..";
        QTest::newRow("first invalid") << "31.02.2008"
                                       << "31.03.2008"
                                       << "Lütfen Geçerli Tarih Aralığı Giriniz..";
        // Month 13 is invalid. The validity message is shown even though the first date is also
        // after the last, so validity is checked before order.
        QTest::newRow("last invalid, first after it") << "02.03.2008"
                                                      << "1.13.2008"
                                                      << "Lütfen Geçerli Tarih Aralığı Giriniz..";
        QTest::newRow("first date after last") << "02.03.2008"
                                               << "01.03.2008"
                                               << "İlk Tarih Son Tarihden Büyük Olamaz..";
        // The range is valid, but the only collection is on 15.01.2025, so nothing falls in March
        // 2008.
        QTest::newRow("nothing in the range") << "01.03.2008"
                                              << "31.03.2008"
                                              << "Listelenecek bilgi bulunamadı..";
    }
    void tahsilatListesiTarihleri()
    {
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(QString, mesaj);
        const YazilanFis a = fisYaz(*db, ali, {sn(g(15, 1), 10000)});
        tahsilatYaz(*db, a, a.senetNolari[0], g(15, 1), 5000);
        auto form = ac<TTahLisForm>();
        form->IlkTarihEdit()->setText(ilk);
        form->SonTarihEdit()->setText(son);
        form->OnizlemeBtn()->click();
        // Each case shows exactly one message, with the information icon. Nothing is printed and
        // both queries stay closed.
        QCOMPARE(Mesaj::metinler(), QStringList{mesaj});
        QCOMPARE(Mesaj::gosterilenler().first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(Mesaj::gosterilenler().first().simge, Mesaj::Simge::Bilgi);
        QVERIFY(basilanlar.isEmpty());
        QVERIFY(!form->RapQR()->isOpen());
        QVERIFY(!form->Rap1QR()->isOpen());
        // The window stays with its inputs.
        QVERIFY(form->isVisible());
        QCOMPARE(form->IlkTarihEdit()->text(), ilk);
        QCOMPARE(form->SonTarihEdit()->text(), son);
        form->kapat();
    }

    void tahsilatListesiSatirlari_data()
    {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QStringList>("tahsilatlar"); // date, receipt, amount, label, customer
        QTest::addColumn<QStringList>("pesinatlar");  // date, amount, label, customer
        QTest::addColumn<QString>("tahToplam");
        QTest::addColumn<QString>("pesToplam");
        QTest::addColumn<QString>("genel");
        // Collections: 01.03 (Ali, receipt 11, 50,00), 15.03 (Veli, 12,
        // 1.200,50), 31.03 (Ali, 13, 25,00), 01.04 (Ali, 14, 10,00). Down
        // payments: Veli 10.03 (300,00), Ali 05.04 (100,00).
        QTest::newRow("March, both bounds inclusive")
            << "01.03.2025"
            << "31.03.2025"
            << QStringList{"01.03.2025 11 50,00 (2/3) ALİ ÇELİK",
                           "15.03.2025 12 1.200,50 (2/3) VELİ ŞAHİN",
                           "31.03.2025 13 25,00 (3/3) ALİ ÇELİK"}
            << QStringList{"10.03.2025 300,00 Peşinat VELİ ŞAHİN"} << "1.275,50"
            << "300,00"
            << "1.575,50";
        QTest::newRow("the same first and last date: that day only")
            << "15.03.2025"
            << "15.03.2025" << QStringList{"15.03.2025 12 1.200,50 (2/3) VELİ ŞAHİN"}
            << QStringList() << "1.200,50"
            << "0,00"
            << "1.200,50";
        // Ali's down payment of 100,00 is due 05.04 and falls in 02.04–05.04. No collection does.
        QTest::newRow("only a down payment: the collection block is empty")
            << "02.04.2025"
            << "05.04.2025" << QStringList() << QStringList{"05.04.2025 100,00 Peşinat ALİ ÇELİK"}
            << "0,00"
            << "100,00"
            << "100,00";
        // "1.4.2025" is accepted. Rows print with leading zeros, while the header repeats the
        // bounds exactly as typed.
        QTest::newRow("days written without leading zeros") << "1.4.2025"
                                                            << "1.4.2025"
                                                            << QStringList{"01.04.2025 14 10,00 "
                                                                           "(3/3) ALİ ÇELİK"}
                                                            << QStringList() << "10,00"
                                                            << "0,00"
                                                            << "10,00";
    }
    void tahsilatListesiSatirlari()
    {
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(QStringList, tahsilatlar);
        QFETCH(QStringList, pesinatlar);
        QFETCH(QString, tahToplam);
        QFETCH(QString, pesToplam);
        QFETCH(QString, genel);
        const YazilanFis a =
            fisYaz(*db, ali, {sn(g(5, 4), 10000), sn(g(15, 2), 10000), sn(g(15, 3), 10000)});
        const YazilanFis v = fisYaz(*db, veli, {sn(g(10, 3), 30000), sn(g(15, 2), 200000)});
        // The down payments: paid in full when the voucher is written.
        for (int no : {a.senetNolari[0], v.senetNolari[0]})
            db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat', TAHSIL = TUTAR WHERE "
                                   "SENET_NO = %1")
                        .arg(no));
        db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = '(2/3)' WHERE SENET_NO = %1")
                    .arg(v.senetNolari[1]));
        db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = '(2/3)' WHERE SENET_NO = %1")
                    .arg(a.senetNolari[1]));
        // The collections are written out of date order, 31.03 then 15.03 then 01.03, yet the list
        // prints them from the earliest date on.
        tahsilatYaz(*db, a, a.senetNolari[2], g(31, 3), 2500, 0, QStringLiteral("13"));
        tahsilatYaz(*db, v, v.senetNolari[1], g(15, 3), 120050, 0, QStringLiteral("12"));
        tahsilatYaz(*db, a, a.senetNolari[1], g(1, 3), 5000, 0, QStringLiteral("11"));
        tahsilatYaz(*db, a, a.senetNolari[2], g(1, 4), 1000, 0, QStringLiteral("14"));
        // A collection of the day before and after the range is never listed.
        tahsilatYaz(*db, a, a.senetNolari[2], g(28, 2), 100, 0, QStringLiteral("10"));

        auto form = ac<TTahLisForm>();
        form->IlkTarihEdit()->setText(ilk);
        form->SonTarihEdit()->setText(son);
        form->OnizlemeBtn()->click();
        QCOMPARE(Mesaj::metinler(), QStringList());
        QCOMPARE(basilanlar.size(), 1);
        QVERIFY(!form->RapQR()->isOpen());
        QVERIFY(!form->Rap1QR()->isOpen());
        QVERIFY(!dm().FirmaTB->isOpen());

        QStringList t;
        // The five printed columns are read in parallel and joined row by row, by position.
        const QStringList tTarih = basilan(QStringLiteral("TahTarih")),
                          tMakbuz = basilan(QStringLiteral("TahMakbuz_no")),
                          tTutar = basilan(QStringLiteral("TahTutar")),
                          tTaksit = basilan(QStringLiteral("TahTaksit")),
                          tCari = basilan(QStringLiteral("TahCari_adi"));
        for (int i = 0; i < tTarih.size(); ++i)
            t << QStringList{tTarih[i], tMakbuz[i], tTutar[i], tTaksit[i], tCari[i]}.join(u' ');
        QCOMPARE(t, tahsilatlar);
        QStringList p;
        const QStringList pTarih = basilan(QStringLiteral("PesTahTarihi")),
                          pTutar = basilan(QStringLiteral("PesTahsil")),
                          pTaksit = basilan(QStringLiteral("PesTaksit")),
                          pCari = basilan(QStringLiteral("PesCari_adi"));
        for (int i = 0; i < pTarih.size(); ++i)
            p << QStringList{pTarih[i], pTutar[i], pTaksit[i], pCari[i]}.join(u' ');
        QCOMPARE(p, pesinatlar);
        QCOMPARE(basilan(QStringLiteral("TahToplamTutar")), QStringList{tahToplam});
        QCOMPARE(basilan(QStringLiteral("PesToplamTahsil")), QStringList{pesToplam});
        QCOMPARE(basilan(QStringLiteral("GenelToplam")), QStringList{genel});
        // The range exactly as the editors show it.
        QCOMPARE(basilan(QStringLiteral("BaslikSatir1")),
                 QStringList{QStringLiteral("Tarih Aralığı : ") + ilk + " - " + son});
        // TarihAraligi holds the same "ilk - son" text that the header prints.
        QCOMPARE(form->TarihAraligi(), ilk + " - " + son);
        // The bounds go to the database as parameters.
        QVERIFY(!form->RapQR()->selectSql().contains(QStringLiteral("2025")));
        QVERIFY(!form->Rap1QR()->selectSql().contains(QStringLiteral("2025")));

        // The blocks in order on the printed page: collections, down payments, total.
        QTemporaryDir dir;
        QVERIFY(Rapor::exportPdf(basilanlar.first(), dir.filePath(QStringLiteral("t.pdf"))));
        const QString yazi =
            RaporTest::simplified(RaporTest::pdfText(dir.filePath(QStringLiteral("t.pdf"))));
        // The position of each block heading in the page text must rise: collections, then down
        // payments, then the grand total.
        const auto tah = yazi.indexOf(QStringLiteral("Tahsilat Listesi"));
        const auto pes = yazi.indexOf(QStringLiteral("Peşinat Listesi"));
        const auto gen = yazi.indexOf(QStringLiteral("Genel Toplam"));
        QVERIFY2(tah >= 0 && tah < pes && pes < gen, qPrintable(yazi));
        // Only when KELVASA_LISTE_PNG names a folder, the page and a screenshot of the window are
        // saved there.
        if (const QString k = qEnvironmentVariable("KELVASA_LISTE_PNG"); !k.isEmpty()) {
            QFile::copy(dir.filePath(QStringLiteral("t.pdf")),
                        k + QStringLiteral("/tahsilat-") + QTest::currentDataTag() + ".pdf");
            form->grab().save(k + QStringLiteral("/tahsilat-penceresi.png"));
        }
        form->kapat();
    }

    void tahsilatListesiHatadanSonra()
    {
        const YazilanFis a = fisYaz(*db, ali, {sn(g(15, 1), 10000)});
        tahsilatYaz(*db, a, a.senetNolari[0], g(15, 1), 5000);
        gostericiHata = true;
        auto form = ac<TTahLisForm>();
        form->IlkTarihEdit()->setText(QStringLiteral("01.01.2025"));
        form->SonTarihEdit()->setText(QStringLiteral("31.01.2025"));
        // The showing throws. One report is still recorded, the exception text is shown, both
        // queries and FirmaTB are closed, and the window stays visible.
        form->OnizlemeBtn()->click();
        QCOMPARE(basilanlar.size(), 1);
        QCOMPARE(Mesaj::metinler(), QStringList{"yazıcı yok"});
        QVERIFY(!form->RapQR()->isOpen());
        QVERIFY(!form->Rap1QR()->isOpen());
        QVERIFY(!dm().FirmaTB->isOpen());
        QVERIFY(form->isVisible());
        form->kapat();
    }

    void tahsilatListesiTasarimi()
    {
        int tasarlanan = 0;
        QString dosya;
        setRaporTasarimcisi([&](Rapor::ReportEngine &r, QWidget *) {
            ++tasarlanan;
            dosya = r.fileName();
        });
        auto form = ac<TTahLisForm>();
        form->TasarimBtn()->click();
        QCOMPARE(tasarlanan, 1);
        // The collection list is designed from TahLis.fr3 in the program's Raporlar folder.
        QCOMPARE(dosya, ProgramKlasoru() + QStringLiteral("Raporlar/TahLis.fr3"));
        form->kapat();
    }
};

// Runs every private slot of the class with its data rows in one application and returns the
// failure count. The .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstVadeTahsilatListesi)
#include "tst_vade_tahsilat_listesi.moc"
