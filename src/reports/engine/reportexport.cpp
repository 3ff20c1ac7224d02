/*
 * Exports a prepared report, made of pages of positioned items, to files. PDF and PNG output paint
 * each page with paintPage; HTML and RTF output place each item at its own position in millimetres
 * or twips. The spreadsheet XML export and the xlsx export of reports without data bands turn the
 * texts into a grid keyed by their left edges and tops (raporTablosu). Otherwise the xlsx export
 * splits the items into printings of bands (basimlar) and builds a VeriTablosu for each master
 * data band, which finds its rows, columns, captions, currency and amounts; tabloyuYaz then writes
 * each table through XlsxYazici. Failures found here return false and put a message in |error|
 * when it is not null.
 */
#include "reportexport.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "xlsxyazici.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Rapor {

namespace {

// Stores |text| in |error| when a pointer was given and returns false, so a failing exporter can
// report and return in one statement.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool exportPdf(const PreparedReport &report, const QString &path, QString *error)
{
    // An empty report is refused because the first page's size is needed before painting begins.
    if (report.isEmpty())
        return fail(error, QStringLiteral("Raporda sayfa yok"));
    QPdfWriter writer(path);
    // At 600 dots per inch, paintPage gets 600 / 25.4 ≈ 23.62 device units per millimetre, so a
    // 210 mm wide page spans about 4961 units.
    constexpr int dpi = 600;
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("Kelvasa"));
    // Zero margins make the painter's origin the sheet's corner, so item positions in millimetres
    // land where the layout put them.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [](const PreparedPage &p) {
        // Each page gets an exact size in millimetres, so a page of unusual size is not rounded to
        // a nearby standard paper size.
        return QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    };
    // The first page's size must be set before begin(), which opens that page; each later page
    // sets its size before newPage().
    writer.setPageSize(pageSize(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(error, QStringLiteral("%1 yazılamadı").arg(path));
    for (int i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages.at(i);
        if (i > 0) {
            writer.setPageSize(pageSize(page));
            writer.newPage();
        }
        paintPage(&painter, page, dpi / 25.4);
    }
    painter.end();
    // A file that does not exist after end() counts as a failed write.
    if (!QFile::exists(path))
        return fail(error, QStringLiteral("%1 yazılamadı").arg(path));
    return true;
}

bool exportImages(const PreparedReport &report, const QString &basePath, int dpi, QString *error,
                  QStringList *written)
{
    // A trailing ".png" in any case is dropped so it is not doubled: "out.PNG" gives "out.png" for
    // one page, or "out-1.png", "out-2.png" and so on for several.
    QString base = basePath;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    for (int i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages.at(i);
        // Example: at 150 dpi dotsPerMm ≈ 5.906, so a 210 × 297 mm page becomes a 1240 × 1754
        // pixel image, stored with 5906 dots per metre so that viewers know its physical size.
        const double dotsPerMm = dpi / 25.4;
        QImage img(qRound(page.width * dotsPerMm), qRound(page.height * dotsPerMm),
                   QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        img.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        // The image starts uninitialised, so it is filled white before the items are painted over
        // it.
        img.fill(Qt::white);
        QPainter painter(&img);
        paintPage(&painter, page, dotsPerMm);
        painter.end();
        const QString name = report.pages.size() == 1
                                 ? base + QStringLiteral(".png")
                                 : QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
        // The first page that cannot be saved stops the export; pages saved before it stay on disk
        // and are already listed in |written|. An empty report writes nothing and succeeds.
        if (!img.save(name, "PNG"))
            return fail(error, QStringLiteral("%1 yazılamadı").arg(name));
        if (written)
            written->append(name);
    }
    return true;
}

} // namespace Rapor

// ---------------------------------------------------------------- HTML

namespace Rapor {

namespace {

// Formats a length for CSS with two decimals, e.g. 12.5 becomes "12.50mm".
QString mm(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString cssColor(const QColor &c)
{
    // Opaque colours use the "#rrggbb" name; others become rgba() with alpha as a fraction, e.g.
    // alpha 128 gives about 0.502.
    return c.alpha() == 255 ? c.name()
                            : QStringLiteral("rgba(%1,%2,%3,%4)")
                                  .arg(c.red())
                                  .arg(c.green())
                                  .arg(c.blue())
                                  .arg(c.alphaF());
}

QString pngBase64(const QImage &img)
{
    // Encodes the image as PNG in memory and returns it as base64 for a data: URL, so the HTML
    // file needs no image files beside it.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    // QSaveFile writes to a temporary file and replaces |path| only on commit(), so a failed write
    // leaves any earlier file at |path| as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) < 0 || !f.commit())
        return fail(error, QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString()));
    return true;
}

QString borderCss(int frame, double widthPt)
{
    // Builds one CSS declaration for each side set in |frame|, all with the same solid black line;
    // a frame of 0 gives an empty string.
    const QString b = QString::number(widthPt, 'f', 2) + QStringLiteral("pt solid #000");
    QString s;
    if (frame & FrameLeft)
        s += QStringLiteral("border-left:") + b + QLatin1Char(';');
    if (frame & FrameTop)
        s += QStringLiteral("border-top:") + b + QLatin1Char(';');
    if (frame & FrameRight)
        s += QStringLiteral("border-right:") + b + QLatin1Char(';');
    if (frame & FrameBottom)
        s += QStringLiteral("border-bottom:") + b + QLatin1Char(';');
    return s;
}

} // namespace

bool exportHtml(const PreparedReport &report, const QString &path, QString *error)
{
    // The page is built as XHTML through the XML writer so that item texts and names are escaped;
    // the whole document is kept in memory and written once at the end.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    w.writeStartElement(QStringLiteral("html"));
    w.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
    w.writeStartElement(QStringLiteral("head"));
    w.writeEmptyElement(QStringLiteral("meta"));
    w.writeAttribute(QStringLiteral("charset"), QStringLiteral("UTF-8"));
    w.writeTextElement(QStringLiteral("title"), QStringLiteral("Rapor"));
    w.writeTextElement(
        QStringLiteral("style"),
        QStringLiteral("body{background:#888;margin:0}"
                       ".sayfa{position:relative;background:#fff;margin:5mm auto;overflow:hidden;"
                       "page-break-after:always}"
                       ".m{position:absolute;box-sizing:border-box;overflow:hidden;padding:0 1mm;"
                       "display:flex;white-space:pre-wrap}"
                       ".c{position:absolute;box-sizing:border-box}"));
    w.writeEndElement(); // head
    w.writeStartElement(QStringLiteral("body"));
    // Each page is a relatively positioned div of the page's size; its items are absolutely
    // positioned inside it in millimetres, and page-break-after puts each page on its own printed
    // sheet.
    for (const PreparedPage &page : report.pages) {
        w.writeStartElement(QStringLiteral("div"));
        w.writeAttribute(QStringLiteral("class"), QStringLiteral("sayfa"));
        w.writeAttribute(QStringLiteral("style"),
                         QStringLiteral("width:%1;height:%2").arg(mm(page.width), mm(page.height)));
        for (const PreparedItem &it : page.items) {
            // Widths and heights are taken as absolute values because CSS does not accept negative
            // sizes.
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                    .arg(mm(it.rect.x()), mm(it.rect.y()),
                                         mm(qAbs(it.rect.width())), mm(qAbs(it.rect.height())));
            switch (it.kind) {
            case PreparedItem::Kind::Line: {
                // A line is drawn as an empty box with a single border: a line taller than it is
                // wide is vertical and gets a left border down its height, any other gets a top
                // border along its width.
                const bool vertical = qAbs(it.rect.width()) < qAbs(it.rect.height());
                const QString b =
                    QString::number(it.frameWidth, 'f', 2) + QStringLiteral("pt solid #000");
                w.writeEmptyElement(QStringLiteral("div"));
                w.writeAttribute(QStringLiteral("class"), QStringLiteral("c"));
                w.writeAttribute(
                    QStringLiteral("style"),
                    QStringLiteral("left:%1;top:%2;").arg(mm(it.rect.x()), mm(it.rect.y())) +
                        (vertical ? QStringLiteral("height:%1;border-left:%2")
                                        .arg(mm(it.rect.height()), b)
                                  : QStringLiteral("width:%1;border-top:%2")
                                        .arg(mm(it.rect.width()), b)));
                break;
            }
            case PreparedItem::Kind::Picture:
                // A picture item without an image emits no element at all.
                if (it.image.isNull())
                    break;
                w.writeEmptyElement(QStringLiteral("img"));
                w.writeAttribute(QStringLiteral("class"), QStringLiteral("c"));
                w.writeAttribute(QStringLiteral("alt"), it.objectName);
                // With keepAspect the image is scaled to fit its box without distortion and pinned
                // to the top-left corner; without it the image stretches to fill the box.
                w.writeAttribute(
                    QStringLiteral("style"),
                    box + (it.keepAspect
                               ? QStringLiteral("object-fit:contain;object-position:left top")
                               : QString()));
                w.writeAttribute(QStringLiteral("src"),
                                 QStringLiteral("data:image/png;base64,") + pngBase64(it.image));
                break;
            case PreparedItem::Kind::Text: {
                // A text with no characters, no frame and no fill would show nothing, so no
                // element is written for it.
                if (it.text.isEmpty() && !it.frame && !it.fillColor.isValid())
                    break;
                QString style = box;
                style += QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;")
                             .arg(it.font.family)
                             .arg(it.font.size);
                if (it.font.bold)
                    style += QStringLiteral("font-weight:bold;");
                if (it.font.italic)
                    style += QStringLiteral("font-style:italic;");
                if (it.font.underline)
                    style += QStringLiteral("text-decoration:underline;");
                // Black is left out of the style and taken from the browser's default text colour.
                if (it.textColor != Qt::black)
                    style += QStringLiteral("color:%1;").arg(cssColor(it.textColor));
                if (it.fillColor.isValid())
                    style += QStringLiteral("background:%1;").arg(cssColor(it.fillColor));
                // These three tables are indexed by the alignment enums' integer values, so hAlign
                // must lie in 0..3 and vAlign in 0..2. Justified text places its block at the
                // start and justifies its lines through text-align.
                const char *justify[] = {"flex-start", "center", "flex-end", "flex-start"};
                const char *textAlign[] = {"left", "center", "right", "justify"};
                const char *align[] = {"flex-start", "center", "flex-end"};
                // The box is a flex container: justify-content places the text horizontally and
                // align-items vertically, e.g. hAlign 1 with vAlign 2 gives centred text at the
                // bottom of its box.
                style += QStringLiteral("justify-content:%1;text-align:%2;align-items:%3;")
                             .arg(QLatin1String(justify[int(it.hAlign)]),
                                  QLatin1String(textAlign[int(it.hAlign)]),
                                  QLatin1String(align[int(it.vAlign)]));
                // Without word wrap, "pre" overrides the class's pre-wrap, so lines keep their
                // breaks but never wrap.
                if (!it.wordWrap)
                    style += QStringLiteral("white-space:pre;");
                style += borderCss(it.frame, it.frameWidth);
                w.writeStartElement(QStringLiteral("div"));
                w.writeAttribute(QStringLiteral("class"), QStringLiteral("m"));
                w.writeAttribute(QStringLiteral("style"), style);
                // writeCharacters escapes the text; its newlines stay and are shown as breaks by
                // the white-space rule.
                w.writeCharacters(it.text);
                w.writeEndElement();
                break;
            }
            }
        }
        w.writeEndElement(); // page
    }
    w.writeEndElement(); // body
    w.writeEndElement(); // html
    w.writeEndDocument();
    return writeFile(path, out, error);
}

// ---------------------------------------------------------------- RTF

namespace {

int twips(double millimetres)
{
    // There are 1440 twips to the inch, so 210 mm gives qRound(11905.5) = 11906 twips.
    return qRound(millimetres * 1440.0 / 25.4);
}

QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 128) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

bool exportRtf(const PreparedReport &report, const QString &path, QString *error)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n{\\fonttbl";
    QStringList fonts;
    // The font table lists each distinct family of the text items once, in first-seen order; an
    // item's \fN later refers to its family's index in this list. Arial is used when there are no
    // texts, so the table is never empty.
    for (const PreparedPage &page : report.pages)
        for (const PreparedItem &it : page.items)
            if (it.kind == PreparedItem::Kind::Text && !fonts.contains(it.font.family))
                fonts.append(it.font.family);
    if (fonts.isEmpty())
        fonts.append(QStringLiteral("Arial"));
    for (int i = 0; i < fonts.size(); ++i)
        out +=
            "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset162 " + rtfText(fonts.at(i)) + ";}";
    out += "}\n";
    // The paper size and the zero margins are declared once, from the first page.
    if (!report.isEmpty()) {
        const PreparedPage &first = report.pages.first();
        out += "\\paperw" + QByteArray::number(twips(first.width)) + "\\paperh" +
               QByteArray::number(twips(first.height)) + "\\margl0\\margr0\\margt0\\margb0\n";
    }
    for (int p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages.at(p);
        if (p > 0)
            out += "\\page\n";
        for (const PreparedItem &it : page.items) {
            // Only texts with characters are written; lines, pictures and empty framed boxes do
            // not appear in the RTF.
            if (it.kind != PreparedItem::Kind::Text || it.text.isEmpty())
                continue;
            // Each text becomes a paragraph framed at an absolute position measured from the
            // page's corner (\pvpg\phpg); the negative \absh makes its height exact rather than a
            // minimum.
            out += "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(twips(it.rect.x())) + "\\posy" +
                   QByteArray::number(twips(it.rect.y())) + "\\absw" +
                   QByteArray::number(twips(it.rect.width())) + "\\absh-" +
                   QByteArray::number(twips(it.rect.height()));
            // Indexed by hAlign, which must lie in 0..3.
            const char *align[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
            out += align[int(it.hAlign)];
            if (it.frame & FrameTop)
                out += "\\brdrt\\brdrs\\brdrw10";
            if (it.frame & FrameBottom)
                out += "\\brdrb\\brdrs\\brdrw10";
            if (it.frame & FrameLeft)
                out += "\\brdrl\\brdrs\\brdrw10";
            if (it.frame & FrameRight)
                out += "\\brdrr\\brdrs\\brdrw10";
            // \fs counts half points: a 9.5 pt font gives 19.
            out += "\\f" + QByteArray::number(int(fonts.indexOf(it.font.family))) + "\\fs" +
                   QByteArray::number(qRound(it.font.size * 2));
            if (it.font.bold)
                out += "\\b";
            if (it.font.italic)
                out += "\\i";
            // The space ends the last control word before the text; \par} closes both the
            // paragraph and the group, so bold and italic do not carry over to the next item.
            out += ' ' + rtfText(it.text) + "\\par}\n";
        }
    }
    out += "}\n";
    return writeFile(path, out, error);
}

// ---------------------------------------------------------------- spreadsheets

namespace {

// The texts of the pages laid out in rows and columns: the columns are the
// distinct left edges of the texts, the rows their distinct tops, page after
// page. Texts that share a cell are joined with a blank.
struct TabloHucresi
{
    // Index of the column in the sorted list of distinct left edges.
    int kolon = 0;
    // The items that fall in this cell, in page order; never empty as raporTablosu builds it.
    QList<const PreparedItem *> ogeler;
    // A cell is a number only when it holds a single item marked numeric; two texts joined
    // together are always written as a string.
    bool sayi() const { return ogeler.size() == 1 && ogeler.first()->isNumber; }
    // Joins the cell's texts with one blank, e.g. "12" and "adet" give "12 adet".
    QString metin() const
    {
        QStringList parts;
        for (const PreparedItem *it : ogeler)
            parts.append(it->text);
        return parts.join(QLatin1Char(' '));
    }
};

struct RaporTablosu
{
    // From each column's left edge to the next one's; the last column gets 30 mm.
    QList<double> kolonGenislikleri; // millimetres
    QList<QList<TabloHucresi>> satirlar;
};

// A number that prints decimals ("750,00"), as opposed to a count.
bool tutarMi(const TabloHucresi &c)
{
    // Reads only the first item; callers check sayi() first, so there is exactly one. Example:
    // "750,00" has a comma and is an amount; 12 printed as "12" is a count; 12.5 is an amount.
    const PreparedItem *it = c.ogeler.first();
    return it->text.contains(QLatin1Char(',')) || it->number != std::floor(it->number);
}

RaporTablosu raporTablosu(const PreparedReport &report)
{
    // Positions are compared in half millimetres, so texts a hair apart share a column or a row: x
    // = 12.26 and x = 12.4 both give key 25, that is 12.5 mm.
    auto key = [](double v) { return qRound(v * 2); }; // half millimetres
    QList<int> lefts;
    // Only texts with visible characters make columns or cells; blank texts, lines and pictures
    // are ignored throughout.
    for (const PreparedPage &page : report.pages)
        for (const PreparedItem &it : page.items)
            if (it.kind == PreparedItem::Kind::Text && !it.text.trimmed().isEmpty() &&
                !lefts.contains(key(it.rect.x())))
                lefts.append(key(it.rect.x()));
    std::sort(lefts.begin(), lefts.end());

    RaporTablosu t;
    for (int i = 0; i < lefts.size(); ++i) {
        // Example: left keys 20 and 90 give columns at 10 mm and 45 mm, 35 mm wide and, being the
        // last, 30 mm wide.
        const double next = i + 1 < lefts.size() ? lefts.at(i + 1) / 2.0 : lefts.at(i) / 2.0 + 30;
        t.kolonGenislikleri.append(next - lefts.at(i) / 2.0);
    }
    for (const PreparedPage &page : report.pages) {
        // QMap keeps both levels sorted, so each page's rows come top to bottom and their cells
        // left to right; the map is per page, so texts of two pages at the same height never share
        // a row.
        QMap<int, QMap<int, QList<const PreparedItem *>>> rows; // top -> column -> items
        for (const PreparedItem &it : page.items)
            if (it.kind == PreparedItem::Kind::Text && !it.text.trimmed().isEmpty())
                rows[key(it.rect.y())][int(lefts.indexOf(key(it.rect.x())))].append(&it);
        for (const auto &row : rows) {
            QList<TabloHucresi> satir;
            for (auto c = row.cbegin(); c != row.cend(); ++c)
                satir.append({c.key(), c.value()});
            t.satirlar.append(satir);
        }
    }
    return t;
}

} // namespace

// Writes the grid of raporTablosu as a single worksheet of the XML spreadsheet format, with three
// named styles: bold, amount with two decimals, and whole number.
bool exportSpreadsheetXml(const PreparedReport &report, const QString &path, QString *error)
{
    const RaporTablosu t = raporTablosu(report);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeProcessingInstruction(QStringLiteral("mso-application"),
                                 QStringLiteral("progid=\"Excel.Sheet\""));
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    w.writeNamespace(ss, QStringLiteral("ss"));
    w.writeStartElement(ss, QStringLiteral("Workbook"));
    w.writeDefaultNamespace(ss);
    w.writeStartElement(ss, QStringLiteral("Styles"));
    w.writeStartElement(ss, QStringLiteral("Style"));
    w.writeAttribute(ss, QStringLiteral("ID"), QStringLiteral("kalin"));
    w.writeEmptyElement(ss, QStringLiteral("Font"));
    w.writeAttribute(ss, QStringLiteral("Bold"), QStringLiteral("1"));
    w.writeEndElement();
    w.writeStartElement(ss, QStringLiteral("Style"));
    w.writeAttribute(ss, QStringLiteral("ID"), QStringLiteral("sayi"));
    w.writeEmptyElement(ss, QStringLiteral("NumberFormat"));
    w.writeAttribute(ss, QStringLiteral("Format"), QStringLiteral("#,##0.00"));
    w.writeEndElement();
    // A count prints no decimals: it is not shown as "1,00" either.
    w.writeStartElement(ss, QStringLiteral("Style"));
    w.writeAttribute(ss, QStringLiteral("ID"), QStringLiteral("tamsayi"));
    w.writeEmptyElement(ss, QStringLiteral("NumberFormat"));
    w.writeAttribute(ss, QStringLiteral("Format"), QStringLiteral("0"));
    w.writeEndElement();
    w.writeEndElement(); // Styles
    w.writeStartElement(ss, QStringLiteral("Worksheet"));
    w.writeAttribute(ss, QStringLiteral("Name"), QStringLiteral("Rapor"));
    w.writeStartElement(ss, QStringLiteral("Table"));
    // Column widths go from millimetres to points with a minimum of 20: 35 mm gives 99.2.
    for (double g : t.kolonGenislikleri) {
        w.writeEmptyElement(ss, QStringLiteral("Column"));
        w.writeAttribute(ss, QStringLiteral("Width"),
                         QString::number(qMax(20.0, g * 72 / 25.4), 'f', 1));
    }
    for (const QList<TabloHucresi> &row : t.satirlar) {
        w.writeStartElement(ss, QStringLiteral("Row"));
        // Cells are written only where texts exist, and Index (1-based) is given only after a gap:
        // cells in columns 0 and 3 write the second one with Index 4.
        int expected = 0;
        for (const TabloHucresi &c : row) {
            w.writeStartElement(ss, QStringLiteral("Cell"));
            if (c.kolon != expected)
                w.writeAttribute(ss, QStringLiteral("Index"), QString::number(c.kolon + 1));
            expected = c.kolon + 1;
            const PreparedItem *first = c.ogeler.first();
            const bool number = c.sayi();
            // A number's style chooses decimals or none through tutarMi; a text takes the bold
            // style when its first item is bold.
            if (number)
                w.writeAttribute(ss, QStringLiteral("StyleID"),
                                 tutarMi(c) ? QStringLiteral("sayi") : QStringLiteral("tamsayi"));
            else if (first->font.bold)
                w.writeAttribute(ss, QStringLiteral("StyleID"), QStringLiteral("kalin"));
            w.writeStartElement(ss, QStringLiteral("Data"));
            w.writeAttribute(ss, QStringLiteral("Type"),
                             number ? QStringLiteral("Number") : QStringLiteral("String"));
            if (number)
                w.writeCharacters(QString::number(first->number, 'g', 15));
            else
                w.writeCharacters(c.metin());
            w.writeEndElement(); // Data
            w.writeEndElement(); // Cell
        }
        w.writeEndElement(); // Row
    }
    w.writeEndElement(); // Table
    w.writeEndElement(); // Worksheet
    w.writeEndElement(); // Workbook
    w.writeEndDocument();
    return writeFile(path, out, error);
}

namespace {

// ------------------------------------------------------- a report's data

// One printing of a band: its items, in order, and the page it is on.
struct Basim
{
    // Index into report.bands of the band printed.
    int bant = -1;
    // The page of the printing's first item.
    int sayfa = -1;
    QList<const PreparedItem *> ogeler;
};

// Splits the items into printings: a new one starts whenever an item's print differs from that of
// the previous item kept, so consecutive items with the same print stay together even across a
// page break. Items whose band is not an index into report.bands are left out, which lets callers
// index bands by bant without checks.
QList<Basim> basimlar(const PreparedReport &report)
{
    QList<Basim> l;
    int son = -1;
    for (int p = 0; p < report.pages.size(); ++p)
        for (const PreparedItem &it : report.pages.at(p).items) {
            if (it.band < 0 || it.band >= report.bands.size())
                continue;
            if (l.isEmpty() || it.print != son) {
                l.append({it.band, p, {}});
                son = it.print;
            }
            l.last().ogeler.append(&it);
        }
    return l;
}

bool metinOgesi(const PreparedItem *it)
{
    return it->kind == PreparedItem::Kind::Text;
}

// A text printed as it stands, not made of data.
bool sabitMetin(const PreparedItem *it)
{
    // A text with no expression and with visible characters: a caption or title rather than data.
    return metinOgesi(it) && it->expressions == 0 && !it->text.trimmed().isEmpty();
}

// What a column of the shipped lists' fields is called where a template
// prints it without a caption of its own (a customer's name over his notes).
QString alanBasligi(const QString &alan)
{
    // The lookup uppercases the field; an unknown field comes back as given, e.g. "Vade_Tarihi"
    // gives "Vade Tarihi" while "KOD" stays "KOD".
    static const QHash<QString, QString> basliklar = {
        {QStringLiteral("CARI_ADI"), QStringLiteral("Müşteri Adı")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("EV_ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("FIS_NUM"), QStringLiteral("Fiş No")},
        {QStringLiteral("TAKSIT"), QStringLiteral("Taksit")},
        {QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarihi")},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("VADE"), QStringLiteral("Vade")},
        {QStringLiteral("KEFIL"), QStringLiteral("Kefil")},
    };
    return basliklar.value(alan.toUpper(), alan);
}

// A caption as printed, without the colon that leads to its value.
QString baslikMetni(QString s)
{
    // Example: "  Açık :: " is simplified to "Açık ::", its colons are chopped to "Açık " and
    // trimming gives "Açık".
    s = s.simplified();
    while (s.endsWith(u':'))
        s.chop(1);
    return s.trimmed();
}

double ortusme(double x1, double w1, double x2, double w2)
{
    // The length shared by [x1, x1+w1] and [x2, x2+w2], 0 when they do not meet: spans 10+20 and
    // 25+10 share min(30, 35) − max(10, 25) = 5.
    return std::max(0.0, std::min(x1 + w1, x2 + w2) - std::max(x1, x2));
}

struct Sutun
{
    // The caption written in the table's heading row.
    QString baslik;
    QString alan;       // the field it prints, when one
    int grupBandi = -1; // a column of a group's heading: that band
    QString nesne;      // the object it comes from
    QRectF yer;         // where it prints, on its first row
    bool para = false;  // amounts with decimals
    // Summed into the totals under the table, per currency.
    bool toplanir = false;
    bool degerle = false; // its cells hold the expression's text without the words around it
};

struct Satir
{
    // The data band's printing that makes this row; the group headings beside it are a copy taken
    // when the row is made, so headings printed later do not change it.
    const Basim *basim = nullptr;
    QHash<int, const Basim *> gruplar; // the latest heading of each group above it
};

// The printing's item of object |nesne|, or none.
const PreparedItem *ogesi(const Basim *b, const QString &nesne)
{
    // A null printing, e.g. a group never printed above the row, gives no item.
    if (!b)
        return nullptr;
    for (const PreparedItem *it : b->ogeler)
        if (it->objectName == nesne)
            return it;
    return nullptr;
}

// The data of one data band as a table: its rows with the headings of their
// groups, the columns the band prints data in, captions from the column
// headings above them.
class VeriTablosu
{
public:
    // The table's sheet name, chosen by adiBul.
    QString ad;
    QList<Sutun> sutunlar;
    QList<Satir> satirlar;
    int birimSutunu = -1; // the column naming each row's currency
    bool ekBirim = false; // ... added at the end, from the rows' data
    bool birimli = false; // the rows carry a currency

    // The steps run in this order because each uses what the ones before it found: rows set
    // m_ilkSatir, columns come from the rows, captions need the columns and the first row's page,
    // the currency column needs the columns, and amounts need both. |report| and |basimlar| are
    // held by reference and rows point into |basimlar|, so both must outlive the table and stay
    // unchanged.
    VeriTablosu(const PreparedReport &report, const QList<Basim> &basimlar, int bant,
                const QString &varsayilanAd)
        : m_report(report), m_basimlar(basimlar), m_bant(bant)
    {
        satirlariTopla();
        sutunlariTopla();
        basliklariBul();
        adiBul(varsayilanAd);
        birimiBul();
        paralariBul();
    }

    const PreparedItem *hucre(const Satir &s, const Sutun &c) const
    {
        // A data column reads the row's own printing; a group column reads the latest heading of
        // its group printed before the row.
        return ogesi(c.grupBandi < 0 ? s.basim : s.gruplar.value(c.grupBandi), c.nesne);
    }

    // What a cell holds: a group heading's own value, a data cell's text.
    static QString deger(const PreparedItem *it, const Sutun &c)
    {
        if (!it)
            return QString();
        // A group heading with exactly one expression gives its bare value ("TL" from "Para Birimi
        // : TL"); any other cell gives its whole printed text, trimmed.
        return c.grupBandi >= 0 && it->expressions == 1 ? it->value.trimmed() : it->text.trimmed();
    }

    QString birim(const Satir &s) const
    {
        // The unit column's cell is used when there is one; otherwise the currency of the row's
        // first item that carries one, else an empty string.
        if (birimSutunu >= 0)
            return deger(hucre(s, sutunlar.at(birimSutunu)), sutunlar.at(birimSutunu));
        for (const PreparedItem *it : s.basim->ogeler)
            if (!it->currency.isEmpty())
                return it->currency;
        return QString();
    }

private:
    const PreparedReport &m_report;
    const QList<Basim> &m_basimlar;
    int m_bant;
    int m_ilkSatir = -1; // the first row's printing, in m_basimlar
    // The group-header bands of this block, as indices into report.bands.
    QList<int> m_gruplar;

    void satirlariTopla()
    {
        // A group header belongs to this data band when its block is the band's index.
        for (int b = 0; b < m_report.bands.size(); ++b)
            if (m_report.bands.at(b).block == m_bant &&
                m_report.bands.at(b).type == BandType::GroupHeader)
                m_gruplar << b;
        QHash<int, const Basim *> son;
        // Printings are walked in order, remembering each group's latest heading; every printing
        // of the data band becomes a row holding that state. Example: heading A, rows 1 and 2,
        // heading B, row 3: rows 1 and 2 see A, row 3 sees B.
        for (int i = 0; i < m_basimlar.size(); ++i) {
            const Basim &b = m_basimlar.at(i);
            if (m_gruplar.contains(b.bant)) {
                son.insert(b.bant, &b);
            } else if (b.bant == m_bant) {
                if (m_ilkSatir < 0)
                    m_ilkSatir = i;
                satirlar.append({&b, son});
            }
        }
    }

    void sutunlariTopla()
    {
        QList<Sutun> veri, grup;
        // Only texts with data make columns, one per object name; the first printing that shows
        // the object gives the column its field and place.
        auto ekle = [](QList<Sutun> &l, const PreparedItem *it, int grupBandi) {
            if (!metinOgesi(it) || it->expressions == 0)
                return;
            for (const Sutun &c : std::as_const(l))
                if (c.nesne == it->objectName)
                    return;
            Sutun c;
            c.alan = it->field;
            c.grupBandi = grupBandi;
            c.nesne = it->objectName;
            c.yer = it->rect;
            l.append(c);
        };
        // All rows are scanned, so an object that prints only in later rows still gets a column.
        for (const Satir &s : std::as_const(satirlar)) {
            for (const PreparedItem *it : s.basim->ogeler)
                ekle(veri, it, -1);
            for (int g : std::as_const(m_gruplar))
                if (const Basim *b = s.gruplar.value(g))
                    for (const PreparedItem *it : b->ogeler)
                        ekle(grup, it, g);
        }
        // Columns of different groups sort by band index; within one group, headings more than 0.5
        // mm apart sort top to bottom, else left to right. Data columns sort by their left edge
        // only, and stable_sort keeps first-seen order for ties.
        auto soldan = [](const Sutun &a, const Sutun &b) {
            if (a.grupBandi != b.grupBandi)
                return a.grupBandi < b.grupBandi;
            if (std::abs(a.yer.y() - b.yer.y()) > 0.5 && a.grupBandi >= 0)
                return a.yer.y() < b.yer.y();
            return a.yer.x() < b.yer.x();
        };
        std::stable_sort(veri.begin(), veri.end(), soldan);
        std::stable_sort(grup.begin(), grup.end(), soldan);
        // A group's heading that repeats a field of the rows (the currency
        // above rows that name it) or is empty throughout adds nothing.
        QList<Sutun> kalan;
        // Fields are compared case-insensitively, and a group column without a field never counts
        // as a repeat.
        for (const Sutun &c : std::as_const(grup)) {
            bool tekrar = false;
            for (const Sutun &v : std::as_const(veri))
                tekrar |= !c.alan.isEmpty() && v.alan.compare(c.alan, Qt::CaseInsensitive) == 0;
            bool dolu = false;
            for (const Satir &s : std::as_const(satirlar))
                dolu |= !deger(hucre(s, c), c).isEmpty();
            if (!tekrar && dolu)
                kalan << c;
        }
        // The group columns that remain come before the data columns.
        sutunlar = kalan + veri;
    }

    // The column headings above the first row: the literal texts of the
    // headers printed on its page before it.
    void basliklariBul()
    {
        // Walks back from the first row while on its page, nearest first, keeping page and column
        // headers, the report title and this block's own data and group headers; nothing printed
        // on earlier pages is looked at.
        QList<const Basim *> basliklar;
        if (m_ilkSatir >= 0) {
            const int sayfa = m_basimlar.at(m_ilkSatir).sayfa;
            for (int i = m_ilkSatir - 1; i >= 0 && m_basimlar.at(i).sayfa == sayfa; --i) {
                const Basim &b = m_basimlar.at(i);
                const PreparedBand &bant = m_report.bands.at(b.bant);
                const bool sayfaBasi = bant.type == BandType::ColumnHeader ||
                                       bant.type == BandType::PageHeader ||
                                       bant.type == BandType::ReportTitle;
                const bool kendi =
                    (bant.type == BandType::DataHeader || bant.type == BandType::GroupHeader) &&
                    bant.block == m_bant;
                if (sayfaBasi || kendi)
                    basliklar << &b;
            }
        }
        for (Sutun &c : sutunlar) {
            const PreparedItem *ilk = nullptr;
            // ilk is the column's cell in the first row that has one; null when no row has it.
            for (const Satir &s : std::as_const(satirlar))
                if ((ilk = hucre(s, c)))
                    break;
            // Group columns take no caption from the headers above; they are left to the colon
            // rule below.
            if (c.grupBandi < 0)
                c.baslik = sutunBasligi(c, basliklar);
            // "Para Birimi : TL": the words before the colon, the value its cells.
            if (c.baslik.isEmpty() && ilk && ilk->expressions == 1) {
                const qsizetype iki = ilk->text.indexOf(u':');
                // Applies only when the words after the first colon are exactly the value: text
                // "Para Birimi : TL" with value "TL" gives the caption "Para Birimi".
                if (iki > 0 && ilk->text.mid(iki + 1).trimmed() == ilk->value.trimmed()) {
                    c.baslik = baslikMetni(ilk->text.left(iki));
                    c.degerle = true;
                }
            }
            if (c.baslik.isEmpty() && c.grupBandi < 0 && ilk)
                c.baslik = soldakiEtiket(c, ilk);
            // Last resort: the caption listed for the field, else the field itself, else the
            // object name.
            if (c.baslik.isEmpty())
                c.baslik = c.alan.isEmpty() ? c.nesne : alanBasligi(c.alan);
        }
    }

    // The nearest heading over the column: a text of about its width above it.
    static QString sutunBasligi(const Sutun &c, const QList<const Basim *> &basliklar)
    {
        // Candidates are literal texts no wider than 2.5 times the column plus 1 mm that overlap
        // it horizontally by at least half the narrower of the two; the largest overlap wins.
        // Example: a column at 100 mm, 20 wide, and a heading at 98 mm, 30 wide, overlap by 20 ≥
        // 10, so the heading qualifies.
        const double w = c.yer.width();
        for (const Basim *b : basliklar) {
            const PreparedItem *en = nullptr;
            double enCok = 0;
            for (const PreparedItem *it : b->ogeler) {
                if (!sabitMetin(it) || it->rect.width() > 2.5 * w + 1)
                    continue;
                const double o = ortusme(c.yer.x(), w, it->rect.x(), it->rect.width());
                if (o >= 0.5 * std::min(w, it->rect.width()) && o > enCok) {
                    en = it;
                    enCok = o;
                }
            }
            // The first header printing with a candidate gives the caption, so the header nearest
            // above the rows wins.
            if (en)
                return baslikMetni(en->text);
        }
        return QString();
    }

    // A label printed beside the value in the row itself ("Açık :  1.250,00").
    QString soldakiEtiket(const Sutun &c, const PreparedItem *deger) const
    {
        const Basim *b = nullptr;
        // Finds the row printing that holds exactly this item.
        for (const Satir &s : satirlar)
            if (ogesi(s.basim, c.nesne) == deger)
                b = s.basim;
        if (!b)
            return QString();
        const PreparedItem *en = nullptr;
        for (const PreparedItem *it : b->ogeler) {
            // A label must end no more than 1 mm right of the value's left edge and share some
            // height with it; the rightmost such label, nearest the value, wins. Example: "Açık :"
            // ending at 40 mm beside a value at 42 mm gives the caption "Açık".
            if (!sabitMetin(it) || it->rect.x() + it->rect.width() > deger->rect.x() + 1 ||
                ortusme(it->rect.y(), it->rect.height(), deger->rect.y(), deger->rect.height()) <=
                    0)
                continue;
            if (!en || it->rect.x() > en->rect.x())
                en = it;
        }
        return en ? baslikMetni(en->text) : QString();
    }

    // A block's own heading ("Tahsilat Listesi"), else the band's own words
    // ("Tahsilat Toplam"), else the window's name.
    void adiBul(const QString &varsayilan)
    {
        QStringList l;
        // Only the first printing of this block's data header is read, even when it holds no
        // literal text.
        for (const Basim &b : m_basimlar) {
            const PreparedBand &bant = m_report.bands.at(b.bant);
            if (bant.type == BandType::DataHeader && bant.block == m_bant) {
                for (const PreparedItem *it : b.ogeler)
                    if (sabitMetin(it))
                        l << it->text.simplified();
                break;
            }
        }
        if (l.isEmpty() && !satirlar.isEmpty())
            for (const PreparedItem *it : satirlar.first().basim->ogeler)
                if (sabitMetin(it))
                    l << it->text.simplified();
        // Several literal texts are joined with a blank.
        ad = l.isEmpty() ? varsayilan : l.join(u' ');
    }

    void birimiBul()
    {
        // The first column whose field is BIRIM, in any case, names each row's currency.
        for (int i = 0; i < sutunlar.size() && birimSutunu < 0; ++i)
            if (sutunlar.at(i).alan.compare(QLatin1String("BIRIM"), Qt::CaseInsensitive) == 0)
                birimSutunu = int(i);
        for (const Satir &s : std::as_const(satirlar))
            birimli |= !birim(s).isEmpty();
        // Rows that know their currency without printing it get a column for it.
        if (birimli && birimSutunu < 0)
            ekBirim = true;
    }

    void paralariBul()
    {
        // The fields this data band sums; an empty list means every amount column is summed.
        const QStringList &toplanan = m_report.bands.at(m_bant).summedFields;
        for (Sutun &c : sutunlar) {
            for (const Satir &s : std::as_const(satirlar)) {
                const PreparedItem *it = hucre(s, c);
                // A column holds money once any of its cells is a number with a comma or a
                // fraction: "1.250,00" or 12.5, but not 12.
                if (it && it->isNumber &&
                    (it->text.contains(u',') || it->number != std::floor(it->number))) {
                    c.para = true;
                    break;
                }
            }
            // What the template sums; every amount where it sums nothing.
            c.toplanir = c.para && c.grupBandi < 0 &&
                         (toplanan.isEmpty() || toplanan.contains(c.alan, Qt::CaseInsensitive));
        }
    }
};

// A date as the report prints it, "15.02.2008".
QDate tarihMi(const QString &metin)
{
    // Only two digits, two digits and four digits separated by dots qualify; QDate::fromString
    // then yields an invalid date for impossible ones such as 31.02.2008, which stay text.
    static const QRegularExpression tarih(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    const QString m = metin.trimmed();
    return tarih.match(m).hasMatch() ? QDate::fromString(m, QStringLiteral("dd.MM.yyyy")) : QDate();
}

// Writes one table: a heading row of captions, plus "Birim" when the currency column is added,
// then one sheet row per data row, then totals per currency.
void tabloyuYaz(XlsxYazici &y, const VeriTablosu &t)
{
    QStringList basliklar;
    for (const Sutun &c : t.sutunlar)
        basliklar << c.baslik;
    if (t.ekBirim)
        basliklar << QStringLiteral("Birim");
    y.baslikYaz(basliklar);
    // An added currency column sits just after the last column; otherwise this is the unit
    // column's index, or -1 when there is neither.
    const int birimKolonu = t.ekBirim ? int(t.sutunlar.size()) : t.birimSutunu;
    QList<XlsxYazici::Toplam> toplamlar;
    for (const Satir &s : t.satirlar) {
        const QString birim = t.birim(s);
        qsizetype g = -1;
        // Totals are kept per currency in first-seen order; rows without a currency share the
        // group of the empty name.
        for (qsizetype i = 0; i < toplamlar.size() && g < 0; ++i)
            if (toplamlar.at(i).birim == birim)
                g = i;
        if (g < 0) {
            toplamlar.append({birim, {}});
            g = toplamlar.size() - 1;
        }
        for (int i = 0; i < t.sutunlar.size(); ++i) {
            const Sutun &c = t.sutunlar.at(i);
            const PreparedItem *it = t.hucre(s, c);
            if (!it)
                continue;
            const QString metin = VeriTablosu::deger(it, c);
            // Only cells of data columns are written as numbers; a number in a group heading goes
            // through the date and text checks instead.
            if (c.grupBandi < 0 && it->isNumber) {
                if (c.para) {
                    // Amounts are written in hundredths, rounded to the nearest: 1250.5 gives
                    // 125050, and the same integer is added to this currency's total for column i,
                    // so totals are summed as integers.
                    const qint64 kurus = std::llround(it->number * 100.0);
                    y.para(i, kurus);
                    if (c.toplanir)
                        toplamlar[g].kurus[i] += kurus;
                } else {
                    y.sayi(i, it->number);
                }
            } else if (const QDate d = tarihMi(metin); d.isValid()) {
                y.tarih(i, d);
            } else {
                y.metin(i, metin);
            }
        }
        // The added currency column is filled from each row's currency.
        if (t.ekBirim)
            y.metin(birimKolonu, birim);
        y.sonrakiSatir();
    }
    y.listeyiBitir();
    QList<int> toplananlar;
    for (int i = 0; i < t.sutunlar.size(); ++i)
        if (t.sutunlar.at(i).toplanir)
            toplananlar << i;
    // "Toplam" in the first column that holds neither a sum nor the currency.
    int etiket = -1;
    // Example: columns Tarih, Açıklama and Tutar, with Tutar summed and no currency column, put
    // the label in column 0; -1 when every column is summed or the currency.
    for (int i = 0; i < int(basliklar.size()) && etiket < 0; ++i)
        if (!toplananlar.contains(i) && i != birimKolonu)
            etiket = i;
    // Without any summed column no totals are written.
    if (!toplananlar.isEmpty())
        y.toplamlariYaz(toplananlar, birimKolonu, t.birimli, toplamlar, etiket);
}

// A report without data bands (a receipt): its texts as they stand on the
// pages, in rows and columns, without the pages' headers and footers.
void sayfalariYaz(XlsxYazici &y, const PreparedReport &report)
{
    // Works on a copy so the caller's report keeps its headers and footers; items not tied to a
    // band stay in.
    PreparedReport govde = report;
    for (PreparedPage &p : govde.pages)
        p.items.removeIf([&](const PreparedItem &it) {
            if (it.band < 0 || it.band >= report.bands.size())
                return false;
            const BandType t = report.bands.at(it.band).type;
            return t == BandType::PageHeader || t == BandType::PageFooter;
        });
    const RaporTablosu t = raporTablosu(govde.pages.isEmpty() ? report : govde);
    for (const QList<TabloHucresi> &row : t.satirlar) {
        for (const TabloHucresi &c : row) {
            const PreparedItem *first = c.ogeler.first();
            const QString metin = c.metin();
            if (c.sayi()) {
                // Amounts get the Para format and counts the Sayi format; a cell's boldness
                // follows its first item.
                y.sayi(c.kolon, first->number,
                       tutarMi(c) ? XlsxYazici::Bicim::Para : XlsxYazici::Bicim::Sayi,
                       first->font.bold);
            } else if (const QDate d = tarihMi(metin); d.isValid()) {
                y.tarih(c.kolon, d);
            } else {
                y.metin(c.kolon, metin, first->font.bold);
            }
        }
        y.sonrakiSatir();
    }
}

} // namespace

bool exportXlsx(const PreparedReport &report, const QString &path, const QString &sheetName,
                QString *error)
{
    if (report.isEmpty())
        return fail(error, QStringLiteral("Raporda sayfa yok"));
    // An empty sheet name falls back to "Rapor", used when no table names its own sheet.
    const QString varsayilan = sheetName.isEmpty() ? QStringLiteral("Rapor") : sheetName;
    // Each data band with rows is a table of its own sheet, in the order
    // they first print.
    const QList<Basim> b = basimlar(report);
    // Master data bands in the order of their first printing; a band that never printed gives no
    // table.
    QList<int> veriBantlari;
    for (const Basim &x : b)
        if (report.bands.at(x.bant).type == BandType::MasterData && !veriBantlari.contains(x.bant))
            veriBantlari << x.bant;
    std::vector<std::unique_ptr<VeriTablosu>> tablolar;
    for (int bant : std::as_const(veriBantlari))
        tablolar.push_back(std::make_unique<VeriTablosu>(report, b, bant, varsayilan));
    // Without data bands the whole report goes to one sheet as a grid, with page headers and
    // footers left out.
    if (tablolar.empty()) {
        XlsxYazici y(path, varsayilan);
        sayfalariYaz(y, report);
        return y.kapat(error);
    }
    // The first table names the first sheet; each later table opens a sheet under its own name.
    XlsxYazici y(path, tablolar.front()->ad);
    for (size_t i = 0; i < tablolar.size(); ++i) {
        if (i > 0)
            y.yeniSayfa(tablolar[i]->ad);
        tabloyuYaz(y, *tablolar[i]);
    }
    return y.kapat(error);
}

} // namespace Rapor
