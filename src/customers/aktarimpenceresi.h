#pragma once

#include "aktarim.h"
#include "form.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Müşteri Aktarımı": customers from a .csv or .xlsx file. The clerk picks
// the file (its encoding and separator are found and shown), checks the
// column of each field (suggested from the headings), looks at the first
// rows, checks the file (the refused rows are listed with their reasons and
// can be saved as a file) and writes the accepted rows, all or none.
class TAktarForm : public KForm
{
    Q_OBJECT
public:
    explicit TAktarForm(QWidget *parent = nullptr);
    ~TAktarForm() override;

    QLineEdit *DosyaEdit;
    QPushButton *DosyaSecBtn;
    QLabel *BicimLbl;
    QCheckBox *BaslikCb;           // "İlk satır başlık"
    QTableWidget *EslemeTablosu;   // one row per column of the file: its heading and the field
    QTableWidget *OnizlemeTablosu; // the first rows of the file
    QPushButton *DenetleBtn;
    QLabel *SonucLbl;
    QTableWidget *RedTablosu; // refused rows: row, reasons, the row's values
    QPushButton *RedKaydetBtn;
    QPushButton *AktarBtn;
    QPushButton *KapatBtn;

    // Reads a file as if the clerk had chosen it.
    void dosyaAc(const QString &yol);
    void DosyaSecBtnClick();
    void DenetleBtnClick();
    void RedKaydetBtnClick();
    void AktarBtnClick();

    QList<int> esleme() const;
    const AktarimDenetimi &denetim() const { return m_denetim; }
    // How many customers the last "Aktar" wrote.
    int yazilan() const { return m_yazilan; }

    static constexpr int OnizlemeSatiri = 20;
    // Refused rows listed in the window; "Reddedilenleri Kaydet" saves them all.
    static constexpr int RedGosterimi = 1000;

private:
    void tablolariDoldur();
    void onizlemeyiDoldur();
    void denetimiGoster();
    void denetimiBoz();
    void UpdateButtons();

    QString m_yol;
    TabloVerisi m_veri;
    AktarimDenetimi m_denetim;
    bool m_denetlendi = false;
    bool m_aktarildi = false;
    // Whether telephones that lost their zero in number cells get it back;
    // asked once per file and column map.
    std::optional<bool> m_sifirEkle;
    int m_yazilan = 0;
};
