#pragma once

#include "form.h"
#include "toplutahsilat.h"

#include <QAbstractTableModel>
#include <QVariant>

#include <memory>
#include <vector>

class ParaEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
class ReportEngine;
} // namespace Rapor
class DatasetKaynagi;

// The split of a lump payment as its grid shows it: one row per open note of the currency.
// The tick and the amount paid are the clerk's; a change is passed on as a signal and the
// window proposes the split again from it.
class TopluTahsilatModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolon
    {
        Sec,
        FisNo,
        Taksit,
        Vade,
        Kalan,
        GecikmeGun,
        Ceza,
        Odenen,
        KalanSonra,
        KolonSayisi
    };

    using QAbstractTableModel::QAbstractTableModel;

    const QVector<TopluSatir> &satirlar() const { return m_satirlar; }
    void setSatirlar(const QVector<TopluSatir> &satirlar, const QString &birim);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Sec takes a check state, Ödenen an amount ("1.234,50"); anything else is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void secimDegisti(qint64 senetNo, bool secili);
    void odenenDegisti(qint64 senetNo, qint64 kurus);

private:
    QVector<TopluSatir> m_satirlar;
    QString m_birim;
};

// "Toplu Tahsilat": one payment of the customer that is current in Dm->CariTB, spread over his
// open notes of one currency, oldest due first, each note's penalty before its principal. The
// clerk may untick a note or type what a row gets; the rest flows over the others. The save
// (TopluTahsilatiYaz) writes every collection under one receipt number, then the receipt
// "TopluMakbuz" is shown for printing. Another seat's collection meanwhile brings the fresh
// figures and a new split.
class TTopluTahsilForm : public KForm
{
    Q_OBJECT
public:
    explicit TTopluTahsilForm(QWidget *parent = nullptr);
    ~TTopluTahsilForm() override;

    TarihEdit *TarihEdit1() const { return m_tarih; }
    QLineEdit *MakbuzEdit() const { return m_makbuz; }
    QComboBox *BirimCombo() const { return m_birim; }
    ParaEdit *TutarEdit() const { return m_tutar; }
    QLineEdit *AciklamaEdit() const { return m_aciklama; }
    QCheckBox *CezaKutusu() const { return m_cezaKutusu; }
    QTableView *Grid() const { return m_grid; }
    TopluTahsilatModel *Model() const { return m_model; }
    QLabel *musteriLabel() const { return m_musteri; }
    QLabel *acikLabel() const { return m_acikLbl; }
    QLabel *dagitilanLabel() const { return m_dagitilanLbl; }
    QLabel *farkLabel() const { return m_farkLbl; }
    QPushButton *KaydetBtn() const { return m_kaydetBtn; }
    QPushButton *VazgecBtn() const { return m_vazgecBtn; }
    // True once the payment has been written.
    bool kaydedildi() const { return m_kaydedildi; }
    // The split as it stands.
    const TopluTahsilatOnerisi &oneri() const { return m_oneri; }

    void KaydetBtnClick();

    // The receipt of a lump payment (the rows written, under its number), shown for printing.
    static void MakbuzuGoster(Rapor::ReportEngine &rapor, Rapor::MemoryDataSource &satirlar,
                              Rapor::MemoryDataSource &baslik, const QVector<TopluSatir> &yazilan,
                              const QString &makbuzNo, const QDate &tarih, const QString &birim,
                              const QString &aciklama, QWidget *parent);

protected:
    void FormShow() override;

private:
    TopluTahsilatGirdisi girdi() const;
    // Proposes the split again from the entries and the clerk's changes.
    void yenidenOner();
    void birimleriDoldur();
    void birimDegisti();

    QVariant m_cariNo;
    QVector<AcikSenet> m_senetler;
    QSet<qint64> m_secilmeyenler;
    QHash<qint64, qint64> m_elle;
    TopluTahsilatOnerisi m_oneri;
    QString m_onerilenMakbuz;
    bool m_kaydedildi = false;
    bool m_dolduruluyor = false;

    QLabel *m_musteri;
    TarihEdit *m_tarih;
    QLineEdit *m_makbuz;
    QComboBox *m_birim;
    ParaEdit *m_tutar;
    QLineEdit *m_aciklama;
    QCheckBox *m_cezaKutusu;
    TopluTahsilatModel *m_model;
    QTableView *m_grid;
    QLabel *m_acikLbl;
    QLabel *m_dagitilanLbl;
    QLabel *m_farkLbl;
    QPushButton *m_kaydetBtn;
    QPushButton *m_vazgecBtn;

    std::unique_ptr<Rapor::ReportEngine> m_rapor;
    std::vector<std::unique_ptr<DatasetKaynagi>> m_kaynaklar;
    std::unique_ptr<Rapor::MemoryDataSource> m_makbuzSatirlari;
    std::unique_ptr<Rapor::MemoryDataSource> m_makbuzBasligi;
};

// The lump payment of the customer current in Dm->CariTB, when he has an open note; otherwise
// says so.
void TopluTahsilatAc(QWidget *parent);
