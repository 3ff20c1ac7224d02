#include "pencereler.h"

#include "aktarimpenceresi.h"
#include "anapencere.h"
#include "ayarpenceresi.h"
#include "dm.h"
#include "ekstrepenceresi.h"
#include "firmapenceresi.h"
#include "fiskartpenceresi.h"
#include "fispenceresi.h"
#include "form.h"
#include "gecikenpenceresi.h"
#include "gecis.h"
#include "gecmispenceresi.h"
#include "kullanicipenceresi.h"
#include "musteripenceresi.h"
#include "otomatikyedekpenceresi.h"
#include "ozetpenceresi.h"
#include "parabirimipenceresi.h"
#include "raporservisi.h"
#include "raportasarimci.h"
#include "senetayarpenceresi.h"
#include "senetbasimpenceresi.h"
#include "senetpenceresi.h"
#include "tahsilatlistesipenceresi.h"
#include "taksitanalizipenceresi.h"
#include "tarihonaypenceresi.h"
#include "toplutahsilatpenceresi.h"
#include "vadelistesipenceresi.h"
#include "yapilandirmapenceresi.h"
#include "yedekleme.h"
#include "yedekpenceresi.h"
#include "yenidenbaglanti.h"

#include <QApplication>

namespace {
template <typename Pencere> void ac(QWidget *parent)
{
    Pencere p(parent);
    p.exec();
}
} // namespace

void PencereleriBagla()
{
    // A lost connection is made again from wherever a command found it lost.
    HataKarsilayici() = BaglantiKoptuysaYenile;
    TAnaForm::senetEkleAc = ac<TFisForm>;
    TAnaForm::firmaBilgileriAc = ac<TFirmaForm>;
    TAnaForm::paraBirimleriAc = ac<TParaForm>;
    // Only for an administrator: the main window refuses the others before it opens.
    TAnaForm::kullanicilarAc = ac<TKulTanForm>;
    TAnaForm::musteriAktarimiAc = ac<TAktarForm>;
    TAnaForm::kayitGecmisiAc = [](QWidget *p) { KayitGecmisiniAc(p); };
    TMusForm::gecmisAc() = [](QWidget *p, int cariNo) {
        GecmisSuzgeci s;
        s.cariNo = cariNo;
        KayitGecmisiniAc(p, s);
    };
    TSenetForm::gecmisAc() = [](QWidget *p, int fisNo) {
        GecmisSuzgeci s;
        s.fisNo = fisNo;
        KayitGecmisiniAc(p, s);
    };
    TAnaForm::fisKartiAc = ac<TFisKartForm>;
    TAnaForm::fisIcerigiAc = FisIcerigiAc;
    TAnaForm::ayarlarAc = ac<TAyarForm>;
    TAnaForm::tarihKilitlemeAc = TarihKilitlemeAc;
    TAnaForm::senetAyarlariAc = ac<TSenetAyarForm>;
    TAnaForm::musteriyeOzelAnalizAc = ac<TMusTakAnaForm>;
    TAnaForm::tumTaksitlerAnalizAc = ac<TTakAnaForm>;
    TAnaForm::vadeListesiAc = ac<TVadeLisForm>;
    TAnaForm::tahsilatListesiAc = ac<TTahLisForm>;
    TAnaForm::genelDurumAc = [](QWidget *parent) {
        TOzetForm p(parent);
        p.exec();
        return p.secilenMusteri();
    };
    TAnaForm::ekstreAc = ac<TEkstreForm>;
    TMusForm::ekstreAc = ac<TEkstreForm>;
    TMusForm::topluTahsilatAc() = TopluTahsilatAc;
    TMusForm::yapilandirmaAc() = YapilandirmaAc;
    TAnaForm::gecikenOdemelerAc = ac<TGecikenForm>;
    // A customer of the overdue list becomes the selected one and his card opens;
    // one the search leaves out brings every customer back to the list.
    TGecikenForm::musteriAc = [](QWidget *parent, int cariNo) {
        Dataset *cari = Dm->CariTB;
        if (!cari->isOpen() || !cari->locate(QStringLiteral("CARI_NO"), cariNo)) {
            MusteriListesiniAc(*Dm, QString());
            if (!cari->locate(QStringLiteral("CARI_NO"), cariNo))
                return;
        }
        MusteriKartiAc(parent);
        cari->refresh();
    };
    TSenetForm::senetBasimi() = ac<TSenetBasForm>;
    TAnaForm::yedekServisiAc = ac<TYedekForm>;
    TAnaForm::otomatikYedek = ac<TOtoYedekForm>;
    // A backup of the earlier version is restored through the upgrade steps.
    EskiSurumuYukselt = [](fb::Database &db, const QString &gunluk) { Gecis(db).calistir(gunluk); };
    TFisKartForm::notListesiAc = [] { FisIcerigiAc(QApplication::activeWindow()); };
    setRaporTasarimcisi([](Rapor::ReportEngine &rapor, QWidget *parent) {
        RaporTasarla(parent, rapor, [parent](Rapor::ReportEngine &r) { RaporGoster(r, parent); });
    });
}
