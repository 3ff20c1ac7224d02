// The payment record: figures from the customer's notes and collections, and the grade's rule.
#include "odemekarnesi.h"

#include <QTest>

class TstOdemeKarnesi : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets the inputs of KarneNotuVer directly and expects a letter and a reason. Read
    // together, the rows give the rule. D applies when the average delay passes 60 days or a note
    // is more than 90 days past due. C applies past 30 days on either, under 50 % on time, or with
    // any restructured note. B applies for any past-due note, an average above 7 days, or under 90
    // % on time. A applies otherwise.
    void grade_data()
    {
        QTest::addColumn<qint64>("odenen");   // principal paid
        QTest::addColumn<int>("zamaninda");   // % of it by its due date
        QTest::addColumn<double>("ortalama"); // weighted days late
        QTest::addColumn<int>("geciken");     // open notes past due
        QTest::addColumn<int>("enEski");      // days the oldest of them is past due
        QTest::addColumn<int>("yapilandirilan");
        QTest::addColumn<QString>("harf");
        QTest::addColumn<QString>("neden");

        // A zamaninda of -1 marks nothing paid yet. With no past-due or restructured note, there
        // is then no grade and no reason.
        QTest::newRow("nothing to judge yet") << qint64(0) << -1 << 0.0 << 0 << 0 << 0 << ""
                                              << "";
        // A's reason names both the on-time share and the average delay. The other grades name
        // only the figure that set them, as the B and C rows show.
        QTest::newRow("all by the due date")
            << qint64(100000) << 100 << 0.0 << 0 << 0 << 0 << "A"
            << "Ödemelerin vadesinde yapılan kısmı: %100. Ödemeler ortalama 0 gün gecikmeli.";
        QTest::newRow("on the limits of A")
            << qint64(100000) << 90 << 7.0 << 0 << 0 << 0 << "A"
            << "Ödemelerin vadesinde yapılan kısmı: %90. Ödemeler ortalama 7 gün gecikmeli.";
        // Fractional days are written with a decimal comma: 7,5.
        QTest::newRow("a little late on average")
            << qint64(100000) << 95 << 7.5 << 0 << 0 << 0 << "B"
            << "Ödemeler ortalama 7,5 gün gecikmeli.";
        QTest::newRow("too few by the due date")
            << qint64(100000) << 89 << 2.0 << 0 << 0 << 0 << "B"
            << "Ödemelerin vadesinde yapılan kısmı: %89.";
        QTest::newRow("one note past due now")
            << qint64(100000) << 100 << 0.0 << 1 << 10 << 0 << "B"
            << "Vadesi geçmiş 1 senet var (10 gün).";
        QTest::newRow("past due 30 days") << qint64(100000) << 100 << 0.0 << 2 << 30 << 0 << "B"
                                          << "Vadesi geçmiş 2 senet var (30 gün).";
        // Past 30 days, the reason changes from a count of past-due notes to the age of the oldest
        // one.
        QTest::newRow("past due 31 days") << qint64(100000) << 100 << 0.0 << 1 << 31 << 0 << "C"
                                          << "31 gündür ödenmeyen senet var.";
        QTest::newRow("a month late on average")
            << qint64(100000) << 60 << 31.0 << 0 << 0 << 0 << "C"
            << "Ödemeler ortalama 31 gün gecikmeli.";
        QTest::newRow("fewer than half by the due date")
            << qint64(100000) << 49 << 5.0 << 0 << 0 << 0 << "C"
            << "Ödemelerin vadesinde yapılan kısmı: %49.";
        QTest::newRow("half by the due date") << qint64(100000) << 50 << 5.0 << 0 << 0 << 0 << "B"
                                              << "Ödemelerin vadesinde yapılan kısmı: %50.";
        QTest::newRow("restructured") << qint64(100000) << 100 << 0.0 << 0 << 0 << 1 << "C"
                                      << "1 senedi yapılandırıldı.";
        // Restructuring sets C even when nothing has been paid yet.
        QTest::newRow("restructured, nothing paid yet")
            << qint64(0) << -1 << 0.0 << 0 << 0 << 2 << "C"
            << "2 senedi yapılandırıldı.";
        QTest::newRow("60 days late on average")
            << qint64(100000) << 0 << 60.0 << 0 << 0 << 0 << "C"
            << "Ödemeler ortalama 60 gün gecikmeli.";
        QTest::newRow("two months late on average")
            << qint64(100000) << 0 << 60.5 << 0 << 0 << 0 << "D"
            << "Ödemeler ortalama 60,5 gün gecikmeli.";
        QTest::newRow("unpaid for over 90 days")
            << qint64(100000) << 100 << 0.0 << 1 << 91 << 0 << "D"
            << "91 gündür ödenmeyen senet var.";
        QTest::newRow("never paid, long overdue") << qint64(0) << -1 << 0.0 << 3 << 120 << 0 << "D"
                                                  << "120 gündür ödenmeyen senet var.";
        // Never having paid is not judged by itself: with only one note 3 days past due, the grade
        // is B.
        QTest::newRow("never paid, just overdue") << qint64(0) << -1 << 0.0 << 1 << 3 << 0 << "B"
                                                  << "Vadesi geçmiş 1 senet var (3 gün).";
    }
    void grade()
    {
        QFETCH(qint64, odenen);
        QFETCH(int, zamaninda);
        QFETCH(double, ortalama);
        QFETCH(int, geciken);
        QFETCH(int, enEski);
        QFETCH(int, yapilandirilan);
        QFETCH(QString, harf);
        QFETCH(QString, neden);
        KarneBirimi b;
        b.odenenAnaPara = odenen;
        b.zamanindaYuzde = zamaninda;
        b.ortalamaGecikme = ortalama;
        b.gecikenSenet = geciken;
        b.enEskiGecikme = enEski;
        b.yapilandirilanSenet = yapilandirilan;
        KarneNotuVer(b);
        // harf is a QChar, and a null one is compared as an empty QString so that the no-grade
        // rows match.
        QCOMPARE(b.harf.isNull() ? QString() : QString(b.harf), harf);
        QCOMPARE(b.neden, neden);
    }

    // The rule is shown whole in the tooltip, its limits as the grade uses them.
    void ruleText()
    {
        // The fragments are the limits the grade rows exercise: 90 and 60 days for D, 30 for C,
        // and 7 days and 90 % for B.
        const QString k = OdemeKarnesiKurali();
        for (const char *parca :
             {"D: 90 günden uzun", "ortalama 60", "C: 30 günden uzun", "ortalama 30",
              "B: vadesi geçmiş", "ortalama 7", "kısmı %90'dan az", "A: vadesi geçmiş senet yok"})
            QVERIFY2(k.contains(QString::fromUtf8(parca)), parca);
    }

    // The figures from the notes and collections themselves.
    void figures()
    {
        const QDate bugun(2025, 4, 15);
        // Builds a note. In the data below, durum 0 is closed, 1 is open and 2 is restructured,
        // and pesinat marks a down payment.
        auto senet = [](qint64 no, QDate vade, qint64 tutar, qint64 kalan, int durum,
                        const char *birim = "TL", bool pesinat = false) {
            KarneSenedi s;
            s.senetNo = no;
            s.vade = vade;
            s.tutar = tutar;
            s.kalan = kalan;
            s.durum = durum;
            s.birim = QString::fromLatin1(birim);
            s.pesinat = pesinat;
            return s;
        };
        // gecikme is the part of a collection that is a late charge rather than principal. For
        // example, 105800 with 5800 pays 100000 of principal.
        auto tahsilat = [](qint64 no, QDate tarih, qint64 tutar, qint64 gecikme = 0) {
            return KarneTahsilati{no, tarih, tutar, gecikme};
        };
        const QVector<KarneSenedi> senetler{
            senet(1, QDate(2024, 12, 1), 50000, 0, 0, "TL", true), // a down payment
            senet(2, QDate(2025, 1, 1), 100000, 0, 0),
            senet(3, QDate(2025, 2, 1), 100000, 0, 0),
            senet(4, QDate(2025, 4, 1), 100000, 60000, 1),  // 14 days past due, part paid
            senet(5, QDate(2025, 5, 1), 100000, 100000, 1), // not due yet
            senet(6, QDate(2025, 3, 1), 100000, 0, 2),      // restructured
            senet(7, QDate(2025, 1, 1), 10000, 0, 0, "USD"),
        };
        const QVector<KarneTahsilati> tahsilatlar{
            tahsilat(1, QDate(2024, 12, 1), 50000), // down payments are not judged
            tahsilat(2, QDate(2024, 12, 28), 100000),
            tahsilat(3, QDate(2025, 3, 31), 105800, 5800), // 58 days late
            tahsilat(4, QDate(2025, 3, 31), 40000),        // early
            tahsilat(4, QDate(2025, 4, 2), 500, 500),      // a penalty alone weighs nothing
            tahsilat(7, QDate(2025, 1, 1), 10000),
        };
        // Notes 2 and 3 are closed, so odenenSenet is 2. Principal paid is 100000 + 100000 + 40000
        // = 240000. The late charges (5800, and the 500 that is only a charge) are taken out, and
        // note 1's down payment is left out.
        const OdemeKarnesi k = OdemeKarnesiHesapla(senetler, tahsilatlar, bugun);
        QCOMPARE(k.birimler.size(), 2);
        const KarneBirimi &tl = k.birimler.at(0);
        QCOMPARE(tl.birim, QStringLiteral("TL"));
        QCOMPARE(tl.odenenSenet, 2);
        QCOMPARE(tl.odenenAnaPara, 240000);
        // 140.000 of 240.000 by the due date: 58,33 %, shown as 58.
        QCOMPARE(tl.zamanindaYuzde, 58);
        // The average delay is weighted by principal. Only note 3's 100000 was late, by 58 days,
        // so it is 100000 × 58 / 240000, about 24,2 days.
        QCOMPARE(tl.ortalamaGecikme, 100000.0 * 58 / 240000);
        QCOMPARE(tl.enUzunGecikme, 58);
        // On 15.04.2025 only note 4 is open and past due, with 60000 left, 14 days after its 01.04
        // due date. Note 5 is not due yet.
        QCOMPARE(tl.gecikenSenet, 1);
        QCOMPARE(tl.gecikenTutar, 60000);
        QCOMPARE(tl.enEskiGecikme, 14);
        QCOMPARE(tl.yapilandirilanSenet, 1);
        // The last payment is the 500 on 02.04, even though it was only a late charge.
        QCOMPARE(tl.sonOdeme, QDate(2025, 4, 2));
        QCOMPARE(tl.sonOdemeTutari, 500);
        // Restructured note 6 sets C. Without it, 58 % on time and 14 days past due would give B.
        QCOMPARE(tl.harf, QChar(u'C'));
        const KarneBirimi &usd = k.birimler.at(1);
        QCOMPARE(usd.harf, QChar(u'A'));
        QCOMPARE(usd.zamanindaYuzde, 100);
        // The record's grade follows TL's C rather than USD's A, and its reason carries the
        // currency as a prefix.
        QCOMPARE(k.harf, QChar(u'C'));
        QCOMPARE(k.neden, QStringLiteral("TL: 1 senedi yapılandırıldı."));
        QCOMPARE(k.sonOdeme, QDate(2025, 4, 2));

        // A customer with nothing due and nothing paid has no grade yet.
        const OdemeKarnesi yeni =
            OdemeKarnesiHesapla({senet(9, QDate(2025, 5, 1), 100, 100, 1)}, {}, bugun);
        // Only a note that isn't due yet and no collections give no grade at all.
        QVERIFY(yeni.harf.isNull());
        QVERIFY(yeni.neden.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstOdemeKarnesi)
#include "tst_odemekarnesi.moc"
