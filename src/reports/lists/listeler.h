#pragma once

#include "para.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class Dataset;
namespace Rapor {
class MemoryDataSource;
}

// The rules of the due-date list, the collection list and the instalment
// analyses, without windows: their select texts (every outside value is a
// bound parameter) and the checks of the typed dates.

// The due-date list: the open notes due on the date, or on or before it; the
// date is the parameter VADE. Grouped by currency (in the order of the
// currency table), then ordered by voucher, customer and due date.
enum class VadeSecimi
{
    Tarihinde,
    TarihindenOnce
};
QString VadeListesiSorgusu(VadeSecimi secim);
// What the list's heading says of the choice: the variable VADE_SECIMI.
QString VadeSecimiMetni(VadeSecimi secim);

// The collection list: the collections of a date range joined with their
// notes, and the down-payment notes due in the range; the bounds are the
// parameters ILK and SON, both inclusive. Both are grouped by currency (in
// the order of the currency table), then in date order.
extern const QString TahsilatListesiSorgusu;
extern const QString PesinatListesiSorgusu;

// The first message the collection list gives for two typed dates, in the
// order it checks them; empty when the range may be listed.
QString TarihAraligiHatasi(const QString &ilk, const QString &son);

// The status filter of the instalment analyses.
enum class TaksitFiltresi
{
    Tum,
    Odenmis,
    Odenmemis,
    VadesiGecmis
};

// The select of a filter: the customer (parameter CARI_NO) in the customer
// window, the currency (BIRIM) and, for the overdue notes, today (BUGUN).
// Ordered by due date.
QString TaksitAnaliziSorgusu(TaksitFiltresi filtre, bool musteriyeOzel);

// What the templates print for the filter in force: the variable SEKIL.
QString TaksitFiltresiSekli(TaksitFiltresi filtre);

// ------------------------------------------------------------ per currency

// The data source of the per-currency totals that the list templates print
// and a shop's own templates may use: one row per currency, in the order of
// the list's rows, with the field BIRIM and one sum per column.
extern const QString ToplamListAdi;
// Its fields in the due-date list and the analyses: BIRIM, TUTAR, TAHSIL, KALAN.
QStringList NotToplamAlanlari();
// Its fields in the collection list: BIRIM, TAHSILAT (collections), PESINAT
// (down payments), GENEL (the two together).
QStringList TahsilatToplamAlanlari();

// The sums of the money fields |alanlar| over every row of |ds| (the rest is
// fetched first), per currency (the field BIRIM); column i sums alanlar[i].
BirimliToplam NotToplamlari(Dataset &ds, const QStringList &alanlar);
// The collection list's totals: TUTAR of the collections, TAHSIL of the down
// payments, and their sum, per currency.
BirimliToplam TahsilatToplamlari(Dataset &tahsilatlar, Dataset &pesinatlar);
// The per-currency totals source of a list, empty, with the description the
// designer's field list shows: of notes (NotToplamAlanlari) or of the
// collection list (TahsilatToplamAlanlari).
std::unique_ptr<Rapor::MemoryDataSource> ToplamListesi(bool tahsilatListesi);
// Fills |kaynak| (fields BIRIM and one per column) with one row per currency.
void ToplamListesiDoldur(Rapor::MemoryDataSource &kaynak, const BirimliToplam &toplam);
