/*
 * Writes a grid's whole dataset into one .xlsx sheet through XlsxYazici, in three passes. First it
 * works out the sheet's columns from the header's visual order, skipping hidden columns and
 * splitting each per-currency column into one sheet column per currency. Then it fetches every
 * remaining row, writes the header and writes each row, typing every cell by its column's kind and
 * summing amounts per the row's BIRIM value. Last it writes one totals line per currency and
 * closes the file. A cancel from the callback, or a failed close, removes the file from disk.
 */
#include "gridaktarim.h"

#include "dataset.h"
#include "grid.h"
#include "para.h"
#include "parabirimleri.h"
#include "xlsxyazici.h"

#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

// A date column may hold a QDateTime; only its date part goes into the cell.
QDate tarihDegeri(const QVariant &v)
{
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

} // namespace

GridAktarimSonucu GridiXlsxYaz(DataGrid *grid, const QString &yol, const QString &sayfaAdi,
                               const std::function<bool(int, int)> &ilerleme)
{
    GridAktarimSonucu sonuc;
    Dataset *ds = grid->dataset();
    DatasetModel *model = grid->model();
    const QList<GridKolon> &kolonlar = model->kolonlar();
    const QHeaderView *baslik = grid->view()->horizontalHeader();
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(grid->view()->model());

    // The columns the grid shows, in the order it shows them; a column whose
    // rows hold an amount per currency becomes one column per currency.
    QList<int> sira;
    QStringList sutunBirimi;  // the currency of each sheet column ...
    QList<bool> birimliSutun; // ... when it is one currency's column
    // Walking visual positions and mapping each to its logical index gives the order the clerk
    // sees: if logical column 2 was dragged to the front, sira starts with 2.
    for (int v = 0; v < baslik->count(); ++v) {
        const int k = baslik->logicalIndex(v);
        if (k < 0 || k >= kolonlar.size() || grid->view()->isColumnHidden(k))
            continue;
        // A column is split only when it has both birimler and birimTutari. If birimler() returns
        // {"TL","USD"}, two sheet columns are added with the same k. An empty list gives one plain
        // column.
        const QStringList birimler = kolonlar[k].birimler && kolonlar[k].birimTutari
                                         ? kolonlar[k].birimler()
                                         : QStringList();
        if (birimler.isEmpty()) {
            sira.append(k);
            sutunBirimi.append(QString());
            birimliSutun.append(false);
        }
        for (const QString &b : birimler) {
            sira.append(k);
            sutunBirimi.append(b);
            birimliSutun.append(true);
        }
    }
    // birimKolonu indexes sira (a sheet column), not the model, and stays -1 when BIRIM is not
    // shown; totals still group by BIRIM through birimAlani.
    int birimKolonu = -1; // the currency column among them
    bool toplamVar = false;
    for (int i = 0; i < sira.size(); ++i) {
        const GridKolon &k = kolonlar[sira[i]];
        if (k.alan.compare(QLatin1String("BIRIM"), Qt::CaseInsensitive) == 0)
            birimKolonu = i;
        toplamVar |= k.toplam && k.tur == GridKolon::Para;
    }
    // The currency of a row for the totals: from BIRIM, shown or not.
    const int birimAlani = ds ? ds->fieldIndex(QStringLiteral("BIRIM")) : -1;

    // The whole list: what the grid has not fetched yet comes now.
    if (ds && ds->isOpen() && ds->canFetchMore())
        ds->fetchAll();
    const int satirSayisi = ds && ds->isOpen() ? ds->fetchedCount() : 0;
    // The proxy's sorted order is used only when it sorts and holds exactly as many rows as the
    // model; otherwise rows are written in dataset order.
    const bool siraliGorunum =
        proxy && proxy->sortColumn() >= 0 && proxy->rowCount() == model->rowCount();

    XlsxYazici y(yol, sayfaAdi);
    QStringList basliklar;
    for (int i = 0; i < sira.size(); ++i) {
        const GridKolon &k = kolonlar[sira[i]];
        const QString b = k.baslik.isEmpty() ? k.alan : k.baslik;
        // The caption falls back to the field name. A per-currency column gets its currency
        // appended, or " (birimsiz)" when the currency string is empty.
        basliklar << (!birimliSutun[i]           ? b
                      : sutunBirimi[i].isEmpty() ? b + QStringLiteral(" (birimsiz)")
                                                 : b + u' ' + sutunBirimi[i]);
    }
    y.baslikYaz(basliklar);

    // Sums per currency (one group, "", without a currency column), by column.
    QMap<QString, QHash<int, qint64>> toplamlar;
    for (int r = 0; r < satirSayisi; ++r) {
        const int satir = siraliGorunum ? proxy->mapToSource(proxy->index(r, 0)).row() : r;
        const QString birim =
            birimAlani >= 0 ? ds->value(satir, birimAlani).toString().trimmed() : QString();
        // Indexing the map creates the group even when the row adds nothing, so every currency met
        // in the rows gets a totals line. Without a BIRIM field every row falls into the "" group.
        QHash<int, qint64> &grup = toplamlar[birim];
        for (int i = 0; i < sira.size(); ++i) {
            const GridKolon &k = kolonlar[sira[i]];
            if (birimliSutun[i]) {
                // A per-currency cell is written only when birimTutari returns a value for that
                // currency; otherwise the cell stays empty.
                if (const std::optional<qint64> kurus = k.birimTutari(satir, sutunBirimi[i])) {
                    y.para(i, *kurus);
                    if (k.toplam)
                        grup[i] += *kurus;
                }
                continue;
            }
            const QVariant v = model->ham(satir, sira[i]);
            switch (k.tur) {
            case GridKolon::Para:
                if (!v.isNull()) {
                    // Amounts are turned into integer kuruş before writing and summing, so the
                    // totals add whole numbers instead of doubles.
                    const qint64 kurus = kurusFromDouble(v.toDouble());
                    y.para(i, kurus);
                    if (k.toplam)
                        grup[i] += kurus;
                }
                break;
            case GridKolon::Tarih:
                if (!v.isNull())
                    y.tarih(i, tarihDegeri(v));
                break;
            case GridKolon::TamSayi:
                if (!v.isNull()) {
                    bool ok = false;
                    // A value that does not convert to a whole number is written as text instead
                    // of being lost.
                    const qlonglong n = v.toLongLong(&ok);
                    if (ok)
                        y.sayi(i, double(n), XlsxYazici::Bicim::TamSayi);
                    else
                        y.metin(i, v.toString());
                }
                break;
            case GridKolon::EvetHayir:
                // Only the exact string "E" becomes "Evet"; anything else, null included, is
                // written as "Hayır".
                y.metin(i, v.toString() == QLatin1String("E") ? QStringLiteral("Evet")
                                                              : QStringLiteral("Hayır"));
                break;
            case GridKolon::DurumIkonu:
            case GridKolon::SenetDurumu:
                // The word the grid shows beside its icon.
                y.metin(i, model->data(model->index(satir, sira[i]), Qt::ToolTipRole).toString());
                break;
            default:
                if (!v.isNull())
                    y.metin(i, v.toString());
                break;
            }
        }
        y.sonrakiSatir();
        // The callback runs every 2000 rows; with 5000 rows it is called at 2000 and 4000 but not
        // at the end. A false answer closes the writer, deletes the partial file and reports
        // iptal.
        if (ilerleme && (r + 1) % 2000 == 0 && !ilerleme(r + 1, satirSayisi)) {
            y.kapat();
            QFile::remove(yol);
            sonuc.iptal = true;
            return sonuc;
        }
    }
    // The list is finished before the totals so the totals sit under it.
    y.listeyiBitir();

    if (toplamVar) {
        QList<int> toplananlar;
        for (int i = 0; i < sira.size(); ++i)
            if (kolonlar[sira[i]].toplam && kolonlar[sira[i]].tur == GridKolon::Para)
                toplananlar << i;
        // One line per currency, in the one order of the currencies.
        const ParaBirimleri birimler =
            ds && birimAlani >= 0 ? ParaBirimleri::oku(ds->database()) : ParaBirimleri();
        // Currency order comes from ParaBirimleri, read from the database only when the dataset
        // has a BIRIM field; otherwise a default-constructed ParaBirimleri orders the keys.
        const QStringList sirali = birimler.sirala(toplamlar.keys());
        QList<XlsxYazici::Toplam> satirlar;
        for (const QString &b : sirali)
            satirlar.append({b, toplamlar.value(b)});
        // The last argument tells the writer whether the lines are per currency or a single
        // unlabelled one.
        y.toplamlariYaz(toplananlar, birimKolonu, birimAlani >= 0, satirlar);
    }
    // On a failed close the writer's error is kept in sonuc.hata, the file is removed and tamam
    // stays false.
    if (!y.kapat(&sonuc.hata)) {
        QFile::remove(yol);
        return sonuc;
    }
    sonuc.tamam = true;
    sonuc.satirSayisi = satirSayisi;
    return sonuc;
}
