// The road of a sale through the real windows: a voucher entered and
// confirmed from the main window, a collection recorded in its note list,
// and the main window's lists showing the database's new totals.
#include "anapencere.h"
#include "editors.h"
#include "fispenceresi.h"
#include "grid.h"
#include "komutlar.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "pencereler.h"
#include "semadenetimi.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

// Each test builds its own database, commands and main window inside its body; only the message
// script is shared, recreated for every test by init() and dropped by cleanup().
class TstSatisYolu : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

private slots:
    void init() { betik.emplace(); }
    void cleanup() { betik.reset(); }

    void saleCollectionAndTotals()
    {
        // Local to the test, so the database and everything built on it go away when the test
        // returns, including on an early return.
        TestVeritabani db;
        testMusterisiEkle(db.dm(), QStringLiteral("AYŞE YILMAZ"));
        ProgramBaglantilariniKur();
        KomutKapsami komutlar;
        KomutlariKaydet(komutlar.tablo(), db.dm());
        TAnaForm ana(db.dm());
        ana.show();
        // The new customer must be the current row, because the sale below is entered for
        // whichever customer is current.
        QCOMPARE(db.dm().CariTB->asString("CARI_ADI"), QStringLiteral("AYŞE YILMAZ"));

        // A 1000 TL sale with 100 down and 4 instalments. The Yes answer is set before Confirm so
        // that the transfer question gets it. The window is closed only if confirming didn't
        // already close it.
        if (!modalda<TFisForm>([&] { ana.SenetEkleClick(); },
                               [](TFisForm *f) {
                                   f->ParaBirimiCombo()->setCurrentText("TL");
                                   f->ToplamTutarEdit()->setText("1000");
                                   f->PesinatEdit()->setText("100");
                                   f->TaksitSayisiEdit()->setText("4");
                                   f->HesaplaBtn()->click();
                                   Mesaj::cevapla(Mesaj::Cevap::Evet);
                                   f->OnaylaBtn()->click();
                                   if (f->isVisible())
                                       f->kapat();
                               }))
            return;
        // The only message allowed is the transfer question answered above.
        QVERIFY2(Mesaj::metinler() == QStringList{"Hesaplanan Senetler Müşteriye Aktarılsın mı ?"},
                 qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(db.dm().FisTB->recordCount(), 1);
        QCOMPARE(db.dm().FisTB->asString("FIS_NUM"), QStringLiteral("F001"));
        // Debt is the full 1000, and the balance is 1000 − 100 down = 900, so the down payment
        // counts as already paid.
        QCOMPARE(ana.MusteriGrid->altToplamMetni("BORC"), QStringLiteral("1.000,00"));
        QCOMPARE(ana.MusteriGrid->altToplamMetni("BAKIYE"), QStringLiteral("900,00"));

        // Collect the first instalment in full from the note list.
        Mesaj::temizle();
        if (!modalda<TSenetForm>(
                [&] { ana.FisIcerigiAcClick(); },
                [](TSenetForm *s) {
                    // Five notes: the four instalments plus one row for the 100 down payment.
                    QCOMPARE(s->senetGrid()->dataset()->recordCount(), 5);
                    // Row 1 is the first instalment; row 0 holds the down payment.
                    s->senetGrid()->dataset()->setRecNo(1);
                    if (!modalda<TTahsilForm>([&] { s->TahsilatBtnClick(); },
                                              [](TTahsilForm *t) {
                                                  // The amount offered is the full instalment: (1000 −
                                                  // 100) / 4 = 225.00, that is 22500 kuruş.
                                                  QCOMPARE(t->TutarEdit()->kurus(), qint64(22500));
                                                  t->KaydetBtn()->click();
                                              }))
                        return;
                    // A note collected in full has nothing left and its DURUM drops to 0.
                    QCOMPARE(s->senetGrid()->dataset()->asKurus("KALAN"), qint64(0));
                    QCOMPARE(s->senetGrid()->dataset()->asInteger("DURUM"), qint64(0));
                    s->kapat();
                }))
            return;
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        // Paid is 100 down + 225 collected = 325.00, so 1000 − 325 = 675.00 remains, matching the
        // main window's credit and balance sums.
        QCOMPARE(db.dm().FisTB->asKurus("ODENEN"), qint64(32500));
        QCOMPARE(db.dm().FisTB->asKurus("KALAN"), qint64(67500));
        QCOMPARE(ana.MusteriGrid->altToplamMetni("ALACAK"), QStringLiteral("325,00"));
        QCOMPARE(ana.MusteriGrid->altToplamMetni("BAKIYE"), QStringLiteral("675,00"));
        // Both the receipt counter and the next-voucher counter read 2 after the sale and its
        // collection.
        QCOMPARE(db.deger("SELECT MAKBUZ_NO FROM USERS").toInt(), 2);
        QCOMPARE(db.deger("SELECT HAZIR_FIS_NO FROM USERS").toInt(), 2);
    }

    // Runs the same scenario once as an administrator ("E") and once as a clerk ("H").
    void logicChangedNoMoneyWritten_data()
    {
        QTest::addColumn<QString>("yonetici");
        QTest::newRow("administrator") << "E";
        QTest::newRow("clerk") << "H";
    }
    // A database whose collection trigger was switched off: the program
    // opens, the finding is recorded, an administrator is told what is off
    // and a clerk that no money is written; no sale, collection or deletion
    // goes through, whoever tries.
    void logicChangedNoMoneyWritten()
    {
        QFETCH(QString, yonetici);
        TestVeritabani db;
        const int cari = testMusterisiEkle(db.dm(), QStringLiteral("AYŞE YILMAZ"));
        // A voucher with two notes of 500.00 and one 100.00 collection on the first note, written
        // while the trigger still works; the refusals below must leave exactly these rows.
        const YazilanFis f = fisYaz(db, cari, {sn(g(1, 6), 50000), sn(g(1, 7), 50000)});
        tahsilatYaz(db, f, f.senetNolari.first(), g(1, 6), 10000);
        // Done with the owner's key: no seat may.
        db.sahip().executeImmediate(QStringLiteral("ALTER TRIGGER tahsilat_bi0 INACTIVE"));
        db.sahip().commitRetaining();
        // As the start finds it.
        db.dm().Oturum.AktifKullanici.Yonetici = yonetici;
        // Recomputes the findings from the live database, as the program's start does, after the
        // user's role has been set.
        db.dm().Oturum.MantikBulgulari = MantikBulgulari(db.dm().NVDB);
        QVERIFY(db.dm().Oturum.paraKaydiKapali());
        // Baseline taken before the window opens, so that the later check can demand exactly one
        // new finding row.
        const int bulgular = db.deger("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'MANTIK'").toInt();

        ProgramBaglantilariniKur();
        KomutKapsami komutlar;
        KomutlariKaydet(komutlar.tablo(), db.dm());
        TAnaForm ana(db.dm());
        ana.show();
        // Opening the main window shows exactly one message, a warning, whose text depends on the
        // role.
        QCOMPARE(Mesaj::gosterilenler().size(), 1);
        const Mesaj::Kayit m = Mesaj::gosterilenler().first();
        QCOMPARE(m.simge, Mesaj::Simge::Uyari);
        if (yonetici == "E")
            QVERIFY2(m.metin.contains("TAHSILAT_BI0 tetikleyicisi (TAHSILAT tablosu) devre dışı "
                                      "bırakılmış.") &&
                         m.metin.contains("KelvasaGecis"),
                     qPrintable(m.metin));
        else
            QCOMPARE(m.metin, ParaKaydiKapaliMetni());
        QVERIFY(ana.findChild<QLabel *>("ParaKaydiLbl")->isVisible());
        // The window, for a look.
        const QString klasor = qEnvironmentVariable("KELVASA_GORUNTU_KLASORU");
        // The screenshot is written only when the variable names a folder; otherwise this step is
        // skipped.
        if (!klasor.isEmpty()) {
            ana.resize(1366, 768);
            QVERIFY(ana.grab().save(klasor + QStringLiteral("/ana-para-kaydi-kapali.png")));
        }
        // The opening recorded the finding once, as NERVIO, in the history chain, naming the
        // disabled trigger.
        QCOMPARE(db.deger("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'MANTIK' AND KULLANICI = "
                          "'NERVIO' AND ZINCIR_SIRA IS NOT NULL AND DEGISIKLIK CONTAINING "
                          "'TAHSILAT_BI0'")
                     .toInt(),
                 bulgular + 1);

        // True only when the single message raised is the money-writing-disabled text.
        const auto reddedildi = [] {
            return Mesaj::metinler() == QStringList{ParaKaydiKapaliMetni()};
        };
        // A new sale.
        Mesaj::temizle();
        // A 2-instalment sale of 1000 that is calculated and confirmed but must be refused; the
        // Yes answer is given after Confirm.
        if (!modalda<TFisForm>([&] { ana.SenetEkleClick(); },
                               [](TFisForm *w) {
                                   w->ParaBirimiCombo()->setCurrentText("TL");
                                   w->ToplamTutarEdit()->setText("1000");
                                   w->TaksitSayisiEdit()->setText("2");
                                   w->HesaplaBtn()->click();
                                   w->OnaylaBtn()->click();
                                   // Leaving the plan unconfirmed.
                                   Mesaj::cevapla(Mesaj::Cevap::Evet);
                                   w->kapat();
                               }))
            return;
        // Only the first message must be the refusal, since closing may raise further messages.
        // The seeded voucher stays the only one.
        QVERIFY2(Mesaj::metinler().first() == ParaKaydiKapaliMetni(),
                 qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(db.deger("SELECT COUNT(*) FROM FISLER").toInt(), 1);

        // A collection, and deleting one, in the note list.
        fisiSec(db.dm(), f);
        Mesaj::temizle();
        if (!modalda<TSenetForm>([&] { ana.FisIcerigiAcClick(); },
                                 [&](TSenetForm *w) {
                                     // Row 1 is a note without a collection, to try a new one. Row
                                     // 0 carries the seeded collection, to try deleting it.
                                     w->senetGrid()->dataset()->setRecNo(1);
                                     if (!modalda<TTahsilForm>([&] { w->TahsilatBtnClick(); },
                                                               [](TTahsilForm *t) {
                                                                   t->KaydetBtn()->click();
                                                                   t->kapat();
                                                               }))
                                         return;
                                     w->senetGrid()->dataset()->setRecNo(0);
                                     w->TahsilatSilClick();
                                     w->kapat();
                                 }))
            return;
        // One refusal for the collection and one for the deletion, and the seeded collection is
        // still the only row.
        QCOMPARE(Mesaj::metinler(), (QStringList{ParaKaydiKapaliMetni(), ParaKaydiKapaliMetni()}));
        QCOMPARE(db.deger("SELECT COUNT(*) FROM TAHSILAT").toInt(), 1);

        // Deleting the voucher.
        fisiSec(db.dm(), f);
        Mesaj::temizle();
        // The voucher deletion is refused, and the voucher and both of its notes remain.
        ana.FisiSilClick();
        QVERIFY2(reddedildi(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(db.deger("SELECT COUNT(*) FROM FISLER").toInt(), 1);
        QCOMPARE(db.deger("SELECT COUNT(*) FROM SENET").toInt(), 2);
    }
};

QTEST_MAIN(TstSatisYolu)
#include "tst_satis_yolu.moc"
