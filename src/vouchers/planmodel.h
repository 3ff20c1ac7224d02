#pragma once

#include "plan.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVector>

// The in-memory plan table of the voucher window, as the grid shows it.
class PlanModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolon
    {
        SNo,
        Vade,
        Tutar,
        Odenen,
        Kalan,
        Taksit,
        Birim,
        Aciklama,
        OzelAciklama,
        KolonSayisi
    };

    explicit PlanModel(QObject *parent = nullptr);

    const QVector<PlanSatiri> &satirlar() const { return m_satirlar; }
    void setSatirlar(const QVector<PlanSatiri> &satirlar);
    void bosalt();
    PlanToplamlari toplamlar() const { return planToplamlari(m_satirlar); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Vade takes a date (or its d.M.yyyy text), Tutar an amount ("1.234,50" or a number of
    // lira), Özel Açıklama a text. Anything that is not a valid value is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void toplamlarDegisti();

private:
    QVector<PlanSatiri> m_satirlar;
};

// Money typed the way the program shows it: "." thousands, "," decimals, at most two.
bool paraMetniCoz(const QString &metin, qint64 *kurus);

// The editors of the plan grid: date and money fields that accept only their own kind.
class PlanDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};

// The plan grid with its footer: "Toplam" and the sums of Tutar, Ödenen and
// Kalan in the plan's currency.
class PlanGrid : public QWidget
{
    Q_OBJECT
public:
    PlanGrid(PlanModel *model, QWidget *parent = nullptr);

    QTableView *view() const;
    PlanModel *model() const { return m_model; }
    // Stores a cell that is still being edited.
    void duzenlemeyiBitir();
    // Drops a cell edit in progress; false when no cell was being edited.
    bool duzenlemedenVazgec();
    // What the footer shows under a column: the sums under Tutar, Ödenen and
    // Kalan, "Toplam" under S.No and the plan's currency under P.Birim.
    QString altToplamMetni(int kolon) const;

private:
    class Gorunum;
    class AltBilgi;
    Gorunum *m_view;
    PlanModel *m_model;
    AltBilgi *m_altBilgi;
};
