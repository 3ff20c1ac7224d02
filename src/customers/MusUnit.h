#pragma once

#include "form.h"

#include <QMetaObject>

class Dataset;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A freshly appended customer: no state yet, not blacklisted, no money.
void SetNewCustomerDefaults(Dataset &cari);

// The customer card: edits the current row of the shared customer dataset.
class TMusForm : public KForm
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

    void YeniBtnClick();
    void KaydetBtnClick();
    void SilBtnClick();
    void VazgecBtnClick();
    void UpdateButtons();
    void SetNewCustomerDefaults();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    QLineEdit *alanEditoru(const QString &alan, int uzunluk);
    void alanlariDoldur();
    void CheckBox1PropertiesChange(bool isaretli);
    void baglantilariKoy();
    void baglantilariKaldir();

    Dataset *m_cari;
    QList<QPair<QLineEdit *, QString>> m_editorler;
    bool m_dolduruluyor = false;
    QMetaObject::Connection m_durumBaglantisi;
    QMetaObject::Connection m_eklemeBaglantisi;
};

// The main window's "Müşteri Kartı Aç": the card, modally.
void MusteriKartiAc(QWidget *parent);
