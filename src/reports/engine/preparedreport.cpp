/*
 * Turns prepared pages into printer paper layouts, paints their items through any QPainter,
 * measures whether texts fit their boxes, and writes and reads a prepared report as XML. Painting
 * runs from paintPage or paintItem through beginPaint into paintOne, which converts millimetres to
 * device units with dotsPerMm and the origin and takes fonts from a FontCache made fresh for each
 * call. textFits, textHeight and overflowing measure through neededRect, which uses the same font
 * scaling, flags and padding as paintOne but on a fixed 600 dpi image, so results do not depend on
 * the screen. save writes the pictures first, each once, then bands, then pages, so that load
 * knows every picture and band by the time an item names it.
 */
#include "preparedreport.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace Rapor {

// Orientation comes only from the page's proportions: a 297 × 210 page is taken as an upright 210
// × 297 sheet turned to landscape, while a square page stays portrait because width > height is
// false.
QPageLayout PreparedPage::pageLayout() const
{
    const bool landscape = width > height;
    const QSizeF upright = landscape ? QSizeF(height, width) : QSizeF(width, height);
    // A standard paper keeps its name, so that a printer feeds it from the
    // right tray; any other is a custom size of exactly these millimetres.
    const QPageSize size(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // A fuzzy match may snap to a nearby standard size; it is kept only when both sides lie within
    // half a millimetre of the page. A 210 × 297 page keeps its standard size, but a page two
    // millimetres off gets an exact custom size instead of the snapped one.
    const QPageSize exact =
        qAbs(size.size(QPageSize::Millimeter).width() - upright.width()) < 0.5 &&
                qAbs(size.size(QPageSize::Millimeter).height() - upright.height()) < 0.5
            ? size
            : QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // With zero margins, item coordinates measured from the paper's corner map straight onto the
    // printed page.
    return QPageLayout(exact, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
}

namespace {

// Inset on the left and right of a text box, used both by paintOne when drawing and by neededRect
// when measuring; the two must use the same value or textFits stops agreeing with what is drawn.
// There is no vertical inset.
constexpr double textPaddingMm = 1.0;

// The horizontal switch assigns the flag set and the vertical one ORs into it, so the horizontal
// switch must run first; Right with Bottom gives AlignRight | AlignBottom.
Qt::Alignment qtAlignment(HAlign h, VAlign v)
{
    Qt::Alignment a;
    switch (h) {
    case HAlign::Left:
        a = Qt::AlignLeft;
        break;
    case HAlign::Center:
        a = Qt::AlignHCenter;
        break;
    case HAlign::Right:
        a = Qt::AlignRight;
        break;
    case HAlign::Justify:
        a = Qt::AlignJustify;
        break;
    }
    switch (v) {
    case VAlign::Top:
        a |= Qt::AlignTop;
        break;
    case VAlign::Center:
        a |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        a |= Qt::AlignBottom;
        break;
    }
    return a;
}

// Builds a QFont whose glyphs come out at the report's point size on paper when the painter works
// in device units at dotsPerMm. Qt sizes a point font by the device's logical DPI, so the size is
// rescaled by the ratio of the drawing scale to that DPI; without a device 72 dpi is assumed.
QFont deviceFont(const ReportFont &f, double dotsPerMm, const QPaintDevice *device)
{
    QFont font(f.family);
    // Point sizes are meant on paper: scale them to the device's own DPI.
    const double dpi = device ? device->logicalDpiY() : 72;
    // Worked example: 10 pt drawn at 4 units per millimetre on a 96 dpi device gives 10 × 4 × 25.4
    // / 96 ≈ 10.58 pt; at 600 dpi with 600/25.4 units per millimetre the factor is exactly 1.
    font.setPointSizeF(f.size * dotsPerMm * 25.4 / dpi);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

} // namespace

// Only text items are searched, case-insensitively; an out-of-range page or an empty needle gives
// an empty list. The indexes are positions in the page's item list, the same indexes paintPage
// takes in highlighted.
QList<int> PreparedReport::find(int page, const QString &needle) const
{
    QList<int> hits;
    if (page < 0 || page >= pages.size() || needle.isEmpty())
        return hits;
    const auto &items = pages.at(page).items;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).kind == PreparedItem::Kind::Text &&
            items.at(i).text.contains(needle, Qt::CaseInsensitive))
            hits.append(i);
    return hits;
}

namespace {

// Measured on a device of printer resolution, with the font and the flags
// paintPage uses: the box a text item's text needs, in device units.
constexpr int kOlcumDpi = 600;
constexpr double kOlcumNoktasi = kOlcumDpi / 25.4; // per millimetre

// Measures on a static 1 × 1 image set to 600 dpi, so deviceFont scales exactly as on a 600 dpi
// printer. The inner box is the item's width less the padding on both sides by its full height, in
// device units, and is handed back through |inner| for comparison; boundingRect with paintOne's
// alignment and wrap flags gives the box the text needs, which can exceed it. A 30 mm wide item
// has an inner width of about (30 − 2) × 23.62 ≈ 661 units.
QRectF neededRect(const PreparedItem &it, QRectF *inner)
{
    // Built once on the first call and reused by every later measurement.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // 600 / 0.0254 ≈ 23622 dots per metre, which makes the image's logical dpi 600, so in
        // deviceFont the dotsPerMm × 25.4 / dpi factor comes to 1.
        img.setDotsPerMeterX(qRound(kOlcumDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kOlcumDpi / 0.0254));
        return img;
    }();
    const double dotsPerMm = kOlcumNoktasi;
    const QFontMetricsF fm(deviceFont(it.font, dotsPerMm, &device), &device);
    const double pad = textPaddingMm * dotsPerMm;
    *inner = QRectF(0, 0, it.rect.width() * dotsPerMm - 2 * pad, it.rect.height() * dotsPerMm);
    int flags = int(qtAlignment(it.hAlign, it.vAlign));
    if (it.wordWrap)
        flags |= Qt::TextWordWrap;
    return fm.boundingRect(*inner, flags, it.text);
}

} // namespace

// Lines, pictures and empty texts always count as fitting. Otherwise both the width and the height
// needed may exceed the inner box by at most the slack, about 5.9 units at 600 dpi, before the
// text counts as overflowing.
bool textFits(const PreparedItem &it)
{
    if (it.kind != PreparedItem::Kind::Text || it.text.isEmpty())
        return true;
    QRectF inner;
    const QRectF needed = neededRect(it, &inner);
    // A quarter of a millimetre is within what the eye forgives.
    const double slack = 0.25 * kOlcumNoktasi;
    return needed.width() <= inner.width() + slack && needed.height() <= inner.height() + slack;
}

// Converts the needed height back to millimetres: text needing 300 units is 300 / 23.62 ≈ 12.7 mm
// tall. Non-text items and empty texts give 0.
double textHeight(const PreparedItem &it)
{
    if (it.kind != PreparedItem::Kind::Text || it.text.isEmpty())
        return 0;
    QRectF inner;
    return neededRect(it, &inner).height() / kOlcumNoktasi;
}

// Because textFits accepts every non-text item, only text items can be listed; an out-of-range
// page gives an empty list.
QList<int> PreparedReport::overflowing(int page) const
{
    QList<int> out;
    if (page < 0 || page >= pages.size())
        return out;
    const auto &items = pages.at(page).items;
    for (int i = 0; i < items.size(); ++i)
        if (!textFits(items.at(i)))
            out.append(i);
    return out;
}

// Geometry and frame are copied for every kind, the rest only for the matching kind, so a line or
// picture item keeps PreparedItem's defaults for text, font and colours. The image is left empty
// here.
PreparedItem itemFromObject(const ReportObject &o, const QRectF &rect)
{
    PreparedItem it;
    it.objectName = o.name;
    it.rect = rect;
    it.frame = o.frame;
    it.frameWidth = o.frameWidth;
    switch (o.kind) {
    case ReportObject::Kind::Line:
        it.kind = PreparedItem::Kind::Line;
        break;
    case ReportObject::Kind::Picture:
        it.kind = PreparedItem::Kind::Picture;
        it.keepAspect = o.keepAspect;
        break;
    case ReportObject::Kind::Text:
        it.kind = PreparedItem::Kind::Text;
        it.text = o.text;
        it.font = o.font;
        it.hAlign = o.hAlign;
        it.vAlign = o.vAlign;
        it.wordWrap = o.wordWrap;
        it.fillColor = o.fillColor;
        it.textColor = o.textColor;
        break;
    }
    return it;
}

namespace {

// The device fonts of one page, built once per distinct report font: a page of
// a list holds thousands of texts in a handful of fonts.
class FontCache
{
public:
    // Tries the font returned last, then scans the list, then builds and appends a new one. Only
    // the ReportFont is the key, not dotsPerMm or the device, so one cache must serve one painter
    // at one scale; paintPage and paintItem make a new cache per call for that reason.
    const QFont &font(const ReportFont &f, double dotsPerMm, const QPaintDevice *device)
    {
        if (m_last >= 0 && m_fonts[m_last].first == f)
            return m_fonts[m_last].second;
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i].first == f) {
                m_last = i;
                return m_fonts[i].second;
            }
        m_fonts.append({f, deviceFont(f, dotsPerMm, device)});
        m_last = m_fonts.size() - 1;
        return m_fonts[m_last].second;
    }

private:
    // Report font paired with its device font, in the order first asked; searched linearly since a
    // page uses few fonts.
    QList<std::pair<ReportFont, QFont>> m_fonts;
    // Index of the last font returned, -1 until the first request.
    qsizetype m_last = -1;
};

// r is the item's millimetre rectangle in device units shifted by origin: x = 10 mm at 4 units per
// millimetre with origin x 50 gives a left edge at 90. penWidth converts points to device units
// and never goes below one unit: 0.5 pt at 4 units per millimetre is about 0.71, drawn as 1.
void paintOne(QPainter *p, const PreparedItem &it, double dotsPerMm, const QPointF &origin,
              bool highlighted, FontCache &fonts)
{
    const QRectF r(origin.x() + it.rect.x() * dotsPerMm, origin.y() + it.rect.y() * dotsPerMm,
                   it.rect.width() * dotsPerMm, it.rect.height() * dotsPerMm);
    auto penWidth = [&](double points) { return qMax(1.0, points * 25.4 / 72.0 * dotsPerMm); };
    switch (it.kind) {
    case PreparedItem::Kind::Line:
        p->setPen(QPen(Qt::black, penWidth(it.frameWidth), Qt::SolidLine, Qt::FlatCap));
        // A line runs from the rect's top-left corner to its bottom-right corner, so a horizontal
        // line is a rect of zero height.
        p->drawLine(r.topLeft(), r.bottomRight());
        break;
    case PreparedItem::Kind::Picture:
        if (!it.image.isNull()) {
            QRectF target = r;
            // Scaled to fit inside r with its aspect ratio and anchored at the top-left: a 200 ×
            // 100 pixel image in a 40 × 40 box takes 40 × 20. Without keepAspect the image is
            // stretched over all of r.
            if (it.keepAspect) {
                QSizeF s = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft(), s);
            }
            p->drawImage(target, it.image);
        }
        break;
    case PreparedItem::Kind::Text: {
        // Background fill, then the translucent highlight (alpha 160 of 255) over it, then the
        // text, so the text stays on top and the fill shows through the marker.
        if (it.fillColor.isValid())
            p->fillRect(r, it.fillColor);
        if (highlighted)
            p->fillRect(r, QColor(255, 235, 59, 160));
        if (!it.text.isEmpty()) {
            p->setFont(fonts.font(it.font, dotsPerMm, p->device()));
            p->setPen(it.textColor);
            const double pad = textPaddingMm * dotsPerMm;
            // Only the horizontal padding is applied, matching the inner box neededRect measures.
            const QRectF inner = r.adjusted(pad, 0, -pad, 0);
            int flags = int(qtAlignment(it.hAlign, it.vAlign));
            if (it.wordWrap)
                flags |= Qt::TextWordWrap;
            p->drawText(inner, flags, it.text);
        }
        break;
    }
    }
    // Frames are drawn after the contents so they stay on top; a line item draws no frame because
    // frameWidth is already its own pen width. Square caps extend each side by half the pen so
    // corners close.
    if (it.frame && it.kind != PreparedItem::Kind::Line) {
        p->setPen(QPen(Qt::black, penWidth(it.frameWidth), Qt::SolidLine, Qt::SquareCap));
        if (it.frame & FrameLeft)
            p->drawLine(r.topLeft(), r.bottomLeft());
        if (it.frame & FrameTop)
            p->drawLine(r.topLeft(), r.topRight());
        if (it.frame & FrameRight)
            p->drawLine(r.topRight(), r.bottomRight());
        if (it.frame & FrameBottom)
            p->drawLine(r.bottomLeft(), r.bottomRight());
    }
}

// Saves the painter state; each caller restores it, so the pens, fonts and hints set while
// painting do not leak to the caller.
void beginPaint(QPainter *p)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
}

} // namespace

// Items are painted in list order, so later items cover earlier ones.
void paintPage(QPainter *p, const PreparedPage &page, double dotsPerMm, const QPointF &origin,
               const QList<int> &highlighted)
{
    beginPaint(p);
    FontCache fonts;
    for (int i = 0; i < page.items.size(); ++i)
        paintOne(p, page.items.at(i), dotsPerMm, origin, highlighted.contains(i), fonts);
    p->restore();
}

// Paints a single item with its own font cache.
void paintItem(QPainter *p, const PreparedItem &item, double dotsPerMm, const QPointF &origin,
               bool highlighted)
{
    beginPaint(p);
    FontCache fonts;
    paintOne(p, item, dotsPerMm, origin, highlighted, fonts);
    p->restore();
}

// ---------------------------------------------------------------- file form

namespace {

// At most ten significant digits, trailing zeros dropped: 210 gives "210" and 12.345678901 gives
// "12.3456789".
QString n(double v)
{
    return QString::number(v, 'g', 10);
}

} // namespace

// The whole document is built in memory and then written through QSaveFile, which replaces the
// target only on commit, so a failed write leaves an existing file as it was. Images come before
// bands and bands before pages, the order load needs to resolve references.
bool PreparedReport::save(const QString &path, QString *error) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("KelvasaPreparedReport"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    // Keyed by QImage::cacheKey, so copies of one image, such as a logo printed on every page, are
    // stored once; the id is the image's position in images.
    QHash<qint64, int> imageIds;
    QList<QImage> images;
    for (const PreparedPage &pg : pages)
        for (const PreparedItem &it : pg.items)
            if (it.kind == PreparedItem::Kind::Picture && !it.image.isNull() &&
                !imageIds.contains(it.image.cacheKey())) {
                imageIds.insert(it.image.cacheKey(), int(images.size()));
                images.append(it.image);
            }
    for (int i = 0; i < images.size(); ++i) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // Each image is stored as PNG bytes, base64-encoded as the text of an Image element
        // carrying its id.
        images.at(i).save(&buf, "PNG");
        w.writeStartElement(QStringLiteral("Image"));
        w.writeAttribute(QStringLiteral("id"), QString::number(i));
        w.writeCharacters(QString::fromLatin1(bytes.toBase64()));
        w.writeEndElement();
    }
    // The bands the items name, for a spreadsheet of the report's data.
    for (const PreparedBand &b : bands) {
        w.writeStartElement(QStringLiteral("Band"));
        w.writeAttribute(QStringLiteral("name"), b.name);
        w.writeAttribute(QStringLiteral("type"), bandTypeName(b.type));
        w.writeAttribute(QStringLiteral("block"), QString::number(b.block));
        if (!b.summedFields.isEmpty())
            w.writeAttribute(QStringLiteral("summed"), b.summedFields.join(u','));
        w.writeEndElement();
    }
    for (const PreparedPage &pg : pages) {
        w.writeStartElement(QStringLiteral("Page"));
        w.writeAttribute(QStringLiteral("width"), n(pg.width));
        w.writeAttribute(QStringLiteral("height"), n(pg.height));
        for (const PreparedItem &it : pg.items) {
            w.writeStartElement(QStringLiteral("Item"));
            // The kind is written as the enum's integer, and load clamps it to 0..2.
            w.writeAttribute(QStringLiteral("kind"), QString::number(int(it.kind)));
            w.writeAttribute(QStringLiteral("name"), it.objectName);
            w.writeAttribute(QStringLiteral("x"), n(it.rect.x()));
            w.writeAttribute(QStringLiteral("y"), n(it.rect.y()));
            w.writeAttribute(QStringLiteral("w"), n(it.rect.width()));
            w.writeAttribute(QStringLiteral("h"), n(it.rect.height()));
            w.writeAttribute(QStringLiteral("font"), it.font.family);
            w.writeAttribute(QStringLiteral("size"), n(it.font.size));
            // Style bits: bold 1, italic 2, underline 4; bold and underlined is written 5.
            w.writeAttribute(QStringLiteral("style"),
                             QString::number(int(it.font.bold) | int(it.font.italic) << 1 |
                                             int(it.font.underline) << 2));
            // Alignment is packed as horizontal × 10 + vertical: horizontal value 2 with vertical
            // value 1 is written 21, and load splits it with /10 and %10.
            w.writeAttribute(QStringLiteral("align"),
                             QString::number(int(it.hAlign) * 10 + int(it.vAlign)));
            w.writeAttribute(QStringLiteral("wrap"),
                             it.wordWrap ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("frame"), QString::number(it.frame));
            w.writeAttribute(QStringLiteral("frameWidth"), n(it.frameWidth));
            // Fill is written only when valid, so load leaves fillColor invalid, meaning no fill,
            // when the attribute is absent. Colours are written as #AARRGGBB.
            if (it.fillColor.isValid())
                w.writeAttribute(QStringLiteral("fill"), it.fillColor.name(QColor::HexArgb));
            w.writeAttribute(QStringLiteral("color"), it.textColor.name(QColor::HexArgb));
            if (it.kind == PreparedItem::Kind::Picture) {
                w.writeAttribute(QStringLiteral("keepAspect"),
                                 it.keepAspect ? QStringLiteral("1") : QStringLiteral("0"));
                if (!it.image.isNull())
                    w.writeAttribute(QStringLiteral("image"),
                                     QString::number(imageIds.value(it.image.cacheKey())));
            }
            if (it.isNumber)
                w.writeAttribute(QStringLiteral("number"), n(it.number));
            // The origin attributes are written only for items from a band; load reads missing
            // ones back as -1 or 0.
            if (it.band >= 0) {
                w.writeAttribute(QStringLiteral("band"), QString::number(it.band));
                w.writeAttribute(QStringLiteral("print"), QString::number(it.print));
                w.writeAttribute(QStringLiteral("expressions"), QString::number(it.expressions));
                if (!it.field.isEmpty())
                    w.writeAttribute(QStringLiteral("field"), it.field);
                // Written only when it differs from the text; load uses the text when the
                // attribute is absent.
                if (it.value != it.text)
                    w.writeAttribute(QStringLiteral("value"), it.value);
                if (!it.currency.isEmpty())
                    w.writeAttribute(QStringLiteral("currency"), it.currency);
            }
            // The text is the element's content; load reads it after the attributes, with
            // readElementText.
            w.writeCharacters(it.text);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();

    QSaveFile f(path);
    // Any failing step ends the save with a message naming the path and the file's error string;
    // without commit the temporary file is discarded.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// The report is cleared first, so a failed load leaves it empty. Pages and bands are built in
// locals and assigned only after the whole file has been read without error.
bool PreparedReport::load(const QString &path, QString *error)
{
    clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1 açılamadı: %2").arg(path, f.errorString());
        return false;
    }
    QXmlStreamReader x(&f);
    QList<PreparedPage> result;
    QHash<int, QImage> images;
    // The root element must be the one save writes; anything else fails with a message naming the
    // path.
    if (!x.readNextStartElement() || x.name() != QLatin1String("KelvasaPreparedReport")) {
        if (error)
            *error = QStringLiteral("%1 hazır rapor dosyası değil").arg(path);
        return false;
    }
    // A saved report is outside input like a template: every number must be
    // one that can be drawn.
    auto num = [&](const char *a) {
        // A missing attribute reads as 0. A value that is not a number, not finite, or beyond
        // ±100000 raises an XML error, which stops every readNextStartElement loop and makes load
        // fail; width="1e9" is refused.
        if (!x.attributes().hasAttribute(QLatin1String(a)))
            return 0.0;
        bool ok = false;
        const double v = x.attributes().value(QLatin1String(a)).toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::fabs(v) > 100000) {
            x.raiseError(QStringLiteral("Geçersiz sayı: %1=\"%2\"")
                             .arg(QLatin1String(a), x.attributes().value(QLatin1String(a))));
            return 0.0;
        }
        return v;
    };
    // A missing attribute gives an empty string.
    auto str = [&](const char *a) { return x.attributes().value(QLatin1String(a)).toString(); };
    // A count or an index: -1 when missing or not one.
    auto tam = [&](const char *a) {
        bool ok = false;
        const int v = x.attributes().value(QLatin1String(a)).toInt(&ok);
        // "3" gives 3; "-2", "abc" or a missing attribute give -1.
        return ok && v >= 0 ? v : -1;
    };
    QList<PreparedBand> bantlar;
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("Band")) {
            PreparedBand b;
            b.name = str("name");
            if (!bandTypeFromName(str("type"), &b.type))
                b.type = BandType::PageHeader; // a band of unknown kind is never data
            // The block may name a band written later in the file, so it is checked only after all
            // bands are read.
            b.block = tam("block");
            if (const QString t = str("summed"); !t.isEmpty())
                b.summedFields = t.split(u',');
            bantlar.append(b);
            x.skipCurrentElement();
        } else if (x.name() == QLatin1String("Image")) {
            // A non-numeric id is an error through num; a later Image with the same id replaces
            // the earlier one. Undecodable data gives a null image. readElementText consumes the
            // element, so no skip is needed.
            const int id = int(num("id"));
            images.insert(id,
                          QImage::fromData(QByteArray::fromBase64(x.readElementText().toLatin1())));
        } else if (x.name() == QLatin1String("Page")) {
            PreparedPage pg;
            pg.width = num("width");
            pg.height = num("height");
            // Every child element of a Page is read as an item, whatever its name.
            while (x.readNextStartElement()) {
                PreparedItem it;
                // A kind outside 0..2 becomes the nearest valid kind.
                it.kind = PreparedItem::Kind(qBound(0, int(num("kind")), 2));
                it.objectName = str("name");
                it.rect = QRectF(num("x"), num("y"), num("w"), num("h"));
                it.font.family = str("font");
                // A missing size reads as 0 and becomes 1.
                it.font.size = qBound(1.0, num("size"), 500.0);
                const int style = int(num("style"));
                it.font.bold = style & 1;
                it.font.italic = style & 2;
                it.font.underline = style & 4;
                const int align = int(num("align"));
                // Each part is clamped on its own: 21 gives horizontal 2 and vertical 1, and 45
                // gives horizontal 3 and vertical 2.
                it.hAlign = HAlign(qBound(0, align / 10, 3));
                it.vAlign = VAlign(qBound(0, align % 10, 2));
                it.wordWrap = str("wrap") == QLatin1String("1");
                it.frame = int(num("frame"));
                it.frameWidth = qBound(0.0, num("frameWidth"), 50.0);
                if (x.attributes().hasAttribute(QLatin1String("fill")))
                    it.fillColor = QColor::fromString(str("fill"));
                it.textColor = QColor::fromString(str("color"));
                // True unless the attribute is exactly "0", matching PreparedItem's default when
                // it is missing.
                it.keepAspect = str("keepAspect") != QLatin1String("0");
                if (x.attributes().hasAttribute(QLatin1String("image")))
                    it.image = images.value(int(num("image")));
                if (x.attributes().hasAttribute(QLatin1String("number"))) {
                    it.isNumber = true;
                    it.number = num("number");
                }
                it.band = tam("band");
                // save writes all bands before any page, so every band exists by now; an index
                // beyond them is treated as having no band.
                if (it.band >= bantlar.size())
                    it.band = -1;
                it.print = tam("print");
                // A missing or invalid count reads -1 through tam and becomes 0.
                it.expressions = qMax(0, tam("expressions"));
                it.field = str("field");
                it.currency = str("currency");
                // The value attribute must be taken before readElementText, which moves the reader
                // past the element and its attributes.
                const bool ayriDeger = x.attributes().hasAttribute(QLatin1String("value"));
                const QString deger = str("value");
                it.text = x.readElementText();
                it.value = ayriDeger ? deger : it.text;
                pg.items.append(it);
            }
            result.append(pg);
        } else {
            x.skipCurrentElement();
        }
    }
    // Raised number errors and malformed XML both end here; the report stays cleared.
    if (x.hasError()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, x.errorString());
        return false;
    }
    // A data band's block names a band that is there.
    for (PreparedBand &b : bantlar)
        if (b.block >= bantlar.size())
            b.block = -1;
    // Assigned only after a complete, error-free read.
    pages = result;
    bands = bantlar;
    return true;
}

} // namespace Rapor
