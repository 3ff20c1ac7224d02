#include "ceza.h"

#include <QTest>

namespace {
QDate tarih(const char *metin)
{
    return QDate::fromString(QString::fromLatin1(metin), QStringLiteral("dd.MM.yyyy"));
}
} // namespace

class TestCeza : public QObject
{
    Q_OBJECT

private slots:
    void penalty_data();
    void penalty();
    void penaltyIsNotRounded();
    void upperLimit_data();
    void upperLimit();
    void collectionAmount_data();
    void collectionAmount();
    void percent_data();
    void percent();
};

void TestCeza::penalty_data()
{
    QTest::addColumn<double>("kalan");
    QTest::addColumn<int>("yuzde");
    QTest::addColumn<QDate>("vade");
    QTest::addColumn<QDate>("tahsil");
    QTest::addColumn<double>("beklenen");

    QTest::newRow("45 gun gec") << 1000.0 << 3 << tarih("01.03.2025") << tarih("15.04.2025")
                                << 45.0;
    QTest::newRow("45 gun erken") << 1000.0 << 3 << tarih("15.04.2025") << tarih("01.03.2025")
                                  << 0.0;
    QTest::newRow("bir gun erken")
        << 1000.0 << 3 << tarih("02.03.2025") << tarih("01.03.2025") << 0.0;
    QTest::newRow("bir gun gec") << 3000.0 << 3 << tarih("01.03.2025") << tarih("02.03.2025")
                                 << 3.0;
    QTest::newRow("yuzde sifir") << 1000.0 << 0 << tarih("01.03.2025") << tarih("15.04.2025")
                                 << 0.0;
    QTest::newRow("vade gunu") << 1000.0 << 3 << tarih("01.03.2025") << tarih("01.03.2025") << 0.0;
    QTest::newRow("artik gun sayilir")
        << 1500.0 << 6 << tarih("28.02.2024") << tarih("01.03.2024") << 6.0;
    QTest::newRow("yil donumu") << 3000.0 << 1 << tarih("31.12.2024") << tarih("30.01.2025")
                                << 30.0;
}

void TestCeza::penalty()
{
    QFETCH(double, kalan);
    QFETCH(int, yuzde);
    QFETCH(QDate, vade);
    QFETCH(QDate, tahsil);
    QFETCH(double, beklenen);

    QCOMPARE(GecikmeCezasi(kalan, yuzde, vade, tahsil), beklenen);
}

void TestCeza::penaltyIsNotRounded()
{
    // 1000 at 10 % for one day is a third of 10: kept with all its digits.
    const double ceza = GecikmeCezasi(1000.0, 10, tarih("01.03.2025"), tarih("02.03.2025"));
    QVERIFY(ceza > 3.333333 && ceza < 3.333334);
}

void TestCeza::upperLimit_data()
{
    QTest::addColumn<qint64>("kalan");
    QTest::addColumn<double>("ceza");
    QTest::addColumn<bool>("uygula");
    QTest::addColumn<qint64>("sinir");

    QTest::newRow("kutu kapali ceza sayilmaz") << qint64(100000) << 45.0 << false << qint64(100000);
    QTest::newRow("kutu acik ceza eklenir") << qint64(100000) << 45.0 << true << qint64(104500);
    QTest::newRow("kesirli ceza kurusa")
        << qint64(100000) << (10.0 / 3.0) << true << qint64(100333);
    QTest::newRow("yarim kurus cifte asagi") << qint64(10000) << 0.125 << true << qint64(10012);
    QTest::newRow("yarim kurus cifte yukari") << qint64(10000) << 0.375 << true << qint64(10038);
    QTest::newRow("ceza sifir") << qint64(100000) << 0.0 << true << qint64(100000);
}

void TestCeza::upperLimit()
{
    QFETCH(qint64, kalan);
    QFETCH(double, ceza);
    QFETCH(bool, uygula);
    QFETCH(qint64, sinir);

    QCOMPARE(TahsilatUstSinir(kalan, ceza, uygula), sinir);
}

void TestCeza::collectionAmount_data()
{
    QTest::addColumn<qint64>("tutar");
    QTest::addColumn<bool>("uygula");
    QTest::addColumn<bool>("kabul");

    // Remaining 1,000.00 with a penalty of 45.00.
    QTest::newRow("kalan kadar") << qint64(100000) << false << true;
    QTest::newRow("kalandan bir kurus fazla") << qint64(100001) << false << false;
    QTest::newRow("kalandan az") << qint64(50000) << false << true;
    QTest::newRow("cezali tam sinir") << qint64(104500) << true << true;
    QTest::newRow("cezali bir kurus fazla") << qint64(104501) << true << false;
}

void TestCeza::collectionAmount()
{
    QFETCH(qint64, tutar);
    QFETCH(bool, uygula);
    QFETCH(bool, kabul);

    const double ceza = GecikmeCezasi(1000.0, 3, tarih("01.03.2025"), tarih("15.04.2025"));
    QCOMPARE(!(tutar > TahsilatUstSinir(100000, ceza, uygula)), kabul);
}

void TestCeza::percent_data()
{
    QTest::addColumn<double>("yuzde");
    QTest::addColumn<int>("tam");

    QTest::newRow("tam sayi") << 3.0 << 3;
    QTest::newRow("sifir") << 0.0 << 0;
    QTest::newRow("yarim yukari") << 2.5 << 3;
    QTest::newRow("uc bucuk") << 3.5 << 4;
    QTest::newRow("yarimdan az") << 2.4999 << 2;
    QTest::newRow("yarimdan fazla") << 10.6 << 11;
    QTest::newRow("eksi yarim") << -2.5 << -3;
}

void TestCeza::percent()
{
    QFETCH(double, yuzde);
    QFETCH(int, tam);
    QCOMPARE(YuzdeTamSayi(yuzde), tam);
}

QTEST_GUILESS_MAIN(TestCeza)
#include "tst_ceza.moc"
