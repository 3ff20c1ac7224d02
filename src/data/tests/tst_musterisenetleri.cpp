// A customer's notes as the lump payment, the restructuring and the payment record read them,
// on a real database, and the locks a save over several of his notes takes.
#include "dm.h"
#include "musterisenetleri.h"
#include "notlarfixture.h"

#include <QTest>

class TstMusteriSenetleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    TDm &dm() { return db->dm(); }

private slots:
    void init() { db = std::make_unique<TestVeritabani>(); }
    void cleanup() { db.reset(); }

    // Open notes only, every currency, oldest due first, with the voucher's number.
    void openNotes()
    {
        birimEkle(*db, QStringLiteral("USD"), QStringLiteral("DOLAR"));
        const int cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        const int baska = testMusterisiEkle(dm(), QStringLiteral("ALİ VELİ"));
        SenetSatiri yuzde = sn(g(10, 3), 30000);
        yuzde.gecYuzdesi = 2.5;
        const YazilanFis f = fisYaz(*db, cari, {sn(g(10, 2), 10000), sn(g(10, 1), 20000), yuzde});
        const YazilanFis u = fisYaz(*db, cari, {sn(g(5, 2), 5000)}, QStringLiteral("USD"));
        fisYaz(*db, baska, {sn(g(1, 1), 7000)});
        tahsilatYaz(*db, f, f.senetNolari[0], g(1, 2), 10000); // paid
        tahsilatYaz(*db, f, f.senetNolari[1], g(1, 2), 5000);  // partly

        const QVector<AcikSenet> a = AcikSenetleriOku(dm(), cari);
        QCOMPARE(a.size(), 3);
        QCOMPARE(a[0].senetNo, f.senetNolari[1]);
        QCOMPARE(a[0].vade, g(10, 1));
        QCOMPARE(a[0].tutar, 20000);
        QCOMPARE(a[0].tahsil, 5000);
        QCOMPARE(a[0].kalan, 15000);
        QCOMPARE(a[0].fisNo, f.fisNo);
        QCOMPARE(a[0].fisNum, QStringLiteral("F%1").arg(f.fisNo));
        QCOMPARE(a[0].taksit, QStringLiteral("(2/3)"));
        QCOMPARE(a[0].birim, QStringLiteral("TL"));
        QCOMPARE(a[1].senetNo, u.senetNolari[0]);
        QCOMPARE(a[1].birim, QStringLiteral("USD"));
        QCOMPARE(a[2].gecYuzdesi, 2.5);
    }

    // The locks are taken and the notes read as they stand; a note that is gone is not read,
    // and the user's receipt counter comes with them.
    void lockAndRead()
    {
        const int cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        const YazilanFis f = fisYaz(*db, cari, {sn(g(10, 1), 20000), sn(g(10, 2), 30000)});
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 41 WHERE USER_ID = 1"));
        TDm::IslemBirimi birim(dm());
        const KilitliSenetler k = SenetleriKilitleOku(dm(), cari, QStringLiteral("1"),
                                                      {f.senetNolari[1], 999999, f.senetNolari[0]});
        QCOMPARE(k.senetler.size(), 2);
        QCOMPARE(k.makbuzSayaci, QStringLiteral("41"));
        const KilitliSenet *s = k.bul(f.senetNolari[1]);
        QVERIFY(s);
        QCOMPARE(s->kalan, 30000);
        QCOMPARE(s->durum, 1);
        QCOMPARE(s->cariNo, cari);
        QCOMPARE(s->vade, g(10, 2));
        QVERIFY(!k.bul(999999));
        const QVector<AcikSenet> a = AcikSenetleriOku(dm(), cari);
        QVERIFY(k.bul(a[0].senetNo)->gorulenGibi(a[0], cari));
        QVERIFY(!k.bul(a[0].senetNo)->gorulenGibi(a[0], cari + 1));
        AcikSenet degisik = a[0];
        degisik.tahsil += 1;
        QVERIFY(!k.bul(a[0].senetNo)->gorulenGibi(degisik, cari));
    }

    // Another connection cannot change a row the lock holds until the unit ends.
    void locksHold()
    {
        const int cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        const YazilanFis f = fisYaz(*db, cari, {sn(g(10, 1), 20000)});
        // Another seat that does not wait for a held row.
        fb::Database ikinci;
        fb::ConnectParams p;
        p.database = db->klasor().veritabani();
        p.password = QStringLiteral("kolavepin");
        ikinci.attach(p);
        auto dene = [&](const QString &sql) {
            fb::Query q(ikinci);
            q.prepare(sql);
            try {
                q.execute();
                ikinci.commitRetaining();
                return true;
            } catch (const fb::Error &) {
                ikinci.rollbackRetaining();
                return false;
            }
        };
        const QStringList yazimlar{
            QStringLiteral("UPDATE CARI SET ACIKLAMA = 'X' WHERE CARI_NO = %1").arg(cari),
            QStringLiteral("UPDATE FISLER SET KEFIL = 'X' WHERE FIS_NO = %1").arg(f.fisNo),
            QStringLiteral("UPDATE SENET SET OZEL_ACIKLAMA = 'X' WHERE SENET_NO = %1")
                .arg(f.senetNolari[0]),
            QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 3 WHERE USER_ID = 1")};
        {
            TDm::IslemBirimi birim(dm());
            SenetleriKilitleOku(dm(), cari, QStringLiteral("1"), {f.senetNolari[0]});
            for (const QString &y : yazimlar)
                QVERIFY2(!dene(y), qPrintable(y));
        }
        for (const QString &y : yazimlar)
            QVERIFY2(dene(y), qPrintable(y));
        ikinci.detach();
    }

    // The record from the notes and collections as stored: down payments left out.
    void paymentRecord()
    {
        const int cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        const YazilanFis f = fisYaz(*db, cari, {sn(g(10, 1), 20000), sn(g(10, 2), 30000)});
        tahsilatYaz(*db, f, f.senetNolari[0], g(9, 1), 20000);        // on time
        tahsilatYaz(*db, f, f.senetNolari[1], g(12, 3), 31000, 1000); // 30 days late
        db->sql(QStringLiteral("UPDATE SENET SET TAKSIT = 'Peşinat' WHERE SENET_NO = %1")
                    .arg(fisYaz(*db, cari, {sn(g(1, 1), 5000)}).senetNolari[0]));
        const OdemeKarnesi k = OdemeKarnesiOku(dm(), cari, g(1, 4));
        QCOMPARE(k.birimler.size(), 1);
        const KarneBirimi &b = k.birimler.first();
        QCOMPARE(b.odenenSenet, 2);
        QCOMPARE(b.odenenAnaPara, 50000);
        QCOMPARE(b.zamanindaYuzde, 40);
        QCOMPARE(b.ortalamaGecikme, 30000.0 * 30 / 50000);
        QCOMPARE(b.enUzunGecikme, 30);
        QCOMPARE(b.sonOdeme, g(12, 3));
        QCOMPARE(b.sonOdemeTutari, 31000);
        // The down payment, open and past due, is not judged.
        QCOMPARE(b.gecikenSenet, 0);
        QCOMPARE(k.harf, QChar(u'C'));
    }

    // Many customers' records read together (a list's rows, past one batch of fifty) are each
    // the one read alone; a customer without notes has none to judge.
    void paymentRecordsTogether()
    {
        QList<qint64> cariler;
        for (int i = 0; i < 53; ++i) {
            const int cari = testMusterisiEkle(dm(), QStringLiteral("MÜŞTERİ %1").arg(i));
            cariler << cari;
            if (i % 2)
                continue;
            const YazilanFis f = fisYaz(*db, cari, {sn(g(10, 1), 20000), sn(g(10, 2), 30000)});
            tahsilatYaz(*db, f, f.senetNolari[0], g(9, 1).addDays(i), 20000);
        }
        const QHash<qint64, OdemeKarnesi> hepsi = OdemeKarneleriniOku(dm(), cariler, g(1, 4));
        QCOMPARE(hepsi.size(), 53);
        for (const qint64 c : cariler) {
            const OdemeKarnesi tek = OdemeKarnesiOku(dm(), c, g(1, 4));
            QCOMPARE(hepsi.value(c).harf, tek.harf);
            QCOMPARE(hepsi.value(c).neden, tek.neden);
            QCOMPARE(hepsi.value(c).birimler.size(), tek.birimler.size());
        }
        QVERIFY(hepsi.value(cariler[1]).harf.isNull());
        QCOMPARE(hepsi.value(cariler[0]).harf, QChar(u'C'));
        QCOMPARE(hepsi.value(cariler[52]).birimler.first().enUzunGecikme, 51);
    }
};

QTEST_GUILESS_MAIN(TstMusteriSenetleri)
#include "tst_musterisenetleri.moc"
