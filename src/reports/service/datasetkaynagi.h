#pragma once

#include "reportdatasource.h"

#include <QPointer>

class Dataset;

// A dataset of the data module seen by reports under a name, with all its
// fields or only the listed ones. Opening it opens the dataset; the report
// never closes it.
class DatasetKaynagi : public Rapor::ReportDataSource
{
public:
    DatasetKaynagi(const QString &ad, Dataset *dataset, const QStringList &alanlar = {});

    QString name() const override { return m_ad; }
    QStringList fieldNames() const override;
    bool isOpen() const override;
    bool open() override;
    int rowCount() const override;
    int currentRow() const override;
    QVariant value(int row, const QString &field) const override;

    Dataset *dataset() const { return m_dataset; }

private:
    QString m_ad;
    QPointer<Dataset> m_dataset;
    QStringList m_alanlar;
};

class TDm;
namespace Rapor {
class ReportEngine;
}

// The data module's report datasets (FirmaList, AyarList, CariList, ...) as
// data sources of one report object; they live as long as this object.
class DmRaporKaynaklari
{
public:
    explicit DmRaporKaynaklari(const TDm &dm);
    ~DmRaporKaynaklari();

    // Adds the named sources (all of them when |adlar| is empty) to |rapor|.
    void ekle(Rapor::ReportEngine &rapor, const QStringList &adlar = {}) const;
    DatasetKaynagi *kaynak(const QString &ad) const;

private:
    QList<DatasetKaynagi *> m_kaynaklar;
};
