/*
 * Builds an instalment plan from the sale's figures and offers helpers for editing the grid.
 * HesaplaPlan() validates the input and splits what remains after the down payment over n notes.
 * The share is rounded half to even and then to the step by RoundToStep(). The kuruş left over
 * goes to the first or last note, so the notes add up exactly. Each due date follows the one
 * before through NextDueDate(). Every sum and product is checked for overflow and reported as
 * TutarTasmasi.
 */
#include "plan.h"

namespace {

// pay / payda rounded to the nearest whole number, an exact half to the even one. payda > 0.
qint64 bolYariCifte(qint64 pay, qint64 payda)
{
    // C++ division truncates toward zero and the remainder takes pay's sign. 7/2: bolum 3, kalan
    // 1, diger 1, a tie with odd bolum, giving 4; 5/2 stays 2; -7/2 gives -4.
    qint64 bolum = pay / payda;
    const qint64 kalan = pay % payda;
    const qint64 mutlakKalan = kalan < 0 ? -kalan : kalan;
    const qint64 diger = payda - mutlakKalan; // distance to the next whole number
    const qint64 yon = kalan < 0 ? -1 : 1;
    if (mutlakKalan > diger || (mutlakKalan == diger && bolum % 2 != 0))
        bolum += yon;
    return bolum;
}

int ayinGunSayisi(int yil, int ay)
{
    return QDate(yil, ay, 1).daysInMonth();
}

} // namespace

qint64 RoundToStep(qint64 tutarKurus, qint64 stepWhole, bool *ok)
{
    if (ok)
        *ok = stepValid(stepWhole);
    if (stepWhole == 0)
        return tutarKurus;

    // To whole lira first: 12350 kuruş is 123 rest 50, a tie with 123 odd, so 124 lira.
    const qint64 tamLira = bolYariCifte(tutarKurus, 100);
    const qint64 bolum = tamLira / stepWhole;
    const qint64 artik = tamLira % stepWhole;

    // artik >= step/2 without dividing the step: 2*artik >= step. |artik| < |step|, and
    // |tamLira| is at most a hundredth of the qint64 range, so this cannot overflow.
    qint64 sonuc = stepWhole * bolum;
    // Example: 124 lira, step 5: bolum 24, artik 4, and 8 >= 5 gives 125, or 12500 kuruş. For a
    // negative amount artik is at most 0, so the result is the multiple nearer zero.
    if (2 * artik >= stepWhole) {
        if (__builtin_add_overflow(sonuc, stepWhole, &sonuc)) {
            if (ok)
                *ok = false;
            return 0;
        }
    }
    qint64 kurus = 0;
    if (__builtin_mul_overflow(sonuc, qint64(100), &kurus)) {
        if (ok)
            *ok = false;
        return 0;
    }
    return kurus;
}

QDate NextDueDate(QDate v, int months, int days)
{
    if (!v.isValid() || months < 0 || days < 0)
        return {};
    // With no months, plain calendar days are added and there is no end-of-month cut.
    if (months == 0)
        return v.addDays(days);

    int gun = v.day();
    // The months are added to a zero-based month, and going past 11 carries a year. 31 January
    // plus one month gives February, and the day is cut to 28 or 29 below.
    int ay = v.month() - 1 + months % 12; // zero-based
    int yil = v.year() + months / 12;
    if (ay >= 12) {
        ay -= 12;
        ++yil;
    }
    ++ay;

    // Example: 25 January, one month and 10 days: day 35 is past February's 28, so it becomes 7
    // March in a common year. The carry runs into one month only; any excess is cut at that
    // month's end.
    if (days > 0) {
        gun += days;
        const int ayGunu = ayinGunSayisi(yil, ay);
        if (gun > ayGunu) {
            gun -= ayGunu;
            if (++ay > 12) {
                ay = 1;
                ++yil;
            }
        }
    }
    const int ayGunu = ayinGunSayisi(yil, ay);
    if (gun > ayGunu)
        gun = ayGunu;
    return QDate(yil, ay, gun);
}

PlanSonucu HesaplaPlan(const PlanGirdisi &in)
{
    PlanSonucu sonuc;
    // On every error the rows are emptied and a copy of the result returned, so a failure never
    // carries a partial plan.
    auto hata = [&sonuc](PlanHatasi h) {
        sonuc.hata = h;
        sonuc.satirlar.clear();
        return sonuc;
    };

    const int n = in.taksitSayisi;
    if (n < 1 || n > kEnFazlaTaksitSayisi)
        return hata(PlanHatasi::TaksitSayisiGecersiz);
    if (in.aralikAy < 0 || in.aralikGun < 0 || (in.aralikAy == 0 && in.aralikGun == 0))
        return hata(PlanHatasi::AralikGecersiz);
    if (!stepValid(in.yuvarlamaAdimi))
        return hata(PlanHatasi::AdimGecersiz);
    if (!in.ilkVade.isValid())
        return hata(PlanHatasi::IlkVadeGecersiz);
    if (in.pesinat > 0 && !in.pesinatTarihi.isValid())
        return hata(PlanHatasi::PesinatTarihiGecersiz);

    qint64 kalanToplam = 0; // R
    if (__builtin_sub_overflow(in.toplam, in.pesinat, &kalanToplam))
        return hata(PlanHatasi::TutarTasmasi);
    bool adimOk = true;
    const qint64 taksitTutari =
        RoundToStep(bolYariCifte(kalanToplam, n), in.yuvarlamaAdimi, &adimOk);
    if (!adimOk)
        return hata(PlanHatasi::TutarTasmasi);
    qint64 taksitlerToplami = 0;
    qint64 kusurat = 0;
    if (__builtin_mul_overflow(taksitTutari, qint64(n), &taksitlerToplami) ||
        __builtin_sub_overflow(kalanToplam, taksitlerToplami, &kusurat))
        return hata(PlanHatasi::TutarTasmasi);
    qint64 kusuratliTutar = 0;
    if (__builtin_add_overflow(taksitTutari, kusurat, &kusuratliTutar))
        return hata(PlanHatasi::TutarTasmasi);

    // Texts are cut to the plan table's column widths.
    const QString aciklama = in.aciklama.left(kAciklamaGenisligi);
    const QString birim = in.birim.left(kBirimGenisligi);
    int sira = 1;

    // The down payment row is numbered first and already paid, so instalment notes start at number
    // 2.
    if (in.pesinat > 0) {
        PlanSatiri s;
        s.senetNo = QString::number(sira++);
        s.vade = in.pesinatTarihi;
        s.tutar = in.pesinat;
        s.odenen = in.pesinat;
        s.kalan = 0;
        s.taksit = kPesinatEtiketi;
        s.aciklama = aciklama;
        s.birim = birim;
        s.gecYuzdesi = in.gecYuzdesi;
        sonuc.satirlar.append(s);
    }

    const int kusuratSatiri = in.kusurat == KusuratYeri::IlkSenede ? 1 : n;
    QDate vade = in.ilkVade;
    for (int i = 1; i <= n; ++i) {
        PlanSatiri s;
        s.senetNo = QString::number(sira++);
        s.vade = vade;
        s.tutar = i == kusuratSatiri ? kusuratliTutar : taksitTutari;
        s.odenen = 0;
        s.kalan = s.tutar;
        // Cut to the column width, so a very large count may lose its closing bracket.
        s.taksit = QStringLiteral("(%1/%2)").arg(i).arg(n).left(kTaksitGenisligi);
        s.aciklama = aciklama;
        s.birim = birim;
        s.gecYuzdesi = in.gecYuzdesi;
        sonuc.satirlar.append(s);
        // Each date follows from the previous one, so a day cut in a short month stays cut: 31
        // January, 28 February, 28 March.
        vade = NextDueDate(vade, in.aralikAy, in.aralikGun);
    }
    return sonuc;
}

PlanToplamlari planToplamlari(const QVector<PlanSatiri> &satirlar)
{
    PlanToplamlari t;
    for (const PlanSatiri &s : satirlar) {
        t.tutar += s.tutar;
        t.odenen += s.odenen;
        t.kalan += s.kalan;
    }
    return t;
}

bool planToplamUyuyor(const QVector<PlanSatiri> &satirlar, qint64 total)
{
    // Only the Tutar column is compared; Ödenen and Kalan are not checked.
    return planToplamlari(satirlar).tutar == total;
}

bool tutarDuzenlenebilir(const PlanSatiri &satir)
{
    // The down payment row is known only by its label.
    return satir.taksit != kPesinatEtiketi;
}

void tutarDegistir(PlanSatiri &satir, qint64 yeniTutar)
{
    satir.tutar = yeniTutar;
    // Kalan goes negative when the new amount is below what was paid; senetDurumu() then gives no
    // state.
    satir.kalan = satir.tutar - satir.odenen;
}

std::optional<int> senetDurumu(qint64 kalanKurus)
{
    if (kalanKurus > 0)
        return 1;
    if (kalanKurus == 0)
        return 0;
    return std::nullopt;
}
