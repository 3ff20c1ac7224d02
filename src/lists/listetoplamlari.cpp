/*
 * Per-currency sums of money columns for the list templates. NotToplamlari walks every row of a
 * dataset and adds each requested field into a BirimliToplam keyed by the row's BIRIM.
 * TahsilatToplamlari merges two such sums into the collection list's three columns.
 * ToplamListesiDoldur rewrites the ToplamList source from a BirimliToplam, so it runs after the
 * window's queries are open.
 */
#include "listetoplamlari.h"

#include "dataset.h"
#include "reportdatasource.h"

const QString ToplamListAdi = QStringLiteral("ToplamList");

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

BirimliToplam NotToplamlari(Dataset &ds, const QStringList &alanlar)
{
    // One column per requested field, in the same order; a closed dataset gives this empty result.
    BirimliToplam t(int(alanlar.size()));
    if (!ds.isOpen())
        return t;
    const int satirlar = ds.recordCount();
    // Without a BIRIM field, b stays empty and every row is added under one empty currency key.
    const int birim = ds.fieldIndex(QStringLiteral("BIRIM"));
    QList<int> kolonlar;
    for (const QString &a : alanlar)
        kolonlar << ds.fieldIndex(a);
    for (int r = 0; r < satirlar; ++r) {
        const QString b = birim >= 0 ? ds.value(r, birim).toString() : QString();
        for (int k = 0; k < kolonlar.size(); ++k) {
            // A field the dataset lacks (index -1) or a NULL value adds 0, so column k still lines
            // up with alanlar[k].
            const QVariant v = kolonlar[k] >= 0 ? ds.value(r, kolonlar[k]) : QVariant();
            t.ekle(b, k, v.isNull() ? 0 : kurusFromDouble(v.toDouble()));
        }
    }
    return t;
}

BirimliToplam TahsilatToplamlari(Dataset &tahsilatlar, Dataset &pesinatlar)
{
    const BirimliToplam tah = NotToplamlari(tahsilatlar, {QStringLiteral("TUTAR")});
    const BirimliToplam pes = NotToplamlari(pesinatlar, {QStringLiteral("TAHSIL")});
    // Column 0 holds the collections, 1 the down payments and 2 both. For example, TL with 444,10
    // collected and 100,00 down gives 444,10, 100,00 and 544,10.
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
    kaynak.open();
    // Cleared first so that a second preview does not keep the previous run's rows.
    kaynak.clear();
    const QStringList alanlar = kaynak.fieldNames();
    for (const QString &b : toplam.birimler()) {
        const int r = kaynak.appendRow();
        kaynak.setValue(r, alanlar.value(0), b);
        // Field 0 takes the currency and column k goes to field k+1; the bound stops at the last
        // field when the totals have more columns than the source has fields.
        for (int k = 0; k < toplam.sutunSayisi() && k + 1 < alanlar.size(); ++k)
            kaynak.setValue(r, alanlar.at(k + 1), kurusToDouble(toplam.toplam(b, k)));
    }
    // With no currency there is no current row (-1).
    kaynak.setCurrentRow(kaynak.rowCount() > 0 ? 0 : -1);
}
