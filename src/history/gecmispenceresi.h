#pragma once

#include "form.h"
#include "kayitgecmisi.h"

#include <memory>

class DmRaporKaynaklari;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
class ReportEngine;
} // namespace Rapor

// "Kayıt Geçmişi": who recorded, changed or deleted what, and when, read from
// the database's history; filtered by dates, user, table, customer and
// voucher; printed through the template "Gecmis"; and the check of the hash
// chain ("Zinciri Denetle").
class TGecmisForm : public KForm
{
    Q_OBJECT
public:
    explicit TGecmisForm(QWidget *parent = nullptr);
    ~TGecmisForm() override;

    // The rows a window shows at most; narrower filters find older ones.
    static constexpr int kEnFazla = 1000;

    void setSuzgec(const GecmisSuzgeci &s);
    GecmisSuzgeci suzgec() const;

    TarihEdit *BaslangicEdit() const { return m_baslangic; }
    TarihEdit *BitisEdit() const { return m_bitis; }
    QComboBox *KullaniciCombo() const { return m_kullanici; }
    QComboBox *TabloCombo() const { return m_tablo; }
    QLineEdit *CariNoEdit() const { return m_cariNo; }
    QLineEdit *FisNoEdit() const { return m_fisNo; }
    QTableView *Liste() const { return m_liste; }
    QLabel *DurumLbl() const { return m_durum; }
    QPushButton *ListeleBtn() const { return m_listeleBtn; }
    QPushButton *DenetleBtn() const { return m_denetleBtn; }
    QPushButton *YazdirBtn() const { return m_yazdirBtn; }
    Rapor::ReportEngine &Report1() { return *m_rapor; }

    void ListeleBtnClick();
    // Checks the chain with this seat's anchors and the database's logic,
    // selects the row the first finding names and says what it found, with
    // the chain's end.
    void DenetleBtnClick();
    void YazdirBtnClick();
    void TasarimBtnClick();

    // The history row of the list's current line (its GECMIS_NO; 0: none).
    qint64 seciliGecmisNo() const;

private:
    // Makes the history row |gecmisNo| the list's current line, listing its
    // day when the filter leaves it out.
    void satiriSec(qint64 gecmisNo);

    TarihEdit *m_baslangic;
    TarihEdit *m_bitis;
    QComboBox *m_kullanici;
    QComboBox *m_tablo;
    QLineEdit *m_cariNo;
    QLineEdit *m_fisNo;
    QTableView *m_liste;
    QStandardItemModel *m_model;
    QLabel *m_durum;
    QPushButton *m_listeleBtn;
    QPushButton *m_denetleBtn;
    QPushButton *m_yazdirBtn;
    QToolButton *m_tasarimBtn;
    QPushButton *m_kapatBtn;
    std::unique_ptr<DmRaporKaynaklari> m_kaynaklar;
    std::unique_ptr<Rapor::MemoryDataSource> m_satirlar;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
    QString m_zincirSonu; // the print's ZINCIR_SONU
};

// Opens the history for an administrator, with the filter given; anyone else
// is told only an administrator may.
void KayitGecmisiniAc(QWidget *parent, const GecmisSuzgeci &suzgec = {});
