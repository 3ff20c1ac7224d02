#pragma once

#include "komutlar.h"
#include "tuslar.h"

#include "form.h"

#include "para.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class BirimAltBilgisi;
class MusteriBirimBakiyeleri;
class DataGrid;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class TDm;

// Prepares, while the login window waits for the password, the statements
// the main window runs before it shows its first customer rows: on a far
// server each prepare is a round trip the clerk would wait for.
void AnaPencereSorgulariniHazirla(TDm &dm);
// The clerk's home after login: customers with a search, the vouchers of
// the selected customer, and every command of the program. The windows of
// the other parts open through the program's command table; a command
// without a window stays disabled.
class TAnaForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TAnaForm(TDm &dm, QWidget *parent = nullptr);
    ~TAnaForm() override;

    // Command bar
    QTabWidget *KomutCubugu;
    QToolButton *MusteriKartiBtn;
    QToolButton *SenetEkleBtn;
    QToolButton *TaksitAnaliziBtn;
    QToolButton *TarihKilitlemeBtn;
    QToolButton *GenelDurumBtn;
    QToolButton *VadeListesiBtn;
    QToolButton *TahsilatListesiBtn;
    QToolButton *GecikenOdemelerBtn;
    QToolButton *AyarlarBtn;
    QToolButton *FirmaBilgileriBtn;
    QToolButton *ParaBirimleriBtn;
    QToolButton *SenetAyarlariBtn;
    QToolButton *YedekServisiBtn;
    QToolButton *KullanicilarBtn;
    QToolButton *MusteriAktarimiBtn;
    QToolButton *KayitGecmisiBtn;
    QList<QToolButton *> HakkindaBtnlari;
    QList<QToolButton *> KapatBtnlari;

    // Lists
    QLabel *MusteriBaslikLbl;
    QLabel *SeciliMusteriLbl;
    DataGrid *MusteriGrid;
    QLineEdit *AraEdit = nullptr;
    QPushButton *HepsiBtn;
    QSplitter *Splitter;
    QTabWidget *FisSekmesi;
    DataGrid *FisGrid;
    // The footers per currency, over the grids' own.
    BirimAltBilgisi *MusteriBirimAltBilgisi;
    BirimAltBilgisi *FisBirimAltBilgisi;
    MusteriBirimBakiyeleri *MusteriBakiyeleri = nullptr;
    QMenu *MusteriMenu;
    QMenu *FisMenu;

    // Status bar
    QLabel *TarihLbl;
    QLabel *SaatLbl;
    QLabel *BaglantiLbl;
    QLabel *KullaniciLbl;
    QLabel *OnayTarihiLbl;
    // Shown while no money may be written (the database's logic is off).
    QLabel *ParaKaydiLbl;

    // Commands
    void MusteriKartiAcClick();
    void SenetEkleClick();
    void MusteriyeOzelClick();
    void TumTaksitlerClick();
    void TarihKilitlemeClick();
    void GenelDurumClick();
    void VadeListesiClick();
    void TahsilatListesiClick();
    void EkstreClick(); // also F8 on the lists
    void GecikenOdemelerClick();
    void AyarlarClick();
    void FirmaBilgileriClick();
    void ParaBirimleriClick();
    void SenetAyarlariClick();
    void YedekServisiClick();
    void KullanicilarClick();
    void MusteriAktarimiClick();
    void KayitGecmisiClick();
    void FisKartiAcClick();
    void FisIcerigiAcClick();
    void FisiSilClick();
    void HakkindaClick();
    void AraEditChange();
    void HepsiBtnClick();

    // Selects the first customer in the list's order; the vouchers follow.
    void ilkMusteriyiSec();
    // Closes without the exit question and without the backup at exit (the
    // program is being ended from outside).
    void sessizKapat();

protected:
    void FormShow();
    bool FormCloseQuery();
    void FormClose();

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QList<QMetaObject::Connection> m_bakiyeBaglantilari;
    QWidget *komutCubugunuKur();
    QWidget *musteriListesiniKur();
    QWidget *fisListesiniKur();
    void durumCubugunuKur();
    // What the start found off in the database's logic: recorded in the
    // history, told to an administrator in full and to a clerk in short.
    void mantikBulgulariniBildir();
    // The customer list's money columns as wide as the figures per currency read so far.
    void musteriKolonlariniGenislet();
    void menuleriKur();
    // An entry of the bar or a menu: enabled when its command has a window
    // (none: the main window's own command).
    QAction *eylem(const QString &metin, void (TAnaForm::*tikla)(),
                   std::optional<Komut> komut = std::nullopt);
    // Opens the command's window over this one.
    QVariant komutAc(Komut komut);
    // The instalment analyses, for the bar's drop-down and the customer menu.
    QMenu *analizMenusu(QWidget *ebeveyn);
    // Runs a command through the general error handler.
    void calistir(void (TAnaForm::*komut)());
    void seciliMusteriyiGoster();
    void saatiGuncelle();
    bool fisVar() const;

    TDm &m_dm;
    QTimer *m_saat;
    bool m_gosterildi = false;
    bool m_kapaniyor = false;
    bool m_sessiz = false;
    PencereTuslari *m_tuslar;
};
