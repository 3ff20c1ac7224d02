/*
 * Shows a prepared report in a modal dialog, one page at a time. PageView paints the current page
 * at the dialog's zoom and turns double clicks into page millimetres, which editAt uses to rewrite
 * the text item under the mouse. Toolbar actions and their keys drive paging, zoom (fixed, fit to
 * width, whole page), find, export, saving and loading of prepared reports, and printing; each
 * change of page, zoom or loaded report ends in refresh(), which clamps the page and brings the
 * page box, labels and view size in line. Printing goes through one printer made on first use and
 * deleted with the dialog.
 */
#include "reportpreview.h"

#include "diyalog.h"
#include "form.h"
#include "mesaj.h"

#include "reportexport.h"
#include "simge.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace Rapor {

namespace {
// setZoom and applyZoomMode clamp every zoom to this range; 1.0 shows the paper at its real size.
constexpr double minZoom = 0.25;
constexpr double maxZoom = 4.0;
constexpr int pageMargin = 12; // pixels of grey around the page
} // namespace

// Draws one prepared page at the preview's zoom.
class PageView : public QWidget
{
public:
    // Parented to the dialog and asking it for page, zoom and highlights on each paint, so it
    // keeps no page state of its own.
    explicit PageView(ReportPreview *preview) : QWidget(preview), m_preview(preview)
    {
        // paintEvent fills every pixel itself, so Qt need not fill the background first.
        setAutoFillBackground(false);
    }

    // Zoom times logical DPI over 25.4 mm per inch; at 96 DPI and zoom 1 that is about 3.78, so a
    // 210 mm wide page is 794 pixels.
    double dotsPerMm() const { return m_preview->zoom() * logicalDpiX() / 25.4; }

    QSize pageSize() const
    {
        // An empty report still gets a 200 by 200 area so the view keeps a size.
        if (m_preview->pageCount() == 0)
            return QSize(200, 200);
        const PreparedPage &p = m_preview->report().pages.at(m_preview->currentPage());
        return QSize(qRound(p.width * dotsPerMm()), qRound(p.height * dotsPerMm()));
    }

    // A fixed size, the page plus the margin on both sides, lets the scroll area show scroll bars
    // when the page is larger than the window.
    void updateSize() { setFixedSize(pageSize() + QSize(2 * pageMargin, 2 * pageMargin)); }

    QPointF toMm(const QPoint &pos) const
    {
        // Undoes the margin offset used in painting; a point in the grey margin gives a negative
        // or past-the-page position that no item contains.
        return QPointF((pos.x() - pageMargin) / dotsPerMm(), (pos.y() - pageMargin) / dotsPerMm());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (m_preview->pageCount() == 0)
            return;
        const QRect page(QPoint(pageMargin, pageMargin), pageSize());
        // A dark copy shifted 3 pixels right and down shows as a shadow under the white page.
        p.fillRect(page.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(page, Qt::white);
        // Drawn at the same scale and origin that pageSize and toMm use, so a double click maps
        // onto the item under the mouse.
        paintPage(&p, m_preview->report().pages.at(m_preview->currentPage()), dotsPerMm(),
                  QPointF(pageMargin, pageMargin), m_preview->highlighted());
    }

    void mouseDoubleClickEvent(QMouseEvent *e) override { m_preview->editAt(toMm(e->pos())); }

private:
    ReportPreview *m_preview;
};

ReportPreview::ReportPreview(const PreparedReport &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setWindowTitle(QStringLiteral("Önizleme"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The scroll area is made before buildToolBar, which installs the wheel filter on its viewport
    // and adds the toolbar to the layout, so the bar sits above the message label and the page.
    m_view = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    buildToolBar();
    m_messageLabel = new QLabel(this);
    m_messageLabel->setStyleSheet(QStringLiteral("color:#a00000;padding:2px 6px"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->hide();
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_scroll, 1);
    EkraniKapla(this);
    // refresh needs the page box and labels made in buildToolBar, so it comes last.
    refresh();
}

ReportPreview::~ReportPreview()
{
    // printer() makes the printer without a parent, so it is deleted here; delete of a null
    // pointer does nothing.
    delete m_printer;
}

void ReportPreview::buildToolBar()
{
    using Simge::Yedek;
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("onizlemeAraclari"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(20, 20));
    layout()->addWidget(bar);
    // Keys work wherever the focus is in the window; the find box keeps its
    // own editing keys (Home, End) while the cursor is in it. Only the main
    // commands show their text beside the icon, so that the bar fits a small
    // screen; the others say what they do in their tips.
    auto add = [&](const QString &name, const QString &text, const QIcon &icon, const QString &tip,
                   const QList<QKeySequence> &keys, auto slot, bool withText = true) {
        QAction *a = bar->addAction(icon, text);
        a->setObjectName(name);
        a->setShortcuts(keys);
        // Tips name the first shortcut in the platform's own notation after the tip, in brackets;
        // actions without keys show the tip alone.
        a->setToolTip(keys.isEmpty() ? tip
                                     : QStringLiteral("%1 (%2)").arg(
                                           tip, keys.first().toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
        // Turns only this action's button to icon only, leaving the bar's text-beside-icon style
        // for the rest.
        if (!withText)
            if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
                b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return a;
    };
    add(QStringLiteral("yazdirEylem"), QStringLiteral("&Yazdır"),
        Simge::al(QStringLiteral("document-print"), Yedek::Yazdir),
        QStringLiteral("Raporu yazıcıya gönderir"), {QKeySequence::Print}, [this] { print(); });
    add(
        QStringLiteral("sayfaYapisiEylem"), QStringLiteral("&Sayfa Yapısı"),
        Simge::al(QStringLiteral("document-page-setup"), Yedek::SayfaYapisi),
        QStringLiteral("Kağıt boyutu, yönü ve kenar boşlukları"), {}, [this] { pageSetup(); },
        false);
    auto *exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("disaAktarDugmesi"));
    exportButton->setText(QStringLiteral("&Dışa Aktar"));
    exportButton->setIcon(Simge::al(QStringLiteral("document-export"), Yedek::DisaAktar));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exportButton->setToolTip(QStringLiteral("Raporu PDF, HTML, RTF, Excel ya da resim olarak "
                                            "kaydeder"));
    // InstantPopup opens the format menu on the first click; the button has no action of its own.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(exportButton);
    const QList<QPair<QString, ExportFormat>> formats = {
        {QStringLiteral("PDF Dosyası"), ExportFormat::Pdf},
        {QStringLiteral("HTML Dosyası"), ExportFormat::Html},
        {QStringLiteral("RTF Dosyası"), ExportFormat::Rtf},
        {QStringLiteral("Excel Tablosu (.xlsx)"), ExportFormat::Xlsx},
        {QStringLiteral("Excel Tablosu (XML)"), ExportFormat::SpreadsheetXml},
        {QStringLiteral("Resim (PNG)"), ExportFormat::Png}};
    for (const auto &f : formats) {
        // The format is copied into each lambda, so each menu entry exports in its own format.
        const ExportFormat format = f.second;
        connect(menu->addAction(f.first), &QAction::triggered, this,
                [this, format] { exportAs(format); });
    }
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    add(QStringLiteral("kaydetEylem"), QStringLiteral("&Kaydet"),
        Simge::al(QStringLiteral("document-save"), Yedek::Kaydet),
        QStringLiteral("Hazırlanmış raporu dosyaya kaydeder"), {QKeySequence::Save},
        [this] { save(); });
    add(
        QStringLiteral("acEylem"), QStringLiteral("&Aç"),
        Simge::al(QStringLiteral("document-open"), Yedek::Ac),
        QStringLiteral("Kaydedilmiş bir raporu açar"), {QKeySequence::Open}, [this] { load(); },
        false);
    bar->addSeparator();
    add(
        QStringLiteral("ilkSayfaEylem"), QStringLiteral("İlk Sayfa"),
        Simge::al(QStringLiteral("go-first"), Yedek::IlkSayfa), QStringLiteral("İlk sayfa"),
        {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)},
        [this] { firstPage(); }, false);
    add(
        QStringLiteral("oncekiSayfaEylem"), QStringLiteral("Önceki Sayfa"),
        Simge::al(QStringLiteral("go-previous"), Yedek::OncekiSayfa),
        QStringLiteral("Önceki sayfa"), {QKeySequence(Qt::Key_PageUp)}, [this] { previousPage(); },
        false);
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("sayfaKutusu"));
    m_pageBox->setMinimum(1);
    m_pageBox->setToolTip(QStringLiteral("Gösterilen sayfa"));
    // The box counts pages from 1 while setPage takes a 0-based index, so a value of 3 shows the
    // page at index 2.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
    bar->addWidget(m_pageBox);
    m_pageLabel = new QLabel(bar);
    bar->addWidget(m_pageLabel);
    add(
        QStringLiteral("sonrakiSayfaEylem"), QStringLiteral("Sonraki Sayfa"),
        Simge::al(QStringLiteral("go-next"), Yedek::SonrakiSayfa), QStringLiteral("Sonraki sayfa"),
        {QKeySequence(Qt::Key_PageDown)}, [this] { nextPage(); }, false);
    add(
        QStringLiteral("sonSayfaEylem"), QStringLiteral("Son Sayfa"),
        Simge::al(QStringLiteral("go-last"), Yedek::SonSayfa), QStringLiteral("Son sayfa"),
        {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)}, [this] { lastPage(); },
        false);
    bar->addSeparator();
    // Ctrl and "=" is the plus key without Shift on most keyboards.
    add(
        QStringLiteral("buyutEylem"), QStringLiteral("Büyüt"),
        Simge::al(QStringLiteral("zoom-in"), Yedek::Buyut),
        QStringLiteral("Yakınlaştır; Ctrl ile fare tekerleği de olur"),
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { zoomIn(); }, false);
    add(
        QStringLiteral("kucultEylem"), QStringLiteral("Küçült"),
        Simge::al(QStringLiteral("zoom-out"), Yedek::Kucult),
        QStringLiteral("Uzaklaştır; Ctrl ile fare tekerleği de olur"),
        {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { zoomOut(); }, false);
    add(
        QStringLiteral("gercekBoyutEylem"), QStringLiteral("%100"),
        Simge::al(QStringLiteral("zoom-original"), Yedek::GercekBoyut),
        QStringLiteral("Kağıdın gerçek boyutu"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
        [this] { setZoom(1.0); }, false);
    add(
        QStringLiteral("sayfaGenisligiEylem"), QStringLiteral("Sayfa Genişliği"),
        Simge::al(QStringLiteral("zoom-fit-width"), Yedek::SayfaGenisligi),
        QStringLiteral("Sayfayı pencerenin genişliğine sığdırır"), {}, [this] { fitPageWidth(); },
        false);
    add(
        QStringLiteral("tumSayfaEylem"), QStringLiteral("Tüm Sayfa"),
        Simge::al(QStringLiteral("zoom-fit-best"), Yedek::TumSayfa),
        QStringLiteral("Sayfanın tamamını gösterir"), {}, [this] { fitWholePage(); }, false);
    m_zoomLabel = new QLabel(bar);
    bar->addWidget(m_zoomLabel);
    bar->addSeparator();
    m_findEdit = new QLineEdit(bar);
    m_findEdit->setObjectName(QStringLiteral("bulKutusu"));
    m_findEdit->setPlaceholderText(QStringLiteral("Bul"));
    m_findEdit->setToolTip(QStringLiteral("Aranacak metin; Enter ile bulur"));
    m_findEdit->setMaximumWidth(150);
    // Enter in the box searches, the same as the FindNext action below.
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { find(m_findEdit->text()); });
    // The Find key only focuses the box and selects its text; the search itself runs on Enter or
    // FindNext.
    add(
        QStringLiteral("bulBaslatEylem"), QStringLiteral("Ara"),
        Simge::al(QStringLiteral("edit-find"), Yedek::Bul), QStringLiteral("Aranacak metni yazın"),
        {QKeySequence::Find}, [this] { startFind(); }, false);
    bar->addWidget(m_findEdit);
    add(QStringLiteral("bulEylem"), QStringLiteral("&Bul"),
        Simge::al(QStringLiteral("go-down-search"), Yedek::Bul),
        QStringLiteral("Metnin geçtiği sonraki sayfayı bulur"), {QKeySequence::FindNext},
        [this] { find(m_findEdit->text()); });
    bar->addSeparator();
    add(
        QStringLiteral("kapatEylem"), QStringLiteral("Kapat"),
        Simge::al(QStringLiteral("window-close"), Yedek::Kapat),
        QStringLiteral("Önizlemeyi kapatır"), {QKeySequence(Qt::Key_Escape)}, [this] { reject(); },
        false);
    // Wheel events of the page area pass through eventFilter first, where Ctrl turns them into
    // zoom.
    m_scroll->viewport()->installEventFilter(this);
}

void ReportPreview::startFind()
{
    m_findEdit->setFocus(Qt::ShortcutFocusReason);
    m_findEdit->selectAll();
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only wheel events on the scroll viewport are looked at; everything else goes on to QDialog.
    if (event->type() == QEvent::Wheel && watched == m_scroll->viewport()) {
        auto *w = static_cast<QWheelEvent *>(event);
        if (w->modifiers() & Qt::ControlModifier) {
            // An upward turn zooms in and a downward one out; a purely horizontal turn with Ctrl
            // does neither.
            const int dy = w->angleDelta().y();
            if (dy > 0)
                zoomIn();
            else if (dy < 0)
                zoomOut();
            // The event is consumed whenever Ctrl is held, so the page never scrolls under a
            // Ctrl-wheel.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::refresh()
{
    const int n = pageCount();
    // Pulls the current page back into range after the report changes; an empty report keeps index
    // 0.
    m_page = n == 0 ? 0 : qBound(0, m_page, n - 1);
    {
        // Signals are blocked so setting the box's value does not call setPage back.
        const QSignalBlocker block(m_pageBox);
        // The maximum is at least 1 because the minimum is 1, even for an empty report, whose
        // label then reads / 0.
        m_pageBox->setMaximum(qMax(1, n));
        m_pageBox->setValue(m_page + 1);
    }
    m_pageLabel->setText(QStringLiteral(" / %1 ").arg(n));
    // The percent sign comes before the number: a zoom of 1.25 shows %125.
    m_zoomLabel->setText(QStringLiteral(" %%1 ").arg(qRound(m_zoom * 100)));
    // The view is resized before it repaints, so the scroll area follows a new page or zoom size.
    m_view->updateSize();
    m_view->update();
}

void ReportPreview::setPage(int page)
{
    // Does nothing on an empty report; other indexes are clamped, so -1 gives the first page.
    if (pageCount() == 0)
        return;
    page = qBound(0, page, pageCount() - 1);
    if (page != m_page) {
        m_page = page;
        // Hits are recomputed only on a real page change, for the new page and the last searched
        // text.
        m_hits = m_findText.isEmpty() ? QList<int>() : m_report.find(m_page, m_findText);
    }
    refresh();
}

void ReportPreview::setZoom(double zoom)
{
    // Any explicit zoom leaves the fit modes, so later resizes keep this zoom.
    m_zoomMode = ZoomMode::Fixed;
    m_zoom = qBound(minZoom, zoom, maxZoom);
    refresh();
}

void ReportPreview::zoomIn()
{
    // Steps of 25%: 1.0 becomes 1.25, then 1.5625; at 4.0 the clamp keeps it there.
    setZoom(m_zoom * 1.25);
}

void ReportPreview::zoomOut()
{
    setZoom(m_zoom / 1.25);
}

void ReportPreview::fitPageWidth()
{
    m_zoomMode = ZoomMode::PageWidth;
    applyZoomMode();
}

void ReportPreview::fitWholePage()
{
    m_zoomMode = ZoomMode::WholePage;
    applyZoomMode();
}

void ReportPreview::applyZoomMode()
{
    // A fixed zoom or an empty report leaves the zoom as it is.
    if (m_zoomMode == ZoomMode::Fixed || pageCount() == 0)
        return;
    const PreparedPage &p = m_report.pages.at(m_page);
    const double dpmm = m_view->logicalDpiX() / 25.4;
    // The free area is the viewport less both margins and 4 more pixels in each direction.
    const QSize area = m_scroll->viewport()->size() - QSize(2 * pageMargin + 4, 2 * pageMargin + 4);
    // Area over page size at zoom 1: at 96 DPI a 210 mm page is about 794 pixels, so a 790 pixel
    // wide area gives a zoom of about 0.995.
    const double byWidth = area.width() / (p.width * dpmm);
    const double byHeight = area.height() / (p.height * dpmm);
    // Whole page takes the smaller factor so both width and height fit; either result is clamped
    // to the zoom range.
    m_zoom = qBound(minZoom, m_zoomMode == ZoomMode::PageWidth ? byWidth : qMin(byWidth, byHeight),
                    maxZoom);
    refresh();
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The fit modes are recomputed on every resize, so the page keeps fitting the window.
    applyZoomMode();
}

int ReportPreview::find(const QString &text)
{
    m_hits.clear();
    // The same text as the last search counts as a repeat.
    const bool again = text == m_findText;
    m_findText = text;
    const int n = pageCount();
    // An empty text clears the search and its hits, and an empty report finds nothing; both return
    // 0.
    if (text.isEmpty() || n == 0) {
        refresh();
        return 0;
    }
    // A repeated search moves on from the page it found last.
    for (int step = again ? 1 : 0; step <= n; ++step) {
        // Pages are tried in a circle: with 3 pages and page 1 shown, a new search tries 1, 2, 0,
        // 1 and a repeat 2, 0, 1, so a page that is the only match is found again.
        const int page = (m_page + step) % n;
        const QList<int> hits = m_report.find(page, text);
        if (!hits.isEmpty()) {
            m_page = page;
            m_hits = hits;
            break;
        }
    }
    refresh();
    // Returns the hit count on the page found; when no page holds the text the page stays and 0 is
    // returned.
    return int(m_hits.size());
}

int ReportPreview::itemAt(int page, const QPointF &mm) const
{
    // -1 for a page out of range or a point over no item; only text items with text can be picked.
    if (page < 0 || page >= pageCount())
        return -1;
    const auto &items = m_report.pages.at(page).items;
    // Topmost first: later items are drawn over earlier ones.
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items.at(i).kind == PreparedItem::Kind::Text && !items.at(i).text.isEmpty() &&
            items.at(i).rect.contains(mm))
            return i;
    return -1;
}

bool ReportPreview::setItemText(int page, int index, const QString &text)
{
    // Page and index are checked first; an item that is not text is left alone and false returned.
    if (page < 0 || page >= pageCount() || index < 0 || index >= m_report.pages[page].items.size())
        return false;
    PreparedItem &it = m_report.pages[page].items[index];
    if (it.kind != PreparedItem::Kind::Text)
        return false;
    it.text = text;
    // The edited text is no longer flagged as a number.
    it.isNumber = false;
    // Only a repaint is needed, as the page size does not change.
    m_view->update();
    return true;
}

void ReportPreview::editAt(const QPointF &mm)
{
    // Only text on the page now shown can be edited; a click on empty paper or a picture does
    // nothing.
    const int index = itemAt(m_page, mm);
    if (index < 0)
        return;
    QString text = m_report.pages[m_page].items[index].text;
    // The text changes only when the dialog returns true; otherwise the page stays as it was.
    if (Diyalog::metin(this, QStringLiteral("Metni Düzenle"), QStringLiteral("Metin :"), &text,
                       true))
        setItemText(m_page, index, text);
}

bool ReportPreview::exportTo(ExportFormat format, const QString &path, QString *error)
{
    switch (format) {
    case ExportFormat::Pdf:
        return exportPdf(m_report, path, error);
    case ExportFormat::Html:
        return exportHtml(m_report, path, error);
    case ExportFormat::Rtf:
        return exportRtf(m_report, path, error);
    case ExportFormat::SpreadsheetXml:
        return exportSpreadsheetXml(m_report, path, error);
    case ExportFormat::Png:
        return exportImages(m_report, path, 150, error);
    case ExportFormat::Xlsx:
        // The sheet is named after the window the report was opened from.
        return exportXlsx(m_report, path,
                          parentWidget() ? parentWidget()->window()->windowTitle()
                                         : QStringLiteral("Rapor"),
                          error);
    }
    // Reached only for a value outside the listed formats.
    return false;
}

namespace {

// Both arrays are indexed by int(format), so their entries follow the numeric order of
// ExportFormat and must stay in step with each other and with it.
const char *const exportFilters[] = {"PDF (*.pdf)",       "HTML (*.html)", "RTF (*.rtf)",
                                     "Excel XML (*.xml)", "PNG (*.png)",   "Excel (*.xlsx)"};
const char *const exportSuffixes[] = {"pdf", "html", "rtf", "xml", "png", "xlsx"};

} // namespace

QString ReportPreview::suggestedExportPath(ExportFormat format) const
{
    // The trimmed document name gives the file name: 'A/B: C' becomes 'A B  C' after the replace
    // and 'A B C' after simplified; an empty result becomes Rapor.
    QString name = m_documentName.trimmed();
    // Characters no file name may hold become blanks.
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|]"));
    name.replace(forbidden, QStringLiteral(" "));
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Rapor");
    // Saved under the Documents folder, or the home folder when the platform gives none or it does
    // not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QLatin1Char('.') +
                                 QString::fromLatin1(exportSuffixes[int(format)]));
}

void ReportPreview::exportAs(ExportFormat format)
{
    const QString suffix = QString::fromLatin1(exportSuffixes[int(format)]);
    QString path =
        Diyalog::dosyaKaydet(this, QStringLiteral("Dışa Aktar"), suggestedExportPath(format),
                             QString::fromLatin1(exportFilters[int(format)]), suffix);
    // Nothing is done on an empty path.
    if (path.isEmpty())
        return;
    // A name typed without the extension gets it.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    QString error;
    // Export errors are shown to the user with the text the exporter returned.
    if (!exportTo(format, path, &error))
        Mesaj::uyari(this, QStringLiteral("Rapor dışa aktarılamadı: %1..").arg(error));
}

bool ReportPreview::saveTo(const QString &path, QString *error)
{
    // Saves the report as it stands, texts edited in the preview included.
    return m_report.save(path, error);
}

bool ReportPreview::loadFrom(const QString &path, QString *error)
{
    // Loading into a separate report first means a failed load leaves the shown report as it was.
    PreparedReport loaded;
    if (!loaded.load(path, error))
        return false;
    m_report = loaded;
    // The new report starts on its first page with no search or hits carried over.
    m_page = 0;
    m_hits.clear();
    m_findText.clear();
    refresh();
    return true;
}

void ReportPreview::save()
{
    const QString path = Diyalog::dosyaKaydet(this, QStringLiteral("Raporu Kaydet"), QString(),
                                              QStringLiteral("Hazır Rapor (*.kpr)"));
    // The dialog offers only *.kpr files; an empty path ends here without a message.
    if (path.isEmpty())
        return;
    QString error;
    if (!saveTo(path, &error))
        Mesaj::uyari(this, QStringLiteral("Rapor kaydedilemedi: %1..").arg(error));
}

void ReportPreview::load()
{
    const QString path = Diyalog::dosyaAc(this, QStringLiteral("Rapor Aç"), QString(),
                                          QStringLiteral("Hazır Rapor (*.kpr)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!loadFrom(path, &error))
        Mesaj::uyari(this, QStringLiteral("Rapor açılamadı: %1..").arg(error));
}

void ReportPreview::setMessages(const QStringList &messages)
{
    m_messages = messages;
    // Messages show one per line above the page; the label is hidden when there are none.
    m_messageLabel->setText(messages.join(QLatin1Char('\n')));
    m_messageLabel->setVisible(!messages.isEmpty());
}

QPrinter *ReportPreview::printer()
{
    // Made once on first use and kept, so choices made in the print or page setup dialog carry
    // over to later prints.
    if (!m_printer) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // The default printer when the system has one, otherwise a QPrinter made from the
        // resolution mode alone.
        m_printer = info.isNull() ? new QPrinter(QPrinter::HighResolution)
                                  : new QPrinter(info, QPrinter::HighResolution);
        // Full page: coordinates start at the paper's corner, not inside the printer's margins.
        m_printer->setFullPage(true);
        // A printer that names no paper of its own (none set up, a PDF
        // printer) gets the paper of the report, else A4; never the locale's
        // Letter.
        m_printer->setPageLayout(pageCount() > 0
                                     ? m_report.pages.first().pageLayout()
                                     : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                   QMarginsF(), QPageLayout::Millimeter));
    }
    return m_printer;
}

bool ReportPreview::printOn(QPrinter *target)
{
    // An empty report prints nothing and returns false.
    if (pageCount() == 0)
        return false;
    target->setFullPage(true);
    // The printer dialog puts its own paper on the printer (the printer's
    // default, Letter on many): every page goes out on the paper of its
    // template, whatever the dialog chose.
    // The printer dialog's range is 1-based; 0 means every page.
    const int from = target->fromPage() > 0 ? target->fromPage() - 1 : 0;
    // Pages 2 to 5 asked for on a 3-page report print indexes 1 and 2; a range of 0 prints every
    // page.
    const int to = target->toPage() > 0 ? qMin(target->toPage(), pageCount()) - 1 : pageCount() - 1;
    // The first page's layout is set before painter.begin starts the first sheet; each later page
    // sets its own layout before newPage.
    target->setPageLayout(m_report.pages.at(from).pageLayout());
    QPainter painter;
    if (!painter.begin(target))
        return false;
    // Page millimetres are scaled by the printer's resolution with no preview zoom; at 600 DPI
    // that is about 23.6 dots per mm.
    const double dotsPerMm = target->resolution() / 25.4;
    for (int i = from; i <= to; ++i) {
        if (i > from) {
            target->setPageLayout(m_report.pages.at(i).pageLayout());
            target->newPage();
        }
        paintPage(&painter, m_report.pages.at(i), dotsPerMm);
    }
    return painter.end();
}

void ReportPreview::print()
{
    QPrintDialog dialog(printer(), this);
    // The dialog's range runs from 1 to the page count, at least 1 for an empty report.
    dialog.setMinMax(1, qMax(1, pageCount()));
    // A warning is shown only when calistir returns true and printOn then fails.
    if (Diyalog::calistir(&dialog) && !printOn(printer()))
        Mesaj::uyari(this, QStringLiteral("Rapor yazıcıya gönderilemedi.."));
}

void ReportPreview::pageSetup()
{
    // The page setup dialog works on the same printer that print() uses.
    QPageSetupDialog dialog(printer(), this);
    Diyalog::calistir(&dialog);
}

} // namespace Rapor
