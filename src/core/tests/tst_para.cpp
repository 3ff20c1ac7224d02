#include "para.h"

#include <QTest>

#include <limits>

class TestPara : public QObject
{
    Q_OBJECT

private slots:
    void metin_data();
    void metin();
    void donusum_data();
    void donusum();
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
    QCOMPARE(kurusFromDouble(kurusToDouble(kurus)), kurus);
}

QTEST_GUILESS_MAIN(TestPara)
#include "tst_para.moc"
