// Restructuring: what is left on the chosen notes, with the penalty to date when it is added,
// becomes a new plan by the voucher window's own rules.
#include "yapilandirma.h"

#include <QTest>

using Notlar = QVector<AcikSenet>;
using Kurus = QList<qint64>;
Q_DECLARE_METATYPE(Notlar)
Q_DECLARE_METATYPE(FisGirdisi)
Q_DECLARE_METATYPE(YapilandirmaEngeli)
Q_DECLARE_METATYPE(HesaplaEngeli)

namespace {

// Builds an open note with 50,00 already collected, so tutar is kalan plus 5.000 kuruş. Only kalan
// should feed the new plan.
AcikSenet senet(qint64 no, QDate vade, qint64 kalan, const char *birim = "TL", double yuzde = 3)
{
    AcikSenet s;
    s.senetNo = no;
    s.fisNo = 7;
    s.vade = vade;
    s.tutar = kalan + 5000;
    s.tahsil = 5000;
    s.kalan = kalan;
    s.birim = QString::fromLatin1(birim);
    s.gecYuzdesi = yuzde;
    return s;
}

// Two notes with 1.000,00 left each, 59 and 28 days late on 10.03.2025 at 3 % (59,00 and
// 28,00 of penalty).
Notlar notlar()
{
    // The later-due note comes first, so the result must put 11 ahead of 12.
    return {senet(12, QDate(2025, 2, 10), 100000), senet(11, QDate(2025, 1, 10), 100000)};
}

// Four instalments a month apart from 10.04.2025, whole lira, the rest on the last.
FisGirdisi fis()
{
    // Dates are given as dd.MM.yyyy text, as the voucher window takes them. toplam is left unset.
    FisGirdisi f;
    f.fisTarihi = QStringLiteral("10.03.2025");
    f.fisNumarasi = QStringLiteral("F0009");
    f.paraBirimi = QStringLiteral("TL");
    f.pesinatTarihi = QStringLiteral("10.03.2025");
    f.baslamaTarihi = QStringLiteral("10.04.2025");
    f.taksitSayisi = 4;
    f.gecYuzdesi = 3;
    f.aciklama = QStringLiteral("YAPILANDIRMA");
    return f;
}

} // namespace

class TstYapilandirma : public QObject
{
    Q_OBJECT

private slots:
    void plan_data()
    {
        QTest::addColumn<Notlar>("senetler");
        QTest::addColumn<bool>("ceza");
        QTest::addColumn<FisGirdisi>("f");
        QTest::addColumn<QDate>("kilitTarihi");
        QTest::addColumn<YapilandirmaEngeli>("engel");
        QTest::addColumn<HesaplaEngeli>("planEngeli");
        QTest::addColumn<qint64>("eklenenCeza");
        QTest::addColumn<Kurus>("tutarlar"); // the new plan's notes

        using Y = YapilandirmaEngeli;
        using H = HesaplaEngeli;
        const QDate yok;
        // 2.000,00 over four instalments is 500,00 each.
        QTest::newRow("what is left, four instalments")
            << notlar() << false << fis() << yok << Y::Yok << H::Yok << qint64(0)
            << Kurus{50000, 50000, 50000, 50000};
        // 2.087,00 / 4 = 521,75, rounded to 522; the last note takes the rest.
        QTest::newRow("penalty to date added")
            << notlar() << true << fis() << yok << Y::Yok << H::Yok << qint64(8700)
            << Kurus{52200, 52200, 52200, 52100};
        // A 200,00 down payment comes first. The other 1.887,00 gives 471,75, rounded to 472. The
        // last note takes 1.887,00 minus three times 472,00, that is 471,00.
        FisGirdisi f = fis();
        f.pesinat = 20000;
        QTest::newRow("down payment first")
            << notlar() << true << f << yok << Y::Yok << H::Yok << qint64(8700)
            << Kurus{20000, 47200, 47200, 47200, 47100};
        // With rounding step 0, 2.000,00 / 3 stays at 666,67 per note. The last note absorbs the
        // kuruş: 666,66.
        f = fis();
        f.taksitSayisi = 3;
        f.yuvarlamaAdimi = 0;
        QTest::newRow("step 0 keeps the kuruş") << notlar() << false << f << yok << Y::Yok << H::Yok
                                                << qint64(0) << Kurus{66667, 66667, 66666};
        // The remainder goes on the first note: 2.000,00 minus two times 667,00 is 666,00.
        f = fis();
        f.kusurat = KusuratYeri::IlkSenede;
        f.taksitSayisi = 3;
        // 666,67 rounded to 667: the first note gives back what the others took over.
        QTest::newRow("rest on the first note") << notlar() << false << f << yok << Y::Yok << H::Yok
                                                << qint64(0) << Kurus{66600, 66700, 66700};
        // Each note's own percent applies: 46,67 plus 59,00 of penalty, that is 105,67. 2.105,67 /
        // 4 is 526,42, rounded to 526. The last note takes 527,67.
        Notlar yuzdeler = notlar();
        yuzdeler[0].gecYuzdesi = 5; // 1.000,00 at 5 % for 28 days: 46,666... to 46,67
        QTest::newRow("each note's own percent")
            << yuzdeler << true << fis() << yok << Y::Yok << H::Yok << qint64(10567)
            << Kurus{52600, 52600, 52600, 52767};
        // No chosen notes: refused before any plan is built.
        QTest::newRow("no notes") << Notlar{} << false << fis() << yok << Y::SenetSecilmedi
                                  << H::Yok << qint64(0) << Kurus{};
        // A USD note mixed into the TL notes is refused.
        Notlar birimler = notlar();
        birimler << senet(21, QDate(2025, 1, 5), 50000, "USD");
        QTest::newRow("notes of two currencies")
            << birimler << false << fis() << yok << Y::BirimFarkli << H::Yok << qint64(0)
            << Kurus{};
        // A plan whose currency differs from its notes' currency is refused too.
        f = fis();
        f.paraBirimi = QStringLiteral("USD");
        QTest::newRow("a plan in another currency")
            << notlar() << false << f << yok << Y::BirimFarkli << H::Yok << qint64(0) << Kurus{};
        Notlar kapali = notlar();
        kapali[1].kalan = 0;
        // A note with nothing left cannot be restructured.
        QTest::newRow("a settled note") << kapali << false << fis() << yok << Y::SenetAcikDegil
                                        << H::Yok << qint64(0) << Kurus{};
        // A down payment of the whole 2.087,00 leaves nothing to spread. The penalty is still
        // reported.
        f = fis();
        f.pesinat = 208700;
        QTest::newRow("down payment of everything")
            << notlar() << true << f << yok << Y::PesinatGecersiz << H::Yok << qint64(8700)
            << Kurus{};
        f.pesinat = -1;
        QTest::newRow("negative down payment") << notlar() << true << f << yok << Y::PesinatGecersiz
                                               << H::Yok << qint64(8700) << Kurus{};
        // The lock covers the down payment date, so the plan's own refusal is passed on under
        // Y::Plan.
        QTest::newRow("voucher date locked")
            << notlar() << false << fis() << QDate(2025, 3, 10) << Y::Plan
            << H::PesinatTarihiKilitli << qint64(0) << Kurus{};
        // Every date but the first due date is moved past the lock, so only the start date is
        // refused.
        f = fis();
        f.baslamaTarihi = QStringLiteral("10.03.2025");
        f.pesinatTarihi = QStringLiteral("11.03.2025");
        f.fisTarihi = QStringLiteral("11.03.2025");
        QTest::newRow("first due date locked")
            << notlar() << false << f << QDate(2025, 3, 10) << Y::Plan << H::BaslamaTarihiKilitli
            << qint64(0) << Kurus{};
        f = fis();
        f.taksitSayisi = 0;
        QTest::newRow("no instalments") << notlar() << false << f << yok << Y::Plan
                                        << H::TaksitSayisiGecersiz << qint64(0) << Kurus{};
        // 31.02.2025 is no date. The plan is refused, and no penalty is added, since days late are
        // counted to the voucher date.
        f = fis();
        f.fisTarihi = QStringLiteral("31.02.2025");
        QTest::newRow("no voucher date, no penalty")
            << notlar() << true << f << yok << Y::Plan << H::FisTarihiGecersiz << qint64(0)
            << Kurus{};
    }
    void plan()
    {
        QFETCH(Notlar, senetler);
        QFETCH(bool, ceza);
        QFETCH(FisGirdisi, f);
        QFETCH(QDate, kilitTarihi);
        QFETCH(YapilandirmaEngeli, engel);
        QFETCH(HesaplaEngeli, planEngeli);
        QFETCH(qint64, eklenenCeza);
        QFETCH(Kurus, tutarlar);

        YapilandirmaGirdisi g;
        g.senetler = senetler;
        g.cezaEklensin = ceza;
        g.fis = f;
        // Set to 1 to show that the plan's total comes from the notes, not from the voucher input.
        g.fis.toplam = 1; // never read: the total is the notes'
        // The lock check is the same rule as the collection tests': locked on or before a valid
        // lock date.
        const YapilandirmaOnerisi o = YapilandirmaHesapla(
            g, [&](const QDate &d) { return kilitTarihi.isValid() && d <= kilitTarihi; });
        QCOMPARE(o.engel, engel);
        QCOMPARE(o.planEngeli, planEngeli);
        QCOMPARE(o.ceza, eklenenCeza);
        Kurus plan;
        for (const PlanSatiri &s : o.plan)
            plan << s.tutar;
        QCOMPARE(plan, tutarlar);
        // Totals and rows are compared only for an accepted plan.
        if (engel != YapilandirmaEngeli::Yok)
            return;
        qint64 kalan = 0;
        for (const AcikSenet &s : senetler)
            kalan += s.kalan;
        QCOMPARE(o.anaPara, kalan);
        QCOMPARE(o.toplam, kalan + eklenenCeza);
        // The new voucher holds the rest: its notes add up to it, the down payment paid.
        QVERIFY(planToplamUyuyor(o.plan, o.toplam));
        // Only the down payment counts as already paid in the new plan.
        QCOMPARE(planToplamlari(o.plan).odenen, f.pesinat);
        // The voucher built for saving carries the same total as the plan.
        QCOMPARE(YapilandirmaFisGirdisi(g, o).toplam, o.toplam);
        // Oldest due first, each with its days late on the voucher date.
        QCOMPARE(o.senetler.size(), senetler.size());
        QVERIFY(o.senetler.first().senet.vade <= o.senetler.last().senet.vade);
        QCOMPARE(o.senetler.first().gecikmeGun, 59);
        // Skips the down payment row when there is one, to reach instalment 1.
        const PlanSatiri &ilk = o.plan.at(f.pesinat > 0 ? 1 : 0);
        QCOMPARE(ilk.vade, QDate(2025, 4, 10));
        // The instalment label reads "(1/n)", where n is the instalment count.
        QCOMPARE(ilk.taksit, QStringLiteral("(1/%1)").arg(f.taksitSayisi));
        QCOMPARE(ilk.birim, f.paraBirimi);
        QCOMPARE(ilk.aciklama, f.aciklama);
    }
};

QTEST_GUILESS_MAIN(TstYapilandirma)
#include "tst_yapilandirma.moc"
