/*
 * Registers the GenelDurum command: it shows the summary window modally and returns the customer
 * chosen there.
 */
#include "ozetkomutlari.h"

#include "komutlar.h"
#include "ozetpenceresi.h"

void OzetKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::GenelDurum, [](const KomutIstegi &istek) {
        TOzetForm p(istek.ebeveyn);
        p.exec();
        return p.secilenMusteri();
    });
}
