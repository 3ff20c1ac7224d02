// Which check stops a collection, in the order they are made.
#include "ceza.h"
#include "tahsilat.h"

#include <QTest>

// Registering TahsilatEngeli as a metatype lets it be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(TahsilatEngeli)

class TstTahsilatKurali : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a date text, an amount, the remaining balance, a penalty, the penalty box
    // state and the expected blocker. Several rows break more than one rule at once, so that the
    // expected result shows which check comes first.
    void engel_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<qint64>("kalan");
        QTest::addColumn<qint64>("ceza");
        QTest::addColumn<bool>("cezali");
        QTest::addColumn<TahsilatEngeli>("beklenen");

        using E = TahsilatEngeli;
        // Locked: on or before 10.04.2025.
        QTest::newRow("tamam") << "20.04.2025" << qint64(100) << qint64(100) << qint64(0) << false
                               << E::Yok;
        // "aa" does not parse and the amount is also zero. Expecting TarihGecersiz shows that the
        // date is checked before the amount.
        QTest::newRow("tarih önce")
            << "aa" << qint64(0) << qint64(100) << qint64(0) << false << E::TarihGecersiz;
        // 10.04.2025 sits exactly on the lock boundary, because the lock rule is <=. With a zero
        // amount the expected TarihKilitli shows that the lock is checked before the amount.
        QTest::newRow("kilit tutardan önce")
            << "10.04.2025" << qint64(0) << qint64(100) << qint64(0) << false << E::TarihKilitli;
        QTest::newRow("sıfır") << "20.04.2025" << qint64(0) << qint64(100) << qint64(0) << false
                               << E::TutarGirilmemis;
        // A negative amount is expected to pass, so only zero counts as an amount not entered.
        QTest::newRow("eksi kabul")
            << "20.04.2025" << qint64(-100) << qint64(100) << qint64(0) << false << E::Yok;
        QTest::newRow("fazla") << "20.04.2025" << qint64(101) << qint64(100) << qint64(0) << false
                               << E::TutarFazla;
        // With cezali false the 50 penalty is ignored, so the ceiling stays at the 100 remaining
        // and 150 is too much.
        QTest::newRow("ceza kutusu kapalıyken sayılmaz")
            << "20.04.2025" << qint64(150) << qint64(100) << qint64(50) << false << E::TutarFazla;
        // With the box ticked the ceiling is 100 + 50 = 150, so 150 passes and the next row's 151
        // fails.
        QTest::newRow("ceza ile sınır")
            << "20.04.2025" << qint64(150) << qint64(100) << qint64(50) << true << E::Yok;
        QTest::newRow("ceza ile fazla")
            << "20.04.2025" << qint64(151) << qint64(100) << qint64(50) << true << E::TutarFazla;
    }
    void engel()
    {
        QFETCH(QString, tarih);
        QFETCH(qint64, tutar);
        QFETCH(qint64, kalan);
        QFETCH(qint64, ceza);
        QFETCH(bool, cezali);
        QFETCH(TahsilatEngeli, beklenen);
        const TahsilatGirdisi g{tarih, tutar, kalan, ceza, cezali};
        // The lock rule is passed in by the caller. Here every date up to and including 10 April
        // 2025 counts as locked.
        const auto kilit = [](const QDate &d) { return d <= QDate(2025, 4, 10); };
        QCOMPARE(TahsilatEngeliBul(g, kilit), beklenen);
    }

    // CezaKurus turns a lira amount into whole kuruş. For example 45.0 gives 4500, and 7.7777
    // gives 777.77, which rounds to 778.
    void cezaKurusHalfToEven()
    {
        QCOMPARE(CezaKurus(45.0), 4500);
        QCOMPARE(CezaKurus(7.7777), 778);
        QCOMPARE(CezaKurus(0.125), 12); // exactly a half: to the even kuruş
        // 0.375 gives 37.5, a tie that goes up to the even 38. Together with 0.125 going down to
        // 12, this rules out both always rounding up and always rounding down.
        QCOMPARE(CezaKurus(0.375), 38);
    }
};

QTEST_MAIN(TstTahsilatKurali)
#include "tst_notes_tahsilat_kurali.moc"
