#include "fiskomutlari.h"

#include "ayarpenceresi.h"
#include "fiskartpenceresi.h"
#include "fispenceresi.h"
#include "komutlar.h"
#include "yapilandirmapenceresi.h"

void FisKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::SenetEkle, modalPencere<TFisForm>());
    tablo.kaydet(Komut::FisKarti, modalPencere<TFisKartForm>());
    tablo.kaydet(Komut::Ayarlar, modalPencere<TAyarForm>());
    tablo.kaydet(Komut::Yapilandirma,
                 [](const KomutIstegi &istek) { YapilandirmaAc(istek.ebeveyn); });
}
