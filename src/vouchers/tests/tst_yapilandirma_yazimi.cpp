// Writing a restructuring without its window, on a real database: the chosen notes closed as
// restructured and a new voucher with the rest, linked both ways, in one unit; undone by
// deleting the new voucher, refused once something was collected on it.
#include "dm.h"
#include "fissilme.h"
#include "gecmis.h"
#include "musterisenetleri.h"
#include "notlarfixture.h"
#include "numaralama.h"
#include "para.h"
#include "yapilandirma.h"
#include "yapilandirmayazimi.h"

#include <QTest>

class TstYapilandirmaYazimi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestVeritabani> db;
    int cari = 0;
    YazilanFis eski, usd;
    const QDate gun{2025, 3, 10};

    TDm &dm() { return db->dm(); }
    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    QString metin(const QString &sql) { return db->deger(sql).toString(); }

    // A note's collected total, remaining amount, state and what went to a restructuring.
    QString senet(int no)
    {
        return metin(QStringLiteral("SELECT TAHSIL || '/' || KALAN || '/' || COALESCE(DURUM, -1) "
                                    "|| '/' || COALESCE(YAPILANDIRILAN, 0.00) FROM SENET WHERE "
                                    "SENET_NO = %1")
                         .arg(no));
    }
    QString fis(const QVariant &no)
    {
        return metin(QStringLiteral("SELECT TUTAR || '/' || ODENEN || '/' || KALAN || '/' || "
                                    "COALESCE(YAPILANDIRILAN, 0.00) FROM FISLER WHERE FIS_NO = %1")
                         .arg(no.toString()));
    }
    QString musteri()
    {
        return metin(QStringLiteral("SELECT BORC || '/' || ALACAK || '/' || BAKIYE || '/' || "
                                    "DURUM FROM CARI WHERE CARI_NO = %1")
                         .arg(cari));
    }
    int sayac() { return sayi(QStringLiteral("SELECT HAZIR_FIS_NO FROM USERS WHERE USER_ID = 1")); }

    // Every voucher's sums are its notes'; the customer owes what his vouchers leave open and
    // has paid what was collected, his debt is the two together.
    void toplamlarTutar()
    {
        QCOMPARE(sayi(QStringLiteral(
                     "SELECT COUNT(*) FROM FISLER F WHERE F.TUTAR <> (SELECT SUM(TUTAR) FROM "
                     "SENET S WHERE S.FIS_NO = F.FIS_NO) OR F.ODENEN <> (SELECT SUM(TAHSIL) FROM "
                     "SENET S WHERE S.FIS_NO = F.FIS_NO) OR F.KALAN <> (SELECT SUM(KALAN) FROM "
                     "SENET S WHERE S.FIS_NO = F.FIS_NO) OR COALESCE(F.YAPILANDIRILAN, 0) <> "
                     "(SELECT SUM(COALESCE(YAPILANDIRILAN, 0)) FROM SENET S WHERE S.FIS_NO = "
                     "F.FIS_NO) OR F.TUTAR <> F.ODENEN + F.KALAN + COALESCE(F.YAPILANDIRILAN, 0)")),
                 0);
        QCOMPARE(metin(QStringLiteral("SELECT BORC || '/' || ALACAK || '/' || BAKIYE FROM CARI "
                                      "WHERE CARI_NO = %1")
                           .arg(cari)),
                 metin(QStringLiteral("SELECT SUM(TUTAR - COALESCE(YAPILANDIRILAN, 0)) || '/' || "
                                      "SUM(ODENEN) || '/' || SUM(KALAN) FROM FISLER WHERE CARI_NO "
                                      "= %1")
                           .arg(cari)));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE BORC <> ALACAK + BAKIYE")),
                 0);
    }

    // The notes |secilen| (positions in the old voucher) restructured on the day into three
    // instalments from 10.04.2025.
    YapilandirmaKaydi kayit(const QList<int> &secilen, bool ceza, qint64 pesinat = 0)
    {
        QVector<AcikSenet> notlar;
        for (const AcikSenet &s : AcikSenetleriOku(dm(), cari))
            for (int i : secilen)
                if (s.senetNo == eski.senetNolari[i])
                    notlar << s;
        YapilandirmaGirdisi g;
        g.senetler = notlar;
        g.cezaEklensin = ceza;
        g.fis.fisTarihi = QStringLiteral("10.03.2025");
        g.fis.fisNumarasi = MakeVoucherNumber(dm(), QStringLiteral("1"));
        g.fis.paraBirimi = QStringLiteral("TL");
        g.fis.pesinat = pesinat;
        g.fis.pesinatTarihi = QStringLiteral("10.03.2025");
        g.fis.baslamaTarihi = QStringLiteral("10.04.2025");
        g.fis.taksitSayisi = 3;
        g.fis.gecYuzdesi = 3;
        g.fis.aciklama = QStringLiteral("YAPILANDIRMA");
        const YapilandirmaOnerisi o = YapilandirmaHesapla(g, {});
        if (!o.basarili())
            qWarning("restructuring refused: %d", int(o.engel));
        YapilandirmaKaydi k;
        k.cariNo = cari;
        k.cariAdi = QStringLiteral("AYŞE IŞIK");
        k.kefil = QStringLiteral("ALİ IŞIK");
        k.senetler = notlar;
        k.ceza = o.ceza;
        k.fis = YapilandirmaFisGirdisi(g, o);
        k.plan = o.plan;
        return k;
    }

    YapilandirmaYazimi yaz(const YapilandirmaKaydi &k)
    {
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
        birimEkle(*db, QStringLiteral("USD"), QStringLiteral("DOLAR"));
        cari = testMusterisiEkle(dm(), QStringLiteral("AYŞE IŞIK"));
        // Three notes of 1.000,00 at 3 %, the second with 300,00 collected on it: on the day
        // 59,00 of penalty on the first, 19,60 on the 700,00 left on the second.
        eski =
            fisYaz(*db, cari, {sn(g(10, 1), 100000), sn(g(10, 2), 100000), sn(g(10, 3), 100000)});
        tahsilatYaz(*db, eski, eski.senetNolari[1], g(1, 2), 30000);
        usd = fisYaz(*db, cari, {sn(g(5, 1), 50000)}, QStringLiteral("USD"));
        db->sql(QStringLiteral("UPDATE USERS SET HAZIR_FIS_NO = 7 WHERE USER_ID = 1"));
    }
    void cleanup() { db.reset(); }

    void writtenThenUndone()
    {
        const QString musteriOnce = musteri();
        const QString eskiOnce = fis(eski.fisNo);
        const int gecmisOnce = sayi(QStringLiteral("SELECT COUNT(*) FROM GECMIS"));

        const YapilandirmaKaydi k = kayit({0, 1}, true);
        QCOMPARE(k.ceza, 7860);
        const YapilandirmaYazimi y = yaz(k);
        QCOMPARE(int(y.sonuc), int(YapilandirmaSonucu::Yazildi));
        QCOMPARE(y.fisNumarasi, QStringLiteral("F007"));
        QCOMPARE(sayac(), 8);
        QCOMPARE(dm().FisTB->value(QStringLiteral("FIS_NO")), y.fisNo);

        // The old notes closed as restructured: nothing collected on them, nothing left.
        QCOMPARE(senet(eski.senetNolari[0]), QStringLiteral("0.00/0.00/2/1000.00"));
        QCOMPARE(senet(eski.senetNolari[1]), QStringLiteral("300.00/0.00/2/700.00"));
        QCOMPARE(senet(eski.senetNolari[2]), QStringLiteral("0.00/1000.00/1/0.00"));
        // Linked both ways: each to the new voucher, the new voucher to them.
        QCOMPARE(metin(QStringLiteral("SELECT LIST(SENET_NO, ',') FROM (SELECT SENET_NO FROM "
                                      "SENET WHERE YAPILANDIRMA_FIS_NO = %1 ORDER BY SENET_NO)")
                           .arg(y.fisNo.toString())),
                 QStringLiteral("%1,%2").arg(eski.senetNolari[0]).arg(eski.senetNolari[1]));
        // The old voucher keeps its sale, its collected 300,00 and what is still open on it.
        QCOMPARE(fis(eski.fisNo), QStringLiteral("3000.00/300.00/1000.00/1700.00"));
        // The new voucher: what was left and the penalty, in three instalments.
        QCOMPARE(fis(y.fisNo), QStringLiteral("1778.60/0.00/1778.60/0.00"));
        QCOMPARE(metin(QStringLiteral("SELECT LIST(TUTAR || ' ' || VADE_TARIHI || ' ' || TAKSIT, "
                                      "';') FROM (SELECT * FROM SENET WHERE FIS_NO = %1 ORDER BY "
                                      "SENET_NO)")
                           .arg(y.fisNo.toString())),
                 QStringLiteral("593.00 2025-04-10 (1/3);593.00 2025-05-10 (2/3);592.60 "
                                "2025-06-10 (3/3)"));
        QCOMPARE(metin(QStringLiteral("SELECT FIS_NUM || '/' || KEFIL || '/' || BIRIM || '/' || "
                                      "ADET || '/' || TARIH FROM FISLER WHERE FIS_NO = %1")
                           .arg(y.fisNo.toString())),
                 QStringLiteral("F007/ALİ IŞIK/TL/3/2025-03-10"));
        // Not cash: no collection, the customer's paid total as it was, his balance up by the
        // penalty alone.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TAHSILAT")), 1);
        const QStringList once = musteriOnce.split(u'/');
        const QStringList sonra = musteri().split(u'/');
        QCOMPARE(sonra.at(1), once.at(1));
        QCOMPARE(kurusFromDouble(sonra.at(2).toDouble()) - kurusFromDouble(once.at(2).toDouble()),
                 7860);
        toplamlarTutar();
        // The open notes now: the third old one, the three new ones and the USD one.
        QCOMPARE(AcikSenetleriOku(dm(), cari).size(), 5);
        // The history has the closing of each old note, sealed.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'SENET' AND "
                                     "ISLEM = 'D' AND DEGISIKLIK CONTAINING "
                                     "'YAPILANDIRMA_FIS_NO' AND DEGISIKLIK CONTAINING "
                                     "'YAPILANDIRILAN'")),
                 2);
        ZincirDenetimi z = ZinciriDenetle(dm().NVDB);
        QVERIFY2(z.saglam, qPrintable(z.aciklama));
        QCOMPARE(z.muhursuz, 0);

        // A restructured note takes no collection, and keeps the one it had.
        QVERIFY_THROWS_EXCEPTION(fb::Error, tahsilatYaz(*db, eski, eski.senetNolari[0], gun, 100));
        dm().NVDB.rollbackRetaining();
        QVERIFY_THROWS_EXCEPTION(fb::Error, db->sql(QStringLiteral("DELETE FROM TAHSILAT")));
        dm().NVDB.rollbackRetaining();
        QCOMPARE(senet(eski.senetNolari[1]), QStringLiteral("300.00/0.00/2/700.00"));

        // Undone: deleting the new voucher before anything is collected on it opens the old
        // notes again and puts every total back.
        const FisSilme s = sil(y.fisNo);
        QCOMPARE(int(s.sonuc), int(FisSilmeSonucu::Silindi));
        QCOMPARE(senet(eski.senetNolari[0]), QStringLiteral("0.00/1000.00/1/0.00"));
        QCOMPARE(senet(eski.senetNolari[1]), QStringLiteral("300.00/700.00/1/0.00"));
        QCOMPARE(fis(eski.fisNo), eskiOnce);
        QCOMPARE(musteri(), musteriOnce);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM SENET WHERE FIS_NO = %1")
                          .arg(y.fisNo.toString())),
                 0);
        toplamlarTutar();
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM GECMIS WHERE TABLO = 'SENET' AND "
                                     "ISLEM = 'D' AND DEGISIKLIK CONTAINING "
                                     "'YAPILANDIRMA_FIS_NO'")),
                 4);
        QVERIFY(sayi(QStringLiteral("SELECT COUNT(*) FROM GECMIS")) > gecmisOnce);
        z = ZinciriDenetle(dm().NVDB);
        QVERIFY2(z.saglam, qPrintable(z.aciklama));
        QCOMPARE(z.muhursuz, 0);
    }

    // A down payment is cash: paid on the new voucher, it raises what the customer paid.
    void downPayment()
    {
        const QString musteriOnce = musteri();
        const YapilandirmaYazimi y = yaz(kayit({0}, false, 40000));
        QCOMPARE(int(y.sonuc), int(YapilandirmaSonucu::Yazildi));
        QCOMPARE(fis(y.fisNo), QStringLiteral("1000.00/400.00/600.00/0.00"));
        QCOMPARE(metin(QStringLiteral("SELECT TAKSIT || '/' || TAHSIL || '/' || DURUM FROM SENET "
                                      "WHERE FIS_NO = %1 AND S_NO = '1'")
                           .arg(y.fisNo.toString())),
                 QStringLiteral("Peşinat/400.00/0"));
        const QStringList once = musteriOnce.split(u'/');
        const QStringList sonra = musteri().split(u'/');
        QCOMPARE(kurusFromDouble(sonra.at(1).toDouble()) - kurusFromDouble(once.at(1).toDouble()),
                 40000);
        QCOMPARE(kurusFromDouble(sonra.at(2).toDouble()) - kurusFromDouble(once.at(2).toDouble()),
                 -40000);
        toplamlarTutar();
    }

    // Once something is collected on the new voucher it stays, and so does the old voucher
    // whose notes it took over; a customer deleted takes everything.
    void refusedAfterACollection()
    {
        const YapilandirmaYazimi y = yaz(kayit({0, 1}, false));
        QCOMPARE(int(y.sonuc), int(YapilandirmaSonucu::Yazildi));
        const int yeniSenet = db->deger(QStringLiteral("SELECT MIN(SENET_NO) FROM SENET WHERE "
                                                       "FIS_NO = %1")
                                            .arg(y.fisNo.toString()))
                                  .toInt();
        YazilanFis yeni;
        yeni.fisNo = y.fisNo.toInt();
        tahsilatYaz(*db, yeni, yeniSenet, g(15, 4), 10000);
        const QString musteriOnce = musteri();

        FisSilme s = sil(y.fisNo);
        QCOMPARE(int(s.sonuc), int(FisSilmeSonucu::YapilandirmaTahsilatli));
        QCOMPARE(FisSilmeMetni(s),
                 QStringLiteral("Bu yapılandırma fişine tahsilat yapıldı (1 tahsilat, toplam "
                                "100,00); fiş silinemez. Yapılandırılan senetler ancak bu "
                                "tahsilatlar silindikten sonra yeniden açılabilir.."));
        s = sil(eski.fisNo);
        QCOMPARE(int(s.sonuc), int(FisSilmeSonucu::Yapilandirildi));
        QCOMPARE(FisSilmeMetni(s), QStringLiteral("Bu fişin senetleri F007 numaralı fişle "
                                                  "yapılandırıldı; önce o fiş silinmelidir.."));
        // The database refuses the same, whoever asks.
        for (const QVariant &no : {y.fisNo, QVariant(eski.fisNo)}) {
            QVERIFY_THROWS_EXCEPTION(
                fb::Error,
                db->sql(QStringLiteral("DELETE FROM FISLER WHERE FIS_NO = %1").arg(no.toString())));
            dm().NVDB.rollbackRetaining();
        }
        QCOMPARE(musteri(), musteriOnce);
        QCOMPARE(senet(eski.senetNolari[0]), QStringLiteral("0.00/0.00/2/1000.00"));

        // With its collection deleted, the restructuring can be undone again.
        db->sql(QStringLiteral("DELETE FROM TAHSILAT WHERE FIS_NO = %1").arg(y.fisNo.toString()));
        QCOMPARE(int(sil(y.fisNo).sonuc), int(FisSilmeSonucu::Silindi));
        QCOMPARE(senet(eski.senetNolari[0]), QStringLiteral("0.00/1000.00/1/0.00"));
        toplamlarTutar();
    }

    void customerDeletedTakesEverything()
    {
        const YapilandirmaYazimi y = yaz(kayit({0, 1}, true));
        QCOMPARE(int(y.sonuc), int(YapilandirmaSonucu::Yazildi));
        YazilanFis yeni;
        yeni.fisNo = y.fisNo.toInt();
        tahsilatYaz(*db, yeni,
                    db->deger(QStringLiteral("SELECT MIN(SENET_NO) FROM SENET WHERE FIS_NO = %1")
                                  .arg(yeni.fisNo))
                        .toInt(),
                    g(15, 4), 10000);
        db->sql(QStringLiteral("DELETE FROM CARI WHERE CARI_NO = %1").arg(cari));
        for (const char *tablo : {"FISLER", "SENET", "TAHSILAT"})
            QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tablo))), 0);
    }

    // A restructuring's notes restructured again: the voucher in the middle goes only after
    // the last one.
    void restructuredAgain()
    {
        const YapilandirmaYazimi ilk = yaz(kayit({0, 1}, false));
        QCOMPARE(int(ilk.sonuc), int(YapilandirmaSonucu::Yazildi));
        // The new voucher's notes, all three, into another.
        eski.fisNo = ilk.fisNo.toInt();
        eski.senetNolari.clear();
        for (const AcikSenet &s : AcikSenetleriOku(dm(), cari))
            if (s.fisNo == ilk.fisNo.toLongLong())
                eski.senetNolari << int(s.senetNo);
        QCOMPARE(eski.senetNolari.size(), 3);
        const YapilandirmaYazimi ikinci = yaz(kayit({0, 1, 2}, false));
        QCOMPARE(int(ikinci.sonuc), int(YapilandirmaSonucu::Yazildi));
        QCOMPARE(int(sil(ilk.fisNo).sonuc), int(FisSilmeSonucu::Yapilandirildi));
        QCOMPARE(int(sil(ikinci.fisNo).sonuc), int(FisSilmeSonucu::Silindi));
        QCOMPARE(int(sil(ilk.fisNo).sonuc), int(FisSilmeSonucu::Silindi));
        toplamlarTutar();
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM SENET WHERE DURUM = 2")), 0);
    }

    // A note collected on elsewhere after the window computed: nothing is written, the notes
    // come back as they are now.
    void changedMeanwhile()
    {
        const YapilandirmaKaydi k = kayit({0, 1}, true);
        tahsilatYaz(*db, eski, eski.senetNolari[0], gun, 5000);
        const YapilandirmaYazimi y = yaz(k);
        QCOMPARE(int(y.sonuc), int(YapilandirmaSonucu::SenetlerDegisti));
        QCOMPARE(y.degisenler, QVector<qint64>{eski.senetNolari[0]});
        QCOMPARE(y.simdiki.at(1).kalan, 95000);
        QCOMPARE(sayac(), 7);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FISLER")), 2);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM SENET WHERE DURUM = 2")), 0);
    }

    void refusals()
    {
        YapilandirmaKaydi k = kayit({0, 1}, true);
        dm().Oturum.AktifKullanici.OnaySistemi = QStringLiteral("E");
        dm().Oturum.OnayTarihi = QStringLiteral("10.03.2025");
        QCOMPARE(int(yaz(k).sonuc), int(YapilandirmaSonucu::TarihKilitli));
        dm().Oturum.OnayTarihi = QStringLiteral("09.03.2025");
        // A plan that no longer holds the rest.
        k.plan.last().tutar -= 1;
        k.plan.last().kalan -= 1;
        QCOMPARE(int(yaz(k).sonuc), int(YapilandirmaSonucu::TutarTutmuyor));
        QCOMPARE(sayac(), 7);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FISLER")), 2);
        // A user without a row of his own gets no number, and nothing is written.
        QCOMPARE(int(YapilandirmayiYaz(dm(), QStringLiteral("99"), kayit({0}, false)).sonuc),
                 int(YapilandirmaSonucu::KullaniciYok));
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FISLER")), 2);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM SENET WHERE DURUM = 2")), 0);
        // Only an open note is restructured, whoever asks the database.
        QVERIFY_THROWS_EXCEPTION(fb::Error,
                                 db->sql(QStringLiteral("UPDATE SENET SET TAHSIL = TUTAR, "
                                                        "YAPILANDIRMA_FIS_NO = %1 WHERE SENET_NO "
                                                        "= %2")
                                             .arg(usd.fisNo)
                                             .arg(eski.senetNolari[0])));
        dm().NVDB.rollbackRetaining();
    }
};

QTEST_GUILESS_MAIN(TstYapilandirmaYazimi)
#include "tst_yapilandirma_yazimi.moc"
