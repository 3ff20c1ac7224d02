// The Firebird layer: values of every kind the program stores go in and come
// back unchanged, named parameters bind every occurrence, errors carry the
// database's own text.
#include "fb.h"
#include "testsupport.h"

#include <QDateTime>
#include <QTest>

// Each test gets a new TestVeritabani from init and loses it in cleanup, so no test sees rows
// another one wrote.
class TstFb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    // Sends v through a named parameter into a CAST to the given SQL type and reads the one column
    // back. The string "no row" comes back when the query gave nothing, and it then fails any
    // comparison in roundTrip.
    QVariant geriOku(const QString &cast, const QVariant &v)
    {
        fb::Query q(db->dm().NVDB);
        q.prepare(QStringLiteral("SELECT CAST(:V AS %1) FROM RDB$DATABASE").arg(cast));
        q.setParam("V", v);
        q.open();
        if (!q.next())
            return QStringLiteral("no row");
        return q.value(0);
    }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("cast");
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<QVariant>("out");
        QTest::newRow("money") << "NUMERIC(15,2)" << QVariant(1234.56) << QVariant(1234.56);
        // 0.1 + 0.2 as a double is not exactly 0.3; through NUMERIC(15,2) it must come back as
        // 0.30.
        QTest::newRow("money binary noise")
            << "NUMERIC(15,2)" << QVariant(0.1 + 0.2) << QVariant(0.3);
        QTest::newRow("money negative") << "NUMERIC(15,2)" << QVariant(-0.05) << QVariant(-0.05);
        // Text with a decimal comma must reach the NUMERIC as 12.5.
        QTest::newRow("money as text") << "NUMERIC(15,2)" << QVariant("12,5") << QVariant(12.5);
        QTest::newRow("big money")
            << "NUMERIC(15,2)" << QVariant(9999999999999.99) << QVariant(9999999999999.99);
        QTest::newRow("integer") << "INTEGER" << QVariant(42) << QVariant(42);
        QTest::newRow("date") << "DATE" << QVariant(QDate(2024, 2, 29))
                              << QVariant(QDate(2024, 2, 29));
        // Day.month.year text must become 15 March 2008.
        QTest::newRow("date from short text")
            << "DATE" << QVariant("15.03.2008") << QVariant(QDate(2008, 3, 15));
        QTest::newRow("timestamp")
            << "TIMESTAMP" << QVariant(QDateTime(QDate(2026, 12, 13), QTime(14, 30, 5)))
            << QVariant(QDateTime(QDate(2026, 12, 13), QTime(14, 30, 5)));
        QTest::newRow("turkish text")
            << "VARCHAR(40) CHARACTER SET WIN1254" << QVariant("ÇAĞRI ŞİŞLİ ığüşöç İı")
            << QVariant("ÇAĞRI ŞİŞLİ ığüşöç İı");
        QTest::newRow("null") << "VARCHAR(5)" << QVariant() << QVariant();
        // An empty string must stay an empty string and not turn into NULL.
        QTest::newRow("empty text is text") << "VARCHAR(5)" << QVariant("") << QVariant("");
    }
    void roundTrip()
    {
        QFETCH(QString, cast);
        QFETCH(QVariant, in);
        QFETCH(QVariant, out);
        const QVariant got = geriOku(cast, in);
        // Null and non-null are compared first, so a NULL result cannot pass as 0 or "" in the
        // checks below.
        QCOMPARE(got.isNull(), out.isNull());
        // Doubles are compared in hundredths: 1234.56 becomes 123456 on both sides, so a
        // difference below a hundredth still matches.
        if (out.typeId() == QMetaType::Double)
            QCOMPARE(qRound64(got.toDouble() * 100), qRound64(out.toDouble() * 100));
        else if (!out.isNull())
            QCOMPARE(got, out);
    }

    void logoBlobRoundTrips()
    {
        QByteArray logo;
        // char(i * 7) wraps around, so 100000 bytes cover every byte value many times, zero
        // included.
        for (int i = 0; i < 100000; ++i)
            logo.append(char(i * 7));
        Dataset *f = db->dm().FirmaTB;
        f->open();
        f->setValue("LOGO", logo);
        f->post();
        // Closed and opened again so the value checked is the one read back after the post.
        f->close();
        f->open();
        QCOMPARE(f->value("LOGO").toByteArray(), logo);
    }

    void nameBindsEveryOccurrence()
    {
        fb::Query q(db->dm().NVDB);
        q.prepare("SELECT CAST(:A AS INTEGER) + CAST(:A AS INTEGER), ':A in text' "
                  "FROM RDB$DATABASE");
        // One name per occurrence in order; ":A" inside the quoted literal does not count.
        QCOMPARE(q.paramNames(), (QStringList{"A", "A"}));
        // Bound in lower case: the test expects the name to match regardless of case, and one call
        // to fill both occurrences, giving 21 + 21 = 42.
        q.setParam("a", 21);
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 42);
        QCOMPARE(q.value(1).toString(), QStringLiteral(":A in text"));
    }

    void generatorValues()
    {
        const qint64 a = db->dm().NVDB.generatorNext("GEN_CARI_ID");
        // Two calls in a row must give consecutive values.
        QCOMPARE(db->dm().NVDB.generatorNext("GEN_CARI_ID"), a + 1);
    }

    void errorsCarryDatabaseText()
    {
        fb::Query q(db->dm().NVDB);
        try {
            q.prepare("SELECT * FROM YOK_BOYLE_TABLO");
            QFAIL("expected an error");
        } catch (const fb::Error &e) {
            QVERIFY2(e.text().contains("YOK_BOYLE_TABLO"), qPrintable(e.text()));
        }
        // A new database already holds a PARABIRIM row, so inserting key 1 must break PK_PARABIRIM
        // when executed.
        q.prepare("INSERT INTO PARABIRIM (BIRIM_ID, SIMGESI) VALUES (1, 'X')");
        try {
            q.execute();
            QFAIL("expected a key violation");
        } catch (const fb::Error &e) {
            QVERIFY2(e.text().contains("PK_PARABIRIM"), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TstFb)
#include "tst_fb.moc"
