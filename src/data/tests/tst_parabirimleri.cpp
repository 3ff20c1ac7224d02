// The currencies' one order on a real database: the table's (BIRIM_ID), each
// symbol once, a row without a symbol left out, read anew each time; the
// words of each; and the select's order (siraSql) the same as the program's
// for the table's symbols, unknown ones and none.
#include "dm.h"
#include "parabirimleri.h"
#include "testdb.h"

#include <QTest>

#include <memory>

class TstParaBirimleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;

    // A currency with its own place in the table.
    void ekle(int id, const QString &simge, const QString &ana = QString(),
              const QString &alt = QString())
    {
        const auto metin = [](const QString &s) {
            return s.isNull() ? QStringLiteral("NULL") : u'\'' + s + u'\'';
        };
        db->sql(QStringLiteral("INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI, "
                               "ANA_BIRIM_YAZISI, ALT_BIRIM_YAZISI) VALUES (%1, 'B%1', %2, %3, %4)")
                    .arg(id)
                    .arg(metin(simge), metin(ana), metin(alt)));
    }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    void tablonunSirasi()
    {
        fb::Database &vt = db->dm().NVDB;
        // The new database holds the lira alone.
        QCOMPARE(ParaBirimleri::oku(vt).simgeler(), QStringList{"TL"});
        QVERIFY(!ParaBirimleri::oku(vt).cokBirimli());
        // The lira twice is still one currency.
        ekle(90, QStringLiteral("TL"), QStringLiteral("LİRA"));
        QVERIFY(!ParaBirimleri::oku(vt).cokBirimli());

        ekle(50, QStringLiteral("USD"));
        ekle(20, QStringLiteral("EUR"), QStringLiteral("AVRO"), QStringLiteral("SENT"));
        ekle(30, QString());
        const ParaBirimleri b = ParaBirimleri::oku(vt);
        QCOMPARE(b.simgeler(), QStringList({"TL", "EUR", "USD"}));
        QVERIFY(b.cokBirimli());
        QCOMPARE(b.sira(QStringLiteral("EUR")), 1);
        QCOMPARE(b.sira(QStringLiteral("XAU")), 3);
        QCOMPARE(b.sira(QString()), 4);
        QVERIFY(b.once(QStringLiteral("USD"), QStringLiteral("AAA")));
        QVERIFY(b.once(QStringLiteral("AAA"), QStringLiteral("XAU")));
        QVERIFY(b.once(QStringLiteral("XAU"), QString()));
        QVERIFY(!b.once(QStringLiteral("EUR"), QStringLiteral("EUR")));

        // The words: the first row of a symbol; an empty word, or a symbol the table
        // does not hold, takes the currency's default.
        QCOMPARE(b.sozcukler(QStringLiteral("TL")), (BirimSozcukleri{"TL", "KRŞ"}));
        QCOMPARE(b.sozcukler(QStringLiteral("EUR")), (BirimSozcukleri{"AVRO", "SENT"}));
        QCOMPARE(b.sozcukler(QStringLiteral("USD")),
                 VarsayilanBirimSozcukleri(QStringLiteral("USD")));
        QCOMPARE(b.sozcukler(QStringLiteral("XAU")),
                 VarsayilanBirimSozcukleri(QStringLiteral("XAU")));
        QCOMPARE(db->dm().birimSozcukleri(QStringLiteral("EUR")), b.sozcukler("EUR"));

        // The data module's list for the currency boxes, with ParaTB open as before.
        QCOMPARE(db->dm().paraBirimiSimgeleri(), b.simgeler());
        QVERIFY(db->dm().ParaTB->isOpen());
        db->dm().ParaTB->close();

        // Never kept: a currency another seat adds is there at the next read.
        ekle(40, QStringLiteral("GBP"));
        QCOMPARE(ParaBirimleri::oku(vt).simgeler(), QStringList({"TL", "EUR", "GBP", "USD"}));
    }

    // A select ordered by siraSql puts the currencies where the program puts them:
    // the table's first, then the unknown ones by symbol, then none.
    void secimdeAyniSira()
    {
        ekle(50, QStringLiteral("USD"));
        ekle(20, QStringLiteral("EUR"));
        ekle(60, QStringLiteral("TL"));
        const QStringList simgeler = {"USD", "XAU", "", "TL", "AAA", "EUR", "ZZZ", "EUR"};
        QStringList parcalar;
        for (const QString &s : simgeler)
            parcalar
                << QStringLiteral("SELECT CAST('%1' AS VARCHAR(5)) AS B FROM RDB$DATABASE").arg(s);
        parcalar << QStringLiteral("SELECT CAST(NULL AS VARCHAR(5)) FROM RDB$DATABASE");
        fb::Query q(db->dm().NVDB);
        q.prepare(QStringLiteral("SELECT X.B FROM (") +
                  parcalar.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") X ORDER BY ") +
                  ParaBirimleri::siraSql(QStringLiteral("X.B")));
        q.open();
        QStringList secimde;
        while (q.next())
            secimde << q.value(0).toString();
        q.close();

        const QStringList beklenen = {"TL", "EUR", "EUR", "USD", "AAA", "XAU", "ZZZ", "", ""};
        QCOMPARE(secimde, beklenen);
        QCOMPARE(ParaBirimleri::oku(db->dm().NVDB).sirala(simgeler + QStringList{QString()}),
                 beklenen);
    }
};

QTEST_GUILESS_MAIN(TstParaBirimleri)
#include "tst_parabirimleri.moc"
