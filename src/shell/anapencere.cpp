/*
 * The main window of the program: a tabbed command bar, a customer list above a voucher list in a
 * vertical splitter, and a status bar. One static command table (anaKomutlar) supplies the bar's
 * buttons and both lists' context menus, and every click, key or search edit runs through calistir
 * and KomutCalistir. Most commands open their windows through komutAc on the program's command
 * table, and some are wrapped in ardindan so the shared CariTB and FisTB datasets are re-read
 * afterwards. On its first show the window reports database logic findings, may run the startup
 * backup, and opens both lists. Closing asks first, may run a backup, saves the grid layouts and
 * writes the history chain's end to a file.
 */
#include "anapencere.h"

#include "ayarlar.h"
#include "birimaltbilgi.h"
#include "capa.h"
#include "dm.h"
#include "fislistesi.h"
#include "fissilme.h"
#include "gecmis.h"
#include "grid.h"
#include "hakkindapenceresi.h"
#include "mesaj.h"
#include "musterilistesi.h"
#include "musteripenceresi.h"
#include "numaralama.h"
#include "simge.h"
#include "surum.h"
#include "yazi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// A user flag (OnaySistemi, Yonetici) equal to this string counts as set. Any other value, empty
// included, counts as not set.
const QString E = QStringLiteral("E");

// What the caller re-reads after a window runs also when the window failed.
void ardindan(const std::function<void()> &pencere, const std::function<void()> &sonra)
{
    // The window runs inside the try so that sonra still runs when it throws. On both paths sonra
    // runs exactly once.
    try {
        pencere();
    } catch (...) {
        // Any error from sonra on the failure path is swallowed, so the window's own exception is
        // the one that leaves.
        try {
            sonra();
        } catch (...) {
        }
        // The bare throw rethrows the window's original exception, so the KomutCalistir around the
        // click still receives it.
        throw;
    }
    // Success path: here an error from sonra propagates normally.
    sonra();
}

} // namespace

// ---------------------------------------------------------------- rules

void AnaPencereSorgulariniHazirla(TDm &dm)
{
    // What the main window runs before its first customer rows show, each a
    // round trip to prepare on a far server: prepared while the login waits.
    for (const QString &sql : {Ayarlar::sorgu(), QStringLiteral("SELECT * FROM CARI"),
                               QStringLiteral("SELECT * FROM FISLER WHERE CARI_NO=:CARI_NO"),
                               CokBirimliSorgusu(), MusteriBirimBakiyeleri::bakiyeSorgusu()})
        dm.NVDB.hazirSorguyuBirak(dm.NVDB.hazirSorgu(sql));
}

// ---------------------------------------------------------------- window

TAnaForm::TAnaForm(TDm &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("AnaForm"));
    // The title carries SurumMetni(), so the version shows without opening the About window.
    setWindowTitle(QStringLiteral("Nervio Yazılım Dorvani .:: Sürüm ") + SurumMetni() +
                   QStringLiteral(" ::."));

    // The menus must exist before the two lists are built, because musteriListesiniKur and
    // fisListesiniKur attach MusteriMenu and FisMenu as context menus.
    menuleriKur();
    auto *merkez = new QWidget(this);
    auto *lay = new QVBoxLayout(merkez);
    lay->setContentsMargins(4, 4, 4, 0);
    lay->setSpacing(4);
    lay->addWidget(komutCubugunuKur());

    Splitter = new QSplitter(Qt::Vertical, merkez);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither list can be dragged down to nothing.
    Splitter->setChildrenCollapsible(false);
    Splitter->setHandleWidth(6);
    Splitter->addWidget(musteriListesiniKur());
    Splitter->addWidget(fisListesiniKur());
    // Extra height is shared 3:2. For example, 500 more pixels give the customers 300 and the
    // vouchers 200.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);
    lay->addWidget(Splitter, 1);
    lay->addWidget(new Simge::ProgramSeridi(merkez));
    setCentralWidget(merkez);
    durumCubugunuKur();

    // The one-second clock is only set up here. FormShow starts it and FormClose stops it.
    m_saat = new QTimer(this);
    m_saat->setInterval(1000);
    connect(m_saat, &QTimer::timeout, this, &TAnaForm::saatiGuncelle);

    Dataset *cari = m_dm.CariTB;
    // Scrolling, a full re-read and a one-row change all refresh the selected customer's name in
    // the list header.
    connect(cari, &Dataset::afterScroll, this, &TAnaForm::seciliMusteriyiGoster);
    connect(cari, &Dataset::rowsReset, this, &TAnaForm::seciliMusteriyiGoster);
    connect(cari, &Dataset::rowChanged, this, &TAnaForm::seciliMusteriyiGoster);

    // The default size is set before Yerlesim::yukle, so a layout saved under "Ana Sayfa"
    // overrides it.
    resize(1000, 700);
    Yerlesim::yukle(this, Yerlesim::varsayilanDosya(), QStringLiteral("Ana Sayfa"));
    // Typed keys go through BuyukHarf; Escape closes (and so asks).
    m_tuslar = new PencereTuslari(this, [this](QWidget *, QKeyEvent *ke) {
        // Only Shift, Ctrl and Alt are checked, so keypad or Meta flags do not stop F8 or Escape
        // from matching.
        const auto mods =
            ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // F8: the selected customer's statement, on release like every function key.
        if (ke->key() == Qt::Key_F8 && !mods && !ke->isAutoRepeat()) {
            // Both press and release are consumed, but only the release runs the statement. It
            // runs only when the command exists in this program.
            if (ke->type() == QEvent::KeyRelease && KomutTablosu::program().var(Komut::Ekstre))
                calistir(&TAnaForm::EkstreClick);
            // An auto-repeated F8 does not reach this point. It falls through to the Escape test,
            // which returns false for it.
            return true;
        }
        if (ke->type() != QEvent::KeyPress || ke->key() != Qt::Key_Escape || mods)
            return false;
        // close() goes through closeEvent, so Escape asks the same exit question as the KAPAT
        // button.
        close();
        return true;
    });
    m_tuslar->setBuyukHarf(true);
    m_tuslar->baslat();
}

TAnaForm::~TAnaForm()
{
    // The balance connections are cut before MusteriBakiyeleri is deleted, so a rowsReset or
    // rowChanged arriving during teardown cannot call temizle on a freed object.
    for (const QMetaObject::Connection &c : std::as_const(m_bakiyeBaglantilari))
        disconnect(c);
    // std::exchange leaves the member null. The grid's column lambdas test for null and then
    // return empty values instead of touching the deleted object.
    delete std::exchange(MusteriBakiyeleri, nullptr);
}

QAction *TAnaForm::eylem(const QString &metin, void (TAnaForm::*tikla)(),
                         std::optional<Komut> komut)
{
    // The action is parented to the window, which owns it.
    auto *a = new QAction(metin, this);
    // With no komut (the window's own commands) the action is always enabled. Otherwise it is
    // enabled only when the program's command table has that command.
    a->setEnabled(!komut || KomutTablosu::program().var(*komut));
    connect(a, &QAction::triggered, this, [this, tikla] { calistir(tikla); });
    return a;
}

// The result is whatever the opened command hands back. GenelDurumClick treats an invalid result
// as no customer chosen.
QVariant TAnaForm::komutAc(Komut komut)
{
    // The windows follow the selected customer and voucher of the shared
    // datasets themselves; the record history opens on every record.
    return KomutTablosu::program().ac(komut, {this, 0, 0});
}

// Every handler reached from a button, menu, key or search edit is called through KomutCalistir
// with this window, via a pointer to the member.
void TAnaForm::calistir(void (TAnaForm::*komut)())
{
    KomutCalistir(this, [this, komut] { (this->*komut)(); });
}

namespace {

// Where an entry of the main window's commands stands.
enum class Yer
{
    Islemler, // the bar's pages
    Raporlar,
    Servis,
    Analiz, // the instalment analyses: a drop-down on the bar, a submenu of the customer menu
    // MusteriMenu and FisMenu entries go only to the lists' context menus. The bar builds pages
    // only from Islemler, Raporlar and Servis.
    MusteriMenu,
    FisMenu,
};

// The bar's picture of the date lock: the program's own padlock.
constexpr auto kKilitResmi = QStyle::StandardPixmap(QStyle::SP_CustomBase + 1);

// Every command of the main window, in the order it shows: the bar's pages,
// then the customer list's and the voucher list's menus. An entry without a
// handler is a separator ("-") or the analyses' group.
struct AnaKomut
{
    Yer yer;
    const char *metin;
    std::optional<Komut> komut; // none: the window's own
    // Null for the "-" separators and for the "Taksit Analizi" group. Both builders test this to
    // choose what to make.
    void (TAnaForm::*tikla)();
    // Only the bar reads the picture. The default SP_CustomBase marks "no picture", which is why
    // the padlock uses SP_CustomBase + 1.
    QStyle::StandardPixmap resim = QStyle::SP_CustomBase;
    // Only "Genel Durum" (Ctrl+G) and "Cari Hesap Ekstresi" (F8) carry a key.
    QKeySequence kisayol = {};
};

// The list is a function-local static, built once on first call. Its order is the order of the bar
// buttons and the menu items.
const QList<AnaKomut> &anaKomutlar()
{
    using T = TAnaForm;
    using S = QStyle;
    const auto yok = std::nullopt;
    // clang-format off
    static const QList<AnaKomut> l = {
        {Yer::Islemler, "Müşteri Kartı Aç", yok, &T::MusteriKartiAcClick, S::SP_FileDialogContentsView},
        {Yer::Islemler, "Senet Ekle", Komut::SenetEkle, &T::SenetEkleClick, S::SP_FileIcon},
        {Yer::Islemler, "Taksit Analizi", yok, nullptr, S::SP_FileDialogDetailedView},
        {Yer::Islemler, "Tarih Kilitleme", Komut::TarihKilitleme, &T::TarihKilitlemeClick, kKilitResmi},
        // The owner's summary, also from anywhere in the window.
        {Yer::Islemler, "Genel Durum", Komut::GenelDurum, &T::GenelDurumClick, S::SP_FileDialogInfoView,
         QKeySequence(Qt::CTRL | Qt::Key_G)},

        {Yer::Raporlar, "Vade Listesi", Komut::VadeListesi, &T::VadeListesiClick, S::SP_FileDialogListView},
        {Yer::Raporlar, "Tahsilat Listesi", Komut::TahsilatListesi, &T::TahsilatListesiClick, S::SP_FileDialogInfoView},
        {Yer::Raporlar, "Geciken Ödemeler", Komut::GecikenOdemeler, &T::GecikenOdemelerClick, S::SP_MessageBoxWarning},

        {Yer::Servis, "Ayarlar", Komut::Ayarlar, &T::AyarlarClick, S::SP_FileDialogDetailedView},
        {Yer::Servis, "Firma Bilgileri", Komut::FirmaBilgileri, &T::FirmaBilgileriClick, S::SP_DirHomeIcon},
        {Yer::Servis, "Para Birimleri", Komut::ParaBirimleri, &T::ParaBirimleriClick, S::SP_DialogYesButton},
        {Yer::Servis, "Senet Ayarları", Komut::SenetAyarlari, &T::SenetAyarlariClick, S::SP_FileDialogContentsView},
        {Yer::Servis, "Yedek Servisi", Komut::YedekServisi, &T::YedekServisiClick, S::SP_DriveHDIcon},
        {Yer::Servis, "Kullanıcılar", Komut::Kullanicilar, &T::KullanicilarClick, S::SP_DirIcon},
        {Yer::Servis, "Müşteri Aktarımı", Komut::MusteriAktarimi, &T::MusteriAktarimiClick, S::SP_ArrowDown},
        {Yer::Servis, "Kayıt Geçmişi", Komut::KayitGecmisi, &T::KayitGecmisiClick, S::SP_FileDialogInfoView},

        {Yer::Analiz, "Müşteriye Özel", Komut::MusteriyeOzelAnaliz, &T::MusteriyeOzelClick},
        {Yer::Analiz, "Tüm Taksitler", Komut::TumTaksitlerAnaliz, &T::TumTaksitlerClick},

        {Yer::MusteriMenu, "Müşteri Kartını Aç", yok, &T::MusteriKartiAcClick},
        {Yer::MusteriMenu, "Senet Ekle", Komut::SenetEkle, &T::SenetEkleClick},
        {Yer::MusteriMenu, "Taksit Analizi", yok, nullptr},
        // F8 is shown only: the key acts on release (the window's key router).
        {Yer::MusteriMenu, "Cari Hesap Ekstresi", Komut::Ekstre, &T::EkstreClick, S::SP_CustomBase,
         QKeySequence(Qt::Key_F8)},
        {Yer::MusteriMenu, "-", yok, nullptr},
        {Yer::MusteriMenu, "Vade Listesi", Komut::VadeListesi, &T::VadeListesiClick},
        {Yer::MusteriMenu, "-", yok, nullptr},
        {Yer::MusteriMenu, "Ayarlar", Komut::Ayarlar, &T::AyarlarClick},
        {Yer::MusteriMenu, "Firma Bilgileri", Komut::FirmaBilgileri, &T::FirmaBilgileriClick},
        {Yer::MusteriMenu, "Senet Ayarları", Komut::SenetAyarlari, &T::SenetAyarlariClick},
        {Yer::MusteriMenu, "Şifre değiştir", Komut::Kullanicilar, &T::KullanicilarClick},

        {Yer::FisMenu, "Fiş Kartını Aç", Komut::FisKarti, &T::FisKartiAcClick},
        {Yer::FisMenu, "Fiş İçeriğini Aç", Komut::FisIcerigi, &T::FisIcerigiAcClick},
        {Yer::FisMenu, "-", yok, nullptr},
        {Yer::FisMenu, "Fişi Sil", yok, &T::FisiSilClick},
    };
    // clang-format on
    return l;
}

// The analysis group is enabled when at least one of its two commands exists. Each item inside is
// then enabled on its own by eylem.
bool analizVar()
{
    const KomutTablosu &t = KomutTablosu::program();
    return t.var(Komut::MusteriyeOzelAnaliz) || t.var(Komut::TumTaksitlerAnaliz);
}

} // namespace

// Each call builds a fresh menu owned by ebeveyn. It is called once for the customer menu and once
// for the bar, so each place has its own actions.
QMenu *TAnaForm::analizMenusu(QWidget *ebeveyn)
{
    auto *m = new QMenu(QStringLiteral("Taksit Analizi"), ebeveyn);
    for (const AnaKomut &k : anaKomutlar())
        if (k.yer == Yer::Analiz)
            m->addAction(eylem(QString::fromUtf8(k.metin), k.tikla, k.komut));
    return m;
}

void TAnaForm::menuleriKur()
{
    MusteriMenu = new QMenu(this);
    MusteriMenu->setObjectName(QStringLiteral("MusteriMenu"));
    FisMenu = new QMenu(this);
    FisMenu->setObjectName(QStringLiteral("FisMenu"));
    for (const AnaKomut &k : anaKomutlar()) {
        // Entries of the bar's pages and the analysis items resolve to no menu and are skipped
        // here.
        QMenu *menu = k.yer == Yer::MusteriMenu ? MusteriMenu
                      : k.yer == Yer::FisMenu   ? FisMenu
                                                : nullptr;
        if (!menu)
            continue;
        const QString metin = QString::fromUtf8(k.metin);
        // A "-" entry becomes a separator.
        if (metin == u'-') {
            menu->addSeparator();
        } else if (!k.tikla) {
            QMenu *analiz = analizMenusu(menu);
            menu->addMenu(analiz);
            analiz->setEnabled(analizVar());
        } else {
            QAction *a = eylem(metin, k.tikla, k.komut);
            if (!k.kisayol.isEmpty()) {
                a->setShortcut(k.kisayol);
                // The shortcut is limited to the menu widget. The F8 key in the window is handled
                // by the key router on release.
                a->setShortcutContext(Qt::WidgetShortcut);
            }
            menu->addAction(a);
        }
    }
}

QWidget *TAnaForm::komutCubugunuKur()
{
    // The command bar is a QTabWidget with one page per Yer, in document mode.
    KomutCubugu = new QTabWidget(this);
    KomutCubugu->setObjectName(QStringLiteral("KomutCubugu"));
    KomutCubugu->setDocumentMode(true);
    QStyle *st = style();

    // Makes a large tool button with the label under the icon for an action and appends it to a
    // page's row. NoFocus keeps keyboard focus on the lists.
    auto dugme = [this](QWidget *sayfa, QAction *a, const QIcon &simge) {
        a->setIcon(simge);
        auto *b = new QToolButton(sayfa);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setMinimumWidth(92);
        b->setFocusPolicy(Qt::NoFocus);
        sayfa->layout()->addWidget(b);
        return b;
    };
    // Adds a page with a horizontal row layout to the bar. dugme later relies on that layout
    // through sayfa->layout().
    auto sayfa = [this](const QString &baslik) {
        auto *w = new QWidget(KomutCubugu);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(4, 2, 4, 2);
        l->setSpacing(2);
        KomutCubugu->addTab(w, baslik);
        return w;
    };
    // One About action and one Close action are shared by the buttons on all three pages.
    QAction *hakkinda = eylem(QStringLiteral("Hakkında"), &TAnaForm::HakkindaClick);
    hakkinda->setIcon(st->standardIcon(QStyle::SP_MessageBoxInformation));
    auto *kapat =
        new QAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("KAPAT"), this);
    // KAPAT does not go through eylem. It is always enabled and calls close() directly, which
    // still asks the exit question.
    connect(kapat, &QAction::triggered, this, [this] { close(); });

    // The buttons the tests and the layout reach by name.
    const std::pair<void (TAnaForm::*)(), QToolButton **> adlar[] = {
        {&TAnaForm::MusteriKartiAcClick, &MusteriKartiBtn},
        {&TAnaForm::SenetEkleClick, &SenetEkleBtn},
        {&TAnaForm::TarihKilitlemeClick, &TarihKilitlemeBtn},
        {&TAnaForm::GenelDurumClick, &GenelDurumBtn},
        {&TAnaForm::VadeListesiClick, &VadeListesiBtn},
        {&TAnaForm::TahsilatListesiClick, &TahsilatListesiBtn},
        {&TAnaForm::GecikenOdemelerClick, &GecikenOdemelerBtn},
        {&TAnaForm::AyarlarClick, &AyarlarBtn},
        {&TAnaForm::FirmaBilgileriClick, &FirmaBilgileriBtn},
        {&TAnaForm::ParaBirimleriClick, &ParaBirimleriBtn},
        {&TAnaForm::SenetAyarlariClick, &SenetAyarlariBtn},
        {&TAnaForm::YedekServisiClick, &YedekServisiBtn},
        {&TAnaForm::KullanicilarClick, &KullanicilarBtn},
        {&TAnaForm::MusteriAktarimiClick, &MusteriAktarimiBtn},
        {&TAnaForm::KayitGecmisiClick, &KayitGecmisiBtn},
    };
    // The three pages, in the order their tabs appear.
    const std::pair<Yer, const char *> sayfalar[] = {
        {Yer::Islemler, "İşlemler"}, {Yer::Raporlar, "Raporlar"}, {Yer::Servis, "Servis"}};
    // Each page gets its own entries, then a stretch, then About and KAPAT at the right end.
    for (const auto &[yer, baslik] : sayfalar) {
        QWidget *s = sayfa(QString::fromUtf8(baslik));
        for (const AnaKomut &k : anaKomutlar()) {
            if (k.yer != yer)
                continue;
            // The padlock marker takes the program's own icon. Every other entry takes the style's
            // standard icon.
            const QIcon simge = k.resim == kKilitResmi ? Simge::kendi(Simge::Yedek::Kilit)
                                                       : st->standardIcon(k.resim);
            // InstantPopup makes a click open the analysis menu rather than trigger the action
            // itself.
            if (!k.tikla) {
                // The analyses: one button with their menu.
                auto *analiz = new QAction(simge, QString::fromUtf8(k.metin), this);
                analiz->setMenu(analizMenusu(this));
                analiz->setEnabled(analizVar());
                // Islemler holds the only handler-less bar entry, so this pointer is set once.
                TaksitAnaliziBtn = dugme(s, analiz, simge);
                TaksitAnaliziBtn->setPopupMode(QToolButton::InstantPopup);
                continue;
            }
            QAction *a = eylem(QString::fromUtf8(k.metin), k.tikla, k.komut);
            if (!k.kisayol.isEmpty()) {
                a->setShortcut(k.kisayol);
                // A window-wide shortcut, added to the window itself, works from anywhere in the
                // window even while another page of the bar is showing. The tooltip then reads,
                // for example, "Genel Durum (Ctrl+G)".
                a->setShortcutContext(Qt::WindowShortcut);
                a->setToolTip(QStringLiteral("%1 (%2)").arg(
                    a->text(), k.kisayol.toString(QKeySequence::NativeText)));
                addAction(a);
            }
            QToolButton *b = dugme(s, a, simge);
            // The button is matched by its handler. Within the three pages each handler appears
            // once, so each named pointer gets exactly one button.
            for (const auto &[tikla, ad] : adlar)
                if (tikla == k.tikla)
                    *ad = b;
        }
        // The stretch pushes About and KAPAT to the right edge.
        static_cast<QHBoxLayout *>(s->layout())->addStretch(1);
        HakkindaBtnlari << dugme(s, hakkinda, hakkinda->icon());
        KapatBtnlari << dugme(s, kapat, kapat->icon());
    }

    // A fixed height keeps the bar's size when the window grows, so the splitter takes all of the
    // extra height.
    KomutCubugu->setFixedHeight(KomutCubugu->sizeHint().height());
    return KomutCubugu;
}

QWidget *TAnaForm::musteriListesiniKur()
{
    auto *w = new QWidget(this);
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto *baslik = new QWidget(w);
    baslik->setObjectName(QStringLiteral("MusteriBaslik"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set.
    baslik->setAttribute(Qt::WA_StyledBackground);
    baslik->setStyleSheet(QStringLiteral("#MusteriBaslik { background: #1f3b5a; }"
                                         "QLabel { color: white; font-weight: bold; }"));
    auto *bl = new QHBoxLayout(baslik);
    bl->setContentsMargins(8, 4, 8, 4);
    MusteriBaslikLbl = new QLabel(QStringLiteral("Müşteri Listesi"), baslik);
    SeciliMusteriLbl = new QLabel(baslik);
    SeciliMusteriLbl->setObjectName(QStringLiteral("SeciliMusteriLbl"));
    SeciliMusteriLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bl->addWidget(MusteriBaslikLbl);
    bl->addStretch(1);
    bl->addWidget(SeciliMusteriLbl);
    lay->addWidget(baslik);

    using K = GridKolon;
    // The balances object is created before the grid, because the column lambdas below reach it
    // through this member.
    MusteriBakiyeleri = new MusteriBirimBakiyeleri(m_dm);
    // The money columns show each customer's figures per currency where the
    // database keeps more than one.
    auto birimli = [this](GridKolon k, int sutun) {
        k.gosterim = [this, sutun](int satir) {
            // While the balances object is absent the cell shows empty text.
            return MusteriBakiyeleri ? MusteriBakiyeleri->metin(satir, sutun) : QString();
        };
        // Exported as the list shows them: a column per currency.
        k.birimler = [this] {
            // The currencies are asked for with the current search text, so an export matches the
            // filtered list.
            return MusteriBakiyeleri
                       ? MusteriBakiyeleri->birimler(AraEdit ? AraEdit->text() : QString())
                       : QStringList();
        };
        k.birimTutari = [this, sutun](int satir, const QString &birim) {
            return MusteriBakiyeleri ? MusteriBakiyeleri->tutar(satir, sutun, birim) : std::nullopt;
        };
        return k;
    };
    MusteriGrid =
        new DataGrid(m_dm.CariTB,
                     {
                         {QStringLiteral("KARA"), QStringLiteral("Kara Liste"), K::EvetHayir, false,
                          false, false, false, 88},
                         {QStringLiteral("CARI_ADI"), QStringLiteral("Müşteri Adı"), K::Metin,
                          false, false, false, false, 260},
                         {QStringLiteral("TEL1"), QStringLiteral("Telefon 1"), K::Metin, false,
                          false, false, false, 105},
                         {QStringLiteral("TEL2"), QStringLiteral("Telefon 2"), K::Metin, false,
                          false, false, false, 105},
                         {QStringLiteral("TEL3"), QStringLiteral("Telefon 3"), K::Metin, false,
                          false, false, false, 105},
                         {QStringLiteral("CEP_TEL"), QStringLiteral("Cep Telefonu"), K::Metin,
                          false, false, false, false, 110},
                         {QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Vergi Dairesi"),
                          K::Metin, true, false, false, false, 120},
                         {QStringLiteral("VERGI_NO"), QStringLiteral("V.No/TC Kimlik No"), K::Metin,
                          true, false, false, false, 120},
                         birimli({QStringLiteral("BORC"), QStringLiteral("Borç"), K::Para, false,
                                  false, true, false, 110},
                                 0),
                         birimli({QStringLiteral("ALACAK"), QStringLiteral("Ödenen"), K::Para,
                                  false, false, true, false, 110},
                                 1),
                         birimli({QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), K::Para,
                                  false, false, true, false, 110},
                                 2),
                         {QStringLiteral("DURUM"), QStringLiteral("Durum"), K::DurumIkonu, false,
                          false, false, false, 50},
                     },
                     w);
    MusteriGrid->setObjectName(QStringLiteral("MusteriGrid"));
    // A customer's figures in two currencies are shown whole: a column saved
    // narrower (in a one-currency time, or by hand) widens to them.
    MusteriBakiyeleri->okundu = [this] {
        // singleShot(0) defers the widening until control returns to the event loop after the
        // read.
        QTimer::singleShot(0, this, [this] { musteriKolonlariniGenislet(); });
    };
    MusteriGrid->setAktarimAdi(QStringLiteral("Müşteri Listesi"));
    // Every read of the list, or of one row, reads the figures per currency again.
    m_bakiyeBaglantilari = {
        connect(m_dm.CariTB, &Dataset::rowsReset, this, [this] { MusteriBakiyeleri->temizle(); }),
        connect(m_dm.CariTB, &Dataset::rowChanged, this, [this] { MusteriBakiyeleri->temizle(); })};
    MusteriGrid->setAltToplamGoster(true);
    // The list starts sorted ascending on its first column, "Kara Liste".
    MusteriGrid->setBaslangicSiralamasi(0, Qt::AscendingOrder);
    MusteriGrid->setContextMenu(MusteriMenu);
    lay->addWidget(MusteriGrid, 1);
    // The footer shows per-currency totals for the three money fields. Its totals follow the
    // current search text.
    MusteriBirimAltBilgisi = new BirimAltBilgisi(
        MusteriGrid, {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")},
        [this] { return MusteriBirimToplamlari(m_dm, AraEdit ? AraEdit->text() : QString()); },
        [this] { return CokBirimli(m_dm); }, false, w);
    lay->addWidget(MusteriBirimAltBilgisi);

    auto *ara = new QHBoxLayout;
    ara->setContentsMargins(0, 4, 0, 2);
    auto *araLbl = new QLabel(QStringLiteral("Müşteri Adına Göre Arama :"), w);
    AraEdit = new QLineEdit(w);
    AraEdit->setObjectName(QStringLiteral("AraEdit"));
    // A search term is limited to 50 characters.
    AraEdit->setMaxLength(50);
    AraEdit->setClearButtonEnabled(false);
    araLbl->setBuddy(AraEdit);
    HepsiBtn = new QPushButton(QStringLiteral("Hepsi"), w);
    HepsiBtn->setObjectName(QStringLiteral("HepsiBtn"));
    HepsiBtn->setAutoDefault(false);
    ara->addWidget(araLbl);
    ara->addWidget(AraEdit, 1);
    ara->addWidget(HepsiBtn);
    ara->addStretch(1);
    lay->addLayout(ara);

    // Every edit, each keystroke included, re-opens the customer list through AraEditChange.
    connect(AraEdit, &QLineEdit::textChanged, this, [this] { calistir(&TAnaForm::AraEditChange); });
    connect(HepsiBtn, &QPushButton::clicked, this, [this] { calistir(&TAnaForm::HepsiBtnClick); });
    return w;
}

QWidget *TAnaForm::fisListesiniKur()
{
    FisSekmesi = new QTabWidget(this);
    FisSekmesi->setObjectName(QStringLiteral("FisSekmesi"));
    using K = GridKolon;
    // The grid is created under the tab widget and moved into its page at setParent below, before
    // it is added to the page's layout.
    FisGrid = new DataGrid(m_dm.FisTB,
                           {
                               {QStringLiteral("FIS_NUM"), QStringLiteral("Fiş No"), K::Metin,
                                false, false, false, false, 90},
                               {QStringLiteral("TARIH"), QStringLiteral("Kayıt Tar."), K::Tarih,
                                false, false, false, false, 85},
                               {QStringLiteral("BASLAMA_TARIHI"), QStringLiteral("Baş.Tarihi"),
                                K::Tarih, false, false, false, false, 85},
                               {QStringLiteral("BITIS_TARIHI"), QStringLiteral("Bit.Tarihi"),
                                K::Tarih, false, false, false, false, 85},
                               {QStringLiteral("ADET"), QStringLiteral("Adet"), K::TamSayi, false,
                                false, false, false, 50},
                               {QStringLiteral("BIRIM"), QStringLiteral("Birim"), K::Ortali, false,
                                false, false, false, 55},
                               {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), K::Para, false,
                                false, true, false, 110},
                               {QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), K::Para, false,
                                false, true, false, 110},
                               {QStringLiteral("KALAN"), QStringLiteral("Kalan"), K::Para, false,
                                false, true, false, 110},
                               {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), K::Metin,
                                false, false, false, false, 220},
                               {QStringLiteral("KEFIL"), QStringLiteral("Kefil"), K::Metin, false,
                                false, false, false, 160},
                           },
                           FisSekmesi);
    FisGrid->setObjectName(QStringLiteral("FisGrid"));
    FisGrid->setAktarimAdi(QStringLiteral("Fişler"));
    FisGrid->setAltToplamGoster(true);
    FisGrid->setContextMenu(FisMenu);
    auto *fisler = new QWidget(FisSekmesi);
    auto *fl = new QVBoxLayout(fisler);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    FisGrid->setParent(fisler);
    fl->addWidget(FisGrid, 1);
    FisBirimAltBilgisi = new BirimAltBilgisi(
        FisGrid, {QStringLiteral("TUTAR"), QStringLiteral("ODENEN"), QStringLiteral("KALAN")},
        [this] { return FisBirimToplamlari(m_dm); }, [this] { return CokBirimli(m_dm); }, true,
        fisler);
    fl->addWidget(FisBirimAltBilgisi);
    // The tab's title doubles as the hint to use the right-click menu.
    FisSekmesi->addTab(fisler,
                       QStringLiteral("Fişlerle ilgili işlem yapmak için üzerinde sağ tıklayınız"));
    // A double-click opens the voucher's contents only when that command exists. Otherwise it does
    // nothing.
    connect(FisGrid, &DataGrid::satirCiftTiklandi, this, [this] {
        if (KomutTablosu::program().var(Komut::FisIcerigi))
            calistir(&TAnaForm::FisIcerigiAcClick);
    });
    return FisSekmesi;
}

// Columns are only ever widened, never narrowed, and the function does nothing until both the grid
// and the balances exist.
void TAnaForm::musteriKolonlariniGenislet()
{
    if (!MusteriGrid || !MusteriBakiyeleri)
        return;
    QTableView *v = MusteriGrid->view();
    const QFontMetrics fm = v->fontMetrics();
    const char *alanlar[] = {"BORC", "ALACAK", "BAKIYE"};
    for (int sutun = 0; sutun < 3; ++sutun) {
        const int kolon = MusteriGrid->kolonIndeksi(QLatin1String(alanlar[sutun]));
        // A money column missing from the grid is skipped.
        if (kolon < 0)
            continue;
        // The text, the cell's margins and the room a sort arrow takes.
        const int gerek = MusteriBakiyeleri->enGenisMetin(sutun, fm) + 16;
        // gerek > 16 means there is some text to fit. For example, with the widest text at 94 px,
        // gerek is 110: a 100 px column grows to 110, while a 120 px column stays as it is.
        if (gerek > 16 && v->columnWidth(kolon) < gerek)
            v->setColumnWidth(kolon, gerek);
    }
}

void TAnaForm::durumCubugunuKur()
{
    // Builds one sunken status panel with a minimum width.
    auto panel = [this](const QString &ad, int enAz) {
        auto *l = new QLabel(this);
        l->setObjectName(ad);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(enAz);
        l->setContentsMargins(6, 0, 6, 0);
        return l;
    };
    TarihLbl = panel(QStringLiteral("TarihLbl"), 90);
    SaatLbl = panel(QStringLiteral("SaatLbl"), 70);
    BaglantiLbl = panel(QStringLiteral("BaglantiLbl"), 70);
    KullaniciLbl = panel(QStringLiteral("KullaniciLbl"), 220);
    OnayTarihiLbl = panel(QStringLiteral("OnayTarihiLbl"), 160);
    // A minimum width of 0 is used, and the panel stays hidden until mantikBulgulariniBildir finds
    // something.
    ParaKaydiLbl = panel(QStringLiteral("ParaKaydiLbl"), 0);
    ParaKaydiLbl->setText(QStringLiteral("Para kaydı kapalı: veritabanının mantığı farklı"));
    ParaKaydiLbl->setStyleSheet(QStringLiteral("color: white; background: #b3261e;"));
    ParaKaydiLbl->hide();
    QStatusBar *sb = statusBar();
    sb->setSizeGripEnabled(false);
    sb->addWidget(TarihLbl);
    sb->addWidget(SaatLbl);
    sb->addWidget(BaglantiLbl);
    sb->addWidget(KullaniciLbl);
    // The lock date panel takes the spare width. The warning sits at the right as a permanent
    // widget.
    sb->addWidget(OnayTarihiLbl, 1);
    sb->addPermanentWidget(ParaKaydiLbl);
}

// Runs on first show. With no findings from the session, nothing is shown or written.
void TAnaForm::mantikBulgulariniBildir()
{
    const QStringList &bulgular = m_dm.Oturum.MantikBulgulari;
    if (bulgular.isEmpty())
        return;
    // The red panel stays visible for the rest of the session.
    ParaKaydiLbl->show();
    // Recorded under whoever opened the program on it, and sealed at once.
    const bool kaydedildi = GecmisBulgusunuYaz(
        m_dm.NVDB, QStringLiteral("Açılışta veritabanının mantığı programınkinden farklı "
                                  "bulundu; para kaydı kapatıldı: ") +
                       bulgular.join(QStringLiteral(" ")));
    // The history is sealed only when the finding was actually written.
    if (kaydedildi)
        GecmisiMuhurle(m_dm.NVDB);
    // Users who are not administrators get only the short "money recording closed" text.
    // Administrators get the findings themselves and the steps to take.
    if (!m_dm.Oturum.yoneticiMi()) {
        Mesaj::uyari(this, ParaKaydiKapaliMetni());
        return;
    }
    QString metin = QStringLiteral("Veritabanının mantığı programınkinden farklı: satış, tahsilat "
                                   "ve silme kaydedilemez..\n\n") +
                    bulgular.join(u'\n') +
                    QStringLiteral("\n\nProgramı her bilgisayarda kapatıp veritabanının bulunduğu "
                                   "makinada KelvasaGecis (kelvasa-gecis) ile \"Geçiş İşlemine "
                                   "Başla\" deyiniz: programın mantığı yeniden kurulur. "
                                   "Bu programın olmayan tetikleyicileri elle kaldırınız.");
    if (!kaydedildi)
        metin += QStringLiteral("\nBu bulgu kayıt geçmişine yazılamadı.");
    Mesaj::uyari(this, metin);
}

void TAnaForm::saatiGuncelle()
{
    // Day first, as every date of the program: 13.12.2026, never 12.13.2026.
    TarihLbl->setText(TarihBicimle(QDate::currentDate()));
    // A 24-hour clock with seconds, refreshed by the one-second timer.
    SaatLbl->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

void TAnaForm::seciliMusteriyiGoster()
{
    Dataset *cari = m_dm.CariTB;
    // The label is cleared when the dataset is closed or has no current row, for example after a
    // search that matched nobody.
    SeciliMusteriLbl->setText(cari->isOpen() && cari->recNo() >= 0
                                  ? cari->asString(QStringLiteral("CARI_ADI"))
                                  : QString());
}

bool TAnaForm::fisVar() const
{
    // A voucher counts as selected only when the dataset is open, non-empty and has a current row.
    // The voucher commands below require all three.
    return m_dm.FisTB->isOpen() && m_dm.FisTB->recordCount() > 0 && m_dm.FisTB->recNo() >= 0;
}

void TAnaForm::ilkMusteriyiSec()
{
    QTableView *v = MusteriGrid->view();
    QAbstractItemModel *m = v->model();
    // With no rows nothing is selected, and the current index stays as it was.
    if (m->rowCount() == 0)
        return;
    // logicalIndex(0) is the column the user shows first. If they dragged "Müşteri Adı" to the
    // front, that cell gets selected. qMax turns the -1 of a header with no sections into 0.
    const int kolon = v->horizontalHeader()->logicalIndex(0);
    v->setCurrentIndex(m->index(0, qMax(0, kolon)));
}

// ---------------------------------------------------------------- show, close

void TAnaForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // The flag makes FormShow run only on the first show, not again after the window is hidden and
    // shown.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    KomutCalistir(this, [this] { FormShow(); });
}

void TAnaForm::FormShow()
{
    // The findings are reported first, so their message comes before any backup.
    mantikBulgulariniBildir();
    // The settings read once for both: the backup at start and the lock date.
    const Ayarlar ayarlar = Ayarlar::oku(m_dm);
    // The string picks the at-start backup time. FormCloseQuery asks with "1" for the at-exit one.
    const bool yedek = ayarlar.otomatikYedekZamani(QStringLiteral("0"));
    // The lock date is taken from the same settings read. It is read again only if the backup ran.
    m_dm.Oturum.OnayTarihi = ayarlar.onayTarihiMetni();
    if (yedek && KomutTablosu::program().var(Komut::OtomatikYedek)) {
        komutAc(Komut::OtomatikYedek);
        // A restore may have brought back another lock date.
        m_dm.Oturum.OnayTarihi = Ayarlar::oku(m_dm).onayTarihiMetni();
    }

    // The labels are filled at once, so they do not wait a second for the first tick.
    saatiGuncelle();
    m_saat->start();
    BaglantiLbl->setText(m_dm.Oturum.BaglantiModu);
    KullaniciLbl->setText(QStringLiteral("Kullanıcı : ") + m_dm.Oturum.AktifKullanici.KullaniciAdi +
                          QStringLiteral(" / Yönetici mi : ") +
                          m_dm.Oturum.AktifKullanici.Yonetici);
    OnayTarihiLbl->setText(QStringLiteral("Onay Tarihi : ") + m_dm.Oturum.OnayTarihi);

    // The Turkish default locale is set before the lists open.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    KomutCubugu->setCurrentIndex(0);

    // Saved grid layouts are loaded under the same names FormClose saves them with.
    GYukle(MusteriGrid, QStringLiteral("MusListe"));
    GYukle(FisGrid, QStringLiteral("SenetLis"));

    // An empty search text opens every customer.
    MusteriListesiniAc(m_dm, QString());
    FisListesiniAc(m_dm);
    ilkMusteriyiSec();
    MusteriGrid->view()->setFocus();
}

void TAnaForm::closeEvent(QCloseEvent *e)
{
    // Once a close has been accepted, any later close event goes through without asking again.
    if (m_kapaniyor) {
        e->accept();
        return;
    }
    // The event starts out ignored, so a refused or failing query leaves the window open.
    // kapanabilir stays false unless FormCloseQuery returns true.
    e->ignore();
    bool kapanabilir = false;
    KomutCalistir(this, [&] { kapanabilir = FormCloseQuery(); });
    if (!kapanabilir)
        return;
    // The flag is set before FormClose runs, so a close triggered from inside it is accepted at
    // once.
    m_kapaniyor = true;
    KomutCalistir(this, [this] { FormClose(); });
    // The window layout is saved after FormClose, under the same name the constructor loads from.
    Yerlesim::kaydet(this, Yerlesim::varsayilanDosya(), QStringLiteral("Ana Sayfa"));
    e->accept();
}

void TAnaForm::sessizKapat()
{
    // A silent close skips the question, the exit backup and the history seal in FormClose.
    m_sessiz = true;
    close();
}

bool TAnaForm::FormCloseQuery()
{
    if (m_sessiz) {
        // A silent close only hides the window and allows the close.
        hide();
        return true;
    }
    if (!Mesaj::soru(this, QStringLiteral("Programdan Çıkmak İstediğinizden Emin misiniz ?")))
        return false;
    // The window is hidden before the exit backup. The backup runs in its own KomutCalistir, so
    // its outcome does not change the true returned below.
    hide();
    // The window goes away whatever the backup does.
    KomutCalistir(this, [this] {
        if (Ayarlar::oku(m_dm).otomatikYedekZamani(QStringLiteral("1")) &&
            KomutTablosu::program().var(Komut::OtomatikYedek))
            komutAc(Komut::OtomatikYedek);
    });
    // The settings dataset is closed after the backup, which reads the settings through
    // Ayarlar::oku.
    m_dm.AyarTB->close();
    return true;
}

void TAnaForm::FormClose()
{
    // The clock stops before the datasets close, so no tick updates labels during teardown.
    m_saat->stop();
    m_dm.FisTB->close();
    m_dm.CariTB->close();
    // The grid layouts are saved under the names FormShow loaded them from.
    GKaydet(MusteriGrid, QStringLiteral("MusListe"));
    GKaydet(FisGrid, QStringLiteral("SenetLis"));
    // The chain's end as this seat leaves it, written outside the database:
    // whoever rewrites the history later cannot rewrite this line. Rows
    // written from outside are sealed into it first, unless the program is
    // being ended from outside (nothing is committed then).
    if (!m_dm.NVDB.isAttached())
        return;
    if (!m_sessiz) {
        try {
            // Database errors while sealing are swallowed, so the chain's end is still written to
            // the file.
            GecmisiMuhurle(m_dm.NVDB);
        } catch (const fb::Error &) {
        }
    }
    // The line written is "program sonu", the current date and time, the user name and the
    // database name.
    ZincirSonunuYaz(
        m_dm.NVDB, CapaDosyasi(),
        QStringLiteral("program sonu %1 %2 %3")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                 m_dm.Oturum.AktifKullanici.KullaniciAdi, m_dm.NVDB.databaseName()));
}

// ---------------------------------------------------------------- commands

void TAnaForm::MusteriKartiAcClick()
{
    // After the card closes, even on failure, the current customer row is re-read.
    ardindan([this] { MusteriKartiAc(this); }, [this] { m_dm.CariTB->refresh(); });
}

void TAnaForm::SenetEkleClick()
{
    // A voucher always belongs to a customer: with none selected (a search
    // that found nobody) there is no one to sell to.
    if (!m_dm.CariTB->isOpen() || m_dm.CariTB->recNo() < 0)
        return;
    // Adding a voucher opens through the command table, which follows the selected customer
    // itself.
    komutAc(Komut::SenetEkle);
}

void TAnaForm::MusteriyeOzelClick()
{
    komutAc(Komut::MusteriyeOzelAnaliz);
}

void TAnaForm::TumTaksitlerClick()
{
    komutAc(Komut::TumTaksitlerAnaliz);
}

void TAnaForm::TarihKilitlemeClick()
{
    // Date locking is offered only when the user's approval system flag equals E. Otherwise an
    // information message explains why.
    if (m_dm.Oturum.AktifKullanici.OnaySistemi != E) {
        Mesaj::bilgi(this,
                     QStringLiteral("Onay sistemi kullanılmıyor. Gerekli ayarlar yapılmamış.."));
        return;
    }
    komutAc(Komut::TarihKilitleme);
}

void TAnaForm::GenelDurumClick()
{
    const QVariant cariNo = komutAc(Komut::GenelDurum);
    // Nothing happens unless the summary handed back a customer number.
    if (!cariNo.isValid())
        return;
    // The customer chosen in the summary: all customers listed, that one selected.
    if (!AraEdit->text().isEmpty())
        AraEdit->clear();
    m_dm.CariTB->locate(QStringLiteral("CARI_NO"), cariNo);
}

void TAnaForm::VadeListesiClick()
{
    komutAc(Komut::VadeListesi);
}

void TAnaForm::TahsilatListesiClick()
{
    komutAc(Komut::TahsilatListesi);
}

void TAnaForm::EkstreClick()
{
    // A statement is always some customer's.
    if (!m_dm.CariTB->isOpen() || m_dm.CariTB->recNo() < 0)
        return;
    komutAc(Komut::Ekstre);
}

void TAnaForm::GecikenOdemelerClick()
{
    // The list opens a customer's card: his row is re-read afterwards.
    ardindan([this] { komutAc(Komut::GecikenOdemeler); },
             [this] {
                 // The row is refreshed only while a customer is selected.
                 if (m_dm.CariTB->isOpen() && m_dm.CariTB->recNo() >= 0)
                     m_dm.CariTB->refresh();
             });
}

void TAnaForm::AyarlarClick()
{
    komutAc(Komut::Ayarlar);
}

void TAnaForm::FirmaBilgileriClick()
{
    komutAc(Komut::FirmaBilgileri);
}

void TAnaForm::ParaBirimleriClick()
{
    komutAc(Komut::ParaBirimleri);
}

void TAnaForm::SenetAyarlariClick()
{
    komutAc(Komut::SenetAyarlari);
}

void TAnaForm::YedekServisiClick()
{
    komutAc(Komut::YedekServisi);
}

void TAnaForm::KullanicilarClick()
{
    // Only users whose Yonetici flag equals E reach the users window.
    if (m_dm.Oturum.AktifKullanici.Yonetici != E) {
        Mesaj::bilgi(this, QStringLiteral("Kullanıcı Tanımlarını Sadece Yönetici Değiştirebilir.."),
                     QStringLiteral(".::!::."));
        return;
    }
    // After the users window closes, even on failure, the approval system settings are read again.
    ardindan([this] { komutAc(Komut::Kullanicilar); }, [this] { OnaySisteminiYenidenOku(m_dm); });
}

// Customers from a spreadsheet: administrators only. The list is read again
// afterwards, with the select it had (a search stays).
void TAnaForm::MusteriAktarimiClick()
{
    if (m_dm.Oturum.AktifKullanici.Yonetici != E) {
        Mesaj::bilgi(this, QStringLiteral("Müşteri Aktarımını Sadece Yönetici Yapabilir.."),
                     QStringLiteral(".::!::."));
        return;
    }
    ardindan([this] { komutAc(Komut::MusteriAktarimi); },
             [this] {
                 Dataset *cari = m_dm.CariTB;
                 // Close and open re-run the dataset's own select, so a search stays applied. This
                 // is skipped while a row is being edited.
                 if (cari->isOpen() && !cari->isEditing()) {
                     cari->close();
                     cari->open();
                 }
             });
}

void TAnaForm::KayitGecmisiClick()
{
    // Only administrators can open the record history.
    if (m_dm.Oturum.AktifKullanici.Yonetici != E) {
        Mesaj::bilgi(this, QStringLiteral("Kayıt Geçmişini Sadece Yönetici Görebilir.."),
                     QStringLiteral(".::!::."));
        return;
    }
    komutAc(Komut::KayitGecmisi);
}

void TAnaForm::FisKartiAcClick()
{
    // Without a selected voucher the card does not open.
    if (!fisVar())
        return;
    // A voucher's card can change its customer's figures, so the customer row is re-read
    // afterwards.
    ardindan([this] { komutAc(Komut::FisKarti); }, [this] { m_dm.CariTB->refresh(); });
}

void TAnaForm::FisIcerigiAcClick()
{
    if (!fisVar())
        return;
    // The contents can change both the voucher and its customer, so both are re-read, even on
    // failure.
    ardindan([this] { komutAc(Komut::FisIcerigi); },
             [this] {
                 m_dm.CariTB->refresh();
                 m_dm.FisTB->refresh();
             });
}

void TAnaForm::FisiSilClick()
{
    if (!fisVar())
        return;
    // While money recording is closed by the logic findings, no voucher can be deleted.
    if (m_dm.Oturum.paraKaydiKapali()) {
        Mesaj::bilgi(this, ParaKaydiKapaliMetni());
        return;
    }
    // A voucher dated inside the locked period cannot be deleted.
    if (m_dm.Oturum.IsDateLocked(m_dm.FisTB->asDate(QStringLiteral("TARIH")))) {
        Mesaj::bilgi(this, QStringLiteral("Kilitlenmiş tarih öncesinde fişi silemezsiniz.."),
                     QStringLiteral(".::!::."));
        return;
    }
    // The notes and collections as they stand when the clerk is asked: the
    // delete goes ahead only while they and the totals on the list still hold.
    const std::optional<FisDurumu> sorulanda =
        FisDurumuOku(m_dm, m_dm.FisTB->value(QStringLiteral("FIS_NO")));
    if (!Mesaj::soru(this,
                     QStringLiteral("Bu Fişle birlikte senetleride silinecektir. Emin misiniz ?")))
        return;
    // When no state could be read, a default-built FisSilme goes to the message and refresh steps
    // below.
    const FisSilme s = sorulanda ? FisiSil(m_dm, *sorulanda) : FisSilme{};
    // On a successful delete the handler ends here.
    if (s.sonuc == FisSilmeSonucu::Silindi)
        return;
    Mesaj::bilgi(this, FisSilmeMetni(s), QStringLiteral(".:: ! ::."));
    // The list shows the voucher as it stands now.
    if (s.sonuc == FisSilmeSonucu::Yok) {
        m_dm.FisTB->close();
        m_dm.FisTB->open();
    } else {
        m_dm.FisTB->refresh();
    }
    m_dm.CariTB->refresh();
}

void TAnaForm::HakkindaClick()
{
    // The About window runs modally on the stack and is destroyed when exec returns.
    THakkindaForm f(this);
    f.exec();
}

void TAnaForm::AraEditChange()
{
    // The list is re-opened with the search text as its filter, then the first row shown is
    // selected.
    MusteriListesiniAc(m_dm, AraEdit->text());
    ilkMusteriyiSec();
}

void TAnaForm::HepsiBtnClick()
{
    // With no search text there is no change to re-read on: read again here,
    // so "Hepsi" always shows the customers as they are now.
    if (AraEdit->text().isEmpty())
        AraEditChange();
    else
        AraEdit->clear();
}
