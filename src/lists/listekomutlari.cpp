/*
 * Puts the four list windows into the command table, each command bound to the modalPencere
 * factory of its window class.
 */
#include "listekomutlari.h"

#include "komutlar.h"
#include "tahsilatlistesipenceresi.h"
#include "taksitanalizipenceresi.h"
#include "vadelistesipenceresi.h"

void ListeKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::VadeListesi, modalPencere<TVadeLisForm>());
    tablo.kaydet(Komut::TahsilatListesi, modalPencere<TTahLisForm>());
    tablo.kaydet(Komut::MusteriyeOzelAnaliz, modalPencere<TMusTakAnaForm>());
    tablo.kaydet(Komut::TumTaksitlerAnaliz, modalPencere<TTakAnaForm>());
}
