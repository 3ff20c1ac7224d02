/*
 * Registers the notes' windows in the command table: each command is bound through modalPencere to
 * its window class, except Komut::FisIcerigi, which calls FisIcerigiAc with the request's parent.
 */
#include "senetkomutlari.h"

#include "gecikenpenceresi.h"
#include "komutlar.h"
#include "senetayarpenceresi.h"
#include "senetbasimpenceresi.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"

void SenetKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::FisIcerigi, [](const KomutIstegi &istek) { FisIcerigiAc(istek.ebeveyn); });
    tablo.kaydet(Komut::Tahsilat, modalPencere<TTahsilForm>());
    tablo.kaydet(Komut::SenetBasimi, modalPencere<TSenetBasForm>());
    tablo.kaydet(Komut::SenetAyarlari, modalPencere<TSenetAyarForm>());
    tablo.kaydet(Komut::GecikenOdemeler, modalPencere<TGecikenForm>());
}
