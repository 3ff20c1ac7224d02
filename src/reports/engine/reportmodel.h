#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// The template model of the report engine: what a `.fr3` file holds.
//
// A definition is a list of dialog pages (questions asked before layout) and
// report pages. A report page has a paper size and margins and a list of bands;
// each band carries objects (texts, lines, pictures). All geometry is in
// millimetres: a band's objects are placed relative to the band's top-left
// corner, which sits on the page's left margin. Nothing here evaluates or draws;
// the designer edits these structures directly and calls save().

namespace Rapor {

enum class BandType
{
    ReportTitle,   // once, at the top of the first page (after the page header)
    PageHeader,    // top of every page
    ColumnHeader,  // after the page header on every page
    DataHeader,    // before the rows of the next MasterData band
    GroupHeader,   // before each group of the next MasterData band
    MasterData,    // once per row of its data source
    GroupFooter,   // after each group of the preceding MasterData band
    DataFooter,    // after the rows of the preceding MasterData band
    ReportSummary, // once, after everything else
    PageFooter,    // bottom of every page
};

QString bandTypeName(BandType type);
bool bandTypeFromName(const QString &name, BandType *type);

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

enum class HAlign
{
    Left,
    Center,
    Right,
    Justify
};
enum class VAlign
{
    Top,
    Center,
    Bottom
};

// Frame sides of a text object.
enum FrameSide
{
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

struct ReportObject
{
    enum class Kind
    {
        Text,
        Line,
        Picture
    };

    Kind kind = Kind::Text;
    QString name; // unique within the definition ("Memo12"); used by [Memo12.value]
    double x = 0, y = 0, width = 0, height = 0; // mm, relative to the band

    // Text: literal text with [expressions]; displayFormat applies to each
    // expression's value ("%2.2n", "%2.2m", "dd mmmm yyyy", ...).
    QString text;
    QString displayFormat;
    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    int frame = 0;           // FrameSide flags; also used by pictures
    double frameWidth = 0.5; // points; also the width of a line object
    QColor fillColor;        // invalid = transparent (no shading)
    QColor textColor = Qt::black;

    // Line: drawn from (x, y) to (x + width, y + height).

    // Picture: either bound to a picture field, written as a field reference
    // (`FirmaList."LOGO"`), or stored in the template (PNG bytes).
    QString pictureField;
    QByteArray pictureData;
    bool keepAspect = true;

    bool operator==(const ReportObject &) const = default;
};

struct ReportBand
{
    QString name;
    BandType type = BandType::MasterData;
    double height = 5;         // mm
    QString dataSource;        // MasterData: the data source's name
    QString condition;         // GroupHeader: expression whose change starts a new group
    bool fullHeight = false;   // takes the rest of the printable height; each one starts a page
    bool startNewPage = false; // each time it prints, it starts a page (unless the page is empty)
    // Grows to fit its wrapping texts: a text that needs more lines than its
    // box holds makes the band taller, and the objects that reach the band's
    // bottom (the other cells of a row, their frames) grow with it.
    bool stretch = false;
    QList<ReportObject> objects;

    bool operator==(const ReportBand &) const = default;
};

struct ReportPage
{
    QString name;
    double paperWidth = 210; // mm, as the page is printed (landscape = wider than high)
    double paperHeight = 297;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    QList<ReportBand> bands;

    bool landscape() const { return paperWidth > paperHeight; }
    double printableWidth() const { return paperWidth - leftMargin - rightMargin; }
    double printableHeight() const { return paperHeight - topMargin - bottomMargin; }
    bool operator==(const ReportPage &) const = default;
};

// A button of a dialog page: when chosen, each action gives the named text
// object a new text (and so a new expression) for this run of the report.
struct DialogAction
{
    QString objectName;
    QString text;
    bool operator==(const DialogAction &) const = default;
};

struct DialogButton
{
    QString name;
    QString caption;
    QList<DialogAction> actions;
    bool operator==(const DialogButton &) const = default;
};

struct DialogPage
{
    QString name;
    QString caption;  // window caption
    QString question; // the text shown above the buttons
    QList<DialogButton> buttons;
    bool operator==(const DialogPage &) const = default;
};

class ReportDefinition
{
public:
    static constexpr int formatVersion = 1;

    QString name; // informational; the file name decides which template it is
    QList<DialogPage> dialogs;
    QList<ReportPage> pages;

    void clear() { *this = ReportDefinition(); }
    bool isEmpty() const { return pages.isEmpty() && dialogs.isEmpty(); }

    // Text object by name, or nullptr.
    ReportObject *findObject(const QString &objectName);
    const ReportObject *findObject(const QString &objectName) const;

    // A new page as the designer adds it: A4 portrait, 10 mm margins.
    static ReportPage newPage(const QString &pageName);

    // File form: UTF-8 XML. load() replaces *this; on failure *this is empty and
    // the error says why. save() writes the canonical form, so a file written by
    // save() loads and saves back byte for byte. A file larger than
    // kEnBuyukSablon is refused unread: no template comes near it, form scans
    // included, and reading one would hold the machine for seconds.
    static constexpr qint64 kEnBuyukSablon = 32 * 1024 * 1024;
    bool load(const QString &path, QString *error = nullptr);
    bool loadFromData(const QByteArray &data, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;
    QByteArray toData() const;

    bool operator==(const ReportDefinition &) const = default;
};

} // namespace Rapor
