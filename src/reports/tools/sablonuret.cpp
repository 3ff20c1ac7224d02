// Writes the templates the program ships into a folder:
//   kelvasa_sablon_uret <folder>
// The .fr3 files in Raporlar/ are this program's output; change the layouts
// here and run it again rather than editing the files by hand.

#include "reportmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace Rapor;

namespace {

// Builds every report template the program ships as a ReportDefinition in memory and saves each
// one as a .fr3 file in the folder named on the command line. Each template function fills its
// bands through BandBuilder, which hands back references to the objects it stores so callers can
// adjust them; the finished band is then copied into the page. Shared helpers lay out the
// recurring parts: companyHeader and titleBar for the top of a page, columnHeader, dataBand and
// totals for a table driven by a list of Column, and pageFooter for page numbers. Every position
// and size is a plain number, and bands go into a page's list in a fixed order per template. main
// builds all fourteen definitions first, then saves them one by one and stops at the first
// failure.
const QColor shade(QStringLiteral("#e6e6e6"));

// Wraps a field of a data source in the template's expression brackets: f("FirmaList", "ADRES")
// gives [FirmaList."ADRES"]. Cells and header lines built from a source and a bare field name go
// through it.
QString f(const QString &source, const QString &field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(source, field);
}

// Builds one band object by object. Each adding method fills a ReportObject, appends it and
// returns a reference to the stored copy, so callers can change alignment, frames or fonts
// afterwards. Those references stay valid only because the list never grows past the capacity
// reserved in the constructor, which ekle enforces.
class BandBuilder
{
    // The capacity reserved for each band and the largest object count ekle accepts. genelDurum's
    // MasterData1 holds 38 objects: the currency line, a caption and an amount for each of 13
    // figures, 9 counts and two charts.
    static constexpr int kEnFazlaNesne = 256;

    // Every object is added through here. At 256 objects it stops the program with qFatal, because
    // a further append could reallocate the list and leave the references already handed out
    // dangling.
    void ekle(const ReportObject &o)
    {
        if (m_band.objects.size() >= kEnFazlaNesne)
            qFatal("A band of the generator has more than %d objects", kEnFazlaNesne);
        m_band.objects.append(o);
    }

public:
    // Sets the band's name, type, height and data source. The source stays empty for page headers,
    // footers, group headers and other bands that are not bound to rows.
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

    // Adds a text object, vertically centred, with a font size of 9 unless given. Callers that
    // need top alignment, no wrapping, frames or shading change these on the returned reference.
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

    // Adds a line object. With the default h of 0 it has no height and runs w along; the last
    // argument becomes frameWidth, the stroke, and not the object's width.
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

    // Adds a picture whose pictureField is a source and field without brackets, such as
    // FirmaList."LOGO".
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

    // Returns the band being built by reference, so callers can set its height, condition or
    // flags. Callers copy it into a page only when done, because a copy taken earlier would not
    // see objects added later.
    ReportBand &band() { return m_band; }

private:
    ReportBand m_band;
};

// One table column: its header caption, its cell content, its width and its kind. columnHeader,
// dataBand and totals lay the columns side by side from x = 0 in list order, so a list's widths
// add up to the table width, which is 190 for most tables here.
struct Column
{
    QString caption;
    // An empty field leaves the column blank in dataBand, but the column still takes its width.
    QString field; // an expression when it starts with '['
    double width;
    // The kind decides the alignment and display format that styleCell gives the column's cells.
    enum Kind
    {
        Text,
        Date,
        Money,
        Center
    } kind;
};

// Applies a column kind to a cell. Money is right-aligned and gets the money display format shared
// by the templates; Date and Center are centred; Text keeps the builder's defaults. It returns the
// same object so a call can be chained.
ReportObject &styleCell(ReportObject &o, Column::Kind kind)
{
    switch (kind) {
    case Column::Money:
        o.hAlign = HAlign::Right;
        o.displayFormat = QStringLiteral("%2.2n");
        break;
    case Column::Date:
    case Column::Center:
        o.hAlign = HAlign::Center;
        break;
    case Column::Text:
        break;
    }
    return o;
}

// The company block at the top of a page: logo at the left, today's date at
// the top right, and beside the logo the name (up to two lines, so a long
// trade name is printed whole), the address (up to three lines), the phones
// and, on forms, the tax office and number. Returns where the block ends:
// the title bar goes there.
double companyHeader(BandBuilder &b, double width, bool withTaxNumbers = false)
{
    constexpr double left = 33;            // beside the logo
    constexpr double nameHeight = 10;      // two lines of 12 pt
    constexpr double addressHeight = 10.5; // three lines of 8.5 pt
    constexpr double lineHeight = 4;       // one line of 8.5 pt
    // The logo is 30 wide and 20 high at the top left. The text column starts at 33, which leaves
    // 3 between the logo and the text.
    b.picture(QStringLiteral("Logo"), 0, 0, 30, 20, QStringLiteral("FirmaList.\"LOGO\""));
    // The date box is 25 wide, flush with the right edge. The name stops 27 short of that edge
    // (width − 33 − 27), so there is a gap of 2 between the name and the date.
    auto &date = b.text(QStringLiteral("Tarih"), width - 25, 0, 25, 5, QStringLiteral("[Date]"), 9);
    date.hAlign = HAlign::Right;
    date.vAlign = VAlign::Top;
    // A short name sits on the address; a long one wraps upwards.
    auto &name = b.text(QStringLiteral("FirmaUnvani"), left, 0, width - left - 27, nameHeight,
                        f(QStringLiteral("FirmaList"), QStringLiteral("FIRMA_UNVANI")), 12);
    name.font.bold = true;
    name.vAlign = VAlign::Bottom;
    // The address starts half a unit under the name, at 10.5. The phone line follows at 21, and
    // the tax line, when asked for, follows at 25.
    double y = nameHeight + 0.5;
    auto &adres = b.text(QStringLiteral("FirmaAdres"), left, y, width - left, addressHeight,
                         f(QStringLiteral("FirmaList"), QStringLiteral("ADRES")), 8.5);
    adres.vAlign = VAlign::Top;
    y += addressHeight;
    // Phones and fax are kept on a single line (wordWrap off), as is the tax line below.
    b.text(QStringLiteral("FirmaTel"), left, y, width - left, lineHeight,
           QStringLiteral(
               "Tel : [FirmaList.\"TEL_1\"]  [FirmaList.\"TEL_2\"]  Faks : [FirmaList.\"FAKS\"] "),
           8.5)
        .wordWrap = false;
    y += lineHeight;
    if (withTaxNumbers) {
        b.text(QStringLiteral("FirmaVergi"), left, y, width - left, lineHeight,
               QStringLiteral("V.D. : [FirmaList.\"V_D\"]  V.No : [FirmaList.\"V_N\"]"), 8.5)
            .wordWrap = false;
        y += lineHeight;
    }
    // The block's end plus half a unit: 25.5 without tax numbers and 29.5 with them. Callers put
    // the title bar there and size their bands from this value.
    return y + 0.5;
}

// A bold, centred 12 pt title, 8 high across the page, ruled above and below with width 1. Callers
// start their next line at y + 9, one unit under the bar.
ReportObject &titleBar(BandBuilder &b, double y, double width, const QString &title)
{
    auto &t = b.text(QStringLiteral("Baslik"), 0, y, width, 8, title, 12);
    t.font.bold = true;
    t.hAlign = HAlign::Center;
    t.frame = FrameTop | FrameBottom;
    t.frameWidth = 1;
    return t;
}

// The page number; with |zincir| also the record history's chain end as the
// window gives it (ZINCIR_SONU), so that every printed page carries it.
ReportBand pageFooter(double width, bool zincir = false)
{
    // The band is 7 high; the page number sits at y 1, 6 high, at 8 pt, with a rule along its top.
    BandBuilder b(QStringLiteral("PageFooter1"), BandType::PageFooter, 7);
    // Without the chain end, the page number box spans the whole width, right-aligned. With it,
    // the box shrinks to the rightmost 30 and the chain end fills the width − 30 to its left.
    const double sayfaNo = zincir ? 30 : width;
    auto &t = b.text(QStringLiteral("SayfaNo"), width - sayfaNo, 1, sayfaNo, 6,
                     QStringLiteral("Sayfa [Page] / [TotalPages#]"), 8);
    t.hAlign = HAlign::Right;
    t.frame = FrameTop;
    if (zincir) {
        // At 6.5 pt and unwrapped, so a long chain value stays on the one footer line.
        auto &z = b.text(QStringLiteral("ZincirSonu"), 0, 1, width - sayfaNo, 6,
                         QStringLiteral("[ZINCIR_SONU]"), 6.5);
        z.wordWrap = false;
        z.frame = FrameTop;
    }
    return b.band();
}

// Column captions, bold and centred, each over its column's width and underlined at width 1. The
// objects are named Sutun1, Sutun2 and so on in column order. hatirlatma reuses this band as a
// group header after shifting it.
ReportBand columnHeader(const QList<Column> &cols)
{
    BandBuilder b(QStringLiteral("ColumnHeader1"), BandType::ColumnHeader, 7);
    double x = 0;
    int i = 1;
    for (const Column &c : cols) {
        auto &t = b.text(QStringLiteral("Sutun%1").arg(i++), x, 1, c.width, 6, c.caption, 9);
        t.font.bold = true;
        t.hAlign = HAlign::Center;
        t.frame = FrameBottom;
        t.frameWidth = 1;
        x += c.width;
    }
    return b.band();
}

// One row of cells per record of source. Each column that has a field gets a text cell 5 high at
// 8.5 pt, unwrapped and styled by its kind. A field starting with '[' is used as the whole
// expression; any other field is wrapped with f.
ReportBand dataBand(const QString &name, const QString &source, const QList<Column> &cols,
                    const QString &prefix)
{
    BandBuilder b(name, BandType::MasterData, 5, source);
    double x = 0;
    for (const Column &c : cols) {
        // A column with an empty field makes no object, but x still moves on by its width, so the
        // cells after it stay under their captions. tahLis relies on this when it indexes the
        // objects of its down-payment band.
        if (!c.field.isEmpty()) {
            const QString content =
                c.field.startsWith(QLatin1Char('[')) ? c.field : f(source, c.field);
            // Cell names are the prefix plus the field with only its first letter in upper case:
            // "Tah" and VADE_TARIHI give TahVade_tarihi. An expression column is named prefix +
            // "Sira", so a band keeps distinct names only while it has one such column.
            auto &t = b.text(prefix + (c.field.startsWith(QLatin1Char('['))
                                           ? QStringLiteral("Sira")
                                           : c.field.left(1) + c.field.mid(1).toLower()),
                             x, 0, c.width, 5, content, 8.5);
            styleCell(t, c.kind);
            t.wordWrap = false;
        }
        x += c.width;
    }
    return b.band();
}

// "Toplam" at the left and a sum under each named column.
// |currency| (an expression naming the currency of the sums) goes into the
// column of the field BIRIM when there is one, else after the last sum.
ReportBand totals(const QString &bandName, BandType type, const QString &caption,
                  const QString &source, const QString &dataBandName, const QList<Column> &cols,
                  const QStringList &summed, const QString &prefix, bool shaded,
                  const QString &currency = QString())
{
    BandBuilder b(bandName, type, 7);
    // captionWidth adds up the columns before the first summed one, so the right-aligned "Toplam"
    // caption ends where the sums begin. For vadeLis this is 21 + 21 + 18 = 60; with nothing
    // summed it is the whole table.
    double x = 0, captionWidth = 0;
    for (const Column &c : cols) {
        if (summed.contains(c.field))
            break;
        captionWidth += c.width;
    }
    auto &cap = b.text(prefix + QStringLiteral("Baslik"), 0, 1, captionWidth, 6, caption, 9);
    cap.font.bold = true;
    cap.hAlign = HAlign::Right;
    if (shaded)
        cap.fillColor = shade;
    // Each summed column gets a SUM of its field over the data band's rows, for example
    // [SUM(<SorList."TUTAR">,MasterData1)], in bold money style with a top rule. Other columns
    // only move x on. Only bare field names can match summed, so an expression column is never
    // summed.
    for (const Column &c : cols) {
        if (summed.contains(c.field)) {
            auto &t = b.text(
                prefix + c.field.left(1) + c.field.mid(1).toLower(), x, 1, c.width, 6,
                QStringLiteral("[SUM(<%1.\"%2\">,%3)]").arg(source, c.field, dataBandName), 9);
            styleCell(t, Column::Money);
            t.font.bold = true;
            t.frame = FrameTop;
            if (shaded)
                t.fillColor = shade;
        }
        x += c.width;
    }
    // The loop finds where the currency goes. cx stops at the left edge of a BIRIM column and cw
    // takes that column's width. Without a BIRIM column the loop runs to the end, cw stays 0, and
    // after holds the right edge of the last summed column.
    if (!currency.isEmpty()) {
        double cx = 0, cw = 0, after = 0;
        for (const Column &c : cols) {
            if (c.field == QLatin1String("BIRIM")) {
                cw = c.width;
                break;
            }
            cx += c.width;
            if (summed.contains(c.field))
                after = cx;
        }
        // Examples: in vadeLis, BIRIM is found at 138 with width 12, so the currency fills that
        // cell, centred and ruled. With analysisColumns there is no BIRIM, after is 138 (the right
        // edge of KALAN), and the currency goes at 139, 20 wide, left-aligned.
        const bool ownColumn = cw > 0;
        auto &t = b.text(prefix + QStringLiteral("Birim"), ownColumn ? cx : after + 1, 1,
                         ownColumn ? cw : 20, 6, currency, 9);
        t.font.bold = true;
        t.hAlign = ownColumn ? HAlign::Center : HAlign::Left;
        t.wordWrap = false;
        if (ownColumn)
            t.frame = FrameTop;
        if (shaded)
            t.fillColor = shade;
    }
    return b.band();
}

// The settings listTemplate varies between the lists built on it: vadeLis, musAnaliz and
// takAnaliz.
struct ListOptions
{
    // Lines printed under the title, each 5.5 high at 10 pt and unwrapped; each line makes the
    // page header 5.5 taller.
    QStringList headerLines;
    // The table's columns, shared by the column header, the rows and the totals.
    QList<Column> cols;
    // The fields of cols to sum, matched by totals against each column's field.
    QStringList summed;
    // The currency of the sums, printed beside them.
    QString currency;
    // Group conditions from the outside in, each with the band's objects.
    QList<ReportBand> groupHeaders;
    // The sums under each group of the first (outermost) group instead of once at the end.
    bool groupTotals = false;
};

// Builds the shared list layout on one page, in this order: page header (company block, title bar,
// header lines), column header, any group headers, the rows of SorList, the totals and the page
// footer. The totals band is GroupFooter1 when groupTotals is set and ReportSummary1 otherwise.
// Either way it sums MasterData1, and its object names begin with "Toplam".
ReportDefinition listTemplate(const QString &name, const QString &title, const ListOptions &o)
{
    ReportDefinition d;
    d.name = name;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // Created with height 0, because the real height depends on where the company block ends.
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // For example, musAnaliz has three header lines: 25.5 + 9 + 3 × 5.5 + 1 = 52, so the last line
    // ends 1 above the band's bottom.
    h.band().height = headerTop + 9 + o.headerLines.size() * 5.5 + 1;
    titleBar(h, headerTop, w, title);
    for (int i = 0; i < o.headerLines.size(); ++i) {
        auto &t = h.text(QStringLiteral("BaslikSatir%1").arg(i + 1), 0, headerTop + 9 + i * 5.5, w,
                         5.5, o.headerLines.at(i), 10);
        t.wordWrap = false;
    }
    p.bands.append(h.band());
    p.bands.append(columnHeader(o.cols));
    // Group headers go between the column header and the rows, in the order the caller lists them
    // (outermost first, as ListOptions asks).
    for (const ReportBand &g : o.groupHeaders)
        p.bands.append(g);
    p.bands.append(
        dataBand(QStringLiteral("MasterData1"), QStringLiteral("SorList"), o.cols, QString()));
    p.bands.append(
        totals(o.groupTotals ? QStringLiteral("GroupFooter1") : QStringLiteral("ReportSummary1"),
               o.groupTotals ? BandType::GroupFooter : BandType::ReportSummary,
               QStringLiteral("Toplam"), QStringLiteral("SorList"), QStringLiteral("MasterData1"),
               o.cols, o.summed, QStringLiteral("Toplam"), false, o.currency));
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

// A group that starts with each currency and prints nothing of its own: the
// rows carry their currency, and the group's sums close it.
ReportBand currencyGroup(const QString &bandName, const QString &source)
{
    // Height 0 and no objects: the band only breaks the rows at each change of source's BIRIM.
    BandBuilder g(bandName, BandType::GroupHeader, 0);
    g.band().condition = QStringLiteral("%1.\"BIRIM\"").arg(source);
    return g.band();
}

// The columns of the customer analysis, 190 wide in all. musAnaliz uses them unchanged; vadeLis
// spells out the same columns plus a Birim column of 12, with Açıklama narrowed from 52 to 40 to
// keep 190.
const QList<Column> analysisColumns = {
    {QStringLiteral("Kayıt Tar."), QStringLiteral("KAYIT_TARIHI"), 21, Column::Date},
    {QStringLiteral("Vade Tar."), QStringLiteral("VADE_TARIHI"), 21, Column::Date},
    {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 18, Column::Center},
    {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 26, Column::Money},
    {QStringLiteral("Ödenen"), QStringLiteral("TAHSIL"), 26, Column::Money},
    {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 26, Column::Money},
    {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 52, Column::Text},
};

ReportDefinition vadeLis()
{
    // The list spans every customer and currency: the notes of each currency
    // come together and close with that currency's totals; within it each
    // voucher's notes come under its customer's name.
    BandBuilder g(QStringLiteral("GroupHeader2"), BandType::GroupHeader, 6.5);
    // The inner group breaks at each voucher (FIS_NO) and prints the customer's name bold and
    // unwrapped across 190, in a band 6.5 high.
    g.band().condition = QStringLiteral("SorList.\"FIS_NO\"");
    auto &t = g.text(QStringLiteral("GrupMusteri"), 0, 1, 190, 5.5,
                     QStringLiteral("[SorList.\"CARI_ADI\"]"), 9);
    t.font.bold = true;
    t.wordWrap = false;
    ListOptions o;
    o.headerLines = {QStringLiteral("Ödenmemiş senetlerin vade listesi"),
                     QStringLiteral("Vade Tarihi : [VADE_TARIHI]  ([VADE_SECIMI])")};
    o.cols = {
        {QStringLiteral("Kayıt Tar."), QStringLiteral("KAYIT_TARIHI"), 21, Column::Date},
        {QStringLiteral("Vade Tar."), QStringLiteral("VADE_TARIHI"), 21, Column::Date},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 18, Column::Center},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 26, Column::Money},
        {QStringLiteral("Ödenen"), QStringLiteral("TAHSIL"), 26, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 26, Column::Money},
        {QStringLiteral("Birim"), QStringLiteral("BIRIM"), 12, Column::Center},
        {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 40, Column::Text},
    };
    // The sums go under Tutar, Ödenen and Kalan. The caption fills the 60 of the two date columns
    // and the installment column before them.
    o.summed = {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"), QStringLiteral("KALAN")};
    // Each group's total prints the rows' own currency, in the Birim column at 138.
    o.currency = QStringLiteral("[SorList.\"BIRIM\"]");
    // The currency group comes first and the voucher group inside it. With groupTotals set, the
    // sums sit under each group of the outer, currency group.
    o.groupHeaders = {currencyGroup(QStringLiteral("GroupHeader1"), QStringLiteral("SorList")),
                      g.band()};
    o.groupTotals = true;
    return listTemplate(QStringLiteral("VadeLis"), QStringLiteral("VADESİ GELEN SENETLER"), o);
}

// The analyses list one currency at a time: it is named in the heading and
// beside the totals.
ReportDefinition musAnaliz()
{
    ListOptions o;
    o.headerLines = {QStringLiteral("Sayın : [SorList.\"CARI_ADI\"]"),
                     QStringLiteral("[SEKIL] taksitlerinizin listesi aşağıdadır.."),
                     QStringLiteral("Para Birimi : [PARA_BIRIMI]")};
    o.cols = analysisColumns;
    o.summed = {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"), QStringLiteral("KALAN")};
    // PARA_BIRIMI is written without a source, as in the third header line. With no Birim column,
    // totals prints it after the Kalan sum.
    o.currency = QStringLiteral("[PARA_BIRIMI]");
    return listTemplate(QStringLiteral("MusAnaliz"),
                        QStringLiteral("MÜŞTERİYE ÖZEL TAKSİT ANALİZİ"), o);
}

// Installments of every customer in one currency. Unlike musAnaliz, the customer's name is the
// first column and there is no record date or installment number, so the total caption spans 52 +
// 21 = 73 and the currency lands at 152.
ReportDefinition takAnaliz()
{
    ListOptions o;
    o.headerLines = {QStringLiteral("[SEKIL] taksitlerin listesi aşağıdadır.."),
                     QStringLiteral("Para Birimi : [PARA_BIRIMI]")};
    o.cols = {
        {QStringLiteral("Müşteri Adı"), QStringLiteral("CARI_ADI"), 52, Column::Text},
        {QStringLiteral("Vade Tar."), QStringLiteral("VADE_TARIHI"), 21, Column::Date},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 26, Column::Money},
        {QStringLiteral("Ödenen"), QStringLiteral("TAHSIL"), 26, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 26, Column::Money},
        {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 39, Column::Text},
    };
    o.summed = {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"), QStringLiteral("KALAN")};
    o.currency = QStringLiteral("[PARA_BIRIMI]");
    return listTemplate(QStringLiteral("TakAnaliz"), QStringLiteral("TAKSİT ANALİZİ"), o);
}

// A band 7 high with one bold 9.5 pt caption on shade, 6 high, across the given width. tahLis uses
// it for data headers; through groupHeading, ekstre and geciken use it for group headers.
ReportBand shadedLine(const QString &bandName, BandType type, const QString &objectName,
                      const QString &caption, double width)
{
    BandBuilder b(bandName, type, 7);
    auto &t = b.text(objectName, 0, 1, width, 6, caption, 9.5);
    t.font.bold = true;
    t.fillColor = shade;
    return b.band();
}

// The collections list: the collections from RapLis, their per-currency totals, the down payments
// from Rap1Lis and their totals, then the grand totals, all as bands of one page in that order.
ReportDefinition tahLis()
{
    ReportDefinition d;
    d.name = QStringLiteral("TahLis");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // The S.No column holds the expression [Line#], so dataBand names its cells TahSira and
    // PesSira. The widths add up to 190.
    const QList<Column> cols = {
        {QStringLiteral("S.No"), QStringLiteral("[Line#]"), 12, Column::Center},
        {QStringLiteral("Vade Tar."), QStringLiteral("VADE_TARIHI"), 22, Column::Date},
        {QStringLiteral("Tah.Tarihi"), QStringLiteral("TARIH"), 22, Column::Date},
        {QStringLiteral("Makbuz No"), QStringLiteral("MAKBUZ_NO"), 24, Column::Center},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 28, Column::Money},
        {QStringLiteral("Birim"), QStringLiteral("BIRIM"), 12, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 18, Column::Center},
        {QStringLiteral("Müşteri Ünvanı"), QStringLiteral("CARI_ADI"), 52, Column::Text},
    };
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // The page header has a single header line: headerTop + 9 + 5.5 + 1, which is 41 for a company
    // block ending at 25.5.
    h.band().height = headerTop + 9 + 5.5 + 1;
    titleBar(h, headerTop, w, QStringLiteral("TAHSİLAT LİSTESİ"));
    h.text(QStringLiteral("BaslikSatir1"), 0, headerTop + 9, w, 5.5,
           QStringLiteral("Tarih Aralığı : [TARIH_ARALIGI]"), 10)
        .wordWrap = false;
    p.bands.append(h.band());
    p.bands.append(columnHeader(cols));

    // The rows come currency by currency; after each block its total, one
    // line per currency, from the program's per-currency totals (ToplamList),
    // so a currency with nothing in a block still says 0,00.
    auto totalLine = [&](const QString &bandName, const QString &caption, const QString &field,
                         const QString &prefix, const QString &sumName, bool shaded, double y,
                         double height, double size) {
        // Each total line is a MasterData band of its own over ToplamList, so it prints once per
        // ToplamList record. The field argument picks which of that record's totals is shown.
        BandBuilder b(bandName, BandType::MasterData, height, QStringLiteral("ToplamList"));
        // The caption spans 0 to 80, the sum 80 to 108 and the unit 108 to 120. These match the
        // Tutar (80, 28 wide) and Birim (108, 12 wide) columns above, so each figure sits under
        // its column. Each object is height − y high, ending at the band's bottom.
        auto &cap = b.text(prefix + QStringLiteral("Baslik"), 0, y, 80, height - y, caption, size);
        cap.font.bold = true;
        cap.hAlign = HAlign::Right;
        auto &sum = b.text(sumName, 80, y, 28, height - y,
                           QStringLiteral("[ToplamList.\"%1\"]").arg(field), size);
        styleCell(sum, Column::Money);
        sum.font.bold = true;
        auto &birim = b.text(prefix + QStringLiteral("Birim"), 108, y, 12, height - y,
                             QStringLiteral("[ToplamList.\"BIRIM\"]"), size);
        birim.font.bold = true;
        birim.hAlign = HAlign::Center;
        birim.wordWrap = false;
        // Shaded lines fill all three objects. The unshaded line, the grand total, rules the sum
        // and the unit above and below at width 1 and leaves the caption bare.
        for (ReportObject *o : {&cap, &sum, &birim}) {
            if (shaded) {
                o->fillColor = shade;
            } else if (o != &cap) {
                o->frame = FrameTop | FrameBottom;
                o->frameWidth = 1;
            }
        }
        // Shaded lines also rule the sum and the unit along their tops; the caption gets no rule.
        if (shaded)
            sum.frame = birim.frame = FrameTop;
        return b.band();
    };

    p.bands.append(shadedLine(QStringLiteral("DataHeader1"), BandType::DataHeader,
                              QStringLiteral("TahBaslik"), QStringLiteral("Tahsilat Listesi"), w));
    // The collection rows from RapLis, with cell names prefixed "Tah".
    p.bands.append(dataBand(QStringLiteral("MasterData1"), QStringLiteral("RapLis"), cols,
                            QStringLiteral("Tah")));
    // A shaded line at y 1 in a band 7 high, at 9 pt. The grand total further down uses y 2 in a
    // band 9 high, at 10 pt, so its objects are 7 high.
    p.bands.append(totalLine(QStringLiteral("MasterData2"), QStringLiteral("Tahsilat Toplam"),
                             QStringLiteral("TAHSILAT"), QStringLiteral("TahToplam"),
                             QStringLiteral("TahToplamTutar"), true, 1, 7, 9));

    // Down payments: the due date stands in the collection date column, the
    // receipt column stays empty and the collected part is the amount.
    QList<Column> pes = cols;
    // Column 2 shows the due date, column 3 gets no cell, and column 4 shows TAHSIL. The captions
    // stay those of the shared column header.
    pes[2].field = QStringLiteral("VADE_TARIHI");
    pes[3].field.clear();
    pes[4].field = QStringLiteral("TAHSIL");
    p.bands.append(shadedLine(QStringLiteral("DataHeader2"), BandType::DataHeader,
                              QStringLiteral("PesBaslik"), QStringLiteral("Peşinat Listesi"), w));
    ReportBand pesData = dataBand(QStringLiteral("MasterData3"), QStringLiteral("Rap1Lis"), pes,
                                  QStringLiteral("Pes"));
    // Columns 1 and 2 now both hold VADE_TARIHI, so dataBand names both cells PesVade_tarihi.
    // Object 2 is column 2's cell, because the skipped column 3 comes after it, and renaming it
    // keeps the band's names distinct.
    pesData.objects[2].name = QStringLiteral("PesTahTarihi");
    p.bands.append(pesData);
    p.bands.append(totalLine(QStringLiteral("MasterData4"), QStringLiteral("Paşinat Toplam"),
                             QStringLiteral("PESINAT"), QStringLiteral("PesToplam"),
                             QStringLiteral("PesToplamTahsil"), true, 1, 7, 9));

    // The grand total, one line per currency: its collections and down payments.
    p.bands.append(totalLine(QStringLiteral("MasterData5"), QStringLiteral("Genel Toplam"),
                             QStringLiteral("GENEL"), QStringLiteral("Genel"),
                             QStringLiteral("GenelToplam"), false, 2, 9, 10));
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

// The owner's summary on one page: per currency a block of figures beside
// its two charts (pictures the window draws), then the customers most in
// arrears.
ReportDefinition genelDurum()
{
    ReportDefinition d;
    d.name = QStringLiteral("GenelDurum");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // Every figure and both charts come from OzetList, so the MasterData1 block repeats for each
    // of its records, one per currency.
    const QString o = QStringLiteral("OzetList");

    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // The page header is headerTop + 9 + 5.5 + 2, which is 42 for a company block ending at 25.5.
    h.band().height = headerTop + 9 + 5.5 + 2;
    titleBar(h, headerTop, w, QStringLiteral("GENEL DURUM"));
    h.text(QStringLiteral("BaslikSatir1"), 0, headerTop + 9, w, 5.5,
           QStringLiteral("[DURUM_TARIHI] tarihi itibarıyla"), 10)
        .wordWrap = false;
    p.bands.append(h.band());

    // One block per currency.
    const double satir = 4.3, ust = 7.5;
    // A caption of nullptr is the field's own caption field (field +
    // "_BASLIK"): it names the day ("Bugün vadesi gelen", or "O gün vadesi
    // gelen" on a day in the past).
    struct Figure
    {
        // Read with fromUtf8, so a caption can hold Turkish letters; the leading spaces indent the
        // age bands under "Vadesi geçmiş".
        const char *caption;
        const char *field; // the count is field + "_ADET" unless counted is false
        // True for the nine figures that show a count at x 40; the collection and penalty figures
        // print only an amount.
        bool counted;
        // Makes both the caption and the amount bold; only the two headline totals use it.
        bool bold;
    } figures[] = {
        {"Toplam açık", "ACIK", true, true},     {"Vadesi geçmiş", "GECIKMIS", true, true},
        {"   1-30 gün", "YAS1", true, false},    {"   31-60 gün", "YAS2", true, false},
        {"   61-90 gün", "YAS3", true, false},   {"   90 günden fazla", "YAS4", true, false},
        {nullptr, "BUGUN", true, false},         {nullptr, "BU_HAFTA", true, false},
        {nullptr, "BU_AY", true, false},         {nullptr, "TAHSIL_BUGUN", false, false},
        {nullptr, "TAHSIL_BU_AY", false, false}, {nullptr, "TAHSIL_GECEN_AY", false, false},
        {nullptr, "CEZA_BU_AY", false, false},
    };
    // Thirteen figures, each a row 4.3 high, starting at 7.5 under the currency line. The charts
    // are as tall as the rows plus 1: 13 × 4.3 + 1 = 56.9, and the band is 7.5 + 56.9 + 2 = 66.4.
    const int count = int(std::size(figures));
    const double chartTop = ust, chartHeight = count * satir + 1;
    BandBuilder m(QStringLiteral("MasterData1"), BandType::MasterData, ust + chartHeight + 2, o);
    // The currency heading: on shade, ruled above and below, full width at 11 pt, in the band's
    // first 6.5.
    auto &birim = m.text(QStringLiteral("Birim"), 0, 0, w, 6.5, f(o, QStringLiteral("BIRIM")), 11);
    birim.font.bold = true;
    birim.fillColor = shade;
    birim.frame = FrameTop | FrameBottom;
    for (int i = 0; i < count; ++i) {
        const Figure &fig = figures[i];
        const QString field = QString::fromLatin1(fig.field);
        // The name stem comes from the field: TAHSIL_BUGUN gives Tahsil_bugun, so that figure's
        // objects are BaslikTahsil_bugun and TutarTahsil_bugun. The fields all differ, so the
        // names do too.
        const QString stem = field.left(1) + field.mid(1).toLower();
        const double y = ust + i * satir;
        // The caption column runs 0 to 40, the count 40 to 54 and the amount 54 to 80, which
        // leaves 2 before the charts at 82.
        auto &cap = m.text(QStringLiteral("Baslik") + stem, 0, y, 40, satir,
                           fig.caption ? QString::fromUtf8(fig.caption)
                                       : f(o, field + QStringLiteral("_BASLIK")),
                           8.5);
        cap.wordWrap = false;
        cap.font.bold = fig.bold;
        if (fig.counted) {
            auto &n = m.text(QStringLiteral("Adet") + stem, 40, y, 14, satir,
                             QStringLiteral("[%1.\"%2_ADET\"]").arg(o, field), 8.5);
            n.hAlign = HAlign::Right;
            n.wordWrap = false;
        }
        auto &v = m.text(QStringLiteral("Tutar") + stem, 54, y, 26, satir, f(o, field), 8.5);
        styleCell(v, Column::Money);
        v.wordWrap = false;
        v.font.bold = fig.bold;
    }
    // The two charts share the space right of 82, with 2 between them. The second ends at 82 + 2 ×
    // chartWidth + 2, which is exactly w; with w = 190 each chart is 53 wide.
    const double chartWidth = (w - 82) / 2 - 1;
    m.picture(QStringLiteral("GrafikGecmis"), 82, chartTop, chartWidth, chartHeight,
              QStringLiteral("OzetList.\"GRAFIK_GECMIS\""));
    m.picture(QStringLiteral("GrafikGelecek"), 82 + chartWidth + 2, chartTop, chartWidth,
              chartHeight, QStringLiteral("OzetList.\"GRAFIK_GELECEK\""));
    p.bands.append(m.band());

    // The customers most in arrears.
    const QList<Column> cols = {
        {QStringLiteral("Birim"), QStringLiteral("BIRIM"), 14, Column::Center},
        {QStringLiteral("Müşteri Adı"), QStringLiteral("CARI_ADI"), 62, Column::Text},
        {QStringLiteral("Telefon"), QStringLiteral("TELEFON"), 60, Column::Text},
        {QStringLiteral("Geciken Tutar"), QStringLiteral("GECIKMIS"), 30, Column::Money},
        {QStringLiteral("En Eski Vade"), QStringLiteral("EN_ESKI_VADE"), 24, Column::Date},
    };
    // The band is 15 high: the shaded title at 2 to 8 and the captions at 8.5 to 14.5. The
    // captions are built here instead of with columnHeader so that they share a band with the
    // title.
    BandBuilder gh(QStringLiteral("DataHeader2"), BandType::DataHeader, 15);
    auto &gb = gh.text(QStringLiteral("GecikenBaslik"), 0, 2, w, 6,
                       QStringLiteral("En Çok Geciken Müşteriler"), 9.5);
    gb.font.bold = true;
    gb.fillColor = shade;
    double x = 0;
    int i = 1;
    for (const Column &c : cols) {
        auto &t =
            gh.text(QStringLiteral("GecikenSutun%1").arg(i++), x, 8.5, c.width, 6, c.caption, 9);
        t.font.bold = true;
        t.hAlign = HAlign::Center;
        t.frame = FrameBottom;
        x += c.width;
    }
    p.bands.append(gh.band());
    // The rows of GecikenList, named with the prefix "Geciken", as in GecikenCari_adi. The columns
    // add up to 190.
    p.bands.append(dataBand(QStringLiteral("MasterData2"), QStringLiteral("GecikenList"), cols,
                            QStringLiteral("Geciken")));
    // This footer carries the chain end, because genelDurum asks for it.
    p.bands.append(pageFooter(w, true));
    d.pages.append(p);
    return d;
}

// ---------------------------------------------------------------- accounts

// A heading line of a group: the text on shade across the page.
ReportBand groupHeading(const QString &bandName, const QString &condition,
                        const QString &objectName, const QString &caption, double width)
{
    ReportBand b = shadedLine(bandName, BandType::GroupHeader, objectName, caption, width);
    b.condition = condition;
    return b;
}

// The customer's statement of account: a block per currency, each line with
// its running balance, the block's totals and closing balance under it.
ReportDefinition ekstre()
{
    ReportDefinition d;
    d.name = QStringLiteral("Ekstre");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // Every row, group condition and sum of the statement reads EkstreList.
    const QString src = QStringLiteral("EkstreList");
    const QList<Column> cols = {
        {QStringLiteral("Tarih"), QStringLiteral("TARIH"), 19, Column::Date},
        {QStringLiteral("İşlem"), QStringLiteral("ISLEM"), 27, Column::Text},
        {QStringLiteral("Belge No"), QStringLiteral("BELGE_NO"), 18, Column::Center},
        {QStringLiteral("Senet"), QStringLiteral("SENET"), 24, Column::Text},
        {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 34, Column::Text},
        {QStringLiteral("Borç"), QStringLiteral("BORC"), 22, Column::Money},
        {QStringLiteral("Alacak"), QStringLiteral("ALACAK"), 22, Column::Money},
        {QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 24, Column::Money},
    };
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // The two header lines sit at headerTop + 9 and + 14.5, each 5.5 high, so the band is 9 + 11 +
    // 1 past the block's end: 46.5.
    h.band().height = headerTop + 9 + 11 + 1;
    titleBar(h, headerTop, w, QStringLiteral("CARİ HESAP EKSTRESİ"));
    auto &musteri = h.text(QStringLiteral("BaslikSatir1"), 0, headerTop + 9, w, 5.5,
                           QStringLiteral("Sayın : [CariList.\"CARI_ADI\"]"), 10);
    musteri.font.bold = true;
    musteri.wordWrap = false;
    h.text(QStringLiteral("BaslikSatir2"), 0, headerTop + 14.5, w, 5.5,
           QStringLiteral("Tarih Aralığı : [TARIH_ARALIGI]"), 10)
        .wordWrap = false;
    p.bands.append(h.band());
    p.bands.append(columnHeader(cols));
    // Groups on EkstreList."BIRIM", so each currency's block opens with a shaded line naming it.
    p.bands.append(groupHeading(QStringLiteral("GroupHeader1"), src + QStringLiteral(".\"BIRIM\""),
                                QStringLiteral("BirimBaslik"),
                                QStringLiteral("Para Birimi : [EkstreList.\"BIRIM\"]"), w));
    p.bands.append(dataBand(QStringLiteral("MasterData1"), src, cols, QString()));
    // Sums of Borç and Alacak under a 122 wide caption that reads the currency and then "Toplam".
    // No currency argument is passed, so the band's last object is the Alacak sum, which the next
    // step copies.
    ReportBand toplam = totals(
        QStringLiteral("GroupFooter1"), BandType::GroupFooter,
        QStringLiteral("[EkstreList.\"BIRIM\"] Toplam"), src, QStringLiteral("MasterData1"), cols,
        {QStringLiteral("BORC"), QStringLiteral("ALACAK")}, QStringLiteral("Toplam"), true);
    // The block's closing balance: the balance of its last line.
    ReportObject bakiye = toplam.objects.last();
    // The copy of the Alacak sum (x 144, width 22) keeps its bold money style, top rule and shade.
    // It moves one column right to 166 and takes Bakiye's width of 24, and its text becomes the
    // plain field instead of a SUM.
    bakiye.name = QStringLiteral("ToplamBakiye");
    bakiye.x += cols.at(6).width;
    bakiye.width = cols.at(7).width;
    bakiye.text = f(src, QStringLiteral("BAKIYE"));
    toplam.objects.append(bakiye);
    // Made 10 high instead of the 7 that totals gives.
    toplam.height = 10;
    p.bands.append(toplam);
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

// The calling list of the overdue follow-up: a block per currency.
ReportDefinition geciken()
{
    ReportDefinition d;
    d.name = QStringLiteral("Geciken");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    const QString src = QStringLiteral("GecikenList");
    const QList<Column> cols = {
        {QStringLiteral("Müşteri Adı"), QStringLiteral("CARI_ADI"), 44, Column::Text},
        {QStringLiteral("Telefon"), QStringLiteral("TEL1"), 26, Column::Text},
        {QStringLiteral("Cep Telefonu"), QStringLiteral("CEP_TEL"), 26, Column::Text},
        {QStringLiteral("Senet"), QStringLiteral("ADET"), 11, Column::Center},
        {QStringLiteral("En Eski Vade"), QStringLiteral("EN_ESKI_VADE"), 24, Column::Date},
        {QStringLiteral("Gün"), QStringLiteral("GUN"), 10, Column::Center},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 26, Column::Money},
        {QStringLiteral("Ceza"), QStringLiteral("CEZA"), 23, Column::Money},
    };
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // Two header lines: the date line at headerTop + 9 and the filter line at + 14.5, the second
    // at 9 pt.
    h.band().height = headerTop + 9 + 11 + 1;
    titleBar(h, headerTop, w, QStringLiteral("GECİKEN ÖDEMELER"));
    h.text(QStringLiteral("BaslikSatir1"), 0, headerTop + 9, w, 5.5,
           QStringLiteral("[LISTE_TARIHI] tarihinde vadesi geçmiş senedi olan müşteriler"), 10)
        .wordWrap = false;
    h.text(QStringLiteral("BaslikSatir2"), 0, headerTop + 14.5, w, 5.5, QStringLiteral("[FILTRE]"),
           9)
        .wordWrap = false;
    p.bands.append(h.band());
    p.bands.append(columnHeader(cols));
    // Groups on GecikenList."BIRIM", so each currency gets its own block and its own totals.
    p.bands.append(groupHeading(QStringLiteral("GroupHeader1"), src + QStringLiteral(".\"BIRIM\""),
                                QStringLiteral("BirimBaslik"),
                                QStringLiteral("Para Birimi : [GecikenList.\"BIRIM\"]"), w));
    p.bands.append(dataBand(QStringLiteral("MasterData1"), src, cols, QString()));
    // Sums of Tutar and Ceza. The caption covers the six columns before Tutar, 141 wide.
    p.bands.append(totals(
        QStringLiteral("GroupFooter1"), BandType::GroupFooter,
        QStringLiteral("[GecikenList.\"BIRIM\"] Toplam"), src, QStringLiteral("MasterData1"), cols,
        {QStringLiteral("TUTAR"), QStringLiteral("CEZA")}, QStringLiteral("Toplam"), true));
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

// The reminder letter: one page per customer, his overdue notes per currency
// with their total, between a polite request and the shop's greeting. The
// texts are the shop's to change in the designer.
ReportDefinition hatirlatma()
{
    ReportDefinition d;
    d.name = QStringLiteral("Hatirlatma");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    const QString src = QStringLiteral("HatirlatmaList");
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    // With tax numbers the block ends at 29.5, so the page header, which holds only the title bar,
    // is 38.5 high.
    const double headerTop = companyHeader(h, w, true);
    h.band().height = headerTop + 9;
    titleBar(h, headerTop, w, QStringLiteral("ÖDEME HATIRLATMASI"));
    p.bands.append(h.band());

    // The addressee: his name, his address (two lines, as a customer card
    // holds it), then the request.
    BandBuilder m(QStringLiteral("GroupHeader1"), BandType::GroupHeader, 46);
    // A new addressee starts at each change of CARI_NO, and startNewPage gives every customer a
    // letter of their own.
    m.band().condition = src + QStringLiteral(".\"CARI_NO\"");
    m.band().startNewPage = true;
    auto &sayin = m.text(QStringLiteral("Sayin"), 0, 4, w, 6,
                         QStringLiteral("Sayın [HatirlatmaList.\"CARI_ADI\"],"), 11);
    sayin.font.bold = true;
    sayin.wordWrap = false;
    // A box 9 high, top-aligned, to hold the two address lines.
    auto &adres =
        m.text(QStringLiteral("Adres"), 0, 10, w, 9, f(src, QStringLiteral("EV_ADRES")), 9.5);
    adres.vAlign = VAlign::Top;
    auto &metin = m.text(
        QStringLiteral("Metin"), 0, 21, w, 23,
        QStringLiteral("Firmamızdan yapmış olduğunuz alışverişe ait, aşağıda dökümü bulunan "
                       "senetlerinizin vadesi geçmiş ve ödemeleri henüz yapılmamıştır. Bu "
                       "tutarları en kısa zamanda mağazamıza ödemenizi rica ederiz. Ödemenizi bu "
                       "yazı size ulaşmadan yapmış iseniz, lütfen bu yazıyı dikkate almayınız; "
                       "ilginize teşekkür ederiz."),
        10.5);
    // The request is justified and top-aligned in a box 23 high from 21, ending at 44 in the band
    // of 46.
    metin.hAlign = HAlign::Justify;
    metin.vAlign = VAlign::Top;
    p.bands.append(m.band());

    const QList<Column> cols = {
        {QStringLiteral("Fiş No"), QStringLiteral("FIS_NUM"), 28, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 22, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 28, Column::Date},
        {QStringLiteral("Gecikme (Gün)"), QStringLiteral("GUN"), 30, Column::Center},
        {QStringLiteral("Senet Tutarı"), QStringLiteral("TUTAR"), 32, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 32, Column::Money},
    };
    // The column captions become the currency group's header: renamed, retyped as a GroupHeader
    // and given the BIRIM condition. They are then moved 6 down to make room for the currency line
    // above them.
    ReportBand birim = columnHeader(cols);
    birim.name = QStringLiteral("GroupHeader2");
    birim.type = BandType::GroupHeader;
    birim.condition = src + QStringLiteral(".\"BIRIM\"");
    for (ReportObject &o : birim.objects)
        o.y += 6;
    // The height grows from 7 to 13, matching the shift.
    birim.height += 6;
    // Added straight to the copied band, not through a BandBuilder. Only the fields set below
    // differ from a default-constructed object.
    auto &birimYazisi = birim.objects.emplaceBack();
    birimYazisi.name = QStringLiteral("BirimBaslik");
    birimYazisi.width = w;
    birimYazisi.height = 6;
    birimYazisi.text = QStringLiteral("Para Birimi : [HatirlatmaList.\"BIRIM\"]");
    birimYazisi.font.size = 9.5;
    birimYazisi.font.bold = true;
    birimYazisi.vAlign = VAlign::Center;
    birimYazisi.wordWrap = false;
    p.bands.append(birim);
    p.bands.append(dataBand(QStringLiteral("MasterData1"), src, cols, QString()));
    // Only Kalan is summed. The caption covers the 140 of the five columns before it and reads
    // "Toplam" followed by the currency.
    ReportBand toplam = totals(QStringLiteral("GroupFooter1"), BandType::GroupFooter,
                               QStringLiteral("Toplam [HatirlatmaList.\"BIRIM\"]"), src,
                               QStringLiteral("MasterData1"), cols, {QStringLiteral("KALAN")},
                               QStringLiteral("Toplam"), true);
    toplam.height = 10;
    p.bands.append(toplam);

    // The greeting and the shop's name under it, whole however long the
    // trade name: up to three lines.
    constexpr double imzaGenisligi = 100;
    // The letter's end closes each addressee's group. The trade name box is 15 high from 22, in a
    // band 42 high.
    BandBuilder son(QStringLiteral("GroupFooter2"), BandType::GroupFooter, 42);
    son.text(QStringLiteral("Kapanis"), 0, 6, w, 6,
             QStringLiteral("Bilgilerinize sunar, iyi günler dileriz."), 10.5);
    // The greeting and the trade name share the rightmost 100 and are centred in it.
    auto &saygi = son.text(QStringLiteral("Saygilarimizla"), w - imzaGenisligi, 16, imzaGenisligi,
                           6, QStringLiteral("Saygılarımızla,"), 10.5);
    saygi.hAlign = HAlign::Center;
    auto &firma = son.text(QStringLiteral("Firma"), w - imzaGenisligi, 22, imzaGenisligi, 15,
                           f(QStringLiteral("FirmaList"), QStringLiteral("FIRMA_UNVANI")), 10.5);
    firma.hAlign = HAlign::Center;
    firma.vAlign = VAlign::Top;
    firma.font.bold = true;
    p.bands.append(son.band());
    d.pages.append(p);
    return d;
}

// ---------------------------------------------------------------- notes

// The wording of the note, with the settings values in their places. The
// amount in words carries its currency ("DÖRTYÜZ TL"), so no currency word
// follows it here.
QString noteWording()
{
    // The ALAN fields follow word stems with no space (senedim, emrühavale, ödeyeceği, eyleri), so
    // each value completes the word before it. VADE and YAZI come from the note's own row in
    // MdataList.
    return QStringLiteral(
        "İş bu emre muharrer senedim[SayarList.\"ALAN1\"] mukabilinde "
        "[MdataList.\"VADE\"] tarihinde Sayın : [SayarList.\"ALAN2\"] veyahut "
        "emrühavale[SayarList.\"ALAN3\"] yukarıda yazılı [MdataList.\"YAZI\"] "
        "ödeyeceği[SayarList.\"ALAN4\"]. Bedeli [SayarList.\"ALAN5\"] ahzolunmuştur. "
        "İşbu bono vadesinde ödenmediği takdirde müteakip bonolarında muacceliyet "
        "kesbedeceğini, ihtilaf vukuunda [SayarList.\"ALAN6\"] mahkemelerinin selahiyetini "
        "şimdiden kabul eyleri[SayarList.\"ALAN7\"].");
}

// The complete note on plain paper, two to an A4 sheet. Besides the wording it
// carries what makes it a bono: the date and place of issue (the voucher's
// date; the place the note printing window answers as SENET_YERI), the place
// of payment, and the issuer's signature.
ReportDefinition mSenet()
{
    ReportDefinition d;
    d.name = QStringLiteral("msenet");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // One row per note of MdataList, 138.5 high, closed by the cut line at 136.
    BandBuilder b(QStringLiteral("MasterData1"), BandType::MasterData, 138.5,
                  QStringLiteral("MdataList"));
    // An empty text used only for its frame: 1.5 thick, 130 high from y 2, so it ends at 132.
    auto &box = b.text(QStringLiteral("Cerceve"), 0, 2, w, 130, QString());
    box.frame = FrameAll;
    box.frameWidth = 1.5;
    auto &title =
        b.text(QStringLiteral("SenetBaslik"), 0, 4, w, 8, QStringLiteral("SENET (BONO)"), 15);
    title.font.bold = true;
    title.hAlign = HAlign::Center;

    // The three heading boxes: the caption, 6 high on shade, at 13 and the value, 8 high at 12 pt,
    // at 19, both framed on all sides, so they end at 27.
    const double boxTop = 13;
    const struct
    {
        const char *caption;
        const char *value;
        const char *format;
        double x, width;
    } heads[] = {
        {"Ödeme Tarihi", "[MdataList.\"VADE\"]", "", 6, 50},
        {"Tutar", "[MdataList.\"TUTAR\"]", "%2.2m", 62, 66},
        {"No", "[MdataList.\"SNO\"]", "", 134, 50},
    };
    int i = 1;
    for (const auto &h : heads) {
        auto &c = b.text(QStringLiteral("Etiket%1").arg(i), h.x, boxTop, h.width, 6,
                         QString::fromUtf8(h.caption), 9);
        c.font.bold = true;
        c.hAlign = HAlign::Center;
        c.fillColor = shade;
        c.frame = FrameAll;
        auto &v = b.text(QStringLiteral("Deger%1").arg(i), h.x, boxTop + 6, h.width, 8,
                         QString::fromUtf8(h.value), 12);
        v.font.bold = true;
        v.hAlign = HAlign::Center;
        v.frame = FrameAll;
        // Only Tutar has a display format; the other values get an empty one.
        v.displayFormat = QString::fromUtf8(h.format);
        ++i;
    }

    // Date and place of issue, place of payment.
    const struct
    {
        const char *name;
        const char *content;
        double x, width;
        HAlign align;
    } issue[] = {
        {"DuzenlemeTarihi", "Düzenleme Tarihi : [FisList.\"TARIH\"]", 6, 58, HAlign::Left},
        {"DuzenlemeYeri", "Düzenleme Yeri : [SENET_YERI]", 64, 60, HAlign::Center},
        {"OdemeYeri", "Ödeme Yeri : [SENET_YERI]", 124, 60, HAlign::Right},
    };
    // The issue line at y 30 has three boxes, aligned left, centre and right. The place of issue
    // and the place of payment both read SENET_YERI.
    for (const auto &r : issue) {
        auto &t = b.text(QString::fromLatin1(r.name), r.x, 30, r.width, 6,
                         QString::fromUtf8(r.content), 9.5);
        t.hAlign = r.align;
        t.wordWrap = false;
    }

    // The wording runs from 38 to 70, justified and indented 6 on each side. The object's date
    // format, dd mmmm yyyy, is for the VADE value it contains.
    auto &text = b.text(QStringLiteral("SenetMetni"), 6, 38, w - 12, 32, noteWording(), 10.5);
    text.hAlign = HAlign::Justify;
    text.vAlign = VAlign::Top;
    text.displayFormat = QStringLiteral("dd mmmm yyyy");

    // The issuer (the debtor), his addresses beside his name, and the guarantor.
    const double y = 72;
    // The debtor's heading at 72, 110 wide and underlined; his lines follow from 79.
    auto &head = b.text(QStringLiteral("BorcluBaslik"), 6, y, 110, 6,
                        QStringLiteral("BORÇLU (DÜZENLEYEN)"), 9.5);
    head.font.bold = true;
    head.frame = FrameBottom;
    const struct
    {
        const char *name;
        const char *content;
        double height;
    } debtor[] = {
        {"Adi", "Adı Soyadı : [MdataList.\"ADI\"]", 5.5},
        {"AdresEv", "Ev Adresi : [MdataList.\"ADRESEV\"]", 9},
        {"AdresIs", "İş Adresi : [MdataList.\"ADRESIS\"]", 9},
        {"Vergi", "V.D. : [MdataList.\"VD\"]   V.No / T.C. : [MdataList.\"VNO\"]", 5.5},
        {"Kefil", "Kefil : [MdataList.\"KEFIL\"]", 5.5},
    };
    // The lines stack by their own heights: 5.5, then 9 and 9 for the two addresses, then 5.5
    // twice, ending at 113.5.
    double dy = y + 7;
    for (const auto &r : debtor) {
        auto &t = b.text(QString::fromLatin1(r.name), 6, dy, 110, r.height,
                         QString::fromUtf8(r.content), 9);
        t.vAlign = VAlign::Top;
        dy += r.height;
    }
    // Two signature captions at 120 and 154, each 30 wide, each over an empty framed box 35 high
    // from 79, beside the debtor's lines.
    for (const auto &[name, caption, x] : {std::tuple{"ImzaBorclu", "Borçlu İmza", 120.0},
                                           std::tuple{"ImzaKefil", "Kefil İmza", 154.0}}) {
        auto &s = b.text(QString::fromLatin1(name), x, y, 30, 6, QString::fromUtf8(caption), 9);
        s.font.bold = true;
        s.hAlign = HAlign::Center;
        auto &area =
            b.text(QString::fromLatin1(name) + QStringLiteral("Alan"), x, y + 7, 30, 35, QString());
        area.frame = FrameAll;
        area.frameWidth = 0.5;
    }
    // The cut line at 136, 0.3 thick, 2.5 above the row's end.
    b.line(QStringLiteral("KesmeCizgisi"), 0, 136, w, 0, 0.3);
    p.bands.append(b.band());
    d.pages.append(p);
    return d;
}

ReportDefinition bSenet()
{
    // The note printed on a preprinted form: only the values, each at a fixed place, on paper of
    // 201 × 109, plus a dialog that asks which address to print.
    ReportDefinition d;
    d.name = QStringLiteral("bsenet");
    DialogPage dialog;
    dialog.name = QStringLiteral("AdresSorusu");
    dialog.caption = QStringLiteral("Lütfen Cevaplayınız..");
    dialog.question = QStringLiteral("Senette Hangi Adres Kullanılsın ?");
    // Each button carries the name of an object and the expression it assigns. Both buttons target
    // MemoAdres, one with ADRESIS and one with ADRESEV.
    dialog.buttons.append(
        {QStringLiteral("IsAdresiBtn"),
         QStringLiteral("İş Adresi"),
         {{QStringLiteral("MemoAdres"), QStringLiteral("[MdataList.\"ADRESIS\"]")}}});
    dialog.buttons.append(
        {QStringLiteral("EvAdresiBtn"),
         QStringLiteral("Ev Adresi"),
         {{QStringLiteral("MemoAdres"), QStringLiteral("[MdataList.\"ADRESEV\"]")}}});
    d.dialogs.append(dialog);

    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    // The paper is sized to the form instead of keeping newPage's size.
    p.paperWidth = 201;
    p.paperHeight = 109;
    BandBuilder b(QStringLiteral("MasterData1"), BandType::MasterData, 89,
                  QStringLiteral("MdataList"));
    b.band().fullHeight = true;
    const struct
    {
        const char *name;
        double x, y, w;
        const char *content;
        const char *format;
        double size;
        bool bold;
    } fields[] = {
        // 1: under "Ödeme Tarihi", "Tutar", "No"
        {"Vade", 4, 7, 40, "[MdataList.\"VADE\"]", "", 11, true},
        {"Tutar", 66, 7, 50, "[MdataList.\"TUTAR\"]", "%2.2m", 11, true},
        {"Sno", 140, 7, 38, "[MdataList.\"SNO\"]", "", 11, true},
        // 2: after "senedim", before "tarihinde"
        {"Alan1", 47, 20, 12, "[SayarList.\"ALAN1\"]", "", 10, false},
        {"VadeUzun", 84, 20, 44, "[MdataList.\"VADE\"]", "dd mmmm yyyy", 10, false},
        // 3: after "Sayın :", after "emrühavale"
        {"Alan2", 17, 27, 110, "[SayarList.\"ALAN2\"]", "", 10, false},
        {"Alan3", 162, 27, 15, "[SayarList.\"ALAN3\"]", "", 10, false},
        // 4: the amount in words
        {"Yazi", 30, 34, 125, "[MdataList.\"YAZI\"]", "", 10, true},
        // 5: after "ödeyeceği", after "Bedeli"
        {"Alan4", 22, 41, 12, "[SayarList.\"ALAN4\"]", "", 10, false},
        {"Alan5", 52, 41, 30, "[SayarList.\"ALAN5\"]", "", 10, false},
        // 6: after "ihtilaf vukuunda"
        {"Alan6", 108, 48, 55, "[SayarList.\"ALAN6\"]", "", 10, false},
        // 7: after "kabul eyleri"
        {"Alan7", 88, 55, 12, "[SayarList.\"ALAN7\"]", "", 10, false},
        // 8: the debtor
        {"Adi", 14, 63, 100, "[MdataList.\"ADI\"]", "", 10, true},
        {"VdVno", 14, 79, 100, "[MdataList.\"VD\"]  [MdataList.\"VNO\"]", "", 9, false},
        {"Kefil", 14, 84, 100, "[MdataList.\"KEFIL\"]", "", 9, false},
        // Beside the debtor: the date and place of issue and the place of
        // payment, which the form asks for like any bono.
        {"DuzenlemeTarihi", 122, 63, 58, "[FisList.\"TARIH\"]", "", 10, false},
        {"DuzenlemeYeri", 122, 69, 58, "[SENET_YERI]", "", 10, false},
        {"OdemeYeri", 122, 75, 58, "[SENET_YERI]", "", 10, false},
    };
    // Every field is 5 high and unwrapped; the fields differ only in format, size and weight.
    for (const auto &fl : fields) {
        auto &t = b.text(QString::fromLatin1(fl.name), fl.x, fl.y, fl.w, 5,
                         QString::fromUtf8(fl.content), fl.size);
        t.displayFormat = QString::fromUtf8(fl.format);
        t.font.bold = fl.bold;
        t.wordWrap = false;
    }
    // The address prints the home address unless the work address is chosen.
    auto &adres = b.text(QStringLiteral("MemoAdres"), 14, 68.5, 100, 10,
                         QStringLiteral("[MdataList.\"ADRESEV\"]"), 9);
    // Top-aligned in a box 10 high, so the address fits two lines between Adi at 63 and VdVno at
    // 79.
    adres.vAlign = VAlign::Top;
    p.bands.append(b.band());
    d.pages.append(p);
    return d;
}

// ---------------------------------------------------------------- voucher

ReportDefinition odemePlan()
{
    // The payment plan of one voucher: the company block with tax numbers, the customer and
    // voucher details, the voucher's notes from SenetList with their totals, and two signature
    // lines.
    ReportDefinition d;
    d.name = QStringLiteral("OdemePlan");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w, true);
    h.band().height = headerTop + 9;
    titleBar(h, headerTop, w, QStringLiteral("ÖDEME PLANI"));
    p.bands.append(h.band());

    // Who and what: the customer at the left, the voucher at the right.
    BandBuilder t(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 36);
    const struct
    {
        const char *name;
        double x, y, w;
        const char *content;
        const char *format;
    } info[] = {
        {"Musteri", 0, 1, 115, "Sayın : [CariList.\"CARI_ADI\"]", ""},
        {"MusteriAdres", 0, 7, 115, "Adres : [CariList.\"EV_ADRES\"]", ""},
        {"MusteriTel", 0, 18, 115, "Tel : [CariList.\"TEL1\"]  [CariList.\"CEP_TEL\"]", ""},
        {"MusteriVergi", 0, 23.5, 115,
         "V.D. : [CariList.\"VERGI_DAIRESI\"]  V.No / T.C. : [CariList.\"VERGI_NO\"]", ""},
        {"FisNo", 122, 1, 68, "Fiş No : [FisList.\"FIS_NUM\"]", ""},
        {"FisTarihi", 122, 6.5, 68, "Fiş Tarihi : [FisList.\"TARIH\"]", ""},
        {"FisTutar", 122, 12, 68, "Toplam : [FisList.\"TUTAR\"] [FisList.\"BIRIM\"]", "%2.2n"},
        {"FisAdet", 122, 17.5, 68, "Taksit Sayısı : [FisList.\"ADET\"]", ""},
        {"FisKefil", 122, 23, 68, "Kefil : [FisList.\"KEFIL\"]", ""},
    };
    // Each info line is 5.5 high except the address, which is 11 high for two lines from 7 to 18,
    // where the phone line starts.
    for (const auto &i : info) {
        auto &o = t.text(QString::fromLatin1(i.name), i.x, i.y, i.w,
                         QLatin1String(i.name) == QLatin1String("MusteriAdres") ? 11 : 5.5,
                         QString::fromUtf8(i.content), 9.5);
        // Only FisTutar has a format, for the amount in its text.
        o.displayFormat = QString::fromUtf8(i.format);
        o.vAlign = VAlign::Top;
    }
    // Object 0 is Musteri, the first info entry, so the customer's name is bold.
    t.band().objects[0].font.bold = true;
    // The voucher's note runs across the page at 29.5 and ends at 35, inside the band of 36.
    auto &aciklama = t.text(QStringLiteral("FisAciklama"), 0, 29.5, w, 5.5,
                            QStringLiteral("Açıklama : [FisList.\"ACIKLAMA\"]"), 9);
    aciklama.wordWrap = false;
    p.bands.append(t.band());

    const QList<Column> cols = {
        {QStringLiteral("S.No"), QStringLiteral("[Line#]"), 12, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 20, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 24, Column::Date},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 27, Column::Money},
        {QStringLiteral("Ödenen"), QStringLiteral("TAHSIL"), 27, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 27, Column::Money},
        {QStringLiteral("Birim"), QStringLiteral("BIRIM"), 13, Column::Center},
        {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 40, Column::Text},
    };
    p.bands.append(columnHeader(cols));
    p.bands.append(
        dataBand(QStringLiteral("MasterData1"), QStringLiteral("SenetList"), cols, QString()));
    // The caption covers S.No, Taksit and Vade Tarihi, 56 wide. No currency argument is passed,
    // since the rows carry their own in the Birim column.
    ReportBand sum =
        totals(QStringLiteral("ReportSummary1"), BandType::ReportSummary, QStringLiteral("Toplam"),
               QStringLiteral("SenetList"), QStringLiteral("MasterData1"), cols,
               {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"), QStringLiteral("KALAN")},
               QStringLiteral("Toplam"), false);
    // 40 high, leaving room under the sums for the signature lines at 20.
    sum.height = 40;
    for (const auto &[name, caption, x] : {std::tuple{"ImzaMusteri", "Müşteri İmza", 10.0},
                                           std::tuple{"ImzaFirma", "Firma Kaşe - İmza", 130.0}}) {
        // Built as plain objects, 50 wide with a top rule, at 10 and 130, and appended to the
        // summary after the sums.
        ReportObject o;
        o.name = QString::fromLatin1(name);
        o.text = QString::fromUtf8(caption);
        o.x = x;
        o.y = 20;
        o.width = 50;
        o.height = 6;
        o.font.size = 9;
        o.font.bold = true;
        o.hAlign = HAlign::Center;
        o.frame = FrameTop;
        sum.objects.append(o);
    }
    p.bands.append(sum);
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

// The receipt for one collection, on A5 landscape, all inside a single report title band 128 high.
ReportDefinition tahMak()
{
    ReportDefinition d;
    d.name = QStringLiteral("TahMak");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.paperWidth = 210; // A5 landscape
    p.paperHeight = 148;
    const double w = p.printableWidth();
    BandBuilder b(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 128);
    // With tax numbers the block ends at 29.5, and the title bar takes 29.5 to 37.5.
    const double headerTop = companyHeader(b, w, true);
    titleBar(b, headerTop, w, QStringLiteral("TAHSİLAT MAKBUZU"));
    // What follows the title moves down with the company block.
    const double dy = headerTop - 25;
    // Positions below assume a company block ending at 25. With tax numbers dy is 29.5 − 25 = 4.5,
    // so MakbuzNo lands at 40.5, 3 under the title bar.
    const struct
    {
        const char *name;
        double x, y, w;
        const char *content;
        const char *format;
        bool bold;
    } lines[] = {
        {"MakbuzNo", 120, 36, 70, "Makbuz No : [TahsilList.\"MAKBUZ_NO\"]", "", true},
        {"MakbuzTarih", 120, 42, 70, "Tahsilat Tarihi : [TahsilList.\"TARIH\"]", "", false},
        {"Musteri", 0, 36, 115, "Sayın : [CariList.\"CARI_ADI\"]", "", true},
        {"MusteriAdres", 0, 42, 115, "[CariList.\"EV_ADRES\"]", "", false},
        {"Beyan", 0, 55, w,
         "Aşağıda bilgileri yazılı senedinize karşılık [TahsilList.\"TUTAR\"] "
         "[SenetList.\"BIRIM\"] "
         "tahsil edilmiştir.",
         "%2.2n", false},
        // With a late-payment penalty, what went to the note and the penalty
        // on lines of their own (empty without one).
        {"SenetKismi", 0, 86, w, "[SENET_KISMI]", "", false},
        {"GecikmeCezasi", 0, 91.5, w, "[GECIKME_CEZASI]", "", false},
    };
    for (const auto &l : lines) {
        auto &o = b.text(QString::fromLatin1(l.name), l.x, l.y + dy, l.w,
                         QLatin1String(l.name) == QLatin1String("MusteriAdres") ? 10 : 5.5,
                         QString::fromUtf8(l.content), 10);
        o.displayFormat = QString::fromUtf8(l.format);
        o.font.bold = l.bold;
        o.vAlign = VAlign::Top;
    }
    // Every cell here is a full expression, placed directly in the title band with no data band.
    // The money cells add the note's currency after the amount.
    const QList<Column> cols = {
        {QStringLiteral("Fiş No"), QStringLiteral("[FisList.\"FIS_NUM\"]"), 30, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("[SenetList.\"TAKSIT\"]"), 25, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("[SenetList.\"VADE_TARIHI\"]"), 30,
         Column::Date},
        {QStringLiteral("Senet Tutarı"),
         QStringLiteral("[SenetList.\"TUTAR\"] [SenetList.\"BIRIM\"]"), 35, Column::Money},
        {QStringLiteral("Tahsil Edilen"),
         QStringLiteral("[TahsilList.\"TUTAR\"] [SenetList.\"BIRIM\"]"), 35, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("[SenetList.\"KALAN\"] [SenetList.\"BIRIM\"]"), 35,
         Column::Money},
    };
    double x = 0;
    int i = 1;
    // A table of two rows inside the title: captions on shade at 64 and values 7 high at 70, all
    // framed, side by side from 0. Money values are bold.
    for (const Column &c : cols) {
        auto &cap = b.text(QStringLiteral("Sutun%1").arg(i), x, 64 + dy, c.width, 6, c.caption, 9);
        cap.font.bold = true;
        cap.hAlign = HAlign::Center;
        cap.fillColor = shade;
        cap.frame = FrameAll;
        auto &v = b.text(QStringLiteral("Deger%1").arg(i), x, 70 + dy, c.width, 7, c.field, 10);
        styleCell(v, c.kind);
        v.frame = FrameAll;
        v.wordWrap = false;
        if (c.kind == Column::Money)
            v.font.bold = true;
        x += c.width;
        ++i;
    }
    // The collection's note under the table at 80; the signature lines follow at 112, each 60
    // wide.
    b.text(QStringLiteral("Aciklama"), 0, 80 + dy, w, 5.5,
           QStringLiteral("Açıklama : [TahsilList.\"ACIKLAMA\"]"), 9)
        .wordWrap = false;
    for (const auto &[name, caption, x0] :
         {std::tuple{"ImzaOdeyen", "Ödeyen", 10.0},
          std::tuple{"ImzaTahsilEden", "Tahsil Eden (Kaşe - İmza)", 120.0}}) {
        auto &s =
            b.text(QString::fromLatin1(name), x0, 112 + dy, 60, 6, QString::fromUtf8(caption), 9);
        s.font.bold = true;
        s.hAlign = HAlign::Center;
        s.frame = FrameTop;
    }
    p.bands.append(b.band());
    d.pages.append(p);
    return d;
}

// The receipt of a lump payment: one line for each note it reached, with the
// penalty paid on it, the total and the amount in words. Its rows come from
// the window that wrote the payment (TopluTahsilList), its heading from the
// same (TopluMakbuzList).
ReportDefinition topluMakbuz()
{
    ReportDefinition d;
    d.name = QStringLiteral("TopluMakbuz");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    BandBuilder b(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 0);
    const double headerTop = companyHeader(b, w, true);
    titleBar(b, headerTop, w, QStringLiteral("TOPLU TAHSİLAT MAKBUZU"));
    // The details start 3 under the title bar, which is 8 high.
    const double y0 = headerTop + 11;
    const struct
    {
        const char *name;
        double x, y, w, h;
        const char *content;
        const char *format;
        bool bold;
    } lines[] = {
        {"MakbuzNo", w - 70, 0, 70, 5.5, "Makbuz No : [TopluMakbuzList.\"MAKBUZ_NO\"]", "", true},
        {"MakbuzTarih", w - 70, 6, 70, 5.5, "Tahsilat Tarihi : [TopluMakbuzList.\"TARIH\"]", "",
         false},
        {"Musteri", 0, 0, w - 75, 5.5, "Sayın : [CariList.\"CARI_ADI\"]", "", true},
        {"MusteriAdres", 0, 6, w - 75, 10, "[CariList.\"EV_ADRES\"]", "", false},
        {"Beyan", 0, 19, w, 5.5,
         "Aşağıda bilgileri yazılı senetlerinize karşılık toplam [TopluMakbuzList.\"TOPLAM\"] "
         "[TopluMakbuzList.\"BIRIM\"] tahsil edilmiştir.",
         "%2.2n", false},
    };
    for (const auto &l : lines) {
        auto &o = b.text(QString::fromLatin1(l.name), l.x, y0 + l.y, l.w, l.h,
                         QString::fromUtf8(l.content), 10);
        o.displayFormat = QString::fromUtf8(l.format);
        o.font.bold = l.bold;
        o.vAlign = VAlign::Top;
    }
    // Beyan ends at 19 + 5.5 = 24.5 below y0, so the band ends 2.5 after it.
    b.band().height = y0 + 27;
    p.bands.append(b.band());

    const QList<Column> cols = {
        {QStringLiteral("S.No"), QStringLiteral("[Line#]"), 10, Column::Center},
        {QStringLiteral("Fiş No"), QStringLiteral("FIS_NUM"), 22, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 16, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 22, Column::Date},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN_ONCE"), 24, Column::Money},
        {QStringLiteral("Gec. Cezası"), QStringLiteral("GECIKME"), 22, Column::Money},
        {QStringLiteral("Senede"), QStringLiteral("ANA_PARA"), 24, Column::Money},
        {QStringLiteral("Ödenen"), QStringLiteral("TUTAR"), 24, Column::Money},
        {QStringLiteral("Kalan (Sonra)"), QStringLiteral("KALAN"), 26, Column::Money},
    };
    p.bands.append(columnHeader(cols));
    p.bands.append(dataBand(QStringLiteral("MasterData1"), QStringLiteral("TopluTahsilList"), cols,
                            QString()));
    // Sums of the penalty, the part paid to the note and the amount paid. The caption covers the
    // 94 before Gec. Cezası. With no BIRIM column, the currency goes at 165, 1 after Ödenen ends
    // at 164.
    ReportBand sum =
        totals(QStringLiteral("ReportSummary1"), BandType::ReportSummary, QStringLiteral("Toplam"),
               QStringLiteral("TopluTahsilList"), QStringLiteral("MasterData1"), cols,
               {QStringLiteral("GECIKME"), QStringLiteral("ANA_PARA"), QStringLiteral("TUTAR")},
               QStringLiteral("Toplam"), false, QStringLiteral("[TopluMakbuzList.\"BIRIM\"]"));
    // 52 high: sums at 1 to 7, the amount in words at 9, the note at 15 and the signatures at 38.
    sum.height = 52;
    {
        ReportObject o;
        o.name = QStringLiteral("Yazi");
        o.text = QStringLiteral("Yalnız : [TopluMakbuzList.\"YAZI\"]");
        o.x = 0;
        o.y = 9;
        o.width = w;
        o.height = 5.5;
        o.font.size = 10;
        o.font.bold = true;
        sum.objects.append(o);
        // append stored a copy, so o is reused for the note line. It keeps its x, width and
        // height; its name, text, y, weight, size and wrapping change.
        o.name = QStringLiteral("Aciklama");
        o.text = QStringLiteral("Açıklama : [TopluMakbuzList.\"ACIKLAMA\"]");
        o.y = 15;
        o.font.bold = false;
        o.font.size = 9;
        o.wordWrap = false;
        sum.objects.append(o);
    }
    for (const auto &[name, caption, x] :
         {std::tuple{"ImzaOdeyen", "Ödeyen", 10.0},
          std::tuple{"ImzaTahsilEden", "Tahsil Eden (Kaşe - İmza)", 120.0}}) {
        // Signature lines at 10 and 120, each 60 wide with a top rule, appended to the summary
        // after the text lines.
        ReportObject o;
        o.name = QString::fromLatin1(name);
        o.text = QString::fromUtf8(caption);
        o.x = x;
        o.y = 38;
        o.width = 60;
        o.height = 6;
        o.font.size = 9;
        o.font.bold = true;
        o.hAlign = HAlign::Center;
        o.frame = FrameTop;
        sum.objects.append(o);
    }
    p.bands.append(sum);
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

// The record history: who changed what, and when, each row with its place
// in the chain. A row grows with a long change (a new note's row names all
// its columns) instead of cutting it; every page carries the chain's end.
ReportDefinition gecmis()
{
    ReportDefinition d;
    d.name = QStringLiteral("Gecmis");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Sayfa1"));
    const double w = p.printableWidth();
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // The header holds only the title, so it is headerTop + 10: 35.5 for a block ending at 25.5.
    h.band().height = headerTop + 10;
    titleBar(h, headerTop, w, QStringLiteral("KAYIT GEÇMİŞİ"));
    p.bands.append(h.band());
    // The first six widths add up to 120, so Değişiklik takes w − 120 and each row fills the
    // printable width exactly.
    const QList<Column> cols = {
        {QStringLiteral("Sıra"), QStringLiteral("SIRA"), 11, Column::Text},
        {QStringLiteral("Zaman"), QStringLiteral("ZAMAN"), 23, Column::Text},
        {QStringLiteral("Kullanıcı"), QStringLiteral("KULLANICI"), 17, Column::Text},
        {QStringLiteral("Koltuk"), QStringLiteral("KOLTUK"), 21, Column::Text},
        {QStringLiteral("Kayıt"), QStringLiteral("KAYIT"), 32, Column::Text},
        {QStringLiteral("İşlem"), QStringLiteral("ISLEM"), 16, Column::Text},
        {QStringLiteral("Değişiklik"), QStringLiteral("DEGISIKLIK"), w - 120, Column::Text},
    };
    p.bands.append(columnHeader(cols));
    BandBuilder b(QStringLiteral("MasterData1"), BandType::MasterData, 5,
                  QStringLiteral("SorList"));
    // Each cell is only 5 high; the band has stretch set so that it can grow past this.
    b.band().stretch = true;
    double x = 0;
    for (const Column &c : cols) {
        // Names carry no prefix: the field with only its first letter in upper case, so KULLANICI
        // gives Kullanici. The cells use 7 pt and are top-aligned so that wrapped cells line up.
        auto &t = b.text(c.field.left(1) + c.field.mid(1).toLower(), x, 0, c.width, 5,
                         f(QStringLiteral("SorList"), c.field), 7);
        t.vAlign = VAlign::Top;
        // Numbers, times and addresses stay on their line; words wrap.
        t.wordWrap = c.field != QLatin1String("SIRA") && c.field != QLatin1String("ZAMAN") &&
                     c.field != QLatin1String("KOLTUK");
        if (c.field == QLatin1String("SIRA"))
            t.hAlign = HAlign::Right;
        // A thin bottom rule of 0.25 on every cell separates the rows.
        t.frame = FrameBottom;
        t.frameWidth = 0.25;
        x += c.width;
    }
    p.bands.append(b.band());
    p.bands.append(pageFooter(w, true));
    d.pages.append(p);
    return d;
}

} // namespace

// Takes exactly one argument, the folder. Any other count prints the usage line and exits with 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "kullanım: kelvasa_sablon_uret <klasör>\n";
        return 2;
    }
    // The folder name is decoded from the local 8-bit encoding; each file path is joined onto it.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Every template is built before the first save. The names msenet and bsenet give lower-case
    // file names.
    const QList<ReportDefinition> all = {
        mSenet(),    bSenet(), odemePlan(), tahMak(),     vadeLis(), tahLis(),     musAnaliz(),
        takAnaliz(), ekstre(), geciken(),   hatirlatma(), gecmis(),  genelDurum(), topluMakbuz()};
    for (const ReportDefinition &d : all) {
        QString error;
        // Each definition is saved as its name plus ".fr3". The first failure prints its error and
        // exits with 1, leaving any files written before it in place.
        if (!d.save(dir.filePath(d.name + QStringLiteral(".fr3")), &error)) {
            err << error << '\n';
            return 1;
        }
    }
    return 0;
}
