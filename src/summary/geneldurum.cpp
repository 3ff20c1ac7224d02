/*
 * Builds the general status summary for one day, per currency: open notes, overdue amounts by age,
 * what falls due today, this week and this month, monthly collections and dues over a window of
 * OzetAySayisi months, and the most overdue customers. GenelDurumHesabi runs the queries of
 * OzetSorgulari one per adim() call and folds each result set into m_sonuc according to which
 * query it was. After the overdue query it picks the top customers. After the last step bitir
 * drops empty currencies and orders everything by the currency table. GenelDurumHesapla runs every
 * step at once.
 */
#include "geneldurum.h"

#include "dm.h"
#include "fb.h"
#include "gunundekisenetler.h"
#include "para.h"

#include <QLocale>

#include <algorithm>
#include <limits>

// Age bands include their upper bound: 30 days is 1-30, 31 is 31-60, 90 is 61-90, 91 is over 90.
// Zero or fewer days falls in the first band.
GecikmeDilimi GecikmeDilimiBul(int gun)
{
    if (gun <= 30)
        return GecikmeDilimi::Gun1_30;
    if (gun <= 60)
        return GecikmeDilimi::Gun31_60;
    if (gun <= 90)
        return GecikmeDilimi::Gun61_90;
    return GecikmeDilimi::Gun90Ustu;
}

QString GecikmeDilimiAdi(GecikmeDilimi d)
{
    switch (d) {
    case GecikmeDilimi::Gun1_30:
        return QStringLiteral("1-30 gün");
    case GecikmeDilimi::Gun31_60:
        return QStringLiteral("31-60 gün");
    case GecikmeDilimi::Gun61_90:
        return QStringLiteral("61-90 gün");
    case GecikmeDilimi::Gun90Ustu:
        return QStringLiteral("90 günden fazla");
    }
    return QString();
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so this gives the week's Sunday. A Wednesday
// (3) moves 4 days, and a Sunday returns itself.
QDate HaftaSonu(const QDate &gun)
{
    return gun.addDays(7 - gun.dayOfWeek());
}

// Gives the first day of the month shifted by |ay| months. For 15 March, -2 gives 1 January and 1
// gives 1 April, which adim turns into the month's end by subtracting a day.
QDate AyBasi(const QDate &gun, int ay)
{
    return QDate(gun.year(), gun.month(), 1).addMonths(ay);
}

// The two-digit year keeps its leading zero, so a month of 2005 is labelled with "05".
QString GrafikAyEtiketi(const QDate &ayBasi)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.standaloneMonthName(ayBasi.month(), QLocale::ShortFormat) + u' ' +
           QString::number(ayBasi.year() % 100).rightJustified(2, u'0');
}

QString BirimAdi(const QString &birim)
{
    return birim.isEmpty() ? QStringLiteral("Birimsiz") : birim;
}

// bitir uses this to leave out currencies that would show only zeros.
bool ParaBirimiOzeti::bos() const
{
    auto sifir = [](const auto &a) {
        return std::all_of(a.begin(), a.end(), [](qint64 v) { return v == 0; });
    };
    return acik.adet == 0 && acik.tutar == 0 && tahsilBugun == 0 && tahsilBuAy == 0 &&
           tahsilGecenAy == 0 && cezaBuAy == 0 && sifir(aylikTahsilat) && sifir(aylikVade) &&
           sifir(gelecekVade);
}

// The pointer points into birimler and is null when no currency has this symbol.
const ParaBirimiOzeti *GenelDurum::birim(const QString &simge) const
{
    for (const ParaBirimiOzeti &b : birimler)
        if (b.birim == simge)
            return &b;
    return nullptr;
}

// The notes as they stood on the day (GunundekiSenetler), grouped by currency
// and due date: the days are sorted into ages and periods afterwards.
const QString OzetAcikSorgusu = GunundekiSenetler(
    {QStringLiteral("BIRIM"), QStringLiteral("VADE_TARIHI")}, QStringLiteral("D"));

// Collections from ILK to D, summed per currency and day. The fourth column, with a null GECIKME
// read as 0, is what adim adds to cezaBuAy.
const QString OzetTahsilatSorgusu =
    QStringLiteral("SELECT S.BIRIM, T.TARIH, SUM(T.TUTAR), SUM(COALESCE(T.GECIKME,0)) "
                   "FROM TAHSILAT T JOIN SENET S ON S.SENET_NO=T.SENET_NO "
                   "WHERE T.TARIH>=:ILK AND T.TARIH<=:D GROUP BY S.BIRIM, T.TARIH");

// Down payments count as collected on their due date, as the collection list has them.
// A restructuring moves a debt, it adds none: what a note carried over onto a
// restructuring dated by the day falls due in the new voucher's notes, not
// again in its own month.
const QString OzetVadeSorgusu =
    QStringLiteral("SELECT S.BIRIM, S.VADE_TARIHI, SUM(S.TUTAR - CASE WHEN Y.TARIH<=:D THEN "
                   "COALESCE(S.YAPILANDIRILAN,0) ELSE 0 END), "
                   "SUM(CASE WHEN S.TAKSIT='Peşinat' THEN S.TAHSIL ELSE 0 END) FROM SENET S "
                   "LEFT JOIN FISLER Y ON Y.FIS_NO=S.YAPILANDIRMA_FIS_NO "
                   "WHERE S.VADE_TARIHI>=:ILK AND S.VADE_TARIHI<=:D AND S.KAYIT_TARIHI<=:D "
                   "GROUP BY S.BIRIM, S.VADE_TARIHI");

// The most overdue customers: what each owed on the day in each currency, by
// the same rule, ranked here; names are read for the chosen ones only.
const QString OzetGecikenSorgusu =
    GunundekiSenetler({QStringLiteral("BIRIM"), QStringLiteral("CARI_NO")}, QStringLiteral("D"),
                      QStringLiteral("S.VADE_TARIHI < :D"));

// Prepared once in gecikenleriSec and reopened for each chosen customer.
const QString OzetMusteriSorgusu =
    QStringLiteral("SELECT CARI_ADI, TEL1, TEL2, TEL3, CEP_TEL FROM CARI WHERE CARI_NO=:CARI");

const QString OzetParaBirimiSorgusu = ParaBirimleri::sorgu();

// adim recognises a query by comparing its text with these constants, so each must be distinct.
// The list's order is the order of the steps.
QStringList OzetSorgulari()
{
    return {OzetParaBirimiSorgusu, OzetAcikSorgusu, OzetTahsilatSorgusu, OzetVadeSorgusu,
            OzetGecikenSorgusu};
}

namespace {

// A null currency becomes the empty string, so notes without a currency share one summary.
QString birimMetni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A null sum counts as 0; any other value goes through kurusFromDouble.
qint64 kurus(const QVariant &v)
{
    return v.isNull() ? 0 : kurusFromDouble(v.toDouble());
}

// Months from the month of |a| to the month of |b|.
int aylarArasi(const QDate &a, const QDate &b)
{
    return (b.year() - a.year()) * 12 + (b.month() - a.month());
}

} // namespace

GenelDurumHesabi::GenelDurumHesabi(fb::Database &db, const QDate &tarih)
    : m_db(db), m_sorgular(OzetSorgulari())
{
    m_sonuc.tarih = tarih;
}

GenelDurumHesabi::~GenelDurumHesabi() = default;

bool GenelDurumHesabi::bitti() const
{
    return m_adim >= m_sorgular.size();
}

// Finds the currency's summary or appends a new one. adim uses the reference for the current row
// only, since a later append may move the list's items.
ParaBirimiOzeti &GenelDurumHesabi::birim(const QVariant &deger)
{
    const QString b = birimMetni(deger);
    for (ParaBirimiOzeti &o : m_sonuc.birimler)
        if (o.birim == b)
            return o;
    m_sonuc.birimler.append(ParaBirimiOzeti{});
    m_sonuc.birimler.last().birim = b;
    return m_sonuc.birimler.last();
}

// Returns false only when no query is left. ilk is the first day of the window's oldest month: if
// OzetAySayisi were 6, a day of 15 March gives 1 October of the previous year.
bool GenelDurumHesabi::adim()
{
    if (m_adim >= m_sorgular.size())
        return false;
    const QString sql = m_sorgular.at(m_adim++);
    const QDate d = m_sonuc.tarih;
    const QDate ilk = AyBasi(d, -(OzetAySayisi - 1));

    fb::Query q(m_db);
    q.prepare(sql);
    // A parameter is bound only when the query names it, so queries without D or ILK still prepare
    // and open.
    if (q.paramNames().contains(QStringLiteral("D")))
        q.setParam(QStringLiteral("D"), d);
    if (q.paramNames().contains(QStringLiteral("ILK")))
        q.setParam(QStringLiteral("ILK"), ilk);
    q.open();

    if (sql == OzetParaBirimiSorgusu) {
        m_birimler = ParaBirimleri::satirlardan(q);
    } else if (sql == OzetAcikSorgusu) {
        const QDate haftaSonu = HaftaSonu(d);
        const QDate aySonu = AyBasi(d, 1).addDays(-1);
        while (q.next()) {
            ParaBirimiOzeti &o = birim(q.value(0));
            const QDate vade = q.value(1).toDate();
            const qint64 t = kurus(q.value(2));
            const int a = q.value(3).toInt();
            o.acik.ekle(t, a);
            // A note without a valid due date counts only in the open total.
            if (!vade.isValid())
                continue;
            // A note due 1 March, on a day of 15 March, is 14 days late and goes to 1-30. The
            // continue keeps overdue notes out of the today, week and month counts.
            if (vade < d) {
                o.gecikmis.ekle(t, a);
                o.yas[size_t(GecikmeDilimiBul(int(vade.daysTo(d))))].ekle(t, a);
                continue;
            }
            // These counts overlap: a note due today also counts in this week and this month.
            if (vade == d)
                o.bugun.ekle(t, a);
            if (vade <= haftaSonu)
                o.buHafta.ekle(t, a);
            if (vade <= aySonu)
                o.buAy.ekle(t, a);
            // A note due this month goes in slot 0 and next month's in slot 1. Notes beyond the
            // window are counted only above.
            const int ay = aylarArasi(d, vade);
            if (ay < OzetAySayisi)
                o.gelecekVade[size_t(ay)] += t;
        }
    } else if (sql == OzetTahsilatSorgusu || sql == OzetVadeSorgusu) {
        const bool tahsilat = sql == OzetTahsilatSorgusu;
        while (q.next()) {
            ParaBirimiOzeti &o = birim(q.value(0));
            const QDate gun = q.value(1).toDate();
            const int geri = aylarArasi(gun, d);
            if (!gun.isValid() || geri < 0 || geri >= OzetAySayisi)
                continue;
            // The window runs oldest first, so the day's own month (geri 0) is the last slot, and
            // geri OzetAySayisi-1 is slot 0.
            const size_t i = size_t(OzetAySayisi - 1 - geri);
            // Collected: the collections' amounts, or the down payments.
            const qint64 alinan = kurus(q.value(tahsilat ? 2 : 3));
            // Due amounts come only from the due-date query. Both queries add to aylikTahsilat, so
            // down payments count as collected in their due month.
            if (!tahsilat)
                o.aylikVade[i] += kurus(q.value(2));
            o.aylikTahsilat[i] += alinan;
            if (gun == d)
                o.tahsilBugun += alinan;
            if (geri == 0)
                o.tahsilBuAy += alinan;
            else if (geri == 1)
                o.tahsilGecenAy += alinan;
            // Late fees come only from collections, and only for the day's month.
            if (tahsilat && geri == 0)
                o.cezaBuAy += kurus(q.value(3));
        }
    } else if (sql == OzetGecikenSorgusu) {
        while (q.next()) {
            // Amounts are summed per currency and customer number. The earliest valid due date
            // seen is kept.
            Gecikme &g = m_gecikmeler[{birimMetni(q.value(0)), q.value(1).toInt()}];
            g.tutar += kurus(q.value(2));
            if (const QDate v = q.value(4).toDate(); v.isValid() && (!g.ilk.isValid() || v < g.ilk))
                g.ilk = v;
        }
    }
    q.close();
    // The top customers are chosen before bitir, which orders them.
    if (sql == OzetGecikenSorgusu)
        gecikenleriSec();
    // bitir runs once, on the step that uses up the query list.
    if (bitti())
        bitir();
    return true;
}

// Only positive overdue sums are listed. If the customer query finds no row, the customer is still
// listed, with an empty name and phones.
void GenelDurumHesabi::gecikenleriSec()
{
    // The largest overdue amounts of each currency, the customer's number
    // breaking ties; names and phones read for those only.
    QMap<QString, QList<GecikenMusteri>> birimde;
    for (auto it = m_gecikmeler.cbegin(); it != m_gecikmeler.cend(); ++it) {
        if (it.value().tutar <= 0)
            continue;
        GecikenMusteri m;
        m.birim = it.key().first;
        m.cariNo = it.key().second;
        m.gecikmis = it.value().tutar;
        m.enEskiVade = it.value().ilk;
        birimde[m.birim] << m;
    }
    m_gecikmeler.clear();
    fb::Query musteri(m_db);
    musteri.prepare(OzetMusteriSorgusu);
    for (QList<GecikenMusteri> &l : birimde) {
        // With 3 customers in a currency and a larger GecikenMusteriSayisi, n is 3 and all of them
        // are sorted and listed.
        const auto n = std::min<qsizetype>(GecikenMusteriSayisi, l.size());
        std::partial_sort(l.begin(), l.begin() + n, l.end(),
                          [](const GecikenMusteri &a, const GecikenMusteri &b) {
                              return a.gecikmis != b.gecikmis ? a.gecikmis > b.gecikmis
                                                              : a.cariNo.toInt() < b.cariNo.toInt();
                          });
        for (qsizetype i = 0; i < n; ++i) {
            GecikenMusteri m = l.at(i);
            musteri.setParam(QStringLiteral("CARI"), m.cariNo);
            musteri.open();
            if (musteri.next()) {
                m.adi = musteri.value(0).toString().trimmed();
                QStringList tel;
                // Columns 1 to 4 hold the phones. Empty ones are skipped, so two filled numbers
                // give "A, B".
                for (int k = 1; k <= 4; ++k)
                    if (const QString t = musteri.value(k).toString().trimmed(); !t.isEmpty())
                        tel << t;
                m.telefonlar = tel.join(QStringLiteral(", "));
            }
            musteri.close();
            m_sonuc.gecikenler << m;
        }
    }
}

void GenelDurumHesabi::hepsi()
{
    while (adim()) {
    }
}

void GenelDurumHesabi::bitir()
{
    // Only the currencies with something to show, in the one order of the
    // currencies: the table's, then the others by symbol, notes without a
    // currency last.
    QList<ParaBirimiOzeti> l;
    for (const ParaBirimiOzeti &o : std::as_const(m_sonuc.birimler))
        if (!o.bos())
            l << o;
    // Stable sorting keeps currencies that once ranks as equal in the order they were first met.
    std::stable_sort(l.begin(), l.end(),
                     [this](const ParaBirimiOzeti &a, const ParaBirimiOzeti &b) {
                         return m_birimler.once(a.birim, b.birim);
                     });
    m_sonuc.birimler = l;
    // The overdue customers in the order of the currency blocks.
    std::stable_sort(m_sonuc.gecikenler.begin(), m_sonuc.gecikenler.end(),
                     [this](const GecikenMusteri &a, const GecikenMusteri &b) {
                         return m_birimler.once(a.birim, b.birim);
                     });
}

// Runs every step in a row and returns the finished summary.
GenelDurum GenelDurumHesapla(TDm &dm, const QDate &tarih)
{
    GenelDurumHesabi h(dm.NVDB, tarih);
    h.hepsi();
    return h.sonuc();
}
