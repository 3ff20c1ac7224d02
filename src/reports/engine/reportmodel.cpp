/*
 * Reads and writes report templates as XML. load checks the file's size and hands the bytes to
 * loadFromData, which parses them into a fresh ReportDefinition with the anonymous Reader and
 * copies that over *this only when the whole read succeeded. Reader walks the document from the
 * top down (root, Dialog and Page, Band, then Text, Line or Picture), checks each attribute
 * against bounds and raises an error in the stream reader on anything unknown or out of range,
 * which ends every reading loop. toData writes the same tree back, leaving out many attributes
 * that equal their defaults, and save writes it through QSaveFile. The bandTypeNames table serves
 * both directions of the band type names.
 */
#include "reportmodel.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace Rapor {

namespace {

// One row of the mapping between a band type and the name it has in the XML "type" attribute.
struct BandTypeName
{
    BandType type;
    const char *name;
};

// Used by both bandTypeName and bandTypeFromName; a type missing here is written with an empty
// "type" attribute, which readBand then refuses as an unknown band type.
constexpr BandTypeName bandTypeNames[] = {
    {BandType::ReportTitle, "ReportTitle"},     {BandType::PageHeader, "PageHeader"},
    {BandType::ColumnHeader, "ColumnHeader"},   {BandType::DataHeader, "DataHeader"},
    {BandType::GroupHeader, "GroupHeader"},     {BandType::MasterData, "MasterData"},
    {BandType::GroupFooter, "GroupFooter"},     {BandType::DataFooter, "DataFooter"},
    {BandType::ReportSummary, "ReportSummary"}, {BandType::PageFooter, "PageFooter"},
};

// read refuses a file whose first element has any other name.
const char *const rootElement = "KelvasaReport";

// Bounds of what a template may ask for: millimetres, points.
constexpr double maxGeometry = 2000;
// Lower bound for a page's width and height in millimetres; margins have no lower bound but zero.
constexpr double minPaper = 10;
// Upper bound for a line's or a frame's width, in the same units as the geometry.
constexpr double maxLineWidth = 50;
// Font sizes are in points and must lie in [minFontSize, maxFontSize] or the file is refused.
constexpr double minFontSize = 1;
constexpr double maxFontSize = 500;

// Millimetres and points with at most three decimals, no trailing zeros.
QString num(double v)
{
    // The 'f' form always has a decimal point, so the loops below never eat integer digits: 12.5
    // gives "12.500" and then "12.5", 10 gives "10.000", "10." and then "10", and -0.0001 gives
    // "-0.000", "-0." and "-0", which is then written as "0".
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString hAlignName(HAlign a)
{
    switch (a) {
    case HAlign::Left:
        return QStringLiteral("left");
    case HAlign::Center:
        return QStringLiteral("center");
    case HAlign::Right:
        return QStringLiteral("right");
    case HAlign::Justify:
        return QStringLiteral("justify");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString vAlignName(VAlign a)
{
    switch (a) {
    case VAlign::Top:
        return QStringLiteral("top");
    case VAlign::Center:
        return QStringLiteral("center");
    case VAlign::Bottom:
        return QStringLiteral("bottom");
    }
    return {};
}

// Letters always come out in the order L, T, R, B; readObject accepts them in any order. An empty
// result means no frame, which writeObject never writes.
QString frameName(int frame)
{
    QString s;
    if (frame & FrameLeft)
        s += QLatin1Char('L');
    if (frame & FrameTop)
        s += QLatin1Char('T');
    if (frame & FrameRight)
        s += QLatin1Char('R');
    if (frame & FrameBottom)
        s += QLatin1Char('B');
    return s;
}

QString colorName(const QColor &c)
{
    // Opaque colours are written as #rrggbb and others as #aarrggbb, both forms that
    // QColor::fromString reads back in color().
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

void writeObject(QXmlStreamWriter &w, const ReportObject &o)
{
    // A default-constructed object: attributes equal to its values are left out, and Reader's
    // fallbacks must equal these defaults for a save and a load to give back the same object.
    const ReportObject def;
    switch (o.kind) {
    case ReportObject::Kind::Text:
        w.writeStartElement(QStringLiteral("Text"));
        break;
    case ReportObject::Kind::Line:
        w.writeStartElement(QStringLiteral("Line"));
        break;
    case ReportObject::Kind::Picture:
        w.writeStartElement(QStringLiteral("Picture"));
        break;
    }
    w.writeAttribute(QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("x"), num(o.x));
    w.writeAttribute(QStringLiteral("y"), num(o.y));
    w.writeAttribute(QStringLiteral("width"), num(o.width));
    w.writeAttribute(QStringLiteral("height"), num(o.height));
    // A line keeps its width in frameWidth and has no frame, font, format or text.
    if (o.kind == ReportObject::Kind::Line) {
        w.writeAttribute(QStringLiteral("lineWidth"), num(o.frameWidth));
        w.writeEndElement();
        return;
    }
    // frame and frameWidth are written together, only when some side is set; a frameless object's
    // frameWidth is therefore not written and reads back as 0.5.
    if (o.frame) {
        w.writeAttribute(QStringLiteral("frame"), frameName(o.frame));
        w.writeAttribute(QStringLiteral("frameWidth"), num(o.frameWidth));
    }
    if (o.kind == ReportObject::Kind::Picture) {
        if (!o.pictureField.isEmpty())
            w.writeAttribute(QStringLiteral("field"), o.pictureField);
        // Written every time, in both states, while readObject falls back to true when the
        // attribute is absent.
        w.writeAttribute(QStringLiteral("keepAspect"), o.keepAspect ? "1" : "0");
        // The image bytes go into a Data child element as base64; readObject keeps the last Data
        // element it meets.
        if (!o.pictureData.isEmpty())
            w.writeTextElement(QStringLiteral("Data"),
                               QString::fromLatin1(o.pictureData.toBase64()));
        w.writeEndElement();
        return;
    }
    if (!(o.font.family == def.font.family))
        w.writeAttribute(QStringLiteral("font"), o.font.family);
    if (o.font.size != def.font.size)
        w.writeAttribute(QStringLiteral("size"), num(o.font.size));
    if (o.font.bold)
        w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    if (o.font.italic)
        w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
    if (o.font.underline)
        w.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
    if (o.hAlign != def.hAlign)
        w.writeAttribute(QStringLiteral("align"), hAlignName(o.hAlign));
    if (o.vAlign != def.vAlign)
        w.writeAttribute(QStringLiteral("valign"), vAlignName(o.vAlign));
    // Written only when off, since the reader's fallback for "wrap" is on.
    if (!o.wordWrap)
        w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("0"));
    // An invalid fill colour means no fill and is not written; color() then returns the fallback
    // QColor() on reading.
    if (o.fillColor.isValid())
        w.writeAttribute(QStringLiteral("fill"), colorName(o.fillColor));
    if (o.textColor != def.textColor)
        w.writeAttribute(QStringLiteral("color"), colorName(o.textColor));
    if (!o.displayFormat.isEmpty())
        w.writeAttribute(QStringLiteral("format"), o.displayFormat);
    // The text is the element's character content; readObject reads it with
    // ErrorOnUnexpectedElement, so a child element inside Text refuses the file.
    w.writeCharacters(o.text);
    w.writeEndElement();
}

// Each read method is entered with the stream on its start element and leaves after that element's
// end, so that the caller's readNextStartElement loop moves on to the next sibling.
class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_xml(data) {}

    bool read(ReportDefinition *def, QString *error)
    {
        // False on a file without any element and on one that is not well-formed.
        if (!m_xml.readNextStartElement())
            return fail(error, QStringLiteral("Rapor dosyası boş ya da XML değil"));
        if (m_xml.name() != QLatin1String(rootElement))
            return fail(
                error,
                QStringLiteral("Rapor dosyası değil (kök öğe: %1)").arg(m_xml.name().toString()));
        bool ok = false;
        // A missing or non-numeric version fails toInt, so the file is refused; "0" or any number
        // above formatVersion is refused as well.
        const int version = m_xml.attributes().value(QStringLiteral("version")).toInt(&ok);
        if (!ok || version < 1 || version > ReportDefinition::formatVersion)
            return fail(error, QStringLiteral("Desteklenmeyen rapor sürümü: %1")
                                   .arg(m_xml.attributes().value(QStringLiteral("version"))));
        def->name = m_xml.attributes().value(QStringLiteral("name")).toString();
        // Dialog and Page elements may be interleaved; each kind keeps its own order. Once an
        // error is raised, readNextStartElement returns false and the loop ends.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("Dialog"))
                def->dialogs.append(readDialog());
            else if (m_xml.name() == QLatin1String("Page"))
                def->pages.append(readPage());
            else
                unexpected();
        }
        // Errors raised by number, color, unexpected and the other checks arrive here together
        // with XML syntax errors, with the position in the file; the partly filled definition is
        // then dropped by loadFromData.
        if (m_xml.hasError())
            return fail(error, QStringLiteral("Satır %1, sütun %2: %3")
                                   .arg(m_xml.lineNumber())
                                   .arg(m_xml.columnNumber())
                                   .arg(m_xml.errorString()));
        return true;
    }

private:
    // The error pointer may be null, in which case only the false result reports the failure.
    bool fail(QString *error, const QString &text)
    {
        if (error)
            *error = text;
        return false;
    }

    void unexpected()
    {
        m_xml.raiseError(QStringLiteral("Beklenmeyen öğe: %1").arg(m_xml.name().toString()));
    }

    QString attr(const char *name) const
    {
        // A missing attribute gives an empty string; has() tells it apart from an empty value.
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }

    bool has(const char *name) const
    {
        return m_xml.attributes().hasAttribute(QLatin1String(name));
    }

    // A number within [low, high]; anything else is refused with the file, so
    // that no template can ask for a page or a font beyond what can be drawn.
    double number(const char *name, double fallback, double low = -maxGeometry,
                  double high = maxGeometry)
    {
        // A missing attribute takes the fallback unchecked, so the fallback itself need not lie in
        // [low, high].
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = attr(name).toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            m_xml.raiseError(
                QStringLiteral("Geçersiz sayı: %1=\"%2\"").arg(QLatin1String(name), attr(name)));
            return fallback;
        }
        // For example size="0.5" against the font bounds [1, 500] raises an error naming both
        // bounds; the fallback is returned but the read has already failed.
        if (v < low || v > high) {
            m_xml.raiseError(QStringLiteral("Sınır dışında sayı: %1=\"%2\" (%3 ile %4 arası)")
                                 .arg(QLatin1String(name), attr(name), num(low), num(high)));
            return fallback;
        }
        return v;
    }

    bool flag(const char *name, bool fallback)
    {
        if (!has(name))
            return fallback;
        // Only "1" counts as true; any other present value, such as "true", reads as false without
        // an error.
        return attr(name) == QLatin1String("1");
    }

    QColor color(const char *name, const QColor &fallback)
    {
        if (!has(name))
            return fallback;
        QColor c = QColor::fromString(attr(name));
        // An invalid colour raises an error and is returned as it is, not replaced by the
        // fallback.
        if (!c.isValid())
            m_xml.raiseError(QStringLiteral("Geçersiz renk: %1").arg(attr(name)));
        return c;
    }

    DialogPage readDialog()
    {
        DialogPage d;
        d.name = attr("name");
        d.caption = attr("caption");
        d.question = attr("question");
        while (m_xml.readNextStartElement()) {
            // Only Button children are allowed; after unexpected() the break stops reading this
            // dialog, and the raised error fails the whole read.
            if (m_xml.name() != QLatin1String("Button")) {
                unexpected();
                break;
            }
            DialogButton b;
            b.name = attr("name");
            b.caption = attr("caption");
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != QLatin1String("SetText")) {
                    unexpected();
                    break;
                }
                DialogAction a;
                a.objectName = attr("object");
                // The text stays unparsed here, as written in the file.
                a.text = m_xml.readElementText();
                b.actions.append(a);
            }
            d.buttons.append(b);
        }
        return d;
    }

    ReportPage readPage()
    {
        ReportPage p;
        p.name = attr("name");
        // Without attributes a page is 210 by 297 millimetres (A4 portrait) with 10 millimetre
        // margins; each value is bounded on its own, not against the others.
        p.paperWidth = number("width", 210, minPaper, maxGeometry);
        p.paperHeight = number("height", 297, minPaper, maxGeometry);
        p.leftMargin = number("left", 10, 0, maxGeometry);
        p.topMargin = number("top", 10, 0, maxGeometry);
        p.rightMargin = number("right", 10, 0, maxGeometry);
        p.bottomMargin = number("bottom", 10, 0, maxGeometry);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("Band")) {
                unexpected();
                break;
            }
            p.bands.append(readBand());
        }
        return p;
    }

    ReportBand readBand()
    {
        ReportBand b;
        b.name = attr("name");
        // A missing or unknown type raises an error and leaves b.type at its default.
        if (!bandTypeFromName(attr("type"), &b.type))
            m_xml.raiseError(QStringLiteral("Bilinmeyen bant türü: %1").arg(attr("type")));
        b.height = number("height", 5, 0, maxGeometry);
        b.dataSource = attr("dataSource");
        b.condition = attr("condition");
        b.fullHeight = flag("fullHeight", false);
        b.startNewPage = flag("startNewPage", false);
        b.stretch = flag("stretch", false);
        while (m_xml.readNextStartElement()) {
            // The kind is set from the element name before readObject, which branches on it.
            ReportObject o;
            if (m_xml.name() == QLatin1String("Text")) {
                o.kind = ReportObject::Kind::Text;
            } else if (m_xml.name() == QLatin1String("Line")) {
                o.kind = ReportObject::Kind::Line;
            } else if (m_xml.name() == QLatin1String("Picture")) {
                o.kind = ReportObject::Kind::Picture;
            } else {
                unexpected();
                break;
            }
            readObject(&o);
            b.objects.append(o);
        }
        return b;
    }

    void readObject(ReportObject *o)
    {
        o->name = attr("name");
        // Position and size lie within ±maxGeometry; negative widths and heights are accepted.
        o->x = number("x", 0);
        o->y = number("y", 0);
        o->width = number("width", 0);
        o->height = number("height", 0);
        if (o->kind == ReportObject::Kind::Line) {
            // Any content of a Line element is skipped without being checked.
            o->frameWidth = number("lineWidth", 0.5, 0, maxLineWidth);
            m_xml.skipCurrentElement();
            return;
        }
        const QString frame = attr("frame");
        // Letters may come in any order and repeat, since each only ORs its bit: "TLRB" and "LTRB"
        // both give all four sides. Any other character refuses the file.
        for (QChar c : frame) {
            if (c == QLatin1Char('L'))
                o->frame |= FrameLeft;
            else if (c == QLatin1Char('T'))
                o->frame |= FrameTop;
            else if (c == QLatin1Char('R'))
                o->frame |= FrameRight;
            else if (c == QLatin1Char('B'))
                o->frame |= FrameBottom;
            else
                m_xml.raiseError(QStringLiteral("Geçersiz çerçeve: %1").arg(frame));
        }
        o->frameWidth = number("frameWidth", 0.5, 0, maxLineWidth);
        // A picture takes only Data children; it has no font, alignment or text.
        if (o->kind == ReportObject::Kind::Picture) {
            o->pictureField = attr("field");
            o->keepAspect = flag("keepAspect", true);
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != QLatin1String("Data")) {
                    unexpected();
                    break;
                }
                o->pictureData = QByteArray::fromBase64(m_xml.readElementText().toLatin1());
            }
            return;
        }
        // The family is replaced only when the attribute is present, so an absent one keeps the
        // ReportObject default that writeObject leaves out.
        if (has("font"))
            o->font.family = attr("font");
        o->font.size = number("size", 10, minFontSize, maxFontSize);
        o->font.bold = flag("bold", false);
        o->font.italic = flag("italic", false);
        o->font.underline = flag("underline", false);
        // An empty value or "left" keeps the default alignment; any other unknown value refuses
        // the file.
        const QString align = attr("align");
        if (align == QLatin1String("center"))
            o->hAlign = HAlign::Center;
        else if (align == QLatin1String("right"))
            o->hAlign = HAlign::Right;
        else if (align == QLatin1String("justify"))
            o->hAlign = HAlign::Justify;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            m_xml.raiseError(QStringLiteral("Geçersiz hizalama: %1").arg(align));
        const QString valign = attr("valign");
        if (valign == QLatin1String("center"))
            o->vAlign = VAlign::Center;
        else if (valign == QLatin1String("bottom"))
            o->vAlign = VAlign::Bottom;
        else if (!valign.isEmpty() && valign != QLatin1String("top"))
            m_xml.raiseError(QStringLiteral("Geçersiz dikey hizalama: %1").arg(valign));
        o->wordWrap = flag("wrap", true);
        o->fillColor = color("fill", QColor());
        o->textColor = color("color", Qt::black);
        o->displayFormat = attr("format");
        // Reads the rest of the element and leaves the stream after its end, as readBand's loop
        // needs.
        o->text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }

    QXmlStreamReader m_xml;
};

} // namespace

QString bandTypeName(BandType type)
{
    // A linear search of the table; an unlisted type gives an empty string.
    for (const auto &n : bandTypeNames)
        if (n.type == type)
            return QLatin1String(n.name);
    return {};
}

bool bandTypeFromName(const QString &name, BandType *type)
{
    for (const auto &n : bandTypeNames) {
        // The match is case-sensitive, unlike object names in findObject.
        if (name == QLatin1String(n.name)) {
            *type = n.type;
            return true;
        }
    }
    return false;
}

ReportObject *ReportDefinition::findObject(const QString &objectName)
{
    // Names are compared case-insensitively and the first match is returned, in page, band, then
    // object order. The pointer points into the lists and holds only while they are not changed.
    for (auto &p : pages)
        for (auto &b : p.bands)
            for (auto &o : b.objects)
                if (o.name.compare(objectName, Qt::CaseInsensitive) == 0)
                    return &o;
    return nullptr;
}

const ReportObject *ReportDefinition::findObject(const QString &objectName) const
{
    // The non-const search only reads, so the const_cast does not write through a const object.
    return const_cast<ReportDefinition *>(this)->findObject(objectName);
}

ReportPage ReportDefinition::newPage(const QString &pageName)
{
    // All other members keep ReportPage's defaults.
    ReportPage p;
    p.name = pageName;
    return p;
}

bool ReportDefinition::load(const QString &path, QString *error)
{
    // Cleared first, so a failed load leaves the definition empty rather than holding its earlier
    // content.
    clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1 açılamadı: %2").arg(path, f.errorString());
        return false;
    }
    // Checked before readAll, so a file over kEnBuyukSablon bytes is never read into memory; sizes
    // are reported in whole megabytes, truncated, so a file of 5.5 MB shows as 5.
    if (f.size() > kEnBuyukSablon) {
        if (error)
            *error = QStringLiteral("%1 rapor şablonu olamayacak kadar büyük (%2 MB; en fazla "
                                    "%3 MB)..")
                         .arg(path)
                         .arg(f.size() / (1024 * 1024))
                         .arg(kEnBuyukSablon / (1024 * 1024));
        return false;
    }
    return loadFromData(f.readAll(), error);
}

bool ReportDefinition::loadFromData(const QByteArray &data, QString *error)
{
    clear();
    // Parsing goes into a local definition so that a file refused halfway never leaves a partial
    // definition in *this.
    ReportDefinition def;
    Reader reader(data);
    if (!reader.read(&def, error))
        return false;
    *this = def;
    return true;
}

QByteArray ReportDefinition::toData() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // One-space indentation; text content is written in place, so auto formatting does not add
    // whitespace inside Text elements.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QLatin1String(rootElement));
    w.writeAttribute(QStringLiteral("version"), QString::number(formatVersion));
    w.writeAttribute(QStringLiteral("units"), QStringLiteral("mm"));
    if (!name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), name);
    // Dialogs are written before pages, while the reader accepts either order.
    for (const DialogPage &d : dialogs) {
        w.writeStartElement(QStringLiteral("Dialog"));
        w.writeAttribute(QStringLiteral("name"), d.name);
        w.writeAttribute(QStringLiteral("caption"), d.caption);
        w.writeAttribute(QStringLiteral("question"), d.question);
        for (const DialogButton &b : d.buttons) {
            w.writeStartElement(QStringLiteral("Button"));
            w.writeAttribute(QStringLiteral("name"), b.name);
            w.writeAttribute(QStringLiteral("caption"), b.caption);
            for (const DialogAction &a : b.actions) {
                w.writeStartElement(QStringLiteral("SetText"));
                w.writeAttribute(QStringLiteral("object"), a.objectName);
                w.writeCharacters(a.text);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    for (const ReportPage &p : pages) {
        w.writeStartElement(QStringLiteral("Page"));
        w.writeAttribute(QStringLiteral("name"), p.name);
        // Page geometry is always written, including values equal to the reader's fallbacks.
        w.writeAttribute(QStringLiteral("width"), num(p.paperWidth));
        w.writeAttribute(QStringLiteral("height"), num(p.paperHeight));
        w.writeAttribute(QStringLiteral("left"), num(p.leftMargin));
        w.writeAttribute(QStringLiteral("top"), num(p.topMargin));
        w.writeAttribute(QStringLiteral("right"), num(p.rightMargin));
        w.writeAttribute(QStringLiteral("bottom"), num(p.bottomMargin));
        for (const ReportBand &b : p.bands) {
            w.writeStartElement(QStringLiteral("Band"));
            w.writeAttribute(QStringLiteral("name"), b.name);
            w.writeAttribute(QStringLiteral("type"), bandTypeName(b.type));
            w.writeAttribute(QStringLiteral("height"), num(b.height));
            if (!b.dataSource.isEmpty())
                w.writeAttribute(QStringLiteral("dataSource"), b.dataSource);
            if (!b.condition.isEmpty())
                w.writeAttribute(QStringLiteral("condition"), b.condition);
            if (b.fullHeight)
                w.writeAttribute(QStringLiteral("fullHeight"), QStringLiteral("1"));
            if (b.startNewPage)
                w.writeAttribute(QStringLiteral("startNewPage"), QStringLiteral("1"));
            if (b.stretch)
                w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
            for (const ReportObject &o : b.objects)
                writeObject(w, o);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool ReportDefinition::save(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file as it was.
    QSaveFile f(path);
    // The three steps short-circuit in order; commit returns false if an earlier write failed.
    if (!f.open(QIODevice::WriteOnly) || f.write(toData()) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace Rapor
