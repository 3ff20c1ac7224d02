#pragma once

#include "form.h"
#include "yapilandirma.h"

#include <QVariant>

class PlanGrid;
class PlanModel;
class ParaEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SayiEdit;
class TarihEdit;

// "Senet Yapılandırma": open notes of the customer current in Dm->CariTB, of one currency (all
// of them or the ticked ones), closed onto a new voucher that holds what is left on them, with
// the penalty to date when the clerk adds it and less a down payment. "HESAPLA : F2" computes
// the new plan by the voucher window's rules and entries; it may be adjusted in the grid;
// "Onayla : F3" writes it all in one unit (YapilandirmayiYaz).
class TYapilandirForm : public KForm
{
    Q_OBJECT
public:
    enum SenetKolonu
    {
        Sec,
        FisNo,
        Taksit,
        Vade,
        Kalan,
        GecikmeGun,
        Ceza,
        SenetKolonSayisi
    };

    explicit TYapilandirForm(QWidget *parent = nullptr);
    ~TYapilandirForm() override;

    QLabel *musteriLabel() const { return m_musteri; }
    QComboBox *BirimCombo() const { return m_birim; }
    QTableView *SenetGrid() const { return m_senetGrid; }
    QStandardItemModel *Senetler() const { return m_senetModel; }
    QCheckBox *TumuKutusu() const { return m_tumu; }
    QCheckBox *CezaKutusu() const { return m_ceza; }
    TarihEdit *FisTarihiEdit() const { return m_fisTarihi; }
    QLineEdit *FisNumarasiEdit() const { return m_fisNumarasi; }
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
    QLabel *toplamLabel() const { return m_toplamLbl; }
    PlanModel *Plan() const { return m_plan; }
    PlanGrid *Grid() const { return m_grid; }
    QPushButton *HesaplaBtn() const { return m_hesaplaBtn; }
    QPushButton *OnaylaBtn() const { return m_onaylaBtn; }
    QPushButton *IptalBtn() const { return m_iptalBtn; }
    bool PlanCalculated() const { return m_planCalculated; }
    // The new voucher's number once written.
    QString yeniFisNumarasi() const { return m_yeniFis; }

    void HesaplaBtnClick();
    void OnaylaBtnClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyPress(QKeyEvent *e) override;

private:
    YapilandirmaGirdisi girdi() const;
    void senetleriDoldur();
    void ozetiYaz();
    void PlanIptal();

    QVariant m_cariNo;
    QVector<AcikSenet> m_acik; // every open note of the customer
    YapilandirmaOnerisi m_oneri;
    bool m_planCalculated = false;
    bool m_dolduruluyor = false;
    QString m_yeniFis;

    QLabel *m_musteri;
    QComboBox *m_birim;
    QCheckBox *m_tumu;
    QCheckBox *m_ceza;
    QStandardItemModel *m_senetModel;
    QTableView *m_senetGrid;
    TarihEdit *m_fisTarihi;
    QLineEdit *m_fisNumarasi;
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
    QLabel *m_toplamLbl;
    PlanModel *m_plan;
    PlanGrid *m_grid;
    QPushButton *m_hesaplaBtn;
    QPushButton *m_onaylaBtn;
    QPushButton *m_iptalBtn;
};

// The restructuring of the customer current in Dm->CariTB, when he has an open note; otherwise
// says so.
void YapilandirmaAc(QWidget *parent);
