#include "senetkomutlari.h"

#include "komutlar.h"
#include "senetpenceresi.h"
#include "tahsilatpenceresi.h"

void SenetKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::FisIcerigi, [](const KomutIstegi &istek) { FisIcerigiAc(istek.ebeveyn); });
    tablo.kaydet(Komut::Tahsilat, modalPencere<TTahsilForm>());
}
