#pragma once

#include "kayitform.h"

#include <QSet>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SayiEdit;

// "Kullanıcı Tanımları": the administrator's list of users with each user's name, password,
// flags and voucher and receipt numbering, over the shared users dataset. A password is
// set, never shown: the database keeps its salted hash (SifreyiBelirle). At least one user
// must exist, and at least one administrator whenever the window is left.
class TKulTanForm : public KKayitForm
{
    Q_OBJECT
public:
    explicit TKulTanForm(QWidget *parent = nullptr);
    ~TKulTanForm() override;

    DataGrid *KullaniciGrid; // "Kullanıcı Adı", "Y"
    QLineEdit *KullaniciAdiEdit;
    QLineEdit *SifreEdit;
    QCheckBox *YoneticiCheck; // "Yönetici"
    SayiEdit *HazirFisNoEdit;
    QComboBox *HaneSayisiCombo;
    QLineEdit *FisNoEkEdit;
    QComboBox *EkNereyeCombo;
    SayiEdit *MakbuzNoEdit;
    QList<QLabel *> OnayAciklamaLbl; // the three lines of "[ Tarih Onayı ]"
    QCheckBox *OnayCheck;            // "Onay sistemi kullanılsın mı ?"
    QPushButton *YeniBtn;
    QPushButton *KaydetBtn;
    QPushButton *SilBtn;
    QPushButton *VazgecBtn;
    QPushButton *KapatBtn;

    void YeniBtnClick();
    void KaydetBtnClick();
    void SilBtnClick();
    void VazgecBtnClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void alanlariDoldur() override;
    void UpdateButtons() override;
    void AfterInsert() override;

    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // Something was typed into the password field: the row's password is being set.
    void sifreYaziliyor();
    void sayiYaz(SayiEdit *edit, const QString &alan);
    void bayrakYaz(const QString &alan, bool isaretli);

    // Counters typed into since the row was last shown; only these are checked on save,
    // so a counter that is null in the row and left alone never blocks it.
    QSet<SayiEdit *> m_yazilanSayaclar;
    // A password was typed for the row being edited.
    bool m_sifreYazildi = false;
};
