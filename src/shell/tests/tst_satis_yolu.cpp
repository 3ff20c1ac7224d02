// The road of a sale through the real windows: a voucher entered and
// confirmed from the main window, a collection recorded in its note list,
// and the main window's lists showing the database's new totals.
#include "anapencere.h"
#include "editors.h"
#include "fispenceresi.h"
#include "grid.h"
#include "mesaj.h"
#include "pencereler.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

class TstSatisYolu : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;

private slots:
    void init() { betik.emplace(); }
    void cleanup() { betik.reset(); }

    void saleCollectionAndTotals()
    {
        TestVeritabani db;
        testMusterisiEkle(db.dm(), QStringLiteral("AYŞE YILMAZ"));
        PencereleriBagla();
        TAnaForm ana;
        ana.show();
        QCOMPARE(db.dm().CariTB->asString("CARI_ADI"), QStringLiteral("AYŞE YILMAZ"));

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
        QVERIFY2(Mesaj::metinler() == QStringList{"Hesaplanan Senetler Müşteriye Aktarılsın mı ?"},
                 qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(db.dm().FisTB->recordCount(), 1);
        QCOMPARE(db.dm().FisTB->asString("FIS_NUM"), QStringLiteral("F001"));
        QCOMPARE(ana.MusteriGrid->altToplamMetni("BORC"), QStringLiteral("1.000,00"));
        QCOMPARE(ana.MusteriGrid->altToplamMetni("BAKIYE"), QStringLiteral("900,00"));

        // Collect the first instalment in full from the note list.
        Mesaj::temizle();
        if (!modalda<TSenetForm>(
                [&] { ana.FisIcerigiAcClick(); },
                [](TSenetForm *s) {
                    QCOMPARE(s->senetGrid()->dataset()->recordCount(), 5);
                    s->senetGrid()->dataset()->setRecNo(1);
                    if (!modalda<TTahsilForm>([&] { s->TahsilatBtnClick(); },
                                              [](TTahsilForm *t) {
                                                  QCOMPARE(t->TutarEdit()->kurus(), qint64(22500));
                                                  t->KaydetBtn()->click();
                                              }))
                        return;
                    QCOMPARE(s->senetGrid()->dataset()->asKurus("KALAN"), qint64(0));
                    QCOMPARE(s->senetGrid()->dataset()->asInteger("DURUM"), qint64(0));
                    s->kapat();
                }))
            return;
        QVERIFY2(Mesaj::metinler().isEmpty(), qPrintable(Mesaj::metinler().join('|')));
        QCOMPARE(db.dm().FisTB->asKurus("ODENEN"), qint64(32500));
        QCOMPARE(db.dm().FisTB->asKurus("KALAN"), qint64(67500));
        QCOMPARE(ana.MusteriGrid->altToplamMetni("ALACAK"), QStringLiteral("325,00"));
        QCOMPARE(ana.MusteriGrid->altToplamMetni("BAKIYE"), QStringLiteral("675,00"));
        QCOMPARE(db.deger("SELECT MAKBUZ_NO FROM USERS").toInt(), 2);
        QCOMPARE(db.deger("SELECT HAZIR_FIS_NO FROM USERS").toInt(), 2);
    }
};

QTEST_MAIN(TstSatisYolu)
#include "tst_satis_yolu.moc"
