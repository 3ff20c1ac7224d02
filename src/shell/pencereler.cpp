#include "pencereler.h"

#include "Ana.h"
#include "AyarUnit.h"
#include "FirmaUnit.h"
#include "FisKartUnit.h"
#include "FisUnit.h"
#include "KulTan.h"
#include "OtoYedek.h"
#include "Ozet.h"
#include "ParaUnit.h"
#include "SenetAyar.h"
#include "SenetBas.h"
#include "SenetUnit.h"
#include "TahLis.h"
#include "TakAna.h"
#include "TarihOnay.h"
#include "VadeLis.h"
#include "Yedek.h"
#include "raporservisi.h"
#include "raportasarimci.h"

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
    TAnaForm::senetEkleAc = ac<TFisForm>;
    TAnaForm::firmaBilgileriAc = ac<TFirmaForm>;
    TAnaForm::paraBirimleriAc = ac<TParaForm>;
    // Only for an administrator: the main window refuses the others before it opens.
    TAnaForm::kullanicilarAc = ac<TKulTanForm>;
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
    TSenetForm::senetBasimi() = ac<TSenetBasForm>;
    TAnaForm::yedekServisiAc = ac<TYedekForm>;
    TAnaForm::otomatikYedek = ac<TOtoYedekForm>;
    TFisKartForm::notListesiAc = [] { FisIcerigiAc(QApplication::activeWindow()); };
    setRaporTasarimcisi([](Rapor::ReportEngine &rapor, QWidget *parent) {
        RaporTasarla(parent, rapor, [parent](Rapor::ReportEngine &r) { RaporGoster(r, parent); });
    });
}
