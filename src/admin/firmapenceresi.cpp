/*
 * Runs the company-details window over the FIRMA dataset. The constructor lays out the line
 * editors, an address memo and a logo box with three buttons that share one click path. FormShow
 * reopens the dataset on all FIRMA rows and creates row 1 when there is none. alanlariDoldur then
 * refreshes the memo, the enabled states and the picture from the current row. Address and logo
 * changes are written by adresYaz and logoYaz only while the dataset is open and on a row, and
 * closing saves any pending edit before the dataset is closed.
 */
#include "firmapenceresi.h"

#include "diyalog.h"
#include "dm.h"
#include "logo.h"
#include "mesaj.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Column names, used both as field keys and as the object names of their widgets.
const QString kLogo = QStringLiteral("LOGO");
const QString kAdres = QStringLiteral("ADRES");
// The window's words where they are not the column's caption.
constexpr OzelBaslik kTelefon{"FIRMA", "TEL_1", "Telefon"};
constexpr OzelBaslik kVergiNumarasi{"FIRMA", "V_N", "Vergi Numarası"};
constexpr OzelBaslik kFirmaLogosu{"FIRMA", "LOGO", "Firma Logosu"};
} // namespace

TFirmaForm::TFirmaForm(QWidget *parent)
    : KKayitForm(Dm->FirmaTB, parent, QStringLiteral("Firma Bilgileri"))
{
    setWindowTitle(QStringLiteral("Firma Bilgileri"));
    setEnterSonrakiAlan(true);

    BaslikLbl = BaslikPaneli(QStringLiteral("Firma Bilgileri"), this);

    // Lengths follow the columns, so nothing typed is cut off by the database.
    FirmaUnvaniEdit = alanEditoru(QStringLiteral("FIRMA_UNVANI"));
    Tel1Edit = alanEditoru(QStringLiteral("TEL_1"));
    Tel2Edit = alanEditoru(QStringLiteral("TEL_2"));
    FaksEdit = alanEditoru(QStringLiteral("FAKS"));
    VergiDairesiEdit = alanEditoru(QStringLiteral("V_D"));
    VergiNoEdit = alanEditoru(QStringLiteral("V_N"));
    AdresMemo = new QPlainTextEdit(this);
    AdresMemo->setObjectName(kAdres);
    AdresMemo->setTabChangesFocus(true);
    // Height fits four text lines plus 12 pixels; with a line spacing of 16 that is 16 * 4 + 12 =
    // 76.
    AdresMemo->setFixedHeight(AdresMemo->fontMetrics().lineSpacing() * 4 + 12);
    // textChanged also fires when the code itself sets the text, so adresYaz has to guard against
    // refills and re-entry.
    connect(AdresMemo, &QPlainTextEdit::textChanged, this,
            [this] { KomutCalistir(this, [this] { adresYaz(); }); });

    LogoResim = new QLabel(this);
    LogoResim->setObjectName(kLogo);
    // With scaled contents the picture fills the fixed 240x160 box whatever its own proportions.
    LogoResim->setFixedSize(240, 160);
    LogoResim->setScaledContents(true); // shown stretched over the box
    LogoResim->setFrameShape(QFrame::StyledPanel);
    LogoResim->setFrameShadow(QFrame::Sunken);
    // The label must take keyboard focus so that FormKeyPress can treat Ctrl+V and Delete on it as
    // logo commands.
    LogoResim->setFocusPolicy(Qt::StrongFocus);
    LogoResim->setToolTip(
        QStringLiteral("Ctrl+V: panodaki resmi yapıştırır, Delete: resmi temizler"));
    // Right-clicking the picture shows the actions added below as its menu.
    LogoResim->setContextMenuPolicy(Qt::ActionsContextMenu);

    LogoYukleBtn = komutDugmesi(QStringLiteral("Resim Yükle..."), QStringLiteral("LogoYukleBtn"));
    LogoYapistirBtn = komutDugmesi(QStringLiteral("Yapıştır"), QStringLiteral("LogoYapistirBtn"));
    LogoTemizleBtn = komutDugmesi(QStringLiteral("Temizle"), QStringLiteral("LogoTemizleBtn"));
    TamamBtn = komutDugmesi(QStringLiteral("Tamam"), QStringLiteral("TamamBtn"));
    TamamBtn->setMinimumHeight(32);
    TamamBtn->setMinimumWidth(110);
    // Each menu action just clicks its button, so the menu, the keys and the buttons all reach the
    // same handler.
    for (auto [metin, b] : {std::pair{QStringLiteral("Resim Yükle..."), LogoYukleBtn},
                            std::pair{QStringLiteral("Yapıştır"), LogoYapistirBtn},
                            std::pair{QStringLiteral("Temizle"), LogoTemizleBtn}}) {
        auto *a = new QAction(metin, LogoResim);
        connect(a, &QAction::triggered, b, &QPushButton::click);
        LogoResim->addAction(a);
    }

    auto *alanlar = new QGridLayout;
    // Columns 1 and 2 share the spare width equally, so the two telephone editors split their row
    // while every other editor spans both.
    alanlar->setColumnStretch(1, 1);
    alanlar->setColumnStretch(2, 1);
    int satir = 0;
    auto etiket = [this](const QString &metin, QWidget *buddy) {
        auto *l = new QLabel(metin, this);
        l->setBuddy(buddy);
        return l;
    };
    // Puts the label in column 0, spans the widget over columns 1 and 2, then moves to the next
    // row.
    auto ekle = [&](const QString &metin, QWidget *w) {
        alanlar->addWidget(etiket(metin, w), satir, 0);
        alanlar->addWidget(w, satir++, 1, 1, 2);
    };
    ekle(alanBasligi(QStringLiteral("FIRMA_UNVANI")), FirmaUnvaniEdit);
    // One label serves both telephone editors; its buddy is the first one.
    alanlar->addWidget(etiket(ozelBaslik(kTelefon), Tel1Edit), satir, 0);
    alanlar->addWidget(Tel1Edit, satir, 1);
    alanlar->addWidget(Tel2Edit, satir++, 2);
    ekle(alanBasligi(QStringLiteral("FAKS")), FaksEdit);
    ekle(alanBasligi(QStringLiteral("V_D")), VergiDairesiEdit);
    ekle(ozelBaslik(kVergiNumarasi), VergiNoEdit);
    // Top-aligned so the label sits beside the memo's first line rather than its middle.
    alanlar->addWidget(etiket(alanBasligi(kAdres), AdresMemo), satir, 0,
                       Qt::AlignLeft | Qt::AlignTop);
    alanlar->addWidget(AdresMemo, satir++, 1, 1, 2);
    auto *logoDugmeleri = new QVBoxLayout;
    logoDugmeleri->addWidget(LogoYukleBtn);
    logoDugmeleri->addWidget(LogoYapistirBtn);
    logoDugmeleri->addWidget(LogoTemizleBtn);
    logoDugmeleri->addStretch(1);
    auto *logoSatiri = new QHBoxLayout;
    logoSatiri->addWidget(LogoResim);
    logoSatiri->addLayout(logoDugmeleri);
    logoSatiri->addStretch(1);
    alanlar->addWidget(etiket(ozelBaslik(kFirmaLogosu), LogoResim), satir, 0,
                       Qt::AlignLeft | Qt::AlignTop);
    alanlar->addLayout(logoSatiri, satir++, 1, 1, 2);

    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    butonlar->addWidget(TamamBtn);
    cerceveKur(BaslikLbl, alanlar, butonlar, false);
    resize(560, 520);

    setTabOrder(FirmaUnvaniEdit, Tel1Edit);
    setTabOrder(Tel1Edit, Tel2Edit);
    setTabOrder(Tel2Edit, FaksEdit);
    setTabOrder(FaksEdit, VergiDairesiEdit);
    setTabOrder(VergiDairesiEdit, VergiNoEdit);
    setTabOrder(VergiNoEdit, AdresMemo);
    setTabOrder(AdresMemo, LogoResim);

    komut(LogoYukleBtn, [this] { LogoYukleBtnClick(); });
    komut(LogoYapistirBtn, [this] { LogoYapistirBtnClick(); });
    komut(LogoTemizleBtn, [this] { LogoTemizleBtnClick(); });
    connect(TamamBtn, &QPushButton::clicked, this, [this] { kapat(); });

    doldur();
}

TFirmaForm::~TFirmaForm() = default;

void TFirmaForm::alanlariDoldur()
{
    alanEditorleriniDoldur();
    const bool var = satirVar();
    QString adres = alanMetni(kAdres);
    // The memo reports line breaks as a bare newline; normalising first lets an unchanged address
    // match, so the memo is not reset and its cursor stays put.
    adres.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (AdresMemo->toPlainText() != adres)
        AdresMemo->setPlainText(adres);
    // Without a row the address is read-only and the logo buttons are disabled.
    AdresMemo->setReadOnly(!var);
    for (QPushButton *b : {LogoYukleBtn, LogoYapistirBtn, LogoTemizleBtn})
        b->setEnabled(var);
    logoGoster();
}

void TFirmaForm::logoGoster()
{
    const Dataset *f = veriKumesi();
    // Any of these failing shows an empty box instead of reading a value.
    const bool logoVar = f->isOpen() && f->recNo() >= 0 && f->hasField(kLogo);
    // An image that does not load also comes back null and clears the box.
    const QImage resim = logoVar ? LogoResmi(f->value(kLogo)) : QImage();
    if (resim.isNull())
        LogoResim->clear();
    else
        LogoResim->setPixmap(QPixmap::fromImage(resim));
}

void TFirmaForm::adresYaz()
{
    // Skips the textChanged raised while the row is being copied into the editors.
    if (dolduruluyor())
        return;
    const Dataset *f = veriKumesi();
    if (!f->isOpen() || f->recNo() < 0)
        return;
    QString adres = AdresMemo->toPlainText();
    // With a column length of 200, pasting 250 characters keeps the first 200 and rewrites the
    // memo with its signals blocked, so this method is not re-entered.
    const int uzunluk = katalogAlani(kAdres).uzunluk;
    if (adres.size() > uzunluk) {
        // Longer than the column holds: the field takes no more.
        adres.truncate(uzunluk);
        const QSignalBlocker b(AdresMemo);
        AdresMemo->setPlainText(adres);
        AdresMemo->moveCursor(QTextCursor::End);
    }
    // No write when the text matches the field, so merely refilling never starts an edit.
    if (adres == f->asString(kAdres))
        return;
    // An empty address is stored as null rather than an empty string.
    yaz(kAdres, adres.isEmpty() ? QVariant() : QVariant(adres));
}

void TFirmaForm::logoYaz(const QVariant &veri)
{
    const Dataset *f = veriKumesi();
    if (!f->isOpen() || f->recNo() < 0)
        return;
    yaz(kLogo, veri);
    // Redraws from the field just written.
    logoGoster();
}

void TFirmaForm::LogoYukleBtnClick()
{
    const QString dosya = Diyalog::dosyaAc(
        this, QStringLiteral("Firma Logosu"), QString(),
        QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.gif);;Tüm Dosyalar (*)"));
    // An empty name means the dialog was cancelled.
    if (dosya.isEmpty())
        return;
    const Logo logo = LogoDosyadan(dosya);
    // A load that fails shows its status message, and nothing is written.
    if (!logo.tamam()) {
        Mesaj::bilgi(this, LogoMesaji(logo.durum));
        return;
    }
    logoYaz(logo.veri);
}

void TFirmaForm::LogoYapistirBtnClick()
{
    const QClipboard *pano = QGuiApplication::clipboard();
    Logo logo = LogoResimden(pano->image());
    // A picture file copied in the file manager comes as its address.
    if (logo.durum == Logo::Durum::PanodaResimYok) {
        const QMimeData *veri = pano->mimeData();
        if (veri && veri->hasUrls() && veri->urls().size() == 1 &&
            veri->urls().constFirst().isLocalFile())
            logo = LogoDosyadan(veri->urls().constFirst().toLocalFile());
    }
    if (!logo.tamam()) {
        Mesaj::bilgi(this, LogoMesaji(logo.durum));
        return;
    }
    logoYaz(logo.veri);
}

void TFirmaForm::LogoTemizleBtnClick()
{
    const Dataset *f = veriKumesi();
    // Clearing with no row, or when LOGO is already null, writes nothing.
    if (!f->isOpen() || f->recNo() < 0 || f->value(kLogo).isNull())
        return;
    logoYaz(QVariant());
}

bool TFirmaForm::FormKeyPress(QKeyEvent *e)
{
    // Only keys aimed at the logo box are handled; returning false lets every other key go on as
    // usual.
    if (QApplication::focusWidget() != LogoResim)
        return false;
    if (e->matches(QKeySequence::Paste)) {
        LogoYapistirBtn->click();
        return true;
    }
    // Plain Delete clears the logo; with Ctrl or Alt held it is passed on.
    if (e->key() == Qt::Key_Delete && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        LogoTemizleBtn->click();
        return true;
    }
    return false;
}

void TFirmaForm::FormShow()
{
    Dataset *f = veriKumesi();
    // A half-made edit is cancelled before the reopen.
    if (f->isEditing())
        f->cancel();
    f->close();
    f->setSelectSql(QStringLiteral("select * from FIRMA"));
    f->open();
    if (f->isEmpty()) {
        // The templates print their header from this row: make it now, empty, so that the
        // window always has a row to edit.
        f->append();
        // FIRMA_NO comes from no generator: the shop's one row is number 1.
        f->setValue(QStringLiteral("FIRMA_NO"), 1);
        try {
            f->post();
        } catch (const Hata &) {
            // Another seat made it first: take that one.
            f->cancel();
            f->close();
            f->open();
            // If the reopen still finds no row, the original error goes on to the caller.
            if (f->isEmpty())
                throw;
        }
    }
    // The base show runs only once the row is known to exist.
    KKayitForm::FormShow();
    FirmaUnvaniEdit->setFocus();
}

bool TFirmaForm::FormCloseQuery()
{
    // Closing saves; only a change that another seat overtook keeps the window open, showing
    // what that seat stored.
    if (veriKumesi()->isEditing() && !kaydet())
        return false;
    // A shop named for the first time becomes the payee of its notes.
    Dm->senetAyariniFirmadanTamamla();
    return true;
}

void TFirmaForm::FormClose()
{
    KKayitForm::FormClose();
    // Closed after the base close, so FormShow always starts from a fresh open.
    veriKumesi()->close();
}
