/*
 * Builds the report template designer: a field tree on the left, the zoomable page view with page
 * tabs in the middle, and the property panel on the right, with menus, a tool bar and a status bar
 * around them. Every command is a QAction made by eylem, whose work runs through KomutCalistir.
 * Each edit goes through m_belge->degistir as a labelled lambda over the definition and the
 * selection, so it lands on the document's undo stack. The document's change signals and the
 * stack's index drive sayfalariGuncelle and durumuGuncelle, which refresh tabs, title and which
 * actions are enabled. The two RaporTasarla functions load a template from a file or from a
 * ReportEngine and run the designer modally.
 */
#include "raportasarimci.h"

#include "diyalog.h"
#include "diyalogsayfalari.h"
#include "inifile.h"
#include "mesaj.h"
#include "ozellikpaneli.h"
#include "paths.h"
#include "reportengine.h"
#include "sayfaayarlari.h"
#include "sayfagorunumu.h"
#include "simge.h"
#include "tasarimbelgesi.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

using namespace Rapor;
using namespace Tasarim;

namespace {

// The order in which the Add Band menu lists band types; each one becomes an action named
// "bantEkle" followed by bandTypeName of the type.
constexpr BandType bantTurleri[] = {
    BandType::ReportTitle,   BandType::PageHeader, BandType::ColumnHeader, BandType::DataHeader,
    BandType::GroupHeader,   BandType::MasterData, BandType::GroupFooter,  BandType::DataFooter,
    BandType::ReportSummary, BandType::PageFooter,
};

// Copied objects live as long as the program, so they can be pasted into
// another template opened later.
QList<ReportObject> &pano()
{
    // A function-local static, built on the first call; kopyala clears and refills it, and
    // yapistir pastes a copy of it.
    static QList<ReportObject> nesneler;
    return nesneler;
}

// The data fields of the calling window; a field is dragged out as its
// source and name, and as the expression text for plain text editors.
class AlanAgaci : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override
    {
        // The own MIME type carries the source and the field for drops on the page; text/plain
        // gives other editors the ready expression.
        return {QLatin1String(alanMimeTuru), QStringLiteral("text/plain")};
    }
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        // Top-level items are data sources, not fields, so dragging one starts nothing; only the
        // first of several selected items is carried.
        if (items.isEmpty() || !items.first()->parent())
            return nullptr;
        const QString kaynak = items.first()->parent()->text(0);
        const QString alan = items.first()->text(0);
        auto *m = new QMimeData;
        // The payload is the source and the field joined by a newline, as UTF-8; source "S" with
        // field "F" gives "S\nF".
        m->setData(QLatin1String(alanMimeTuru), (kaynak + QLatin1Char('\n') + alan).toUtf8());
        m->setText(alanIfadesi(kaynak, alan));
        return m;
    }
};

// The width the property panel needs to show its content, with its scroll
// bar: its widest row; a wrapped hint wraps to it.
int panelGenisligi(const QScrollArea *kaydirma, const QWidget *panel)
{
    // The panel's minimum hint plus the scroll bar plus a frame on each side; a 300 px hint, a 17
    // px bar and a 1 px frame give 300 + 17 + 2 = 319.
    return panel->minimumSizeHint().width() + kaydirma->verticalScrollBar()->sizeHint().width() +
           2 * kaydirma->frameWidth();
}

} // namespace

// The document is parented to the window. kur must run before the connections below, because the
// slots it triggers use the widgets and actions it creates.
RaporTasarimci::RaporTasarimci(const ReportDefinition &tanim, const QString &yol,
                               const RaporVeriAlanlari &veriAlanlari, RaporOnizleme onizleme,
                               QWidget *parent)
    : KForm(parent, QStringLiteral("RaporTasarimci")), m_belge(new Belge(tanim, yol, this)),
      m_onizleme(std::move(onizleme))
{
    // The size it takes when it is not maximised and no size was saved.
    resize(1360, 860);
    kur(veriAlanlari);
    // A definition change can add or remove pages and bands, so the tabs and the enabled states
    // are rebuilt together.
    connect(m_belge, &Belge::tanimDegisti, this, [this] {
        sayfalariGuncelle();
        durumuGuncelle();
    });
    // A selection change can move to another page, so the tab bar is set from the selection as
    // well.
    connect(m_belge, &Belge::secimDegisti, this, [this] {
        sayfalariGuncelle();
        durumuGuncelle();
    });
    connect(m_belge, &Belge::kirliDegisti, this, &RaporTasarimci::durumuGuncelle);
    // The stack moves its index after the step has run: undo and redo states
    // are read from here.
    connect(m_belge->yigin(), &QUndoStack::indexChanged, this, &RaporTasarimci::durumuGuncelle);
    // A new report has no path and no image beside it. For a saved one, a file that does not exist
    // gives a null QImage and the view shows none.
    if (!m_belge->yol().isEmpty())
        m_gorunum->setFormResmi(QImage(formResmiYolu(m_belge->yol())));
    // The first refresh runs by hand, since no document signal has fired yet.
    sayfalariGuncelle();
    durumuGuncelle();
    m_gorunum->setFocus();
}

// The image sits beside the template under the template's name. "/r/fatura.fr3" gives
// "/r/fatura.form.png"; completeBaseName drops only the last suffix, so "a.b.fr3" gives
// "a.b.form.png".
QString formResmiYolu(const QString &sablonYolu)
{
    const QFileInfo f(sablonYolu);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".form.png"));
}

// Shows the image first and refreshes the state, so the remove action follows it, and only then
// writes it to disk. A null image means removal, and the result is true when the file is gone or
// was never there. A failed save warns and returns false; the image stays shown either way.
bool RaporTasarimci::formResmiKoy(const QImage &resim)
{
    m_gorunum->setFormResmi(resim);
    durumuGuncelle();
    if (m_belge->yol().isEmpty())
        return true; // kept for this session; a new report has no folder yet
    const QString dosya = formResmiYolu(m_belge->yol());
    if (resim.isNull())
        return !QFile::exists(dosya) || QFile::remove(dosya);
    // The template's folder may not exist yet, and QImage::save does not create it.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    if (!resim.save(dosya, "PNG")) {
        Mesaj::uyari(
            this,
            QStringLiteral("Form resmi kaydedilemedi: %1..").arg(QDir::toNativeSeparators(dosya)));
        return false;
    }
    return true;
}

void RaporTasarimci::formResmiSec()
{
    const QString dosya =
        Diyalog::dosyaAc(this, QStringLiteral("Form Resmi"), QString(),
                         QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.tif *.tiff)"));
    if (dosya.isEmpty())
        return;
    QImageReader okuyucu(dosya);
    // Applies the orientation stored in the image file, so a scan saved rotated still shows
    // upright.
    okuyucu.setAutoTransform(true);
    const QImage resim = okuyucu.read();
    if (resim.isNull()) {
        // An unreadable file changes nothing: the current image and its file stay as they were.
        Mesaj::uyari(this, QStringLiteral("Resim okunamadı: %1..").arg(okuyucu.errorString()));
        return;
    }
    formResmiKoy(resim);
}

RaporTasarimci::~RaporTasarimci()
{
    // The document outlives the actions and panels it would otherwise update.
    disconnect(m_belge, nullptr, this, nullptr);
    // The undo stack is a separate sender, so its connection to durumuGuncelle needs its own
    // disconnect.
    disconnect(m_belge->yigin(), nullptr, this, nullptr);
}

const ReportDefinition &RaporTasarimci::tanim() const
{
    return m_belge->tanim();
}

QString RaporTasarimci::yol() const
{
    return m_belge->yol();
}

// The dirty flag belongs to the document, which sets and clears it as edits, undos and saves
// happen.
bool RaporTasarimci::degisti() const
{
    return m_belge->kirli();
}

// Every action is parented to the window and named, so sagTikMenusu can find it again by name. An
// empty key sequence leaves the action without a shortcut.
QAction *RaporTasarimci::eylem(const QString &ad, const QString &metin,
                               const std::function<void()> &is, const QKeySequence &kisayol)
{
    auto *a = new QAction(metin, this);
    a->setObjectName(ad);
    if (!kisayol.isEmpty())
        a->setShortcut(kisayol);
    // The work is captured by value, so a lambda passed as a temporary stays valid for the
    // action's whole life.
    connect(a, &QAction::triggered, this, [this, is] { KomutCalistir(this, is); });
    return a;
}

void RaporTasarimci::kur(const RaporVeriAlanlari &veriAlanlari)
{
    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);

    // The view and the panel are made before any action, because the actions' lambdas and later
    // connections use them; the scroll areas below take them over as children.
    m_gorunum = new SayfaGorunumu(m_belge);
    m_gorunum->setObjectName(QStringLiteral("sayfaGorunumu"));
    m_panel = new OzellikPaneli(m_belge, veriAlanlari);
    m_panel->setObjectName(QStringLiteral("ozellikPaneli"));

    // ---- actions ----
    m_kaydet = eylem(
        QStringLiteral("kaydetEylem"), QStringLiteral("Kaydet"), [this] { KaydetBtnClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *onizle = eylem(
        QStringLiteral("onizlemeEylem"), QStringLiteral("Önizleme"),
        [this] {
            if (m_onizleme)
                m_onizleme(m_belge->tanim());
        },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    // Without a preview callback the action stays greyed out; the lambda checks again all the
    // same.
    onizle->setEnabled(bool(m_onizleme));
    auto *kapatEylem =
        eylem(QStringLiteral("kapatEylem"), QStringLiteral("Kapat"), [this] { kapat(); });

    m_geriAl = eylem(
        QStringLiteral("geriAlEylem"), QStringLiteral("Geri Al"),
        [this] { m_belge->yigin()->undo(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_yinele = eylem(
        QStringLiteral("yineleEylem"), QStringLiteral("Yinele"),
        [this] { m_belge->yigin()->redo(); }, QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Clipboard keys belong to the page; the property editors keep their own.
    auto *kes = eylem(
        QStringLiteral("kesEylem"), QStringLiteral("Kes"), [this] { kopyala(true); },
        QKeySequence(Qt::CTRL | Qt::Key_X));
    auto *kopya = eylem(
        QStringLiteral("kopyalaEylem"), QStringLiteral("Kopyala"), [this] { kopyala(false); },
        QKeySequence(Qt::CTRL | Qt::Key_C));
    auto *yapis = eylem(
        QStringLiteral("yapistirEylem"), QStringLiteral("Yapıştır"), [this] { yapistir(); },
        QKeySequence(Qt::CTRL | Qt::Key_V));
    auto *sil = eylem(QStringLiteral("silEylem"), QStringLiteral("Sil"),
                      [this] { m_gorunum->seciliyiSil(); });
    auto *tumu = eylem(QStringLiteral("tumunuSecEylem"), QStringLiteral("Tümünü Seç"),
                       [this] { m_gorunum->tumunuSec(); });
    for (QAction *a : {kes, kopya, yapis}) {
        // With WidgetShortcut these keys fire only while the page view has focus, so Ctrl+C inside
        // a property editor still copies that editor's text.
        a->setShortcutContext(Qt::WidgetShortcut);
        m_gorunum->addAction(a);
    }
    // These need at least one selected object, and durumuGuncelle enables them on that rule.
    m_nesneEylemleri = {kes, kopya};

    // A QActionGroup is exclusive by default, so checking one drawing tool unchecks the others.
    m_araclar = new QActionGroup(this);
    m_secAraci = eylem(QStringLiteral("secEylem"), QStringLiteral("Seç"),
                       [this] { m_gorunum->eklemeyiBirak(); });
    auto *metin = eylem(QStringLiteral("metinEylem"), QStringLiteral("Metin"),
                        [this] { m_gorunum->eklemeyeBasla(ReportObject::Kind::Text); });
    auto *cizgi = eylem(QStringLiteral("cizgiEylem"), QStringLiteral("Çizgi"),
                        [this] { m_gorunum->eklemeyeBasla(ReportObject::Kind::Line); });
    auto *resim = eylem(QStringLiteral("resimEylem"), QStringLiteral("Resim"),
                        [this] { m_gorunum->eklemeyeBasla(ReportObject::Kind::Picture); });
    for (QAction *a : {m_secAraci, metin, cizgi, resim}) {
        a->setCheckable(true);
        m_araclar->addAction(a);
    }
    m_secAraci->setChecked(true);
    metin->setToolTip(
        QStringLiteral("Metin ekle: bir bandın içine tıklayın ya da dikdörtgen çizin"));
    cizgi->setToolTip(QStringLiteral("Çizgi ekle: bir bandın içinde başından sonuna sürükleyin"));
    resim->setToolTip(
        QStringLiteral("Resim ekle: bir bandın içine tıklayın ya da dikdörtgen çizin"));
    // Checking the select tool from code emits toggled, not triggered, so eklemeyiBirak is not
    // called a second time after an insertion ends.
    connect(m_gorunum, &SayfaGorunumu::eklemeBitti, this, [this] { m_secAraci->setChecked(true); });

    auto *bantMenusu = new QMenu(QStringLiteral("Bant Ekle"), this);
    for (BandType t : bantTurleri) {
        auto *a = eylem(QStringLiteral("bantEkle") + bandTypeName(t), bantTuruMetni(t),
                        [this, t] { bantEkle(t); });
        bantMenusu->addAction(a);
    }
    m_bantSil = eylem(QStringLiteral("bantSilEylem"), QStringLiteral("Bant Sil"), [this] {
        // The band index is read when the action fires and passed by value, so the step removes
        // the band selected at that moment.
        const int b = m_belge->secim().bant;
        m_belge->degistir(QStringLiteral("Bant Sil"),
                          [b](ReportDefinition &t, Secim &s) { Tasarim::bantSil(t, s, b); });
    });
    m_bantYukari = eylem(QStringLiteral("bantYukariEylem"), QStringLiteral("Bandı Yukarı Al"),
                         [this] { bantTasi(-1); });
    m_bantAsagi = eylem(QStringLiteral("bantAsagiEylem"), QStringLiteral("Bandı Aşağı Al"),
                        [this] { bantTasi(1); });

    auto *hizaMenusu = new QMenu(QStringLiteral("Hizala"), this);
    const std::pair<Hizalama, QString> hizalar[] = {
        {Hizalama::Sol, QStringLiteral("Sola Hizala")},
        {Hizalama::Sag, QStringLiteral("Sağa Hizala")},
        {Hizalama::Ust, QStringLiteral("Üste Hizala")},
        {Hizalama::Alt, QStringLiteral("Alta Hizala")},
        {Hizalama::YatayOrta, QStringLiteral("Yatay Ortala")},
        {Hizalama::DikeyOrta, QStringLiteral("Dikey Ortala")},
    };
    // A running counter names the actions "hizala0" to "hizala5"; the same counter restarts for
    // the size actions.
    int sira = 0;
    for (const auto &[hiza, ad] : hizalar) {
        const Hizalama h = hiza;
        // The menu text is captured twice: as the action's label and as the undo step's name.
        auto *a = eylem(QStringLiteral("hizala%1").arg(sira++), ad, [this, h, ad] {
            m_belge->degistir(ad, [h](ReportDefinition &t, Secim &s) { hizala(t, s, h); });
        });
        hizaMenusu->addAction(a);
        // Aligning and matching sizes need a reference, so these actions are enabled only when
        // more than one object is selected.
        m_cokluEylemler.append(a);
    }
    hizaMenusu->addSeparator();
    const std::pair<Boyut, QString> boyutlar[] = {
        {Boyut::Genislik, QStringLiteral("Aynı Genişlik")},
        {Boyut::Yukseklik, QStringLiteral("Aynı Yükseklik")},
        {Boyut::HerIkisi, QStringLiteral("Aynı Boyut")},
    };
    sira = 0;
    for (const auto &[boyut, ad] : boyutlar) {
        const Boyut b = boyut;
        auto *a = eylem(QStringLiteral("ayniBoyut%1").arg(sira++), ad, [this, b, ad] {
            m_belge->degistir(ad, [b](ReportDefinition &t, Secim &s) { ayniBoyut(t, s, b); });
        });
        hizaMenusu->addAction(a);
        m_cokluEylemler.append(a);
    }
    hizaMenusu->addSeparator();
    auto *one = eylem(QStringLiteral("oneGetirEylem"), QStringLiteral("Öne Getir"),
                      [this] { siraDegistir(true); });
    auto *arkaya = eylem(QStringLiteral("arkayaGonderEylem"), QStringLiteral("Arkaya Gönder"),
                         [this] { siraDegistir(false); });
    hizaMenusu->addAction(one);
    hizaMenusu->addAction(arkaya);
    // Bringing forward, sending back and deleting need just one selected object, so they join the
    // single-object list.
    m_nesneEylemleri += {one, arkaya, sil};

    auto *diyaloglar =
        eylem(QStringLiteral("diyaloglarEylem"), QStringLiteral("Diyalog Sayfaları..."), [this] {
            // The dialog edits a copy of the current definition; only on accept does the whole
            // dialog list get replaced, in one undoable step.
            DiyalogPenceresi p(m_belge->tanim(), this);
            if (p.exec() != QDialog::Accepted)
                return;
            const QList<DialogPage> yeni = p.sayfalar();
            m_belge->degistir(QStringLiteral("Diyalog Sayfaları"),
                              [yeni](ReportDefinition &t, Secim &) { t.dialogs = yeni; });
        });
    auto *formResmi = eylem(QStringLiteral("formResmiEylem"), QStringLiteral("Form Resmi..."),
                            [this] { formResmiSec(); });
    formResmi->setToolTip(QStringLiteral("Boş formun taranmış resmini sayfanın altına koyar; "
                                         "alanları boşluklarına yerleştirmek için. Basılmaz."));
    // Passing a null image deletes the saved image file as well.
    m_formResmiKaldir =
        eylem(QStringLiteral("formResmiKaldirEylem"), QStringLiteral("Form Resmini Kaldır"),
              [this] { formResmiKoy(QImage()); });
    auto *sayfaAyar = eylem(QStringLiteral("sayfaAyarlariEylem"), QStringLiteral("Sayfa Ayarları"),
                            [this] { sayfaAyarlari(); });
    auto *sayfaEkleEylem =
        eylem(QStringLiteral("sayfaEkleEylem"), QStringLiteral("Sayfa Ekle"),
              [this] { m_belge->degistir(QStringLiteral("Sayfa Ekle"), Tasarim::sayfaEkle); });
    m_sayfaSil = eylem(QStringLiteral("sayfaSilEylem"), QStringLiteral("Sayfa Sil"), [this] {
        // Deleting a page drops all its bands, so it asks first; declining leaves the document
        // untouched.
        if (Mesaj::soru(this, QStringLiteral("Bu sayfa bütün bantlarıyla silinsin mi ?")))
            m_belge->degistir(QStringLiteral("Sayfa Sil"), Tasarim::sayfaSil);
    });

    // ---- menus ----
    auto *menuler = new QMenuBar(this);
    QMenu *dosya = menuler->addMenu(QStringLiteral("&Dosya"));
    dosya->addAction(m_kaydet);
    dosya->addAction(onizle);
    dosya->addSeparator();
    dosya->addAction(kapatEylem);
    QMenu *duzen = menuler->addMenu(QStringLiteral("Dü&zen"));
    duzen->addAction(m_geriAl);
    duzen->addAction(m_yinele);
    duzen->addSeparator();
    duzen->addActions({kes, kopya, yapis, sil});
    duzen->addSeparator();
    duzen->addAction(tumu);
    QMenu *ekle = menuler->addMenu(QStringLiteral("&Ekle"));
    ekle->addActions({metin, cizgi, resim});
    ekle->addSeparator();
    ekle->addMenu(bantMenusu);
    QMenu *bant = menuler->addMenu(QStringLiteral("&Bant"));
    bant->addMenu(bantMenusu);
    bant->addActions({m_bantSil, m_bantYukari, m_bantAsagi});
    menuler->addMenu(hizaMenusu);
    QMenu *sayfa = menuler->addMenu(QStringLiteral("&Sayfa"));
    sayfa->addActions({sayfaAyar, sayfaEkleEylem, m_sayfaSil});
    sayfa->addSeparator();
    sayfa->addAction(diyaloglar);
    sayfa->addSeparator();
    sayfa->addActions({formResmi, m_formResmiKaldir});
    ana->setMenuBar(menuler);

    // ---- icons and tips: a tip names the key that does the same ----
    using Simge::Yedek;
    // Sets the themed icon, with the given fallback, and appends the native text of the action's
    // shortcut to the tip, as in "… (Ctrl+S)". It must run after the shortcut is set, or the key
    // is left out.
    const auto simgele = [](QAction *a, const QString &tema, Yedek yedek, const QString &ipucu) {
        a->setIcon(Simge::al(tema, yedek));
        const QKeySequence k = a->shortcut();
        a->setToolTip(k.isEmpty() ? ipucu
                                  : QStringLiteral("%1 (%2)").arg(
                                        ipucu, k.toString(QKeySequence::NativeText)));
    };
    simgele(m_kaydet, QStringLiteral("document-save"), Yedek::Kaydet,
            QStringLiteral("Şablonu dosyasına kaydeder"));
    simgele(onizle, QStringLiteral("document-print-preview"), Yedek::Onizle,
            QStringLiteral("Şablonu pencerenin verisiyle önizler"));
    simgele(kapatEylem, QStringLiteral("window-close"), Yedek::Kapat,
            QStringLiteral("Tasarımı kapatır"));
    simgele(m_geriAl, QStringLiteral("edit-undo"), Yedek::GeriAl,
            QStringLiteral("Son değişikliği geri alır"));
    simgele(m_yinele, QStringLiteral("edit-redo"), Yedek::Yinele,
            QStringLiteral("Geri alınan değişikliği yeniden yapar"));
    simgele(m_secAraci, QStringLiteral("edit-select"), Yedek::Sec,
            QStringLiteral("Seç: nesneleri seçer, taşır ve boyutlandırır"));
    // The tool tips set earlier are reused, now with the icon and any key added.
    simgele(metin, QStringLiteral("insert-text"), Yedek::Metin, metin->toolTip());
    simgele(cizgi, QStringLiteral("draw-line"), Yedek::Cizgi, cizgi->toolTip());
    simgele(resim, QStringLiteral("insert-image"), Yedek::Resim, resim->toolTip());
    simgele(m_bantSil, QStringLiteral("list-remove"), Yedek::BantSil,
            QStringLiteral("Seçili bandı nesneleriyle siler"));
    simgele(sayfaAyar, QStringLiteral("document-page-setup"), Yedek::SayfaYapisi,
            QStringLiteral("Kağıt boyutu ve kenar boşlukları"));
    simgele(formResmi, QStringLiteral("insert-image"), Yedek::FormResmi, formResmi->toolTip());

    // ---- zoom and pages from the keyboard ----
    // Ctrl with the arrow keys, Ctrl+A and the clipboard keys belong to the
    // page already; zoom and the page tabs take keys nothing else uses.
    auto *buyut = eylem(
        QStringLiteral("buyutEylem"), QStringLiteral("Büyüt"), [this] { yakinlikAdimi(1); },
        QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // Ctrl+= also zooms in, for keyboards where + needs Shift.
    buyut->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    auto *kucult = eylem(
        QStringLiteral("kucultEylem"), QStringLiteral("Küçült"), [this] { yakinlikAdimi(-1); },
        QKeySequence(Qt::CTRL | Qt::Key_Minus));
    auto *gercek = eylem(
        QStringLiteral("gercekBoyutEylem"), QStringLiteral("%100"), [this] { yakinlikAdimi(0); },
        QKeySequence(Qt::CTRL | Qt::Key_0));
    simgele(buyut, QStringLiteral("zoom-in"), Yedek::Buyut,
            QStringLiteral("Yakınlaştır; Ctrl ile fare tekerleği de olur"));
    simgele(kucult, QStringLiteral("zoom-out"), Yedek::Kucult,
            QStringLiteral("Uzaklaştır; Ctrl ile fare tekerleği de olur"));
    simgele(gercek, QStringLiteral("zoom-original"), Yedek::GercekBoyut,
            QStringLiteral("Kağıdın gerçek boyutu"));
    auto *oncekiSayfa = eylem(
        QStringLiteral("oncekiSayfaEylem"), QStringLiteral("Önceki Sayfa"),
        [this] { sayfaAdimi(-1); }, QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    auto *sonrakiSayfa = eylem(
        QStringLiteral("sonrakiSayfaEylem"), QStringLiteral("Sonraki Sayfa"),
        [this] { sayfaAdimi(1); }, QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    simgele(oncekiSayfa, QStringLiteral("go-previous"), Yedek::OncekiSayfa,
            QStringLiteral("Şablonun önceki sayfası"));
    simgele(sonrakiSayfa, QStringLiteral("go-next"), Yedek::SonrakiSayfa,
            QStringLiteral("Şablonun sonraki sayfası"));
    sayfa->addSeparator();
    sayfa->addActions({oncekiSayfa, sonrakiSayfa});
    QMenu *gorunum = menuler->addMenu(QStringLiteral("&Görünüm"));
    gorunum->addActions({buyut, kucult, gercek});

    // ---- tool bar ----
    auto *arac = new QToolBar(this);
    arac->setObjectName(QStringLiteral("tasarimAraclari"));
    arac->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    arac->setIconSize(QSize(20, 20));
    arac->addAction(m_kaydet);
    arac->addSeparator();
    arac->addAction(m_geriAl);
    arac->addAction(m_yinele);
    arac->addSeparator();
    arac->addActions({m_secAraci, metin, cizgi, resim});
    arac->addSeparator();
    // A tool button that opens its menu at once. The object names let sagTikMenusu reach the same
    // menus again.
    auto menuDugmesi = [arac](QMenu *m, const QString &ad, const QIcon &simge,
                              const QString &ipucu) {
        auto *d = new QToolButton(arac);
        d->setObjectName(ad);
        d->setText(m->title());
        d->setIcon(simge);
        d->setToolTip(ipucu);
        d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        d->setMenu(m);
        d->setPopupMode(QToolButton::InstantPopup);
        arac->addWidget(d);
    };
    menuDugmesi(bantMenusu, QStringLiteral("bantEkleDugmesi"),
                Simge::al(QStringLiteral("list-add"), Yedek::BantEkle),
                QStringLiteral("Sayfaya yeni bir bant ekler"));
    arac->addAction(m_bantSil);
    arac->addSeparator();
    menuDugmesi(hizaMenusu, QStringLiteral("hizalaDugmesi"),
                Simge::al(QStringLiteral("format-justify-left"), Yedek::Hizala),
                QStringLiteral("Seçili nesneleri hizalar, boyutlarını eşitler"));
    arac->addSeparator();
    arac->addAction(sayfaAyar);
    arac->addAction(formResmi);
    arac->addAction(onizle);
    arac->addSeparator();
    auto *yasla = new QCheckBox(QStringLiteral("Izgaraya Yasla"), arac);
    yasla->setObjectName(QStringLiteral("yaslaKutu"));
    yasla->setChecked(m_gorunum->yaslama());
    connect(yasla, &QCheckBox::toggled, m_gorunum, &SayfaGorunumu::setYaslama);
    arac->addWidget(yasla);
    auto *izgara = new QComboBox(arac);
    izgara->setObjectName(QStringLiteral("izgaraKutu"));
    // Grid steps in millimetres; the labels use the Turkish decimal comma, so 2.5 reads "2,5 mm",
    // and the item data keeps the plain number.
    for (double mm : {0.5, 1.0, 2.0, 2.5, 5.0})
        izgara->addItem(QLocale(QLocale::Turkish).toString(mm) + QStringLiteral(" mm"), mm);
    izgara->setCurrentIndex(1);
    connect(izgara, &QComboBox::currentIndexChanged, this,
            [this, izgara](int i) { m_gorunum->setIzgara(izgara->itemData(i).toDouble()); });
    arac->addWidget(izgara);
    arac->addSeparator();
    auto *yakinlik = new QComboBox(arac);
    yakinlik->setObjectName(QStringLiteral("yakinlikKutu"));
    // Each label is "%" and the percentage; the data is the factor, so 125 is stored as 1.25.
    for (int y : {50, 75, 100, 125, 150, 200, 300})
        yakinlik->addItem(QStringLiteral("%") + QString::number(y), y / 100.0);
    // Index 2 of this list is the 100 % step.
    yakinlik->setCurrentIndex(2);
    yakinlik->setToolTip(QStringLiteral("%100: kağıdın gerçek boyutu"));
    connect(yakinlik, &QComboBox::currentIndexChanged, this,
            [this, yakinlik](int i) { m_gorunum->setYakinlik(yakinlik->itemData(i).toDouble()); });
    arac->addWidget(yakinlik);
    // Kept for key, wheel and fit zooming; sayfaGenisligineSigdir may insert steps into this list.
    m_yakinlik = yakinlik;
    arac->addActions({kucult, buyut});
    // The zoom buttons show only their icons, next to the zoom box.
    for (QAction *a : {kucult, buyut})
        if (auto *b = qobject_cast<QToolButton *>(arac->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ana->addWidget(arac);

    // ---- fields | page | properties ----
    auto *bolucu = new QSplitter(Qt::Horizontal, this);
    m_alanlar = new AlanAgaci(bolucu);
    m_alanlar->setObjectName(QStringLiteral("alanListesi"));
    m_alanlar->setHeaderLabel(QStringLiteral("Veri Alanları"));
    m_alanlar->setDragEnabled(true);
    m_alanlar->setDragDropMode(QAbstractItemView::DragOnly);
    m_alanlar->setToolTip(QStringLiteral("Bir alanı sayfadaki bir bandın üzerine sürükleyin; çift "
                                         "tıklarsanız seçili metnin ifadesine eklenir."));
    for (auto it = veriAlanlari.cbegin(); it != veriAlanlari.cend(); ++it) {
        auto *kaynak = new QTreeWidgetItem(m_alanlar, {it.key()});
        // A source row is only enabled: it cannot be selected or dragged, and double-clicking it
        // does nothing.
        kaynak->setFlags(Qt::ItemIsEnabled);
        for (const QString &alan : it.value())
            new QTreeWidgetItem(kaynak, {alan});
    }
    {
        // The system entries keep their expression in Qt::UserRole, which alanCiftTiklandi inserts
        // as it stands.
        auto *sistem = new QTreeWidgetItem(m_alanlar, {QStringLiteral("Sistem")});
        sistem->setFlags(Qt::ItemIsEnabled);
        for (const QString &d : {QStringLiteral("[Date]"), QStringLiteral("[Page]"),
                                 QStringLiteral("[TotalPages#]"), QStringLiteral("[Line#]")}) {
            auto *o = new QTreeWidgetItem(sistem, {d});
            o->setData(0, Qt::UserRole, d);
            // Their flags leave out dragging, so they reach a text only by double-click.
            o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    m_alanlar->expandAll();
    connect(m_alanlar, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *o) { alanCiftTiklandi(o); });

    auto *orta = new QWidget(bolucu);
    auto *ol = new QVBoxLayout(orta);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->setSpacing(0);
    m_sayfalar = new QTabBar(orta);
    m_sayfalar->setObjectName(QStringLiteral("sayfaSekmeleri"));
    ol->addWidget(m_sayfalar);
    // The guard keeps sayfalariGuncelle's own tab changes from being written back as page changes;
    // -1 comes when the last tab goes away.
    connect(m_sayfalar, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_sayfalarGuncelleniyor && i >= 0)
            m_belge->setSayfa(i);
    });
    auto *kaydirma = new QScrollArea(orta);
    kaydirma->setObjectName(QStringLiteral("sayfaKaydirma"));
    kaydirma->setWidget(m_gorunum);
    // The view keeps the size its zoom gives it, and the scroll area scrolls it instead of
    // stretching it.
    kaydirma->setWidgetResizable(false);
    kaydirma->setBackgroundRole(QPalette::Dark);
    // The viewport's wheel events pass through eventFilter, where Ctrl+wheel is turned into zoom.
    kaydirma->viewport()->installEventFilter(this);
    m_kaydirma = kaydirma;
    ol->addWidget(kaydirma, 1);

    // The properties take the width their content needs; the user may
    // widen or narrow them with the splitter, down to what they must show.
    auto *panelKaydirma = new QScrollArea(bolucu);
    panelKaydirma->setObjectName(QStringLiteral("ozellikKaydirma"));
    panelKaydirma->setWidget(m_panel);
    panelKaydirma->setWidgetResizable(true);
    panelKaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The panel can be narrowed to half its content's minimum; the rest is reached by scrolling.
    panelKaydirma->setMinimumWidth(m_panel->minimumSizeHint().width() / 2);
    m_alanlar->setMinimumWidth(60);
    m_panelKaydirma = panelKaydirma;
    bolucu->addWidget(m_alanlar);
    bolucu->addWidget(orta);
    bolucu->addWidget(panelKaydirma);
    bolucu->setStretchFactor(0, 0);
    bolucu->setStretchFactor(1, 1);
    bolucu->setStretchFactor(2, 0);
    // No pane can be squeezed to nothing.
    bolucu->setChildrenCollapsible(false);
    m_bolucu = bolucu;
    // First guess only: FormShow resizes the panel once the window has its real width.
    bolucu->setSizes({150, 900, panelGenisligi(panelKaydirma, m_panel)});
    ana->addWidget(bolucu, 1);

    m_durum = new QStatusBar(this);
    m_konum = new QLabel(m_durum);
    m_durum->addWidget(m_konum, 1);
    ana->addWidget(m_durum);
    connect(m_gorunum, &SayfaGorunumu::konumMetni, m_konum, &QLabel::setText);
    connect(m_gorunum, &SayfaGorunumu::ciftTiklandi, m_panel, &OzellikPaneli::metniDuzenle);
    connect(m_gorunum, &SayfaGorunumu::sagTik, this, &RaporTasarimci::sagTikMenusu);
    connect(m_panel, &OzellikPaneli::sayfaAyarlariIstendi, this, &RaporTasarimci::sayfaAyarlari);

    // Shortcuts work anywhere in the window, menus or not.
    addActions(
        {m_kaydet, onizle, m_geriAl, m_yinele, buyut, kucult, gercek, oncekiSayfa, sonrakiSayfa});
}

void RaporTasarimci::FormShow()
{
    // Maximised, unless the user left it at a size of his own.
    if (!IniFile(yerlesimDosyasi()).hasSection(yerlesimBolumu()))
        EkraniKapla(this);
    // The zero-delay timer runs after the window is laid out at its final size, when the
    // splitter's sizes are real.
    QTimer::singleShot(0, this, [this] {
        const QList<int> boyut = m_bolucu->sizes();
        const int panel = panelGenisligi(m_panelKaydirma, m_panel);
        // The middle pane gives up what the panel needs, so the total stays the same: sizes 150,
        // 900 and 300 with a panel needing 320 become 150, 880 and 320.
        m_bolucu->setSizes({boyut.at(0), boyut.at(1) + boyut.at(2) - panel, panel});
        sayfaGenisligineSigdir();
    });
}

// Picks the zoom at which the current page's paper fills the scroll area's width, never below 25 %
// or above 100 %, and selects it in the zoom box, which applies it to the view.
void RaporTasarimci::sayfaGenisligineSigdir()
{
    const double kagit = m_belge->sayfa().paperWidth;
    const double simdiki = m_gorunum->yakinlik();
    // The paper width in millimetres turned into screen pixels at 100 %: 210 mm at 96 dpi gives
    // 210 * 96 / 25.4, about 793.7 px.
    const double birim = kagit * m_gorunum->logicalDpiX() / 25.4; // pixels of paper at 100 %
    if (kagit <= 0 || birim <= 0)
        return;
    // The part of the view's width that does not scale with zoom, such as the space around the
    // paper, found by taking away the paper's width at the current zoom.
    const double sabit = m_gorunum->sizeHint().width() - birim * simdiki;
    const int genislik = m_kaydirma->width() - 2 * m_kaydirma->frameWidth() -
                         m_kaydirma->verticalScrollBar()->sizeHint().width();
    // For 700 px of room, 40 px fixed and 793.7 px of paper, (700 - 40) / 793.7 gives about
    // 0.8316.
    const double oran = qBound(0.25, (genislik - sabit) / birim, 1.0);
    // The nearest step of the list at or below, or a step of its own.
    int i = 0;
    // Skips every step more than half a percent below the ratio; for 0.8316 it passes 0.5 and 0.75
    // and stops at 1.0.
    while (i < m_yakinlik->count() && m_yakinlik->itemData(i).toDouble() < oran - 0.005)
        ++i;
    // A step within half a percent counts as a match and is selected as it is.
    if (i < m_yakinlik->count() && qAbs(m_yakinlik->itemData(i).toDouble() - oran) < 0.005) {
        m_yakinlik->setCurrentIndex(i);
        return;
    }
    // Otherwise a new step, rounded down to whole percents, goes in at that place: 0.8316 becomes
    // 0.83, labelled "%83", between 75 % and 100 %. The inserted step stays in the list.
    const double adim = std::floor(oran * 100) / 100;
    m_yakinlik->insertItem(i, QStringLiteral("%") + QString::number(qRound(adim * 100)), adim);
    m_yakinlik->setCurrentIndex(i);
}

void RaporTasarimci::yakinlikAdimi(int yon)
{
    // Zero picks the 100 % step by its data.
    if (yon == 0) {
        m_yakinlik->setCurrentIndex(m_yakinlik->findData(1.0));
        return;
    }
    // Steps move by one item in the list and stop at either end, so a step inserted by fitting is
    // one of the stops.
    m_yakinlik->setCurrentIndex(
        qBound(0, m_yakinlik->currentIndex() + yon, m_yakinlik->count() - 1));
}

// Moving through the tab bar fires currentChanged, which sets the document's page.
void RaporTasarimci::sayfaAdimi(int yon)
{
    const int n = m_sayfalar->count();
    if (n > 0)
        m_sayfalar->setCurrentIndex(qBound(0, m_sayfalar->currentIndex() + yon, n - 1));
}

bool RaporTasarimci::eventFilter(QObject *izlenen, QEvent *olay)
{
    // Ctrl and the mouse wheel over the page zoom, as in the preview.
    if (olay->type() == QEvent::Wheel && m_kaydirma && izlenen == m_kaydirma->viewport()) {
        auto *t = static_cast<QWheelEvent *>(olay);
        // Any Ctrl+wheel event is taken here, so the page does not scroll; each event is one zoom
        // step, however large its delta.
        if (t->modifiers() & Qt::ControlModifier) {
            if (t->angleDelta().y() != 0)
                yakinlikAdimi(t->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
    }
    return KForm::eventFilter(izlenen, olay);
}

// Refreshes the title and every enabled state from the document, its undo stack and the selection.
void RaporTasarimci::durumuGuncelle()
{
    const QString ad = m_belge->yol().isEmpty() ? QStringLiteral("Yeni Rapor")
                                                : QFileInfo(m_belge->yol()).fileName();
    // The title shows the file name, or the new-report name, with " *" while there are unsaved
    // changes.
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1%2")
                       .arg(ad, m_belge->kirli() ? QStringLiteral(" *") : QString()));
    m_geriAl->setEnabled(m_belge->yigin()->canUndo());
    m_yinele->setEnabled(m_belge->yigin()->canRedo());
    const Secim &s = m_belge->secim();
    for (QAction *a : std::as_const(m_nesneEylemleri))
        a->setEnabled(!s.nesneler.isEmpty());
    for (QAction *a : std::as_const(m_cokluEylemler))
        a->setEnabled(s.nesneler.size() > 1);
    const int bantSayisi = m_belge->sayfa().bands.size();
    // Band moves follow the band order: up needs a band above, so not index 0, and down needs one
    // below, so not the last of this page's bands.
    m_bantSil->setEnabled(s.bant >= 0);
    m_bantYukari->setEnabled(s.bant > 0);
    m_bantAsagi->setEnabled(s.bant >= 0 && s.bant < bantSayisi - 1);
    // A template keeps at least one page, so deletion is offered only when there are two or more.
    m_sayfaSil->setEnabled(m_belge->tanim().pages.size() > 1);
    m_formResmiKaldir->setEnabled(!m_gorunum->formResmi().isNull());
}

// Makes the tab bar match the definition's pages, reusing existing tabs: extra tabs are removed
// from the end, existing ones renamed and missing ones added.
void RaporTasarimci::sayfalariGuncelle()
{
    m_sayfalarGuncelleniyor = true;
    const auto &sayfalar = m_belge->tanim().pages;
    while (m_sayfalar->count() > sayfalar.size())
        m_sayfalar->removeTab(m_sayfalar->count() - 1);
    for (int i = 0; i < sayfalar.size(); ++i) {
        // An unnamed page is shown by its 1-based place, so the third one reads "Sayfa 3".
        const QString ad = sayfalar.at(i).name.isEmpty() ? QStringLiteral("Sayfa %1").arg(i + 1)
                                                         : sayfalar.at(i).name;
        if (i < m_sayfalar->count())
            m_sayfalar->setTabText(i, ad);
        else
            m_sayfalar->addTab(ad);
    }
    // The current tab follows the selection's page, with the guard flag on so this does not call
    // setSayfa back.
    m_sayfalar->setCurrentIndex(m_belge->secim().sayfa);
    // A single page needs no tabs, so the bar is hidden until there are two.
    m_sayfalar->setVisible(sayfalar.size() > 1);
    m_sayfalarGuncelleniyor = false;
}

// Saves through the document with m_kaydedici. Returns false when the file dialog is cancelled or
// the save fails, and true once saved.
bool RaporTasarimci::KaydetBtnClick()
{
    // A new report asks for a file first, starting in the program folder's "Raporlar" folder.
    if (m_belge->yol().isEmpty()) {
        const QString dosya = Diyalog::dosyaKaydet(this, QStringLiteral("Şablonu Kaydet"),
                                                   ProgramKlasoru() + QStringLiteral("Raporlar"),
                                                   QStringLiteral("Rapor Şablonları (*.fr3)"));
        if (dosya.isEmpty())
            return false;
        // The ".fr3" ending is added when absent; the check ignores case, so "a.FR3" stays as
        // typed and "rapor" becomes "rapor.fr3".
        m_belge->setYol(dosya.endsWith(QStringLiteral(".fr3"), Qt::CaseInsensitive)
                            ? dosya
                            : dosya + QStringLiteral(".fr3"));
    }
    QString hata;
    if (!m_belge->kaydet(&hata, m_kaydedici)) {
        Mesaj::hata(this, QStringLiteral("Şablon kaydedilemedi: %1").arg(hata));
        return false;
    }
    // The status bar confirms the save with the full path.
    m_konum->setText(
        QStringLiteral("Kaydedildi: %1").arg(QDir::toNativeSeparators(m_belge->yol())));
    durumuGuncelle();
    return true;
}

// A clean document closes at once; otherwise a yes to the question closes it and drops the
// changes.
bool RaporTasarimci::FormCloseQuery()
{
    if (!m_belge->kirli())
        return true;
    return Mesaj::soru(this, QStringLiteral("Şablonda kaydedilmemiş değişiklikler var. "
                                            "Kaydetmeden çıkılsın mı ?"));
}

bool RaporTasarimci::FormKeyPress(QKeyEvent *e)
{
    // Escape first ends drawing a new object; only then does it close.
    if (e->key() == Qt::Key_Escape && m_gorunum->ekliyor()) {
        m_gorunum->eklemeyiBirak();
        return true;
    }
    // False hands the key back to the form's own handling.
    return false;
}

// The page settings dialog edits a copy of the current page; after accept only the paper size and
// the four margins are written back, in one undoable step, and bands and names are left as they
// are.
void RaporTasarimci::sayfaAyarlari()
{
    SayfaAyarlariPenceresi p(m_belge->sayfa(), this);
    if (p.exec() != QDialog::Accepted)
        return;
    const ReportPage yeni = p.sayfa();
    m_belge->degistir(QStringLiteral("Sayfa Ayarları"), [yeni](ReportDefinition &t, Secim &s) {
        // The target page is the selection's page when the step runs.
        ReportPage &sayfa = t.pages[s.sayfa];
        sayfa.paperWidth = yeni.paperWidth;
        sayfa.paperHeight = yeni.paperHeight;
        sayfa.leftMargin = yeni.leftMargin;
        sayfa.topMargin = yeni.topMargin;
        sayfa.rightMargin = yeni.rightMargin;
        sayfa.bottomMargin = yeni.bottomMargin;
    });
}

void RaporTasarimci::bantEkle(BandType tur)
{
    m_belge->degistir(QStringLiteral("Bant Ekle"),
                      [tur](ReportDefinition &t, Secim &s) { Tasarim::bantEkle(t, s, tur); });
}

void RaporTasarimci::bantTasi(int yon)
{
    // The band is read when the command fires; -1 moves it up and 1 moves it down.
    const int b = m_belge->secim().bant;
    m_belge->degistir(QStringLiteral("Bant Taşı"),
                      [b, yon](ReportDefinition &t, Secim &s) { Tasarim::bantTasi(t, s, b, yon); });
}

// Fills the shared list with the selected objects in selection order, replacing whatever it held;
// copying is not an undo step, while cutting also deletes them through nesneleriSil as one.
void RaporTasarimci::kopyala(bool kes)
{
    const Secim &s = m_belge->secim();
    if (s.nesneler.isEmpty())
        return;
    pano().clear();
    for (const NesneYeri &y : s.nesneler)
        pano().append(*m_belge->nesne(y));
    if (kes)
        m_belge->degistir(QStringLiteral("Kes"), nesneleriSil);
}

void RaporTasarimci::yapistir()
{
    if (pano().isEmpty())
        return;
    const Secim &s = m_belge->secim();
    // The target band is the selected band, else the band of the first selected object, else band
    // 0.
    int bant = s.bant;
    if (bant < 0 && !s.nesneler.isEmpty())
        bant = s.nesneler.first().bant;
    if (bant < 0)
        bant = 0;
    // A page with no bands has nowhere to paste, so only a status message is shown.
    if (bant >= m_belge->sayfa().bands.size()) {
        m_konum->setText(QStringLiteral("Yapıştırmak için önce bir bant ekleyin."));
        return;
    }
    // The list is taken by value so the edit keeps its own objects even if the shared list changes
    // later.
    const QList<ReportObject> nesneler = pano();
    m_belge->degistir(QStringLiteral("Yapıştır"),
                      [bant, nesneler](ReportDefinition &t, Secim &sec) {
                          Tasarim::yapistir(t, sec, bant, nesneler, 2);
                      });
}

// Within each band with selected objects, moves them to the end of the band's list or to its
// start, keeping the order among them, and rebuilds the selection on their new indices.
void RaporTasarimci::siraDegistir(bool one)
{
    m_belge->degistir(one ? QStringLiteral("Öne Getir") : QStringLiteral("Arkaya Gönder"),
                      [one](ReportDefinition &t, Secim &s) {
                          ReportPage &p = t.pages[s.sayfa];
                          QList<NesneYeri> yeni;
                          for (int b = 0; b < p.bands.size(); ++b) {
                              QList<ReportObject> secili, diger;
                              for (int i = 0; i < p.bands[b].objects.size(); ++i)
                                  (s.nesneler.contains(NesneYeri{b, i}) ? secili : diger)
                                      .append(p.bands[b].objects[i]);
                              if (secili.isEmpty())
                                  continue;
                              // For a band holding A, B, C and D with B and D selected, forward
                              // gives A, C, B, D and backward gives B, D, A, C.
                              p.bands[b].objects = one ? diger + secili : secili + diger;
                              // Forward, the selected objects start after the others, at 2 in that
                              // example, so the selection becomes indices 2 and 3; backward, it
                              // becomes 0 and 1.
                              const int bas = one ? int(diger.size()) : 0;
                              for (int i = 0; i < secili.size(); ++i)
                                  yeni.append({b, bas + i});
                          }
                          s.nesneler = yeni;
                      });
}

void RaporTasarimci::alanCiftTiklandi(QTreeWidgetItem *oge)
{
    // A source row has no parent and is ignored.
    if (!oge || !oge->parent())
        return;
    // A system entry inserts its stored expression; a field inserts the expression built from its
    // source and name, as dragging does.
    const QString ifade = oge->data(0, Qt::UserRole).isValid()
                              ? oge->data(0, Qt::UserRole).toString()
                              : alanIfadesi(oge->parent()->text(0), oge->text(0));
    // The panel returns false when it cannot take the expression; the status bar then points to
    // dragging or selecting a text first.
    if (!m_panel->ifadeEkle(ifade))
        m_konum->setText(QStringLiteral("Alanı sayfadaki bir bandın üzerine sürükleyin ya da "
                                        "önce bir metin nesnesi seçin."));
}

// Finds the actions and menus by the names kur gave them, so the context menu shares their enabled
// states and shortcuts.
void RaporTasarimci::sagTikMenusu(const QPoint &global)
{
    QMenu m(this);
    for (const char *ad : {"kesEylem", "kopyalaEylem", "yapistirEylem", "silEylem"})
        if (auto *a = findChild<QAction *>(QLatin1String(ad)))
            m.addAction(a);
    m.addSeparator();
    if (auto *d = findChild<QToolButton *>(QStringLiteral("hizalaDugmesi")))
        m.addMenu(d->menu());
    if (auto *d = findChild<QToolButton *>(QStringLiteral("bantEkleDugmesi")))
        m.addMenu(d->menu());
    m.exec(global);
}

namespace {

// A template that cannot be read opens empty; the unreadable file is kept
// beside it before a save can overwrite it.
void okunamayaniSakla(QWidget *parent, const QString &yol, const QString &hata)
{
    // The backup is the template's name plus ".bak": "a.fr3" gives "a.fr3.bak".
    const QString yedek = yol + QStringLiteral(".bak");
    // QFile::copy does not overwrite, so an older backup is removed first.
    QFile::remove(yedek);
    QFile::copy(yol, yedek);
    Mesaj::uyari(parent, QStringLiteral("Rapor şablonu okunamadı (%1). Tasarım boş bir raporla "
                                        "açılıyor; eski dosya %2 olarak saklandı..")
                             .arg(hata, QFileInfo(yedek).fileName()));
}

} // namespace

// Matches each top-level source by its text against the map's keys and puts its text as the tool
// tip on the source and on all its fields; sources with no text, or an empty one, are left as they
// are.
void RaporTasarimci::setKaynakAciklamalari(const QMap<QString, QString> &aciklamalar)
{
    for (int i = 0; i < m_alanlar->topLevelItemCount(); ++i) {
        QTreeWidgetItem *kaynak = m_alanlar->topLevelItem(i);
        const QString aciklama = aciklamalar.value(kaynak->text(0));
        if (aciklama.isEmpty())
            continue;
        kaynak->setToolTip(0, aciklama);
        for (int k = 0; k < kaynak->childCount(); ++k)
            kaynak->child(k)->setToolTip(0, aciklama);
    }
}

// Opens the designer for a template file and returns when it closes.
void RaporTasarla(QWidget *parent, const QString &yol, const RaporVeriAlanlari &veriAlanlari,
                  RaporOnizleme onizleme)
{
    ReportDefinition tanim;
    // A path that names no file opens an empty report but keeps the path, so the first save writes
    // there without asking.
    if (!yol.isEmpty() && QFileInfo(yol).isFile()) {
        QString hata;
        if (!tanim.load(yol, &hata)) {
            okunamayaniSakla(parent, yol, hata);
            // After an unreadable load the definition is cleared so the designer opens empty.
            tanim.clear();
        }
    }
    RaporTasarimci tasarimci(tanim, yol, veriAlanlari, std::move(onizleme), parent);
    // The designer runs modally, so it ends before this function returns.
    tasarimci.exec();
}

// Opens the designer over an engine's current definition and its data sources; preview and saving
// go through the engine.
void RaporTasarla(QWidget *parent, Rapor::ReportEngine &rapor,
                  std::function<void(Rapor::ReportEngine &)> goster)
{
    const QString yol = rapor.fileName();
    // An empty definition with errors while the file exists counts as an unreadable template, and
    // the file is backed up before a save could overwrite it.
    if (std::as_const(rapor).definition().isEmpty() && !rapor.errors().isEmpty() &&
        QFileInfo(yol).isFile())
        okunamayaniSakla(parent, yol, rapor.errors().first());

    RaporVeriAlanlari alanlar;
    QMap<QString, QString> aciklamalar;
    // Each data source gives a field list under its name; only non-empty descriptions become tool
    // tips.
    for (const Rapor::ReportDataSource *k : rapor.dataSources()) {
        alanlar.insert(k->name(), k->fieldNames());
        if (!k->description().isEmpty())
            aciklamalar.insert(k->name(), k->description());
    }

    RaporOnizleme onizleme;
    if (goster)
        onizleme = [&rapor, goster](const ReportDefinition &tanim) {
            // Preview puts the designer's definition into the engine, shows it, then puts back
            // what the engine held, so previewing never replaces the engine's definition.
            const ReportDefinition kayitli = std::as_const(rapor).definition();
            rapor.setDefinition(tanim);
            goster(rapor);
            rapor.setDefinition(kayitli);
        };
    RaporTasarimci tasarimci(std::as_const(rapor).definition(), yol, alanlar, onizleme, parent);
    tasarimci.setKaynakAciklamalari(aciklamalar);
    tasarimci.setKaydedici(
        [&rapor](const ReportDefinition &tanim, const QString &hedef, QString *hata) {
            // Creates the target folder, puts the definition into the engine and saves from there;
            // the engine then keeps the saved definition, which later previews restore.
            QDir().mkpath(QFileInfo(hedef).absolutePath());
            rapor.setDefinition(tanim);
            if (rapor.save(hedef))
                return true;
            // On failure, every error the engine reports is joined with newlines for the
            // designer's message.
            if (hata)
                *hata = rapor.errors().join(QLatin1Char('\n'));
            return false;
        });
    tasarimci.exec();
}
