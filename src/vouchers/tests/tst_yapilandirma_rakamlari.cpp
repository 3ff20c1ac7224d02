// A restructuring is not cash. On a real database, every list, analysis, statement and
// "Genel Durum" before and after one: the collection list, the receipts and the day's cash stay
// as they were; the customer's Ödenen moves only by cash, his Bakiye only by the penalty added;
// the statement shows "Yapılandırma" under the new voucher's number; the analyses show the old
// notes as restructured, not paid; a past day still sees them open; the history records it;
// deleting the new voucher before a collection puts every figure back, after one it is refused;
// a second seat sees the same figures.
#include "dm.h"
#include "ekstre.h"
#include "fissilme.h"
#include "geneldurum.h"
#include "musterisenetleri.h"
#include "notlarfixture.h"
#include "numaralama.h"
#include "para.h"
#include "tahsilatlistesi.h"
#include "taksitanalizi.h"
#include "yapilandirma.h"
#include "yapilandirmayazimi.h"

#include <QTest>

namespace {

// The figures a clerk and the owner read, as text, so that before and after compare whole.
struct Rakamlar
{
    QStringList tahsilatListesi; // the collection list of the year
    QStringList pesinatListesi;  // its down payments
    QString makbuzlar;           // collections, their sum and the receipt counter
    QString musteri;             // BORC / ALACAK / BAKIYE
    QStringList ekstre;          // the statement's lines
    QStringList analiz;          // the customer's analysis, all notes: due date / state / left
    QString odenmis;             // the analysis of paid notes: how many
    QString gunun;               // Genel Durum on the day: cash figures
    QString acik;                // Genel Durum on the day: open, overdue
    QString dunku;               // Genel Durum the day before: open, overdue
    QString dusen;               // Genel Durum at the end of June: fallen due, January to June

    bool operator==(const Rakamlar &) const = default;
};

QString tl(qint64 kurus)
{
    return QString::number(double(kurus) / 100.0, 'f', 2);
}

} // namespace

class TstYapilandirmaRakamlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    int cari = 0;
    int baska = 0;
    YazilanFis eski, digeri;
    const QDate gun{2025, 3, 10};

    TDm &dm() { return db->dm(); }
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    QString metin(const QString &sql) { return db->deger(sql).toString(); }

    static QStringList satirlar(fb::Database &vt, const QString &sql,
                                const QMap<QString, QVariant> &p)
    {
        QStringList r;
        fb::Query q(vt);
        q.prepare(sql);
        for (auto i = p.cbegin(); i != p.cend(); ++i)
            q.setParam(i.key(), i.value());
        q.open();
        while (q.next()) {
            QStringList h;
            for (int k = 0; k < q.columnCount(); ++k)
                h << q.value(k).toString();
            r << h.join(u'|');
        }
        q.close();
        return r;
    }

    Rakamlar oku(TDm &koltuk)
    {
        fb::Database &vt = koltuk.NVDB;
        Rakamlar r;
        const QMap<QString, QVariant> yil{{QStringLiteral("ILK"), QDate(2025, 1, 1)},
                                          {QStringLiteral("SON"), QDate(2025, 12, 31)}};
        r.tahsilatListesi = satirlar(vt, TahsilatListesiSorgusu, yil);
        r.pesinatListesi = satirlar(vt, PesinatListesiSorgusu, yil);
        r.makbuzlar = satirlar(vt,
                               QStringLiteral("SELECT COUNT(*), SUM(TUTAR), (SELECT MAKBUZ_NO FROM "
                                              "USERS WHERE USER_ID = 1) FROM TAHSILAT"),
                               {})
                          .join(u';');
        r.musteri = satirlar(vt,
                             QStringLiteral("SELECT BORC, ALACAK, BAKIYE FROM CARI WHERE CARI_NO "
                                            "= :C"),
                             {{QStringLiteral("C"), cari}})
                        .join(u';');
        for (const EkstreSatiri &s :
             EkstreSatirlari(EkstreHareketleriniOku(vt, cari), {}, {}, ParaBirimleri::oku(vt)))
            r.ekstre << QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(TarihBicimle(s.tarih), EkstreIslemAdi(s.tur), s.belgeNo,
                                 tl(s.borcKurus), tl(s.alacakKurus), tl(s.bakiyeKurus));
        const QMap<QString, QVariant> analiz{{QStringLiteral("CARI_NO"), cari},
                                             {QStringLiteral("BIRIM"), QStringLiteral("TL")}};
        for (const QString &s : satirlar(vt,
                                         QStringLiteral("SELECT VADE_TARIHI, DURUM, KALAN FROM (") +
                                             TaksitAnaliziSorgusu(TaksitFiltresi::Tum, true) + u')',
                                         analiz))
            r.analiz << s;
        r.odenmis = QString::number(
            satirlar(vt, TaksitAnaliziSorgusu(TaksitFiltresi::Odenmis, true), analiz).size());
        const auto ozet = [&](const QDate &d) { return GenelDurumHesapla(koltuk, d); };
        const GenelDurum bugun = ozet(gun);
        const ParaBirimiOzeti *b = bugun.birim(QStringLiteral("TL"));
        if (b) {
            QStringList aylik;
            for (qint64 t : b->aylikTahsilat)
                aylik << tl(t);
            r.gunun = QStringLiteral("%1/%2/%3/%4 [%5]")
                          .arg(tl(b->tahsilBugun), tl(b->tahsilBuAy), tl(b->tahsilGecenAy),
                               tl(b->cezaBuAy), aylik.join(u' '));
            r.acik = QStringLiteral("%1 (%2) / %3 (%4)")
                         .arg(tl(b->acik.tutar))
                         .arg(b->acik.adet)
                         .arg(tl(b->gecikmis.tutar))
                         .arg(b->gecikmis.adet);
        }
        const GenelDurum dun = ozet(gun.addDays(-1));
        if (const ParaBirimiOzeti *d = dun.birim(QStringLiteral("TL")))
            r.dunku = QStringLiteral("%1 (%2) / %3 (%4)")
                          .arg(tl(d->acik.tutar))
                          .arg(d->acik.adet)
                          .arg(tl(d->gecikmis.tutar))
                          .arg(d->gecikmis.adet);
        const GenelDurum haziran = ozet(QDate(2025, 6, 30));
        if (const ParaBirimiOzeti *h = haziran.birim(QStringLiteral("TL"))) {
            QStringList aylik;
            for (size_t i = OzetAySayisi - 6; i < OzetAySayisi; ++i)
                aylik << tl(h->aylikVade[i]);
            r.dusen = aylik.join(u' ');
        }
        return r;
    }

    // The first two old notes restructured on the day with their penalty, in three monthly
    // instalments from 10.04.2025.
    YapilandirmaYazimi yapilandir()
    {
        QVector<AcikSenet> notlar;
        for (const AcikSenet &s : AcikSenetleriOku(dm(), cari))
            if (s.senetNo == eski.senetNolari[0] || s.senetNo == eski.senetNolari[1])
                notlar << s;
        YapilandirmaGirdisi g;
        g.senetler = notlar;
        g.cezaEklensin = true;
        g.fis.fisTarihi = QStringLiteral("10.03.2025");
        g.fis.fisNumarasi = MakeVoucherNumber(dm(), QStringLiteral("1"));
        g.fis.paraBirimi = QStringLiteral("TL");
        g.fis.pesinatTarihi = QStringLiteral("10.03.2025");
        g.fis.baslamaTarihi = QStringLiteral("10.04.2025");
        g.fis.taksitSayisi = 3;
        g.fis.gecYuzdesi = 3;
        const YapilandirmaOnerisi o = YapilandirmaHesapla(g, {});
        YapilandirmaKaydi k;
        k.cariNo = cari;
        k.cariAdi = QStringLiteral("AYŞE IŞIK");
        k.senetler = notlar;
        k.ceza = o.ceza;
        k.fis = YapilandirmaFisGirdisi(g, o);
        k.plan = o.plan;
        return YapilandirmayiYaz(dm(), QStringLiteral("1"), k);
    }

    FisSilme sil(const QVariant &fisNo)
    {
        YazilanFis f;
        f.cariNo = cari;
        f.fisNo = fisNo.toInt();
        fisiSec(dm(), f);
        const std::optional<FisDurumu> d = FisDurumuOku(dm(), fisNo);
        return d ? FisiSil(dm(), *d) : FisSilme{};
    }

private slots:
    void init()
    {
        db = std::make_unique<TestVeritabani>();
        db->sql(QStringLiteral("UPDATE USERS SET HAZIR_FIS_NO = 7, MAKBUZ_NO = 20 WHERE "
                               "USER_ID = 1"));
        cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        baska = testMusterisiEkle(dm(), QStringLiteral("VELİ TAN"));
        // Three notes of 1.000,00 at 3 %, 300,00 collected on the second on 01.02.2025 and
        // 100,00 on the third on the day: on the day 59,00 of penalty on the first, 19,60 on
        // the 700,00 left on the second. Another customer's collection on the day beside.
        eski =
            fisYaz(*db, cari, {sn(g(10, 1), 100000), sn(g(10, 2), 100000), sn(g(10, 3), 100000)});
        tahsilatYaz(*db, eski, eski.senetNolari[1], g(1, 2), 30000);
        tahsilatYaz(*db, eski, eski.senetNolari[2], gun, 10000);
        digeri = fisYaz(*db, baska, {sn(g(10, 2), 50000)});
        tahsilatYaz(*db, digeri, digeri.senetNolari[0], gun, 20000);
    }
    void cleanup() { db.reset(); }

    void notCash()
    {
        const Rakamlar once = oku(dm());
        QCOMPARE(once.acik, QStringLiteral("2900.00 (4) / 2000.00 (3)"));
        QCOMPARE(once.ekstre.last(), QStringLiteral("10.03.2025 Tahsilat 1 0.00 100.00 2600.00"));

        const YapilandirmaYazimi y = yapilandir();
        QCOMPARE(int(y.sonuc), int(YapilandirmaSonucu::Yazildi));
        QCOMPARE(y.fisNumarasi, QStringLiteral("F007"));
        const Rakamlar sonra = oku(dm());

        // The cash: the collection list, its down payments, the receipts and the day's and
        // month's collections as they were.
        QCOMPARE(sonra.tahsilatListesi, once.tahsilatListesi);
        QCOMPARE(sonra.pesinatListesi, once.pesinatListesi);
        QCOMPARE(sonra.makbuzlar, once.makbuzlar);
        QCOMPARE(sonra.gunun, once.gunun);
        // The customer: Ödenen (ALACAK) as it was, Bakiye up by the 78,60 of penalty.
        QCOMPARE(once.musteri, QStringLiteral("3000|400|2600"));
        QCOMPARE(sonra.musteri, QStringLiteral("3078.6|400|2678.6"));
        // The statement: what the old notes carried over leaves under the new voucher's
        // number, the new voucher comes in; the balance is up by the penalty alone.
        QCOMPARE(once.ekstre.size(), 3);
        QCOMPARE(sonra.ekstre, QStringList({once.ekstre.at(0), once.ekstre.at(1),
                                            "10.03.2025 Satış F007 1778.60 0.00 4478.60",
                                            "10.03.2025 Tahsilat 1 0.00 100.00 4378.60",
                                            "10.03.2025 Yapılandırma F007 0.00 1700.00 2678.60"}));
        // The analyses: the old notes restructured (2), not paid; the new ones open.
        QCOMPARE(sonra.analiz,
                 QStringList({"2025-01-10|2|0", "2025-02-10|2|0", "2025-03-10|1|900",
                              "2025-04-10|1|593", "2025-05-10|1|593", "2025-06-10|1|592.6"}));
        QCOMPARE(sonra.odenmis, once.odenmis);
        // Genel Durum: open on the day what is owed now, nothing overdue of the customer's;
        // the day before as it was then.
        QCOMPARE(sonra.acik, QStringLiteral("2978.60 (5) / 300.00 (1)"));
        QCOMPARE(sonra.dunku, once.dunku);
        // Its chart: what the old notes carried over falls due in the new voucher's months
        // alone; what was collected on them before stays in theirs, the penalty comes in.
        QCOMPARE(once.dusen, QStringLiteral("1000.00 1500.00 1000.00 0.00 0.00 0.00"));
        QCOMPARE(sonra.dusen, QStringLiteral("0.00 800.00 1000.00 593.00 593.00 592.60"));
        // The history has each old note's closing.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'SENET' AND "
                                     "ISLEM = 'D' AND DEGISIKLIK CONTAINING "
                                     "'YAPILANDIRMA_FIS_NO'")),
                 2);

        // A second seat, on a connection of its own, reads the same.
        {
            TDm ikinci;
            ikinci.baglan(db->klasor().veritabani());
            QVERIFY(ikinci.girisYap(QStringLiteral("1"), QStringLiteral("PAVLIK")));
            const Rakamlar orada = oku(ikinci);
            ikinci.baglantiyiKapat();
            Dm = &dm();
            QCOMPARE(orada, sonra);
        }

        // Deleting the new voucher before a collection on it puts every figure back.
        QCOMPARE(int(sil(y.fisNo).sonuc), int(FisSilmeSonucu::Silindi));
        QCOMPARE(oku(dm()), once);

        // Once something is collected on it, deleting it is refused and nothing moves.
        const YapilandirmaYazimi y2 = yapilandir();
        QCOMPARE(int(y2.sonuc), int(YapilandirmaSonucu::Yazildi));
        YazilanFis yeni;
        yeni.fisNo = y2.fisNo.toInt();
        tahsilatYaz(*db, yeni,
                    sayi(QStringLiteral("SELECT MIN(SENET_NO) FROM SENET WHERE FIS_NO = %1")
                             .arg(yeni.fisNo)),
                    g(15, 4), 10000);
        const Rakamlar tahsilli = oku(dm());
        QCOMPARE(int(sil(y2.fisNo).sonuc), int(FisSilmeSonucu::YapilandirmaTahsilatli));
        QCOMPARE(oku(dm()), tahsilli);
    }
};

QTEST_MAIN(TstYapilandirmaRakamlari)
#include "tst_yapilandirma_rakamlari.moc"
