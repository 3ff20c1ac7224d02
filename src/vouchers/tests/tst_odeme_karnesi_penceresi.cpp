// The payment record on a real database, where the clerk sees it: on the customer card and
// beside the customer in the voucher window, with its rule in the tooltip; a D customer's new
// sale is warned about, never refused.
#include "editors.h"
#include "fispenceresi.h"
#include "mesaj.h"
#include "musteripenceresi.h"
#include "notlarfixture.h"
#include "odemekarnesigostergesi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>

class TstOdemeKarnesiPenceresi : public QObject
{
    Q_OBJECT

    std::optional<MesajBetigi> betik;
    std::unique_ptr<TestVeritabani> db;

    TDm &dm() { return db->dm(); }
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }

    // A customer with one note due 60 days ago, paid |gecikme| days after its due date, and
    // (when |acik|) one note left open since 120 days ago.
    YazilanFis musteri(const QString &ad, int gecikme, bool acik)
    {
        const int cari = testMusterisiEkle(dm(), ad);
        const QDate bugun = QDate::currentDate();
        QList<SenetSatiri> senetler{sn(bugun.addDays(-60), 100000)};
        if (acik)
            senetler << sn(bugun.addDays(-120), 50000);
        const YazilanFis f = fisYaz(*db, cari, senetler);
        tahsilatYaz(*db, f, f.senetNolari[0], bugun.addDays(-60 + gecikme), 100000);
        fisiSec(dm(), f);
        return f;
    }

private slots:
    void init()
    {
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
    }
    void cleanup()
    {
        db.reset();
        betik.reset();
    }

    void onTheCard_data()
    {
        QTest::addColumn<int>("gecikme");
        QTest::addColumn<bool>("acik");
        QTest::addColumn<QString>("harf");
        QTest::addColumn<QString>("ozet");
        QTest::newRow("paid on its day") << 0 << false << "A"
                                         << "1 senet ödendi, %100 vadesinde, ortalama 0 gün "
                                            "gecikme (en çok 0)";
        QTest::newRow("a note 120 days overdue")
            << 0 << true << "D"
            << "1 senet ödendi, %100 vadesinde, ortalama 0 gün gecikme (en çok 0), gecikmede "
               "500,00 TL (1 senet, 120 gün)";
        QTest::newRow("paid 40 days late") << 40 << false << "C"
                                           << "1 senet ödendi, %0 vadesinde, ortalama 40 gün "
                                              "gecikme (en çok 40)";
    }
    void onTheCard()
    {
        QFETCH(int, gecikme);
        QFETCH(bool, acik);
        QFETCH(QString, harf);
        QFETCH(QString, ozet);
        musteri(QStringLiteral("AYŞE IŞIK"), gecikme, acik);
        TMusForm kart;
        kart.show();
        QCOMPARE(kart.Karne->harfLabel()->text(), harf);
        QVERIFY2(kart.Karne->ozetLabel()->text().startsWith(ozet),
                 qPrintable(kart.Karne->ozetLabel()->text()));
        QVERIFY(kart.Karne->toolTip().startsWith(QStringLiteral("Not %1: ").arg(harf)));
        QVERIFY(kart.Karne->toolTip().contains(QStringLiteral("D: 90 günden uzun süredir")));
        kart.kapat();
    }

    // A customer with nothing to judge yet: no grade, the rule still in the tooltip.
    void aNewCustomerHasNoGrade()
    {
        const int cari = testMusterisiEkle(dm(), QStringLiteral("YENİ MÜŞTERİ"));
        dm().CariTB->close();
        dm().CariTB->open();
        QVERIFY(dm().CariTB->locate(QStringLiteral("CARI_NO"), cari));
        TMusForm kart;
        kart.show();
        QCOMPARE(kart.Karne->harfLabel()->text(), QStringLiteral("–"));
        QCOMPARE(kart.Karne->ozetLabel()->text(),
                 QStringLiteral("Henüz değerlendirilecek ödemesi yok."));
        QVERIFY(kart.Karne->toolTip().startsWith(QStringLiteral("Ödeme Karnesi, peşinatlar")));
        kart.kapat();
    }

    // The voucher window shows the grade beside the customer; for a D customer the sale is
    // warned about before the question and still written on Yes; an A customer's is not.
    void theVoucherWindowWarnsADCustomer_data()
    {
        QTest::addColumn<bool>("acik");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("D")
            << true
            << QStringList{"U|.:: ! ::.|Bu müşterinin Ödeme Karnesi D: 120 gündür ödenmeyen senet "
                           "var. Satışı yapmadan önce lütfen dikkate alınız..",
                           "S|.:: ? ::.|Hesaplanan Senetler Müşteriye Aktarılsın mı ?"};
        QTest::newRow("A") << false
                           << QStringList{
                                  "S|.:: ? ::.|Hesaplanan Senetler Müşteriye Aktarılsın mı ?"};
    }
    void theVoucherWindowWarnsADCustomer()
    {
        QFETCH(bool, acik);
        QFETCH(QStringList, mesajlar);
        musteri(QStringLiteral("AYŞE IŞIK"), 0, acik);
        const int fisler = sayi(QStringLiteral("SELECT COUNT(*) FROM FISLER"));
        TFisForm f;
        f.show();
        QCOMPARE(f.Karne()->harfLabel()->text(), acik ? QStringLiteral("D") : QStringLiteral("A"));
        f.ToplamTutarEdit()->setText(QStringLiteral("1000"));
        f.ParaBirimiCombo()->setCurrentIndex(f.ParaBirimiCombo()->findText(QStringLiteral("TL")));
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F2);
        QVERIFY(f.PlanCalculated());
        const qsizetype once = gosterilenMesajlar().size();
        // Every box takes its answer in turn: the warning its OK, the question its Yes.
        if (acik)
            Mesaj::cevapla(Mesaj::Cevap::Tamam);
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F3);
        QCOMPARE(gosterilenMesajlar().mid(once), mesajlar);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FISLER")), fisler + 1);
    }
};

QTEST_MAIN(TstOdemeKarnesiPenceresi)
#include "tst_odeme_karnesi_penceresi.moc"
