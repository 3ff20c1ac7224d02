/*
 * Registers the voucher windows in the command table: adding vouchers, the voucher card and the
 * settings, each through modalPencere.
 */
#include "fiskomutlari.h"

#include "ayarpenceresi.h"
#include "fiskartpenceresi.h"
#include "fispenceresi.h"
#include "komutlar.h"

void FisKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::SenetEkle, modalPencere<TFisForm>());
    tablo.kaydet(Komut::FisKarti, modalPencere<TFisKartForm>());
    tablo.kaydet(Komut::Ayarlar, modalPencere<TAyarForm>());
}
