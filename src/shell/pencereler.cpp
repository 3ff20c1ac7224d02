#include "pencereler.h"

#include "fiskomutlari.h"
#include "form.h"
#include "gecis.h"
#include "gecmiskomutlari.h"
#include "komutlar.h"
#include "listekomutlari.h"
#include "musterikomutlari.h"
#include "ozetkomutlari.h"
#include "raporservisi.h"
#include "raportasarimci.h"
#include "senetkomutlari.h"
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
    ListeKomutlariniKaydet(tablo, dm);
    GecmisKomutlariniKaydet(tablo, dm);
    OzetKomutlariniKaydet(tablo, dm);
    YonetimKomutlariniKaydet(tablo, dm);
}
