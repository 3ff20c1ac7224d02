/*
 * Registers the record-history command; its handler opens the history window, filtered to the
 * request's customer or voucher number when either is nonzero.
 */
#include "gecmiskomutlari.h"

#include "gecmispenceresi.h"
#include "kayitgecmisi.h"
#include "komutlar.h"

void GecmisKomutlariniKaydet(KomutTablosu &tablo, TDm &)
{
    tablo.kaydet(Komut::KayitGecmisi, [](const KomutIstegi &istek) {
        GecmisSuzgeci s;
        if (istek.cariNo != 0)
            s.cariNo = istek.cariNo;
        if (istek.fisNo != 0)
            s.fisNo = istek.fisNo;
        KayitGecmisiniAc(istek.ebeveyn, s);
    });
}
