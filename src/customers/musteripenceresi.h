#pragma once

#include <functional>

#include "kayitform.h"

#include <functional>

class Dataset;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A freshly appended customer: no state yet, not blacklisted, no money.
void SetNewCustomerDefaults(Dataset &cari);

// The customer card: edits the current row of the shared customer dataset.
class TMusForm : public KKayitForm
{
    Q_OBJECT
public:
    explicit TMusForm(QWidget *parent = nullptr);
    ~TMusForm() override;

    QLabel *BaslikLbl;
    QLineEdit *CariAdiEdit;
    QLineEdit *Tel1Edit;
    QLineEdit *Tel2Edit;
    QLineEdit *Tel3Edit;
    QLineEdit *CepTelEdit;
    QLineEdit *VergiDairesiEdit;
    QLineEdit *VergiNoEdit;
    QLineEdit *EvAdresEdit;
    QLineEdit *IsAdresEdit;
    QLineEdit *AciklamaEdit;
    QCheckBox *CheckBox1; // "Kara Listeye Al"
    QPushButton *YeniBtn;
    QPushButton *KaydetBtn;
    QPushButton *SilBtn;
    QPushButton *VazgecBtn;
    QPushButton *KapatBtn;
    // "Ekstre : F8", the statement of the customer, and "&Geçmiş", his record
    // history: hidden while the program has no window for the command.
    QPushButton *EkstreBtn;
    QPushButton *GecmisBtn;

    void YeniBtnClick();
    void EkstreBtnClick();
    void KaydetBtnClick();
    void SilBtnClick();
    void VazgecBtnClick();
    void UpdateButtons() override;
    void SetNewCustomerDefaults();

protected:
    void FormShow() override;
    // Typing on an empty card starts a new customer, as "Yeni : F1" does.
    bool FormKeyPress(QKeyEvent *e) override;
    void alanlariDoldur() override;
    void AfterInsert() override { SetNewCustomerDefaults(); }

private:
    void CheckBox1PropertiesChange(bool isaretli);

    Dataset *m_cari;
};

// The main window's "Müşteri Kartı Aç": the card, modally.
void MusteriKartiAc(QWidget *parent);
