/*
 * Tests for money helpers that keep amounts as qint64 kuruş. They cover text with dot thousands
 * and comma decimals, conversion to and from double, and BirimliToplam, which sums amounts per
 * currency and per column. Each data slot feeds its rows to the matching test slot by column name.
 */
#include "para.h"

#include <QTest>

#include <QSet>

#include <limits>

class TestPara : public QObject
{
    Q_OBJECT

private slots:
    void metin_data();
    void metin();
    void donusum_data();
    void donusum();
    void birimliToplam_data();
    void birimliToplam();
};

void TestPara::metin_data()
{
    QTest::addColumn<qint64>("kurus");
    QTest::addColumn<QString>("beklenen");

    QTest::newRow("sifir") << qint64(0) << "0,00";
    QTest::newRow("bes kurus") << qint64(5) << "0,05";
    QTest::newRow("uc hane") << qint64(99999) << "999,99";
    QTest::newRow("bin") << qint64(100000) << "1.000,00";
    QTest::newRow("milyon") << qint64(123456789) << "1.234.567,89";
    QTest::newRow("eksi") << qint64(-100) << "-1,00";
    QTest::newRow("eksi binlik") << qint64(-123456) << "-1.234,56";
    QTest::newRow("eksi kurus") << qint64(-5) << "-0,05";
    // The smallest qint64 has no positive counterpart, yet it is still written in full with its
    // minus sign.
    QTest::newRow("en kucuk") << std::numeric_limits<qint64>::min() << "-92.233.720.368.547.758,08";
}

void TestPara::metin()
{
    QFETCH(qint64, kurus);
    QFETCH(QString, beklenen);
    QCOMPARE(paraMetni(kurus), beklenen);
}

void TestPara::donusum_data()
{
    QTest::addColumn<double>("tutar");
    QTest::addColumn<qint64>("kurus");

    // 0.29 is not exact in binary, and 0.29 × 100 truncated would give 28. The conversion must
    // round to the nearest kuruş and yield 29.
    QTest::newRow("ikili kesir") << 0.29 << qint64(29);
    QTest::newRow("tam") << 1045.0 << qint64(104500);
    QTest::newRow("eksi") << -333.33 << qint64(-33333);
    QTest::newRow("buyuk") << 12345678.91 << qint64(1234567891);
}

void TestPara::donusum()
{
    QFETCH(double, tutar);
    QFETCH(qint64, kurus);
    QCOMPARE(kurusFromDouble(tutar), kurus);
    // Any kuruş amount must come back unchanged after a trip to double and back.
    QCOMPARE(kurusFromDouble(kurusToDouble(kurus)), kurus);
}

// Sums per currency: two currencies are never added, each keeps its own sum
// per column and the text names every currency.
void TestPara::birimliToplam_data()
{
    QTest::addColumn<QStringList>("birimler");
    QTest::addColumn<QList<qint64>>("tutarlar");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("tlToplami");

    QTest::newRow("none") << QStringList() << QList<qint64>() << "0,00"
                          << "0,00";
    QTest::newRow("one currency") << QStringList{"TL", "TL"} << QList<qint64>{95000, 12345}
                                  << "1.073,45 TL"
                                  << "1.073,45";
    // Currencies are listed in the order they are first met, joined by a middle dot.
    QTest::newRow("two currencies, first met first")
        << QStringList{"TL", "USD", "TL"} << QList<qint64>{95000, 50025, 100}
        << "951,00 TL · 500,25 USD"
        << "951,00";
    // A blank currency is a group of its own, written as the amount alone. TL was never added
    // here, so its total is 0,00.
    QTest::newRow("blank currency keeps the amount alone")
        << QStringList{"", "USD"} << QList<qint64>{-500, 83300} << "-5,00 · 833,00 USD"
        << "0,00";
}

void TestPara::birimliToplam()
{
    QFETCH(QStringList, birimler);
    QFETCH(QList<qint64>, tutarlar);
    QFETCH(QString, metin);
    QFETCH(QString, tlToplami);
    // Column 0 gets each amount and column 1 gets 1 per row, so column 1 counts the rows of each
    // currency.
    BirimliToplam t(2);
    for (int i = 0; i < birimler.size(); ++i) {
        t.ekle(birimler.at(i), 0, tutarlar.at(i));
        t.ekle(birimler.at(i), 1, 1);
    }
    QCOMPARE(t.metin(0), metin);
    // toplam with only a currency reads column 0.
    QCOMPARE(ParaBicimle(t.toplam(QStringLiteral("TL"))), tlToplami);
    // Each distinct name, the blank one included, counts as one currency.
    QCOMPARE(t.birimSayisi(), int(QSet<QString>(birimler.begin(), birimler.end()).size()));
    for (const QString &b : t.birimler())
        QCOMPARE(t.toplam(b, 1), qint64(birimler.count(b)));
    QCOMPARE(BirimliTutar(83300, QStringLiteral("USD")), QStringLiteral("833,00 USD"));
}

QTEST_GUILESS_MAIN(TestPara)
#include "tst_para.moc"
