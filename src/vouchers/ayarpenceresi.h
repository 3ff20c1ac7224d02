#pragma once

#include "kayitform.h"

#include <QSet>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SayiEdit;

// "Program Ayarları": the current user's own voucher and receipt counters and the voucher
// number's format, edited on his row of USERS.
class TAyarForm : public KKayitForm
{
    Q_OBJECT
public:
    explicit TAyarForm(QWidget *parent = nullptr);

    SayiEdit *HazirFisNoEdit() const { return m_hazirFisNo; }
    QComboBox *HaneSayisiCombo() const { return m_haneSayisi; }
    QLineEdit *FisNoEkEdit() const { return m_fisNoEk; }
    QComboBox *EkNereyeCombo() const { return m_ekNereye; }
    SayiEdit *MakbuzNoEdit() const { return m_makbuzNo; }
    QPushButton *KaydetBtn() const { return m_kaydetBtn; }
    QPushButton *VazgecBtn() const { return m_vazgecBtn; }
    QPushButton *KapatBtn() const { return m_kapatBtn; }

protected:
    void FormShow() override;
    void FormClose() override;
    void alanlariDoldur() override;

private:
    void KaydetBtnClick();
    void VazgecBtnClick();
    void sayiYaz(SayiEdit *edit, const QString &alan);
    void listeYaz(QComboBox *combo, const QString &alan);

    SayiEdit *m_hazirFisNo;
    QComboBox *m_haneSayisi;
    QLineEdit *m_fisNoEk;
    QComboBox *m_ekNereye;
    SayiEdit *m_makbuzNo;
    QLabel *m_kullanici;
    QPushButton *m_kaydetBtn;
    QPushButton *m_vazgecBtn;
    QPushButton *m_kapatBtn;
    // Counters typed into since the row was last shown; only these are checked
    // on save, so a counter that is null in the row and left alone never blocks it.
    QSet<SayiEdit *> m_yazilanSayaclar;
};
