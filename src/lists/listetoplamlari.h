#pragma once

#include "para.h"

#include <QString>
#include <QStringList>

#include <memory>

class Dataset;
namespace Rapor {
class MemoryDataSource;
}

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
