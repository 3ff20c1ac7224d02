/*
 * Builds the report definition shipped for the summary, all on one page. A page header carries the
 * company header, the title and the day, which is filled through the DURUM_TARIHI variable. A
 * master band over "OzetList" prints, for each currency row, thirteen figure lines (caption, an
 * optional note count and an amount) with two picture fields for the charts beside them. A data
 * header and a data band over "GecikenList" then list the late payers, and a page footer closes
 * the page. Each field name used here has to match a column of the memory data sources the summary
 * window fills before printing.
 */
#include "geneldurumsablonu.h"

#include "sablonortak.h"

using namespace Sablon;

namespace {

// The owner's summary on one page: per currency a block of figures beside
// its two charts (pictures the window draws), then the customers most in
// arrears.
ReportDefinition genelDurum()
{
    ReportDefinition d;
    d.name = QStringLiteral("GenelDurum");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    const QString o = QStringLiteral("OzetList");

    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // The band ends at the bottom of the date line, which starts at headerTop + 9 and is 5.5 high,
    // with 2 more below it.
    h.band().height = headerTop + 9 + 5.5 + 2;
    titleBar(h, headerTop, w, QStringLiteral("GENEL DURUM"));
    // DURUM_TARIHI is not a data field: the window's variable handler answers it with the shown
    // day as dd.MM.yyyy.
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
        const char *caption;
        const char *field; // the count is field + "_ADET" unless counted is false
        // False for the collection and penalty figures: they are sums of money with no note count
        // behind them.
        bool counted;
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
    // 13 figures, in the same order as the rows OzetSatirlari makes for the window.
    const int count = int(std::size(figures));
    // The charts take the full height of the figure lines plus 1: 13 × 4.3 + 1 = 56.9.
    const double chartTop = ust, chartHeight = count * satir + 1;
    // Band height = 7.5 + 56.9 + 2 = 66.4, so each currency gets a block of its own.
    BandBuilder m(QStringLiteral("MasterData1"), BandType::MasterData, ust + chartHeight + 2, o);
    auto &birim = m.text(QStringLiteral("Birim"), 0, 0, w, 6.5, f(o, QStringLiteral("BIRIM")), 11);
    birim.font.bold = true;
    birim.fillColor = shade;
    birim.frame = FrameTop | FrameBottom;
    for (int i = 0; i < count; ++i) {
        const Figure &fig = figures[i];
        const QString field = QString::fromLatin1(fig.field);
        // The stem keeps the first letter and lowercases the rest, so "BU_HAFTA" becomes
        // "Bu_hafta" and the object names come out as "BaslikBu_hafta", "AdetBu_hafta" and
        // "TutarBu_hafta".
        const QString stem = field.left(1) + field.mid(1).toLower();
        const double y = ust + i * satir;
        // A caption is either fixed text or the per-row _BASLIK field, which tells whether the
        // figure belongs to today or to another day.
        auto &cap = m.text(QStringLiteral("Baslik") + stem, 0, y, 40, satir,
                           fig.caption ? QString::fromUtf8(fig.caption)
                                       : f(o, field + QStringLiteral("_BASLIK")),
                           8.5);
        cap.wordWrap = false;
        cap.font.bold = fig.bold;
        if (fig.counted) {
            // Count column at 40–54 and amount column at 54–80, which leaves 2 of space before the
            // charts begin at 82.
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
    // Two charts with a gap of 2 between them fill the width exactly: 82 + cw + 2 + cw = w.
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
    // Height 15 covers the list title (y 2, 6 high) and the column captions (y 8.5, 6 high).
    BandBuilder gh(QStringLiteral("DataHeader2"), BandType::DataHeader, 15);
    auto &gb = gh.text(QStringLiteral("GecikenBaslik"), 0, 2, w, 6,
                       QStringLiteral("En Çok Geciken Müşteriler"), 9.5);
    gb.font.bold = true;
    gb.fillColor = shade;
    double x = 0;
    // Caption objects are numbered from 1: GecikenSutun1 to GecikenSutun5.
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
    p.bands.append(dataBand(QStringLiteral("MasterData2"), QStringLiteral("GecikenList"), cols,
                            QStringLiteral("Geciken")));
    p.bands.append(pageFooter(w, true));
    d.pages.append(p);
    return d;
}

} // namespace

// A list that holds only the "GenelDurum" definition.
QList<Rapor::ReportDefinition> GenelDurumSablonlari()
{
    return {genelDurum()};
}
