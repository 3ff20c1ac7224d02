#pragma once

#include "listeform.h"

#include <memory>

class QPushButton;
class QRadioButton;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
} // namespace Rapor

// The due-date list ("Vade Listesi"): the open notes of all customers due on
// a date, or on or before it, printed through the template "VadeLis". The
// rows go through the data module's SorQR, open only while the preview is.
class TVadeLisForm : public KListeForm
{
    Q_OBJECT
public:
    explicit TVadeLisForm(QWidget *parent = nullptr);
    ~TVadeLisForm() override;

    TarihEdit *VadeTarihiEdit() const { return m_vadeTarihi; }
    QRadioButton *TarihindeRadio() const { return m_tarihinde; }
    QRadioButton *TarihindenOnceRadio() const { return m_oncesi; }
    QPushButton *OnizlemeBtn() const { return yazdirDugmesi(); }
    QPushButton *VazgecBtn() const { return kapatDugmesi(); }

    // Its report object (Report1) holds FirmaList, SorList, the per-currency totals
    // ToplamList and the variables VADE_TARIHI and VADE_SECIMI.
    // The heading's texts: the date as typed, and the choice.
    QString VadeSecimi() const;

    void OnizlemeBtnClick();

protected:
    void yazdirKomutu() override { OnizlemeBtnClick(); }
    void FormShow() override;

private:
    TarihEdit *m_vadeTarihi;
    QRadioButton *m_tarihinde;
    QRadioButton *m_oncesi;
    std::unique_ptr<Rapor::MemoryDataSource> m_toplamlar;
};
