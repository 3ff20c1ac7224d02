/*
 * Builds the report layouts of the four lists. The due-date list and the two analyses are handed
 * to ListeSablonu with their header lines, currency expression and any group bands. The collection
 * list is laid out band by band: company heading, column headings, then a collections block, a
 * down payments block, and a grand total, each block followed by per-currency totals. Bracketed
 * texts name a dataset field (SorList."CARI_ADI") or a report variable ([PARA_BIRIMI]).
 */
#include "listesablonlari.h"

#include "sablonortak.h"
#include "taksitanalizi.h"
#include "vadelistesi.h"

using namespace Sablon;

namespace {

ReportDefinition vadeLis()
{
    // The list spans every customer and currency: the notes of each currency
    // come together and close with that currency's totals; within it each
    // voucher's notes come under its customer's name.
    BandBuilder g(QStringLiteral("GroupHeader2"), BandType::GroupHeader, 6.5);
    // The group is keyed on FIS_NO, so its header repeats at each change of voucher and shows that
    // voucher's customer.
    g.band().condition = QStringLiteral("SorList.\"FIS_NO\"");
    auto &t = g.text(QStringLiteral("GrupMusteri"), 0, 1, 190, 5.5,
                     QStringLiteral("[SorList.\"CARI_ADI\"]"), 9);
    t.font.bold = true;
    // The name stays on one 5.5-high line inside the 6.5 band rather than wrapping.
    t.wordWrap = false;
    ListOptions o;
    o.headerLines = {QStringLiteral("Ödenmemiş senetlerin vade listesi"),
                     QStringLiteral("Vade Tarihi : [VADE_TARIHI]  ([VADE_SECIMI])")};
    o.currency = QStringLiteral("[SorList.\"BIRIM\"]");
    // Listed outer first: the currency group holds the voucher groups, so each currency's totals
    // close a run of vouchers.
    o.groupHeaders = {currencyGroup(QStringLiteral("GroupHeader1"), QStringLiteral("SorList")),
                      g.band()};
    // Closes each group with totals, in the currency that o.currency gives.
    o.groupTotals = true;
    return ListeSablonu(QStringLiteral("VadeLis"), QStringLiteral("VADESİ GELEN SENETLER"),
                        VadeListesiKolonlari(), o);
}

// The analyses list one currency at a time: it is named in the heading and
// beside the totals.
ReportDefinition musAnaliz()
{
    ListOptions o;
    o.headerLines = {QStringLiteral("Sayın : [SorList.\"CARI_ADI\"]"),
                     QStringLiteral("[SEKIL] taksitlerinizin listesi aşağıdadır.."),
                     QStringLiteral("Para Birimi : [PARA_BIRIMI]")};
    // One currency per run, so the currency comes from a report variable rather than from each
    // row.
    o.currency = QStringLiteral("[PARA_BIRIMI]");
    return ListeSablonu(QStringLiteral("MusAnaliz"),
                        QStringLiteral("MÜŞTERİYE ÖZEL TAKSİT ANALİZİ"),
                        TaksitAnaliziKolonlari(true), o);
}

ReportDefinition takAnaliz()
{
    ListOptions o;
    o.headerLines = {QStringLiteral("[SEKIL] taksitlerin listesi aşağıdadır.."),
                     QStringLiteral("Para Birimi : [PARA_BIRIMI]")};
    o.currency = QStringLiteral("[PARA_BIRIMI]");
    return ListeSablonu(QStringLiteral("TakAnaliz"), QStringLiteral("TAKSİT ANALİZİ"),
                        TaksitAnaliziKolonlari(false), o);
}

ReportDefinition tahLis()
{
    ReportDefinition d;
    d.name = QStringLiteral("TahLis");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    // The columns add up to 190 (12+22+22+24+28+12+18+52). The total lines below rely on these
    // widths: the caption spans 0–80 (the first four columns), the sum sits at 80 with width 28
    // (the Tutar column), and the currency sits at 108 with width 12 (the Birim column).
    const double w = p.printableWidth();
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
    // The header height fits the company heading, the 9-high title bar at headerTop, and the
    // 5.5-high range line at headerTop+9, plus 1 of space.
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
        // A data band over ToplamList prints one line per currency row. Each cell starts y down
        // and fills the rest of the band: with y 1 and height 7 the cells are 6 high.
        BandBuilder b(bandName, BandType::MasterData, height, QStringLiteral("ToplamList"));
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
        // Shaded lines fill all three cells. Unshaded lines frame only the sum and currency cells
        // above and below, leaving the caption bare.
        for (ReportObject *o : {&cap, &sum, &birim}) {
            if (shaded) {
                o->fillColor = shade;
            } else if (o != &cap) {
                o->frame = FrameTop | FrameBottom;
                o->frameWidth = 1;
            }
        }
        // Set after the loop, so shaded sum and currency cells get a top rule while the caption
        // has none.
        if (shaded)
            sum.frame = birim.frame = FrameTop;
        return b.band();
    };

    p.bands.append(shadedLine(QStringLiteral("DataHeader1"), BandType::DataHeader,
                              QStringLiteral("TahBaslik"), QStringLiteral("Tahsilat Listesi"), w));
    // Collection rows come from RapLis, and their objects are named with the Tah prefix.
    p.bands.append(dataBand(QStringLiteral("MasterData1"), QStringLiteral("RapLis"), cols,
                            QStringLiteral("Tah")));
    p.bands.append(totalLine(QStringLiteral("MasterData2"), QStringLiteral("Tahsilat Toplam"),
                             QStringLiteral("TAHSILAT"), QStringLiteral("TahToplam"),
                             QStringLiteral("TahToplamTutar"), true, 1, 7, 9));

    // Down payments: the due date stands in the collection date column, the
    // receipt column stays empty and the collected part is the amount.
    QList<Column> pes = cols;
    // The column captions stay as printed once above. Only the fields change: Tah.Tarihi shows the
    // due date, Makbuz No is left empty and Tutar shows TAHSIL.
    pes[2].field = QStringLiteral("VADE_TARIHI");
    pes[3].field.clear();
    pes[4].field = QStringLiteral("TAHSIL");
    p.bands.append(shadedLine(QStringLiteral("DataHeader2"), BandType::DataHeader,
                              QStringLiteral("PesBaslik"), QStringLiteral("Peşinat Listesi"), w));
    ReportBand pesData = dataBand(QStringLiteral("MasterData3"), QStringLiteral("Rap1Lis"), pes,
                                  QStringLiteral("Pes"));
    // Renames the band's third object, which in cols' order is the Tah.Tarihi cell now fed
    // VADE_TARIHI.
    pesData.objects[2].name = QStringLiteral("PesTahTarihi");
    p.bands.append(pesData);
    // The down payment total reads ToplamList's PESINAT field, one line per currency like the
    // collection total.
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

} // namespace

QList<Rapor::ReportDefinition> ListeSablonlari()
{
    // The definitions in the order vadeLis, tahLis, musAnaliz, takAnaliz.
    return {vadeLis(), tahLis(), musAnaliz(), takAnaliz()};
}
