// Writing a lump payment without its window, on a real database: the split stored as one
// collection per note under one receipt number, the date lock, and another seat collecting
// one of the notes between the proposal and the save.
#include "dm.h"
#include "gecmis.h"
#include "musterisenetleri.h"
#include "notlarfixture.h"
#include "tahsilat.h"
#include "toplutahsilatyazimi.h"

#include <QTest>

class TstTopluTahsilatYazimi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    int cari = 0;
    YazilanFis f1, f2, usd;
    const QDate gun{2025, 3, 10};

    TDm &dm() { return db->dm(); }
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    QString metin(const QString &sql) { return db->deger(sql).toString(); }
    qint64 kurus(const QString &sql) { return kurusOku(*db, sql); }

    // A note's collected total, remaining amount and state.
    QString senet(int no)
    {
        return metin(QStringLiteral("SELECT TAHSIL || '/' || KALAN || '/' || COALESCE(DURUM, -1) "
                                    "FROM SENET WHERE SENET_NO = %1")
                         .arg(no));
    }

    // Every voucher's and the customer's totals are those their rows give.
    void toplamlarTutar()
    {
        QCOMPARE(sayi(QStringLiteral(
                     "SELECT COUNT(*) FROM FISLER F WHERE F.ODENEN <> (SELECT SUM(TAHSIL) FROM "
                     "SENET S WHERE S.FIS_NO = F.FIS_NO) OR F.KALAN <> (SELECT SUM(KALAN) FROM "
                     "SENET S WHERE S.FIS_NO = F.FIS_NO)")),
                 0);
        QCOMPARE(metin(QStringLiteral("SELECT ALACAK || '/' || BAKIYE FROM CARI WHERE CARI_NO = "
                                      "%1")
                           .arg(cari)),
                 metin(QStringLiteral("SELECT SUM(ODENEN) || '/' || SUM(KALAN) FROM FISLER WHERE "
                                      "CARI_NO = %1")
                           .arg(cari)));
    }

    TopluTahsilatGirdisi girdi(qint64 tutar, bool ceza, const QString &birim = "TL")
    {
        TopluTahsilatGirdisi g;
        g.senetler = AcikSenetleriOku(dm(), cari);
        g.birim = birim;
        g.tarih = gun;
        g.tutar = tutar;
        g.cezaUygulansin = ceza;
        return g;
    }

    TopluTahsilatKaydi kayit(const TopluTahsilatGirdisi &g, const QString &makbuz = "5")
    {
        const TopluTahsilatOnerisi o = TopluTahsilatOner(g, {});
        if (!o.basarili())
            qWarning("split refused: %s", qPrintable(TopluTahsilatEngelMetni(o, g)));
        TopluTahsilatKaydi k;
        k.cariNo = cari;
        k.tarih = g.tarih;
        k.aciklama = QStringLiteral("TOPLU ÖDEME");
        k.cezaUygulansin = g.cezaUygulansin;
        k.onerilenMakbuz = QStringLiteral("5");
        k.girilenMakbuz = makbuz;
        k.satirlar = o.satirlar;
        return k;
    }

private slots:
    void init()
    {
        db = std::make_unique<TestVeritabani>();
        db->sql(QStringLiteral("UPDATE USERS SET MAKBUZ_NO = 5 WHERE USER_ID = 1"));
        birimEkle(*db, QStringLiteral("USD"), QStringLiteral("DOLAR"));
        cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        // 59 and 28 days late on the day at 3 % (59,00 and 28,00), and one due that day.
        f1 = fisYaz(*db, cari, {sn(g(10, 1), 100000), sn(g(10, 2), 100000)});
        SenetSatiri bes = sn(g(10, 3), 100000);
        bes.gecYuzdesi = 5;
        f2 = fisYaz(*db, cari, {bes});
        usd = fisYaz(*db, cari, {sn(g(5, 1), 50000)}, QStringLiteral("USD"));
    }
    void cleanup() { db.reset(); }

    void writesTheSplit_data()
    {
        QTest::addColumn<bool>("ceza");
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<QString>("tahsilatlar"); // each: note's row / amount / penalty
        QTest::addColumn<QString>("ucuncu");      // the third note afterwards

        QTest::newRow("penalties off, the last note partial")
            << false << qint64(250000) << "1/1000.00/0.00;2/1000.00/0.00;3/500.00/0.00"
            << "500.00/500.00/1";
        QTest::newRow("penalties first, then principal")
            << true << qint64(258700) << "1/1059.00/59.00;2/1028.00/28.00;3/500.00/0.00"
            << "500.00/500.00/1";
        QTest::newRow("everything open")
            << true << qint64(308700) << "1/1059.00/59.00;2/1028.00/28.00;3/1000.00/0.00"
            << "1000.00/0.00/0";
    }
    void writesTheSplit()
    {
        QFETCH(bool, ceza);
        QFETCH(qint64, tutar);
        QFETCH(QString, tahsilatlar);
        QFETCH(QString, ucuncu);

        const QString usdOnce = senet(usd.senetNolari[0]);
        const TopluTahsilatYazimi y =
            TopluTahsilatiYaz(dm(), QStringLiteral("1"), kayit(girdi(tutar, ceza)));
        QCOMPARE(int(y.sonuc), int(TopluTahsilatSonucu::Yazildi));
        QCOMPARE(y.makbuzNo, QStringLiteral("5"));
        QVERIFY(y.topluNo > 0);

        // One collection per note that received something, oldest due first, one receipt.
        const QList<int> notlar{f1.senetNolari[0], f1.senetNolari[1], f2.senetNolari[0]};
        QStringList satirlar;
        fb::Query q(dm().NVDB);
        q.prepare(QStringLiteral("SELECT SENET_NO, TUTAR, GECIKME, MAKBUZ_NO, TOPLU_NO, TARIH, "
                                 "ACIKLAMA, GECIKME_UYGULANSINMI, GECIKME_YUZDESI, FIS_NO FROM "
                                 "TAHSILAT ORDER BY TAHSILAT_NO"));
        q.open();
        while (q.next()) {
            const int sira = int(notlar.indexOf(q.value(0).toInt())) + 1;
            satirlar << QStringLiteral("%1/%2/%3")
                            .arg(sira)
                            .arg(q.value(1).toDouble(), 0, 'f', 2)
                            .arg(q.value(2).toDouble(), 0, 'f', 2);
            QCOMPARE(q.value(3).toString(), QStringLiteral("5"));
            QCOMPARE(q.value(4).toLongLong(), y.topluNo);
            QCOMPARE(q.value(5).toDate(), gun);
            QCOMPARE(q.value(6).toString(), QStringLiteral("TOPLU ÖDEME"));
            QCOMPARE(q.value(7).toString(), ceza ? QStringLiteral("E") : QStringLiteral("H"));
            const double yuzde = sira == 3 ? 5 : 3;
            QCOMPARE(q.value(8).toDouble(), ceza ? yuzde : 0.0);
            QCOMPARE(q.value(9).toInt(), sira == 3 ? f2.fisNo : f1.fisNo);
        }
        q.close();
        QCOMPARE(satirlar.join(u';'), tahsilatlar);
        // The notes rose by the principal alone; the voucher and customer followed.
        QCOMPARE(senet(f1.senetNolari[0]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(senet(f1.senetNolari[1]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(senet(f2.senetNolari[0]), ucuncu);
        QCOMPARE(senet(usd.senetNolari[0]), usdOnce);
        toplamlarTutar();
        // The receipt counter moved once for the whole payment.
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 6);
        // The history has each collection, sealed.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'TAHSILAT' AND "
                                     "ISLEM = 'E' AND DEGISIKLIK CONTAINING 'TOPLU_NO'")),
                 satirlar.size());
        const ZincirDenetimi z = ZinciriDenetle(dm().NVDB);
        QVERIFY2(z.saglam, qPrintable(z.aciklama));
        QCOMPARE(z.muhursuz, 0);
    }

    // A receipt number typed over is kept and leaves the counter; another lump payment gets
    // its own payment number.
    void typedReceiptNumber()
    {
        TopluTahsilatYazimi y = TopluTahsilatiYaz(
            dm(), QStringLiteral("1"), kayit(girdi(150000, false), QStringLiteral("A-7")));
        QCOMPARE(y.makbuzNo, QStringLiteral("A-7"));
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 5);
        const qint64 ilk = y.topluNo;
        y = TopluTahsilatiYaz(dm(), QStringLiteral("1"), kayit(girdi(10000, false)));
        QCOMPARE(int(y.sonuc), int(TopluTahsilatSonucu::Yazildi));
        QVERIFY(y.topluNo != ilk);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(DISTINCT TOPLU_NO) FROM TAHSILAT")), 2);
        QCOMPARE(metin(QStringLiteral("SELECT LIST(MAKBUZ_NO, ',') FROM (SELECT MAKBUZ_NO FROM "
                                      "TAHSILAT ORDER BY TAHSILAT_NO)")),
                 QStringLiteral("A-7,A-7,5"));
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 6);
        toplamlarTutar();
    }

    void dateLock()
    {
        dm().Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
        dm().Oturum.OnayTarihi = QStringLiteral("10.03.2025");
        const TopluTahsilatYazimi y =
            TopluTahsilatiYaz(dm(), QStringLiteral("1"), kayit(girdi(150000, false)));
        QCOMPARE(int(y.sonuc), int(TopluTahsilatSonucu::TarihKilitli));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 5);
        // The day after the lock date goes through.
        TopluTahsilatKaydi k = kayit(girdi(150000, false));
        k.tarih = gun.addDays(1);
        QCOMPARE(int(TopluTahsilatiYaz(dm(), QStringLiteral("1"), k).sonuc),
                 int(TopluTahsilatSonucu::Yazildi));
    }

    // Another seat, with a connection of its own, collects on the second note after this
    // seat proposed the split: nothing is written here, the fresh figures come back, and the
    // split proposed again from them is written without collecting that note twice.
    void anotherSeatMeanwhile()
    {
        const TopluTahsilatKaydi k = kayit(girdi(250000, false));
        {
            TDm ikinci;
            ikinci.baglan(db->klasor().veritabani());
            QVERIFY(ikinci.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
            TahsilatKaydi t;
            t.senetNo = f1.senetNolari[1];
            t.fisNo = f1.fisNo;
            t.gosterilen = {100000, 0, 100000};
            t.tarih = gun;
            t.tutarKurus = 60000;
            t.onerilenMakbuz = t.girilenMakbuz = QStringLiteral("5");
            QCOMPARE(int(TahsilatiYaz(ikinci, QStringLiteral("1"), t).sonuc),
                     int(TahsilatSonucu::Yazildi));
            ikinci.baglantiyiKapat();
        }
        Dm = &dm();
        TopluTahsilatYazimi y = TopluTahsilatiYaz(dm(), QStringLiteral("1"), k);
        QCOMPARE(int(y.sonuc), int(TopluTahsilatSonucu::SenetlerDegisti));
        QCOMPARE(y.degisenler, QVector<qint64>{f1.senetNolari[1]});
        QVERIFY(y.makbuzNo.isEmpty());
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 1);
        QCOMPARE(senet(f1.senetNolari[1]), QStringLiteral("600.00/400.00/1"));
        // The customer's open notes as they stand now, the changed one with 400,00 left.
        QCOMPARE(y.simdiki.size(), 4);
        QCOMPARE(y.simdiki.at(2).senetNo, f1.senetNolari[1]);
        QCOMPARE(y.simdiki.at(2).kalan, 40000);

        // Proposed again: 1.000,00 + 400,00 + 1.000,00 open; the payment fills them in order.
        TopluTahsilatGirdisi g = girdi(240000, false);
        g.senetler = y.simdiki;
        const TopluTahsilatKaydi yeniden = kayit(g);
        y = TopluTahsilatiYaz(dm(), QStringLiteral("1"), yeniden);
        QCOMPARE(int(y.sonuc), int(TopluTahsilatSonucu::Yazildi));
        // The other seat took receipt 5; this payment the next one.
        QCOMPARE(y.makbuzNo, QStringLiteral("6"));
        QCOMPARE(senet(f1.senetNolari[0]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(senet(f1.senetNolari[1]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(senet(f2.senetNolari[0]), QStringLiteral("1000.00/0.00/0"));
        QCOMPARE(kurus(QStringLiteral("SELECT SUM(TUTAR) FROM TAHSILAT")), 300000);
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 7);
        toplamlarTutar();
    }

    // A note removed meanwhile counts as changed too, and the rest is not written.
    void noteGoneMeanwhile()
    {
        const TopluTahsilatKaydi k = kayit(girdi(250000, false));
        db->sql(QStringLiteral("DELETE FROM FISLER WHERE FIS_NO = %1").arg(f2.fisNo));
        const TopluTahsilatYazimi y = TopluTahsilatiYaz(dm(), QStringLiteral("1"), k);
        QCOMPARE(int(y.sonuc), int(TopluTahsilatSonucu::SenetlerDegisti));
        QCOMPARE(y.degisenler, QVector<qint64>{f2.senetNolari[0]});
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 0);
        QCOMPARE(y.simdiki.size(), 3);
    }

    // Many notes go in more than one part of the list, as one payment.
    void manyNotes()
    {
        QList<SenetSatiri> satirlar;
        for (int i = 0; i < 450; ++i)
            satirlar << sn(g(1, 1).addDays(i), 1000);
        const YazilanFis cok = fisYaz(*db, cari, satirlar);
        TopluTahsilatGirdisi gi = girdi(450 * 1000 + 300000, false);
        gi.tarih = QDate(2024, 1, 1); // before every due date: no penalty, the new notes last
        const TopluTahsilatYazimi y = TopluTahsilatiYaz(dm(), QStringLiteral("1"), kayit(gi));
        QCOMPARE(int(y.sonuc), int(TopluTahsilatSonucu::Yazildi));
        QCOMPARE(
            sayi(
                QStringLiteral("SELECT COUNT(*) FROM TAHSILAT WHERE TOPLU_NO = %1").arg(y.topluNo)),
            453);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(DISTINCT MAKBUZ_NO) FROM TAHSILAT")), 1);
        QCOMPARE(kurus(QStringLiteral("SELECT KALAN FROM FISLER WHERE FIS_NO = %1").arg(cok.fisNo)),
                 0);
        QCOMPARE(sayi(QStringLiteral("SELECT MAKBUZ_NO FROM USERS WHERE USER_ID = 1")), 6);
        toplamlarTutar();
    }
};

QTEST_GUILESS_MAIN(TstTopluTahsilatYazimi)
#include "tst_toplutahsilat_yazimi.moc"
