#include "fisyazimi.h"

#include "dm.h"
#include "numaralama.h"
#include "para.h"

#include <algorithm>
#include <optional>

namespace {

// The notes one call writes at most; a longer plan takes several calls in one unit.
constexpr int kCagriBasinaSenet = 32;

// The note places of a call: a few sizes, each prepared once per connection.
int senetYeri(int senet)
{
    for (const int n : {4, 8, 16})
        if (senet <= n)
            return n;
    return kCagriBasinaSenet;
}

enum class Parca
{
    Tamami, // the voucher, its notes and the counter: a plan that fits one call
    Basi,   // the voucher and the first notes
    Ortasi, // notes only
    Sonu    // the last notes, the voucher's sums and the counter
};

QString tip(const char *tablo, const char *kolon)
{
    return KolonTuru(QLatin1String(tablo), QLatin1String(kolon));
}

// The call that writes |yer| notes of a voucher, and the voucher itself at its head:
// the customer's row first and the user's, as every save takes them, then the voucher,
// its notes, its sums once after the last note, and the user's raised counter. The
// number the caller made from the counter it believes in is checked against the row
// under its lock: when the counter moved meanwhile (another seat of the user), nothing
// is written and the call says so (SONUC 2) with the counter as it is.
KayitCagrisi fisCagrisi(TDm &dm, Parca parca, int yer)
{
    const bool bas = parca == Parca::Tamami || parca == Parca::Basi;
    const bool son = parca == Parca::Tamami || parca == Parca::Sonu;
    QStringList girdiler{
        QStringLiteral("CARI %1 = :CARI").arg(tip("FISLER", "CARI_NO")),
        QStringLiteral("CARI_ADI %1 = :CARI_ADI").arg(tip("FISLER", "CARI_ADI")),
        QStringLiteral("TARIH %1 = :TARIH").arg(tip("FISLER", "TARIH")),
        QStringLiteral("U %1 = :U").arg(tip("USERS", "USER_ID")),
        QStringLiteral("S_ADET INTEGER = :S_ADET"),
    };
    if (bas) {
        for (const char *g :
             {"HAZIR_FIS_NO", "FIS_NO_HANE_SAYISI", "FIS_NO_EK", "FIS_NO_EK_NEREYE"})
            girdiler << QStringLiteral("B_%1 %2 = :B_%1").arg(QLatin1String(g), tip("USERS", g));
        for (const char *g : {"FIS_NUM", "TUTAR", "ODENEN", "KALAN", "ACIKLAMA", "KEFIL", "BIRIM",
                              "BASLAMA_TARIHI", "BITIS_TARIHI", "ADET"})
            girdiler << QStringLiteral("%1 %2 = :%1").arg(QLatin1String(g), tip("FISLER", g));
    } else {
        girdiler << QStringLiteral("F %1 = :F").arg(tip("FISLER", "FIS_NO"));
    }
    static const char *const kSenetGirdileri[][2] = {
        {"S_NO", "S_NO"},   {"ACIKLAMA", "ACIKLAMA"}, {"OZEL", "OZEL_ACIKLAMA"},
        {"TUTAR", "TUTAR"}, {"VADE", "VADE_TARIHI"},  {"TAKSIT", "TAKSIT"},
        {"BIRIM", "BIRIM"}, {"TAHSIL", "TAHSIL"},     {"GEC", "GEC_YUZDESI"}};
    QString senetler;
    for (int i = 1; i <= yer; ++i) {
        for (const auto &g : kSenetGirdileri)
            girdiler << QStringLiteral("S%1_%2 %3 = :S%1_%2")
                            .arg(i)
                            .arg(QLatin1String(g[0]), tip("SENET", g[1]));
        senetler += QStringLiteral(
                        "IF (S%1_TUTAR IS NOT NULL) THEN BEGIN K_SENET = K_SENET + 1; INSERT "
                        "INTO SENET (SENET_NO, FIS_NO, CARI_NO, CARI_ADI, S_NO, ACIKLAMA, "
                        "OZEL_ACIKLAMA, TUTAR, KAYIT_TARIHI, VADE_TARIHI, TAKSIT, BIRIM, TAHSIL, "
                        "GEC_YUZDESI) VALUES (:K_SENET, :F_NO, :CARI, :CARI_ADI, :S%1_S_NO, "
                        ":S%1_ACIKLAMA, :S%1_OZEL, :S%1_TUTAR, :TARIH, :S%1_VADE, :S%1_TAKSIT, "
                        ":S%1_BIRIM, :S%1_TAHSIL, :S%1_GEC); END ")
                        .arg(i);
    }
    const QStringList fisKolonlari = dm.FisTB->tabloKolonlari();
    const QStringList cariKolonlari = dm.CariTB->tabloKolonlari();
    QStringList ciktilar{QStringLiteral("SONUC INTEGER"),
                         QStringLiteral("F_NO %1").arg(tip("FISLER", "FIS_NO"))};
    GeriOkunanKolonlar(ciktilar, QStringLiteral("U"), QStringLiteral("USERS"), SayacKolonlari());
    const QStringList fisHedef =
        GeriOkunanKolonlar(ciktilar, QStringLiteral("F"), QStringLiteral("FISLER"), fisKolonlari);
    const QStringList cariHedef =
        GeriOkunanKolonlar(ciktilar, QStringLiteral("C"), QStringLiteral("CARI"), cariKolonlari);

    KayitCagrisi c;
    c.girdiler = girdiler.join(QStringLiteral(", "));
    c.ciktilar = ciktilar.join(QStringLiteral(", "));
    if (bas) {
        c.yazim = QStringLiteral(
            "SONUC = 0; "
            "SELECT 1 FROM CARI WHERE CARI_NO = :CARI WITH LOCK INTO :K_X; "
            "SELECT HAZIR_FIS_NO, FIS_NO_HANE_SAYISI, FIS_NO_EK, FIS_NO_EK_NEREYE, MAKBUZ_NO "
            "FROM USERS WHERE USER_ID = :U WITH LOCK INTO :U_HAZIR_FIS_NO, "
            ":U_FIS_NO_HANE_SAYISI, :U_FIS_NO_EK, :U_FIS_NO_EK_NEREYE, :U_MAKBUZ_NO; "
            "IF (ROW_COUNT = 0) THEN SONUC = 1; "
            "ELSE IF (U_HAZIR_FIS_NO IS DISTINCT FROM B_HAZIR_FIS_NO OR U_FIS_NO_HANE_SAYISI IS "
            "DISTINCT FROM B_FIS_NO_HANE_SAYISI OR U_FIS_NO_EK IS DISTINCT FROM B_FIS_NO_EK OR "
            "U_FIS_NO_EK_NEREYE IS DISTINCT FROM B_FIS_NO_EK_NEREYE) THEN SONUC = 2; "
            "IF (SONUC = 0) THEN BEGIN "
            "F_NO = GEN_ID(GEN_FISLER_ID, 1); "
            "INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
            "ACIKLAMA, AISLE, KEFIL, BIRIM, BASLAMA_TARIHI, BITIS_TARIHI, ADET) VALUES (:F_NO, "
            ":CARI, :CARI_ADI, :FIS_NUM, :TARIH, :TUTAR, :ODENEN, :KALAN, :ACIKLAMA, 'H', :KEFIL, "
            ":BIRIM, :BASLAMA_TARIHI, :BITIS_TARIHI, :ADET); "
            // The voucher went in with the plan's totals, which its notes add up
            // to: the database sums them once after the last note.
            "EXECUTE PROCEDURE FIS_YAZIM_BASLA(:F_NO); ");
    } else {
        c.yazim = QStringLiteral("SONUC = 0; F_NO = F; BEGIN ");
    }
    // The notes' keys in one step, in the plan's order.
    c.yazim += QStringLiteral("K_SENET = GEN_ID(GEN_SENET_ID, :S_ADET) - :S_ADET; ") + senetler;
    if (son)
        c.yazim += QStringLiteral(
            "EXECUTE PROCEDURE FIS_YAZIM_BITIR(:F_NO); "
            // Still locked by this save: nobody raised it since the number was made.
            "UPDATE USERS SET HAZIR_FIS_NO = COALESCE(HAZIR_FIS_NO, 0) + 1 WHERE USER_ID = :U "
            "RETURNING HAZIR_FIS_NO INTO :U_HAZIR_FIS_NO; ");
    c.yazim += QStringLiteral("END");
    // The voucher and its customer as they stand now, for the lists.
    c.okuma =
        son ? QStringLiteral("IF (SONUC = 0) THEN BEGIN SELECT %1 FROM FISLER WHERE FIS_NO = "
                             ":F_NO INTO %2; SELECT %3 FROM CARI WHERE CARI_NO = :CARI INTO "
                             "%4; END SUSPEND;")
                  .arg(fisKolonlari.join(QStringLiteral(", ")), fisHedef.join(QStringLiteral(", ")),
                       cariKolonlari.join(QStringLiteral(", ")),
                       cariHedef.join(QStringLiteral(", ")))
            : QStringLiteral("SUSPEND;");
    return c;
}

struct CagriSonucu
{
    int sonuc = -1;
    QVariant fisNo;
    QVector<QVariant> sayac;
    QHash<QString, QVariant> fis, cari;
};

CagriSonucu fisCagir(TDm &dm, const QString &kullaniciNo, const FisKaydi &k, Parca parca, int ilk,
                     int adet, const QVector<QVariant> &sayac, const QString &numara,
                     const QVariant &fisNo)
{
    const int yer = senetYeri(adet);
    const PlanToplamlari toplam = planToplamlari(k.satirlar);
    CagriSonucu r;
    dm.kayitCagir(
        fisCagrisi(dm, parca, yer),
        [&](fb::Query &q) {
            q.clearParams();
            q.setParam(QStringLiteral("CARI"), k.cariNo);
            q.setParam(QStringLiteral("CARI_ADI"), k.cariAdi);
            q.setParam(QStringLiteral("TARIH"), k.tarih);
            q.setParam(QStringLiteral("U"), kullaniciNo.toLongLong());
            q.setParam(QStringLiteral("S_ADET"), adet);
            if (parca == Parca::Tamami || parca == Parca::Basi) {
                const QStringList &kolonlar = SayacKolonlari();
                for (int i = 0; i < FisNoEkNereye + 1; ++i)
                    q.setParam(QStringLiteral("B_") + kolonlar[i], sayac.value(i));
                q.setParam(QStringLiteral("FIS_NUM"), numara);
                q.setParam(QStringLiteral("TUTAR"), kurusToDouble(k.toplam));
                q.setParam(QStringLiteral("ODENEN"), kurusToDouble(toplam.odenen));
                q.setParam(QStringLiteral("KALAN"), kurusToDouble(toplam.kalan));
                q.setParam(QStringLiteral("ACIKLAMA"), k.aciklama);
                q.setParam(QStringLiteral("KEFIL"), k.kefil);
                q.setParam(QStringLiteral("BIRIM"), k.birim);
                q.setParam(QStringLiteral("BASLAMA_TARIHI"), k.baslamaTarihi);
                q.setParam(QStringLiteral("BITIS_TARIHI"),
                           k.satirlar.isEmpty() ? QVariant() : QVariant(k.satirlar.last().vade));
                q.setParam(QStringLiteral("ADET"), k.adet);
            } else {
                q.setParam(QStringLiteral("F"), fisNo);
            }
            for (int i = 0; i < adet; ++i) {
                const PlanSatiri &s = k.satirlar[ilk + i];
                const QString on = QStringLiteral("S%1_").arg(i + 1);
                q.setParam(on + QStringLiteral("S_NO"), s.senetNo);
                q.setParam(on + QStringLiteral("ACIKLAMA"), s.aciklama);
                q.setParam(on + QStringLiteral("OZEL"), s.ozelAciklama);
                q.setParam(on + QStringLiteral("TUTAR"), kurusToDouble(s.tutar));
                q.setParam(on + QStringLiteral("VADE"), s.vade);
                q.setParam(on + QStringLiteral("TAKSIT"), s.taksit);
                q.setParam(on + QStringLiteral("BIRIM"), s.birim);
                q.setParam(on + QStringLiteral("TAHSIL"), kurusToDouble(s.odenen));
                q.setParam(on + QStringLiteral("GEC"), s.gecYuzdesi);
            }
        },
        [&](const fb::Query &q) {
            r.sonuc = q.value(QStringLiteral("SONUC")).toInt();
            r.fisNo = q.value(QStringLiteral("F_NO"));
            for (const QString &kolon : SayacKolonlari())
                r.sayac << q.value(QStringLiteral("U_") + kolon);
            for (const QString &kolon : dm.FisTB->tabloKolonlari())
                r.fis.insert(kolon, q.value(QStringLiteral("F_") + kolon));
            for (const QString &kolon : dm.CariTB->tabloKolonlari())
                r.cari.insert(kolon, q.value(QStringLiteral("C_") + kolon));
        },
        [&] { return r.sonuc == 0; });
    return r;
}

FisYazimi yaz(TDm &dm, const QString &kullaniciNo, const FisKaydi &k)
{
    FisYazimi sonuc;
    const int n = int(k.satirlar.size());
    // A plan longer than one call goes in several, as one unit: all or none.
    std::optional<TDm::IslemBirimi> birim;
    if (n > kCagriBasinaSenet)
        birim.emplace(dm);
    QVector<QVariant> sayac = dm.SayacTahmini.value(kullaniciNo);
    CagriSonucu r;
    // The counter this seat last saw; when another seat of the user moved it
    // meanwhile, the number is made again from the row as it is now.
    for (int deneme = 0;; ++deneme) {
        sonuc.fisNumarasi = FisNumarasi(sayac);
        const int adet = std::min(n, kCagriBasinaSenet);
        r = fisCagir(dm, kullaniciNo, k, n > adet ? Parca::Basi : Parca::Tamami, 0, adet, sayac,
                     sonuc.fisNumarasi, {});
        if (r.sonuc == 1) {
            dm.SayacTahmini.remove(kullaniciNo);
            return {};
        }
        sayac = r.sayac;
        dm.SayacTahmini.insert(kullaniciNo, sayac);
        if (r.sonuc == 0)
            break;
        if (deneme == 2)
            throw fb::Error(QStringLiteral("Fiş numarası sayacı kayıt sırasında sürekli değişti; "
                                           "fiş kaydedilmedi. Yeniden deneyiniz.."));
    }
    for (int ilk = kCagriBasinaSenet; ilk < n; ilk += kCagriBasinaSenet) {
        const int adet = std::min(n - ilk, kCagriBasinaSenet);
        const bool son = ilk + adet >= n;
        const CagriSonucu s = fisCagir(dm, kullaniciNo, k, son ? Parca::Sonu : Parca::Ortasi, ilk,
                                       adet, sayac, sonuc.fisNumarasi, r.fisNo);
        if (son) {
            r.fis = s.fis;
            r.cari = s.cari;
            if (!s.sayac.value(HazirFisNo).isNull())
                sayac[HazirFisNo] = s.sayac.value(HazirFisNo);
        }
    }
    if (birim)
        birim->commit();
    // The raised counter, as the call read it back.
    dm.SayacTahmini.insert(kullaniciNo, sayac);
    sonuc.yazildi = true;

    // The lists show what the database stored, without reading it again.
    Dataset *fis = dm.FisTB;
    if (fis->isOpen())
        fis->eklenmisSatir([&](const QString &alan) { return r.fis.value(alan); });
    Dataset *cari = dm.CariTB;
    if (cari->isOpen() && cari->recNo() >= 0 && !cari->isEditing()) {
        if (cari->value(QStringLiteral("CARI_NO")) == k.cariNo)
            cari->satiriYenile([&](const QString &alan) {
                return r.cari.contains(alan) ? r.cari.value(alan) : QVariant();
            });
        else
            cari->refresh();
    }
    return sonuc;
}

} // namespace

FisYazimi FisiYaz(TDm &dm, const QString &kullaniciNo, const FisKaydi &k)
{
    Dataset *fis = dm.FisTB;
    Dataset *senet = dm.SenetTB;
    const QVariant oncekiFis =
        fis->isOpen() && fis->recNo() >= 0 ? fis->value(fis->keyField()) : QVariant();
    // The notes are not listed: the note list opens them again when it is shown.
    if (senet->isEditing())
        senet->cancel();
    senet->close();
    senet->setMaster(fis);
    senet->setSelectSql(QStringLiteral("SELECT * FROM SENET WHERE FIS_NO=:FIS_NO"));
    if (fis->isEditing())
        fis->cancel();
    if (!fis->isOpen())
        fis->open();
    try {
        return yaz(dm, kullaniciNo, k);
    } catch (...) {
        // Nothing of the voucher stayed: the list shows the voucher it showed before.
        if (oncekiFis.isValid() && fis->isOpen() && !fis->isEditing())
            fis->locate(fis->keyField(), oncekiFis);
        throw;
    }
}
