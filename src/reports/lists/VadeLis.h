#pragma once

#include "form.h"

#include <memory>

class DmRaporKaynaklari;
class QPushButton;
class QRadioButton;
class QToolButton;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
class ReportEngine;
} // namespace Rapor

// The due-date list ("Vade Listesi"): the open notes of all customers due on
// a date, or on or before it, printed through the template "VadeLis". The
// rows go through the data module's SorQR, open only while the preview is.
class TVadeLisForm : public KForm
{
    Q_OBJECT
public:
    explicit TVadeLisForm(QWidget *parent = nullptr);
    ~TVadeLisForm() override;

    TarihEdit *VadeTarihiEdit() const { return m_vadeTarihi; }
    QRadioButton *TarihindeRadio() const { return m_tarihinde; }
    QRadioButton *TarihindenOnceRadio() const { return m_oncesi; }
    QPushButton *OnizlemeBtn() const { return m_onizlemeBtn; }
    QToolButton *TasarimBtn() const { return m_tasarimBtn; }
    QPushButton *VazgecBtn() const { return m_vazgecBtn; }

    // The window's report object: FirmaList, SorList, the per-currency totals
    // ToplamList and the variables VADE_TARIHI and VADE_SECIMI.
    Rapor::ReportEngine &Report1() { return *m_rapor; }
    // The heading's texts: the date as typed, and the choice.
    QString VadeSecimi() const;

    void OnizlemeBtnClick();
    void TasarimBtnClick();

protected:
    void FormShow() override;

private:
    TarihEdit *m_vadeTarihi;
    QRadioButton *m_tarihinde;
    QRadioButton *m_oncesi;
    QPushButton *m_onizlemeBtn;
    QToolButton *m_tasarimBtn;
    QPushButton *m_vazgecBtn;
    std::unique_ptr<DmRaporKaynaklari> m_kaynaklar;
    std::unique_ptr<Rapor::MemoryDataSource> m_toplamlar;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
};
