#include "reportexport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "xlsxyazici.h"

#include <cmath>

namespace Rapor {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool exportPdf(const PreparedReport &report, const QString &path, QString *error)
{
    if (report.isEmpty())
        return fail(error, QStringLiteral("Raporda sayfa yok"));
    QPdfWriter writer(path);
    constexpr int dpi = 600;
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("Kelvasa"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [](const PreparedPage &p) {
        return QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    };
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
    if (!QFile::exists(path))
        return fail(error, QStringLiteral("%1 yazılamadı").arg(path));
    return true;
}

bool exportImages(const PreparedReport &report, const QString &basePath, int dpi, QString *error,
                  QStringList *written)
{
    QString base = basePath;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    for (int i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages.at(i);
        const double dotsPerMm = dpi / 25.4;
        QImage img(qRound(page.width * dotsPerMm), qRound(page.height * dotsPerMm),
                   QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        img.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        img.fill(Qt::white);
        QPainter painter(&img);
        paintPage(&painter, page, dotsPerMm);
        painter.end();
        const QString name = report.pages.size() == 1
                                 ? base + QStringLiteral(".png")
                                 : QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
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

QString mm(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString cssColor(const QColor &c)
{
    return c.alpha() == 255 ? c.name()
                            : QStringLiteral("rgba(%1,%2,%3,%4)")
                                  .arg(c.red())
                                  .arg(c.green())
                                  .arg(c.blue())
                                  .arg(c.alphaF());
}

QString pngBase64(const QImage &img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) < 0 || !f.commit())
        return fail(error, QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString()));
    return true;
}

QString borderCss(int frame, double widthPt)
{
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
    for (const PreparedPage &page : report.pages) {
        w.writeStartElement(QStringLiteral("div"));
        w.writeAttribute(QStringLiteral("class"), QStringLiteral("sayfa"));
        w.writeAttribute(QStringLiteral("style"),
                         QStringLiteral("width:%1;height:%2").arg(mm(page.width), mm(page.height)));
        for (const PreparedItem &it : page.items) {
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                    .arg(mm(it.rect.x()), mm(it.rect.y()),
                                         mm(qAbs(it.rect.width())), mm(qAbs(it.rect.height())));
            switch (it.kind) {
            case PreparedItem::Kind::Line: {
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
                if (it.image.isNull())
                    break;
                w.writeEmptyElement(QStringLiteral("img"));
                w.writeAttribute(QStringLiteral("class"), QStringLiteral("c"));
                w.writeAttribute(QStringLiteral("alt"), it.objectName);
                w.writeAttribute(
                    QStringLiteral("style"),
                    box + (it.keepAspect
                               ? QStringLiteral("object-fit:contain;object-position:left top")
                               : QString()));
                w.writeAttribute(QStringLiteral("src"),
                                 QStringLiteral("data:image/png;base64,") + pngBase64(it.image));
                break;
            case PreparedItem::Kind::Text: {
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
                if (it.textColor != Qt::black)
                    style += QStringLiteral("color:%1;").arg(cssColor(it.textColor));
                if (it.fillColor.isValid())
                    style += QStringLiteral("background:%1;").arg(cssColor(it.fillColor));
                const char *justify[] = {"flex-start", "center", "flex-end", "flex-start"};
                const char *textAlign[] = {"left", "center", "right", "justify"};
                const char *align[] = {"flex-start", "center", "flex-end"};
                style += QStringLiteral("justify-content:%1;text-align:%2;align-items:%3;")
                             .arg(QLatin1String(justify[int(it.hAlign)]),
                                  QLatin1String(textAlign[int(it.hAlign)]),
                                  QLatin1String(align[int(it.vAlign)]));
                if (!it.wordWrap)
                    style += QStringLiteral("white-space:pre;");
                style += borderCss(it.frame, it.frameWidth);
                w.writeStartElement(QStringLiteral("div"));
                w.writeAttribute(QStringLiteral("class"), QStringLiteral("m"));
                w.writeAttribute(QStringLiteral("style"), style);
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
            if (it.kind != PreparedItem::Kind::Text || it.text.isEmpty())
                continue;
            out += "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(twips(it.rect.x())) + "\\posy" +
                   QByteArray::number(twips(it.rect.y())) + "\\absw" +
                   QByteArray::number(twips(it.rect.width())) + "\\absh-" +
                   QByteArray::number(twips(it.rect.height()));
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
            out += "\\f" + QByteArray::number(int(fonts.indexOf(it.font.family))) + "\\fs" +
                   QByteArray::number(qRound(it.font.size * 2));
            if (it.font.bold)
                out += "\\b";
            if (it.font.italic)
                out += "\\i";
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
    int kolon = 0;
    QList<const PreparedItem *> ogeler;
    bool sayi() const { return ogeler.size() == 1 && ogeler.first()->isNumber; }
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
    QList<double> kolonGenislikleri; // millimetres
    QList<QList<TabloHucresi>> satirlar;
};

// A number that prints decimals ("750,00"), as opposed to a count.
bool tutarMi(const TabloHucresi &c)
{
    const PreparedItem *it = c.ogeler.first();
    return it->text.contains(QLatin1Char(',')) || it->number != std::floor(it->number);
}

RaporTablosu raporTablosu(const PreparedReport &report)
{
    auto key = [](double v) { return qRound(v * 2); }; // half millimetres
    QList<int> lefts;
    for (const PreparedPage &page : report.pages)
        for (const PreparedItem &it : page.items)
            if (it.kind == PreparedItem::Kind::Text && !it.text.trimmed().isEmpty() &&
                !lefts.contains(key(it.rect.x())))
                lefts.append(key(it.rect.x()));
    std::sort(lefts.begin(), lefts.end());

    RaporTablosu t;
    for (int i = 0; i < lefts.size(); ++i) {
        const double next = i + 1 < lefts.size() ? lefts.at(i + 1) / 2.0 : lefts.at(i) / 2.0 + 30;
        t.kolonGenislikleri.append(next - lefts.at(i) / 2.0);
    }
    for (const PreparedPage &page : report.pages) {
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
    for (double g : t.kolonGenislikleri) {
        w.writeEmptyElement(ss, QStringLiteral("Column"));
        w.writeAttribute(ss, QStringLiteral("Width"),
                         QString::number(qMax(20.0, g * 72 / 25.4), 'f', 1));
    }
    for (const QList<TabloHucresi> &row : t.satirlar) {
        w.writeStartElement(ss, QStringLiteral("Row"));
        int expected = 0;
        for (const TabloHucresi &c : row) {
            w.writeStartElement(ss, QStringLiteral("Cell"));
            if (c.kolon != expected)
                w.writeAttribute(ss, QStringLiteral("Index"), QString::number(c.kolon + 1));
            expected = c.kolon + 1;
            const PreparedItem *first = c.ogeler.first();
            const bool number = c.sayi();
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

bool exportXlsx(const PreparedReport &report, const QString &path, const QString &sheetName,
                QString *error)
{
    if (report.isEmpty())
        return fail(error, QStringLiteral("Raporda sayfa yok"));
    const RaporTablosu t = raporTablosu(report);
    // A date as the report prints it, "15.02.2008".
    static const QRegularExpression tarih(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    XlsxYazici y(path, sheetName.isEmpty() ? QStringLiteral("Rapor") : sheetName);
    for (const QList<TabloHucresi> &row : t.satirlar) {
        for (const TabloHucresi &c : row) {
            const PreparedItem *first = c.ogeler.first();
            const QString metin = c.metin();
            if (c.sayi()) {
                // An amount prints its decimals ("750,00"); a count does not.
                const bool para =
                    metin.contains(QLatin1Char(',')) || first->number != std::floor(first->number);
                y.sayi(c.kolon, first->number,
                       para ? XlsxYazici::Bicim::Para : XlsxYazici::Bicim::Sayi, first->font.bold);
            } else if (tarih.match(metin.trimmed()).hasMatch() &&
                       QDate::fromString(metin.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid()) {
                y.tarih(c.kolon, QDate::fromString(metin.trimmed(), QStringLiteral("dd.MM.yyyy")));
            } else {
                y.metin(c.kolon, metin, first->font.bold);
            }
        }
        y.sonrakiSatir();
    }
    return y.kapat(error);
}

} // namespace Rapor
