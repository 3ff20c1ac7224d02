/*
 * Data-driven Qt tests for three voucher and receipt number helpers. The first builds a voucher
 * number from a counter, a digit count, an affix and the affix's position. The second decides
 * whether a receipt counter advances after a number was used. The third chooses which receipt
 * number to keep when the suggestion, the typed text and the current counter differ. Each *_data
 * slot fills a table, and the matching slot fetches each row by column name and checks it with one
 * QCOMPARE, so names and types must match in both slots.
 */
#include "numara.h"

#include <QTest>

class TestNumara : public QObject
{
    Q_OBJECT

private slots:
    void voucherNumber_data();
    void voucherNumber();
    void receiptCounter_data();
    void receiptCounter();
    void receiptChoice_data();
    void receiptChoice();
};

void TestNumara::voucherNumber_data()
{
    QTest::addColumn<qint64>("sayac");
    QTest::addColumn<int>("hane");
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("nereye");
    QTest::addColumn<QString>("beklenen");

    // The position is matched against these exact strings. The rows below show that empty text,
    // another word, lower case or a trailing space all drop the affix instead.
    const QString basina = QStringLiteral("Başına");
    const QString sonuna = QStringLiteral("Sonuna");

    QTest::newRow("7 dort hane") << qint64(7) << 4 << QString() << basina << "0007";
    QTest::newRow("1 iki hane") << qint64(1) << 2 << QString() << basina << "01";
    // The counter is padded to hane digits but never cut: 12345 asked for 3 digits stays 12345.
    QTest::newRow("sayac kesilmez") << qint64(12345) << 3 << QString() << basina << "12345";
    QTest::newRow("ek basa") << qint64(42) << 6 << "2024" << basina << "2024000042";
    QTest::newRow("ek sona") << qint64(42) << 6 << "99" << sonuna << "00004299";
    // An empty position drops a non-empty affix rather than picking a side.
    QTest::newRow("ek yeri bos") << qint64(42) << 6 << "99" << QString() << "000042";
    // Twelve digits give the same text as eleven, so 5 gets at most ten leading zeros.
    QTest::newRow("en fazla on sifir") << qint64(5) << 12 << QString() << basina << "00000000005";
    QTest::newRow("ek yeri baska") << qint64(42) << 6 << "99"
                                   << "Ortasına"
                                   << "000042";
    QTest::newRow("ek yeri kucuk harf")
        << qint64(42) << 6 << "99" << QStringLiteral("başına") << "000042";
    QTest::newRow("ek yeri bosluklu") << qint64(42) << 6 << "99"
                                      << "Sonuna "
                                      << "000042";
    QTest::newRow("ek bos") << qint64(42) << 6 << QString() << sonuna << "000042";
    QTest::newRow("on hane") << qint64(5) << 10 << QString() << basina << "0000000005";
    QTest::newRow("on bir hane") << qint64(5) << 11 << QString() << basina << "00000000005";
    QTest::newRow("sayac haneye esit") << qint64(1234) << 4 << "A" << sonuna << "1234A";
    // The affix doesn't count toward hane: 7 is padded to 0007, then AB goes in front.
    QTest::newRow("ek hane sayilmaz") << qint64(7) << 4 << "AB" << basina << "AB0007";
}

void TestNumara::voucherNumber()
{
    QFETCH(qint64, sayac);
    QFETCH(int, hane);
    QFETCH(QString, ek);
    QFETCH(QString, nereye);
    QFETCH(QString, beklenen);

    QCOMPARE(FisNumarasiOlustur(sayac, hane, ek, nereye), beklenen);
}

void TestNumara::receiptCounter_data()
{
    QTest::addColumn<qint64>("sayac");
    QTest::addColumn<QString>("kullanilan");
    QTest::addColumn<bool>("ilerler");

    // The counter advances only when the used text is exactly the counter's plain decimal form.
    // Leading zeros, spaces, another number or empty text leave it where it is.
    QTest::newRow("onerilen numara") << qint64(9) << "9" << true;
    QTest::newRow("sifirli yazilmis") << qint64(9) << "09" << false;
    QTest::newRow("bosluklu") << qint64(9) << " 9" << false;
    QTest::newRow("baska numara") << qint64(9) << "10" << false;
    QTest::newRow("bos") << qint64(9) << QString() << false;
    QTest::newRow("iki hane") << qint64(10) << "10" << true;
}

void TestNumara::receiptCounter()
{
    QFETCH(qint64, sayac);
    QFETCH(QString, kullanilan);
    QFETCH(bool, ilerler);

    QCOMPARE(MakbuzSayaciIlerlesinMi(sayac, kullanilan), ilerler);
}

void TestNumara::receiptChoice_data()
{
    QTest::addColumn<QString>("onerilen");
    QTest::addColumn<QString>("girilen");
    QTest::addColumn<QString>("sayac");
    QTest::addColumn<QString>("kullanilan");

    // Another seat of the user took the number shown meanwhile: the counter's own number.
    QTest::newRow("oneri degismedi, sayac ilerledi") << "7"
                                                     << "7"
                                                     << "8"
                                                     << "8";
    // When the suggestion, the typed text and the counter agree, that number is used.
    QTest::newRow("oneri degismedi") << "7"
                                     << "7"
                                     << "7"
                                     << "7";
    // A typed number that differs from the suggestion is kept as typed, whatever the counter now
    // holds.
    QTest::newRow("elle girilen kalir") << "7"
                                        << "A-12"
                                        << "8"
                                        << "A-12";
    // With no counter and nothing typed, the result is empty.
    QTest::newRow("sayac yok") << ""
                               << ""
                               << ""
                               << "";
    QTest::newRow("sayac yok, elle girilen") << ""
                                             << "5"
                                             << ""
                                             << "5";
}

void TestNumara::receiptChoice()
{
    QFETCH(QString, onerilen);
    QFETCH(QString, girilen);
    QFETCH(QString, sayac);
    QFETCH(QString, kullanilan);
    QCOMPARE(KullanilacakMakbuzNumarasi(onerilen, girilen, sayac), kullanilan);
}

QTEST_GUILESS_MAIN(TestNumara)
#include "tst_numara.moc"
