// The penalty's two forms side by side on a real database: GecikmeCezasiKurus,
// which the collection window offers, and GecikmeCezasiSql, which the overdue
// list sums in its select, over notes written into SENET (so the columns'
// own types feed both): half a kuruş either way, decimal percents, the due
// date and the day after, a day before it, a leap day, a large amount, and
// several notes of one customer, each rounded before they are added up.
#include "ceza.h"
#include "fb.h"
#include "notlarfixture.h"
#include "para.h"
#include "testdb.h"

#include <QTest>

#include <memory>

namespace {

struct Not
{
    qint64 kalanKurus;
    double yuzde;
    QDate vade;
};

} // namespace

Q_DECLARE_METATYPE(QList<Not>)

class TstCezaSql : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    void ikiBicimAyni_data()
    {
        QTest::addColumn<QList<Not>>("notlar");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QList<qint64>>("beklenen"); // each note's penalty, in kuruş

        const QDate mart(2025, 3, 1);
        QTest::newRow("half a kuruş, down to the even one")
            << QList<Not>{{12500, 3, mart}} << mart.addDays(1) << QList<qint64>{12};
        QTest::newRow("half a kuruş, up to the even one")
            << QList<Not>{{12500, 3, mart}} << mart.addDays(3) << QList<qint64>{38};
        QTest::newRow("percent with a half")
            << QList<Not>{{100000, 2.5, mart}} << mart.addDays(45) << QList<qint64>{3750};
        QTest::newRow("percent with two decimals")
            << QList<Not>{{100000, 1.75, mart}} << mart.addDays(7) << QList<qint64>{408};
        QTest::newRow("odd percent and amount")
            << QList<Not>{{33333, 3.33, QDate(2025, 1, 31)}} << mart << QList<qint64>{1073};
        QTest::newRow("on the due date")
            << QList<Not>{{100000, 3, mart}} << mart << QList<qint64>{0};
        QTest::newRow("the day after")
            << QList<Not>{{100000, 3, mart}} << mart.addDays(1) << QList<qint64>{100};
        QTest::newRow("before the due date")
            << QList<Not>{{100000, 3, mart.addDays(9)}} << mart << QList<qint64>{0};
        QTest::newRow("over a leap day")
            << QList<Not>{{12500, 3, QDate(2024, 2, 28)}} << QDate(2024, 3, 1) << QList<qint64>{25};
        QTest::newRow("due on a leap day") << QList<Not>{{300000, 3, QDate(2024, 2, 29)}}
                                           << QDate(2024, 3, 29) << QList<qint64>{8700};
        QTest::newRow("a kuruş at the smallest percent")
            << QList<Not>{{1, 0.01, QDate(2025, 1, 1)}} << mart << QList<qint64>{0};
        QTest::newRow("the largest amount, long late")
            << QList<Not>{{9999999999, 9.99, QDate(2023, 1, 1)}} << QDate(2025, 3, 12)
            << QList<qint64>{26673299997};
        // Each note rounded first: 12 + 12, where the sum of the halves would give 25.
        QTest::newRow("two halves of one customer")
            << QList<Not>{{12500, 3, mart}, {12500, 3, mart}} << mart.addDays(1)
            << QList<qint64>{12, 12};
        QTest::newRow("several notes of one customer")
            << QList<Not>{{12500, 3, mart},
                          {12500, 3, mart.addDays(-2)},
                          {100000, 2.5, mart},
                          {50000, 3, mart.addDays(40)}}
            << mart.addDays(1) << QList<qint64>{12, 38, 83, 0};
    }

    void ikiBicimAyni()
    {
        QFETCH(QList<Not>, notlar);
        QFETCH(QDate, gun);
        QFETCH(QList<qint64>, beklenen);

        const int cari = testMusterisiEkle(db->dm(), QStringLiteral("ALİ ÇELİK"));
        QList<SenetSatiri> satirlar;
        for (const Not &n : notlar) {
            SenetSatiri s = sn(n.vade, n.kalanKurus);
            s.gecYuzdesi = n.yuzde;
            satirlar << s;
        }
        const YazilanFis fis = fisYaz(*db, cari, satirlar);

        // Each note: the select's penalty beside the columns as the collection window
        // reads them.
        fb::Query q(db->dm().NVDB);
        q.prepare(QStringLiteral("SELECT S.KALAN, S.GEC_YUZDESI, S.VADE_TARIHI, ") +
                  GecikmeCezasiSql(QStringLiteral("S.KALAN"), QStringLiteral("S.GEC_YUZDESI"),
                                   QStringLiteral("S.VADE_TARIHI"), QStringLiteral(":GUN")) +
                  QStringLiteral(" FROM SENET S WHERE S.FIS_NO = :FIS ORDER BY S.SENET_NO"));
        q.setParam(QStringLiteral("GUN"), gun);
        q.setParam(QStringLiteral("FIS"), fis.fisNo);
        q.open();
        QList<qint64> secimde, pencerede;
        while (q.next()) {
            secimde << q.value(3).toLongLong();
            pencerede << GecikmeCezasiKurus(kurusFromDouble(q.value(0).toDouble()),
                                            q.value(1).toDouble(), q.value(2).toDate(), gun);
        }
        q.close();
        QCOMPARE(secimde, pencerede);
        QCOMPARE(pencerede, beklenen);

        // The customer's sum as the overdue list adds it up: the notes' kuruş.
        qint64 toplam = 0;
        for (const qint64 k : std::as_const(beklenen))
            toplam += k;
        fb::Query t(db->dm().NVDB);
        t.prepare(QStringLiteral("SELECT CAST(SUM(") +
                  GecikmeCezasiSql(QStringLiteral("S.KALAN"), QStringLiteral("S.GEC_YUZDESI"),
                                   QStringLiteral("S.VADE_TARIHI"), QStringLiteral(":GUN")) +
                  QStringLiteral(") AS BIGINT) FROM SENET S WHERE S.CARI_NO = :CARI"));
        t.setParam(QStringLiteral("GUN"), gun);
        t.setParam(QStringLiteral("CARI"), cari);
        t.open();
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toLongLong(), toplam);
        t.close();
    }
};

QTEST_GUILESS_MAIN(TstCezaSql)
#include "tst_ceza_sql.moc"
