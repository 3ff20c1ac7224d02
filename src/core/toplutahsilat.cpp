/*
 * Builds the lump-payment split and explains a refusal of it. TopluTahsilatOner keeps the notes in
 * the payment's currency that still have something left, orders them with VadeSirasinda, and
 * prices each note's penalty for the payment date. It then spreads the amount over the rows and
 * records the first check that refuses the split. TopluTahsilatEngelMetni reads that refusal,
 * together with hataliSatir and the totals the proposal filled in, to build the clerk's message.
 * The restructuring code calls GecikmeGunu, SenedinCezasi and VadeSirasinda too, so both features
 * price penalties and order notes the same way.
 */
#include "toplutahsilat.h"

#include "ceza.h"
#include "kilit.h"
#include "para.h"

#include <algorithm>

// This is a strict ordering for std::sort. The note number breaks ties between notes due the same
// day, so the order is the same on every call.
bool VadeSirasinda(const AcikSenet &a, const AcikSenet &b)
{
    if (a.vade != b.vade)
        return a.vade < b.vade;
    return a.senetNo < b.senetNo;
}

int GecikmeGunu(const QDate &vade, const QDate &tarih)
{
    // An invalid date on either side gives 0 days, so a note without a due date, or a payment
    // without a date, counts as not late.
    if (!vade.isValid() || !tarih.isValid())
        return 0;
    // daysTo is negative before the due date and the max clamps it to 0. For example, 3 days
    // before the due date gives -3 and then 0, while 5 days after gives 5.
    return int(std::max<qint64>(0, vade.daysTo(tarih)));
}

double SenedinCezaYuzdesi(const AcikSenet &s)
{
    // The stored percent is returned unchanged; SenedinCezasi takes its percent through here.
    return s.gecYuzdesi;
}

// The penalty is worked on kalan, not on the note's face amount, so a partly collected note is
// charged only on what is still open.
qint64 SenedinCezasi(const AcikSenet &s, const QDate &tarih)
{
    // As the collection window offers it: the rule on the remaining amount, to the kuruş.
    return GecikmeCezasiKurus(s.kalan, SenedinCezaYuzdesi(s), s.vade, tarih);
}

QVector<TopluSatir> TopluTahsilatOnerisi::odenenler() const
{
    QVector<TopluSatir> r;
    // The test is != 0, so a row the clerk typed as negative is returned as well.
    for (const TopluSatir &s : satirlar)
        if (s.odenen != 0)
            r << s;
    return r;
}

TopluTahsilatOnerisi TopluTahsilatOner(const TopluTahsilatGirdisi &g,
                                       const KilitSinamasi &kilitliMi)
{
    TopluTahsilatOnerisi o;
    // Notes in other currencies, and notes with nothing left, never become rows, so satirlar and
    // hataliSatir index only this currency's open notes.
    QVector<AcikSenet> senetler;
    for (const AcikSenet &s : g.senetler)
        if (s.birim == g.birim && s.kalan > 0)
            senetler << s;
    // Sorting before the loops fixes the order in which the remainder flows: the oldest due note
    // is filled first.
    std::sort(senetler.begin(), senetler.end(), VadeSirasinda);

    // Without a valid date the rows still appear, with 0 days late and no penalty, and
    // TarihGecersiz refuses the split further down.
    const bool tarihVar = g.tarih.isValid();
    for (const AcikSenet &s : senetler) {
        TopluSatir r;
        r.senet = s;
        r.secili = !g.secilmeyenler.contains(s.senetNo);
        if (tarihVar) {
            r.gecikmeGun = GecikmeGunu(s.vade, g.tarih);
            // With penalties off, ceza stays 0, so borc equals kalan and every paid amount goes to
            // principal.
            r.ceza = g.cezaUygulansin ? SenedinCezasi(s, g.tarih) : 0;
        }
        // borc is the most an automatic row can take; for example, kalan 50000 with ceza 1250
        // gives borc 51250.
        r.borc = s.kalan + r.ceza;
        // The open totals count unticked rows too, so AcikTutardanFazla compares the amount with
        // every open note of the currency.
        o.acikAnaPara += s.kalan;
        o.acikCeza += r.ceza;
        o.satirlar << r;
    }
    o.acikToplam = o.acikAnaPara + o.acikCeza;

    // Changed rows first; what is left flows over the others in order.
    qint64 kalanTutar = g.tutar;
    for (qsizetype i = 0; i < o.satirlar.size(); ++i) {
        TopluSatir &r = o.satirlar[i];
        const auto elle = g.elleOdenen.constFind(r.senet.senetNo);
        // A typed amount for an unticked note is ignored: that row keeps odenen 0 and elle false.
        if (!r.secili || elle == g.elleOdenen.constEnd())
            continue;
        r.elle = true;
        r.odenen = *elle;
        // Only the first out-of-range row is recorded. Its value is still kept and still taken
        // from kalanTutar.
        if ((r.odenen < 0 || r.odenen > r.borc) && o.hataliSatir < 0)
            o.hataliSatir = int(i);
        // kalanTutar goes negative when the typed rows exceed the amount; the clamp below then
        // gives every automatic row 0.
        kalanTutar -= r.odenen;
    }
    for (TopluSatir &r : o.satirlar) {
        if (!r.secili || r.elle)
            continue;
        // Each automatic row takes the remainder, bounded by 0 and borc. For example, with 60000
        // and rows of borc 51250 and 30000, the first takes 51250 and the second takes the 8750
        // left.
        r.odenen = std::clamp<qint64>(kalanTutar, 0, r.borc);
        kalanTutar -= r.odenen;
    }
    for (TopluSatir &r : o.satirlar) {
        // The penalty is paid first; a row below it pays part of the penalty only.
        r.cezaPayi = std::clamp<qint64>(r.odenen, 0, r.ceza);
        r.anaPara = r.odenen - r.cezaPayi;
        // kalan holds no penalty, so only the principal share lowers it.
        r.kalanSonra = r.senet.kalan - r.anaPara;
        // dagitilan sums every row, typed rows included, for the ToplamTutmuyor check.
        o.dagitilan += r.odenen;
    }

    // Without a lock test (empty kilitliMi) the lock check is skipped. Unticking notes can pass
    // AcikTutardanFazla yet leave part of the amount with nowhere to go, which ends in
    // ToplamTutmuyor.
    if (!tarihVar)
        o.engel = TopluTahsilatEngeli::TarihGecersiz;
    else if (kilitliMi && kilitliMi(g.tarih))
        o.engel = TopluTahsilatEngeli::TarihKilitli;
    else if (g.tutar <= 0)
        o.engel = TopluTahsilatEngeli::TutarGirilmemis;
    else if (o.satirlar.isEmpty())
        o.engel = TopluTahsilatEngeli::AcikSenetYok;
    else if (g.tutar > o.acikToplam)
        o.engel = TopluTahsilatEngeli::AcikTutardanFazla;
    else if (o.hataliSatir >= 0)
        o.engel = TopluTahsilatEngeli::SatirFazla;
    else if (o.dagitilan != g.tutar)
        o.engel = TopluTahsilatEngeli::ToplamTutmuyor;
    return o;
}

QString TopluTahsilatEngelMetni(const TopluTahsilatOnerisi &o, const TopluTahsilatGirdisi &g)
{
    // The text needs the same g that the proposal was made from, since the currency and the amount
    // come from it.
    const auto tutar = [&](qint64 k) { return BirimliTutar(k, g.birim); };
    switch (o.engel) {
    case TopluTahsilatEngeli::Yok:
        // Yok breaks out of the switch and ends with an empty string.
        break;
    case TopluTahsilatEngeli::TarihGecersiz:
        return QStringLiteral("Tahsilat Tarihi Geçersiz..");
    case TopluTahsilatEngeli::TarihKilitli:
        return KilitliTarihMesaji;
    case TopluTahsilatEngeli::TutarGirilmemis:
        return QStringLiteral("Tahsilat Tutarı Girilmemiş..");
    case TopluTahsilatEngeli::AcikSenetYok:
        return QStringLiteral("Bu müşterinin %1 cinsinden açık senedi yok..").arg(g.birim);
    case TopluTahsilatEngeli::AcikTutardanFazla:
        return QStringLiteral("Tahsilat tutarı %1, müşterinin açık senetlerinin bugünkü "
                              "toplamından fazla olamaz: %2 (kalan %3, gecikme cezası %4)..")
            .arg(tutar(g.tutar), tutar(o.acikToplam), tutar(o.acikAnaPara), tutar(o.acikCeza));
    case TopluTahsilatEngeli::SatirFazla: {
        // SatirFazla is chosen only when hataliSatir is 0 or more, and it indexes satirlar, so
        // at() stays in range.
        const TopluSatir &r = o.satirlar.at(o.hataliSatir);
        return QStringLiteral("%1 vadeli senede yazılan %2, 0 ile senedi kapatan %3 arasında "
                              "olmalıdır..")
            .arg(r.senet.vade.toString(QStringLiteral("dd.MM.yyyy")), tutar(r.odenen),
                 tutar(r.borc));
    }
    case TopluTahsilatEngeli::ToplamTutmuyor:
        // The difference is signed: typed rows above the amount show a negative gap.
        return QStringLiteral("Senetlere dağıtılan %1, tahsilat tutarı %2 ile tutmuyor (fark "
                              "%3). Lütfen senet seçiniz ya da satırları düzeltiniz..")
            .arg(tutar(o.dagitilan), tutar(g.tutar), tutar(g.tutar - o.dagitilan));
    }
    return QString();
}
