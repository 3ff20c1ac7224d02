#pragma once

#include "plan.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <functional>

// The checks of the voucher window, without the window: what "HESAPLA" refuses before a plan
// is computed, and what "Onayla" refuses before anything is written.

// The entries as the clerk left them; dates as typed, amounts in kuruş.
struct FisGirdisi
{
    QString fisTarihi;
    QString fisNumarasi;
    QString paraBirimi;
    qint64 toplam = 0;
    qint64 pesinat = 0;
    QString pesinatTarihi;
    QString baslamaTarihi;
    qint64 taksitSayisi = 4;
    qint64 gecYuzdesi = 10;
    qint64 aralikAy = 1;
    qint64 aralikGun = 0;
    qint64 yuvarlamaAdimi = 1; // whole lira
    KusuratYeri kusurat = KusuratYeri::SonSenede;
    QString aciklama;
};

// Why a plan is not computed, in the order the checks are made.
enum class HesaplaEngeli
{
    Yok,
    FisTarihiGecersiz,
    FisNumarasiGecersiz,
    ToplamTutarGecersiz, // exactly 0, or too large to compute
    BaslamaTarihiGecersiz,
    PesinatTarihiGecersiz, // tested against the lock even without a down payment
    PesinatTarihiKilitli,
    TaksitSayisiGecersiz, // not 1..kEnFazlaTaksitSayisi
    AralikGecersiz,       // months and days both 0 or less
    AralikGunuGecersiz,   // more than 29 days
    ParaBirimiSecilmemis,
    YuvarlamaGecersiz, // a negative rounding step
    FisTarihiKilitli,
    BaslamaTarihiKilitli,
};

using KilitSinamasi = std::function<bool(const QDate &)>;

// The first check the entries fail. The down-payment date meets the lock once, before the
// number of instalments; the voucher date and the first due date meet it last.
HesaplaEngeli HesaplaEngeliBul(const FisGirdisi &g, const KilitSinamasi &kilitliMi);

// The clerk's message for a refused entry; for a locked date the lock's own message, shown
// under its title (KilitliMesajBasligi) when HesaplaEngeliKilit says so. Empty for Yok.
QString HesaplaEngeliMetni(HesaplaEngeli e);
bool HesaplaEngeliKilit(HesaplaEngeli e);

struct FisPlani
{
    HesaplaEngeli engel = HesaplaEngeli::Yok;
    QVector<PlanSatiri> satirlar; // empty when refused
};

// The checks, then the plan. What the plan itself refuses is named like the check of the
// same entry; a total beyond what the plan can compute exactly is refused like a total of 0.
FisPlani FisPlaniHesapla(const FisGirdisi &g, const KilitSinamasi &kilitliMi);

// Why a calculated plan is not stored, in the order the checks are made.
enum class OnayEngeli
{
    Yok,
    PlanHesaplanmadi,
    ToplamTutmuyor, // the Tutar column does not add up to the total, to the kuruş
    VadeKilitli,    // a row's due date, the first from the top
};

OnayEngeli OnayEngeliBul(bool planHesaplandi, const QVector<PlanSatiri> &satirlar, qint64 toplam,
                         const KilitSinamasi &kilitliMi);
