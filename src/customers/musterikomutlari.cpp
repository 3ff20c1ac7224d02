#include "musterikomutlari.h"

#include "aktarimpenceresi.h"
#include "dm.h"
#include "ekstrepenceresi.h"
#include "komutlar.h"
#include "musterilistesi.h"
#include "musteripenceresi.h"

void MusteriKomutlariniKaydet(KomutTablosu &tablo, TDm &dm)
{
    // A request that names a customer (the overdue list's) makes him the
    // selected one first; one the search leaves out brings every customer
    // back to the list. His row is read again after the card.
    tablo.kaydet(Komut::MusteriKarti, [&dm](const KomutIstegi &istek) {
        if (istek.cariNo == 0) {
            MusteriKartiAc(istek.ebeveyn);
            return;
        }
        Dataset *cari = dm.CariTB;
        if (!cari->isOpen() || !cari->locate(QStringLiteral("CARI_NO"), istek.cariNo)) {
            MusteriListesiniAc(dm, QString());
            if (!cari->locate(QStringLiteral("CARI_NO"), istek.cariNo))
                return;
        }
        MusteriKartiAc(istek.ebeveyn);
        cari->refresh();
    });
    // The selected customer's statement of account.
    tablo.kaydet(Komut::Ekstre, modalPencere<TEkstreForm>());
    // Only for an administrator: the main window refuses the others before it opens.
    tablo.kaydet(Komut::MusteriAktarimi, modalPencere<TAktarForm>());
}
