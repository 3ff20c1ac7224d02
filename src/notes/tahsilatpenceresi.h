#pragma once

#include "form.h"
#include "tahsilat.h"

class ParaEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QDoubleSpinBox;
class TarihEdit;

// One collection against the focused note (the current row of Dm->SenetTB),
// with an optional late-payment penalty. The save (TahsilatiYaz) writes one
// row through Dm->TahsilTB and advances the user's receipt counter, both or
// neither, after checking the note again under a row lock: another seat may
// have collected on it since this window read it.
class TTahsilForm : public KForm
{
    Q_OBJECT
public:
    explicit TTahsilForm(QWidget *parent = nullptr);

    TarihEdit *DateEdit1() const { return m_tarih; }
    QLineEdit *MakbuzEdit() const { return m_makbuz; }
    ParaEdit *TutarEdit() const { return m_tutar; }
    QLineEdit *AciklamaEdit() const { return m_aciklama; }
    QCheckBox *CheckBox1() const { return m_cezaKutusu; }
    QDoubleSpinBox *SpinEdit1() const { return m_yuzde; }
    ParaEdit *CezaEdit() const { return m_ceza; }
    QPushButton *KaydetBtn() const { return m_kaydetBtn; }
    QPushButton *VazgecBtn() const { return m_vazgecBtn; }
    QLabel *musteriLabel() const { return m_musteri; }
    // The note's amounts as the header shows them, and the currency beside
    // the amount and penalty editors.
    QLabel *tutarLabel() const { return m_tutarLbl; }
    QLabel *odenenLabel() const { return m_odenenLbl; }
    QLabel *kalanLabel() const { return m_kalanLbl; }
    QLabel *tutarBirimLabel() const { return m_tutarBirim; }
    QLabel *cezaBirimLabel() const { return m_cezaBirim; }
    // True once a collection has been written.
    bool kaydedildi() const { return m_kaydedildi; }

    void KaydetBtnClick();
    // The penalty from the percent and the days between due date and
    // collection date; with the box ticked also the amount.
    void RecalcPenalty();

protected:
    void FormShow() override;

private:
    void CheckBox1PropertiesChange();
    void DateEdit1PropertiesChange();
    void SpinEdit1PropertiesChange();
    void basligiDoldur();
    // Reads the note again after another seat changed it and offers its new
    // remaining amount.
    void senediYenidenGoster();

    QLabel *m_musteri;
    QLabel *m_tutarLbl;
    QLabel *m_odenenLbl;
    QLabel *m_kalanLbl;
    QLabel *m_vadeLbl;
    TarihEdit *m_tarih;
    QLineEdit *m_makbuz;
    ParaEdit *m_tutar;
    QLineEdit *m_aciklama;
    QCheckBox *m_cezaKutusu;
    QLabel *m_yuzdeEtiket;
    QDoubleSpinBox *m_yuzde;
    QLabel *m_cezaEtiket;
    ParaEdit *m_ceza;
    QLabel *m_tutarBirim;
    QLabel *m_cezaBirim;
    QPushButton *m_kaydetBtn;
    QPushButton *m_vazgecBtn;
    bool m_kaydedildi = false;
    // The note's amounts as this window showed them, and the receipt number
    // it offered.
    SenetTutarlari m_gosterilen;
    QString m_onerilenMakbuz;
};
