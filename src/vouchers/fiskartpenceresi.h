#pragma once

#include "kayitform.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Fiş Kartı": the header of the voucher that is current in Dm->FisTB. Only the guarantor,
// the description and "Açıklamayı Senetlere İşle" may be changed here.
class TFisKartForm : public KKayitForm
{
    Q_OBJECT
public:
    explicit TFisKartForm(QWidget *parent = nullptr);

    QLineEdit *Alan(const QString &kolon) const;
    QLineEdit *KefilEdit() const { return m_kefil; }
    QLineEdit *AciklamaEdit() const { return m_aciklama; }
    QCheckBox *AisleCheck() const { return m_aisle; }
    QPushButton *KaydetBtn() const { return m_kaydetBtn; }
    QPushButton *VazgecBtn() const { return m_vazgecBtn; }
    QPushButton *FisIcerigiBtn() const { return m_fisIcerigiBtn; }
    QPushButton *KapatBtn() const { return m_kapatBtn; }

protected:
    void FormShow() override;
    void alanlariDoldur() override;
    void UpdateButtons() override;

private:
    void KaydetBtnClick();
    void VazgecBtnClick();
    void FisIcerigiBtnClick();

    QHash<QString, QLineEdit *> m_saltOkunur;
    QLineEdit *m_kefil;
    QLineEdit *m_aciklama;
    QCheckBox *m_aisle;
    QPushButton *m_kaydetBtn;
    QPushButton *m_vazgecBtn;
    QPushButton *m_fisIcerigiBtn;
    QPushButton *m_kapatBtn;
};
