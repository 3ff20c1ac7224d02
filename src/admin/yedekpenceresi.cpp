/*
 * Builds the three-tab backup window and drives its work: a backup by hand into a chosen folder, a
 * restore from a chosen backup file, and editing the automatic backup settings on the AyarTB row.
 * A backup and a restore follow the same steps. Each checks its preconditions, gets the owner's
 * target through SahipYedekHedefi, prepares its bar and locks the window through isBasladi. It
 * then runs through the shared helpers of yedekislemi.h, unlocks the window and reports.
 * m_calisiyor, set by isBasladi, keeps the window from closing while the server works, and
 * m_dolduruluyor stops the settings handlers from writing back while ayarlariGoster fills the
 * controls. Every restore not ended from outside finishes by starting the program anew.
 */
#include "yedekpenceresi.h"

#include "capa.h"
#include "disaridan.h"
#include "diyalog.h"
#include "dm.h"
#include "ilerleme.h"
#include "mesaj.h"
#include "yedekislemi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kBekleniyor = QStringLiteral("Bekleniyor...");
const QString kTamamlandi = QStringLiteral("İşlem Tamamlandı..");
const QString kTamamlanamadi = QStringLiteral("İşlem Tamamlanamadı..");
const QString kUyari = QStringLiteral(
    "İşleme başlamadan önce diğer kullanıcıların sistemden çıktığından emin olunuz..");
const QString kGozat = QStringLiteral("Gözat");
const QString kFiltre = QStringLiteral("Yedek Dosyaları|*.fbk");
// The value OTO_YEDEK holds when automatic backup is on; OtoYedekChkClick writes "H" when it is
// off.
const QString E = QStringLiteral("E");

// A small "..." browse button named |ad|, with the shared Gözat tooltip.
QToolButton *gozatDugmesi(const QString &ad, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(ad);
    b->setText(QStringLiteral("..."));
    b->setToolTip(kGozat);
    return b;
}

// setAutoDefault(false) keeps a focused button from taking Enter as the window's default, so no
// key press starts a backup or restore by itself.
QPushButton *dugme(const QString &metin, const QString &ad, QWidget *parent)
{
    auto *b = new QPushButton(metin, parent);
    b->setObjectName(ad);
    b->setAutoDefault(false);
    return b;
}

// Shown only while the work may be stopped; the progress seam looks after it.
QPushButton *iptalDugmesi(const QString &ad, QWidget *parent)
{
    QPushButton *b = dugme(QStringLiteral("İptal"), ad, parent);
    b->setToolTip(QStringLiteral("İşlemi durdurur; yarım kalan dosya silinir"));
    b->setEnabled(false);
    b->hide();
    return b;
}

// Turns how a failed restore left the database into the follow-up message shown after the error.
// The outcomes are unchanged, brought back to its former state, or still running on the server
// with the result told at the next start.
QString geriYuklemeDurumMetni(const GeriYuklemeHatasi &e)
{
    switch (e.durum()) {
    case GeriYuklemeHatasi::Durum::Degismedi:
        return QStringLiteral("Geri Yükleme Yapılamadı. Veritabanınız Değiştirilmedi, Program "
                              "Eski Veritabanıyla Açılacaktır..");
    case GeriYuklemeHatasi::Durum::EskiHalineGetirildi:
        return QStringLiteral("Geri Yükleme Yapılamadı. Veritabanınız Önceki Haline "
                              "Getirildi..");
    case GeriYuklemeHatasi::Durum::Sunucuda:
        return QStringLiteral("Geri Yükleme Sunucuda Sürüyor; Sonucu Program Yeniden "
                              "Açıldığında Bildirilecek..");
    // Bozuk leaves the switch for the message below, which names the file holding the previous
    // database (e.onceki()).
    case GeriYuklemeHatasi::Durum::Bozuk:
        break;
    }
    return QStringLiteral("Geri Yükleme Yapılamadı. Önceki Veritabanınız %1 Dosyasında "
                          "Saklanıyor..")
        .arg(e.onceki());
}

} // namespace

// Builds the tabs in a fixed order (backup 0, restore 1, settings 2) under a title panel, then
// wires every control through komut. FormShow relies on the backup tab being index 0, and
// isBasladi on all tabs but the current one being lockable.
TYedekForm::TYedekForm(QWidget *parent) : KForm(parent, QStringLiteral("Yedekleme"))
{
    setWindowTitle(QStringLiteral("Yedekleme İşlemleri"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // ---- backup by hand
    auto *yedekSayfa = new QWidget(PageControl1);
    UyariLbl = new QLabel(kUyari, yedekSayfa);
    UyariLbl->setObjectName(QStringLiteral("UyariLbl"));
    auto *klasorLbl = new QLabel(QStringLiteral("Yedek alınacak klasörü seçiniz.."), yedekSayfa);
    KlasorEdit = new QLineEdit(yedekSayfa);
    KlasorEdit->setObjectName(QStringLiteral("KlasorEdit"));
    klasorLbl->setBuddy(KlasorEdit);
    KlasorBtn = gozatDugmesi(QStringLiteral("KlasorBtn"), yedekSayfa);
    DurumLbl = new QLabel(kBekleniyor, yedekSayfa);
    DurumLbl->setObjectName(QStringLiteral("DurumLbl"));
    IlerlemeBar = new QProgressBar(yedekSayfa);
    IlerlemeBar->setObjectName(QStringLiteral("IlerlemeBar"));
    // IlerlemeyiHazirla sets the bar's range and value again before each run; this only shapes the
    // idle bar.
    IlerlemeBar->setRange(0, kIlerlemeEnFazla);
    IlerlemeBar->setValue(0);
    KaydetBtn = dugme(QStringLiteral("İşleme Başla"), QStringLiteral("KaydetBtn"), yedekSayfa);
    KapatBtn = dugme(QStringLiteral("Kapat : ESC"), QStringLiteral("KapatBtn"), yedekSayfa);
    // Sits between the start and close buttons, hidden until a backup may be stopped.
    IptalBtn = iptalDugmesi(QStringLiteral("IptalBtn"), yedekSayfa);
    {
        auto *satir = new QHBoxLayout;
        satir->addWidget(KlasorEdit, 1);
        satir->addWidget(KlasorBtn);
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch(1);
        dugmeler->addWidget(KaydetBtn);
        dugmeler->addWidget(IptalBtn);
        dugmeler->addWidget(KapatBtn);
        auto *l = new QVBoxLayout(yedekSayfa);
        l->addWidget(UyariLbl);
        l->addWidget(klasorLbl);
        l->addLayout(satir);
        l->addWidget(DurumLbl);
        l->addWidget(IlerlemeBar);
        l->addStretch(1);
        l->addLayout(dugmeler);
    }
    PageControl1->addTab(yedekSayfa, QStringLiteral("Yedekleme İşlemi"));

    // ---- restore
    auto *geriSayfa = new QWidget(PageControl1);
    GeriUyariLbl = new QLabel(kUyari, geriSayfa);
    GeriUyariLbl->setObjectName(QStringLiteral("GeriUyariLbl"));
    GeriUyari2Lbl = new QLabel(QStringLiteral("Bu işlem bilgilerinizi yedek tarihine geri "
                                              "alacağından dikkalice kullanılmalıdır. Aksi "
                                              "takdirde\nbilgi kayıpları oluşabilir."),
                               geriSayfa);
    GeriUyari2Lbl->setObjectName(QStringLiteral("GeriUyari2Lbl"));
    auto *dosyaLbl = new QLabel(QStringLiteral("Yedek Dosyasını Seçiniz.."), geriSayfa);
    DosyaEdit = new QLineEdit(geriSayfa);
    DosyaEdit->setObjectName(QStringLiteral("DosyaEdit"));
    // Filled only by the file chooser.
    DosyaEdit->setReadOnly(true);
    dosyaLbl->setBuddy(DosyaEdit);
    DosyaBtn = gozatDugmesi(QStringLiteral("DosyaBtn"), geriSayfa);
    GeriDurumLbl = new QLabel(kBekleniyor, geriSayfa);
    GeriDurumLbl->setObjectName(QStringLiteral("GeriDurumLbl"));
    GeriIlerlemeBar = new QProgressBar(geriSayfa);
    GeriIlerlemeBar->setObjectName(QStringLiteral("GeriIlerlemeBar"));
    GeriIlerlemeBar->setRange(0, kIlerlemeEnFazla);
    GeriIlerlemeBar->setValue(0);
    GeriYukleBtn = dugme(QStringLiteral("İşleme Başla"), QStringLiteral("GeriYukleBtn"), geriSayfa);
    GeriKapatBtn = dugme(QStringLiteral("Kapat : ESC"), QStringLiteral("GeriKapatBtn"), geriSayfa);
    GeriIptalBtn = iptalDugmesi(QStringLiteral("GeriIptalBtn"), geriSayfa);
    {
        auto *satir = new QHBoxLayout;
        satir->addWidget(DosyaEdit, 1);
        satir->addWidget(DosyaBtn);
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch(1);
        dugmeler->addWidget(GeriYukleBtn);
        dugmeler->addWidget(GeriIptalBtn);
        dugmeler->addWidget(GeriKapatBtn);
        auto *l = new QVBoxLayout(geriSayfa);
        l->addWidget(GeriUyariLbl);
        l->addWidget(GeriUyari2Lbl);
        l->addWidget(dosyaLbl);
        l->addLayout(satir);
        l->addWidget(GeriDurumLbl);
        l->addWidget(GeriIlerlemeBar);
        l->addStretch(1);
        l->addLayout(dugmeler);
    }
    PageControl1->addTab(geriSayfa, QStringLiteral("Geri Yükleme"));

    // ---- automatic backup settings
    auto *ayarSayfa = new QWidget(PageControl1);
    OtoYedekChk = new QCheckBox(QStringLiteral("Otomatik Yedekleme Yapılsın mı ?"), ayarSayfa);
    OtoYedekChk->setObjectName(QStringLiteral("OtoYedekChk"));
    AyarGrp = new QGroupBox(ayarSayfa);
    AyarGrp->setObjectName(QStringLiteral("AyarGrp"));
    ZamanGrp = new QGroupBox(QStringLiteral("Yedekleme İşlemi"), AyarGrp);
    ZamanGrp->setObjectName(QStringLiteral("ZamanGrp"));
    BaslarkenRb = new QRadioButton(QStringLiteral("Program başlarken yapılsın"), ZamanGrp);
    BaslarkenRb->setObjectName(QStringLiteral("BaslarkenRb"));
    KapanirkenRb = new QRadioButton(QStringLiteral("Program kapanırken yapılsın"), ZamanGrp);
    KapanirkenRb->setObjectName(QStringLiteral("KapanirkenRb"));
    // Makes the two choices exclusive within the window.
    auto *zamanlar = new QButtonGroup(this);
    zamanlar->addButton(BaslarkenRb);
    zamanlar->addButton(KapanirkenRb);
    {
        auto *l = new QGridLayout(ZamanGrp); // two columns
        l->addWidget(BaslarkenRb, 0, 0);
        l->addWidget(KapanirkenRb, 0, 1);
    }
    auto *yolLbl = new QLabel(QStringLiteral("Yedek Dosyasını Seçiniz.."), AyarGrp);
    YolEdit = new QLineEdit(AyarGrp);
    YolEdit->setObjectName(QStringLiteral("YolEdit"));
    // Like DosyaEdit, changed only through its chooser, YolBtnClick, which also writes the folder
    // into the settings row.
    YolEdit->setReadOnly(true);
    yolLbl->setBuddy(YolEdit);
    YolBtn = gozatDugmesi(QStringLiteral("YolBtn"), AyarGrp);
    {
        auto *satir = new QHBoxLayout;
        satir->addWidget(YolEdit, 1);
        satir->addWidget(YolBtn);
        auto *l = new QVBoxLayout(AyarGrp);
        l->addWidget(ZamanGrp);
        l->addWidget(yolLbl);
        l->addLayout(satir);
    }
    AyarKaydetBtn = dugme(QStringLiteral("Kaydet"), QStringLiteral("AyarKaydetBtn"), ayarSayfa);
    VazgecBtn = dugme(QStringLiteral("Vazgeç : ESC"), QStringLiteral("VazgecBtn"), ayarSayfa);
    {
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch(1);
        dugmeler->addWidget(AyarKaydetBtn);
        dugmeler->addWidget(VazgecBtn);
        auto *l = new QVBoxLayout(ayarSayfa);
        l->addWidget(OtoYedekChk);
        l->addWidget(AyarGrp);
        l->addStretch(1);
        l->addLayout(dugmeler);
    }
    PageControl1->addTab(ayarSayfa, QStringLiteral("Otomatik Yedekleme Ayarları"));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(BaslikPaneli(QStringLiteral("Yedekleme İşlemleri"), this));
    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addWidget(PageControl1);
    lay->addLayout(govde);
    resize(560, 360);

    // Both Kapat buttons share kapat(); the settings tab's Vazgeç first drops pending edits.
    komut(KaydetBtn, [this] { KaydetBtnClick(); });
    komut(KapatBtn, [this] { kapat(); });
    komut(GeriYukleBtn, [this] { GeriYukleBtnClick(); });
    komut(GeriKapatBtn, [this] { kapat(); });
    komut(KlasorBtn, [this] { KlasorBtnClick(); });
    komut(DosyaBtn, [this] { DosyaBtnClick(); });
    komut(YolBtn, [this] { YolBtnClick(); });
    komut(OtoYedekChk, [this] { OtoYedekChkClick(); });
    // YEDEK_NE_ZAMAN takes "0" for at start and "1" for at exit; ayarlariGoster reads anything but
    // "0" as at exit.
    komut(BaslarkenRb, [this] { ZamanClick(QStringLiteral("0")); });
    komut(KapanirkenRb, [this] { ZamanClick(QStringLiteral("1")); });
    komut(AyarKaydetBtn, [this] { AyarKaydetBtnClick(); });
    komut(VazgecBtn, [this] { VazgecBtnClick(); });
}

// ---------------------------------------------------------------- show, close

void TYedekForm::FormShow()
{
    // Each showing opens on the backup tab and opens the settings dataset if needed, so
    // ayarlariGoster reads the stored row; FormClose closes it again.
    PageControl1->setCurrentIndex(0);
    Dataset *ayar = Dm->AyarTB;
    if (!ayar->isOpen())
        ayar->open();
    ayarlariGoster();
}

// m_calisiyor is set by isBasladi for the whole length of a backup or restore.
bool TYedekForm::FormCloseQuery()
{
    // The server's work is not left behind half done.
    return !m_calisiyor;
}

void TYedekForm::FormClose()
{
    // Settings changed but not saved are dropped with the dataset.
    Dm->AyarTB->close();
}

// Fills the settings tab from the AyarTB row with m_dolduruluyor raised, so any handler the
// changes trigger writes nothing back. With no open row the check box is disabled and unchecked,
// the choice falls to at exit and the path is empty. AyarGrp is shown only while automatic backup
// is on.
void TYedekForm::ayarlariGoster()
{
    Dataset *ayar = Dm->AyarTB;
    m_dolduruluyor = true;
    const bool satirVar = ayar->isOpen() && !ayar->isEmpty();
    OtoYedekChk->setEnabled(satirVar);
    // Only the exact value E counts as on; anything else, empty included, shows off.
    OtoYedekChk->setChecked(satirVar && ayar->asString(QStringLiteral("OTO_YEDEK")) == E);
    // An empty column is shown as "at exit".
    const bool baslarken =
        satirVar && ayar->asString(QStringLiteral("YEDEK_NE_ZAMAN")) == QStringLiteral("0");
    BaslarkenRb->setChecked(baslarken);
    KapanirkenRb->setChecked(!baslarken);
    YolEdit->setText(satirVar ? ayar->asString(QStringLiteral("YEDEK_YOLU")) : QString());
    AyarGrp->setVisible(OtoYedekChk->isChecked());
    m_dolduruluyor = false;
}

// ---------------------------------------------------------------- settings tab

void TYedekForm::OtoYedekChkClick()
{
    AyarGrp->setVisible(OtoYedekChk->isChecked());
    // The group's visibility follows the box even when nothing is written, both while filling and
    // with no settings row.
    if (m_dolduruluyor || Dm->AyarTB->isEmpty())
        return;
    // Goes only into the dataset; AyarKaydetBtnClick posts it, and Vazgeç or closing the window
    // drops it.
    Dm->AyarTB->setValue(QStringLiteral("OTO_YEDEK"),
                         OtoYedekChk->isChecked() ? E : QStringLiteral("H"));
}

void TYedekForm::ZamanClick(const QString &deger)
{
    if (m_dolduruluyor || Dm->AyarTB->isEmpty())
        return;
    Dm->AyarTB->setValue(QStringLiteral("YEDEK_NE_ZAMAN"), deger);
}

void TYedekForm::YolBtnClick()
{
    const QString klasor = Diyalog::klasor(this, kGozat, YolEdit->text());
    // A cancelled chooser returns empty and changes nothing. With no settings row the folder is
    // not shown either, so the edit never shows a path that was not stored.
    if (klasor.isEmpty() || Dm->AyarTB->isEmpty())
        return;
    Dm->AyarTB->setValue(QStringLiteral("YEDEK_YOLU"), klasor);
    YolEdit->setText(klasor);
}

// Without an edit in progress nothing is posted and no message is shown.
void TYedekForm::AyarKaydetBtnClick()
{
    Dataset *ayar = Dm->AyarTB;
    if (!ayar->isEditing())
        return;
    try {
        ayar->post();
    } catch (const KayitDegisti &e) {
        // What the other seat stored is shown instead.
        Mesaj::bilgi(this, e.text());
        // This seat's edits are dropped first, then the row is read again and the controls are
        // refilled from what is stored now.
        ayar->cancel();
        ayar->refresh();
        ayarlariGoster();
        return;
    }
    Mesaj::bilgi(this, QStringLiteral("Kayıt İşlemi Yapıldı.."));
}

// Unsaved settings are cancelled before the window closes.
void TYedekForm::VazgecBtnClick()
{
    if (Dm->AyarTB->isEditing())
        Dm->AyarTB->cancel();
    kapat();
}

// ---------------------------------------------------------------- backup

void TYedekForm::KlasorBtnClick()
{
    // The folder is only shown here; YedekEngeliBul checks it when the backup starts.
    const QString klasor = Diyalog::klasor(this, kGozat, KlasorEdit->text());
    if (!klasor.isEmpty())
        KlasorEdit->setText(klasor);
}

void TYedekForm::PrepareBackupService()
{
    IlerlemeyiHazirla(this, IlerlemeBar);
}

void TYedekForm::PrepareRestoreService()
{
    IlerlemeyiHazirla(this, GeriIlerlemeBar);
}

// Marks the window busy for FormCloseQuery and locks every control that could start other work or
// close the window. The İptal buttons are left to Ilerleme::Is. The settings tab's controls need
// no entry because their tab is locked with the others.
void TYedekForm::isBasladi(bool basladi)
{
    m_calisiyor = basladi;
    // Nothing else is started, and no tab left, while the server works.
    for (QWidget *w : {static_cast<QWidget *>(KaydetBtn), static_cast<QWidget *>(KapatBtn),
                       static_cast<QWidget *>(KlasorBtn), static_cast<QWidget *>(KlasorEdit),
                       static_cast<QWidget *>(GeriYukleBtn), static_cast<QWidget *>(GeriKapatBtn),
                       static_cast<QWidget *>(DosyaBtn)})
        w->setEnabled(!basladi);
    // Only the current tab stays usable: with three tabs and the restore tab current, tabs 0 and 2
    // are disabled while it runs and enabled again afterwards.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (i != PageControl1->currentIndex())
            PageControl1->setTabEnabled(i, !basladi);
}

// The folder is checked first, then the owner's target is fetched. Then the bar is prepared, the
// file is named from YedekSaati and the backup runs with saglamaHatalariniGec set and the window
// locked. The result is shown only after unlocking.
void TYedekForm::KaydetBtnClick()
{
    const QString klasor = KlasorEdit->text();
    switch (YedekEngeliBul(klasor)) {
    case YedekEngeli::KlasorSecilmedi:
        Mesaj::bilgi(this, QStringLiteral("Lütfen Yedek Alınacak klasörü Seçiniz.."));
        return;
    case YedekEngeli::KlasorYok:
        Mesaj::bilgi(this, QStringLiteral("Yedek Alınacak Klasör Bulunamadı.."));
        return;
    case YedekEngeli::Yok:
        break;
    }
    // Asked only after the folder checks pass, so no password is requested for a backup that
    // cannot start; in client mode an empty answer ends here quietly.
    const std::optional<YedekHedefi> sahip = SahipYedekHedefi(*Dm, this);
    if (!sahip)
        return;
    const YedekHedefi &hedef = *sahip;
    PrepareBackupService();
    // The name is taken after the password prompt, so its time is when the work starts.
    const QString dosya = BosYedekDosyaAdi(klasor, YedekSaati());
    isBasladi(true);
    const YedekSonucu sonuc = YedegiAl(this, QStringLiteral("Yedekleme"), DurumLbl, IlerlemeBar,
                                       IptalBtn, hedef, dosya, true);
    // A stop or an error comes back in |sonuc|, so the window is unlocked on those paths too.
    isBasladi(false);
    YedekSonucunuGoster(this, DurumLbl, IlerlemeBar, sonuc, dosya);
}

// ---------------------------------------------------------------- restore

void TYedekForm::DosyaBtnClick()
{
    const QString dosya =
        Diyalog::dosyaAc(this, kGozat, DosyaEdit->text(), kFiltre, QStringLiteral("fbk"));
    // A cancelled chooser returns empty and keeps the earlier choice.
    if (!dosya.isEmpty())
        DosyaEdit->setText(dosya);
}

// Checks the rights and the file, asks for confirmation with No as the default and gets the
// owner's target. It then closes this program's connection and runs the restore with the window
// locked. Each failure kind is turned into a headline, details and a follow-up status. On success
// the anchor file is begun again from the backup's anchor.
void TYedekForm::GeriYukleBtnClick()
{
    const QString dosya = DosyaEdit->text();
    switch (GeriYuklemeEngeliBul(Dm->Oturum.AktifKullanici.Yonetici, dosya)) {
    case GeriYuklemeEngeli::YoneticiDegil:
        Mesaj::bilgi(this, QStringLiteral("Geri Yükleme İşlemini Yalnızca Yönetici Yetkisi Olan "
                                          "Kullanıcılar Yapabilir.."));
        return;
    case GeriYuklemeEngeli::DosyaSecilmedi:
        Mesaj::bilgi(this, QStringLiteral("Lütfen Yedek Dosyasını Seçiniz.."));
        return;
    case GeriYuklemeEngeli::DosyaYok:
        Mesaj::bilgi(this, QStringLiteral("Yedek Dosyası Bulunamıyor.."));
        return;
    case GeriYuklemeEngeli::Yok:
        break;
    }
    // Yes replaces the database: Enter keeps it.
    if (!Mesaj::soru(this,
                     QStringLiteral("Geri Yükleme İşlemine Başlamak İstediğinizden Emin misiniz ?"),
                     QStringLiteral(".:: ? ::."), Mesaj::Cevap::Hayir))
        return;
    const std::optional<YedekHedefi> sahip = SahipYedekHedefi(*Dm, this);
    if (!sahip)
        return;
    const YedekHedefi &hedef = *sahip;
    PrepareRestoreService();
    isBasladi(true);
    // The program's own connection to the database is closed before the database is replaced;
    // Bekle keeps the window answering for the second that follows.
    Dm->baglantiyiKapat();
    Bekle(1000);
    QString hata;
    QString detay;
    QString durum;
    bool iptal = false;
    bool sunucuda = false;
    // In client mode the steps are noted on this machine: cut off, the next
    // start tells how it ended.
    const QString notDosyasi = GeriYuklemeNotuDosyasi();
    // The database name recorded with each step in the note.
    const QString veritabani = Dm->NVDB.databaseName();
    {
        // Stopping is offered only while the backup is restored into a file
        // of its own: the database is untouched until then, and a stop there
        // loses nothing. Once the files are to change places, it runs to the end.
        Ilerleme::Is ilerleme(this, QStringLiteral("Geri Yükleme"), GeriIptalBtn);
        try {
            ServisiCalistir(GeriDurumLbl, GeriIlerlemeBar, &ilerleme,
                            [&](const YedekSatirFn &satir, const YedekDenetimi &denetim) {
                                // A copy, so the step callback can be added without changing the
                                // control ServisiCalistir handed in.
                                YedekDenetimi d = denetim;
                                // Only a remote target records its steps; on the server machine no
                                // note is written.
                                if (hedef.uzak())
                                    d.asama = [&](GeriYuklemeAsamasi a, const QString &kimlik) {
                                        GeriYuklemeNotuYaz(notDosyasi, {veritabani, a, kimlik});
                                    };
                                VeritabaniniGeriYukle(hedef, dosya, satir, d);
                            });
        } catch (const YedekIptalEdildi &) {
            // Stopped while the backup was still being restored into its own file, so the database
            // was not changed.
            iptal = true;
        } catch (const GeriYuklemeHatasi &e) {
            hata = e.text();
            detay = e.detay();
            durum = geriYuklemeDurumMetni(e);
            // Only Sunucuda keeps the note, so the next start can read how the restore on the
            // server ended.
            sunucuda = e.durum() == GeriYuklemeHatasi::Durum::Sunucuda;
        } catch (const fb::Error &e) {
            // The engine's words under the details, never the headline.
            hata = e.tur() == fb::Error::Tur::Diger ? GeriYuklemeHataMetni(e.motorMetni())
                                                    : fb::Error::turMetni(e.tur());
            // For a known kind the headline is that kind's fixed text, and only Diger turns the
            // engine's text into a message; the raw text always goes to the details.
            detay = e.motorMetni();
            durum = QStringLiteral("Geri Yükleme Yapılamadı..");
        } catch (const Hata &e) {
            hata = e.text();
            detay = e.detay();
            durum = QStringLiteral("Geri Yükleme Yapılamadı..");
        } catch (const std::exception &e) {
            // Any other standard exception gives a headline only; detay stays empty.
            hata = QString::fromUtf8(e.what());
            durum = QStringLiteral("Geri Yükleme Yapılamadı..");
        }
    }
    // Unlocked before any message, after a failure as well.
    isBasladi(false);
    // Ended from outside: nothing more is said, and the program is not
    // started again; the next start opens whichever database is in place
    // (and, from the note, tells how a restore on a server ended).
    if (DisaridanKapaniyor())
        return;
    // The note is removed on every outcome but Sunucuda, so a stop or an error here leaves none
    // behind.
    if (!sunucuda)
        GeriYuklemeNotunuSil(notDosyasi);
    // A stop puts the bar back at 0; an error fills it like success, and the status line tells
    // them apart.
    GeriIlerlemeBar->setValue(iptal ? 0 : GeriIlerlemeBar->maximum());
    GeriDurumLbl->setText(iptal            ? kIslemIptalEdildi
                          : hata.isEmpty() ? kTamamlandi
                                           : kTamamlanamadi);
    if (iptal)
        Mesaj::bilgi(this, QStringLiteral("Geri Yükleme İptal Edildi. Veritabanınız "
                                          "Değiştirilmedi, Program Eski Veritabanıyla "
                                          "Açılacaktır.."));
    // The error comes first, with the engine's words under its details, then what became of the
    // database.
    if (!hata.isEmpty()) {
        Mesaj::hata(this, hata, detay);
        Mesaj::bilgi(this, durum);
    }
    // The chain is now the backup's: this seat's anchors written since it
    // was made no longer hold. They are kept aside, the file begun again
    // with the backup's own anchor.
    if (!iptal && hata.isEmpty()) {
        // With no anchor file beside the backup, yoksaBos makes this an empty reading, and the new
        // file starts with its comment lines only.
        const CapaOkumasi yedegin = CapaDosyasiniOku(YedekCapasiDosyasi(dosya), true);
        // The old file is renamed aside with the restore's time and file as the reason. Only the
        // backup's last anchor, written out again as a line, starts the new file.
        CapaDosyasiniKenaraKoy(
            CapaDosyasi(),
            QStringLiteral("%1 tarihinde %2 yedeği geri yüklendi.")
                .arg(YedekSaati().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), dosya),
            yedegin.capalar.isEmpty()
                ? QString()
                : CapaSatiri(yedegin.capalar.last().sira, yedegin.capalar.last().ozet,
                             yedegin.capalar.last().aciklama));
    }
    // Reached after a stop or a failure too: every path not ended from outside starts the program
    // anew, so it opens whichever database is now in place.
    Mesaj::bilgi(this, QStringLiteral("Bu İşlemden Sonra Program Kapatılıp Açılacaktır.."));
    ProgramiYenidenBaslat(YenidenBaslatmaKomutuKur(QCoreApplication::applicationFilePath()));
}
