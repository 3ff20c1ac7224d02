/*
 * Adapts a Dataset to the report engine's data source interface, mapping report field names to
 * dataset columns and caching each lookup for as long as the dataset's column list stays the same.
 * DmRaporKaynaklari builds one DatasetKaynagi per report dataset of the data module, owns them
 * all, and adds the chosen ones to a ReportEngine. KapaliKalsin gathers the datasets of a report's
 * sources that are closed when it is constructed and passes them to its base, KapatSonra.
 */
#include "datasetkaynagi.h"

#include "dataset.h"

#include <QHash>

DatasetKaynagi::DatasetKaynagi(const QString &ad, Dataset *dataset, const QStringList &alanlar)
    : m_ad(ad), m_dataset(dataset), m_alanlar(alanlar)
{}

QStringList DatasetKaynagi::fieldNames() const
{
    // A non-empty visible-field list takes precedence over the dataset's own columns, even when
    // the dataset is open.
    if (!m_alanlar.isEmpty())
        return m_alanlar;
    const QStringList kolonlar = m_dataset ? m_dataset->fieldNames() : QStringList();
    // The expected list from setBeklenenAlanlar is offered only while the dataset is closed and
    // reports no columns.
    if (kolonlar.isEmpty() && !isOpen())
        return m_beklenen;
    return RaporAlanAdlari(kolonlar);
}

QStringList RaporAlanAdlari(const QStringList &kolonlar)
{
    QStringList adlar;
    // Repeats are counted per upper-cased name, so case does not matter: ID, Id, ID becomes ID,
    // Id1, ID2.
    QHash<QString, int> kacinci;
    for (const QString &k : kolonlar) {
        const int n = kacinci.value(k.toUpper(), 0);
        kacinci.insert(k.toUpper(), n + 1);
        adlar << (n == 0 ? k : k + QString::number(n));
    }
    return adlar;
}

int DatasetKaynagi::kolon(const QString &alan) const
{
    // The dataset's own lookup is tried first. Only when it fails are the numbered names
    // (SENET_NO1) matched, ignoring case, and their position is used as the column.
    const int i = m_dataset->fieldIndex(alan);
    if (i >= 0)
        return i;
    const QStringList adlar = RaporAlanAdlari(m_dataset->fieldNames());
    for (int k = 0; k < adlar.size(); ++k)
        if (adlar.at(k).compare(alan, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

bool DatasetKaynagi::isOpen() const
{
    return m_dataset && m_dataset->isOpen();
}

bool DatasetKaynagi::open()
{
    if (!m_dataset)
        return false;
    if (!m_dataset->isOpen())
        m_dataset->open();
    return m_dataset->isOpen();
}

int DatasetKaynagi::rowCount() const
{
    return isOpen() ? m_dataset->recordCount() : 0;
}

int DatasetKaynagi::currentRow() const
{
    return isOpen() ? m_dataset->recNo() : -1;
}

QVariant DatasetKaynagi::value(int row, const QString &field) const
{
    if (!isOpen())
        return {};
    const QStringList kolonlar = m_dataset->fieldNames();
    // When the dataset's columns differ from the ones the cache was filled against, the cache is
    // emptied. This stops a select re-run with other columns from reusing old indexes.
    if (kolonlar != m_kolonAdlari) {
        m_kolonAdlari = kolonlar;
        m_kolonlar.clear();
    }
    int col = -1;
    // A miss is stored as -1 as well, whether the field is hidden or unknown, so each name is
    // resolved once per column layout.
    if (const int *bulunan = m_kolonlar.find(field)) {
        col = *bulunan;
    } else {
        // Hidden fields stay hidden even when the dataset has them.
        const bool gizli = !m_alanlar.isEmpty() && !m_alanlar.contains(field, Qt::CaseInsensitive);
        col = gizli ? -1 : kolon(field);
        m_kolonlar.insert(field, col);
    }
    if (col < 0 || row < 0 || row >= m_dataset->recordCount())
        return {};
    return m_dataset->value(row, col);
}

#include "dm.h"
#include "reportengine.h"

DmRaporKaynaklari::DmRaporKaynaklari(const TDm &dm)
{
    for (const RaporVeriKumesi &r : dm.raporVeriKumeleri())
        m_kaynaklar.append(new DatasetKaynagi(r.ad, r.kaynak, r.gorunurAlanlar));
}

DmRaporKaynaklari::~DmRaporKaynaklari()
{
    // The sources are deleted here, so any ReportEngine they were added to through ekle must stop
    // using them before this object goes.
    qDeleteAll(m_kaynaklar);
}

void DmRaporKaynaklari::ekle(Rapor::ReportEngine &rapor, const QStringList &adlar) const
{
    for (DatasetKaynagi *k : m_kaynaklar)
        if (adlar.isEmpty() || adlar.contains(k->name(), Qt::CaseInsensitive))
            rapor.addDataSource(k);
}

DatasetKaynagi *DmRaporKaynaklari::kaynak(const QString &ad) const
{
    for (DatasetKaynagi *k : m_kaynaklar)
        if (k->name().compare(ad, Qt::CaseInsensitive) == 0)
            return k;
    return nullptr;
}

namespace {
QList<Dataset *> kapaliOlanlar(const Rapor::ReportEngine &rapor)
{
    QList<Dataset *> kapali;
    // Only DatasetKaynagi sources that still have a dataset are checked; other source types fail
    // the dynamic_cast.
    for (Rapor::ReportDataSource *k : rapor.dataSources())
        if (auto *d = dynamic_cast<DatasetKaynagi *>(k); d && d->dataset() && !d->isOpen())
            kapali << d->dataset();
    return kapali;
}
} // namespace

KapaliKalsin::KapaliKalsin(const Rapor::ReportEngine &rapor) : KapatSonra(kapaliOlanlar(rapor)) {}
