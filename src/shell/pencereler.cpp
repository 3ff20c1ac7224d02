#include "pencereler.h"

#include "dm.h"
#include "ekstrepenceresi.h"
#include "fiskomutlari.h"
#include "form.h"
#include "gecikenpenceresi.h"
#include "gecis.h"
#include "gecmispenceresi.h"
#include "komutlar.h"
#include "musterikomutlari.h"
#include "ozetpenceresi.h"
#include "raporservisi.h"
#include "raportasarimci.h"
#include "senetayarpenceresi.h"
#include "senetbasimpenceresi.h"
#include "senetkomutlari.h"
#include "tahsilatlistesi.h"
#include "taksitanalizi.h"
#include "vadelistesi.h"
#include "yedekleme.h"
#include "yenidenbaglanti.h"
#include "yonetimkomutlari.h"

void ProgramBaglantilariniKur()
{
    // A lost connection is made again from wherever a command found it lost.
    HataKarsilayici() = BaglantiKoptuysaYenile;
    // A backup of the earlier version is restored through the upgrade steps.
    EskiSurumuYukselt = [](fb::Database &db, const QString &gunluk) { Gecis(db).calistir(gunluk); };
    setRaporTasarimcisi([](Rapor::ReportEngine &rapor, QWidget *parent) {
        RaporTasarla(parent, rapor, [parent](Rapor::ReportEngine &r) { RaporGoster(r, parent); });
    });
}

void KomutlariKaydet(KomutTablosu &tablo, TDm &dm)
{
    MusteriKomutlariniKaydet(tablo, dm);
    FisKomutlariniKaydet(tablo, dm);
    SenetKomutlariniKaydet(tablo, dm);
    YonetimKomutlariniKaydet(tablo, dm);

    tablo.kaydet(Komut::Ekstre, modalPencere<TEkstreForm>());
    tablo.kaydet(Komut::GecikenOdemeler, modalPencere<TGecikenForm>());
    tablo.kaydet(Komut::SenetBasimi, modalPencere<TSenetBasForm>());
    tablo.kaydet(Komut::SenetAyarlari, modalPencere<TSenetAyarForm>());
    tablo.kaydet(Komut::MusteriyeOzelAnaliz, modalPencere<TMusTakAnaForm>());
    tablo.kaydet(Komut::TumTaksitlerAnaliz, modalPencere<TTakAnaForm>());
    tablo.kaydet(Komut::VadeListesi, modalPencere<TVadeLisForm>());
    tablo.kaydet(Komut::TahsilatListesi, modalPencere<TTahLisForm>());
    // The whole history from the main window, one customer's from his card,
    // one voucher's from its notes.
    tablo.kaydet(Komut::KayitGecmisi, [](const KomutIstegi &istek) {
        GecmisSuzgeci s;
        if (istek.cariNo != 0)
            s.cariNo = istek.cariNo;
        if (istek.fisNo != 0)
            s.fisNo = istek.fisNo;
        KayitGecmisiniAc(istek.ebeveyn, s);
    });
    tablo.kaydet(Komut::GenelDurum, [](const KomutIstegi &istek) {
        TOzetForm p(istek.ebeveyn);
        p.exec();
        return p.secilenMusteri();
    });
}
