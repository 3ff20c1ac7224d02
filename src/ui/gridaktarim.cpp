#include "gridaktarim.h"

#include "dataset.h"
#include "grid.h"
#include "para.h"
#include "xlsxyazici.h"

#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

QDate tarihDegeri(const QVariant &v)
{
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// A text in a formula: between double quotes, each quote doubled.
QString formulMetni(const QString &s)
{
    QString t = s;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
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

    // The columns the grid shows, in the order it shows them.
    QList<int> sira;
    for (int v = 0; v < baslik->count(); ++v) {
        const int k = baslik->logicalIndex(v);
        if (k >= 0 && k < kolonlar.size() && !grid->view()->isColumnHidden(k))
            sira.append(k);
    }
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
    const bool siraliGorunum =
        proxy && proxy->sortColumn() >= 0 && proxy->rowCount() == model->rowCount();

    XlsxYazici y(yol, sayfaAdi);
    QStringList basliklar;
    for (int k : std::as_const(sira))
        basliklar << (kolonlar[k].baslik.isEmpty() ? kolonlar[k].alan : kolonlar[k].baslik);
    y.baslikYaz(basliklar);

    // Sums per currency (one group, "", without a currency column), by column.
    QMap<QString, QHash<int, qint64>> toplamlar;
    for (int r = 0; r < satirSayisi; ++r) {
        const int satir = siraliGorunum ? proxy->mapToSource(proxy->index(r, 0)).row() : r;
        const QString birim =
            birimAlani >= 0 ? ds->value(satir, birimAlani).toString().trimmed() : QString();
        QHash<int, qint64> &grup = toplamlar[birim];
        for (int i = 0; i < sira.size(); ++i) {
            const GridKolon &k = kolonlar[sira[i]];
            const QVariant v = model->ham(satir, sira[i]);
            switch (k.tur) {
            case GridKolon::Para:
                if (!v.isNull()) {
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
                    const qlonglong n = v.toLongLong(&ok);
                    if (ok)
                        y.sayi(i, double(n), XlsxYazici::Bicim::TamSayi);
                    else
                        y.metin(i, v.toString());
                }
                break;
            case GridKolon::EvetHayir:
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
        if (ilerleme && (r + 1) % 2000 == 0 && !ilerleme(r + 1, satirSayisi)) {
            y.kapat();
            QFile::remove(yol);
            sonuc.iptal = true;
            return sonuc;
        }
    }
    y.listeyiBitir();

    if (toplamVar) {
        y.sonrakiSatir();                         // one empty row between the list and its totals
        const int ilk = 2, son = satirSayisi + 1; // the list's rows in the sheet
        if (toplamlar.isEmpty())
            toplamlar.insert(QString(), {});
        const bool birimli = birimAlani >= 0;
        for (auto g = toplamlar.cbegin(); g != toplamlar.cend(); ++g) {
            const bool etiketYeri = !(kolonlar[sira.value(0)].toplam);
            if (etiketYeri)
                y.metin(0,
                        birimli && birimKolonu < 0 && !g.key().isEmpty()
                            ? QStringLiteral("Toplam %1").arg(g.key())
                            : QStringLiteral("Toplam"),
                        true);
            if (birimKolonu > 0 && birimli)
                y.metin(birimKolonu, g.key(), true);
            for (int i = 0; i < sira.size(); ++i) {
                const GridKolon &k = kolonlar[sira[i]];
                if (!k.toplam || k.tur != GridKolon::Para)
                    continue;
                const QString aralik =
                    QStringLiteral("%1%2:%1%3").arg(XlsxYazici::kolonHarfi(i)).arg(ilk).arg(son);
                QString formul;
                if (!birimli) {
                    // Sums only the rows the autofilter lets through.
                    formul = QStringLiteral("SUBTOTAL(109,%1)").arg(aralik);
                } else if (birimKolonu >= 0) {
                    const QString birimAraligi = QStringLiteral("%1%2:%1%3")
                                                     .arg(XlsxYazici::kolonHarfi(birimKolonu))
                                                     .arg(ilk)
                                                     .arg(son);
                    formul = QStringLiteral("SUMIF(%1,%2,%3)")
                                 .arg(birimAraligi, formulMetni(g.key()), aralik);
                }
                const qint64 toplam = g.value().value(i);
                if (formul.isEmpty())
                    y.para(i, toplam, true);
                else
                    y.toplamFormulu(i, formul, toplam);
            }
            y.sonrakiSatir();
        }
    }
    if (!y.kapat(&sonuc.hata)) {
        QFile::remove(yol);
        return sonuc;
    }
    sonuc.tamam = true;
    sonuc.satirSayisi = satirSayisi;
    return sonuc;
}
