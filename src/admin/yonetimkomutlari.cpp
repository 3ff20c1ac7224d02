/*
 * Registers the administration's commands in the command table. The date lock calls
 * TarihKilitlemeAc with the request's parent window; each of the others opens its form class as a
 * modal window.
 */
#include "yonetimkomutlari.h"

#include "firmapenceresi.h"
#include "komutlar.h"
#include "kullanicipenceresi.h"
#include "otomatikyedekpenceresi.h"
#include "parabirimipenceresi.h"
#include "tarihonaypenceresi.h"
#include "yedekpenceresi.h"

void YonetimKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::TarihKilitleme,
                 [](const KomutIstegi &istek) { TarihKilitlemeAc(istek.ebeveyn); });
    tablo.kaydet(Komut::FirmaBilgileri, modalPencere<TFirmaForm>());
    tablo.kaydet(Komut::ParaBirimleri, modalPencere<TParaForm>());
    tablo.kaydet(Komut::YedekServisi, modalPencere<TYedekForm>());
    tablo.kaydet(Komut::OtomatikYedek, modalPencere<TOtoYedekForm>());
    // Only for an administrator: the main window refuses the others before it opens.
    tablo.kaydet(Komut::Kullanicilar, modalPencere<TKulTanForm>());
}
