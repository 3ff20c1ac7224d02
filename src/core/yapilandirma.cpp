/*
 * Checks a restructuring request and computes its new plan. The chosen notes are sorted by due
 * date, each is checked for currency and open balance, and each is priced with the same penalty
 * functions as the lump payment. Their remaining amounts plus penalties become the voucher total,
 * which YapilandirmaFisGirdisi writes into a copy of the entries for FisPlaniHesapla; a refusal
 * from it is carried in planEngeli. Each check returns as soon as it fails, so a refused proposal
 * may hold only part of the notes and totals.
 */
#include "yapilandirma.h"

#include "yazi.h"

#include <algorithm>

YapilandirmaOnerisi YapilandirmaHesapla(const YapilandirmaGirdisi &g,
                                        const KilitSinamasi &kilitliMi)
{
    YapilandirmaOnerisi o;
    if (g.senetler.isEmpty()) {
        o.engel = YapilandirmaEngeli::SenetSecilmedi;
        return o;
    }
    QVector<AcikSenet> senetler = g.senetler;
    // The notes are sorted before checking, so the proposal lists them oldest due first whatever
    // order the clerk chose them in.
    std::sort(senetler.begin(), senetler.end(), VadeSirasinda);
    // The voucher date is checked with the other entries below; the penalty needs it first.
    const QDate tarih = TarihMi(g.fis.fisTarihi) ? TarihCevir(g.fis.fisTarihi) : QDate();
    for (const AcikSenet &s : senetler) {
        if (s.birim != g.fis.paraBirimi) {
            o.engel = YapilandirmaEngeli::BirimFarkli;
            return o;
        }
        if (s.kalan <= 0) {
            o.engel = YapilandirmaEngeli::SenetAcikDegil;
            return o;
        }
        YapilandirilanSenet y;
        y.senet = s;
        y.gecikmeGun = GecikmeGunu(s.vade, tarih);
        // With no valid voucher date the penalty is 0 even when it is asked for, and GecikmeGunu
        // gives 0 too.
        y.ceza = g.cezaEklensin && tarih.isValid() ? SenedinCezasi(s, tarih) : 0;
        o.anaPara += s.kalan;
        o.ceza += y.ceza;
        o.senetler << y;
    }
    o.toplam = o.anaPara + o.ceza;
    // The down payment must leave something to plan: with a total of 100000, a down payment of
    // 100000 is refused and 99999 passes.
    if (g.fis.pesinat < 0 || g.fis.pesinat >= o.toplam) {
        o.engel = YapilandirmaEngeli::PesinatGecersiz;
        return o;
    }
    const FisPlani plan = FisPlaniHesapla(YapilandirmaFisGirdisi(g, o), kilitliMi);
    if (plan.engel != HesaplaEngeli::Yok) {
        o.engel = YapilandirmaEngeli::Plan;
        o.planEngeli = plan.engel;
        return o;
    }
    // Only a plan that passed every check is stored, so plan is empty whenever engel is not Yok.
    o.plan = plan.satirlar;
    return o;
}

FisGirdisi YapilandirmaFisGirdisi(const YapilandirmaGirdisi &g, const YapilandirmaOnerisi &o)
{
    FisGirdisi f = g.fis;
    f.toplam = o.toplam;
    return f;
}
