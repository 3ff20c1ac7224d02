/*
 * Builds report definitions in code, in millimetres. Helpers place text and picture objects on
 * BandBuilder bands. listTemplate stacks, in order, a page header with company block, title bar
 * and extra lines; the column header; any group headers; one data band over SorList; a totals
 * band; and the page footer. Every band places its columns left to right by adding up the column
 * widths, so one Column list keeps headers, cells and totals aligned. ListeSablonu turns list
 * column definitions into Columns and summed field names, then calls listTemplate.
 */
#include "sablonortak.h"

namespace Sablon {

QString f(const QString &source, const QString &field)
{
    // For example, f("FirmaList","ADRES") gives [FirmaList."ADRES"], the bracketed expression form
    // used inside texts.
    return QStringLiteral("[%1.\"%2\"]").arg(source, field);
}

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

double companyHeader(BandBuilder &b, double width, bool withTaxNumbers)
{
    constexpr double left = 33;            // beside the logo
    constexpr double nameHeight = 10;      // two lines of 12 pt
    constexpr double addressHeight = 10.5; // three lines of 8.5 pt
    constexpr double lineHeight = 4;       // one line of 8.5 pt
    // The logo takes 30 × 20 at the origin, and the texts start 3 mm to its right. The name's
    // width leaves 27 mm free, so it stays clear of the 25 mm date box.
    b.picture(QStringLiteral("Logo"), 0, 0, 30, 20, QStringLiteral("FirmaList.\"LOGO\""));
    auto &date = b.text(QStringLiteral("Tarih"), width - 25, 0, 25, 5, QStringLiteral("[Date]"), 9);
    date.hAlign = HAlign::Right;
    date.vAlign = VAlign::Top;
    // A short name sits on the address; a long one wraps upwards.
    auto &name = b.text(QStringLiteral("FirmaUnvani"), left, 0, width - left - 27, nameHeight,
                        f(QStringLiteral("FirmaList"), QStringLiteral("FIRMA_UNVANI")), 12);
    name.font.bold = true;
    name.vAlign = VAlign::Bottom;
    // Trace: y is 10.5, then 21 after the address and 25 after the phone line, or 29 with tax
    // numbers. The function returns 25.5 or 29.5, where the title bar goes.
    double y = nameHeight + 0.5;
    auto &adres = b.text(QStringLiteral("FirmaAdres"), left, y, width - left, addressHeight,
                         f(QStringLiteral("FirmaList"), QStringLiteral("ADRES")), 8.5);
    adres.vAlign = VAlign::Top;
    y += addressHeight;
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
    return y + 0.5;
}

ReportObject &titleBar(BandBuilder &b, double y, double width, const QString &title)
{
    auto &t = b.text(QStringLiteral("Baslik"), 0, y, width, 8, title, 12);
    t.font.bold = true;
    t.hAlign = HAlign::Center;
    t.frame = FrameTop | FrameBottom;
    t.frameWidth = 1;
    return t;
}

ReportBand pageFooter(double width, bool zincir)
{
    BandBuilder b(QStringLiteral("PageFooter1"), BandType::PageFooter, 7);
    // With zincir, the page number takes the right 30 mm and the chain text fills the rest.
    // Without it, the right-aligned number spans the full width.
    const double sayfaNo = zincir ? 30 : width;
    auto &t = b.text(QStringLiteral("SayfaNo"), width - sayfaNo, 1, sayfaNo, 6,
                     QStringLiteral("Sayfa [Page] / [TotalPages#]"), 8);
    t.hAlign = HAlign::Right;
    t.frame = FrameTop;
    if (zincir) {
        auto &z = b.text(QStringLiteral("ZincirSonu"), 0, 1, width - sayfaNo, 6,
                         QStringLiteral("[ZINCIR_SONU]"), 6.5);
        z.wordWrap = false;
        z.frame = FrameTop;
    }
    return b.band();
}

ReportBand columnHeader(const QList<Column> &cols)
{
    BandBuilder b(QStringLiteral("ColumnHeader1"), BandType::ColumnHeader, 7);
    double x = 0;
    int i = 1;
    for (const Column &c : cols) {
        // Headers are named by position: Sutun1, Sutun2, and so on.
        auto &t = b.text(QStringLiteral("Sutun%1").arg(i++), x, 1, c.width, 6, c.caption, 9);
        t.font.bold = true;
        t.hAlign = HAlign::Center;
        t.frame = FrameBottom;
        t.frameWidth = 1;
        x += c.width;
    }
    return b.band();
}

ReportBand dataBand(const QString &name, const QString &source, const QList<Column> &cols,
                    const QString &prefix)
{
    BandBuilder b(name, BandType::MasterData, 5, source);
    double x = 0;
    for (const Column &c : cols) {
        if (!c.field.isEmpty()) {
            // A field starting with '[' is used as a complete expression and its object is named
            // prefix+"Sira". Any other field is wrapped by f and named with its first letter kept
            // and the rest lower-cased, so SENET_NO becomes prefix+"Senet_no". Columns with an
            // empty field still advance x and leave a blank gap.
            const QString content =
                c.field.startsWith(QLatin1Char('[')) ? c.field : f(source, c.field);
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

ReportBand totals(const QString &bandName, BandType type, const QString &caption,
                  const QString &source, const QString &dataBandName, const QList<Column> &cols,
                  const QStringList &summed, const QString &prefix, bool shaded,
                  const QString &currency)
{
    BandBuilder b(bandName, type, 7);
    double x = 0, captionWidth = 0;
    // The caption spans every column before the first summed one. With widths 20, 30, 25 and only
    // the third summed, it is 50 mm wide. If nothing is summed, it spans all columns.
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
    if (!currency.isEmpty()) {
        // If a BIRIM column exists, the scan stops there and the currency label fills that column,
        // centred. Otherwise the label is 20 mm wide and starts 1 mm after the right edge of the
        // last summed column: widths 20, 30, 25 with the third summed put it at 76.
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

ReportDefinition listTemplate(const QString &name, const QString &title, const ListOptions &o)
{
    ReportDefinition d;
    d.name = name;
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // The header's height is the company block, plus 9 for the 8 mm title bar and a gap, plus 5.5
    // per extra line, plus 1. With two lines that is headerTop + 21.
    h.band().height = headerTop + 9 + o.headerLines.size() * 5.5 + 1;
    titleBar(h, headerTop, w, title);
    for (int i = 0; i < o.headerLines.size(); ++i) {
        auto &t = h.text(QStringLiteral("BaslikSatir%1").arg(i + 1), 0, headerTop + 9 + i * 5.5, w,
                         5.5, o.headerLines.at(i), 10);
        t.wordWrap = false;
    }
    p.bands.append(h.band());
    p.bands.append(columnHeader(o.cols));
    // Group headers sit between the column header and the data band, in the order given.
    for (const ReportBand &g : o.groupHeaders)
        p.bands.append(g);
    p.bands.append(
        dataBand(QStringLiteral("MasterData1"), QStringLiteral("SorList"), o.cols, QString()));
    // With groupTotals, the totals print after each group as GroupFooter1. Otherwise they print
    // once at the end as ReportSummary1.
    p.bands.append(
        totals(o.groupTotals ? QStringLiteral("GroupFooter1") : QStringLiteral("ReportSummary1"),
               o.groupTotals ? BandType::GroupFooter : BandType::ReportSummary,
               QStringLiteral("Toplam"), QStringLiteral("SorList"), QStringLiteral("MasterData1"),
               o.cols, o.summed, QStringLiteral("Toplam"), false, o.currency));
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

ReportBand currencyGroup(const QString &bandName, const QString &source)
{
    BandBuilder g(bandName, BandType::GroupHeader, 0);
    // The group breaks whenever the source's BIRIM changes. The band has height 0 and holds no
    // objects.
    g.band().condition = QStringLiteral("%1.\"BIRIM\"").arg(source);
    return g.band();
}

ReportBand shadedLine(const QString &bandName, BandType type, const QString &objectName,
                      const QString &caption, double width)
{
    BandBuilder b(bandName, type, 7);
    auto &t = b.text(objectName, 0, 1, width, 6, caption, 9.5);
    t.font.bold = true;
    t.fillColor = shade;
    return b.band();
}

ReportBand groupHeading(const QString &bandName, const QString &condition,
                        const QString &objectName, const QString &caption, double width)
{
    ReportBand b = shadedLine(bandName, BandType::GroupHeader, objectName, caption, width);
    b.condition = condition;
    return b;
}

QList<Column> ListeSutunlari(const QList<ListeKolonu> &kolonlar)
{
    QList<Column> l;
    // Columns flagged BasimdaBasta are moved to the front in their own order, and bastakiler
    // counts them. For example, A, B(flag), C(flag) becomes B, C, A.
    qsizetype bastakiler = 0;
    for (const ListeKolonu &k : kolonlar) {
        // Columns without a template width are left out. totals places cells only for summed
        // fields that appear among the columns.
        if (k.sablonMm <= 0)
            continue;
        Column::Kind tur = Column::Center;
        switch (k.tur) {
        case ListeKolonu::Metin:
            tur = Column::Text;
            break;
        case ListeKolonu::Para:
            tur = Column::Money;
            break;
        case ListeKolonu::Tarih:
            tur = Column::Date;
            break;
        default:
            break; // figures, symbols and states are centred
        }
        const Column c{k.basilanBaslik(), k.ad(), k.sablonMm, tur};
        if (k.var(ListeKolonu::BasimdaBasta))
            l.insert(bastakiler++, c);
        else
            l.append(c);
    }
    return l;
}

QStringList ListeToplamlari(const QList<ListeKolonu> &kolonlar)
{
    QStringList l;
    for (const ListeKolonu &k : kolonlar)
        if (k.var(ListeKolonu::SablonToplami))
            l << k.ad();
    return l;
}

ReportDefinition ListeSablonu(const QString &name, const QString &title,
                              const QList<ListeKolonu> &kolonlar, ListOptions o)
{
    // o is taken by value, so filling in cols and summed leaves the caller's options unchanged.
    o.cols = ListeSutunlari(kolonlar);
    o.summed = ListeToplamlari(kolonlar);
    return listTemplate(name, title, o);
}

} // namespace Sablon
