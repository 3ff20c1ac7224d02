#pragma once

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
    QPushButton *EkstreBtn; // "Ekstre : F8", the statement of the customer

    // The statement window; set by the program. Without it "Ekstre" stays hidden.
    static std::function<void(QWidget *)> ekstreAc;

    void YeniBtnClick();
    void EkstreBtnClick();
    void KaydetBtnClick();
    void SilBtnClick();
    void VazgecBtnClick();
    void UpdateButtons() override;
    void SetNewCustomerDefaults();

protected:
    void FormShow() override;
    void alanlariDoldur() override;
    void AfterInsert() override { SetNewCustomerDefaults(); }

private:
    QLineEdit *alanEditoru(const QString &alan, int uzunluk);
    void CheckBox1PropertiesChange(bool isaretli);

    Dataset *m_cari;
    QList<QPair<QLineEdit *, QString>> m_editorler;
};

// The main window's "Müşteri Kartı Aç": the card, modally.
void MusteriKartiAc(QWidget *parent);
