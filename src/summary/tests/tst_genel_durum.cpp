// The owner's summary on a real database: every figure of both currencies on
// the day and on a day in the past, the ages at the edges of their groups,
// the chart months and the most overdue customers.
#include "geneldurum.h"
#include "geneldurumfixture.h"

#include <QTest>

namespace {

// A figure of a currency block by name, as amount and count.
OzetKalem kalem(const ParaBirimiOzeti &o, const QString &ad)
{
    // The four age names map in order onto o.yas, so "yas1" reads o.yas[0] and "yas4" reads
    // o.yas[3]; indexOf cannot give -1 here, because contains was checked first.
    static const QStringList yas = {"yas1", "yas2", "yas3", "yas4"};
    if (ad == "acik")
        return o.acik;
    if (ad == "gecikmis")
        return o.gecikmis;
    if (yas.contains(ad))
        return o.yas[size_t(yas.indexOf(ad))];
    if (ad == "bugun")
        return o.bugun;
    if (ad == "buHafta")
        return o.buHafta;
    if (ad == "buAy")
        return o.buAy;
    // Collection and penalty figures are plain amounts with no notes behind them, so they come
    // back with a count of 0, and every data row for them expects adet 0.
    if (ad == "tahsilBugun")
        return {o.tahsilBugun, 0};
    if (ad == "tahsilBuAy")
        return {o.tahsilBuAy, 0};
    if (ad == "tahsilGecenAy")
        return {o.tahsilGecenAy, 0};
    if (ad == "cezaBuAy")
        return {o.cezaBuAy, 0};
    // qFatal ends the whole run, so a misspelt figure name in rakamlar_data stops the tests
    // instead of being compared against some default figure.
    qFatal("unknown figure %s", qPrintable(ad));
}

} // namespace

class TstGenelDurum : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    // The data set is written once and shared by every slot of the class; gecikenMusteriler also
    // reads its customer number ali from it.
    GenelDurumVerisi veri;

private slots:
    void initTestCase()
    {
        // A single database serves the whole class: it is made and filled before the first slot
        // and dropped in cleanupTestCase. Only onMusteriyeKadar uses a database of its own.
        db = std::make_unique<TestVeritabani>();
        veri.yaz(*db);
    }
    void cleanupTestCase() { db.reset(); }

    void kurallar()
    {
        // The age groups are closed at both ends: 30 days still counts as 1-30, 31 starts 31-60,
        // 90 is the last day of 61-90, and 91 or more is the top group.
        QCOMPARE(GecikmeDilimiBul(1), GecikmeDilimi::Gun1_30);
        QCOMPARE(GecikmeDilimiBul(30), GecikmeDilimi::Gun1_30);
        QCOMPARE(GecikmeDilimiBul(31), GecikmeDilimi::Gun31_60);
        QCOMPARE(GecikmeDilimiBul(60), GecikmeDilimi::Gun31_60);
        QCOMPARE(GecikmeDilimiBul(61), GecikmeDilimi::Gun61_90);
        QCOMPARE(GecikmeDilimiBul(90), GecikmeDilimi::Gun61_90);
        QCOMPARE(GecikmeDilimiBul(91), GecikmeDilimi::Gun90Ustu);
        // HaftaSonu returns the Sunday that closes the week. Wednesday 11.06.2025 gives 15.06, a
        // Sunday is its own week's end, and Monday 16.06 moves on to 22.06.
        QCOMPARE(HaftaSonu(QDate(2025, 6, 11)), QDate(2025, 6, 15));
        QCOMPARE(HaftaSonu(QDate(2025, 6, 15)), QDate(2025, 6, 15));
        QCOMPARE(HaftaSonu(QDate(2025, 6, 16)), QDate(2025, 6, 22));
        // The month offset crosses the year: one month before 31.01.2025 starts on 01.12.2024.
        QCOMPARE(AyBasi(QDate(2025, 1, 31), -1), QDate(2024, 12, 1));
        // Chart month labels are the Turkish three-letter month name followed by the two-digit
        // year.
        QCOMPARE(GrafikAyEtiketi(QDate(2025, 8, 1)), QStringLiteral("Ağu 25"));
        QCOMPARE(GrafikAyEtiketi(QDate(2026, 2, 1)), QStringLiteral("Şub 26"));
        QCOMPARE(BirimAdi(QString()), QStringLiteral("Birimsiz"));
    }

    void rakamlar_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<int>("adet");
        const QDate d = GenelDurumVerisi::gun();
        const QDate g = GenelDurumVerisi::gecmis();
        // Each row is named by ISO day, currency and figure, for example "2025-06-11 TL acik", so
        // a failure points straight at one figure.
        auto row = [](const QDate &gun, const char *birim, const char *ad, qint64 t, int a) {
            QTest::addRow("%s %s %s", qPrintable(gun.toString(Qt::ISODate)), birim, ad)
                << gun << QString::fromLatin1(birim) << QString::fromLatin1(ad) << t << a;
        };
        // On the day. The note recorded after it is not counted anywhere.
        row(d, "TL", "acik", 1160000, 12);
        row(d, "TL", "gecikmis", 780000, 8);
        // The four age groups add up to the overdue figure: 530000+70000+110000+70000 = 780000
        // over 3+2+2+1 = 8 notes.
        row(d, "TL", "yas1", 530000, 3); // 1, 5 and 30 days
        row(d, "TL", "yas2", 70000, 2);  // 31 and 60
        row(d, "TL", "yas3", 110000, 2); // 61 and 90
        row(d, "TL", "yas4", 70000, 1);  // 91
        // Figures are in hundredths. buHafta is the day's 80000 plus a 90000 note due on Sunday
        // 15.06. buAy adds a 100000 note due on Monday 16.06, which gives 270000 over 3 notes.
        row(d, "TL", "bugun", 80000, 1);
        row(d, "TL", "buHafta", 170000, 2); // the day and its Sunday
        row(d, "TL", "buAy", 270000, 3);    // and the Monday after
        row(d, "TL", "tahsilBugun", 52000, 0);
        row(d, "TL", "tahsilBuAy", 52000, 0);
        row(d, "TL", "tahsilGecenAy", 100000, 0);
        row(d, "TL", "cezaBuAy", 2000, 0);
        // USD: the note paid after the day was still open and late on it.
        row(d, "USD", "acik", 9000, 2);
        // In USD every open note is late on the day, so acik equals gecikmis and splits 6000 +
        // 3000 across the first two age groups.
        row(d, "USD", "gecikmis", 9000, 2);
        row(d, "USD", "yas1", 6000, 1);
        row(d, "USD", "yas2", 3000, 1);
        row(d, "USD", "yas3", 0, 0);
        row(d, "USD", "bugun", 0, 0);
        row(d, "USD", "tahsilBugun", 0, 0);
        row(d, "USD", "tahsilBuAy", 2500,
            0); // the down payment; the collection after the day is not
        row(d, "USD", "tahsilGecenAy", 2000, 0);
        row(d, "USD", "cezaBuAy", 0, 0);
        // On 15.05.2025: what was paid later was open, nothing collected yet.
        row(g, "TL", "acik", 1310000, 14);
        // Again the ages add up: 150000+90000+130000 = 370000 over 3+2+2 = 7 notes, and nothing is
        // over 90 days.
        row(g, "TL", "gecikmis", 370000, 7);
        row(g, "TL", "yas1", 150000, 3); // 3, 4 and 10 days
        row(g, "TL", "yas2", 90000, 2);  // 33 and 34
        row(g, "TL", "yas3", 130000, 2); // 63 and 64
        row(g, "TL", "yas4", 0, 0);
        row(g, "TL", "bugun", 0, 0);
        row(g, "TL", "buAy", 0, 0);
        row(g, "TL", "tahsilBugun", 0, 0);
        row(g, "TL", "tahsilBuAy", 0, 0);
        row(g, "TL", "tahsilGecenAy", 0, 0);
        row(g, "TL", "cezaBuAy", 0, 0);
        row(g, "USD", "acik", 11000, 2);
        row(g, "USD", "gecikmis", 5000, 1);
        row(g, "USD", "yas1", 5000, 1);
        row(g, "USD", "tahsilGecenAy", 0, 0);
    }
    void rakamlar()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, birim);
        QFETCH(QString, ad);
        QFETCH(qint64, tutar);
        QFETCH(int, adet);
        // Every row computes the whole summary afresh for its own day, so rows of the two days
        // never share a result.
        const GenelDurum s = GenelDurumHesapla(db->dm(), gun);
        // s.birim gives a pointer; QVERIFY fails the row when the currency has no block rather
        // than dereferencing null.
        const ParaBirimiOzeti *o = s.birim(birim);
        QVERIFY(o);
        const OzetKalem k = kalem(*o, ad);
        QCOMPARE(k.tutar, tutar);
        QCOMPARE(k.adet, adet);
    }

    void birimlerTabloSirasinda()
    {
        const GenelDurum s = GenelDurumHesapla(db->dm(), GenelDurumVerisi::gun());
        QStringList l;
        // The blocks have to come out in the order TL, then USD.
        for (const auto &b : s.birimler)
            l << b.birim;
        QCOMPARE(l, QStringList({"TL", "USD"}));
    }

    void grafikAylari_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QList<qint64>>("tahsilat");
        QTest::addColumn<QList<qint64>>("vade");
        QTest::addColumn<QList<qint64>>("gelecek");
        // Every series holds twelve months; bos stands for a currency with nothing in any month.
        const QList<qint64> bos(12, 0);
        // The last four months of the past (Mar..Jun), the first three to come.
        auto son = [](std::initializer_list<qint64> dort) {
            QList<qint64> l(8, 0);
            l << QList<qint64>(dort);
            return l;
        };
        // ilk fills the first months to come, starting with the day's own month, and pads the rest
        // with zeros up to twelve.
        auto ilk = [](std::initializer_list<qint64> uc) {
            QList<qint64> l(uc);
            while (l.size() < 12)
                l << 0;
            return l;
        };
        const QDate d = GenelDurumVerisi::gun();
        const QDate g = GenelDurumVerisi::gecmis();
        // June up to the day: 10.06 100, 11.06 800, 05.06 500 (paid), 06.06 5000.
        QTest::newRow("TL on the day")
            << d << "TL" << son({0, 0, 100000, 52000}) << son({130000, 90000, 150000, 640000})
            << ilk({270000, 110000, 0});
        QTest::newRow("USD on the day")
            << d << "USD" << son({0, 0, 2000, 2500}) << son({0, 0, 5000, 8500}) << bos;
        // Months Feb..May; June holds what was open and due from 15.05 on.
        QTest::newRow("TL in the past")
            << g << "TL" << son({0, 0, 0, 0}) << son({0, 130000, 90000, 150000})
            << ilk({0, 830000, 110000});
        QTest::newRow("USD in the past")
            << g << "USD" << bos << son({0, 0, 0, 5000}) << ilk({0, 6000, 0});
    }
    void grafikAylari()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, birim);
        QFETCH(QList<qint64>, tahsilat);
        QFETCH(QList<qint64>, vade);
        QFETCH(QList<qint64>, gelecek);
        const GenelDurum s = GenelDurumHesapla(db->dm(), gun);
        const ParaBirimiOzeti *o = s.birim(birim);
        QVERIFY(o);
        // The monthly fields are copied into QList<qint64> so QCOMPARE can compare them with the
        // row's lists.
        auto liste = [](const auto &a) { return QList<qint64>(a.begin(), a.end()); };
        QCOMPARE(liste(o->aylikTahsilat), tahsilat);
        QCOMPARE(liste(o->aylikVade), vade);
        QCOMPARE(liste(o->gelecekVade), gelecek);
        // The day's month is both the last of the twelve past months and the first of the twelve
        // to come.
        QCOMPARE(s.gecmisAy(11), AyBasi(gun));
        QCOMPARE(s.gelecekAy(0), AyBasi(gun));
    }

    void gecikenMusteriler_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QStringList>("beklenen");
        // Each line holds currency, name, overdue amount, oldest due date and phones. TL comes
        // before USD, and within a currency the larger overdue amount comes first.
        QTest::newRow("on the day") << GenelDurumVerisi::gun()
                                    << QStringList{"TL AYŞE 500000 2025-06-06 ",
                                                   "TL ALİ 280000 2025-03-12 0212 111, 0532 222",
                                                   "USD VELİ 9000 2025-05-01 "};
        QTest::newRow("in the past") << GenelDurumVerisi::gecmis()
                                     << QStringList{"TL ALİ 370000 2025-03-12 0212 111, 0532 222",
                                                    "USD VELİ 5000 2025-05-01 "};
    }
    void gecikenMusteriler()
    {
        QFETCH(QDate, gun);
        QFETCH(QStringList, beklenen);
        const GenelDurum s = GenelDurumHesapla(db->dm(), gun);
        QStringList l;
        for (const auto &m : s.gecikenler)
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(m.birim, m.adi)
                     .arg(m.gecikmis)
                     .arg(m.enEskiVade.toString(Qt::ISODate), m.telefonlar);
        QCOMPARE(l, beklenen);
        const int ali = veri.ali;
        // ALİ is second on the day, after AYŞE, and first on the earlier day; his cariNo must be
        // the number the data set gave him.
        QCOMPARE(s.gecikenler.at(gun == GenelDurumVerisi::gun() ? 1 : 0).cariNo.toInt(), ali);
    }

    void onMusteriyeKadar()
    {
        // Eleven late customers in TL: the ten largest are listed.
        TestVeritabani yeni;
        // Customer i gets one note of 1000*i due 01.06.2025, so all eleven are late on the day and
        // customer 11 owes the most.
        for (int i = 1; i <= 11; ++i) {
            const int no = testMusterisiEkle(yeni.dm(), QStringLiteral("MÜŞTERİ %1").arg(i));
            fisYaz(yeni, no, {sn(QDate(2025, 6, 1), 1000 * i)});
        }
        const GenelDurum s = GenelDurumHesapla(yeni.dm(), GenelDurumVerisi::gun());
        // Only GecikenMusteriSayisi customers are kept, largest first, so the smallest, customer
        // 1, drops out and the list ends with customer 2.
        QCOMPARE(s.gecikenler.size(), GecikenMusteriSayisi);
        QCOMPARE(s.gecikenler.first().adi, QStringLiteral("MÜŞTERİ 11"));
        QCOMPARE(s.gecikenler.last().adi, QStringLiteral("MÜŞTERİ 2"));
    }
};

QTEST_GUILESS_MAIN(TstGenelDurum)
#include "tst_genel_durum.moc"
