/*
 * Exercises the late-payment penalty helpers from ceza.h with data-driven Qt tests. GecikmeCezasi
 * gives the raw penalty in currency units from the remainder, percent, due date and collection
 * date. TahsilatUstSinir turns that penalty into the kuruş ceiling of a collection, and
 * collectionAmount checks typed amounts against that ceiling. YuzdeMetni's display of stored
 * percents and GecikmeCezasiKurus's whole-kuruş penalty come next. GecikmeCezasiKurus is also
 * checked to agree with the ceiling computed from a zero remainder.
 */
#include "ceza.h"

#include <QTest>

namespace {
// Parses dd.MM.yyyy; text that is no real date gives an invalid QDate.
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
    void penaltyInKurus_data();
    void penaltyInKurus();
};

void TestCeza::penalty_data()
{
    QTest::addColumn<double>("kalan");
    QTest::addColumn<int>("yuzde");
    QTest::addColumn<QDate>("vade");
    QTest::addColumn<QDate>("tahsil");
    QTest::addColumn<double>("beklenen");

    // The rows fit remainder × percent / 100 × days late / 30: 1000 × 3 % is 30 a month, and 45
    // days give 30 × 45 / 30 = 45.
    QTest::newRow("45 gun gec") << 1000.0 << 3 << tarih("01.03.2025") << tarih("15.04.2025")
                                << 45.0;
    // A collection before the due date yields nothing rather than a negative penalty.
    QTest::newRow("45 gun erken") << 1000.0 << 3 << tarih("15.04.2025") << tarih("01.03.2025")
                                  << 0.0;
    QTest::newRow("bir gun erken")
        << 1000.0 << 3 << tarih("02.03.2025") << tarih("01.03.2025") << 0.0;
    // 3000 × 3 % is 90 for thirty days, so one day gives 3.
    QTest::newRow("bir gun gec") << 3000.0 << 3 << tarih("01.03.2025") << tarih("02.03.2025")
                                 << 3.0;
    QTest::newRow("yuzde sifir") << 1000.0 << 0 << tarih("01.03.2025") << tarih("15.04.2025")
                                 << 0.0;
    // On the due date itself no day is late.
    QTest::newRow("vade gunu") << 1000.0 << 3 << tarih("01.03.2025") << tarih("01.03.2025") << 0.0;
    // 28.02.2024 to 01.03.2024 spans 29 February, so it is two days: 1500 × 6 % = 90, and 90 × 2 /
    // 30 = 6.
    QTest::newRow("artik gun sayilir")
        << 1500.0 << 6 << tarih("28.02.2024") << tarih("01.03.2024") << 6.0;
    // Across the year's end, 31.12.2024 to 30.01.2025 is 30 days, one full month of 3000 × 1 % =
    // 30.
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

    // The penalty is added to the kuruş remainder only when the box is ticked: 100000 + 45.00 ×
    // 100 = 104500.
    QTest::newRow("kutu kapali ceza sayilmaz") << qint64(100000) << 45.0 << false << qint64(100000);
    QTest::newRow("kutu acik ceza eklenir") << qint64(100000) << 45.0 << true << qint64(104500);
    // 10/3 is 333.33… kuruş, which becomes 333.
    QTest::newRow("kesirli ceza kurusa")
        << qint64(100000) << (10.0 / 3.0) << true << qint64(100333);
    // 0.125 is 12.5 kuruş, and the half goes to the even neighbour, 12; the next row's 37.5 goes
    // up to 38.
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
    // The limit is inclusive: 100000 passes without the penalty, and one kuruş more is refused.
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
    // An amount is accepted when it does not exceed the limit; the penalty here is the 45.00 of 45
    // days at 3 % on 1000.
    QCOMPARE(!(tutar > TahsilatUstSinir(100000, ceza, uygula)), kabul);
}

void TestCeza::percent_data()
{
    QTest::addColumn<double>("yuzde");
    QTest::addColumn<QString>("metin");

    // As stored: a fraction is never shown as another whole number.
    QTest::newRow("tam sayi") << 3.0 << "3";
    QTest::newRow("sifir") << 0.0 << "0";
    // The decimal mark is a comma, and a whole value such as 3.0 shows as 3.
    QTest::newRow("yarim") << 2.5 << "2,5";
    QTest::newRow("uc bucuk") << 3.5 << "3,5";
    QTest::newRow("iki basamak") << 2.25 << "2,25";
    QTest::newRow("yarimdan fazla") << 10.6 << "10,6";
    // A negative value keeps both its sign and its fraction.
    QTest::newRow("eksi yarim") << -2.5 << "-2,5";
}

void TestCeza::percent()
{
    QFETCH(double, yuzde);
    QFETCH(QString, metin);
    QCOMPARE(YuzdeMetni(yuzde), metin);
}

// The penalty the collection window offers, to the kuruş: each note's own, a half kuruş going
// to the even neighbour, the percent with its decimals.
void TestCeza::penaltyInKurus_data()
{
    QTest::addColumn<qint64>("kalan");
    QTest::addColumn<double>("yuzde");
    QTest::addColumn<int>("gun");
    QTest::addColumn<qint64>("kurus");

    // 100000 kuruş at 3 % for 45 days gives 1000 × 0.03 × 45 / 30 = 45.00, which is 4500 kuruş.
    QTest::newRow("45 gun") << qint64(100000) << 3.0 << 45 << qint64(4500);
    // 125,00 at 3 % for a day is 0,125: the half goes down to the even kuruş.
    QTest::newRow("yarim kurus asagi") << qint64(12500) << 3.0 << 1 << qint64(12);
    // 375,00 so is 0,375: up to the even kuruş.
    QTest::newRow("yarim kurus yukari") << qint64(37500) << 3.0 << 1 << qint64(38);
    // 333,33 at 2,5 % for 45 days is 12,4998750: the fraction of the percent counts.
    QTest::newRow("kesirli yuzde") << qint64(33333) << 2.5 << 45 << qint64(1250);
    // 1000.00 at 2.5 % for 30 days is 25.00; a percent cut to a whole number would give 20.00 or
    // 30.00.
    QTest::newRow("kesirli yuzde tam sayiya yuvarlanmaz")
        << qint64(100000) << 2.5 << 30 << qint64(2500);
    // Five days before the due date gives no penalty.
    QTest::newRow("erken") << qint64(100000) << 3.0 << -5 << qint64(0);
}

void TestCeza::penaltyInKurus()
{
    QFETCH(qint64, kalan);
    QFETCH(double, yuzde);
    QFETCH(int, gun);
    QFETCH(qint64, kurus);
    const QDate vade = tarih("01.03.2025");
    // The due date is fixed and the collection day is moved by gun, so a negative gun means paid
    // early.
    QCOMPARE(GecikmeCezasiKurus(kalan, yuzde, vade, vade.addDays(gun)), kurus);
    // The same as the window's limit with the penalty applied and nothing remaining.
    QCOMPARE(GecikmeCezasiKurus(kalan, yuzde, vade, vade.addDays(gun)),
             TahsilatUstSinir(
                 0, GecikmeCezasi(double(kalan) / 100.0, yuzde, vade, vade.addDays(gun)), true));
}

// Runs with a QCoreApplication only; no widgets are needed.
QTEST_GUILESS_MAIN(TestCeza)
#include "tst_ceza.moc"
