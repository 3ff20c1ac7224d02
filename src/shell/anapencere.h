#pragma once

#include "tuslar.h"

#include "form.h"

#include "para.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class BirimAltBilgisi;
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

// The customer search: the typed text anywhere in the name, taken literally
// ("%", "_" and "\" are escaped for LIKE ... ESCAPE '\').
QString MusteriAramaDeseni(const QString &aranan);
// Re-opens the customer list: every customer, or those whose name contains
// the text. The text goes to the database as a parameter, never into the SQL;
// a text that no name can hold (longer than the column, or with characters
// outside the Turkish code page) finds nobody.
void MusteriListesiniAc(TDm &dm, const QString &aranan);
// Re-opens the vouchers as the detail of the current customer.
void FisListesiniAc(TDm &dm);
// Whether the database keeps more than one currency: then every amount the
// lists show names its currency and every footer sums per currency.
bool CokBirimli(TDm &dm);
// The current customer's vouchers (FisTB, every row) summed per currency:
// TUTAR, ODENEN, KALAN.
BirimliToplam FisBirimToplamlari(TDm &dm);
// The vouchers of the customers that the search lists (as MusteriListesiniAc
// selects them) summed per currency: TUTAR, ODENEN, KALAN, the voucher
// figures behind each customer's Borç, Ödenen and Bakiye. One grouped select.
BirimliToplam MusteriBirimToplamlari(TDm &dm, const QString &aranan);
// The customer list's Borç, Ödenen and Bakiye per currency, from each
// customer's vouchers, for the rows the list shows: read a block of rows at a
// time (one grouped select over the vouchers of up to 256 customers, through
// the index on their customer), kept until the list is read again or a row
// of it is re-read. The database's own totals of a customer stay what sorts
// and what an older program reads.
class QFontMetrics;

class MusteriBirimBakiyeleri
{
public:
    static constexpr int blok = 256;
    explicit MusteriBirimBakiyeleri(TDm &dm) : m_dm(dm) {}

    // Column 0 (Borç: TUTAR), 1 (Ödenen: ODENEN) or 2 (Bakiye: KALAN) of a
    // row of CariTB, per currency ("12.345,67 TL · 5.000,00 USD"); a null
    // text while the database keeps one currency, which shows as before.
    QString metin(int satir, int sutun);
    // The same figure in one currency; none when the customer has nothing in
    // it, or while the database keeps one currency.
    std::optional<qint64> tutar(int satir, int sutun, const QString &birim);
    // The currencies the listed customers' figures hold, in the currency
    // table's order (others after them); none while the database keeps one.
    // |aranan| is the search the list was read with.
    QStringList birimler(const QString &aranan);
    void temizle();
    // The widest text of column |sutun| among the customers read so far, in
    // pixels of |fm|.
    int enGenisMetin(int sutun, const QFontMetrics &fm) const;
    // Told after each block is read (while the grid paints: act later).
    std::function<void()> okundu;
    // Selects run so far.
    int okumaSayisi() const { return m_okuma; }

private:
    bool cokBirimli();
    const BirimliToplam *satirToplami(int satir);
    void blokOku(int satir);

    TDm &m_dm;
    int m_cokBirimli = -1; // not asked yet
    // Kept for a few thousand rows at most: an export walks the whole list.
    static constexpr int enFazlaSatir = 64 * blok;
    QHash<int, BirimliToplam> m_bakiyeler;
    std::optional<QStringList> m_birimler;
    int m_okuma = 0;
};

// Whether the settings ask for the automatic backup at this moment: "0" at
// start, "1" at exit.
bool OtomatikYedekZamani(TDm &dm, const QString &neZaman);
// The confirmed lock date as text, empty when the settings hold none.
QString AyarOnayTarihiMetni(TDm &dm);
// Prepares, while the login window waits for the password, the statements
// the main window runs before it shows its first customer rows: on a far
// server each prepare is a round trip the clerk would wait for.
void AnaPencereSorgulariniHazirla(TDm &dm);
// Reads the current user's approval flag again into the login state.
void OnaySisteminiYenidenOku(TDm &dm);

// The clerk's home after login: customers with a search, the vouchers of
// the selected customer, and every command of the program.
class TAnaForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TAnaForm(QWidget *parent = nullptr);
    ~TAnaForm() override;

    // Windows of the other subsystems, set before the main window is
    // created. A command whose window is not set stays disabled.
    static std::function<void(QWidget *)> senetEkleAc;
    static std::function<void(QWidget *)> fisKartiAc;
    static std::function<void(QWidget *)> fisIcerigiAc;
    static std::function<void(QWidget *)> ayarlarAc;
    static std::function<void(QWidget *)> tarihKilitlemeAc;
    static std::function<void(QWidget *)> musteriyeOzelAnalizAc;
    static std::function<void(QWidget *)> tumTaksitlerAnalizAc;
    static std::function<void(QWidget *)> vadeListesiAc;
    static std::function<void(QWidget *)> tahsilatListesiAc;
    // The selected customer's statement of account, and the overdue follow-up.
    static std::function<void(QWidget *)> ekstreAc;
    static std::function<void(QWidget *)> gecikenOdemelerAc;
    static std::function<void(QWidget *)> firmaBilgileriAc;
    static std::function<void(QWidget *)> paraBirimleriAc;
    static std::function<void(QWidget *)> senetAyarlariAc;
    static std::function<void(QWidget *)> yedekServisiAc;
    static std::function<void(QWidget *)> kullanicilarAc;
    static std::function<void(QWidget *)> musteriAktarimiAc;
    static std::function<void(QWidget *)> kayitGecmisiAc;
    // The owner's summary; gives back the customer chosen in it (invalid when none).
    static std::function<QVariant(QWidget *)> genelDurumAc;
    // The automatic backup window, run at start or at exit as the settings ask.
    static std::function<void(QWidget *)> otomatikYedek;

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
    QAction *eylem(const QString &metin, void (TAnaForm::*komut)(),
                   const std::function<void(QWidget *)> *pencere = nullptr);
    // Runs a command through the general error handler.
    void calistir(void (TAnaForm::*komut)());
    void seciliMusteriyiGoster();
    void saatiGuncelle();
    bool fisVar() const;

    QTimer *m_saat;
    bool m_gosterildi = false;
    bool m_kapaniyor = false;
    bool m_sessiz = false;
    PencereTuslari *m_tuslar;
};

// The about window: the picture, the maker and "&Kapat".
class THakkindaForm : public KForm
{
    Q_OBJECT
public:
    explicit THakkindaForm(QWidget *parent = nullptr);

    QLabel *ResimLbl;
    QLabel *BilgiLbl;
    QPushButton *KapatBtn;
};

// The program's picture: the name on the dark blue of the splash.
QPixmap ProgramResmi(const QSize &boyut);
