/*
 * Builds the SQL text and row logic behind the note (SENET) lists: due notes, collections, down
 * payments, installment analysis, overdue customers, reminders, the customer statement and the
 * per-currency total lists. Query builders only assemble text with named parameters (:VADE, :ILK,
 * :TARIH…), which callers bind before opening. The statement runs in three steps:
 * EkstreHareketleriniOku reads four queries into movements, EkstreSatirlari sorts and splits them
 * per currency into a carry-over and dated lines with a running balance, and EkstreToplamlari sums
 * those lines per currency. The total lists sum datasets in kuruş with NotToplamlari or
 * TahsilatToplamlari, then ToplamListesiDoldur writes the sums into a memory source made by
 * ToplamListesi.
 */
#include "listeler.h"

#include "dataset.h"
#include "fb.h"
#include "para.h"
#include "reportdatasource.h"
#include "yazi.h"

#include <algorithm>
#include <map>

namespace {

// The place of a note's currency in the currency table; a currency that is
// not (or no longer) in the table comes after the others, by its symbol.
QString birimSirasi(const QString &tablo)
{
    // %1 is the table name or alias of the outer query, so the expression only works inside an
    // ORDER BY of a query over that table; 2147483647, the largest 32-bit integer, pushes unknown
    // symbols past every real BIRIM_ID, and the symbol then keeps each unknown currency's rows
    // together.
    return QStringLiteral("COALESCE((SELECT MIN(P.BIRIM_ID) FROM PARABIRIM P WHERE P.SIMGESI=%1."
                          "BIRIM),2147483647),%1.BIRIM")
        .arg(tablo);
}

} // namespace

QString VadeListesiSorgusu(VadeSecimi secim)
{
    // Tarihinde matches the day exactly; the other choice also takes every earlier due date, so
    // overdue open notes are listed with the day's ones.
    const QString kosul = secim == VadeSecimi::Tarihinde ? QStringLiteral("VADE_TARIHI=:VADE")
                                                         : QStringLiteral("VADE_TARIHI<=:VADE");
    // Only open notes (DURUM=1) are listed; the currency order comes first so each currency's
    // notes form one block, then receipt, customer and due date.
    return QStringLiteral("SELECT * FROM SENET WHERE DURUM=1 AND ") + kosul +
           QStringLiteral(" ORDER BY ") + birimSirasi(QStringLiteral("SENET")) +
           QStringLiteral(",FIS_NO,CARI_NO,VADE_TARIHI");
}

QString VadeSecimiMetni(VadeSecimi secim)
{
    // The caption follows the same test as VadeListesiSorgusu, so a printed heading and the rows
    // it names always agree.
    return secim == VadeSecimi::Tarihinde
               ? QStringLiteral("bu tarihte vadesi olanlar")
               : QStringLiteral("bu tarihte ve öncesinde vadesi dolanlar");
}

// Each collection is paired with its note to show the customer, installment and currency; both
// range bounds are inclusive, and rows are grouped by the note's currency before date.
const QString TahsilatListesiSorgusu =
    QStringLiteral(
        "SELECT "
        "TAH.SENET_NO,TAH.TUTAR,TAH.TARIH,TAH.MAKBUZ_NO,SEN.SENET_NO,SEN.CARI_ADI,SEN.TAKSIT,"
        "SEN.VADE_TARIHI,SEN.BIRIM FROM TAHSILAT TAH,senet SEN WHERE TAH.SENET_NO=SEN.SENET_NO and "
        "TAH.TARIH>=:ILK and TAH.TARIH<=:SON ORDER BY ") +
    birimSirasi(QStringLiteral("SEN")) + QStringLiteral(",TAH.TARIH");

// A down payment is recognised only by the TAKSIT text 'Peşinat', and its range is on the due
// date, not on a collection date.
const QString PesinatListesiSorgusu =
    QStringLiteral("SELECT * FROM SENET WHERE TAKSIT='Peşinat' and VADE_TARIHI>=:ILK and "
                   "VADE_TARIHI<=:SON ORDER BY ") +
    birimSirasi(QStringLiteral("SENET")) + QStringLiteral(",VADE_TARIHI");

// An empty string means the range is usable; both texts must parse before they are compared, and
// equal dates pass since only a later first date is refused.
QString TarihAraligiHatasi(const QString &ilk, const QString &son)
{
    if (!TarihMi(ilk) || !TarihMi(son))
        return QStringLiteral("Lütfen Geçerli Tarih Aralığı Giriniz..");
    if (TarihCevir(ilk) > TarihCevir(son))
        return QStringLiteral("İlk Tarih Son Tarihden Büyük Olamaz..");
    return QString();
}

QString TaksitAnaliziSorgusu(TaksitFiltresi filtre, bool musteriyeOzel)
{
    // Each optional condition ends in " AND " so the closing BIRIM condition always completes the
    // WHERE clause; :CARI_NO appears, and must be bound, only for a single customer.
    QString kosul = musteriyeOzel ? QStringLiteral("CARI_NO=:CARI_NO AND ") : QString();
    switch (filtre) {
    case TaksitFiltresi::Tum:
        break;
    case TaksitFiltresi::Odenmis:
        kosul += QStringLiteral("DURUM=0 AND ");
        break;
    case TaksitFiltresi::Odenmemis:
        kosul += QStringLiteral("DURUM=1 AND ");
        break;
    case TaksitFiltresi::VadesiGecmis:
        // Overdue means still unpaid with a due date on or before :BUGUN, so a note due that very
        // day already counts.
        kosul += QStringLiteral("DURUM=1 AND VADE_TARIHI<=:BUGUN AND ");
        break;
    }
    return QStringLiteral("SELECT * FROM SENET WHERE ") + kosul +
           QStringLiteral("BIRIM=:BIRIM ORDER BY VADE_TARIHI");
}

QString TaksitFiltresiSekli(TaksitFiltresi filtre)
{
    // These captions pair with the filters of TaksitAnaliziSorgusu; a value outside the
    // enumeration gives an empty caption.
    switch (filtre) {
    case TaksitFiltresi::Tum:
        return QStringLiteral("Tüm");
    case TaksitFiltresi::Odenmis:
        return QStringLiteral("Ödenmiş");
    case TaksitFiltresi::Odenmemis:
        return QStringLiteral("Ödenmemiş");
    case TaksitFiltresi::VadesiGecmis:
        return QStringLiteral("Vadesi Geçmiş");
    }
    return QString();
}

// ---------------------------------------------------------------- statement

QString EkstreIslemAdi(EkstreSatiri::Tur tur)
{
    // The names follow the line types EkstreSatirlari produces; the penalty line gets its own
    // caption because it is split off a collection.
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
                                    const QDate &son)
{
    QList<EkstreHareketi> sirali = hareketler;
    // Works on a copy so the caller's order is kept; ties on date are settled by the movement
    // type's declared order and then by each query's key, which makes a rerun print lines in the
    // same order.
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
    // A std::map keyed by currency symbol, so the blocks come out in the symbols' string order,
    // not the currency table's order used by the lists.
    std::map<QString, Blok> bloklar;
    for (const EkstreHareketi &h : std::as_const(sirali)) {
        // An invalid end date means no upper bound; later movements are left out entirely, not
        // carried anywhere.
        if (son.isValid() && h.tarih > son)
            continue;
        Blok &b = bloklar[h.birim];
        // A sale raises what the customer owes; a collection lowers it by its amount but raises it
        // by its penalty. Example: 350,00 collected with 50,00 penalty gives 5000 − 35000 = −30000
        // kuruş, the same net as its two lines inside the range.
        const qint64 etki =
            h.tur == EkstreHareketi::Tur::Satis ? h.tutarKurus : h.cezaKurus - h.tutarKurus;
        // Movements before the first day fold into the carry-over; devirVar is set even when they
        // cancel out, so a zero carry-over can still print when the range has lines.
        if (ilk.isValid() && h.tarih < ilk) {
            b.devirVar = true;
            b.devir += etki;
            continue;
        }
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
            // The penalty line is a copy made before the type and amount are set, so it shares the
            // date, document and note, and it is added first: the balance rises by the penalty,
            // then falls by the whole amount.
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
        // A currency is dropped only when it has no lines in the range and no carry-over other
        // than zero.
        if (b.satirlar.isEmpty() && (!b.devirVar || b.devir == 0))
            continue;
        qint64 bakiye = 0;
        if (b.devirVar) {
            EkstreSatiri d;
            d.tur = EkstreSatiri::Tur::Devir;
            d.birim = birim;
            d.tarih = ilk;
            d.aciklama = QStringLiteral("Önceki dönemden devir");
            (b.devir >= 0 ? d.borcKurus : d.alacakKurus) = b.devir >= 0 ? b.devir : -b.devir;
            bakiye = b.devir;
            d.bakiyeKurus = bakiye;
            sonuc << d;
        }
        for (EkstreSatiri &s : b.satirlar) {
            // The running balance is debit minus credit, so a positive balance is what the
            // customer still owes in that currency.
            bakiye += s.borcKurus - s.alacakKurus;
            s.bakiyeKurus = bakiye;
            sonuc << s;
        }
    }
    return sonuc;
}

// A new total starts whenever the currency changes from the previous line, so the input must keep
// each currency's lines together as EkstreSatirlari returns them; the balance is the last line's
// running balance, carry-over included.
QList<EkstreToplami> EkstreToplamlari(const QList<EkstreSatiri> &satirlar)
{
    QList<EkstreToplami> toplamlar;
    for (const EkstreSatiri &s : satirlar) {
        if (toplamlar.isEmpty() || toplamlar.last().birim != s.birim)
            toplamlar.append({s.birim});
        EkstreToplami &t = toplamlar.last();
        t.borcKurus += s.borcKurus;
        t.alacakKurus += s.alacakKurus;
        t.bakiyeKurus = s.bakiyeKurus;
    }
    return toplamlar;
}

// The earliest valid movement date; with no movements, or none dated, today is used so the range
// always has a start.
QDate EkstreBaslangici(const QList<EkstreHareketi> &hareketler)
{
    QDate ilk;
    for (const EkstreHareketi &h : hareketler)
        if (h.tarih.isValid() && (!ilk.isValid() || h.tarih < ilk))
            ilk = h.tarih;
    return ilk.isValid() ? ilk : QDate::currentDate();
}

// One sale per receipt and currency: the amounts of all its notes are summed, so a receipt with
// notes in two currencies yields two sales.
const QString EkstreSatisSorgusu = QStringLiteral(
    "SELECT F.FIS_NO, F.FIS_NUM, F.TARIH, F.ACIKLAMA, S.BIRIM, SUM(S.TUTAR) AS TUTAR "
    "FROM SENET S JOIN FISLER F ON F.FIS_NO = S.FIS_NO WHERE S.CARI_NO = :CARI_NO "
    "GROUP BY F.FIS_NO, F.FIS_NUM, F.TARIH, F.ACIKLAMA, S.BIRIM");

// The down payment's amount is its note's TAHSIL less what the TAHSILAT rows (amount minus
// penalty) account for; the LEFT JOIN keeps a note without a receipt row, with an empty FIS_NUM.
const QString EkstrePesinatSorgusu =
    QStringLiteral("SELECT S.SENET_NO, S.VADE_TARIHI, S.BIRIM, F.FIS_NUM, S.TAKSIT, S.ACIKLAMA, "
                   "S.TAHSIL - COALESCE((SELECT SUM(T.TUTAR - T.GECIKME) FROM TAHSILAT T "
                   "WHERE T.SENET_NO = S.SENET_NO), 0) AS TUTAR "
                   "FROM SENET S LEFT JOIN FISLER F ON F.FIS_NO = S.FIS_NO "
                   "WHERE S.CARI_NO = :CARI_NO AND S.TAKSIT = 'Peşinat'");

// One restructuring per new receipt and currency: it sums what each old note carried over, counts
// those notes, and lists the distinct numbers of the receipts they came from.
const QString EkstreYapilandirmaSorgusu = QStringLiteral(
    "SELECT F.FIS_NO, F.FIS_NUM, F.TARIH, S.BIRIM, SUM(S.YAPILANDIRILAN) AS TUTAR, "
    "COUNT(*) AS ADET, LIST(DISTINCT E.FIS_NUM, ', ') AS ESKI FROM SENET S JOIN FISLER F ON "
    "F.FIS_NO = S.YAPILANDIRMA_FIS_NO LEFT JOIN FISLER E ON E.FIS_NO = S.FIS_NO "
    "WHERE S.CARI_NO = :CARI_NO AND S.YAPILANDIRMA_FIS_NO IS NOT NULL "
    "GROUP BY F.FIS_NO, F.FIS_NUM, F.TARIH, S.BIRIM");

// Each collection brings its note's installment, currency and receipt number, from which the
// statement names the note it paid.
const QString EkstreTahsilatSorgusu = QStringLiteral(
    "SELECT T.TAHSILAT_NO, T.TARIH, T.MAKBUZ_NO, T.TUTAR, T.GECIKME, T.ACIKLAMA, S.TAKSIT, "
    "S.BIRIM, F.FIS_NUM FROM TAHSILAT T JOIN SENET S ON S.SENET_NO = T.SENET_NO "
    "LEFT JOIN FISLER F ON F.FIS_NO = S.FIS_NO WHERE S.CARI_NO = :CARI_NO");

namespace {

qint64 kurus(const QVariant &v)
{
    // A null amount counts as zero kuruş rather than failing the conversion.
    return v.isNull() ? 0 : kurusFromDouble(v.toDouble());
}

QString notAdi(const QString &fisNum, const QString &taksit)
{
    // Trimmed so a missing receipt number or installment leaves no stray space in the note's name.
    return (fisNum + u' ' + taksit).trimmed();
}

// Every statement query filters on :CARI_NO, which is the one parameter bound here; each row is
// handed to the callback before the query is closed.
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

// The order in which the four queries are read does not matter, since EkstreSatirlari sorts; the
// column indexes below follow each query's select list and must change with it.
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
        h.senet = notAdi(q.value(3).toString(), q.value(4).toString());
        h.aciklama = q.value(5).toString();
        h.tutarKurus = kurus(q.value(6));
        // A note whose TAHSIL is fully explained by its collections leaves a zero down payment,
        // which is not listed.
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
        h.birim = q.value(7).toString();
        // Column 8 is the receipt number and column 6 the installment, so the note reads as
        // "receipt installment".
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
        // For a restructuring the note field holds the comma-separated list of old receipt
        // numbers.
        h.senet = q.value(6).toString();
        h.aciklama = QStringLiteral("%1 senedin kalanı %2 numaralı fişe aktarıldı")
                         .arg(q.value(5).toInt())
                         .arg(h.belgeNo);
        l << h;
    });
    return l;
}

// ---------------------------------------------------------------- as of a day

QString GunundekiSenetler(const QStringList &alanlar, const QString &gun, const QString &kosul,
                          bool sonradanTahsilat)
{
    // gun is a parameter name without the colon; kosul is written against alias S and is added, in
    // parentheses, to every part of the query, so it may only use S's columns and bound
    // parameters.
    const QString d = u':' + gun;
    QStringList s, a;
    for (const QString &alan : alanlar) {
        s << QStringLiteral("S.") + alan;
        a << QStringLiteral("A.") + alan;
    }
    const QString secilen = s.join(QStringLiteral(", "));
    const QString ek = kosul.isEmpty() ? QString() : QStringLiteral(" AND (") + kosul + u')';
    // Nothing collected after the day: the notes open now, each once.
    if (!sonradanTahsilat && alanlar.contains(QStringLiteral("SENET_NO")))
        return QStringLiteral("SELECT ") + secilen +
               QStringLiteral(", S.KALAN AS ACIK, 1 AS ADET, S.VADE_TARIHI AS EN_ESKI_VADE FROM "
                              "SENET S WHERE S.DURUM = 1 AND S.KAYIT_TARIHI <= ") +
               d + ek;
    // Three parts summed per note or group: the notes open now, with their
    // remaining amount; the notes collected on after the day, with what those
    // collections took off them; and the notes closed onto a restructuring
    // dated after the day, with what it carried over. A note that is no
    // longer open counts once: paid in the second part, restructured in the
    // third.
    return QStringLiteral("SELECT ") + a.join(QStringLiteral(", ")) +
           QStringLiteral(", SUM(A.ACIK) AS ACIK, SUM(A.ADET) AS ADET, MIN(A.SENET_VADESI) AS "
                          "EN_ESKI_VADE FROM (SELECT ") +
           secilen +
           QStringLiteral(", S.VADE_TARIHI AS SENET_VADESI, S.KALAN AS ACIK, 1 AS ADET "
                          "FROM SENET S WHERE S.DURUM = 1 AND S.KAYIT_TARIHI <= ") +
           d + ek + QStringLiteral(" UNION ALL SELECT ") + secilen +
           QStringLiteral(", S.VADE_TARIHI, B.SONRA, CASE WHEN S.DURUM = 0 THEN 1 ELSE 0 END FROM "
                          "(SELECT T.SENET_NO, SUM(T.TUTAR - COALESCE(T.GECIKME, 0)) AS SONRA "
                          "FROM TAHSILAT T WHERE T.TARIH > ") +
           d +
           QStringLiteral(" GROUP BY T.SENET_NO) B JOIN SENET S ON S.SENET_NO = B.SENET_NO WHERE "
                          "S.KAYIT_TARIHI <= ") +
           d + ek + QStringLiteral(" UNION ALL SELECT ") + secilen +
           QStringLiteral(", S.VADE_TARIHI, S.YAPILANDIRILAN, 1 FROM SENET S JOIN FISLER Y ON "
                          "Y.FIS_NO = S.YAPILANDIRMA_FIS_NO WHERE S.DURUM = 2 AND Y.TARIH > ") +
           d + QStringLiteral(" AND S.KAYIT_TARIHI <= ") + d + ek +
           QStringLiteral(") A GROUP BY ") + a.join(QStringLiteral(", "));
}

// Tells whether anything after the day changed the notes, which decides whether the shortcut of
// GunundekiSenetler and GecikenSorgusu can be used; RDB$DATABASE has one row, so the query returns
// one row or none.
bool GundenSonraTahsilatVar(fb::Database &db, const QDate &gun)
{
    fb::Query q(db);
    q.prepare(QStringLiteral("SELECT FIRST 1 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM "
                             "TAHSILAT WHERE TARIH > :GUN) OR EXISTS (SELECT 1 FROM SENET S "
                             "JOIN FISLER Y ON Y.FIS_NO = S.YAPILANDIRMA_FIS_NO WHERE Y.TARIH > "
                             ":GUN)"));
    q.setParam(QStringLiteral("GUN"), gun);
    q.open();
    const bool var = q.next();
    q.close();
    return var;
}

QString GecikmeCezasiSql(const QString &kalan, const QString &yuzde, const QString &vade,
                         const QString &gun)
{
    // The steps of GecikmeCezasi and TahsilatUstSinir in doubles, in their
    // order: the database turns an amount of two decimals into a double by
    // dividing its kuruş by 100, as the program reads it.
    const QString x = QStringLiteral("(CAST(%1 AS DOUBLE PRECISION) / 100 * CAST(COALESCE(%2, 0) "
                                     "AS DOUBLE PRECISION) / 30 * MAXVALUE(0, DATEDIFF(DAY FROM "
                                     "%3 TO CAST(%4 AS DATE))) / 0.01)")
                          .arg(kalan, yuzde, vade, gun);
    // To the nearest kuruş, a half to the even one.
    return QStringLiteral("(FLOOR(%1) + CASE WHEN %1 - FLOOR(%1) > 0.5 THEN 1 WHEN %1 - FLOOR(%1) "
                          "< 0.5 THEN 0 ELSE ABS(MOD(CAST(FLOOR(%1) AS BIGINT), 2)) END)")
        .arg(x);
}

// ---------------------------------------------------------------- overdue

namespace {

// The overdue notes of the row's customer and currency (S), for the sums of a
// row when nothing was collected after the day. Only the customer's own index
// is to be used for them (a customer has a handful of notes): the other
// conditions are written so that the database does not reach for the indexes
// over every note (the "+ 0", the COALESCE).
QString gecikenNotlari(const QString &alanlar)
{
    // The subquery is correlated to the outer row S, so it yields one value per row; COALESCE on
    // BIRIM lets notes without a currency match one another.
    return QStringLiteral("(SELECT ") + alanlar +
           QStringLiteral(" FROM SENET N WHERE N.CARI_NO = S.CARI_NO AND COALESCE(N.BIRIM, '') = "
                          "COALESCE(S.BIRIM, '') AND N.DURUM + 0 = 1 AND N.VADE_TARIHI + 0 < "
                          ":TARIH AND N.KAYIT_TARIHI <= :TARIH)");
}

// A sum of penalties in kuruş as an amount of two decimals.
QString cezaToplami(const QString &kalan, const QString &yuzde, const QString &vade)
{
    // Each note's penalty is rounded to kuruş first and then summed; an empty sum becomes 0, and
    // the kuruş total turns into an amount, e.g. 4500 + 1201 = 5701 gives 57,01.
    return QStringLiteral("CAST(COALESCE(SUM(") +
           GecikmeCezasiSql(kalan, yuzde, vade, QStringLiteral(":TARIH")) +
           QStringLiteral("), 0) AS BIGINT) * 0.01");
}

} // namespace

QString GecikenSorgusu(GecikenSirasi sira, bool birimSecili, bool sonradanTahsilat)
{
    // The shortcut only works when nothing after the day changed the notes; ordering by amount, or
    // later changes, need every row summed first.
    if (sira == GecikenSirasi::Gun && !sonradanTahsilat) {
        // The longest late first comes straight from the index of the open
        // notes by currency and due date: each row is the oldest open note of
        // its customer and currency, and its sums are read from that
        // customer's notes alone. The first rows are there before the rest
        // is read.
        const QString birim = birimSecili ? QStringLiteral(" AND S.BIRIM = :BIRIM") : QString();
        // The open sum is used twice, as the TUTAR column and against :ENAZ, so both read the same
        // notes.
        const QString tutar = gecikenNotlari(QStringLiteral("SUM(N.KALAN)"));
        // NOT EXISTS keeps S only when no open note of the same customer and currency is due
        // earlier, or on the same day with a lower SENET_NO; that picks exactly one row per pair.
        // :SINIR then requires its oldest due date to be old enough.
        return QStringLiteral(
                   "SELECT S.CARI_NO, C.CARI_ADI, C.TEL1, C.TEL2, C.TEL3, C.CEP_TEL, S.BIRIM, ") +
               gecikenNotlari(QStringLiteral("COUNT(*)")) +
               QStringLiteral(" AS ADET, S.VADE_TARIHI AS EN_ESKI_VADE, DATEDIFF(DAY FROM "
                              "S.VADE_TARIHI TO CAST(:TARIH AS DATE)) AS GUN, ") +
               tutar + QStringLiteral(" AS TUTAR, ") +
               gecikenNotlari(cezaToplami(QStringLiteral("N.KALAN"),
                                          QStringLiteral("N.GEC_YUZDESI"),
                                          QStringLiteral("N.VADE_TARIHI"))) +
               QStringLiteral(" AS CEZA FROM SENET S LEFT JOIN CARI C ON C.CARI_NO = S.CARI_NO "
                              "WHERE S.DURUM = 1") +
               birim +
               QStringLiteral(" AND S.VADE_TARIHI + 0 < :TARIH AND S.VADE_TARIHI + 0 <= :SINIR "
                              "AND S.KAYIT_TARIHI <= :TARIH AND NOT EXISTS (SELECT 1 FROM SENET "
                              "O WHERE O.CARI_NO = S.CARI_NO AND COALESCE(O.BIRIM, '') = "
                              "COALESCE(S.BIRIM, '') AND O.DURUM + 0 = 1 AND O.KAYIT_TARIHI <= "
                              ":TARIH AND (O.VADE_TARIHI + 0 < S.VADE_TARIHI OR (O.VADE_TARIHI + "
                              "0 = S.VADE_TARIHI AND O.SENET_NO + 0 < S.SENET_NO))) AND ") +
               tutar + QStringLiteral(" >= :ENAZ ORDER BY S.DURUM, S.BIRIM, S.VADE_TARIHI");
    }
    // Every row summed first: the notes as they stood on the day, each with
    // what was open on it then, summed per customer and currency; the
    // customer's name and phones are joined to the sums only.
    const QString notlar = GunundekiSenetler(
        {QStringLiteral("SENET_NO"), QStringLiteral("CARI_NO"), QStringLiteral("BIRIM"),
         QStringLiteral("VADE_TARIHI"), QStringLiteral("GEC_YUZDESI")},
        QStringLiteral("TARIH"),
        QStringLiteral("S.VADE_TARIHI < :TARIH") +
            (birimSecili ? QStringLiteral(" AND S.BIRIM = :BIRIM") : QString()),
        sonradanTahsilat);
    // Notes with nothing open on the day (ACIK 0) are dropped before grouping; HAVING applies the
    // lateness bound to the oldest due date and the minimum to the open sum of each customer and
    // currency.
    return QStringLiteral(
               "SELECT G.CARI_NO, C.CARI_ADI, C.TEL1, C.TEL2, C.TEL3, C.CEP_TEL, G.BIRIM, "
               "G.ADET, G.EN_ESKI_VADE, DATEDIFF(DAY FROM G.EN_ESKI_VADE TO CAST(:TARIH AS DATE)) "
               "AS GUN, G.TUTAR, G.CEZA FROM (SELECT N.CARI_NO, N.BIRIM, COUNT(*) AS ADET, "
               "MIN(N.VADE_TARIHI) AS EN_ESKI_VADE, SUM(N.ACIK) AS TUTAR, ") +
           cezaToplami(QStringLiteral("N.ACIK"), QStringLiteral("N.GEC_YUZDESI"),
                       QStringLiteral("N.VADE_TARIHI")) +
           QStringLiteral(" AS CEZA FROM (") + notlar +
           QStringLiteral(") N WHERE N.ACIK > 0 GROUP BY N.CARI_NO, N.BIRIM HAVING "
                          "MIN(N.VADE_TARIHI) <= :SINIR AND SUM(N.ACIK) >= :ENAZ) G LEFT JOIN "
                          "CARI C ON C.CARI_NO = G.CARI_NO ORDER BY G.BIRIM, ") +
           (sira == GecikenSirasi::Gun
                ? QStringLiteral("G.EN_ESKI_VADE, G.CARI_NO")
                : QStringLiteral("G.TUTAR DESC, G.EN_ESKI_VADE, C.CARI_ADI, G.CARI_NO"));
}

QString HatirlatmaSorgusu(bool tekMusteri, bool birimSecili)
{
    // One row per overdue note that was still open on the day, for the reminder letter; the inner
    // join with CARI drops notes whose customer row is missing.
    const QString notlar = GunundekiSenetler(
        {QStringLiteral("SENET_NO"), QStringLiteral("CARI_NO"), QStringLiteral("BIRIM"),
         QStringLiteral("FIS_NO"), QStringLiteral("TAKSIT"), QStringLiteral("VADE_TARIHI"),
         QStringLiteral("TUTAR")},
        QStringLiteral("TARIH"),
        QStringLiteral("S.VADE_TARIHI < :TARIH") +
            (tekMusteri ? QStringLiteral(" AND S.CARI_NO = :CARI_NO") : QString()) +
            (birimSecili ? QStringLiteral(" AND S.BIRIM = :BIRIM") : QString()));
    return QStringLiteral("SELECT N.CARI_NO, C.CARI_ADI, C.EV_ADRES, N.BIRIM, F.FIS_NUM, "
                          "N.TAKSIT, N.VADE_TARIHI, DATEDIFF(DAY FROM N.VADE_TARIHI TO CAST(:TARIH "
                          "AS DATE)) AS GUN, N.TUTAR, N.ACIK AS KALAN FROM (") +
           notlar +
           QStringLiteral(") N JOIN CARI C ON C.CARI_NO = N.CARI_NO LEFT JOIN FISLER F ON "
                          "F.FIS_NO = N.FIS_NO WHERE N.ACIK > 0 ORDER BY N.CARI_NO, N.BIRIM, "
                          "N.VADE_TARIHI, N.SENET_NO");
}

void GecikenParametreleri(const GecikenFiltresi &f,
                          const std::function<void(const QString &, const QVariant &)> &ata)
{
    // SINIR is the day less the minimum lateness, a negative one taken as zero; with 30 only
    // customers whose oldest note fell due at least 30 days before :TARIH remain.
    ata(QStringLiteral("TARIH"), f.tarih);
    ata(QStringLiteral("SINIR"), f.tarih.addDays(-qMax(0, f.enAzGun)));
    // The minimum is held in kuruş and bound as an amount: 150000 gives 1500.0.
    ata(QStringLiteral("ENAZ"), double(f.enAzKurus) / 100.0);
    // BIRIM is bound only for a chosen currency, which must match the birimSecili the query was
    // built with; :CARI_NO of HatirlatmaSorgusu is not bound here.
    if (!f.birim.isEmpty())
        ata(QStringLiteral("BIRIM"), f.birim);
}

// ------------------------------------------------------------ per currency

const QString ToplamListAdi = QStringLiteral("ToplamList");

// BIRIM stays first: ToplamListesiDoldur writes the currency into the first field and total k into
// field k+1.
QStringList NotToplamAlanlari()
{
    return {QStringLiteral("BIRIM"), QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"),
            QStringLiteral("KALAN")};
}

QStringList TahsilatToplamAlanlari()
{
    return {QStringLiteral("BIRIM"), QStringLiteral("TAHSILAT"), QStringLiteral("PESINAT"),
            QStringLiteral("GENEL")};
}

// A closed dataset gives empty totals; a missing column adds zero, and without a BIRIM column
// every row falls under the empty currency.
BirimliToplam NotToplamlari(Dataset &ds, const QStringList &alanlar)
{
    BirimliToplam t(int(alanlar.size()));
    if (!ds.isOpen())
        return t;
    const int satirlar = ds.recordCount();
    const int birim = ds.fieldIndex(QStringLiteral("BIRIM"));
    QList<int> kolonlar;
    for (const QString &a : alanlar)
        kolonlar << ds.fieldIndex(a);
    for (int r = 0; r < satirlar; ++r) {
        const QString b = birim >= 0 ? ds.value(r, birim).toString() : QString();
        for (int k = 0; k < kolonlar.size(); ++k) {
            const QVariant v = kolonlar[k] >= 0 ? ds.value(r, kolonlar[k]) : QVariant();
            t.ekle(b, k, v.isNull() ? 0 : kurusFromDouble(v.toDouble()));
        }
    }
    return t;
}

BirimliToplam TahsilatToplamlari(Dataset &tahsilatlar, Dataset &pesinatlar)
{
    // Column 0 is the collections, column 1 the down payments, column 2 both added together, each
    // per currency; a currency with only one kind still gets its row.
    const BirimliToplam tah = NotToplamlari(tahsilatlar, {QStringLiteral("TUTAR")});
    const BirimliToplam pes = NotToplamlari(pesinatlar, {QStringLiteral("TAHSIL")});
    BirimliToplam t(3);
    for (const QString &b : tah.birimler()) {
        t.ekle(b, 0, tah.toplam(b));
        t.ekle(b, 2, tah.toplam(b));
    }
    for (const QString &b : pes.birimler()) {
        t.ekle(b, 1, pes.toplam(b));
        t.ekle(b, 2, pes.toplam(b));
    }
    return t;
}

std::unique_ptr<Rapor::MemoryDataSource> ToplamListesi(bool tahsilatListesi)
{
    // The description, in Turkish for the report designer, states what each field holds and that
    // amounts of two currencies are never added in one row.
    auto k = std::make_unique<Rapor::MemoryDataSource>(
        ToplamListAdi, tahsilatListesi ? TahsilatToplamAlanlari() : NotToplamAlanlari());
    k->setDescription(
        tahsilatListesi
            ? QStringLiteral("Para birimi başına toplamlar, her para birimi bir satır: BIRIM para "
                             "birimi, TAHSILAT tahsilatların, PESINAT peşinatların, GENEL ikisinin "
                             "toplamı. İki para biriminin tutarları hiçbir satırda toplanmaz.")
            : QStringLiteral("Para birimi başına toplamlar, her para birimi bir satır: BIRIM para "
                             "birimi, TUTAR, TAHSIL ve KALAN o para birimindeki senetlerin "
                             "toplamları. İki para biriminin tutarları hiçbir satırda toplanmaz."));
    return k;
}

void ToplamListesiDoldur(Rapor::MemoryDataSource &kaynak, const BirimliToplam &toplam)
{
    // Cleared after opening so a refill replaces the previous rows; each currency becomes one row
    // and its kuruş totals go back to amounts.
    kaynak.open();
    kaynak.clear();
    const QStringList alanlar = kaynak.fieldNames();
    for (const QString &b : toplam.birimler()) {
        const int r = kaynak.appendRow();
        kaynak.setValue(r, alanlar.value(0), b);
        for (int k = 0; k < toplam.sutunSayisi() && k + 1 < alanlar.size(); ++k)
            kaynak.setValue(r, alanlar.at(k + 1), kurusToDouble(toplam.toplam(b, k)));
    }
    // The first row becomes current, or none when no currency had a total.
    kaynak.setCurrentRow(kaynak.rowCount() > 0 ? 0 : -1);
}
