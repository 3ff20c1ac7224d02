#pragma once

#include "reportmodel.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace Rapor {

// A laid-out report: pages of positioned items with their final texts. This is
// what the preview shows, the printer prints and the exporters write. Geometry
// in millimetres from the paper's top-left corner.
struct PreparedItem
{
    enum class Kind
    {
        Text,
        Line,
        Picture
    };

    Kind kind = Kind::Text;
    QString objectName;
    QRectF rect; // Line: from topLeft to bottomRight
    QString text;
    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    int frame = 0;
    double frameWidth = 0.5; // points
    QColor fillColor;
    QColor textColor = Qt::black;
    QImage image;
    bool keepAspect = true;
    // The item printed a number (for spreadsheet export).
    bool isNumber = false;
    double number = 0;

    // Where the item came from, for the spreadsheet export: its band (an index
    // into PreparedReport::bands) and which printing of that band it belongs
    // to (counted through the report); -1 for an item made elsewhere.
    int band = -1;
    int print = -1;
    // How many expressions its text was made of; with one, the field it read
    // (the field's name, when the expression was a field) and the
    // expression's own text, without the words around it ("TL" of "Para
    // Birimi : TL").
    int expressions = 0;
    QString field;
    QString value;
    // An item of a data band's row: the currency of that row (its data
    // source's BIRIM), when the source has one.
    QString currency;
};

// A band of the template, as the pages were laid out from it.
struct PreparedBand
{
    QString name;
    BandType type = BandType::MasterData;
    // A header or footer of a data band: that data band (an index into
    // PreparedReport::bands); -1 for the others.
    int block = -1;
    // A data band: the fields the template sums over its rows.
    QStringList summedFields;
};

struct PreparedPage
{
    double width = 210;
    double height = 297;
    QList<PreparedItem> items;

    // The paper of this page for a printer: its size and orientation (a page
    // wider than high is the upright size turned to landscape), no margins.
    QPageLayout pageLayout() const;
};

class PreparedReport
{
public:
    QList<PreparedPage> pages;
    // The bands the items name; empty for a report made or loaded otherwise.
    QList<PreparedBand> bands;

    bool isEmpty() const { return pages.isEmpty(); }
    void clear()
    {
        pages.clear();
        bands.clear();
    }

    // Indexes of the text items on a page that contain |needle| (case-insensitive).
    QList<int> find(int page, const QString &needle) const;
    // Indexes of the text items on a page whose text does not fit in their
    // box as paintPage draws it (cut at a side, or lines beyond its height).
    QList<int> overflowing(int page) const;

    // A prepared report saved to a file and loaded again (XML, pictures inline).
    bool save(const QString &path, QString *error = nullptr) const;
    bool load(const QString &path, QString *error = nullptr);
};

// A template object as an item at |rect| (millimetres on the paper), with
// its styling and its text as written; the layout fills in text and picture.
PreparedItem itemFromObject(const ReportObject &object, const QRectF &rect);

// The one paint function for screen, printer, PDF, images and the designer. The painter's
// device coordinates are used as they are: |dotsPerMm| device units per
// millimetre, the page's top-left at |origin|. Text items whose index is in
// |highlighted| get a marker behind them.
void paintPage(QPainter *painter, const PreparedPage &page, double dotsPerMm,
               const QPointF &origin = QPointF(), const QList<int> &highlighted = {});
// Whether a text item's text fits in its box as paintPage draws it.
bool textFits(const PreparedItem &item);
// The height in millimetres a text item's text takes at its box's width, as
// paintPage draws it (0 for an empty text).
double textHeight(const PreparedItem &item);
// One item as paintPage draws it (the designer draws its objects so).
void paintItem(QPainter *painter, const PreparedItem &item, double dotsPerMm,
               const QPointF &origin = QPointF(), bool highlighted = false);

} // namespace Rapor
