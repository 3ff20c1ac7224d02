#pragma once

// What the shipped templates share: the bands and blocks every family builds
// from (the company header, the title bar, column headers, data and total
// bands, the page footer) and the list template.

#include "listekolonu.h"
#include "reportmodel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace Sablon {

using namespace Rapor;

inline const QColor shade{QStringLiteral("#e6e6e6")};

class BandBuilder
{
    static constexpr int kEnFazlaNesne = 256;

    void ekle(const ReportObject &o)
    {
        if (m_band.objects.size() >= kEnFazlaNesne)
            qFatal("A band of the generator has more than %d objects", kEnFazlaNesne);
        m_band.objects.append(o);
    }

public:
    BandBuilder(const QString &name, BandType type, double height,
                const QString &source = QString())
    {
        m_band.name = name;
        m_band.type = type;
        m_band.height = height;
        m_band.dataSource = source;
        // The objects handed out are edited after later ones are added: the list must never
        // move them while the band is built.
        m_band.objects.reserve(kEnFazlaNesne);
    }

    ReportObject &text(const QString &name, double x, double y, double w, double h,
                       const QString &content, double size = 9)
    {
        ReportObject o;
        o.kind = ReportObject::Kind::Text;
        o.name = name;
        o.x = x;
        o.y = y;
        o.width = w;
        o.height = h;
        o.text = content;
        o.font.size = size;
        o.vAlign = VAlign::Center;
        ekle(o);
        return m_band.objects.last();
    }

    ReportObject &line(const QString &name, double x, double y, double w, double h = 0,
                       double width = 0.75)
    {
        ReportObject o;
        o.kind = ReportObject::Kind::Line;
        o.name = name;
        o.x = x;
        o.y = y;
        o.width = w;
        o.height = h;
        o.frameWidth = width;
        ekle(o);
        return m_band.objects.last();
    }

    ReportObject &picture(const QString &name, double x, double y, double w, double h,
                          const QString &field)
    {
        ReportObject o;
        o.kind = ReportObject::Kind::Picture;
        o.name = name;
        o.x = x;
        o.y = y;
        o.width = w;
        o.height = h;
        o.pictureField = field;
        ekle(o);
        return m_band.objects.last();
    }

    ReportBand &band() { return m_band; }

private:
    ReportBand m_band;
};

struct Column
{
    QString caption;
    QString field; // an expression when it starts with '['
    double width;
    enum Kind
    {
        Text,
        Date,
        Money,
        Center
    } kind;
};

QString f(const QString &source, const QString &field);

ReportObject &styleCell(ReportObject &o, Column::Kind kind);

// The company block at the top of a page: logo at the left, today's date at
// the top right, and beside the logo the name (up to two lines, so a long
// trade name is printed whole), the address (up to three lines), the phones
// and, on forms, the tax office and number. Returns where the block ends:
// the title bar goes there.
double companyHeader(BandBuilder &b, double width, bool withTaxNumbers = false);

ReportObject &titleBar(BandBuilder &b, double y, double width, const QString &title);

// The page number; with |zincir| also the record history's chain end as the
// window gives it (ZINCIR_SONU), so that every printed page carries it.
ReportBand pageFooter(double width, bool zincir = false);

ReportBand columnHeader(const QList<Column> &cols);

ReportBand dataBand(const QString &name, const QString &source, const QList<Column> &cols,
                    const QString &prefix);

// "Toplam" at the left and a sum under each named column.
// |currency| (an expression naming the currency of the sums) goes into the
// column of the field BIRIM when there is one, else after the last sum.
ReportBand totals(const QString &bandName, BandType type, const QString &caption,
                  const QString &source, const QString &dataBandName, const QList<Column> &cols,
                  const QStringList &summed, const QString &prefix, bool shaded,
                  const QString &currency = QString());

struct ListOptions
{
    QStringList headerLines;
    QList<Column> cols;
    QStringList summed;
    // The currency of the sums, printed beside them.
    QString currency;
    // Group conditions from the outside in, each with the band's objects.
    QList<ReportBand> groupHeaders;
    // The sums under each group of the first (outermost) group instead of once at the end.
    bool groupTotals = false;
};

ReportDefinition listTemplate(const QString &name, const QString &title, const ListOptions &o);

// The printed columns of a list's column definitions (those with a printed
// width), in their order (those printed first before the rest), and the
// fields summed under each block.
QList<Column> ListeSutunlari(const QList<ListeKolonu> &kolonlar);
QStringList ListeToplamlari(const QList<ListeKolonu> &kolonlar);

// The list template of a list's column definitions: |o| gives the rest, its
// columns and sums are those of the definitions.
ReportDefinition ListeSablonu(const QString &name, const QString &title,
                              const QList<ListeKolonu> &kolonlar, ListOptions o);

// A group that starts with each currency and prints nothing of its own: the
// rows carry their currency, and the group's sums close it.
ReportBand currencyGroup(const QString &bandName, const QString &source);

ReportBand shadedLine(const QString &bandName, BandType type, const QString &objectName,
                      const QString &caption, double width);

// A heading line of a group: the text on shade across the page.
ReportBand groupHeading(const QString &bandName, const QString &condition,
                        const QString &objectName, const QString &caption, double width);

} // namespace Sablon
