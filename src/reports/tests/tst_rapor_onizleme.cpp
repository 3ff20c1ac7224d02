/*
 * Qt Test suite for the report preview window and the report commands around it. Each test lays
 * out a shipped template over the fixture data (longList or shipped), hands the prepared report to
 * a ReportPreview or to RaporOnizle, and checks pages, search, editing, printing, exports and
 * messages. Dialogs, messages and progress go through test seams: answers are set beforehand with
 * Diyalog::cevapla, Mesaj::secenekCevapla and Ilerleme::iptalEt, and what was asked is read back
 * with Diyalog::sorulanlar, Mesaj::gosterilenler and Ilerleme::kayitlar. init gives each test a
 * fresh temporary program folder with an empty Raporlar folder, so a template is found only after
 * a test copies it there. Exported files are checked by separate readers: pdfinfo for paper, Qt's
 * XML and image readers, and python3 with openpyxl for xlsx.
 */
#include "diyalog.h"
#include "ilerleme.h"
#include "mesaj.h"
#include "openpyxl.h"
#include "paths.h"
#include "raporfixture.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"
#include "reportpreview.h"
#include "testgui.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <optional>

using namespace Rapor;
using namespace RaporTest;

// Registers ExportFormat with the meta-type system, which QTest::addColumn and QFETCH need before
// exports_data can carry it as a data column.
Q_DECLARE_METATYPE(Rapor::ReportPreview::ExportFormat)

namespace {

// Mixes letters outside Latin-1 with ones inside it, so every export is checked for keeping
// Turkish text intact; longList puts it into the first note's ACIKLAMA.
const QString turkish = QStringLiteral("ŞĞİışğüöç");

// Plain text of an RTF file: groups of destinations skipped, \uN and \'hh
// decoded, paragraph and line marks as line breaks.
QString rtfPlainText(const QByteArray &rtf)
{
    // out collects the visible text; skip is a stack with one entry per open group, true while
    // inside a group whose text is not to be shown.
    QString out;
    // The bottom false entry is never popped (see the size check on '}'), so the outermost level
    // stays visible and skip.last() always has an entry.
    QList<bool> skip{false};
    int i = 0;
    int ucSkip = 0;
    while (i < rtf.size()) {
        const char c = rtf.at(i);
        if (c == '{') {
            // A new group starts with its parent's skip state, so anything nested in a skipped
            // group stays skipped.
            skip.append(skip.last());
            ++i;
            // A group that opens with \* is an ignorable destination and is hidden along with
            // everything nested in it.
            if (rtf.mid(i, 2) == "\\*" || rtf.mid(i, 9) == "\\fonttbl")
                skip.last() = true;
        } else if (c == '}') {
            // Keeps the bottom entry even on a stray closing brace.
            if (skip.size() > 1)
                skip.removeLast();
            ++i;
        } else if (c == '\\') {
            ++i;
            // A control symbol: a backslash followed by a non-letter, such as \' or an escaped
            // brace or backslash.
            if (i < rtf.size() && !QChar::isLetter(rtf.at(i))) {
                const char s = rtf.at(i++);
                if (s == '\'') {
                    // \'hh gives one byte in hex, decoded with the windows-1254 code page; the two
                    // hex digits are stepped over even inside a skipped group.
                    QStringDecoder dec("windows-1254");
                    if (!skip.last())
                        out += dec(QByteArray::fromHex(rtf.mid(i, 2)));
                    i += 2;
                } else if (!skip.last()) {
                    // Any other control symbol is output as the character after the backslash,
                    // which covers escaped braces and backslashes.
                    out += QLatin1Char(s);
                }
                continue;
            }
            // A control word: letters, then an optional signed number, then one space that belongs
            // to the word and is dropped.
            QByteArray word;
            while (i < rtf.size() && QChar::isLetter(rtf.at(i)))
                word += rtf.at(i++);
            QByteArray num;
            while (i < rtf.size() && (rtf.at(i) == '-' || QChar::isDigit(rtf.at(i))))
                num += rtf.at(i++);
            if (i < rtf.size() && rtf.at(i) == ' ')
                ++i;
            // Words inside skipped groups are still parsed in full so i moves past them.
            if (skip.last())
                continue;
            if (word == "u") {
                out += QChar(ushort(num.toShort()));
                ucSkip = 1;
                if (ucSkip && i < rtf.size() && rtf.at(i) == '?')
                    ++i;
            } else if (word == "par" || word == "line" || word == "page") {
                // Paragraph, line and page breaks all become a newline, so text from separate
                // lines stays apart for contains().
                out += QLatin1Char('\n');
            } else if (word == "tab") {
                out += QLatin1Char('\t');
            }
        } else {
            // Raw newlines in the RTF source only format the file, so they are dropped; other
            // characters outside control words are literal text.
            if (!skip.last() && c != '\n' && c != '\r')
                out += QLatin1Char(c);
            ++i;
        }
    }
    return out;
}

// All character data of an XML file, one text node per line.
QStringList xmlTexts(const QString &path, int *errorLine = nullptr, QStringList *elements = nullptr)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader x(&f);
    // Whitespace-only nodes between elements are left out, so each entry is real text; element
    // names are gathered in document order when elements is given.
    QStringList texts;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isCharacters() && !x.isWhitespace())
            texts.append(x.text().toString());
        if (x.isStartElement() && elements)
            elements->append(x.name().toString());
    }
    // 0 means the reader reached the end without error; otherwise it is the line where it stopped,
    // so a caller can compare with 0 to demand well-formed XML.
    if (errorLine)
        *errorLine = x.hasError() ? int(x.lineNumber()) : 0;
    return texts;
}

// The due-date list over the fixture plus 100 more notes: three pages.
PreparedReport longList(Fixture &fx)
{
    // The first note's description becomes the Turkish sample, giving find and the exports one
    // known hit on page 0.
    auto *sor = fx.get(QStringLiteral("SorList"));
    sor->setValue(0, QStringLiteral("ACIKLAMA"), turkish);
    // 100 more notes, numbered (1/100) to (100/100), all for the same customer and due on the same
    // day, push the list to three pages.
    for (int i = 0; i < 100; ++i)
        sor->appendRow(Fixture::senet(100 + i, QStringLiteral("(%1/100)").arg(i + 1), 760.0, 0.0,
                                      QDate(2008, 4, 15), QStringLiteral("Nuri Şahin"), 20));
    ReportEngine engine;
    fx.attach(engine);
    // A fixed today keeps the set of due notes, and with it the page count and totals the tests
    // expect, independent of the real clock.
    engine.setToday(QDate(2008, 4, 1));
    engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3"));
    // prepared() is taken from the engine before the engine goes out of scope at the end of this
    // function.
    engine.prepare();
    return engine.prepared();
}

// Declared here so the print tests above its definition can look up a preview action by its text.
QAction *previewAction(ReportPreview &preview, const QString &text);

// |preview| shown at 1000 x 800; false if it never was.
[[nodiscard]] bool shownOnScreen(ReportPreview &preview)
{
    // The size is set before show, so fit zooms and scrolling work on a known viewport.
    preview.resize(1000, 800);
    preview.show();
    return QTest::qWaitForWindowExposed(&preview);
}

// Every shipped template laid out over the fixture, as its window prints it.
PreparedReport shipped(Fixture &fx, const QString &name)
{
    // printAsOnFirstOfApril sets the engine up over the fixture first; the template is loaded only
    // afterwards.
    ReportEngine engine;
    printAsOnFirstOfApril(engine, fx, QStringLiteral("Ödenmemiş"));
    // Any dialog page a template shows is answered with its first button, index 0, so templates
    // that ask a question still lay out without a user.
    engine.setDialogHandler([](const DialogPage &) { return 0; });
    engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/") + name + QStringLiteral(".fr3"));
    engine.prepare();
    return engine.prepared();
}

// The size of every page of a PDF in millimetres, as pdfinfo reads it.
QList<QSizeF> pdfPageSizes(const QString &pdf)
{
    // If pdfinfo is missing or fails, no line matches and the list comes back empty, which the
    // caller's page count comparison catches.
    QProcess p;
    // -f 1 -l 999 makes pdfinfo print a size line for each page up to 999, not only for the first.
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("999"), pdf});
    p.waitForFinished(60000);
    QList<QSizeF> sizes;
    static const QRegularExpression line(
        QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    auto it = line.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        // PDF sizes are in points, 72 per inch; times 25.4 / 72 gives millimetres, e.g. 595.28 pt
        // becomes about 210 mm.
        sizes << QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
    }
    return sizes;
}

} // namespace

// Each private slot is one test; QtTest runs init before and cleanup after each one, and a slot
// ending in _data supplies the rows its namesake runs once per row.
class TstRaporOnizleme : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previewWindow();
    void navigationAndZoom();
    void findMarksHits();
    void editTextBeforePrinting();
    void saveAndLoadPrepared();
    void printGoesThroughThePaintPath();
    void printsOnTheTemplatesPaper_data();
    void printsOnTheTemplatesPaper();
    void exportOffersANameAndAddsTheExtension();
    void exports_data();
    void exports();
    void everyTemplateExportsItsData_data();
    void everyTemplateExportsItsData();
    void raporYolu_data();
    void raporYolu();
    void previewCommandOnMissingTemplate();
    void previewCommandAsksTheAddress();
    void designCommand();
    void failuresAreTold_data();
    void failuresAreTold();
    void acceleratorsAreDistinct();
    void printAndPageSetupThroughTheSeam();
    void editThroughTheSeam();
    void damagedTemplateIsTold_data();
    void damagedTemplateIsTold();
    void dialogPageThroughTheMessageSeam_data();
    void dialogPageThroughTheMessageSeam();
    void keys_data();
    void keys();
    void ctrlWheelZooms();
    void toolBarHasIconsAndTips();
    void longLayoutShowsProgress();
    void cancelledLayoutShowsNothing_data();
    void cancelledLayoutShowsNothing();
    void picture();

private:
    // Fresh temporary program folder per test, left on disk when the test failed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A MesajBetigi lives for the length of each test; picture drops it for one block and builds
    // it again.
    std::optional<MesajBetigi> m_betik;
};

void TstRaporOnizleme::init()
{
    // A new folder per test means no template or saved file from an earlier test can be seen.
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkpath(QStringLiteral("Raporlar"));
    // Points the program folder at the temporary one, so RaporYolu and the designer look for
    // templates in its Raporlar subfolder, which starts empty.
    setProgramKlasoru(m_dir->path());
    m_betik.emplace();
}

void TstRaporOnizleme::cleanup()
{
    // Drops the test's MesajBetigi and Diyalog state, then every handler a test may have
    // installed, so none carries into the next test.
    m_betik.reset();
    Diyalog::betikBitir();
    setRaporDialogCevabi(nullptr);
    setRaporGosterici(nullptr);
    setRaporTasarimcisi(nullptr);
    // A failed test keeps its folder, with its exported and saved files, for inspection.
    if (QTest::currentTestFailed())
        m_dir->setAutoRemove(false);
}

void TstRaporOnizleme::previewWindow()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    // A fresh preview is modal, maximized, at 100 % and on the first of longList's three pages.
    QVERIFY(preview.isModal());
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QCOMPARE(preview.zoom(), 1.0);
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.currentPage(), 0);
    preview.setMessages({QStringLiteral("Memo1: bilinmeyen alan SorList.\"YOK\"")});
    QCOMPARE(preview.messages().size(), 1);
    // Escape closes it.
    int sonuc = -1;
    // modalda runs exec and, once the modal preview is up, presses Escape in it; if it returns
    // false the test stops here.
    if (!modalda<ReportPreview>([&] { sonuc = preview.exec(); },
                                [](ReportPreview *p) { QTest::keyClick(p, Qt::Key_Escape); }))
        return;
    // Escape rejects the dialog, so exec returns QDialog::Rejected.
    QCOMPARE(sonuc, int(QDialog::Rejected));
}

void TstRaporOnizleme::navigationAndZoom()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QVERIFY(shownOnScreen(preview));
    // Page numbers are zero-based: three pages are 0 to 2, and moving past either end stays on
    // that end.
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 1);
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.firstPage();
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 0);
    // An out-of-range page is clamped to the last one, 99 giving 2.
    preview.setPage(99);
    QCOMPARE(preview.currentPage(), 2);

    // After one step in, two steps out must land below 100 %.
    preview.zoomIn();
    QVERIFY(preview.zoom() > 1.0);
    preview.zoomOut();
    preview.zoomOut();
    QVERIFY(preview.zoom() < 1.0);
    // Fitting the whole page must also fit its height into the 800-pixel-high window, so its zoom
    // is at most the page-width fit.
    preview.fitWholePage();
    const double whole = preview.zoom();
    preview.fitPageWidth();
    QCOMPARE(preview.zoomMode(), ReportPreview::ZoomMode::PageWidth);
    QVERIFY(preview.zoom() >= whole); // A4 is higher than wide
}

void TstRaporOnizleme::findMarksHits()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    // find returns the number of hits and moves to the page of the first one; the Turkish sample
    // is only in the first note on page 0.
    QCOMPARE(preview.find(turkish), 1);
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.find(QStringLiteral("Nuri Şahin")), 1); // the group header on page 1
    QCOMPARE(preview.currentPage(), 0);
    // The last added note sits on the last page, so the search moves there.
    QCOMPARE(preview.find(QStringLiteral("(100/100)")), 1);
    QCOMPARE(preview.currentPage(), 2);
    // Searching the same text again moves on page by page and wraps round.
    preview.firstPage();
    // "/100)" occurs on every page: the first find of a new text stays on the current page, and
    // each repeat moves to the next page with a hit, from page 2 back round to page 0.
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 0);
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 0);
    // No hit returns 0 and clears the highlights of the previous search.
    QCOMPARE(preview.find(QStringLiteral("olmayan metin")), 0);
    QVERIFY(preview.highlighted().isEmpty());
}

void TstRaporOnizleme::editTextBeforePrinting()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    // highlighted() holds item indexes on the found page; the first is the description's item on
    // page 0.
    QVERIFY(preview.find(turkish) == 1);
    const int index = preview.highlighted().first();
    const QRectF r = preview.report().pages.first().items.at(index).rect;
    // itemAt maps a point on a page back to the item under it, so the centre of the item's
    // rectangle gives the same index.
    QCOMPARE(preview.itemAt(0, r.center()), index);
    // The edit changes the prepared report itself, so the PDF exported afterwards carries the new
    // text and no longer the old.
    QVERIFY(preview.setItemText(0, index, QStringLiteral("Düzeltilmiş açıklama")));
    const QString pdf = m_dir->filePath(QStringLiteral("d.pdf"));
    QVERIFY(preview.exportTo(ReportPreview::ExportFormat::Pdf, pdf));
    const QString txt = pdfText(pdf);
    QVERIFY(txt.contains(QStringLiteral("Düzeltilmiş açıklama")));
    QVERIFY(!txt.contains(turkish));
}

void TstRaporOnizleme::saveAndLoadPrepared()
{
    Fixture fx;
    const PreparedReport original = longList(fx);
    ReportPreview preview(original);
    const QString file = m_dir->filePath(QStringLiteral("hazir.kpr"));
    QString error;
    // error is filled only on failure and shown as the check's message.
    QVERIFY2(preview.saveTo(file, &error), qPrintable(error));

    // An empty preview starts with 0 pages and takes the saved report's pages on load.
    ReportPreview other(PreparedReport{});
    QCOMPARE(other.pageCount(), 0);
    QVERIFY2(other.loadFrom(file, &error), qPrintable(error));
    QCOMPARE(other.pageCount(), original.pages.size());
    // Each item must come back with the same text and rectangle, and with an image exactly where
    // the original had one.
    for (int p = 0; p < original.pages.size(); ++p) {
        QCOMPARE(other.report().pages[p].items.size(), original.pages[p].items.size());
        for (int i = 0; i < original.pages[p].items.size(); ++i) {
            const PreparedItem &a = original.pages[p].items[i];
            const PreparedItem &b = other.report().pages[p].items[i];
            QCOMPARE(b.text, a.text);
            QCOMPARE(b.rect, a.rect);
            QCOMPARE(b.image.isNull(), a.image.isNull());
        }
    }
    // yok.kpr was never written, so loading it must fail.
    QVERIFY(!other.loadFrom(m_dir->filePath(QStringLiteral("yok.kpr")), &error));
    QCOMPARE(other.pageCount(), original.pages.size()); // a failed load keeps what was shown
}

void TstRaporOnizleme::printGoesThroughThePaintPath()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    // A high-resolution printer writing PDF lets the printed text be read back with pdfText.
    QPrinter printer(QPrinter::HighResolution);
    const QString out = m_dir->filePath(QStringLiteral("yazici.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(preview.printOn(&printer));
    const QString txt = simplified(pdfText(out));
    QVERIFY(txt.contains(turkish));
    // "Sayfa 3 / 3" appears only on the last page, so its presence shows all three pages were
    // printed.
    QVERIFY(txt.contains(QStringLiteral("Sayfa 3 / 3")));
    QVERIFY(preview.printer() != nullptr);
    // A printer never set up gets A4, not the locale's Letter.
    ReportPreview none(PreparedReport{});
    // Both the preview over an empty report and the one that printed show A4 on their own printer;
    // printOn used a separate printer object.
    QCOMPARE(none.printer()->pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(preview.printer()->pageLayout().pageSize().id(), QPageSize::A4);
}

void TstRaporOnizleme::printsOnTheTemplatesPaper_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSizeF>("paper");
    // Expected paper in millimetres, width by height, for each shipped template.
    const struct
    {
        const char *name;
        QSizeF paper;
    } templates[] = {
        {"msenet", {210, 297}},    {"bsenet", {201, 109}},    {"OdemePlan", {210, 297}},
        {"TahMak", {210, 148}},    {"VadeLis", {210, 297}},   {"TahLis", {210, 297}},
        {"MusAnaliz", {210, 297}}, {"TakAnaliz", {210, 297}},
    };
    // Eight templates times three routes make 24 rows: printOn on a separate printer, the &Yazdır
    // action, and Ctrl+P on the shown window, the last two using the preview's own printer.
    for (const auto &t : templates)
        for (const char *path : {"printOn", "Yazdır", "Ctrl+P"})
            QTest::addRow("%s %s", t.name, path)
                << QString::fromLatin1(t.name) << QString::fromLatin1(path) << t.paper;
}

// Whatever paper the printer dialog left on the printer (Letter), each page
// goes out on its template's paper and orientation.
void TstRaporOnizleme::printsOnTheTemplatesPaper()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QSizeF, paper);
    Fixture fx;
    const PreparedReport report = shipped(fx, name);
    QVERIFY(!report.isEmpty());
    ReportPreview preview(report);
    const QString out = m_dir->filePath(name + QStringLiteral(".pdf"));
    QPrinter own(QPrinter::HighResolution);
    // printOn gets a printer of its own; the other two routes print on the preview's printer,
    // which is set up the same way here.
    QPrinter *printer = path == QLatin1String("printOn") ? &own : preview.printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(out);
    // Letter portrait differs from every paper in the table, so a match below proves each page
    // took its template's paper and orientation.
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(QPageLayout::Portrait);
    if (path == QLatin1String("printOn")) {
        QVERIFY(preview.printOn(printer));
    } else {
        // Accepts the print dialog that the two interactive routes bring up.
        Diyalog::cevapla(true);
        if (path == QLatin1String("Yazdır")) {
            previewAction(preview, QStringLiteral("&Yazdır"))->trigger();
        } else {
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
        }
    }
    QVERIFY(QFile::exists(out));
    const QList<QSizeF> sizes = pdfPageSizes(out);
    // One PDF page per prepared page; an empty list from pdfinfo fails here.
    QCOMPARE(sizes.size(), report.pages.size());
    for (const QSizeF &s : sizes) {
        // Half a millimetre of slack covers rounding when points are turned into millimetres.
        QVERIFY2(qAbs(s.width() - paper.width()) < 0.5 && qAbs(s.height() - paper.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2 mm, not %3 x %4")
                                .arg(s.width())
                                .arg(s.height())
                                .arg(paper.width())
                                .arg(paper.height())));
    }
}

// An export is offered under the document's name with the format's
// extension; a name typed without it gets it.
void TstRaporOnizleme::exportOffersANameAndAddsTheExtension()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    // The document name, not the template's, is what the save dialog must offer.
    preview.setDocumentName(QStringLiteral("F003 Senetler"));
    const QString typed = m_dir->filePath(QStringLiteral("senetlerim"));
    // The dialog is answered with a name that has no extension.
    Diyalog::cevapla(typed);
    preview.exportAs(ReportPreview::ExportFormat::Pdf);
    const auto asked = Diyalog::sorulanlar();
    QCOMPARE(asked.size(), 1);
    // varsayilan of the one dialog asked is the offered file name, which carries the format's
    // extension.
    QCOMPARE(QFileInfo(asked.first().varsayilan).fileName(), QStringLiteral("F003 Senetler.pdf"));
    // The file is written with .pdf appended, and nothing under the bare typed name.
    QVERIFY(QFile::exists(typed + QStringLiteral(".pdf")));
    QVERIFY(!QFile::exists(typed));
    // A name with its extension is kept as typed.
    const QString whole = m_dir->filePath(QStringLiteral("liste.PDF"));
    // liste.PDF already ends in .pdf apart from case, so nothing is appended.
    Diyalog::cevapla(whole);
    preview.exportAs(ReportPreview::ExportFormat::Pdf);
    QVERIFY(QFile::exists(whole));
    // Without a document name, the template's name is offered.
    ReportEngine engine;
    engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3"));
    // documentName defaults to the template file's base name, and setDocumentName replaces it.
    QCOMPARE(engine.documentName(), QStringLiteral("VadeLis"));
    engine.setDocumentName(QStringLiteral("F003 Senetler"));
    QCOMPARE(engine.documentName(), QStringLiteral("F003 Senetler"));
}

void TstRaporOnizleme::exports_data()
{
    QTest::addColumn<ReportPreview::ExportFormat>("format");
    QTest::addColumn<QString>("file");
    // Each export goes to one file name in the test folder; PNG writes one file per page beside
    // it.
    QTest::newRow("PDF") << ReportPreview::ExportFormat::Pdf << "r.pdf";
    QTest::newRow("HTML") << ReportPreview::ExportFormat::Html << "r.html";
    QTest::newRow("RTF") << ReportPreview::ExportFormat::Rtf << "r.rtf";
    QTest::newRow("SpreadsheetML") << ReportPreview::ExportFormat::SpreadsheetXml << "r.xml";
    QTest::newRow("PNG") << ReportPreview::ExportFormat::Png << "r.png";
    QTest::newRow("xlsx") << ReportPreview::ExportFormat::Xlsx << "r.xlsx";
}

void TstRaporOnizleme::exports()
{
    QFETCH(ReportPreview::ExportFormat, format);
    QFETCH(QString, file);
    Fixture fx;
    ReportPreview preview(longList(fx));
    const QString path = m_dir->filePath(file);
    QString error;
    // exportTo fills error on failure; a failed export stops the row with that message.
    QVERIFY2(preview.exportTo(format, path, &error), qPrintable(error));

    switch (format) {
    case ReportPreview::ExportFormat::Pdf: {
        // simplified collapses whitespace, so a table row reads as its cells separated by single
        // spaces.
        const QString txt = simplified(pdfText(path));
        QVERIFY(txt.contains(turkish));
        // One note's row: two dates, its number, amount, paid and remaining with comma decimals,
        // the currency and the Turkish description.
        QVERIFY(txt.contains(
            QStringLiteral("15.02.2008 15.03.2008 (1/3) 750,00 500,00 250,00 TL ") + turkish));
        // The list's totals line in the same Turkish number format, dot for thousands and comma
        // for decimals.
        QVERIFY(txt.contains(QStringLiteral("Toplam 78.734,56 500,00 78.234,56")));
        break;
    }
    case ReportPreview::ExportFormat::Html: {
        int errorLine = -1;
        QStringList elements;
        const QStringList texts = xmlTexts(path, &errorLine, &elements);
        // The HTML must parse as XML to the end, so errorLine stays 0.
        QCOMPARE(errorLine, 0);
        QVERIFY(texts.contains(turkish));
        QVERIFY(texts.contains(QStringLiteral("78.734,56")));
        // The last page's footer shows every page went into the one HTML file.
        QVERIFY(texts.contains(QStringLiteral("Sayfa 3 / 3")));
        QVERIFY(elements.contains(QStringLiteral("img"))); // the logo
        break;
    }
    case ReportPreview::ExportFormat::Rtf: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        // A valid RTF starts with the rtf1 group; equal counts of braces are a first check of
        // nesting before rtfPlainText walks it.
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(rtf.count('{'), rtf.count('}'));
        const QString txt = rtfPlainText(rtf);
        QVERIFY2(txt.contains(turkish), qPrintable(txt.left(500)));
        QVERIFY(txt.contains(QStringLiteral("VADESİ GELEN SENETLER")));
        QVERIFY(txt.contains(QStringLiteral("78.734,56")));
        break;
    }
    case ReportPreview::ExportFormat::SpreadsheetXml: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader x(&f);
        QList<QStringList> rows;
        QStringList numbers;
        QString type;
        while (!x.atEnd()) {
            x.readNext();
            // Each Row element starts a new list that collects the text of its cells.
            if (x.isStartElement() && x.name() == QLatin1String("Row"))
                rows.append(QStringList());
            // The cell's Type attribute is in the spreadsheet namespace; type stays set until the
            // next Data element, so the text right after this start is classed by it.
            if (x.isStartElement() && x.name() == QLatin1String("Data"))
                type = x.attributes()
                           .value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"),
                                  QStringLiteral("Type"))
                           .toString();
            // Text before the first Row, such as document properties, is ignored.
            if (x.isCharacters() && !x.isWhitespace() && !rows.isEmpty()) {
                rows.last().append(x.text().toString());
                if (type == QLatin1String("Number"))
                    numbers.append(x.text().toString());
            }
        }
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        // As numbers the amounts come out as 750, 500 and 250, without the display format's
        // decimals.
        QVERIFY(rows.contains(QStringList(
            {"15.02.2008", "15.03.2008", "(1/3)", "750", "500", "250", "TL", turkish})));
        // A Number cell holds the plain value with a dot, 78734.56, not the displayed 78.734,56.
        QVERIFY(numbers.contains(QStringLiteral("78734.56")));
        break;
    }
    case ReportPreview::ExportFormat::Png: {
        for (int i = 1; i <= 3; ++i) {
            // Page files are named after the target with -1, -2 and -3 added before the extension.
            QImage img(m_dir->filePath(QStringLiteral("r-%1.png").arg(i)));
            QVERIFY(!img.isNull());
            // Width is A4 at 150 dpi: 210 mm × 150 / 25.4 = 1240.16, rounded to 1240 pixels.
            QCOMPARE(img.width(), qRound(210 * 150 / 25.4));
        }
        break;
    }
    case ReportPreview::ExportFormat::Xlsx: {
        // Read back by a real reader: each row's cells as [value, type, format].
        QProcess p;
        // data_only reads stored values rather than formulas; dates are printed back as
        // dd.mm.yyyy, and empty cells are left out of each row.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json, sys, openpyxl\n"
                                "ws = openpyxl.load_workbook(sys.argv[1], "
                                "data_only=True).worksheets[0]\n"
                                "print(json.dumps([[[c.value.strftime('%d.%m.%Y') if c.data_type "
                                "== 'd' else c.value, c.data_type, c.number_format] for c in r "
                                "if c.value is not None] for r in ws.iter_rows()], "
                                "ensure_ascii=False))"),
                 path});
        // Waits up to a minute; if python3 or openpyxl fails, the failed check shows its error
        // output.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        // Turns a row into strings value|type|format; openpyxl marks strings s, numbers n and
        // dates d.
        auto row = [](const QJsonArray &r) {
            QStringList l;
            for (const QJsonValue &c : r)
                l << c.toArray()[0].toVariant().toString() + QLatin1Char('|') +
                         c.toArray()[1].toString() + QLatin1Char('|') + c.toArray()[2].toString();
            return l;
        };
        QList<QStringList> all;
        for (const QJsonValue &r : rows)
            all << row(r.toArray());
        QStringList okunan;
        for (const QStringList &r : all)
            okunan << r.join(u' ');
        // A full note row: customer, dates stored as real dates, amounts as numbers shown with two
        // decimals, texts as strings; on failure every row read is printed.
        QVERIFY2(all.contains(QStringList(
                     {QStringLiteral("Şükrü Öztürk|s|General"), "15.02.2008|d|dd.mm.yyyy",
                      "15.03.2008|d|dd.mm.yyyy", "(1/3)|s|General", "750|n|#,##0.00",
                      "500|n|#,##0.00", "250|n|#,##0.00", "TL|s|General", turkish + "|s|General"})),
                 qPrintable(okunan.join(u'\n')));
        // The total must be somewhere in the sheet as a number with the thousands format.
        bool toplam = false;
        for (const QStringList &r : all)
            toplam |= r.contains(QStringLiteral("78734.56|n|#,##0.00"));
        QVERIFY(toplam);
        // The list as a table: its captions first, no page headers or numbers in it.
        QCOMPARE(all.value(0).value(0), QStringLiteral("Müşteri Adı|s|General"));
        QCOMPARE(all.value(0).value(1), QStringLiteral("Kayıt Tar.|s|General"));
        // No row may hold a page footer or the report title.
        for (const QString &r : std::as_const(okunan))
            QVERIFY2(!r.contains(QStringLiteral("Sayfa")) &&
                         !r.contains(QStringLiteral("VADESİ GELEN")),
                     qPrintable(r));
        break;
    }
    }
}

void TstRaporOnizleme::everyTemplateExportsItsData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstCaption");
    // A note's form and a receipt hold no list: their data, or their texts, all the same.
    QTest::newRow("msenet") << "msenet" << QString();
    QTest::newRow("bsenet") << "bsenet" << QString();
    QTest::newRow("OdemePlan") << "OdemePlan" << QString();
    QTest::newRow("TahMak") << "TahMak" << QString();
    // A list's sheet must start with its first column caption.
    QTest::newRow("VadeLis") << "VadeLis"
                             << "Müşteri Adı";
    QTest::newRow("TahLis") << "TahLis"
                            << "S.No";
    QTest::newRow("MusAnaliz") << "MusAnaliz"
                               << "Kayıt Tar.";
    QTest::newRow("TakAnaliz") << "TakAnaliz"
                               << "Müşteri Adı";
}

// Every shipped template's report, exported as .xlsx, is read by a real reader; no page
// number or page footer is among its cells; a list's sheet starts with its captions. The
// same comes out of the report saved and loaded again.
void TstRaporOnizleme::everyTemplateExportsItsData()
{
    QFETCH(QString, name);
    QFETCH(QString, firstCaption);
    Fixture fx;
    const PreparedReport report = shipped(fx, name);
    QVERIFY(!report.isEmpty());
    // Prints every worksheet's non-empty cells as strings, row by row, as one JSON array of
    // sheets.
    const char *script = "import json, sys, openpyxl\n"
                         "wb = openpyxl.load_workbook(sys.argv[1])\n"
                         "print(json.dumps([[[str(c.value) for c in r if c.value is not None] "
                         "for r in ws.iter_rows()] for ws in wb.worksheets], ensure_ascii=False))";
    // sheets[0] comes from the report itself, sheets[1] from the same report saved and loaded
    // again.
    QJsonArray sheets[2];
    PreparedReport loaded;
    const QString saved = m_dir->filePath(name + QStringLiteral(".kpr"));
    QString error;
    // The report's own save and load, without a preview window.
    QVERIFY2(report.save(saved, &error), qPrintable(error));
    QVERIFY2(loaded.load(saved, &error), qPrintable(error));
    for (int i = 0; i < 2; ++i) {
        const QString path = m_dir->filePath(name + QString::number(i) + QStringLiteral(".xlsx"));
        // exportXlsx writes each of the two reports under its own file name, so the two reads do
        // not overwrite each other.
        QVERIFY2(exportXlsx(i == 0 ? report : loaded, path, name, &error), qPrintable(error));
        sheets[i] = openpyxlIleOku(script, path).array();
        QVERIFY(!sheets[i].isEmpty());
    }
    // Saving and loading must lose nothing the export uses.
    QCOMPARE(sheets[1], sheets[0]);
    // No cell of any sheet may start with a page footer's text.
    for (const QJsonValue &sheet : sheets[0])
        for (const QJsonValue &row : sheet.toArray())
            for (const QJsonValue &cell : row.toArray())
                QVERIFY2(!cell.toString().startsWith(QStringLiteral("Sayfa ")),
                         qPrintable(cell.toString()));
    if (!firstCaption.isEmpty())
        QCOMPARE(sheets[0].at(0).toArray().at(0).toArray().at(0).toString(), firstCaption);
}

void TstRaporOnizleme::raporYolu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing") << "VadeLis" << true;
    QTest::newRow("missing") << "TahLis" << false;
    QTest::newRow("empty name") << "" << false;
}

void TstRaporOnizleme::raporYolu()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    // Copies only VadeLis, so TahLis is missing while the folder exists.
    QFile::copy(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3"),
                m_dir->filePath(QStringLiteral("Raporlar/VadeLis.fr3")));
    // RaporYolu resolves a template name in the program folder's Raporlar and tells the user when
    // nothing is found.
    const QString path = RaporYolu(name);
    if (exists) {
        // Compared as canonical paths, so a symlinked temporary folder or differing separators
        // still match.
        QCOMPARE(
            QFileInfo(path).canonicalFilePath(),
            QFileInfo(m_dir->filePath(QStringLiteral("Raporlar/VadeLis.fr3"))).canonicalFilePath());
        QVERIFY(Mesaj::gosterilenler().isEmpty());
    } else {
        // A missing template, or no name at all, gives an empty path and exactly one warning with
        // the fixed text and title.
        QVERIFY(path.isEmpty());
        const auto shown = Mesaj::gosterilenler();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().metin, QStringLiteral("Rapor Dosyası Bulunamıyor.."));
        QCOMPARE(shown.first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(shown.first().simge, Mesaj::Simge::Uyari);
    }
}

void TstRaporOnizleme::previewCommandOnMissingTemplate()
{
    Fixture fx;
    ReportEngine engine;
    // Nothing was copied into Raporlar, so the template cannot be found.
    fx.attach(engine);
    bool shown = false;
    setRaporGosterici([&](const PreparedReport &) { shown = true; });
    // RaporOnizle fails before layout: the handler set by setRaporGosterici is not called and the
    // engine holds no definition.
    QVERIFY(!RaporOnizle(engine, QStringLiteral("VadeLis")));
    QVERIFY(!shown);
    QVERIFY(engine.definition().isEmpty());
    QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
    QVERIFY(fx.get(QStringLiteral("SorList"))->isOpen()); // the engine closed nothing
}

void TstRaporOnizleme::previewCommandAsksTheAddress()
{
    QVERIFY(QFile::copy(QStringLiteral(KELVASA_RAPORLAR_DIR "/bsenet.fr3"),
                        m_dir->filePath(QStringLiteral("Raporlar/bsenet.fr3"))));
    Fixture fx;
    ReportEngine engine;
    fx.attach(engine);
    // Answers the template's dialog page with the index of the button captioned İş Adresi, or -1
    // when no button has that caption.
    setRaporDialogCevabi([](const DialogPage &d) {
        for (int i = 0; i < d.buttons.size(); ++i)
            if (d.buttons[i].caption == QStringLiteral("İş Adresi"))
                return i;
        return -1;
    });
    PreparedReport seen;
    setRaporGosterici([&](const PreparedReport &r) { seen = r; });
    // On failure the check prints the engine's errors and any messages shown.
    QVERIFY2(RaporOnizle(engine, QStringLiteral("bsenet")),
             qPrintable(engine.errors().join('\n') + Mesaj::metinler().join('\n')));
    // Each of the three pages prints the chosen address in MemoAdres.
    QCOMPARE(seen.pages.size(), 3);
    QCOMPARE(printed(seen, QStringLiteral("MemoAdres")),
             QStringList(3, QStringLiteral("Bağdat Cad. İş Hanı No:3 Göztepe")));
    // Answering through setRaporDialogCevabi puts no message on screen.
    QVERIFY(Mesaj::gosterilenler().isEmpty());
}

void TstRaporOnizleme::designCommand()
{
    Fixture fx;
    ReportEngine engine;
    fx.attach(engine);
    bool designed = false;
    // The designer gets an empty report and saves a one-line template.
    setRaporTasarimcisi([&](ReportEngine &rapor, QWidget *) {
        designed = true;
        QVERIFY(rapor.definition().isEmpty());
        ReportPage page = ReportDefinition::newPage(QStringLiteral("Page1"));
        page.bands.append(
            band(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 10,
                 {text(QStringLiteral("Yeni"),
                       QStringLiteral("Yeni şablon [FirmaList.\"FIRMA_UNVANI\"]"), 0, 150)}));
        rapor.definition().pages.append(page);
        QVERIFY(rapor.save());
    });
    // RaporTasarla still shows the not-found message, then opens the designer instead of giving
    // up.
    RaporTasarla(engine, QStringLiteral("OdemePlan"));
    QVERIFY(designed);
    QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
    // save writes the template into the program folder's Raporlar under the name asked for.
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Raporlar/OdemePlan.fr3"))));

    // The very next preview uses the saved template.
    Mesaj::temizle();
    PreparedReport seen;
    setRaporGosterici([&](const PreparedReport &r) { seen = r; });
    ReportEngine other;
    // A second engine over the same fixture shows the template is read back from the file, not
    // kept in the first engine.
    fx.attach(other);
    QVERIFY(RaporOnizle(other, QStringLiteral("OdemePlan")));
    // The bracketed field in the text is replaced with the fixture's company title.
    QCOMPARE(printed(seen, QStringLiteral("Yeni")),
             QStringList{QStringLiteral("Yeni şablon Çağdaş Mobilya ve Beyaz Eşya Ltd. Şti.")});
    QVERIFY(Mesaj::gosterilenler().isEmpty());
}

namespace {

QAction *previewAction(ReportPreview &preview, const QString &text)
{
    // Searches every QAction under the preview, tool bar and menus alike, by its full text
    // including the & marker; returns nullptr when none has that text.
    for (QAction *a : preview.findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

void TstRaporOnizleme::failuresAreTold_data()
{
    QTest::addColumn<QString>("command"); // the tool bar's or the export menu's entry
    QTest::addColumn<QString>("answer");  // file name in the test folder; empty: given up
    QTest::addColumn<QString>("message"); // empty: nothing said

    // Eleven rows: save, open and three exports that fail, each kind of dialog given up, and one
    // RTF export that works.
    QTest::newRow("save into a missing folder") << "&Kaydet"
                                                << "yok/hazir.kpr"
                                                << "Rapor kaydedilemedi: ";
    QTest::newRow("save given up") << "&Kaydet"
                                   << ""
                                   << "";
    QTest::newRow("open what is no prepared report") << "&Aç"
                                                     << "bozuk.kpr"
                                                     << "Rapor açılamadı: ";
    QTest::newRow("open a missing file") << "&Aç"
                                         << "yok.kpr"
                                         << "Rapor açılamadı: ";
    // dev.kpr is well-formed, but its page sizes are 1e300 and nan, which no page can be drawn at.
    QTest::newRow("open a page beyond drawing") << "&Aç"
                                                << "dev.kpr"
                                                << "Rapor açılamadı: ";
    QTest::newRow("open given up") << "&Aç"
                                   << ""
                                   << "";
    QTest::newRow("PDF into a missing folder") << "PDF Dosyası"
                                               << "yok/r.pdf"
                                               << "Rapor dışa aktarılamadı: ";
    QTest::newRow("HTML into a missing folder") << "HTML Dosyası"
                                                << "yok/r.html"
                                                << "Rapor dışa aktarılamadı: ";
    QTest::newRow("PNG into a missing folder") << "Resim (PNG)"
                                               << "yok/r.png"
                                               << "Rapor dışa aktarılamadı: ";
    QTest::newRow("export given up") << "RTF Dosyası"
                                     << ""
                                     << "";
    QTest::newRow("export that works") << "RTF Dosyası"
                                       << "r.rtf"
                                       << "";
}

void TstRaporOnizleme::failuresAreTold()
{
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    {
        // Two bad prepared-report files are written before each row: an HTML page, and one with
        // impossible page sizes.
        QFile f(m_dir->filePath(QStringLiteral("bozuk.kpr")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html>hazır rapor değil</html>");
        QFile dev(m_dir->filePath(QStringLiteral("dev.kpr")));
        QVERIFY(dev.open(QIODevice::WriteOnly));
        dev.write("<KelvasaPreparedReport version=\"1\"><Page width=\"1e300\" height=\"nan\">"
                  "<Item kind=\"0\" x=\"0\" y=\"0\" w=\"10\" h=\"5\">a</Item></Page>"
                  "</KelvasaPreparedReport>");
    }
    Fixture fx;
    const PreparedReport original = longList(fx);
    ReportPreview preview(original);
    // The title before the command, so the end of the test can show a failure changed nothing
    // shown.
    const QString title = preview.windowTitle();
    // With no answer given, the file dialog counts as given up.
    if (!answer.isEmpty())
        Diyalog::cevapla(m_dir->filePath(answer));
    QAction *a = previewAction(preview, command);
    // A missing action fails with its text instead of being dereferenced below.
    QVERIFY2(a, qPrintable(command));
    a->trigger();

    // Each command asks for exactly one file name, whether it then fails or not.
    QCOMPARE(Diyalog::sorulanlar().size(), 1);
    const auto shown = Mesaj::gosterilenler();
    if (message.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(Mesaj::metinler().join('\n')));
    } else {
        QCOMPARE(shown.size(), 1);
        // A failure message starts with the row's prefix, carries the reason after it and ends
        // with two dots, as a warning.
        QVERIFY2(shown.first().metin.startsWith(message), qPrintable(shown.first().metin));
        QVERIFY(shown.first().metin.endsWith(QStringLiteral("..")));
        QCOMPARE(shown.first().simge, Mesaj::Simge::Uyari);
    }
    // The window keeps its title and what it showed.
    QCOMPARE(preview.windowTitle(), title);
    QCOMPARE(preview.pageCount(), original.pages.size());
}

void TstRaporOnizleme::acceleratorsAreDistinct()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QStringList texts;
    // Only texts with an & have a mnemonic; actions that carry a menu are skipped, and tool
    // buttons count only when no action backs them, so no entry is counted twice.
    for (QAction *a : preview.findChildren<QAction *>())
        if (a->text().contains(QLatin1Char('&')) && !a->menu())
            texts.append(a->text());
    for (QToolButton *b : preview.findChildren<QToolButton *>())
        if (b->text().contains(QLatin1Char('&')) && !b->defaultAction())
            texts.append(b->text());
    QVERIFY(texts.contains(QStringLiteral("&Yazdır")));
    QMap<int, QString> byKey;
    for (const QString &t : texts) {
        // QKeySequence::mnemonic gives Alt plus the letter after &, e.g. &Yazdır gives Alt+Y; an
        // empty sequence means no mnemonic.
        const QKeySequence key = QKeySequence::mnemonic(t);
        if (key.isEmpty())
            continue; // menu entries without one
        // Key and modifiers combined into one int key the map, so two texts with the same Alt
        // letter collide here.
        const int k = key[0].toCombined();
        QVERIFY2(!byKey.contains(k),
                 qPrintable(QStringLiteral("%1 ve %2 aynı tuşla").arg(byKey.value(k), t)));
        byKey.insert(k, t);
    }
    // At least six distinct mnemonics, among them page setup's.
    QVERIFY(byKey.size() >= 6);
    QVERIFY(byKey.values().contains(QStringLiteral("&Sayfa Yapısı")));
}

void TstRaporOnizleme::printAndPageSetupThroughTheSeam()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    const QString out = m_dir->filePath(QStringLiteral("yazici.pdf"));
    // The preview's own printer writes to a PDF file, so a print shows up as that file.
    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
    preview.printer()->setOutputFileName(out);

    // Given up in the printer dialog: nothing printed.
    previewAction(preview, QStringLiteral("&Yazdır"))->trigger();
    QVERIFY(!QFile::exists(out));
    // Accepted: every page goes to the printer as set up.
    Diyalog::cevapla(true);
    previewAction(preview, QStringLiteral("&Yazdır"))->trigger();
    QVERIFY(QFile::exists(out));
    QVERIFY(simplified(pdfText(out)).contains(QStringLiteral("Sayfa 3 / 3")));

    Diyalog::cevapla(true);
    previewAction(preview, QStringLiteral("&Sayfa Yapısı"))->trigger();
    const auto asked = Diyalog::sorulanlar();
    // Three questions in all: the two print dialogs and the page setup, each a window dialog.
    QCOMPARE(asked.size(), 3);
    for (const auto &k : asked)
        QCOMPARE(k.tur, Diyalog::Tur::Pencere);
    // None of them comes with a message.
    QVERIFY(Mesaj::gosterilenler().isEmpty());
}

void TstRaporOnizleme::editThroughTheSeam()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QCOMPARE(preview.find(turkish), 1);
    const int index = preview.highlighted().first();
    // The centre of the found item, in page coordinates, is where editAt is pointed.
    const QPointF at = preview.report().pages.first().items.at(index).rect.center();

    preview.editAt(at); // given up
    // Without an answer the text stays, and the edit dialog offered the current text as its
    // default.
    QCOMPARE(preview.report().pages.first().items.at(index).text, turkish);
    QCOMPARE(Diyalog::sorulanlar().first().varsayilan, turkish);

    // A multi-line answer is stored as typed, newline included.
    Diyalog::cevapla(QStringLiteral("Düzeltilmiş\naçıklama"));
    preview.editAt(at);
    QCOMPARE(preview.report().pages.first().items.at(index).text,
             QStringLiteral("Düzeltilmiş\naçıklama"));
    QCOMPARE(Diyalog::sorulanlar().size(), 2);
    QCOMPARE(Diyalog::sorulanlar().last().tur, Diyalog::Tur::Metin);
}

void TstRaporOnizleme::damagedTemplateIsTold_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // Seven damaged files, each with the reason its message must contain: empty or non-XML
    // content, another root element, a number that does not parse, numbers beyond what a page or
    // font can take, and XML cut off, told by the line where parsing stopped.
    QTest::newRow("empty file") << QByteArray() << "Rapor dosyası boş ya da XML değil";
    QTest::newRow("not XML") << QByteArray("MZ\x90\x00\x03") << "Rapor dosyası boş ya da XML değil";
    QTest::newRow("another XML") << QByteArray("<html/>") << "Rapor dosyası değil (kök öğe: html)";
    QTest::newRow("a number that is none")
        << QByteArray("<KelvasaReport version=\"1\"><Page width=\"yirmi\"/></KelvasaReport>")
        << "Geçersiz sayı: width=\"yirmi\"";
    QTest::newRow("a page beyond paper")
        << QByteArray("<KelvasaReport version=\"1\"><Page width=\"1e300\"/></KelvasaReport>")
        << "Sınır dışında sayı: width=\"1e300\"";
    QTest::newRow("a font beyond paper")
        << QByteArray("<KelvasaReport version=\"1\"><Page><Band name=\"B\" type=\"ReportTitle\">"
                      "<Text name=\"T\" size=\"100000\">a</Text></Band></Page></KelvasaReport>")
        << "Sınır dışında sayı: size=\"100000\"";
    QTest::newRow("cut short") << QByteArray("<KelvasaReport version=\"1\"><Page><Band")
                               << "Satır 1";
}

void TstRaporOnizleme::damagedTemplateIsTold()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    {
        // The damaged content replaces the template under the name RaporOnizle looks for.
        QFile f(m_dir->filePath(QStringLiteral("Raporlar/VadeLis.fr3")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    Fixture fx;
    ReportEngine engine;
    fx.attach(engine);
    bool shown = false;
    setRaporGosterici([&](const PreparedReport &) { shown = true; });
    // A damaged template fails the command without showing a preview.
    QVERIFY(!RaporOnizle(engine, QStringLiteral("VadeLis")));
    QVERIFY(!shown);
    const auto told = Mesaj::gosterilenler();
    QCOMPARE(told.size(), 1);
    // One warning: a fixed first line, the reason after it, two dots at the end and the fixed
    // title.
    QVERIFY2(told.first().metin.startsWith(QStringLiteral("Rapor hazırlanamadı:\n")),
             qPrintable(told.first().metin));
    QVERIFY2(told.first().metin.contains(reason), qPrintable(told.first().metin));
    QVERIFY(told.first().metin.endsWith(QStringLiteral("..")));
    QCOMPARE(told.first().simge, Mesaj::Simge::Uyari);
    QCOMPARE(told.first().baslik, QStringLiteral(".:: ! ::."));
}

void TstRaporOnizleme::dialogPageThroughTheMessageSeam_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("address"); // empty: the report is not shown
    QTest::newRow("İş Adresi") << 0 << "Bağdat Cad. İş Hanı No:3 Göztepe";
    QTest::newRow("Ev Adresi") << 1 << "Moda Cad. Çiçek Sok. No:5 Kadıköy";
    QTest::newRow("closed") << -1 << "";
}

void TstRaporOnizleme::dialogPageThroughTheMessageSeam()
{
    QFETCH(int, answer);
    QFETCH(QString, address);
    // bsenet is the template that asks which address to use.
    QVERIFY(QFile::copy(QStringLiteral(KELVASA_RAPORLAR_DIR "/bsenet.fr3"),
                        m_dir->filePath(QStringLiteral("Raporlar/bsenet.fr3"))));
    Fixture fx;
    ReportEngine engine;
    fx.attach(engine);
    PreparedReport seen;
    setRaporGosterici([&](const PreparedReport &r) { seen = r; });
    // Mesaj::secenekCevapla sets the choice: 0 and 1 pick a button, -1 closes the question.
    Mesaj::secenekCevapla(answer);
    // The command succeeds only when an address was chosen.
    QCOMPARE(RaporOnizle(engine, QStringLiteral("bsenet")), !address.isEmpty());
    // The question was asked as the template says; a closed question says nothing more.
    const auto asked = Mesaj::gosterilenler();
    // The question is the only message, with the question icon and the title and text the template
    // gives it.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().simge, Mesaj::Simge::Soru);
    QCOMPARE(asked.first().baslik, QStringLiteral("Lütfen Cevaplayınız.."));
    QCOMPARE(asked.first().metin, QStringLiteral("Senette Hangi Adres Kullanılsın ?"));
    // A closed question leaves seen with no pages.
    if (address.isEmpty())
        QVERIFY(seen.pages.isEmpty());
    else
        QCOMPARE(printed(seen, QStringLiteral("MemoAdres")), QStringList(3, address));
}

// The preview's keys, each as the clerk presses it with the page in front of
// him (or the cursor in the find box): what happened.
void TstRaporOnizleme::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("inFindBox");
    QTest::addColumn<QString>("effect"); // "page N", "zoom in", "zoom out", "zoom 100", or a dialog
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // The preview starts on page 1 of three with the scroll area focused, so PgDn and End reach 2,
    // PgUp and Home reach 0.
    QTest::newRow("PgDn") << int(Qt::Key_PageDown) << none << false << "page 2";
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << none << false << "page 0";
    QTest::newRow("Home") << int(Qt::Key_Home) << none << false << "page 0";
    QTest::newRow("End") << int(Qt::Key_End) << none << false << "page 2";
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << false << "page 0";
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << ctrl << false << "page 2";
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << ctrl << false << "zoom in";
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << false << "zoom in";
    QTest::newRow("Ctrl+minus") << int(Qt::Key_Minus) << ctrl << false << "zoom out";
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << false << "zoom 100";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << false << "print dialog";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << false << "save dialog";
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << false << "open dialog";
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl << false << "find box";
    // F3 repeats the search for the find box's text, whose only hit is on page 2.
    QTest::newRow("F3 finds") << int(Qt::Key_F3) << none << false << "page 2";
    // The find box keeps its editing keys; the pages still turn with PgUp/PgDn.
    QTest::newRow("Home in find box") << int(Qt::Key_Home) << none << true << "page 1";
    QTest::newRow("End in find box") << int(Qt::Key_End) << none << true << "page 1";
    QTest::newRow("PgDn in find box") << int(Qt::Key_PageDown) << none << true << "page 2";
}

void TstRaporOnizleme::keys()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, inFindBox);
    QFETCH(QString, effect);
    Fixture fx;
    ReportPreview preview(longList(fx));
    preview.resize(1000, 800);
    preview.show();
    // The window must be active, not only shown, so key clicks reach the focused widget.
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    preview.setPage(1);
    // For the reset row the zoom starts at 200 %, so returning to 100 % is visible.
    preview.setZoom(effect == QStringLiteral("zoom 100") ? 2.0 : 1.0);
    auto *findBox = preview.findChild<QLineEdit *>(QStringLiteral("bulKutusu"));
    QVERIFY(findBox);
    findBox->setText(QStringLiteral("(100/100)")); // on the last page
    QWidget *target = findBox;
    // Keys go to the scroll area that holds the pages, unless the row is about the find box.
    if (!inFindBox) {
        target = preview.findChild<QScrollArea *>();
        QVERIFY(target);
    }
    target->setFocus();
    // Focus changes arrive through the event loop, so the check retries until they have.
    QTRY_VERIFY(target->hasFocus());
    Diyalog::temizle();
    // Zoom before the key, to compare both the page rows, where it must not change, and the zoom
    // rows against.
    const double zoom = preview.zoom();

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(mods));

    const QList<Diyalog::Kayit> asked = Diyalog::sorulanlar();
    if (effect.startsWith(QStringLiteral("page "))) {
        QCOMPARE(preview.currentPage(), effect.mid(5).toInt());
        // Turning a page must leave the zoom alone.
        QCOMPARE(preview.zoom(), zoom);
    } else if (effect == QStringLiteral("zoom in")) {
        QVERIFY(preview.zoom() > zoom);
    } else if (effect == QStringLiteral("zoom out")) {
        QVERIFY(preview.zoom() < zoom);
    } else if (effect == QStringLiteral("zoom 100")) {
        QCOMPARE(preview.zoom(), 1.0);
    } else if (effect == QStringLiteral("print dialog")) {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().tur, Diyalog::Tur::Pencere);
    } else if (effect == QStringLiteral("save dialog")) {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().tur, Diyalog::Tur::DosyaKaydet);
        QCOMPARE(asked.first().baslik, QStringLiteral("Raporu Kaydet"));
    } else if (effect == QStringLiteral("open dialog")) {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().tur, Diyalog::Tur::DosyaAc);
    } else if (effect == QStringLiteral("find box")) {
        QVERIFY(findBox->hasFocus());
        // Ctrl+F selects the whole text of the find box, so typing replaces it.
        QCOMPARE(findBox->selectedText(), findBox->text());
    } else {
        QFAIL("unknown effect");
    }
    // Any row but a dialog row must ask nothing.
    if (!effect.endsWith(QStringLiteral("dialog")))
        QVERIFY(asked.isEmpty());
    // End and Home in the find box put its cursor at the end or start of its text.
    if (inFindBox && key == Qt::Key_End)
        QCOMPARE(findBox->cursorPosition(), int(findBox->text().size()));
    if (inFindBox && key == Qt::Key_Home)
        QCOMPARE(findBox->cursorPosition(), 0);
    QVERIFY(Mesaj::gosterilenler().isEmpty());
}

void TstRaporOnizleme::ctrlWheelZooms()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QVERIFY(shownOnScreen(preview));
    // Wheel events go to the scroll area's viewport, where the pages are drawn.
    QWidget *viewport = preview.findChild<QScrollArea *>()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle delta of 120 is one notch of a standard wheel; positive is a turn upwards.
    auto wheel = [&](int dy, Qt::KeyboardModifiers mods) {
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    // Ctrl with one notch up zooms in; two notches down then zoom out past 100 %.
    wheel(120, Qt::ControlModifier);
    QVERIFY(preview.zoom() > 1.0);
    const double in = preview.zoom();
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    QVERIFY(preview.zoom() < 1.0);
    // Without Ctrl the wheel scrolls, the zoom stays.
    const double out = preview.zoom();
    wheel(-120, Qt::NoModifier);
    QCOMPARE(preview.zoom(), out);
    // in stays above out, so one notch up and two down do not cancel out.
    QVERIFY(in > out);
}

// Every command of the tool bar shows an icon (a theme's or the style's,
// offscreen too) and tells in Turkish what it does; the keys are in the tip.
void TstRaporOnizleme::toolBarHasIconsAndTips()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    // The tool bar is found by its object name.
    auto *bar = preview.findChild<QToolBar *>(QStringLiteral("onizlemeAraclari"));
    QVERIFY(bar);
    int commands = 0;
    for (QAction *a : bar->actions()) {
        if (a->isSeparator())
            continue;
        QWidget *w = bar->widgetForAction(a);
        auto *button = qobject_cast<QToolButton *>(w);
        if (!button)
            continue; // the page box, the find box, the labels
        ++commands;
        // The action's object name identifies the command in a failure, or else the button's text.
        const QString name = a->objectName().isEmpty() ? button->text() : a->objectName();
        const QIcon icon = button->icon();
        // The icon must also give a pixmap at 20 pixels, which an icon without a usable source
        // would not.
        QVERIFY2(!icon.isNull() && !icon.pixmap(20).isNull(), qPrintable(name));
        QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
    }
    // At least fourteen buttons, with separators and embedded widgets not counted.
    QVERIFY(commands >= 14);
    // The print tip names the platform's Print shortcut in native text, as QKeySequence writes it.
    QCOMPARE(previewAction(preview, QStringLiteral("&Yazdır"))->toolTip(),
             QStringLiteral("Raporu yazıcıya gönderir (%1)")
                 .arg(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)));
}

namespace {
// The due-date list over |rows| more notes.
void addNotes(Fixture &fx, int rows)
{
    // Adds rows numbered (1/rows) to (rows/rows), each of 100 with nothing paid, all due on the
    // same day, to build long lists for the progress and cancel tests.
    auto *sor = fx.get(QStringLiteral("SorList"));
    for (int i = 0; i < rows; ++i)
        sor->appendRow(Fixture::senet(1000 + i, QStringLiteral("(%1/%2)").arg(i + 1).arg(rows),
                                      100.0, 0.0, QDate(2008, 4, 15), QStringLiteral("Nuri Şahin"),
                                      20));
}
} // namespace

void TstRaporOnizleme::longLayoutShowsProgress()
{
    // The template goes through RaporOnizle here, so it must be in Raporlar.
    QVERIFY(QFile::copy(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3"),
                        m_dir->filePath(QStringLiteral("Raporlar/VadeLis.fr3"))));
    Fixture fx;
    // 2000 more notes give a layout of more than forty pages.
    addNotes(fx, 2000);
    // rows counts the fixture's own notes too, since the work total covers all of them.
    const int rows = fx.get(QStringLiteral("SorList"))->rowCount();
    ReportEngine engine;
    fx.attach(engine);
    PreparedReport seen;
    setRaporGosterici([&](const PreparedReport &r) { seen = r; });
    QVERIFY(RaporOnizle(engine, QStringLiteral("VadeLis")));
    QVERIFY(seen.pages.size() > 40);
    const QList<Ilerleme::Kayit> work = Ilerleme::kayitlar();
    // One progress record for the one layout, cancellable and run to its end.
    QCOMPARE(work.size(), 1);
    QCOMPARE(work.first().baslik, QStringLiteral("Rapor hazırlanıyor"));
    QVERIFY(work.first().iptalEdilebilir);
    QVERIFY(!work.first().iptalEdildi);
    // "Sayfa x / y" needs the count first: every row twice.
    QCOMPARE(work.first().toplam, 2 * rows);
    QCOMPARE(work.first().adimSayisi, 2 * rows);
    // The last progress text names the last page, so it carries the page count of the shown
    // report.
    QCOMPARE(work.first().sonMetin,
             QStringLiteral("Rapor hazırlanıyor: %1. sayfa..").arg(seen.pages.size()));
}

void TstRaporOnizleme::cancelledLayoutShowsNothing_data()
{
    QTest::addColumn<int>("step");
    // The step at which layout is cancelled. With 2000 notes added, 700 falls in the first pass
    // over the rows; 3000 lies past that pass as long as all rows together stay under 3000, which
    // puts it in the second.
    QTest::newRow("first row") << 1;
    QTest::newRow("in the counting pass") << 700;
    QTest::newRow("in the final pass") << 3000;
}

// Cancelled: no preview, no message, the engine and its data as before, and
// the next preview command works.
void TstRaporOnizleme::cancelledLayoutShowsNothing()
{
    QFETCH(int, step);
    QVERIFY(QFile::copy(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3"),
                        m_dir->filePath(QStringLiteral("Raporlar/VadeLis.fr3"))));
    Fixture fx;
    addNotes(fx, 2000);
    ReportEngine engine;
    fx.attach(engine);
    int shown = 0;
    setRaporGosterici([&](const PreparedReport &) { ++shown; });
    // The step set here must equal the recorded step count once the layout stops.
    Ilerleme::iptalEt(step);
    QVERIFY(!RaporOnizle(engine, QStringLiteral("VadeLis")));
    QCOMPARE(shown, 0);
    // The engine records the cancel and keeps no prepared pages.
    QVERIFY(engine.wasCancelled());
    QVERIFY(engine.prepared().isEmpty());
    QVERIFY(Mesaj::gosterilenler().isEmpty());
    QCOMPARE(Ilerleme::kayitlar().size(), 1);
    QVERIFY(Ilerleme::kayitlar().first().iptalEdildi);
    QCOMPARE(Ilerleme::kayitlar().first().adimSayisi, step);
    // The data source stays open, so the next command can use it.
    QVERIFY(fx.get(QStringLiteral("SorList"))->isOpen());

    // The next run is not cancelled, shows the preview once and clears wasCancelled.
    QVERIFY(RaporOnizle(engine, QStringLiteral("VadeLis")));
    QCOMPARE(shown, 1);
    QVERIFY(!engine.wasCancelled());
}

// Pictures of the preview for a look by eye: KELVASA_ONIZLEME_GORUNTU=<base path>.
void TstRaporOnizleme::picture()
{
    const QString target = qEnvironmentVariable("KELVASA_ONIZLEME_GORUNTU");
    // Without the variable the test is skipped, so normal runs write no pictures.
    if (target.isEmpty())
        QSKIP("KELVASA_ONIZLEME_GORUNTU not set");
    Fixture fx;
    ReportPreview preview(longList(fx));
    // showNormal undoes the maximized state the preview starts in, so the picture has the chosen
    // 1280 by 800.
    preview.showNormal();
    preview.resize(1280, 800);
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // A search first, so the picture shows highlighted hits.
    preview.find(QStringLiteral("Nuri"));
    // A short wait lets the highlights be painted before the grab.
    QTest::qWait(50);
    QVERIFY(preview.grab().save(target + QStringLiteral("-1.png")));
    // The progress window of a long layout, as the clerk sees it.
    m_betik.reset();
    {
        // A progress job on the preview, with 2000 steps advanced by hand.
        Ilerleme::Is work(&preview, QStringLiteral("Rapor hazırlanıyor"));
        work.setToplam(2000);
        QWidget *window = nullptr;
        // Steps are taken 2 ms apart until the progress window, found by its object name, exists,
        // for at most 2000 steps.
        for (int i = 1; i <= 2000 && !window; ++i) {
            work.ilerle(i, QStringLiteral("Rapor hazırlanıyor: %1. sayfa..").arg(i / 40 + 1));
            QTest::qSleep(2);
            window = preview.findChild<QWidget *>(QStringLiteral("IlerlemePenceresi"));
        }
        QVERIFY(window);
        QTest::qWait(100);
        // A step to 700 with a page text gives the window a partly filled state for the picture.
        work.ilerle(700, QStringLiteral("Rapor hazırlanıyor: 18. sayfa.."));
        QTest::qWait(100);
        QVERIFY(window->grab().save(target + QStringLiteral("-ilerleme.png")));
    }
    // The MesajBetigi is built again for the rest of the test and for cleanup.
    m_betik.emplace();
}

// QTEST_MAIN creates the application and runs the slots above in declared order.
QTEST_MAIN(TstRaporOnizleme)
#include "tst_rapor_onizleme.moc"
