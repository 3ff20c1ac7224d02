#pragma once

#include "form.h"
#include "listeler.h"

#include <memory>

class DmRaporKaynaklari;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
class ReportEngine;
} // namespace Rapor

// The statement of account ("Cari Hesap Ekstresi") of the customer selected
// in the main window: every movement of a date range per currency with the
// balance brought forward and a running balance, on screen and through the
// template "Ekstre". The lines are computed from the vouchers', notes' and
// collections' rows each time they are listed.
class TEkstreForm : public KForm
{
    Q_OBJECT
public:
    explicit TEkstreForm(QWidget *parent = nullptr);
    ~TEkstreForm() override;

    QLabel *MusteriLbl() const { return m_musteri; }
    TarihEdit *IlkTarihEdit() const { return m_ilk; }
    TarihEdit *SonTarihEdit() const { return m_son; }
    QTableView *Liste() const { return m_liste; }
    QPushButton *ListeleBtn() const { return m_listeleBtn; }
    QPushButton *OnizlemeBtn() const { return m_onizlemeBtn; }
    QToolButton *TasarimBtn() const { return m_tasarimBtn; }
    QPushButton *KapatBtn() const { return m_kapatBtn; }

    // The lines listed last, as the template prints them (EkstreList).
    const QList<EkstreSatiri> &Satirlar() const { return m_satirlar; }
    // The window's report object: FirmaList, CariList, EkstreList and the
    // variable TARIH_ARALIGI.
    Rapor::ReportEngine &Report1() { return *m_rapor; }
    QString TarihAraligi() const;

    // Reads the movements again and lists the range; false (after the
    // message) when the dates are not a range.
    bool ListeleBtnClick();
    void OnizlemeBtnClick();
    void TasarimBtnClick();

protected:
    void FormShow() override;

private:
    void tabloyuDoldur();

    QVariant m_cariNo;
    QList<EkstreSatiri> m_satirlar;
    QLabel *m_musteri;
    TarihEdit *m_ilk;
    TarihEdit *m_son;
    QTableView *m_liste;
    QStandardItemModel *m_model;
    QPushButton *m_listeleBtn;
    QPushButton *m_onizlemeBtn;
    QToolButton *m_tasarimBtn;
    QPushButton *m_kapatBtn;
    std::unique_ptr<DmRaporKaynaklari> m_kaynaklar;
    std::unique_ptr<Rapor::MemoryDataSource> m_ekstreList;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
};

// The fields of EkstreList, in order.
QStringList EkstreAlanlari();
