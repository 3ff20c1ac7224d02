// The selects of the lists and the analyses run on a real database: which
// notes and collections each returns, in which order, with every outside
// value bound; the checks of a typed date range; and the column names a
// report sees for a select that names a column twice.
#include "ceza.h"
#include "dataset.h"
#include "datasetkaynagi.h"
#include "fb.h"
#include "listefixture.h"
#include "listetoplamlari.h"
#include "para.h"
#include "reportdatasource.h"
#include "tahsilatlistesi.h"
#include "taksitanalizi.h"
#include "tarihaligi.h"
#include "vadelistesi.h"

#include <QTest>

class TstListelerKurali : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    // Customer keys returned when the two test customers are added in init; ali is bound as
    // CARI_NO in every analysis row, even when the select does not filter by customer.
    int ali = 0, veli = 0;
    // Vouchers written in init; senetNolari holds their note keys in the order the notes were
    // passed, so index 0 is (1/3) for Ali and (1/2) for Veli.
    YazilanFis a, v;

    // SENET_NO of the rows of a select, as text.
    QStringList satirlar(const QString &sql, const QVariantMap &parametreler,
                         const QString &alan = QStringLiteral("TAKSIT"))
    {
        // Each call opens a fresh dataset, binds every entry of parametreler by name and reads the
        // column alan (TAKSIT unless another is given) from each row in the select's own order.
        Dataset q(db->dm().NVDB, QStringLiteral("Deneme"));
        q.setSelectSql(sql);
        for (auto it = parametreler.cbegin(); it != parametreler.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList l;
        for (int r = 0; r < q.recordCount(); ++r)
            l << q.value(r, q.fieldIndex(alan)).toString();
        return l;
    }

private slots:
    void init()
    {
        // A new database for every test function, so rows written by one test, such as the down
        // payments or the EUR voucher, never reach another.
        db = std::make_unique<TestVeritabani>();
        ali = testMusterisiEkle(db->dm(), QStringLiteral("ALİ"));
        veli = testMusterisiEkle(db->dm(), QStringLiteral("VELİ"));
        // Ali: (1/3) 10.01 paid, (2/3) 10.02, (3/3) 10.03 in TL; Veli: (1/2)
        // 10.02 in USD, (2/2) 05.01 with state 2.
        a = fisYaz(*db, ali, {sn(g(10, 1), 10000), sn(g(10, 2), 10000), sn(g(10, 3), 10000)});
        // A collection of the full 10000 on Ali's first note only, which makes (1/3) the single
        // paid note.
        tahsilatYaz(*db, a, a.senetNolari[0], g(10, 1), 10000);
        v = fisYaz(*db, veli, {sn(g(10, 2), 5000), sn(g(5, 1), 5000)});
        // The currency is changed by direct SQL after the voucher is written, so only Veli's (1/2)
        // is in USD while (2/2) stays in TL.
        db->sql(QStringLiteral("UPDATE SENET SET BIRIM = 'USD' WHERE SENET_NO = %1")
                    .arg(v.senetNolari[0]));
        durumIki(*db, v.senetNolari[1]);
    }
    void cleanup() { db.reset(); }

    void vadeListesi_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<QDate>("vade");
        QTest::addColumn<QStringList>("beklenen");
        // Only Ali's (2/3) and Veli's (1/2) fall on 10.02; Ali's TL note comes before Veli's USD
        // one.
        QTest::newRow("on the date, open notes of every customer")
            << int(VadeSecimi::Tarihinde) << g(10, 2) << QStringList{"(2/3)", "(1/2)"};
        QTest::newRow("on the date of a paid note: none")
            << int(VadeSecimi::Tarihinde) << g(10, 1) << QStringList();
        // Up to 10.03 leaves out (1/3), which is paid, and (2/2), which has state 2 although it
        // falls due on 05.01; the rest come voucher by voucher.
        QTest::newRow("on or before: by voucher, state 2 and paid ones left out")
            << int(VadeSecimi::TarihindenOnce) << g(10, 3)
            << QStringList{"(2/3)", "(3/3)", "(1/2)"};
        // Every open note of state other than 2 falls due on 10.02 or later, so nothing is due on
        // or before 09.02.
        QTest::newRow("on or before, a day early")
            << int(VadeSecimi::TarihindenOnce) << g(9, 2) << QStringList();
    }
    void vadeListesi()
    {
        QFETCH(int, secim);
        QFETCH(QDate, vade);
        QFETCH(QStringList, beklenen);
        QCOMPARE(satirlar(VadeListesiSorgusu(VadeSecimi(secim)), {{"VADE", vade}}), beklenen);
    }

    void tahsilatlar()
    {
        tahsilatYaz(*db, a, a.senetNolari[1], g(1, 3), 500, 0, QStringLiteral("7"));
        tahsilatYaz(*db, a, a.senetNolari[2], g(28, 2), 700, 0, QStringLiteral("6"));
        const QVariantMap mart{{"ILK", g(1, 3)}, {"SON", g(31, 3)}};
        // The window 01.03–31.03 holds only the collection dated 01.03; the one dated 28.02 falls
        // outside it.
        QCOMPARE(satirlar(TahsilatListesiSorgusu, mart, QStringLiteral("MAKBUZ_NO")),
                 QStringList{"7"});
        const QVariantMap subatMart{{"ILK", g(1, 1)}, {"SON", g(1, 3)}};
        // Both bounds are inclusive: the init collection of 10.01, the one of 28.02 and the one of
        // exactly 01.03 are all listed, in date order.
        QCOMPARE(satirlar(TahsilatListesiSorgusu, subatMart, QStringLiteral("MAKBUZ_NO")),
                 QStringList({"1", "6", "7"}));

        // The second SENET_NO of the join is the note's own key, SENET_NO1 to reports.
        Dataset q(db->dm().NVDB, QStringLiteral("RapQR"));
        q.setSelectSql(TahsilatListesiSorgusu);
        q.setParam("ILK", g(1, 3));
        q.setParam("SON", g(1, 3));
        q.open();
        // The source sees the select's columns; the second SENET_NO of the join is given the name
        // SENET_NO1 so that both columns stay reachable.
        DatasetKaynagi k(QStringLiteral("RapLis"), &q);
        QCOMPARE(k.fieldNames(),
                 QStringList({"SENET_NO", "TUTAR", "TARIH", "MAKBUZ_NO", "SENET_NO1", "CARI_ADI",
                              "TAKSIT", "VADE_TARIHI", "BIRIM"}));
        // Field lookup ignores case, since the lower-case name finds SENET_NO1; both key columns
        // hold the same note because the join matches on it.
        QCOMPARE(k.value(0, "senet_no1").toInt(), a.senetNolari[1]);
        QCOMPARE(k.value(0, "SENET_NO").toInt(), a.senetNolari[1]);
        QCOMPARE(k.value(0, "CARI_ADI").toString(), QStringLiteral("ALİ"));
        // A name that is not one of the columns, such as a SENET_NO2 that was never made, gives a
        // null value.
        QVERIFY(k.value(0, "SENET_NO2").isNull());
    }

    void pesinatlar()
    {
        // Marks Ali's first note and Veli's first note as down payments; the IN list takes the two
        // integer keys.
        db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat' WHERE SENET_NO IN (%1, %2)")
                    .arg(a.senetNolari[0])
                    .arg(v.senetNolari[0]));
        QCOMPARE(
            satirlar(PesinatListesiSorgusu, {{"ILK", g(10, 1)}, {"SON", g(10, 2)}},
                     QStringLiteral("SENET_NO")),
            QStringList({QString::number(a.senetNolari[0]), QString::number(v.senetNolari[0])}));
        // A window from 11.01 to 09.02 holds neither down payment, both dated on 10.01 and 10.02.
        QCOMPARE(satirlar(PesinatListesiSorgusu, {{"ILK", g(11, 1)}, {"SON", g(9, 2)}}),
                 QStringList());
    }

    void tarihAraligi_data()
    {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("mesaj");
        // Empty and malformed input both get this same message; only a reversed range gets the
        // other one.
        const QString gecersiz = QStringLiteral("Lütfen Geçerli Tarih Aralığı Giriniz..");
        QTest::newRow("both empty") << ""
                                    << "" << gecersiz;
        QTest::newRow("first invalid") << "30.02.2008"
                                       << "01.03.2008" << gecersiz;
        QTest::newRow("second invalid") << "01.03.2008"
                                        << "01.03" << gecersiz;
        QTest::newRow("first after last") << "02.03.2008"
                                          << "01.03.2008"
                                          << "İlk Tarih Son Tarihden Büyük Olamaz..";
        // As text "01.03.2009" sorts before "02.03.2008", but as dates it is a year later, so the
        // range is rejected.
        QTest::newRow("a year apart, by date not by text")
            << "01.03.2009"
            << "02.03.2008"
            << "İlk Tarih Son Tarihden Büyük Olamaz..";
        // An empty message means the range is accepted; a range of one day is allowed.
        QTest::newRow("equal") << "01.03.2008"
                               << "01.03.2008"
                               << "";
        // As text the first value sorts after the second, yet as dates 02.03 comes before 01.04,
        // so no error is given.
        QTest::newRow("by date not by text") << "02.03.2008"
                                             << "01.04.2008"
                                             << "";
    }
    void tarihAraligi()
    {
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(QString, mesaj);
        QCOMPARE(TarihAraligiHatasi(ilk, son), mesaj);
    }

    void analiz_data()
    {
        QTest::addColumn<int>("filtre");
        QTest::addColumn<bool>("musteri");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QString>("sekil");
        const int T = int(TaksitFiltresi::Tum), O = int(TaksitFiltresi::Odenmis),
                  M = int(TaksitFiltresi::Odenmemis), V = int(TaksitFiltresi::VadesiGecmis);
        // Tüm keeps the state-2 note: Veli's TL (2/2), due 05.01, comes first by due date, ahead
        // of all of Ali's notes; the USD (1/2) is filtered out by currency.
        QTest::newRow("all, all customers, by due date")
            << T << false << "TL" << g(1, 1) << QStringList{"(2/2)", "(1/3)", "(2/3)", "(3/3)"}
            << "Tüm";
        QTest::newRow("all of Ali")
            << T << true << "TL" << g(1, 1) << QStringList{"(1/3)", "(2/3)", "(3/3)"} << "Tüm";
        QTest::newRow("paid") << O << false << "TL" << g(1, 1) << QStringList{"(1/3)"} << "Ödenmiş";
        // (1/3) is paid, (2/2) has state 2 and (1/2) is in USD, which leaves only Ali's two open
        // notes.
        QTest::newRow("unpaid; state 2 left out")
            << M << false << "TL" << g(1, 1) << QStringList{"(2/3)", "(3/3)"} << "Ödenmemiş";
        // With today set to 10.02, (2/3), due that same day, counts as overdue; (1/3), paid on
        // 10.01, does not.
        QTest::newRow("overdue: due today counts, the paid one of last month does not")
            << V << false << "TL" << g(10, 2) << QStringList{"(2/3)"} << "Vadesi Geçmiş";
        QTest::newRow("another currency")
            << T << false << "USD" << g(1, 1) << QStringList{"(1/2)"} << "Tüm";
        QTest::newRow("no currency") << T << false << "" << g(1, 1) << QStringList() << "Tüm";
        // The quote goes in as a bound value, so it is only a character that matches no currency
        // and leaves the select intact.
        QTest::newRow("a currency written with a quote")
            << T << false << "T'L" << g(1, 1) << QStringList() << "Tüm";
    }
    void analiz()
    {
        QFETCH(int, filtre);
        QFETCH(bool, musteri);
        QFETCH(QString, birim);
        QFETCH(QDate, bugun);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, sekil);
        const QString sql = TaksitAnaliziSorgusu(TaksitFiltresi(filtre), musteri);
        QCOMPARE(satirlar(sql, {{"CARI_NO", ali}, {"BIRIM", birim}, {"BUGUN", bugun}}), beklenen);
        // Each filter also has a fixed label; the data rows pair every filter with the label it
        // must give.
        QCOMPARE(TaksitFiltresiSekli(TaksitFiltresi(filtre)), sekil);
    }

    // Currencies come in the order of the currency table (a currency that is
    // no longer there last); each currency's sums stay apart.
    void birimSirasiVeToplamlari()
    {
        birimEkle(*db, QStringLiteral("EUR"), QStringLiteral("Avro"));
        const YazilanFis e = fisYaz(*db, veli, {sn(g(10, 2), 7000)}, QStringLiteral("EUR"));
        // Three notes fall due on 10.02, one per currency, and the rows come in currency order,
        // not in voucher order.
        QCOMPARE(satirlar(VadeListesiSorgusu(VadeSecimi::Tarihinde), {{"VADE", g(10, 2)}},
                          QStringLiteral("BIRIM")),
                 QStringList({"TL", "EUR", "USD"}));

        Dataset q(db->dm().NVDB, QStringLiteral("Deneme"));
        q.setSelectSql(VadeListesiSorgusu(VadeSecimi::TarihindenOnce));
        q.setParam(QStringLiteral("VADE"), g(10, 3));
        q.open();
        // Sums the three columns separately per currency; toplam takes the currency and the
        // column's index in this list, so 2 here is KALAN.
        const BirimliToplam t = NotToplamlari(
            q, {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"), QStringLiteral("KALAN")});
        QCOMPARE(t.birimler(), QStringList({"TL", "EUR", "USD"}));
        // Up to 10.03 the TL notes still open are (2/3) and (3/3): 10000 + 10000 = 20000 in TUTAR.
        QCOMPARE(t.toplam(QStringLiteral("TL"), 0), 20000);
        QCOMPARE(t.toplam(QStringLiteral("EUR"), 2), 7000);
        QCOMPARE(t.toplam(QStringLiteral("USD"), 0), 5000);

        Rapor::MemoryDataSource kaynak(ToplamListAdi, NotToplamAlanlari());
        ToplamListesiDoldur(kaynak, t);
        // One report row per currency, in the order of birimler, so row 1 is EUR.
        QCOMPARE(kaynak.rowCount(), 3);
        QCOMPARE(kaynak.value(1, QStringLiteral("BIRIM")).toString(), QStringLiteral("EUR"));
        // The TL KALAN total of 20000 kuruş shows in the report as 200.0.
        QCOMPARE(kaynak.value(0, QStringLiteral("KALAN")).toDouble(), 200.0);

        // The collection list: collections and down payments per currency.
        tahsilatYaz(*db, e, e.senetNolari[0], g(11, 2), 2000);
        Dataset tah(db->dm().NVDB, QStringLiteral("Tah")),
            pes(db->dm().NVDB, QStringLiteral("Pes"));
        tah.setSelectSql(TahsilatListesiSorgusu);
        pes.setSelectSql(PesinatListesiSorgusu);
        for (Dataset *d : {&tah, &pes}) {
            d->setParam(QStringLiteral("ILK"), g(1, 1));
            d->setParam(QStringLiteral("SON"), g(31, 12));
            d->open();
        }
        // TL 10000 is the init collection on (1/3); no down payments exist here. USD gets no entry
        // because nothing in USD was collected, and EUR shows the 2000 at both index 0 and index
        // 2.
        const BirimliToplam genel = TahsilatToplamlari(tah, pes);
        QCOMPARE(genel.birimler(), QStringList({"TL", "EUR"}));
        QCOMPARE(genel.toplam(QStringLiteral("TL"), 0), 10000);
        QCOMPARE(genel.toplam(QStringLiteral("EUR"), 0), 2000);
        QCOMPARE(genel.toplam(QStringLiteral("EUR"), 2), 2000);
    }
    // The penalty the overdue list's select works out is the collection window's, to the
    // kuruş, for twenty thousand amounts, percents (with decimals) and days late: amounts and
    // percents as the columns hold them, thousands of them half a kuruş before rounding.
    void cezaSecimdeDePencerdeki()
    {
        // A fixed day keeps every due date and every count of days late the same on each run.
        const QDate gun(2025, 6, 30);
        fb::Query q(db->dm().NVDB);
        // N counts 0–99 and its cross join gives 10000 values of I; V joins two sets of rows built
        // from I, giving 20000 in all. The first spreads amounts, percents with decimals and up to
        // 799 days late; the second uses multiples of 125,00 at 3, 1,5 or 0,75 % with 1–61 days
        // late.
        q.prepare(
            QStringLiteral(
                "WITH RECURSIVE N (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM "
                "N WHERE I < 99), X AS (SELECT A.I * 100 + B.I AS I FROM N A CROSS JOIN N B), "
                "V AS (SELECT CAST(MOD(X.I * 7919 + 12500, 5000000) * 0.01 AS NUMERIC(15, 2)) AS "
                "KALAN, CAST(MOD(X.I * 37, 1000) * 0.01 AS NUMERIC(15, 2)) AS YUZDE, "
                "DATEADD(-MOD(X.I * 13, 800) DAY TO CAST(:GUN AS DATE)) AS VADE FROM X "
                // Multiples of 125,00 at 3, 1,5 and 0,75 %: a half kuruş for an odd day.
                "UNION ALL SELECT CAST((MOD(X.I, 97) + 1) * 125 AS NUMERIC(15, 2)), "
                "CAST(CASE MOD(X.I, 3) WHEN 0 THEN 3 WHEN 1 THEN 1.5 ELSE 0.75 END AS "
                "NUMERIC(15, 2)), DATEADD(-(MOD(X.I, 61) + 1) DAY TO CAST(:GUN AS DATE)) FROM X) "
                "SELECT KALAN, YUZDE, VADE, ") +
            GecikmeCezasiSql(QStringLiteral("KALAN"), QStringLiteral("YUZDE"),
                             QStringLiteral("VADE"), QStringLiteral(":GUN")) +
            QStringLiteral(" FROM V"));
        q.setParam(QStringLiteral("GUN"), gun);
        q.open();
        int satir = 0, yarim = 0;
        while (q.next()) {
            ++satir;
            const qint64 kalan = kurusFromDouble(q.value(0).toDouble());
            const double yuzde = q.value(1).toDouble();
            const QDate vade = q.value(2).toDate();
            // The expected penalty comes from the C++ routine, fed the same kuruş amount, percent
            // and dates as the select.
            const qint64 beklenen = GecikmeCezasiKurus(kalan, yuzde, vade, gun);
            // The select's penalty is rounded to whole kuruş before it is compared.
            const qint64 secimde = qRound64(q.value(3).toDouble());
            QVERIFY2(secimde == beklenen, qPrintable(QStringLiteral("%1 at %2 % due %3: %4, not %5")
                                                         .arg(kalan)
                                                         .arg(yuzde)
                                                         .arg(vade.toString(Qt::ISODate))
                                                         .arg(secimde)
                                                         .arg(beklenen)));
            // Exactly half a kuruş before rounding.
            yarim += (kalan * qRound64(yuzde * 100) * qMax<qint64>(0, vade.daysTo(gun))) % 300000 ==
                     150000;
        }
        q.close();
        QCOMPARE(satir, 20000);
        // More than a thousand ties make sure the rounding of exact halves is really tested, not
        // just reached by chance.
        QVERIFY2(yarim > 1000, qPrintable(QString::number(yarim)));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstListelerKurali)
#include "tst_listeler_kurali.moc"
