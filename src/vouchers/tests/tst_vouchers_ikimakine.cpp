// One user on two machines: two data modules, each with its own connection to one database
// through the Firebird server. Voucher numbers must not repeat.
#include "editors.h"
#include "fispenceresi.h"
#include "fisyazimi.h"
#include "ikikoltukfixture.h"
#include "mesaj.h"
#include "planmodel.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <optional>

class TstIkiMakine : public QObject, public IkiKoltukFixture
{
    Q_OBJECT

    // The machine the program's windows work on from now.
    void makine(TDm &dm) { Dm = &dm; }

    void musteriyiSec(TDm &dm)
    {
        dm.CariTB->close();
        dm.CariTB->open();
        dm.CariTB->locate("CARI_NO", cariNo);
        dm.FisTB->open();
    }
    std::unique_ptr<TFisForm> pencereAc(TDm &dm)
    {
        makine(dm);
        auto f = std::make_unique<TFisForm>();
        f->show();
        return f;
    }
    // Fills the window with a sale that passes every check and calculates it.
    void hesapla(TFisForm &f)
    {
        f.ToplamTutarEdit()->setText("1000");
        f.PesinatEdit()->setText("100");
        f.ParaBirimiCombo()->setCurrentIndex(f.ParaBirimiCombo()->findText("TL"));
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F2);
    }
    void onayla(TFisForm &f)
    {
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        QTest::keyClick(f.AciklamaEdit(), Qt::Key_F3);
    }
    QVariant deger(TDm &dm, const QString &select) { return sorguDegeri(dm, select); }
    QString numaralar()
    {
        return deger(*a, "SELECT LIST(FIS_NUM, ';') FROM "
                         "(SELECT FIS_NUM FROM FISLER ORDER BY FIS_NO)")
            .toString();
    }
    int sayac() { return deger(*a, "SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1").toInt(); }
    FisKaydi kayit()
    {
        FisKaydi k;
        k.cariNo = cariNo;
        k.cariAdi = "ALİ VELİ";
        k.tarih = QDate::currentDate();
        k.toplam = 100000;
        k.birim = "TL";
        k.baslamaTarihi = k.tarih.addDays(30);
        k.adet = 1;
        PlanSatiri s;
        s.senetNo = "1";
        s.vade = k.baslamaTarihi;
        s.tutar = s.kalan = k.toplam;
        s.taksit = "(1/1)";
        s.birim = "TL";
        k.satirlar = {s};
        return k;
    }

private slots:
    void init()
    {
        const QString sunucu = qEnvironmentVariable("KELVASA_TEST_SERVER");
        if (sunucu.isEmpty())
            QSKIP("no Firebird server on loopback (scripts/test starts one)");
        betik.emplace();
        klasor = std::make_unique<TestKlasoru>();
        const QString dosya = SunucuKopyasi(*klasor);
        QVERIFY(!dosya.isEmpty());

        koltuklariBagla(sunucu + u':' + dosya);
        cariNo = testMusterisiEkle(*a, "ALİ VELİ");
        musteriyiSec(*a);
        musteriyiSec(*b);
        QCOMPARE(sayac(), 1);
    }
    void cleanup() { koltuklariKapat(); }

    // Both windows were opened before either confirmed, so both show the same number; the
    // second confirmation takes the next one and says so.
    void twoWindowsShowingOneNumberStoreTwo()
    {
        auto fisA = pencereAc(*a);
        auto fisB = pencereAc(*b);
        QCOMPARE(fisA->FisNumarasiEdit()->text(), QStringLiteral("F001"));
        QCOMPARE(fisB->FisNumarasiEdit()->text(), QStringLiteral("F001"));

        makine(*a);
        hesapla(*fisA);
        makine(*b);
        hesapla(*fisB);
        QVERIFY(fisA->PlanCalculated());
        QVERIFY(fisB->PlanCalculated());

        makine(*a);
        onayla(*fisA);
        QVERIFY(!fisA->isVisible());
        QCOMPARE(Mesaj::metinler(), QStringList{"Hesaplanan Senetler Müşteriye Aktarılsın mı ?"});

        Mesaj::temizle();
        makine(*b);
        onayla(*fisB);
        QVERIFY(!fisB->isVisible());
        QCOMPARE(numaralar(), QStringLiteral("F001;F002"));
        QCOMPARE(sayac(), 3);
        QCOMPARE(deger(*a, "SELECT COUNT(*) FROM SENET").toInt(), 10);
        // The clerk of the second machine learns the number his voucher carries.
        const auto kayitlar = Mesaj::gosterilenler();
        QCOMPARE(kayitlar.size(), 2);
        QCOMPARE(kayitlar[1].simge, Mesaj::Simge::Bilgi);
        QCOMPARE(kayitlar[1].baslik, QStringLiteral(".:: ! ::."));
        QVERIFY2(kayitlar[1].metin.contains("F002"), qPrintable(kayitlar[1].metin));
        // Each machine's list shows its own voucher as the current one.
        QCOMPARE(b->FisTB->asString("FIS_NUM"), QStringLiteral("F002"));
    }

    // While one machine's voucher stays unfinished beyond the lock wait, the other cannot take
    // the user's number: it is refused after the wait and writes nothing; afterwards it gets
    // the next number.
    void storingWhileTheOtherHoldsTheCounter()
    {
        {
            TDm::IslemBirimi birimA(*a);
            const FisYazimi ya = FisiYaz(*a, "1", kayit());
            QCOMPARE(ya.fisNumarasi, QStringLiteral("F001"));
            bool kilitli = false;
            try {
                FisiYaz(*b, "1", kayit());
            } catch (const fb::Error &e) {
                kilitli = e.isLockConflict();
                QVERIFY2(kilitli, qPrintable(e.text()));
            }
            QVERIFY(kilitli);
            QCOMPARE(deger(*b, "SELECT COUNT(*) FROM FISLER").toInt(), 0);
            QCOMPARE(deger(*b, "SELECT COUNT(*) FROM SENET").toInt(), 0);
            QCOMPARE(b->FisTB->state(), DsState::Browse);
            QCOMPARE(b->FisTB->recordCount(), 0);
            QVERIFY(!b->UsersTb->isOpen());
            birimA.commit();
        }
        const FisYazimi yb = FisiYaz(*b, "1", kayit());
        QVERIFY(yb.yazildi);
        QCOMPARE(yb.fisNumarasi, QStringLiteral("F002"));
        QCOMPARE(numaralar(), QStringLiteral("F001;F002"));
        QCOMPARE(sayac(), 3);
        QCOMPARE(deger(*a, "SELECT COUNT(*) FROM SENET").toInt(), 2);
    }

    // The window of the machine that finds the row locked shows the database's error and
    // keeps its plan; confirming again once the row is free stores the voucher.
    void windowRefusedWhileTheRowIsLocked()
    {
        auto fisB = pencereAc(*b);
        hesapla(*fisB);
        QVERIFY(fisB->PlanCalculated());
        {
            fb::Query kilit(a->NVDB);
            kilit.prepare("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID=1 FOR UPDATE WITH LOCK");
            kilit.open();
            QVERIFY(kilit.next());
            kilit.close();
        }
        onayla(*fisB);
        const auto kayitlar = Mesaj::gosterilenler();
        QCOMPARE(kayitlar.size(), 2);
        QCOMPARE(kayitlar[1].simge, Mesaj::Simge::Hata);
        QVERIFY(fisB->isVisible());
        QVERIFY(fisB->PlanCalculated());
        QCOMPARE(fisB->Plan()->rowCount(), 5);
        a->NVDB.rollbackRetaining();
        QCOMPARE(deger(*a, "SELECT COUNT(*) FROM FISLER").toInt(), 0);
        QCOMPARE(sayac(), 1);

        Mesaj::temizle();
        onayla(*fisB);
        QVERIFY(!fisB->isVisible());
        QCOMPARE(Mesaj::metinler(), QStringList{"Hesaplanan Senetler Müşteriye Aktarılsın mı ?"});
        QCOMPARE(numaralar(), QStringLiteral("F001"));
        QCOMPARE(sayac(), 2);
    }
};

QTEST_MAIN(TstIkiMakine)
#include "tst_vouchers_ikimakine.moc"
