#pragma once

#include "geciken.h"
#include "listeform.h"

#include <functional>
#include <memory>

class Dataset;
class DataGrid;
class DatasetKaynagi;
class ParaEdit;
class QComboBox;
class QPushButton;
class QSpinBox;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
} // namespace Rapor

// The overdue follow-up ("Geciken Ödemeler"): every customer with open notes
// past their due date on a chosen date, per currency, with his phones, how
// many notes, the oldest due date and its days late, the amount and the
// penalty it would carry that day. Printed as a calling list (template
// "Geciken"), and as reminder letters, one page per customer (template
// "Hatirlatma"). A double click opens the customer.
class TGecikenForm : public KListeForm
{
    Q_OBJECT
public:
    explicit TGecikenForm(QWidget *parent = nullptr);
    ~TGecikenForm() override;

    TarihEdit *TarihEdit_() const { return m_tarih; }
    QSpinBox *EnAzGunEdit() const { return m_enAzGun; }
    QComboBox *ParaBirimiCombo() const { return m_paraBirimi; }
    ParaEdit *EnAzTutarEdit() const { return m_enAzTutar; }
    QComboBox *SiralamaCombo() const { return m_siralama; }
    QPushButton *ListeleBtn() const { return m_listeleBtn; }
    DataGrid *Grid() const { return m_grid; }
    Dataset *GecikenQR() const { return m_liste; }
    QPushButton *OnizlemeBtn() const { return yazdirDugmesi(); }
    QPushButton *HatirlatmaBtn() const { return m_hatirlatmaBtn; }
    QPushButton *TumHatirlatmaBtn() const { return m_tumHatirlatmaBtn; }
    QToolButton *HatirlatmaTasarimBtn() const { return m_hatirlatmaTasarimBtn; }
    QPushButton *KapatBtn() const { return kapatDugmesi(); }

    // The filters as the fields hold them.
    GecikenFiltresi filtre() const;
    GecikenSirasi sira() const;
    // Its report object (Report1) holds FirmaList, GecikenList, HatirlatmaList and
    // the variables LISTE_TARIHI and FILTRE.
    Rapor::MemoryDataSource &HatirlatmaList() { return *m_hatirlatma; }
    QString FiltreMetni() const;

    // Reads the list again; false (after the message) when the date is not a date.
    bool ListeleBtnClick();
    void GridCiftTiklama();
    void OnizlemeBtnClick();
    // The reminder letter of the customer on the current row, or of every
    // customer listed.
    void HatirlatmaBtnClick(bool hepsi);
    void HatirlatmaTasarimBtnClick();

protected:
    void yazdirKomutu() override { OnizlemeBtnClick(); }
    void FormShow() override;
    void FormClose() override;

private:
    bool listeyiOku();
    bool hatirlatmaDoldur(bool hepsi);

    GecikenFiltresi m_okunan; // the filters of the list on screen
    TarihEdit *m_tarih;
    QSpinBox *m_enAzGun;
    QComboBox *m_paraBirimi;
    ParaEdit *m_enAzTutar;
    QComboBox *m_siralama;
    QPushButton *m_listeleBtn;
    Dataset *m_liste;
    DataGrid *m_grid;
    QPushButton *m_hatirlatmaBtn;
    QPushButton *m_tumHatirlatmaBtn;
    QToolButton *m_hatirlatmaTasarimBtn;
    std::unique_ptr<DatasetKaynagi> m_gecikenList;
    std::unique_ptr<Rapor::MemoryDataSource> m_hatirlatma;
};
