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
