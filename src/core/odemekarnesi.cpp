/*
 * Grades a customer's payment record per currency and overall. OdemeKarnesiHesapla first counts
 * notes, leaving down payments out, into one KarneBirimi per currency in first-seen order. It then
 * adds the collections on those notes: principal paid, the share paid by the due date, and
 * principal-weighted days late. KarneNotuVer gives each currency a letter, and the customer takes
 * the worst one.
 */
#include "odemekarnesi.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The grade's limits, in days and in percent of the principal paid by its due date.
constexpr int kDGecikenGun = 90;
constexpr int kDOrtalama = 60;
constexpr int kCGecikenGun = 30;
constexpr int kCOrtalama = 30;
constexpr int kCZamaninda = 50;
constexpr int kBOrtalama = 7;
constexpr int kBZamaninda = 90;

// Days with one decimal when they have one: "7", "7,5".
QString gun(double g)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const double yuvarlak = std::round(g * 10) / 10;
    return tr.toString(yuvarlak, 'f', yuvarlak == std::floor(yuvarlak) ? 0 : 1);
}

// 'D' is the worst.
bool dahaKotu(QChar a, QChar b)
{
    // A null letter (no grade) is never worse, and any letter is worse than none. Letters compare
    // by code, so 'D' > 'C' > 'B' > 'A'.
    if (a.isNull())
        return false;
    return b.isNull() || a > b;
}

} // namespace

QString OdemeKarnesiKurali()
{
    // In "%%6", arg() replaces only the "%6", which leaves the percent sign before the number as
    // Turkish writes it: "%90".
    return QStringLiteral(
               "Ödeme Karnesi, peşinatlar dışındaki senetlere yapılan ödemelerden hesaplanır; "
               "gecikme, ödenen anaparaya göre ağırlıklıdır. Her para birimi ayrı "
               "değerlendirilir, müşterinin notu en kötüsüdür.\n"
               "D: %1 günden uzun süredir ödenmeyen senet var ya da ödemeler ortalama %2 "
               "günden fazla gecikmiş.\n"
               "C: %3 günden uzun süredir ödenmeyen senet var, ödemeler ortalama %4 günden fazla "
               "gecikmiş, ödemelerin yarısından azı vadesinde ya da senedi yapılandırılmış.\n"
               "B: vadesi geçmiş senet var, ödemeler ortalama %5 günden fazla gecikmiş ya da "
               "ödemelerin vadesinde yapılan kısmı %%6'dan az.\n"
               "A: vadesi geçmiş senet yok, ödemelerin vadesinde yapılan kısmı en az %%6, "
               "ortalama gecikme en çok %5 gün.\n"
               "Henüz ödemesi ve geciken senedi olmayan müşteriye not verilmez.")
        .arg(kDGecikenGun)
        .arg(kDOrtalama)
        .arg(kCGecikenGun)
        .arg(kCOrtalama)
        .arg(kBOrtalama)
        .arg(kBZamaninda);
}

void KarneNotuVer(KarneBirimi &b)
{
    const bool odemeVar = b.odenenAnaPara > 0;
    // Both payment tests are false when no principal was paid, so a customer with only unpaid
    // notes is graded on overdue days and restructuring alone.
    const auto zamaninda = [&](int sinir) { return odemeVar && b.zamanindaYuzde < sinir; };
    const auto ortalama = [&](int sinir) { return odemeVar && b.ortalamaGecikme > sinir; };
    const QString geciken = QStringLiteral("%1 gündür ödenmeyen senet var.").arg(b.enEskiGecikme);
    const QString ort =
        QStringLiteral("Ödemeler ortalama %1 gün gecikmeli.").arg(gun(b.ortalamaGecikme));
    const QString vadesinde =
        QStringLiteral("Ödemelerin vadesinde yapılan kısmı: %%1.").arg(b.zamanindaYuzde);

    // Letter and reason are cleared first, so a unit that matches no case (no principal paid, no
    // overdue or restructured note) ends with no grade.
    b.harf = QChar();
    b.neden.clear();
    // Cases run from worst to best and the first match wins: a note 95 days overdue gives D even
    // if every payment was on time.
    if (b.enEskiGecikme > kDGecikenGun) {
        b.harf = u'D';
        b.neden = geciken;
    } else if (ortalama(kDOrtalama)) {
        b.harf = u'D';
        b.neden = ort;
    } else if (b.enEskiGecikme > kCGecikenGun) {
        b.harf = u'C';
        b.neden = geciken;
    } else if (ortalama(kCOrtalama)) {
        b.harf = u'C';
        b.neden = ort;
    } else if (zamaninda(kCZamaninda)) {
        b.harf = u'C';
        b.neden = vadesinde;
    } else if (b.yapilandirilanSenet > 0) {
        b.harf = u'C';
        b.neden = QStringLiteral("%1 senedi yapılandırıldı.").arg(b.yapilandirilanSenet);
    } else if (b.gecikenSenet > 0) {
        b.harf = u'B';
        b.neden = QStringLiteral("Vadesi geçmiş %1 senet var (%2 gün).")
                      .arg(b.gecikenSenet)
                      .arg(b.enEskiGecikme);
    } else if (ortalama(kBOrtalama)) {
        b.harf = u'B';
        b.neden = ort;
    } else if (zamaninda(kBZamaninda)) {
        b.harf = u'B';
        b.neden = vadesinde;
    } else if (odemeVar) {
        b.harf = u'A';
        b.neden = vadesinde + u' ' + ort;
    }
}

OdemeKarnesi OdemeKarnesiHesapla(const QVector<KarneSenedi> &senetler,
                                 const QVector<KarneTahsilati> &tahsilatlar, const QDate &bugun)
{
    OdemeKarnesi k;
    QHash<qint64, const KarneSenedi *> senetHaritasi;
    QHash<QString, int> birimSirasi;
    auto birimi = [&](const QString &birim) -> KarneBirimi & {
        auto i = birimSirasi.constFind(birim);
        if (i == birimSirasi.constEnd()) {
            i = birimSirasi.insert(birim, int(k.birimler.size()));
            KarneBirimi b;
            b.birim = birim;
            k.birimler << b;
        }
        return k.birimler[*i];
    };

    for (const KarneSenedi &s : senetler) {
        // Down payments are left out entirely; since they never enter the map, their collections
        // are skipped as well.
        if (s.pesinat)
            continue;
        senetHaritasi.insert(s.senetNo, &s);
        KarneBirimi &b = birimi(s.birim);
        // State 0 counts as paid and 2 as restructured. Only state 1 with a remaining amount and a
        // past due date is overdue, and its days late feed enEskiGecikme.
        if (s.durum == 0)
            ++b.odenenSenet;
        else if (s.durum == 2)
            ++b.yapilandirilanSenet;
        else if (s.durum == 1 && s.kalan > 0 && s.vade.isValid() && s.vade < bugun) {
            ++b.gecikenSenet;
            b.gecikenTutar += s.kalan;
            b.enEskiGecikme = std::max<int>(b.enEskiGecikme, int(s.vade.daysTo(bugun)));
        }
    }

    // Per currency: principal paid, the part by its due date, and principal times days late.
    QHash<QString, qint64> zamaninda;
    QHash<QString, double> agirlikliGun;
    for (const KarneTahsilati &t : tahsilatlar) {
        const KarneSenedi *s = senetHaritasi.value(t.senetNo);
        if (!s)
            continue;
        KarneBirimi &b = birimi(s->birim);
        // The latest collection date is kept per currency, with every collection on that date
        // summed into its amount, penalty included.
        if (!b.sonOdeme.isValid() || t.tarih > b.sonOdeme) {
            b.sonOdeme = t.tarih;
            b.sonOdemeTutari = t.tutar;
        } else if (t.tarih == b.sonOdeme) {
            b.sonOdemeTutari += t.tutar;
        }
        // The penalty part is taken off, so only principal counts. A collection that is all
        // penalty still sets the last payment but does not count toward lateness.
        const qint64 anaPara = t.tutar - t.gecikme;
        if (anaPara <= 0 || !t.tarih.isValid() || !s->vade.isValid())
            continue;
        // Early payment counts as 0 days late. Example: 1000 kuruş paid 10 days late adds 10000 to
        // the weighted days.
        const int gecikme = int(std::max<qint64>(0, s->vade.daysTo(t.tarih)));
        b.odenenAnaPara += anaPara;
        if (gecikme == 0)
            zamaninda[b.birim] += anaPara;
        agirlikliGun[b.birim] += double(anaPara) * gecikme;
        b.enUzunGecikme = std::max(b.enUzunGecikme, gecikme);
    }

    for (KarneBirimi &b : k.birimler) {
        if (b.odenenAnaPara > 0) {
            // Rounded down, so that the percent shown never passes a limit the figure misses.
            b.zamanindaYuzde = int(zamaninda.value(b.birim) * 100 / b.odenenAnaPara);
            b.ortalamaGecikme = agirlikliGun.value(b.birim) / double(b.odenenAnaPara);
        }
        KarneNotuVer(b);
        // On a tie the earlier currency's reason is kept, since only a strictly worse letter
        // replaces it.
        if (dahaKotu(b.harf, k.harf)) {
            k.harf = b.harf;
            k.neden = k.birimler.size() > 1 ? b.birim + QStringLiteral(": ") + b.neden : b.neden;
        }
        if (b.sonOdeme.isValid() && (!k.sonOdeme.isValid() || b.sonOdeme > k.sonOdeme))
            k.sonOdeme = b.sonOdeme;
    }
    return k;
}
