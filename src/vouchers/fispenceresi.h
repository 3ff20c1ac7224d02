#pragma once

#include "fiskontrol.h"
#include "form.h"

class OdemeKarnesiGostergesi;
class PlanGrid;
class PlanModel;
class ParaEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SayiEdit;
class TarihEdit;

// The remainder's place ("Küsürat") as the voucher window offers it: its two choices, the last
// note chosen; and the choice as the plan takes it.
void KusuratSeciciKur(QComboBox *secici);
KusuratYeri SecilenKusurat(const QComboBox *secici);

// "Senet Ekleme": a sale on instalments for the customer that is current in Dm->CariTB.
// "HESAPLA : F2" computes the plan of notes, which may be adjusted in the grid;
// "Onayla : F3" stores the voucher and its notes and advances the user's voucher counter.
class TFisForm : public KForm
{
    Q_OBJECT
public:
    explicit TFisForm(QWidget *parent = nullptr);

    bool PlanCalculated() const { return m_planCalculated; }
    PlanModel *Plan() const { return m_plan; }
    PlanGrid *Grid() const { return m_grid; }

    TarihEdit *FisTarihiEdit() const { return m_fisTarihi; }
    QLineEdit *FisNumarasiEdit() const { return m_fisNumarasi; }
    QComboBox *ParaBirimiCombo() const { return m_paraBirimi; }
    ParaEdit *ToplamTutarEdit() const { return m_toplamTutar; }
    ParaEdit *PesinatEdit() const { return m_pesinat; }
    TarihEdit *PesinatTarihiEdit() const { return m_pesinatTarihi; }
    TarihEdit *BaslamaTarihiEdit() const { return m_baslamaTarihi; }
    SayiEdit *TaksitSayisiEdit() const { return m_taksitSayisi; }
    SayiEdit *GecCezEdit() const { return m_gecCez; }
    SayiEdit *AralikAyEdit() const { return m_aralikAy; }
    SayiEdit *AralikGunEdit() const { return m_aralikGun; }
    ParaEdit *YuvarlamaEdit() const { return m_yuvarlama; }
    QComboBox *KusuratCombo() const { return m_kusurat; }
    QLineEdit *KefilEdit() const { return m_kefil; }
    QLineEdit *AciklamaEdit() const { return m_aciklama; }
    QPushButton *HesaplaBtn() const { return m_hesaplaBtn; }
    QPushButton *OnaylaBtn() const { return m_onaylaBtn; }
    QPushButton *IptalBtn() const { return m_iptalBtn; }
    // The customer's payment record beside his name.
    OdemeKarnesiGostergesi *Karne() const { return m_karne; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool FormKeyPress(QKeyEvent *e) override;

private:
    void HesaplaBtnClick();
    void OnaylaBtnClick();
    void PlanIptal();
    FisGirdisi girdi() const;

    QLabel *m_musteri;
    OdemeKarnesiGostergesi *m_karne;
    TarihEdit *m_fisTarihi;
    QLineEdit *m_fisNumarasi;
    QComboBox *m_paraBirimi;
    ParaEdit *m_toplamTutar;
    ParaEdit *m_pesinat;
    TarihEdit *m_pesinatTarihi;
    TarihEdit *m_baslamaTarihi;
    SayiEdit *m_taksitSayisi;
    SayiEdit *m_gecCez;
    SayiEdit *m_aralikAy;
    SayiEdit *m_aralikGun;
    ParaEdit *m_yuvarlama;
    QComboBox *m_kusurat;
    QLineEdit *m_kefil;
    QLineEdit *m_aciklama;
    PlanModel *m_plan;
    PlanGrid *m_grid;
    QPushButton *m_hesaplaBtn;
    QPushButton *m_onaylaBtn;
    QPushButton *m_iptalBtn;
    bool m_planCalculated = false;
};
