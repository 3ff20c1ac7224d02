/*
 * Tests for the instalment plan. They cover rounding amounts to a step, stepping due dates by
 * months and days, and building rows of notes from a PlanGirdisi. They also cover the refusals of
 * bad input and the helpers used when the grid is edited. girdi() builds a common input: a down
 * payment on 01.03.2025, a first due date of 31.03.2025, monthly instalments, and fixed
 * description, currency and late rate. The rows then change it field by field.
 */
#include "plan.h"

#include <QTest>

#include <limits>

// QTest data columns of these types need them registered with the meta-type system.
Q_DECLARE_METATYPE(PlanGirdisi)
Q_DECLARE_METATYPE(PlanHatasi)

namespace {

// Parses dd.MM.yyyy; a text that doesn't fit gives an invalid QDate.
QDate tarih(const char *metin)
{
    return QDate::fromString(QString::fromLatin1(metin), QStringLiteral("dd.MM.yyyy"));
}

// Amounts are in kuruş, so 100000 is 1.000,00, and the step counts whole units.
PlanGirdisi girdi(qint64 toplam, qint64 pesinat, int taksit, qint64 adim,
                  KusuratYeri kusurat = KusuratYeri::SonSenede)
{
    PlanGirdisi in;
    in.toplam = toplam;
    in.pesinat = pesinat;
    in.pesinatTarihi = tarih("01.03.2025");
    in.ilkVade = tarih("31.03.2025");
    in.taksitSayisi = taksit;
    in.aralikAy = 1;
    in.aralikGun = 0;
    in.yuvarlamaAdimi = adim;
    in.kusurat = kusurat;
    in.aciklama = QStringLiteral("BUZDOLABI");
    in.birim = QStringLiteral("TL");
    in.gecYuzdesi = 10;
    return in;
}

// Picks out each row's amount, so a plan can be compared with a plain list.
QList<qint64> tutarlar(const QVector<PlanSatiri> &satirlar)
{
    QList<qint64> liste;
    for (const PlanSatiri &s : satirlar)
        liste << s.tutar;
    return liste;
}

QList<qint64> tekrar(qint64 deger, int adet)
{
    return QList<qint64>(adet, deger);
}

} // namespace

class TestPlan : public QObject
{
    Q_OBJECT

private slots:
    void roundToStep_data();
    void roundToStep();
    void nextDueDate_data();
    void nextDueDate();
    void nextDueDateRefusesBadInterval();
    void plan_data();
    void plan();
    void planWithDownPayment();
    void planWithoutDownPaymentStartsAtOne();
    void thousandInstalments();
    void descriptionAndCurrencyCutToWidth();
    void planRefusals_data();
    void planRefusals();
    void sumCheck_data();
    void sumCheck();
    void gridEdit();
    void noteState_data();
    void noteState();
};

void TestPlan::roundToStep_data()
{
    QTest::addColumn<qint64>("tutar");
    QTest::addColumn<qint64>("adim");
    QTest::addColumn<qint64>("beklenen");
    QTest::addColumn<bool>("ok");

    // Step 0 keeps the kuruş. Step 1 rounds to whole units, so 333,33 becomes 333,00.
    QTest::newRow("adim 0 kurusu korur") << qint64(33333) << qint64(0) << qint64(33333) << true;
    QTest::newRow("adim 0 eksi") << qint64(-12345) << qint64(0) << qint64(-12345) << true;
    QTest::newRow("adim 1 333.33") << qint64(33333) << qint64(1) << qint64(33300) << true;
    // Ties go to the even neighbour: 12,50 becomes 12 and 13,50 becomes 14.
    QTest::newRow("adim 1 12.50 cifte") << qint64(1250) << qint64(1) << qint64(1200) << true;
    QTest::newRow("adim 1 13.50 cifte") << qint64(1350) << qint64(1) << qint64(1400) << true;
    QTest::newRow("adim 1 12.51") << qint64(1251) << qint64(1) << qint64(1300) << true;
    QTest::newRow("adim 1 12.49") << qint64(1249) << qint64(1) << qint64(1200) << true;
    QTest::newRow("adim 1 0.50") << qint64(50) << qint64(1) << qint64(0) << true;
    // Step 5 rounds to the nearest multiple of 5 units, so 333,33 becomes 335,00.
    QTest::newRow("adim 5 333.33") << qint64(33333) << qint64(5) << qint64(33500) << true;
    QTest::newRow("adim 5 332.50 cifte 332") << qint64(33250) << qint64(5) << qint64(33000) << true;
    QTest::newRow("adim 5 337.50 cifte 338") << qint64(33750) << qint64(5) << qint64(34000) << true;
    QTest::newRow("adim 10 333.33") << qint64(33333) << qint64(10) << qint64(33000) << true;
    QTest::newRow("adim 10 yarim adim yukari")
        << qint64(33500) << qint64(10) << qint64(34000) << true;
    QTest::newRow("adim 10 334.50 cifte 334")
        << qint64(33450) << qint64(10) << qint64(33000) << true;
    QTest::newRow("adim 10 334.99") << qint64(33499) << qint64(10) << qint64(34000) << true;
    QTest::newRow("adim buyuk tutar kucuk") << qint64(30000) << qint64(1000) << qint64(0) << true;
    QTest::newRow("eksi adim 1 -12.50") << qint64(-1250) << qint64(1) << qint64(-1200) << true;
    QTest::newRow("eksi adim 1 -13.50") << qint64(-1350) << qint64(1) << qint64(-1400) << true;
    QTest::newRow("eksi adim 10 -333.33") << qint64(-33333) << qint64(10) << qint64(-33000) << true;
    QTest::newRow("eksi adim 10 -336") << qint64(-33600) << qint64(10) << qint64(-33000) << true;
    // Amounts beyond the 32-bit range round the same way.
    QTest::newRow("32 bit ustu adim 1")
        << qint64(214748364850) << qint64(1) << qint64(214748364800) << true;
    QTest::newRow("32 bit ustu adim 1000")
        << qint64(500000049999) << qint64(1000) << qint64(500000100000) << true;
    // A negative step is refused with ok false, and its result is not compared.
    QTest::newRow("negatif adim") << qint64(33333) << qint64(-5) << qint64(0) << false;
    // An amount and step this near the qint64 limit must also be refused.
    QTest::newRow("sonuc sigmaz") << qint64(9200000000000000000) << qint64(100000000000000000)
                                  << qint64(0) << false;
}

void TestPlan::roundToStep()
{
    QFETCH(qint64, tutar);
    QFETCH(qint64, adim);
    QFETCH(qint64, beklenen);
    QFETCH(bool, ok);

    // sonucOk starts as the opposite of the expected value, so the check passes only if the call
    // writes it.
    bool sonucOk = !ok;
    const qint64 sonuc = RoundToStep(tutar, adim, &sonucOk);
    QCOMPARE(sonucOk, ok);
    // stepValid must agree that only a negative step is bad.
    QCOMPARE(stepValid(adim), adim >= 0);
    if (ok)
        QCOMPARE(sonuc, beklenen);
}

void TestPlan::nextDueDate_data()
{
    QTest::addColumn<QDate>("ilk");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("gun");
    QTest::addColumn<QList<QDate>>("sonrakiler");

    // Each date is stepped from the previous result, not from the first one. Once 31.01 is cut to
    // 28.02, the later dates stay on the 28th.
    QTest::newRow("ay sonu kesilir ve kesik kalir")
        << tarih("31.01.2025") << 1 << 0
        << QList<QDate>{tarih("28.02.2025"), tarih("28.03.2025"), tarih("28.04.2025")};
    QTest::newRow("artik yil 29 subat")
        << tarih("31.01.2024") << 1 << 0
        << QList<QDate>{tarih("29.02.2024"), tarih("29.03.2024"), tarih("29.04.2024")};
    // Months are added first, then days: 20.01 plus one month is 20.02, and 15 days more is 07.03.
    QTest::newRow("ay ve gun birlikte")
        << tarih("20.01.2025") << 1 << 15
        << QList<QDate>{tarih("07.03.2025"), tarih("22.04.2025"), tarih("06.06.2025")};
    QTest::newRow("yalniz gun") << tarih("25.01.2025") << 0 << 15
                                << QList<QDate>{tarih("09.02.2025"), tarih("24.02.2025"),
                                                tarih("11.03.2025")};
    QTest::newRow("iki ay yil donumu")
        << tarih("15.12.2024") << 2 << 0 << QList<QDate>{tarih("15.02.2025"), tarih("15.04.2025")};
    QTest::newRow("on iki ay") << tarih("10.03.2024") << 12 << 0
                               << QList<QDate>{tarih("10.03.2025"), tarih("10.03.2026")};
    // 24 months from 29.02.2024 land in a non-leap February, so the day is cut to 28.
    QTest::newRow("yirmi dort ay")
        << tarih("29.02.2024") << 24 << 0 << QList<QDate>{tarih("28.02.2026")};
    QTest::newRow("kasim sonundan ocaga")
        << tarih("30.11.2024") << 1 << 0
        << QList<QDate>{tarih("30.12.2024"), tarih("30.01.2025"), tarih("28.02.2025")};
    QTest::newRow("aralik sonu") << tarih("31.12.2024") << 1 << 0
                                 << QList<QDate>{tarih("31.01.2025"), tarih("28.02.2025")};
    QTest::newRow("gunler yeni yila tasar")
        << tarih("15.12.2024") << 1 << 20 << QList<QDate>{tarih("04.02.2025"), tarih("24.03.2025")};
    QTest::newRow("gunler tasar ve kesilir")
        << tarih("31.12.2024") << 1 << 29 << QList<QDate>{tarih("28.02.2025"), tarih("26.04.2025")};
    QTest::newRow("kasimda gunler araliga tasar")
        << tarih("20.10.2024") << 1 << 15 << QList<QDate>{tarih("05.12.2024")};
    QTest::newRow("aralikta gunler ocaga tasar")
        << tarih("20.11.2024") << 1 << 15 << QList<QDate>{tarih("04.01.2025")};
    QTest::newRow("yalniz gun yil donumu")
        << tarih("20.12.2024") << 0 << 15 << QList<QDate>{tarih("04.01.2025"), tarih("19.01.2025")};
}

void TestPlan::nextDueDate()
{
    QFETCH(QDate, ilk);
    QFETCH(int, ay);
    QFETCH(int, gun);
    QFETCH(QList<QDate>, sonrakiler);

    QDate vade = ilk;
    for (const QDate &beklenen : sonrakiler) {
        vade = NextDueDate(vade, ay, gun);
        QCOMPARE(vade, beklenen);
    }
}

void TestPlan::nextDueDateRefusesBadInterval()
{
    // A negative month or day count, or an invalid start, gives an invalid date.
    QVERIFY(!NextDueDate(tarih("15.01.2025"), -1, 5).isValid());
    QVERIFY(!NextDueDate(tarih("15.01.2025"), 1, -5).isValid());
    QVERIFY(!NextDueDate(QDate(), 1, 0).isValid());
}

void TestPlan::plan_data()
{
    QTest::addColumn<PlanGirdisi>("in");
    QTest::addColumn<QList<qint64>>("beklenen");
    QTest::addColumn<bool>("toplamUyar");

    // At step 1, 1.000,00 in three gives 333,00 twice, and the rest, 334,00, goes on the last
    // note.
    QTest::newRow("son senede 333 333 334")
        << girdi(100000, 0, 3, 1) << QList<qint64>{33300, 33300, 33400} << true;
    // IlkSenede moves that rest to the first note.
    QTest::newRow("ilk senede 334 333 333") << girdi(100000, 0, 3, 1, KusuratYeri::IlkSenede)
                                            << QList<qint64>{33400, 33300, 33300} << true;
    QTest::newRow("adim 0 kurus") << girdi(100000, 0, 3, 0) << QList<qint64>{33333, 33333, 33334}
                                  << true;
    // Step 5 rounds 333,33 up to 335,00, so the last note takes the smaller rest of 330,00.
    QTest::newRow("adim 5") << girdi(100000, 0, 3, 5) << QList<qint64>{33500, 33500, 33000} << true;
    QTest::newRow("adim 10") << girdi(100000, 0, 3, 10) << QList<qint64>{33000, 33000, 34000}
                             << true;
    // 100,00 in eight: 12,50 rounds to the even 12,00 seven times, leaving 16,00 for the last
    // note.
    QTest::newRow("100 sekiz taksit") << girdi(10000, 0, 8, 1) << (tekrar(1200, 7) << 1600) << true;
    // The down payment is a row of its own, placed before the instalments.
    QTest::newRow("pesinat 100 dort taksit")
        << girdi(100000, 10000, 4, 1) << (QList<qint64>{10000} << tekrar(22500, 4)) << true;
    // A down payment equal to the total leaves three instalment rows of zero.
    QTest::newRow("pesinat toplama esit")
        << girdi(100000, 100000, 3, 1) << QList<qint64>{100000, 0, 0, 0} << true;
    // A negative down payment gets no row. The instalments share the total minus it, 1.100,00, so
    // the sum check against the total fails.
    QTest::newRow("negatif pesinat satirsiz ve fazla")
        << girdi(100000, -10000, 4, 1) << tekrar(27500, 4) << false;
    QTest::newRow("negatif toplam")
        << girdi(-100000, 0, 3, 1) << QList<qint64>{-33300, -33300, -33400} << true;
    // Half a kuruş also goes to even: 100,01 in two gives 50,00, and the last note takes 50,01.
    QTest::newRow("kurus yarimi cifte asagi")
        << girdi(10001, 0, 2, 0) << QList<qint64>{5000, 5001} << true;
    // 100,03 gives 50,02 first, the even neighbour of 50,015, and 50,01 last.
    QTest::newRow("kurus yarimi cifte yukari")
        << girdi(10003, 0, 2, 0) << QList<qint64>{5002, 5001} << true;
    // A single instalment takes the whole total, unrounded even at step 5.
    QTest::newRow("tek taksit") << girdi(123456, 0, 1, 5) << QList<qint64>{123456} << true;
}

void TestPlan::plan()
{
    QFETCH(PlanGirdisi, in);
    QFETCH(QList<qint64>, beklenen);
    QFETCH(bool, toplamUyar);

    const PlanSonucu sonuc = HesaplaPlan(in);
    QVERIFY(sonuc.basarili());
    QCOMPARE(tutarlar(sonuc.satirlar), beklenen);
    QCOMPARE(planToplamUyuyor(sonuc.satirlar, in.toplam), toplamUyar);

    // Instalments always add up to the rest of the total after the down payment.
    qint64 taksitler = 0;
    for (const PlanSatiri &s : sonuc.satirlar) {
        // The down payment row is told apart only by its taksit label.
        if (s.taksit != kPesinatEtiketi)
            taksitler += s.tutar;
        QCOMPARE(s.kalan, s.tutar - s.odenen);
    }
    QCOMPARE(taksitler, in.toplam - in.pesinat);
}

void TestPlan::planWithDownPayment()
{
    PlanGirdisi in = girdi(100000, 10000, 4, 1);
    // A late rate other than girdi()'s must be carried onto every row.
    in.gecYuzdesi = 3;
    const PlanSonucu sonuc = HesaplaPlan(in);
    QVERIFY(sonuc.basarili());
    QCOMPARE(sonuc.satirlar.size(), 5);

    const PlanSatiri &pesinat = sonuc.satirlar.at(0);
    // The down payment takes note number 1 and its own date, counts as paid in full, and its
    // amount can't be edited.
    QCOMPARE(pesinat.senetNo, QStringLiteral("1"));
    QCOMPARE(pesinat.vade, tarih("01.03.2025"));
    QCOMPARE(pesinat.tutar, qint64(10000));
    QCOMPARE(pesinat.odenen, qint64(10000));
    QCOMPARE(pesinat.kalan, qint64(0));
    QCOMPARE(pesinat.taksit, QStringLiteral("Peşinat"));
    QCOMPARE(pesinat.aciklama, QStringLiteral("BUZDOLABI"));
    QCOMPARE(pesinat.birim, QStringLiteral("TL"));
    QCOMPARE(pesinat.gecYuzdesi, 3);
    QVERIFY(pesinat.ozelAciklama.isEmpty());
    QVERIFY(!tutarDuzenlenebilir(pesinat));

    // After 31.03 the dates stay on the 30th, because 30.04 was cut from the 31st.
    const QList<QDate> vadeler{tarih("31.03.2025"), tarih("30.04.2025"), tarih("30.05.2025"),
                               tarih("30.06.2025")};
    for (int i = 1; i <= 4; ++i) {
        const PlanSatiri &s = sonuc.satirlar.at(i);
        // Instalments are numbered 2 to 5 after the down payment, while their labels count 1/4 to
        // 4/4.
        QCOMPARE(s.senetNo, QString::number(i + 1));
        QCOMPARE(s.vade, vadeler.at(i - 1));
        QCOMPARE(s.tutar, qint64(22500));
        QCOMPARE(s.odenen, qint64(0));
        QCOMPARE(s.kalan, qint64(22500));
        QCOMPARE(s.taksit, QStringLiteral("(%1/4)").arg(i));
        QCOMPARE(s.aciklama, QStringLiteral("BUZDOLABI"));
        QCOMPARE(s.birim, QStringLiteral("TL"));
        QCOMPARE(s.gecYuzdesi, 3);
        QVERIFY(s.ozelAciklama.isEmpty());
        QVERIFY(tutarDuzenlenebilir(s));
    }

    // The totals count the down payment in both the amount and the paid figure.
    const PlanToplamlari t = planToplamlari(sonuc.satirlar);
    QCOMPARE(t.tutar, qint64(100000));
    QCOMPARE(t.odenen, qint64(10000));
    QCOMPARE(t.kalan, qint64(90000));
}

void TestPlan::planWithoutDownPaymentStartsAtOne()
{
    PlanGirdisi in = girdi(100000, 0, 3, 1);
    in.aralikAy = 0;
    in.aralikGun = 15;
    in.pesinatTarihi = QDate(); // not used without a down payment
    const PlanSonucu sonuc = HesaplaPlan(in);
    QVERIFY(sonuc.basarili());
    QCOMPARE(sonuc.satirlar.size(), 3);
    QCOMPARE(sonuc.satirlar.at(0).senetNo, QStringLiteral("1"));
    QCOMPARE(sonuc.satirlar.at(0).taksit, QStringLiteral("(1/3)"));
    QCOMPARE(sonuc.satirlar.at(0).vade, tarih("31.03.2025"));
    // A 15-day interval counts on from the first due date: 31.03, 15.04, 30.04.
    QCOMPARE(sonuc.satirlar.at(1).vade, tarih("15.04.2025"));
    QCOMPARE(sonuc.satirlar.at(2).vade, tarih("30.04.2025"));
}

void TestPlan::thousandInstalments()
{
    // 100.000,00 in 1000 instalments at step 1 gives 100,00 each, and a count of 1000 must be
    // accepted.
    const PlanSonucu sonuc = HesaplaPlan(girdi(10000000, 0, 1000, 1));
    QVERIFY(sonuc.basarili());
    QCOMPARE(sonuc.satirlar.size(), 1000);
    QCOMPARE(sonuc.satirlar.first().taksit, QStringLiteral("(1/1000)"));
    QCOMPARE(sonuc.satirlar.at(998).taksit, QStringLiteral("(999/1000)"));
    QCOMPARE(sonuc.satirlar.last().taksit, QStringLiteral("(1000/1000"));
    QCOMPARE(sonuc.satirlar.last().senetNo, QStringLiteral("1000"));
    QVERIFY(planToplamUyuyor(sonuc.satirlar, 10000000));
}

void TestPlan::descriptionAndCurrencyCutToWidth()
{
    PlanGirdisi in = girdi(100000, 0, 2, 1);
    in.aciklama = QString(150, QLatin1Char('A'));
    in.birim = QStringLiteral("ABCDEFG");
    const PlanSonucu sonuc = HesaplaPlan(in);
    QVERIFY(sonuc.basarili());
    // The description is cut to 100 characters and the currency to 5.
    QCOMPARE(sonuc.satirlar.at(0).aciklama, QString(100, QLatin1Char('A')));
    QCOMPARE(sonuc.satirlar.at(0).birim, QStringLiteral("ABCDE"));
}

void TestPlan::planRefusals_data()
{
    QTest::addColumn<PlanGirdisi>("in");
    QTest::addColumn<PlanHatasi>("hata");

    // Counts of zero, below zero and above kEnFazlaTaksitSayisi are refused.
    PlanGirdisi in = girdi(100000, 0, 0, 1);
    QTest::newRow("sifir taksit") << in << PlanHatasi::TaksitSayisiGecersiz;
    in.taksitSayisi = -3;
    QTest::newRow("eksi taksit") << in << PlanHatasi::TaksitSayisiGecersiz;
    in.taksitSayisi = kEnFazlaTaksitSayisi + 1;
    QTest::newRow("cok taksit") << in << PlanHatasi::TaksitSayisiGecersiz;

    in = girdi(100000, 0, 3, 1);
    in.aralikAy = 0;
    in.aralikGun = 0;
    // An interval of zero months and zero days is refused, as is a negative month count even with
    // days.
    QTest::newRow("aralik sifir") << in << PlanHatasi::AralikGecersiz;
    in.aralikAy = -1;
    in.aralikGun = 5;
    QTest::newRow("eksi ay") << in << PlanHatasi::AralikGecersiz;

    in = girdi(100000, 0, 3, -5);
    QTest::newRow("eksi adim") << in << PlanHatasi::AdimGecersiz;

    in = girdi(100000, 0, 3, 1);
    in.ilkVade = QDate();
    QTest::newRow("ilk vade yok") << in << PlanHatasi::IlkVadeGecersiz;

    in = girdi(100000, 10000, 3, 1);
    in.pesinatTarihi = QDate();
    // A down payment needs a valid date, unlike a plan without one.
    QTest::newRow("pesinat tarihi yok") << in << PlanHatasi::PesinatTarihiGecersiz;

    in = girdi(std::numeric_limits<qint64>::max(), -100, 3, 1);
    QTest::newRow("tasma") << in << PlanHatasi::TutarTasmasi;
}

void TestPlan::planRefusals()
{
    QFETCH(PlanGirdisi, in);
    QFETCH(PlanHatasi, hata);

    const PlanSonucu sonuc = HesaplaPlan(in);
    QCOMPARE(sonuc.hata, hata);
    QVERIFY(!sonuc.basarili());
    // A refused plan carries no rows.
    QVERIFY(sonuc.satirlar.isEmpty());
}

void TestPlan::sumCheck_data()
{
    QTest::addColumn<QList<qint64>>("tutarlar");
    QTest::addColumn<qint64>("toplam");
    QTest::addColumn<bool>("uyar");

    // The check passes only on an exact match, down to the kuruş.
    QTest::newRow("kuruslu tam") << QList<qint64>{33333, 33333, 33334} << qint64(100000) << true;
    QTest::newRow("bir kurus eksik")
        << QList<qint64>{33333, 33333, 33333} << qint64(100000) << false;
    QTest::newRow("bir kurus fazla")
        << QList<qint64>{33333, 33333, 33335} << qint64(100000) << false;
    // An empty plan never matches a non-zero total.
    QTest::newRow("bos plan") << QList<qint64>{} << qint64(100000) << false;
}

void TestPlan::sumCheck()
{
    QFETCH(QList<qint64>, tutarlar);
    QFETCH(qint64, toplam);
    QFETCH(bool, uyar);

    QVector<PlanSatiri> satirlar;
    for (qint64 t : tutarlar) {
        PlanSatiri s;
        // tutarDegistir sets the amount on a default row, keeping kalan in step with it.
        tutarDegistir(s, t);
        satirlar << s;
    }
    QCOMPARE(planToplamUyuyor(satirlar, toplam), uyar);
}

void TestPlan::gridEdit()
{
    PlanSonucu sonuc = HesaplaPlan(girdi(100000, 10000, 4, 1));
    QVERIFY(sonuc.basarili());
    QVector<PlanSatiri> &satirlar = sonuc.satirlar;

    // Raising one instalment by 10,00 breaks the sum, and kalan follows the new amount.
    tutarDegistir(satirlar[2], 23500);
    QCOMPARE(satirlar[2].kalan, qint64(23500));
    QVERIFY(!planToplamUyuyor(satirlar, 100000));

    // Lowering another by 10,00 restores the sum. The paid down payment stays in the totals.
    tutarDegistir(satirlar[3], 21500);
    QVERIFY(planToplamUyuyor(satirlar, 100000));
    const PlanToplamlari t = planToplamlari(satirlar);
    QCOMPARE(t.odenen, qint64(10000));
    QCOMPARE(t.kalan, qint64(90000));
}

void TestPlan::noteState_data()
{
    QTest::addColumn<qint64>("kalan");
    QTest::addColumn<int>("durum");
    QTest::addColumn<bool>("var");

    // A positive rest gives state 1 and zero gives 0; a negative rest gives no state at all.
    QTest::newRow("acik") << qint64(1) << 1 << true;
    QTest::newRow("kapandi") << qint64(0) << 0 << true;
    QTest::newRow("eksi bos kalir") << qint64(-1) << 0 << false;
}

void TestPlan::noteState()
{
    QFETCH(qint64, kalan);
    QFETCH(int, durum);
    QFETCH(bool, var);

    const std::optional<int> sonuc = senetDurumu(kalan);
    QCOMPARE(sonuc.has_value(), var);
    if (var)
        QCOMPARE(*sonuc, durum);
}

QTEST_GUILESS_MAIN(TestPlan)
#include "tst_plan.moc"
