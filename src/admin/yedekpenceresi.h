#pragma once

#include "form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The backup window: a backup by hand into a chosen folder, a restore from a
// chosen backup file (after which the program starts anew), and the settings
// of the automatic backup on the settings row.
class TYedekForm : public KForm
{
    Q_OBJECT
public:
    explicit TYedekForm(QWidget *parent = nullptr);

    QTabWidget *PageControl1;

    // "Yedekleme İşlemi"
    QLabel *UyariLbl;
    QLineEdit *KlasorEdit;
    QToolButton *KlasorBtn;
    QLabel *DurumLbl;
    QProgressBar *IlerlemeBar;
    QPushButton *KaydetBtn; // "İşleme Başla"
    QPushButton *IptalBtn;  // "İptal", only while a backup runs
    QPushButton *KapatBtn;

    // "Geri Yükleme"
    QLabel *GeriUyariLbl;
    QLabel *GeriUyari2Lbl;
    QLineEdit *DosyaEdit;
    QToolButton *DosyaBtn;
    QLabel *GeriDurumLbl;
    QProgressBar *GeriIlerlemeBar;
    QPushButton *GeriYukleBtn; // "İşleme Başla"
    QPushButton *GeriIptalBtn; // "İptal", only until the database is about to change
    QPushButton *GeriKapatBtn;

    // "Otomatik Yedekleme Ayarları"
    QCheckBox *OtoYedekChk;
    QGroupBox *AyarGrp;
    QGroupBox *ZamanGrp; // "Yedekleme İşlemi"
    QRadioButton *BaslarkenRb;
    QRadioButton *KapanirkenRb;
    QLineEdit *YolEdit;
    QToolButton *YolBtn;
    QPushButton *AyarKaydetBtn; // "Kaydet"
    QPushButton *VazgecBtn;

    void KaydetBtnClick();
    void GeriYukleBtnClick();
    void KlasorBtnClick();
    void DosyaBtnClick();
    void YolBtnClick();
    void OtoYedekChkClick();
    void ZamanClick(const QString &deger);
    void AyarKaydetBtnClick();
    void VazgecBtnClick();

    // A backup or a restore is under way.
    bool calisiyor() const { return m_calisiyor; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void PrepareBackupService();
    void PrepareRestoreService();
    void ayarlariGoster();
    void isBasladi(bool basladi);

    bool m_calisiyor = false;
    bool m_dolduruluyor = false;
};
