#include "fisyazimi.h"

#include "dm.h"
#include "numaralama.h"
#include "para.h"

namespace {

void fisYazimi(TDm &dm, const char *yordam, const QVariant &fisNo)
{
    fb::Query q(dm.NVDB);
    q.prepare(QStringLiteral("EXECUTE PROCEDURE %1(:FIS_NO)").arg(QLatin1String(yordam)));
    q.setParam(QStringLiteral("FIS_NO"), fisNo);
    q.execute();
}

FisYazimi birimdeYaz(TDm &dm, const QString &kullaniciNo, const FisKaydi &k)
{
    Dataset *fis = dm.FisTB;
    Dataset *senet = dm.SenetTB;
    const PlanToplamlari toplam = planToplamlari(k.satirlar);

    FisYazimi sonuc;
    TDm::IslemBirimi birim(dm);
    try {
        // The customer's totals rise with the voucher: its row first, as every save takes it.
        dm.SatiriKilitle(QStringLiteral("CARI"), QStringLiteral("CARI_NO"), k.cariNo);
        // The number is taken before anything is written, so a machine that finds the row
        // locked writes nothing at all.
        sonuc.fisNumarasi = MakeVoucherNumber(dm, kullaniciNo, SatirKilidi::Tut);
        if (sonuc.fisNumarasi.isEmpty())
            return sonuc;

        if (!fis->isOpen())
            fis->open();
        fis->append();
        fis->setValue(QStringLiteral("CARI_NO"), k.cariNo);
        fis->setValue(QStringLiteral("CARI_ADI"), k.cariAdi);
        fis->setValue(QStringLiteral("FIS_NUM"), sonuc.fisNumarasi);
        fis->setValue(QStringLiteral("TARIH"), k.tarih);
        fis->setValue(QStringLiteral("TUTAR"), kurusToDouble(k.toplam));
        fis->setValue(QStringLiteral("ODENEN"), kurusToDouble(toplam.odenen));
        fis->setValue(QStringLiteral("KALAN"), kurusToDouble(toplam.kalan));
        fis->setValue(QStringLiteral("ACIKLAMA"), k.aciklama);
        fis->setValue(QStringLiteral("AISLE"), QStringLiteral("H"));
        fis->setValue(QStringLiteral("KEFIL"), k.kefil);
        fis->setValue(QStringLiteral("BIRIM"), k.birim);
        fis->setValue(QStringLiteral("BASLAMA_TARIHI"), k.baslamaTarihi);
        fis->setValue(QStringLiteral("BITIS_TARIHI"),
                      k.satirlar.isEmpty() ? QVariant() : QVariant(k.satirlar.last().vade));
        fis->setValue(QStringLiteral("ADET"), k.adet);
        fis->post();

        // The voucher went in with the plan's totals, which its notes add up to: the
        // database sums them once after the last note instead of at every note.
        const QVariant fisNo = fis->value(QStringLiteral("FIS_NO"));
        fisYazimi(dm, "FIS_YAZIM_BASLA", fisNo);

        senet->close();
        senet->setMaster(fis);
        senet->setSelectSql(QStringLiteral("SELECT * FROM SENET WHERE FIS_NO=:FIS_NO"));
        senet->open();
        for (const PlanSatiri &s : k.satirlar) {
            senet->append();
            senet->setValue(QStringLiteral("FIS_NO"), fis->value(QStringLiteral("FIS_NO")));
            senet->setValue(QStringLiteral("CARI_NO"), fis->value(QStringLiteral("CARI_NO")));
            senet->setValue(QStringLiteral("CARI_ADI"), fis->value(QStringLiteral("CARI_ADI")));
            senet->setValue(QStringLiteral("S_NO"), s.senetNo);
            senet->setValue(QStringLiteral("ACIKLAMA"), s.aciklama);
            senet->setValue(QStringLiteral("OZEL_ACIKLAMA"), s.ozelAciklama);
            senet->setValue(QStringLiteral("TUTAR"), kurusToDouble(s.tutar));
            senet->setValue(QStringLiteral("KAYIT_TARIHI"), k.tarih);
            senet->setValue(QStringLiteral("VADE_TARIHI"), s.vade);
            senet->setValue(QStringLiteral("TAKSIT"), s.taksit);
            senet->setValue(QStringLiteral("BIRIM"), s.birim);
            senet->setValue(QStringLiteral("TAHSIL"), kurusToDouble(s.odenen));
            senet->setValue(QStringLiteral("GEC_YUZDESI"), s.gecYuzdesi);
            senet->setValue(QStringLiteral("KALAN"), kurusToDouble(s.kalan));
            const std::optional<int> durum = senetDurumu(s.kalan);
            senet->setValue(QStringLiteral("DURUM"), durum ? QVariant(*durum) : QVariant());
            senet->post();
        }

        fisYazimi(dm, "FIS_YAZIM_BITIR", fisNo);
        // Still locked by this unit: nobody raised it since the number was taken.
        AdvanceVoucherCounter(dm, kullaniciNo);
        senet->close();
        birim.commit();
    } catch (...) {
        if (senet->isEditing())
            senet->cancel();
        senet->close();
        if (fis->isEditing())
            fis->cancel();
        throw;
    }
    sonuc.yazildi = true;
    return sonuc;
}

} // namespace

FisYazimi FisiYaz(TDm &dm, const QString &kullaniciNo, const FisKaydi &k)
{
    Dataset *cari = dm.CariTB;
    Dataset *fis = dm.FisTB;
    const QVariant oncekiFis =
        fis->isOpen() && fis->recNo() >= 0 ? fis->value(fis->keyField()) : QVariant();
    FisYazimi sonuc;
    try {
        sonuc = birimdeYaz(dm, kullaniciNo, k);
    } catch (...) {
        // The unit has been rolled back and nothing of the voucher stayed: the list shows
        // the voucher it showed before.
        if (oncekiFis.isValid() && fis->isOpen() && !fis->isEditing())
            fis->locate(fis->keyField(), oncekiFis);
        throw;
    }
    if (sonuc.yazildi && cari->isOpen() && cari->recNo() >= 0 && !cari->isEditing())
        cari->refresh();
    return sonuc;
}
