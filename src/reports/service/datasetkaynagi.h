#pragma once

#include "dataset.h"
#include "reportdatasource.h"

#include <QPointer>

class Dataset;

// A dataset of the data module seen by reports under a name, with all its
// fields or only the listed ones. Opening it opens the dataset; the report
// never closes it. A column name that a select returns twice (a join of two
// tables with the same key) is seen the second time with "1" appended:
// SENET_NO, then SENET_NO1.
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
    // The fields offered while the dataset has not run its select yet (the
    // designer's field list before anything was listed); once it has, its
    // own columns.
    void setBeklenenAlanlar(const QStringList &alanlar) { m_beklenen = alanlar; }

private:
    int kolon(const QString &alan) const;

    QString m_ad;
    QPointer<Dataset> m_dataset;
    QStringList m_alanlar;
    QStringList m_beklenen;
    // Columns of the field names asked for, while the dataset keeps the
    // columns they were found among (a report reads the same few fields per row).
    mutable QStringList m_kolonAdlari;
    mutable Rapor::NameCache<int> m_kolonlar;
};

// The dataset's column names as reports see them: a repeated name takes the
// number of its repetition ("SENET_NO", "SENET_NO1").
QStringList RaporAlanAdlari(const QStringList &kolonlar);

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

// The report's datasets that are closed when a command starts are closed
// again when it ends: the engine opens what a template reads and leaves it open.
class KapaliKalsin : public KapatSonra
{
public:
    explicit KapaliKalsin(const Rapor::ReportEngine &rapor);
};
