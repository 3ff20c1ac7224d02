/*
 * Runs the voucher window's checks without the window. HesaplaEngeliBul tests the entries in a
 * fixed order and returns the first refusal. FisPlaniHesapla runs those checks, copies the entries
 * into a PlanGirdisi and maps the plan's own errors back onto the same refusals. OnayEngeliBul
 * guards storing a computed plan. The lock test is passed in as a callable; when it is empty, no
 * date counts as locked.
 */
#include "fiskontrol.h"

#include "kilit.h"
#include "yazi.h"

namespace {

// An empty KilitSinamasi means no lock, so no date is refused for it.
bool kilitli(const KilitSinamasi &kilitliMi, const QDate &tarih)
{
    return kilitliMi && kilitliMi(tarih);
}

// The plan's own refusals, for entries the checks let through: a negative month count
// beside days, or amounts beyond even 64-bit kuruş.
HesaplaEngeli engelOlarak(PlanHatasi h)
{
    switch (h) {
    case PlanHatasi::Yok:
        return HesaplaEngeli::Yok;
    case PlanHatasi::TaksitSayisiGecersiz:
        return HesaplaEngeli::TaksitSayisiGecersiz;
    case PlanHatasi::AralikGecersiz:
        return HesaplaEngeli::AralikGecersiz;
    case PlanHatasi::AdimGecersiz:
        return HesaplaEngeli::YuvarlamaGecersiz;
    case PlanHatasi::IlkVadeGecersiz:
        return HesaplaEngeli::BaslamaTarihiGecersiz;
    case PlanHatasi::PesinatTarihiGecersiz:
        return HesaplaEngeli::PesinatTarihiGecersiz;
    // An overflowing total has no refusal of its own and falls through to the zero-total refusal
    // below.
    case PlanHatasi::TutarTasmasi:
        break;
    }
    return HesaplaEngeli::ToplamTutarGecersiz;
}

} // namespace

HesaplaEngeli HesaplaEngeliBul(const FisGirdisi &g, const KilitSinamasi &kilitliMi)
{
    if (!TarihMi(g.fisTarihi))
        return HesaplaEngeli::FisTarihiGecersiz;
    if (g.fisNumarasi.isEmpty())
        return HesaplaEngeli::FisNumarasiGecersiz;
    if (g.toplam == 0)
        return HesaplaEngeli::ToplamTutarGecersiz;
    if (!TarihMi(g.baslamaTarihi))
        return HesaplaEngeli::BaslamaTarihiGecersiz;
    if (!TarihMi(g.pesinatTarihi))
        return HesaplaEngeli::PesinatTarihiGecersiz;
    // Tested as soon as the date parses, so a locked down-payment date is reported before a bad
    // instalment count, interval, currency or rounding step.
    if (kilitli(kilitliMi, TarihCevir(g.pesinatTarihi)))
        return HesaplaEngeli::PesinatTarihiKilitli;
    if (g.taksitSayisi <= 0 || g.taksitSayisi > kEnFazlaTaksitSayisi)
        return HesaplaEngeli::TaksitSayisiGecersiz;
    // Either months or days must be positive: 0 months and 15 days passes, and so does 1 month
    // with a negative day count, which the plan then refuses itself.
    if (g.aralikGun <= 0 && g.aralikAy <= 0)
        return HesaplaEngeli::AralikGecersiz;
    if (g.aralikGun > 29)
        return HesaplaEngeli::AralikGunuGecersiz;
    if (g.paraBirimi.isEmpty())
        return HesaplaEngeli::ParaBirimiSecilmemis;
    if (!stepValid(g.yuvarlamaAdimi))
        return HesaplaEngeli::YuvarlamaGecersiz;
    // The down-payment date was tested above; nothing since could unlock or lock it.
    if (kilitli(kilitliMi, TarihCevir(g.fisTarihi)))
        return HesaplaEngeli::FisTarihiKilitli;
    // The voucher date and the first due date meet the lock only after every field is valid, so
    // the clerk sees plain entry errors first.
    if (kilitli(kilitliMi, TarihCevir(g.baslamaTarihi)))
        return HesaplaEngeli::BaslamaTarihiKilitli;
    return HesaplaEngeli::Yok;
}

FisPlani FisPlaniHesapla(const FisGirdisi &g, const KilitSinamasi &kilitliMi)
{
    FisPlani sonuc;
    // A refused entry returns with no rows; the plan is never computed from entries that failed a
    // check.
    sonuc.engel = HesaplaEngeliBul(g, kilitliMi);
    if (sonuc.engel != HesaplaEngeli::Yok)
        return sonuc;

    PlanGirdisi p;
    p.toplam = g.toplam;
    p.pesinat = g.pesinat;
    p.pesinatTarihi = TarihCevir(g.pesinatTarihi);
    p.ilkVade = TarihCevir(g.baslamaTarihi);
    p.taksitSayisi = int(g.taksitSayisi);
    p.aralikAy = int(g.aralikAy);
    p.aralikGun = int(g.aralikGun);
    p.yuvarlamaAdimi = g.yuvarlamaAdimi;
    p.kusurat = g.kusurat;
    p.aciklama = g.aciklama;
    p.birim = g.paraBirimi;
    p.gecYuzdesi = int(g.gecYuzdesi);
    PlanSonucu plan = HesaplaPlan(p);
    sonuc.engel = engelOlarak(plan.hata);
    sonuc.satirlar = std::move(plan.satirlar);
    return sonuc;
}

OnayEngeli OnayEngeliBul(bool planHesaplandi, const QVector<PlanSatiri> &satirlar, qint64 toplam,
                         const KilitSinamasi &kilitliMi)
{
    if (!planHesaplandi)
        return OnayEngeli::PlanHesaplanmadi;
    // The total is compared before any due date is tested, so a plan that does not add up is
    // reported even when one of its rows is locked.
    if (!planToplamUyuyor(satirlar, toplam))
        return OnayEngeli::ToplamTutmuyor;
    // Rows are scanned from the top, and the first locked due date stops the scan.
    for (const PlanSatiri &s : satirlar)
        if (kilitli(kilitliMi, s.vade))
            return OnayEngeli::VadeKilitli;
    return OnayEngeli::Yok;
}

bool HesaplaEngeliKilit(HesaplaEngeli e)
{
    // These three are the refusals that HesaplaEngeliMetni answers with the lock's message.
    return e == HesaplaEngeli::PesinatTarihiKilitli || e == HesaplaEngeli::FisTarihiKilitli ||
           e == HesaplaEngeli::BaslamaTarihiKilitli;
}

QString HesaplaEngeliMetni(HesaplaEngeli e)
{
    switch (e) {
    case HesaplaEngeli::Yok:
        break;
    case HesaplaEngeli::FisTarihiGecersiz:
        return QStringLiteral("Fiş Kayıt Tarihi Geçersiz..");
    case HesaplaEngeli::FisNumarasiGecersiz:
        return QStringLiteral("Fiş Numarası Geçersiz..");
    case HesaplaEngeli::ToplamTutarGecersiz:
        return QStringLiteral("Toplam Tutar Geçersiz..");
    case HesaplaEngeli::BaslamaTarihiGecersiz:
        return QStringLiteral("Başlama Tarihi Geçersiz..");
    case HesaplaEngeli::PesinatTarihiGecersiz:
        return QStringLiteral("Peşinat Tarihi Geçersiz..");
    case HesaplaEngeli::TaksitSayisiGecersiz:
        return QStringLiteral("Taksit Sayısı Geçersiz..");
    case HesaplaEngeli::AralikGecersiz:
    // Both interval refusals share one message; only the check tells them apart.
    case HesaplaEngeli::AralikGunuGecersiz:
        return QStringLiteral("Taksit Aralığı Geçersiz..");
    case HesaplaEngeli::ParaBirimiSecilmemis:
        return QStringLiteral("Para Birimi Seçilmemiş...");
    case HesaplaEngeli::YuvarlamaGecersiz:
        return QStringLiteral("Küsürat Yuvarlama Geçersiz..");
    case HesaplaEngeli::PesinatTarihiKilitli:
    case HesaplaEngeli::FisTarihiKilitli:
    case HesaplaEngeli::BaslamaTarihiKilitli:
        return KilitliTarihMesaji;
    }
    return QString();
}
