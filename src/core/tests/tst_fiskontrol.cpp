// The checks of the voucher window before a plan is computed and before it is stored.
#include "fiskontrol.h"

#include <QTest>

#include <limits>

// Registered so QTest can carry these types in data columns through QFETCH.
Q_DECLARE_METATYPE(FisGirdisi)
Q_DECLARE_METATYPE(HesaplaEngeli)
Q_DECLARE_METATYPE(OnayEngeli)

namespace {

// Parses dd.MM.yyyy; a string that is not a real date gives an invalid QDate.
QDate tarih(const char *metin)
{
    return QDate::fromString(QString::fromLatin1(metin), QStringLiteral("dd.MM.yyyy"));
}

// A sale that passes every check: 1000 with 100 down on 10.03.2025, 4 instalments from
// 09.04.2025, one month apart, in TL.
FisGirdisi gecerli()
{
    FisGirdisi g;
    g.fisTarihi = QStringLiteral("10.03.2025");
    g.fisNumarasi = QStringLiteral("F001");
    g.paraBirimi = QStringLiteral("TL");
    // Amounts are in kuruş: 100000 is 1000.00 and 10000 is the 100.00 down payment.
    g.toplam = 100000;
    g.pesinat = 10000;
    g.pesinatTarihi = QStringLiteral("10.03.2025");
    g.baslamaTarihi = QStringLiteral("09.04.2025");
    g.taksitSayisi = 4;
    g.gecYuzdesi = 10;
    g.aralikAy = 1;
    g.aralikGun = 0;
    g.yuvarlamaAdimi = 1;
    g.aciklama = QStringLiteral("BUZDOLABI");
    return g;
}

// Locked on and before `kilit`; nothing locked for an invalid date.
KilitSinamasi kilitTarihi(const QDate &kilit)
{
    // Captures the date by value, so the returned test stays usable after the row's QDate is gone;
    // the lock date itself counts as locked.
    return [kilit](const QDate &d) { return kilit.isValid() && d <= kilit; };
}

PlanSatiri satir(const char *vade, qint64 tutar)
{
    PlanSatiri s;
    s.vade = tarih(vade);
    s.tutar = tutar;
    // Nothing is paid yet, so the remaining amount starts equal to the note's amount.
    s.kalan = tutar;
    return s;
}

} // namespace

class TstFisKontrol : public QObject
{
    Q_OBJECT

private slots:
    void calculationChecks_data()
    {
        QTest::addColumn<FisGirdisi>("g");
        QTest::addColumn<QDate>("kilit");
        QTest::addColumn<HesaplaEngeli>("engel");

        // A default QDate is invalid, so kilitTarihi locks nothing for these rows.
        const QDate yok;
        FisGirdisi g = gecerli();
        QTest::newRow("all entries right") << g << yok << HesaplaEngeli::Yok;

        g = gecerli();
        // 31 February does not exist, so this text fails as a date just as an empty field does.
        g.fisTarihi = QStringLiteral("31.02.2025");
        QTest::newRow("voucher date no day") << g << yok << HesaplaEngeli::FisTarihiGecersiz;
        g.fisTarihi.clear();
        QTest::newRow("voucher date empty") << g << yok << HesaplaEngeli::FisTarihiGecersiz;

        g = gecerli();
        g.fisNumarasi.clear();
        QTest::newRow("no voucher number") << g << yok << HesaplaEngeli::FisNumarasiGecersiz;

        g = gecerli();
        g.toplam = 0;
        QTest::newRow("total 0") << g << yok << HesaplaEngeli::ToplamTutarGecersiz;
        g.toplam = -100000;
        QTest::newRow("negative total passes") << g << yok << HesaplaEngeli::Yok;

        g = gecerli();
        // A day and month without a year do not make a full date.
        g.baslamaTarihi = QStringLiteral("9.4");
        QTest::newRow("first due date cut") << g << yok << HesaplaEngeli::BaslamaTarihiGecersiz;

        g = gecerli();
        g.pesinatTarihi.clear();
        QTest::newRow("down-payment date empty")
            << g << yok << HesaplaEngeli::PesinatTarihiGecersiz;
        // The down-payment date is still required when there is no down payment.
        g.pesinat = 0;
        QTest::newRow("down-payment date empty without down payment")
            << g << yok << HesaplaEngeli::PesinatTarihiGecersiz;

        g = gecerli();
        g.pesinat = 0;
        // The voucher date is moved past the lock, so only the down-payment date, 10.03, falls on
        // it.
        g.fisTarihi = QStringLiteral("11.03.2025");
        QTest::newRow("down-payment date locked without down payment")
            << g << tarih("10.03.2025") << HesaplaEngeli::PesinatTarihiKilitli;

        g = gecerli();
        g.taksitSayisi = 0;
        QTest::newRow("no instalments") << g << yok << HesaplaEngeli::TaksitSayisiGecersiz;
        g.taksitSayisi = -2;
        QTest::newRow("negative instalments") << g << yok << HesaplaEngeli::TaksitSayisiGecersiz;
        // One over kEnFazlaTaksitSayisi is refused, while the maximum itself passes on the next
        // row.
        g.taksitSayisi = kEnFazlaTaksitSayisi + 1;
        QTest::newRow("too many instalments") << g << yok << HesaplaEngeli::TaksitSayisiGecersiz;
        g.taksitSayisi = kEnFazlaTaksitSayisi;
        QTest::newRow("most instalments") << g << yok << HesaplaEngeli::Yok;

        g = gecerli();
        g.aralikAy = 0;
        // With both months and days at 0, no interval is left.
        QTest::newRow("months and days 0") << g << yok << HesaplaEngeli::AralikGecersiz;
        g.aralikGun = 15;
        // An interval in days alone passes; 15 days is accepted while 30 is refused with its own
        // reason.
        QTest::newRow("days only") << g << yok << HesaplaEngeli::Yok;
        g.aralikGun = 30;
        QTest::newRow("30 days") << g << yok << HesaplaEngeli::AralikGunuGecersiz;

        g = gecerli();
        g.paraBirimi.clear();
        QTest::newRow("no currency") << g << yok << HesaplaEngeli::ParaBirimiSecilmemis;

        g = gecerli();
        // -5 is refused, while a step of 0 passes on the next row.
        g.yuvarlamaAdimi = -5;
        QTest::newRow("negative step") << g << yok << HesaplaEngeli::YuvarlamaGecersiz;
        g.yuvarlamaAdimi = 0;
        QTest::newRow("step 0 keeps the kurus") << g << yok << HesaplaEngeli::Yok;

        // The voucher date on the lock date, the others after it.
        g = gecerli();
        // The down-payment date is moved off the lock so that only the voucher date, 10.03, sits
        // on it, and a date on the lock day counts as locked.
        g.pesinatTarihi = QStringLiteral("11.03.2025");
        QTest::newRow("voucher date locked")
            << g << tarih("10.03.2025") << HesaplaEngeli::FisTarihiKilitli;
        g.fisTarihi = QStringLiteral("11.03.2025");
        // Now every date, including the first due date 09.04, is after a lock of 10.03.
        QTest::newRow("the day after the lock passes")
            << g << tarih("10.03.2025") << HesaplaEngeli::Yok;
        // The first due date before the voucher date, on the lock date.
        g.fisTarihi = QStringLiteral("10.04.2025");
        // The voucher and down-payment dates, 10.04, are past the lock of 09.04, which leaves the
        // first due date 09.04 on it.
        g.pesinatTarihi = QStringLiteral("10.04.2025");
        QTest::newRow("first due date locked")
            << g << tarih("09.04.2025") << HesaplaEngeli::BaslamaTarihiKilitli;

        // With several faults the first in the order is named.
        g = gecerli();
        g.fisNumarasi.clear();
        g.toplam = 0;
        g.paraBirimi.clear();
        // The number, total and currency all fail, and the number is checked first.
        QTest::newRow("number before total") << g << yok << HesaplaEngeli::FisNumarasiGecersiz;
        g = gecerli();
        g.taksitSayisi = 0;
        // A lock of 10.03 covers the down-payment and voucher dates; with no instalments as well,
        // the down-payment lock is still the one named.
        QTest::newRow("down-payment lock before instalments")
            << g << tarih("10.03.2025") << HesaplaEngeli::PesinatTarihiKilitli;
        g = gecerli();
        g.fisTarihi = QStringLiteral("01.01.2025");
        g.pesinatTarihi = QStringLiteral("01.06.2025");
        g.paraBirimi.clear();
        // The voucher date 01.01 is locked by 01.02, but the missing currency is named instead, so
        // the currency check comes before the voucher-date lock.
        QTest::newRow("currency before voucher-date lock")
            << g << tarih("01.02.2025") << HesaplaEngeli::ParaBirimiSecilmemis;
    }
    void calculationChecks()
    {
        QFETCH(FisGirdisi, g);
        QFETCH(QDate, kilit);
        QFETCH(HesaplaEngeli, engel);
        // Both entry points must agree, and FisPlaniHesapla gives rows exactly when nothing is in
        // the way.
        QCOMPARE(HesaplaEngeliBul(g, kilitTarihi(kilit)), engel);
        const FisPlani plan = FisPlaniHesapla(g, kilitTarihi(kilit));
        QCOMPARE(plan.engel, engel);
        QCOMPARE(plan.satirlar.isEmpty(), engel != HesaplaEngeli::Yok);
    }

    // The down-payment date meets the lock once, first; then the voucher date and the first
    // due date.
    void lockAskedForEachDateOnce()
    {
        QList<QDate> sorulan;
        const FisGirdisi g = gecerli();
        QCOMPARE(HesaplaEngeliBul(g,
                                  [&](const QDate &d) {
                                      // Records each date asked and never locks, so no check stops
                                      // the sequence early.
                                      sorulan << d;
                                      return false;
                                  }),
                 HesaplaEngeli::Yok);
        QCOMPARE(sorulan,
                 QList<QDate>({tarih("10.03.2025"), tarih("10.03.2025"), tarih("09.04.2025")}));
    }

    void planFromTheEntries()
    {
        FisGirdisi g = gecerli();
        g.gecYuzdesi = 7;
        g.kusurat = KusuratYeri::IlkSenede;
        g.taksitSayisi = 3;
        g.pesinat = 0;
        // An empty lock test is passed here, and the expected Yok shows that it refuses no date.
        const FisPlani plan = FisPlaniHesapla(g, {});
        QCOMPARE(plan.engel, HesaplaEngeli::Yok);
        QCOMPARE(plan.satirlar.size(), 3);
        // 100000 over 3 notes comes out in whole hundreds of kuruş: 3 × 33300 = 99900, and the
        // leftover 100 goes to the first note as KusuratYeri::IlkSenede asks.
        QCOMPARE(plan.satirlar[0].tutar, 33400);
        QCOMPARE(plan.satirlar[1].tutar, 33300);
        QCOMPARE(plan.satirlar[0].vade, tarih("09.04.2025"));
        // Due dates start at 09.04.2025 and move one month each, since aralikAy is 1 and aralikGun
        // is 0.
        QCOMPARE(plan.satirlar[1].vade, tarih("09.05.2025"));
        QCOMPARE(plan.satirlar[2].taksit, QStringLiteral("(3/3)"));
        QCOMPARE(plan.satirlar[2].birim, QStringLiteral("TL"));
        QCOMPARE(plan.satirlar[2].aciklama, QStringLiteral("BUZDOLABI"));
        QCOMPARE(plan.satirlar[2].gecYuzdesi, 7);
    }

    // What passes the checks but not the plan is named after the entry at fault.
    void planRefusalsNamed_data()
    {
        QTest::addColumn<FisGirdisi>("g");
        QTest::addColumn<HesaplaEngeli>("engel");
        FisGirdisi g = gecerli();
        // A negative month count beside 5 days passes HesaplaEngeliBul, yet the plan refuses it
        // with AralikGecersiz.
        g.aralikAy = -1;
        g.aralikGun = 5;
        QTest::newRow("negative months beside days") << g << HesaplaEngeli::AralikGecersiz;
        g = gecerli();
        g.toplam = std::numeric_limits<qint64>::max();
        // With the largest qint64 total, a down payment of -100 takes the figures past 64-bit
        // kuruş, and the plan refuses this as a total fault.
        g.pesinat = -100;
        QTest::newRow("beyond 64-bit kuruş") << g << HesaplaEngeli::ToplamTutarGecersiz;
    }
    void planRefusalsNamed()
    {
        QFETCH(FisGirdisi, g);
        QFETCH(HesaplaEngeli, engel);
        // The checks alone find nothing in these rows; only the plan's computation refuses them.
        QCOMPARE(HesaplaEngeliBul(g, {}), HesaplaEngeli::Yok);
        const FisPlani plan = FisPlaniHesapla(g, {});
        QCOMPARE(plan.engel, engel);
        QVERIFY(plan.satirlar.isEmpty());
    }

    void confirmationChecks_data()
    {
        QTest::addColumn<bool>("hesaplandi");
        QTest::addColumn<QVector<PlanSatiri>>("satirlar");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<QDate>("kilit");
        QTest::addColumn<OnayEngeli>("engel");

        // Two notes of 50000 kuruş, due 10.03 and 10.04.2025, that sum to 100000.
        const QVector<PlanSatiri> plan = {satir("10.03.2025", 50000), satir("10.04.2025", 50000)};
        const QDate yok;
        QTest::newRow("calculated plan")
            << true << plan << qint64(100000) << yok << OnayEngeli::Yok;
        QTest::newRow("not calculated")
            << false << plan << qint64(100000) << yok << OnayEngeli::PlanHesaplanmadi;
        // A plan that was not calculated is named first, before the wrong sum and the lock.
        QTest::newRow("not calculated, sums wrong and locked")
            << false << plan << qint64(1) << tarih("01.01.2030") << OnayEngeli::PlanHesaplanmadi;
        // The plan must match the total to the kuruş.
        QTest::newRow("one cent off")
            << true << plan << qint64(100001) << yok << OnayEngeli::ToplamTutmuyor;
        // The sum is checked before any due-date lock.
        QTest::newRow("sums wrong and locked")
            << true << plan << qint64(90000) << tarih("01.01.2030") << OnayEngeli::ToplamTutmuyor;
        // A lock of 10.04 covers both due dates, the lock day included.
        QTest::newRow("a due date locked")
            << true << plan << qint64(100000) << tarih("10.04.2025") << OnayEngeli::VadeKilitli;
        // A lock of 09.03 ends before the first due date, 10.03, so nothing is locked.
        QTest::newRow("the day before the first due date locked")
            << true << plan << qint64(100000) << tarih("09.03.2025") << OnayEngeli::Yok;
        // An empty plan passes when the total is 0, since its rows sum to 0.
        QTest::newRow("an empty plan of a total 0")
            << true << QVector<PlanSatiri>() << qint64(0) << yok << OnayEngeli::Yok;
    }
    void confirmationChecks()
    {
        QFETCH(bool, hesaplandi);
        QFETCH(QVector<PlanSatiri>, satirlar);
        QFETCH(qint64, toplam);
        QFETCH(QDate, kilit);
        QFETCH(OnayEngeli, engel);
        QCOMPARE(OnayEngeliBul(hesaplandi, satirlar, toplam, kilitTarihi(kilit)), engel);
    }
};

// Creates no application object, as these checks need no event loop.
QTEST_APPLESS_MAIN(TstFisKontrol)
#include "tst_fiskontrol.moc"
