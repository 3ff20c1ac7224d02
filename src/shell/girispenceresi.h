#pragma once

#include "form.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;

// The login window: pick a user, type the password. It closes only after a
// correct password; Escape and "Vazgeç" end the program instead.
class TUserForm : public KForm
{
    Q_OBJECT
public:
    explicit TUserForm(QWidget *parent = nullptr);

    QComboBox *kullaniciListesi() const { return m_kullanici; }
    QLineEdit *sifre() const { return m_sifre; }
    QPushButton *tamamBtn() const { return m_tamam; }
    bool capsLockAcik() const { return m_caps; }

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyPress(QKeyEvent *e) override;
    bool FormKeyUp(QKeyEvent *e) override;

private:
    void TamamBtnClick();
    void KullaniciSecildi(int index);
    void capsLockGoster(bool acik);

    QComboBox *m_kullanici;
    QLineEdit *m_sifre;
    QLabel *m_capsLamba;
    QPushButton *m_tamam;
    QPushButton *m_vazgec;
    bool m_caps = false;
};
