#pragma once

#include "fiskontrol.h"
#include "toplutahsilat.h"

#include <QVector>

// "Senet Yapılandırma": open notes of one currency are closed and what is left on them, with
// the penalty to date when the clerk adds it, becomes a new voucher with a new plan, computed
// by the rules and from the entries the voucher window uses. Amounts in kuruş.

enum class YapilandirmaEngeli
{
    Yok,
    SenetSecilmedi,
    BirimFarkli,     // the notes are not all in the plan's currency
    SenetAcikDegil,  // a note with nothing left on it
    PesinatGecersiz, // below 0, or all that is restructured (a payment, not a new plan)
    Plan             // the voucher window's own checks refuse the entries (planEngeli)
};

struct YapilandirmaGirdisi
{
    QVector<AcikSenet> senetler; // the chosen notes
    bool cezaEklensin = false;   // the penalty to the voucher date goes into the new plan
    // The new voucher as the voucher window takes it. Its total is what the notes leave (and
    // their penalties); its currency is theirs; the penalty is counted to its date.
    FisGirdisi fis;
};

// A chosen note with its penalty on the voucher date.
struct YapilandirilanSenet
{
    AcikSenet senet;
    int gecikmeGun = 0;
    qint64 ceza = 0; // 0 when the penalty is not added
};

struct YapilandirmaOnerisi
{
    YapilandirmaEngeli engel = YapilandirmaEngeli::Yok;
    HesaplaEngeli planEngeli = HesaplaEngeli::Yok;
    QVector<YapilandirilanSenet> senetler; // oldest due first
    qint64 anaPara = 0;                    // what is left on the notes
    qint64 ceza = 0;                       // the penalties added
    qint64 toplam = 0;                     // the new voucher's total
    QVector<PlanSatiri> plan;

    bool basarili() const { return engel == YapilandirmaEngeli::Yok; }
};

// The checks, the total and the new plan. The entries' own total is not read: it is the notes'.
YapilandirmaOnerisi YapilandirmaHesapla(const YapilandirmaGirdisi &g,
                                        const KilitSinamasi &kilitliMi);

// The voucher window's entries as the plan was computed from them: the total set.
FisGirdisi YapilandirmaFisGirdisi(const YapilandirmaGirdisi &g, const YapilandirmaOnerisi &o);
