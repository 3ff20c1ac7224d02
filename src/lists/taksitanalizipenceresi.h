#pragma once

#include "form.h"
#include "taksitanalizi.h"

#include <memory>

class DataGrid;
class DmRaporKaynaklari;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
namespace Rapor {
class MemoryDataSource;
class ReportEngine;
} // namespace Rapor

// The instalment analysis: notes listed with a status filter and a currency,
// printed as listed. One window in two kinds: over the notes of the customer
// selected in the main window (TMusTakAnaForm, template "MusAnaliz") or of
// all customers (TTakAnaForm, template "TakAnaliz"). The list is the data
// module's SorQR; it stays open while the window is.
class TTaksitAnalizForm : public KForm
{
    Q_OBJECT
public:
    enum class Tur
    {
        MusteriyeOzel,
        Tum
    };
    ~TTaksitAnalizForm() override;

    Tur tur() const { return m_tur; }
    QLabel *BaslikPanel() const { return m_baslik; }
    QLabel *MusteriLbl() const { return m_musteri; } // customer window only
    QPushButton *FiltreBtn(TaksitFiltresi f) const;
    QComboBox *ParaBirimiCombo() const { return m_paraBirimi; }
    DataGrid *Grid() const { return m_grid; }
    QPushButton *YazdirBtn() const { return m_yazdirBtn; }
    QToolButton *TasarimBtn() const { return m_tasarimBtn; }
    QPushButton *KapatBtn() const { return m_kapatBtn; }

    // The filter whose button is down, and its value of SEKIL.
    TaksitFiltresi filtre() const { return m_filtre; }
    QString Sekil() const { return TaksitFiltresiSekli(m_filtre); }
    QString sablon() const;
    QString grdYerlesimi() const;
    // The window's report object: FirmaList, SorList, the totals ToplamList
    // and the variables SEKIL and PARA_BIRIMI (the currency listed).
    Rapor::ReportEngine &Report1() { return *m_rapor; }

    // The commands, as the controls run them.
    void FiltreClick(TaksitFiltresi f);
    void ParaBirimiChange();
    void YazdirBtnClick();
    void TasarimBtnClick();

protected:
    TTaksitAnalizForm(Tur tur, QWidget *parent);
    void FormShow() override;
    void FormClose() override;

private:
    void listeyiOku();

    Tur m_tur;
    TaksitFiltresi m_filtre = TaksitFiltresi::Tum;
    bool m_dolduruluyor = false;
    QVariant m_cariNo;
    QLabel *m_baslik;
    QLabel *m_musteri = nullptr;
    QButtonGroup *m_filtreler;
    QComboBox *m_paraBirimi;
    DataGrid *m_grid;
    QPushButton *m_yazdirBtn;
    QToolButton *m_tasarimBtn;
    QPushButton *m_kapatBtn;
    std::unique_ptr<DmRaporKaynaklari> m_kaynaklar;
    std::unique_ptr<Rapor::MemoryDataSource> m_toplamlar;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
};

// The customer instalment analysis ("Müşteriye Özel").
class TMusTakAnaForm : public TTaksitAnalizForm
{
    Q_OBJECT
public:
    explicit TMusTakAnaForm(QWidget *parent = nullptr)
        : TTaksitAnalizForm(Tur::MusteriyeOzel, parent)
    {}
};

// The instalment analysis of all customers ("Tüm Taksitler").
class TTakAnaForm : public TTaksitAnalizForm
{
    Q_OBJECT
public:
    explicit TTakAnaForm(QWidget *parent = nullptr) : TTaksitAnalizForm(Tur::Tum, parent) {}
};
