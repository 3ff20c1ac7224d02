/*
 * Turns a customer's movements (sales, down payments, collections and restructurings, each read by
 * its own select bound to CARI_NO) into statement lines with a running balance per currency, and
 * totals those lines per currency. EkstreHareketleriniOku fills EkstreHareketi values from the
 * four selects. EkstreSatirlari sorts them and splits each currency into an amount brought forward
 * and the lines inside the range. It then emits one contiguous block per currency, in the order
 * ParaBirimleri gives. EkstreToplamlari depends on that contiguity, because it starts a new total
 * whenever the currency changes. EkstreBaslangici gives the default first day from the earliest
 * movement.
 */
#include "ekstre.h"

#include "fb.h"
#include "para.h"

#include <algorithm>
#include <map>

// A value outside the six listed kinds falls out of the switch and gets an empty string.
QString EkstreIslemAdi(EkstreSatiri::Tur tur)
{
    switch (tur) {
    case EkstreSatiri::Tur::Devir:
        return QStringLiteral("Devir");
    case EkstreSatiri::Tur::Satis:
        return QStringLiteral("Satış");
    case EkstreSatiri::Tur::Pesinat:
        return QStringLiteral("Peşinat");
    case EkstreSatiri::Tur::Ceza:
        return QStringLiteral("Gecikme Cezası");
    case EkstreSatiri::Tur::Tahsilat:
        return QStringLiteral("Tahsilat");
    case EkstreSatiri::Tur::Yapilandirma:
        return QStringLiteral("Yapılandırma");
    }
    return QString();
}

QList<EkstreSatiri> EkstreSatirlari(const QList<EkstreHareketi> &hareketler, const QDate &ilk,
                                    const QDate &son, const ParaBirimleri &birimler)
{
    // The input is copied so the caller's list is not reordered.
    QList<EkstreHareketi> sirali = hareketler;
    // Movements are ordered by date, then by kind in enum order (Satis, Pesinat, Tahsilat,
    // Yapilandirma), then by key. For example, a sale and a collection on the same day list the
    // sale first. Because the sort is stable, full ties keep the order in which they were read.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const EkstreHareketi &a, const EkstreHareketi &b) {
                         if (a.tarih != b.tarih)
                             return a.tarih < b.tarih;
                         if (a.tur != b.tur)
                             return int(a.tur) < int(b.tur);
                         return a.anahtar < b.anahtar;
                     });
    // Per currency: what comes before the range, and the lines of the range.
    struct Blok
    {
        bool devirVar = false;
        qint64 devir = 0;
        QList<EkstreSatiri> satirlar;
    };
    // The map is ordered by this comparator, so blocks come out in ParaBirimleri's currency order
    // rather than alphabetically. The lambda captures state, so it has to be passed to the map's
    // constructor.
    const auto once = [&birimler](const QString &a, const QString &b) {
        return birimler.once(a, b);
    };
    std::map<QString, Blok, decltype(once)> bloklar(once);
    for (const EkstreHareketi &h : std::as_const(sirali)) {
        // An invalid |son| means there is no upper bound. Movements after a valid |son| are
        // dropped entirely and count neither as lines nor toward the amount brought forward.
        if (son.isValid() && h.tarih > son)
            continue;
        // operator[] creates a block for every currency seen up to |son|, even one that only has
        // earlier movements; empty ones are pruned below.
        Blok &b = bloklar[h.birim];
        // A sale raises the balance by its amount, and every other kind lowers it by its amount
        // less its penalty. For example, a 10000 collection with a 1500 penalty gives 1500 - 10000
        // = -8500. Inside the range that same collection becomes a 1500 Ceza debit and a 10000
        // credit, the same -8500 net, so the amount brought forward agrees with the lines.
        const qint64 etki =
            h.tur == EkstreHareketi::Tur::Satis ? h.tutarKurus : h.cezaKurus - h.tutarKurus;
        // An invalid |ilk| means there is no lower bound, so nothing is brought forward.
        if (ilk.isValid() && h.tarih < ilk) {
            b.devirVar = true;
            b.devir += etki;
            continue;
        }
        // Fields shared by every kind are filled once before the switch copies them into the
        // kind-specific line.
        EkstreSatiri s;
        s.birim = h.birim;
        s.tarih = h.tarih;
        s.belgeNo = h.belgeNo;
        s.senet = h.senet;
        switch (h.tur) {
        case EkstreHareketi::Tur::Satis:
            s.tur = EkstreSatiri::Tur::Satis;
            s.aciklama = h.aciklama;
            s.borcKurus = h.tutarKurus;
            b.satirlar << s;
            break;
        case EkstreHareketi::Tur::Pesinat:
            s.tur = EkstreSatiri::Tur::Pesinat;
            s.aciklama = h.aciklama;
            s.alacakKurus = h.tutarKurus;
            b.satirlar << s;
            break;
        case EkstreHareketi::Tur::Tahsilat:
            // The penalty line is copied before aciklama is set, so it carries no description. It
            // is pushed before the collection so the debit is booked first.
            if (h.cezaKurus != 0) {
                EkstreSatiri c = s;
                c.tur = EkstreSatiri::Tur::Ceza;
                c.borcKurus = h.cezaKurus;
                b.satirlar << c;
            }
            s.tur = EkstreSatiri::Tur::Tahsilat;
            s.aciklama = h.aciklama;
            s.alacakKurus = h.tutarKurus;
            b.satirlar << s;
            break;
        case EkstreHareketi::Tur::Yapilandirma:
            s.tur = EkstreSatiri::Tur::Yapilandirma;
            s.aciklama = h.aciklama;
            s.alacakKurus = h.tutarKurus;
            b.satirlar << s;
            break;
        }
    }
    QList<EkstreSatiri> sonuc;
    for (auto &[birim, b] : bloklar) {
        // A block is dropped only when it has no lines and either nothing brought forward or a
        // zero amount brought forward. A zero amount brought forward next to real lines still
        // prints a Devir line of 0.
        if (b.satirlar.isEmpty() && (!b.devirVar || b.devir == 0))
            continue;
        qint64 bakiye = 0;
        if (b.devirVar) {
            EkstreSatiri d;
            d.tur = EkstreSatiri::Tur::Devir;
            d.birim = birim;
            // The Devir line is dated on the first day of the range.
            d.tarih = ilk;
            d.aciklama = QStringLiteral("Önceki dönemden devir");
            (b.devir >= 0 ? d.borcKurus : d.alacakKurus) = b.devir >= 0 ? b.devir : -b.devir;
            bakiye = b.devir;
            d.bakiyeKurus = bakiye;
            sonuc << d;
        }
        for (EkstreSatiri &s : b.satirlar) {
            // Example: a Devir of 1000, then a 500 sale gives 1500, then a 700 collection gives
            // 800.
            bakiye += s.borcKurus - s.alacakKurus;
            s.bakiyeKurus = bakiye;
            sonuc << s;
        }
    }
    return sonuc;
}

// Totals consecutive lines of one currency; a currency that reappears after another would get a
// second entry.
QList<EkstreToplami> EkstreToplamlari(const QList<EkstreSatiri> &satirlar)
{
    QList<EkstreToplami> toplamlar;
    for (const EkstreSatiri &s : satirlar) {
        if (toplamlar.isEmpty() || toplamlar.last().birim != s.birim)
            toplamlar.append({s.birim});
        EkstreToplami &t = toplamlar.last();
        t.borcKurus += s.borcKurus;
        t.alacakKurus += s.alacakKurus;
        // This is overwritten on each line, so it ends as the block's last running balance.
        t.bakiyeKurus = s.bakiyeKurus;
    }
    return toplamlar;
}

// Invalid dates are skipped, and with no valid date the result falls back to today.
QDate EkstreBaslangici(const QList<EkstreHareketi> &hareketler)
{
    QDate ilk;
    for (const EkstreHareketi &h : hareketler)
        if (h.tarih.isValid() && (!ilk.isValid() || h.tarih < ilk))
            ilk = h.tarih;
    return ilk.isValid() ? ilk : QDate::currentDate();
}

// Sums each voucher's notes per currency, so one voucher with notes in two currencies gives two
// sale rows.
const QString EkstreSatisSorgusu = QStringLiteral(
    "SELECT F.FIS_NO, F.FIS_NUM, F.TARIH, F.ACIKLAMA, S.BIRIM, SUM(S.TUTAR) AS TUTAR "
    "FROM SENET S JOIN FISLER F ON F.FIS_NO = S.FIS_NO WHERE S.CARI_NO = :CARI_NO "
    "GROUP BY F.FIS_NO, F.FIS_NUM, F.TARIH, F.ACIKLAMA, S.BIRIM");

// The down payment is the note's collected part less the net (amount minus penalty) of its own
// collections. COALESCE gives 0 when it has none, and the LEFT JOIN keeps notes without a voucher
// row.
const QString EkstrePesinatSorgusu =
    QStringLiteral("SELECT S.SENET_NO, S.VADE_TARIHI, S.BIRIM, F.FIS_NUM, S.TAKSIT, S.ACIKLAMA, "
                   "S.TAHSIL - COALESCE((SELECT SUM(T.TUTAR - T.GECIKME) FROM TAHSILAT T "
                   "WHERE T.SENET_NO = S.SENET_NO), 0) AS TUTAR "
                   "FROM SENET S LEFT JOIN FISLER F ON F.FIS_NO = S.FIS_NO "
                   "WHERE S.CARI_NO = :CARI_NO AND S.TAKSIT = 'Peşinat'");

// Groups by the new voucher and currency. It sums what each old note carried over, counts the
// notes, and LIST joins the distinct old voucher numbers with ", ".
const QString EkstreYapilandirmaSorgusu = QStringLiteral(
    "SELECT F.FIS_NO, F.FIS_NUM, F.TARIH, S.BIRIM, SUM(S.YAPILANDIRILAN) AS TUTAR, "
    "COUNT(*) AS ADET, LIST(DISTINCT E.FIS_NUM, ', ') AS ESKI FROM SENET S JOIN FISLER F ON "
    "F.FIS_NO = S.YAPILANDIRMA_FIS_NO LEFT JOIN FISLER E ON E.FIS_NO = S.FIS_NO "
    "WHERE S.CARI_NO = :CARI_NO AND S.YAPILANDIRMA_FIS_NO IS NOT NULL "
    "GROUP BY F.FIS_NO, F.FIS_NUM, F.TARIH, S.BIRIM");

// Each collection row with the instalment label, currency and voucher number of the note it paid.
// FIS_NUM is null when the voucher row is missing.
const QString EkstreTahsilatSorgusu = QStringLiteral(
    "SELECT T.TAHSILAT_NO, T.TARIH, T.MAKBUZ_NO, T.TUTAR, T.GECIKME, T.ACIKLAMA, S.TAKSIT, "
    "S.BIRIM, F.FIS_NUM FROM TAHSILAT T JOIN SENET S ON S.SENET_NO = T.SENET_NO "
    "LEFT JOIN FISLER F ON F.FIS_NO = S.FIS_NO WHERE S.CARI_NO = :CARI_NO");

namespace {

// A NULL amount, for example from an empty SUM, counts as zero.
qint64 kurus(const QVariant &v)
{
    return v.isNull() ? 0 : kurusFromDouble(v.toDouble());
}

// Trimming drops the joining space when either part is empty, for example "" and "Peşinat" give
// "Peşinat".
QString notAdi(const QString &fisNum, const QString &taksit)
{
    return (fisNum + u' ' + taksit).trimmed();
}

// Binds the customer to :CARI_NO and hands each row to |satir|, whose column indexes follow the
// select's column order.
template <typename F> void oku(fb::Database &db, const QString &sql, int cariNo, F satir)
{
    fb::Query q(db);
    q.prepare(sql);
    q.setParam(QStringLiteral("CARI_NO"), cariNo);
    q.open();
    while (q.next())
        satir(q);
    q.close();
}

} // namespace

// The four selects run in this order, which only matters for movements that tie fully in
// EkstreSatirlari's stable sort.
QList<EkstreHareketi> EkstreHareketleriniOku(fb::Database &db, int cariNo)
{
    QList<EkstreHareketi> l;
    oku(db, EkstreSatisSorgusu, cariNo, [&](const fb::Query &q) {
        EkstreHareketi h;
        h.tur = EkstreHareketi::Tur::Satis;
        h.anahtar = q.value(0).toInt();
        h.belgeNo = q.value(1).toString();
        h.tarih = q.value(2).toDate();
        h.aciklama = q.value(3).toString();
        h.birim = q.value(4).toString();
        h.tutarKurus = kurus(q.value(5));
        l << h;
    });
    oku(db, EkstrePesinatSorgusu, cariNo, [&](const fb::Query &q) {
        EkstreHareketi h;
        h.tur = EkstreHareketi::Tur::Pesinat;
        h.anahtar = q.value(0).toInt();
        h.tarih = q.value(1).toDate();
        h.birim = q.value(2).toString();
        h.belgeNo = q.value(3).toString();
        // FIS_NUM is column 3 and TAKSIT column 4.
        h.senet = notAdi(q.value(3).toString(), q.value(4).toString());
        h.aciklama = q.value(5).toString();
        h.tutarKurus = kurus(q.value(6));
        // A down payment whose remaining amount is zero adds no movement.
        if (h.tutarKurus != 0)
            l << h;
    });
    oku(db, EkstreTahsilatSorgusu, cariNo, [&](const fb::Query &q) {
        EkstreHareketi h;
        h.tur = EkstreHareketi::Tur::Tahsilat;
        h.anahtar = q.value(0).toInt();
        h.tarih = q.value(1).toDate();
        h.belgeNo = q.value(2).toString();
        h.tutarKurus = kurus(q.value(3));
        h.cezaKurus = kurus(q.value(4));
        h.aciklama = q.value(5).toString();
        // Columns are read out of index order here: 7 is BIRIM, 8 is FIS_NUM and 6 is TAKSIT.
        h.birim = q.value(7).toString();
        h.senet = notAdi(q.value(8).toString(), q.value(6).toString());
        l << h;
    });
    oku(db, EkstreYapilandirmaSorgusu, cariNo, [&](const fb::Query &q) {
        EkstreHareketi h;
        h.tur = EkstreHareketi::Tur::Yapilandirma;
        h.anahtar = q.value(0).toInt();
        h.belgeNo = q.value(1).toString();
        h.tarih = q.value(2).toDate();
        h.birim = q.value(3).toString();
        h.tutarKurus = kurus(q.value(4));
        // The list of old voucher numbers stands in the note column.
        h.senet = q.value(6).toString();
        // %1 is the number of notes (ADET) and %2 the new voucher's number.
        h.aciklama = QStringLiteral("%1 senedin kalanı %2 numaralı fişe aktarıldı")
                         .arg(q.value(5).toInt())
                         .arg(h.belgeNo);
        l << h;
    });
    return l;
}
