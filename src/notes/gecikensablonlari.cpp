/*
 * Builds the two templates shipped with the overdue follow-up, in code, with the Sablon helpers.
 * The calling list takes its columns and its summed columns from GecikenKolonlari, so it shares
 * one column set with the select and the grid, grouped by BIRIM with totals per currency. The
 * letter groups HatirlatmaList first by CARI_NO, one page each, then by BIRIM, and signs with
 * FirmaList's trade name. The bracketed names in the texts are filled at print time, LISTE_TARIHI
 * and FILTRE by the window's variable handler.
 */
#include "gecikensablonlari.h"

#include "geciken.h"
#include "sablonortak.h"

using namespace Sablon;

namespace {

// The calling list of the overdue follow-up: a block per currency.
ReportDefinition geciken()
{
    ReportDefinition d;
    d.name = QStringLiteral("Geciken");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    const QString src = QStringLiteral("GecikenList");
    const QList<Column> cols = ListeSutunlari(GecikenKolonlari());
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w);
    // Height worked out: headerTop, plus 9 for the title bar, plus two 5.5 lines (11) ending at
    // headerTop + 20, plus 1 below them.
    h.band().height = headerTop + 9 + 11 + 1;
    titleBar(h, headerTop, w, QStringLiteral("GECİKEN ÖDEMELER"));
    h.text(QStringLiteral("BaslikSatir1"), 0, headerTop + 9, w, 5.5,
           QStringLiteral("[LISTE_TARIHI] tarihinde vadesi geçmiş senedi olan müşteriler"), 10)
        .wordWrap = false;
    // [FILTRE] is empty when no filter is set, but the line keeps its height.
    h.text(QStringLiteral("BaslikSatir2"), 0, headerTop + 14.5, w, 5.5, QStringLiteral("[FILTRE]"),
           9)
        .wordWrap = false;
    p.bands.append(h.band());
    p.bands.append(columnHeader(cols));
    // A new heading starts whenever BIRIM changes, so the rows must arrive grouped by currency, as
    // the select's currency blocks are.
    p.bands.append(groupHeading(QStringLiteral("GroupHeader1"), src + QStringLiteral(".\"BIRIM\""),
                                QStringLiteral("BirimBaslik"),
                                QStringLiteral("Para Birimi : [GecikenList.\"BIRIM\"]"), w));
    p.bands.append(dataBand(QStringLiteral("MasterData1"), src, cols, QString()));
    // The summed columns come from the same column list, so a column marked for totals there is
    // totalled per currency here.
    p.bands.append(totals(QStringLiteral("GroupFooter1"), BandType::GroupFooter,
                          QStringLiteral("[GecikenList.\"BIRIM\"] Toplam"), src,
                          QStringLiteral("MasterData1"), cols, ListeToplamlari(GecikenKolonlari()),
                          QStringLiteral("Toplam"), true));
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
    const double headerTop = companyHeader(h, w, true);
    // Only the title bar below the company header; the addressee block follows per customer.
    h.band().height = headerTop + 9;
    titleBar(h, headerTop, w, QStringLiteral("ÖDEME HATIRLATMASI"));
    p.bands.append(h.band());

    // The addressee: his name, his address (two lines, as a customer card
    // holds it), then the request.
    BandBuilder m(QStringLiteral("GroupHeader1"), BandType::GroupHeader, 46);
    // A new group and a new page each time CARI_NO changes; this relies on the letter's rows being
    // ordered by customer first.
    m.band().condition = src + QStringLiteral(".\"CARI_NO\"");
    m.band().startNewPage = true;
    // Layout of the 46-high band: greeting at 4 to 10, address at 10 to 19, request at 21 to 44.
    auto &sayin = m.text(QStringLiteral("Sayin"), 0, 4, w, 6,
                         QStringLiteral("Sayın [HatirlatmaList.\"CARI_ADI\"],"), 11);
    sayin.font.bold = true;
    sayin.wordWrap = false;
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
    metin.hAlign = HAlign::Justify;
    metin.vAlign = VAlign::Top;
    p.bands.append(m.band());

    // The field names are those of HatirlatmaAlanlari; the widths add up to 172.
    const QList<Column> cols = {
        {QStringLiteral("Fiş No"), QStringLiteral("FIS_NUM"), 28, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 22, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 28, Column::Date},
        {QStringLiteral("Gecikme (Gün)"), QStringLiteral("GUN"), 30, Column::Center},
        {QStringLiteral("Senet Tutarı"), QStringLiteral("TUTAR"), 32, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 32, Column::Money},
    };
    // The column header is reused as the inner group on BIRIM. Its objects move down 6 and the
    // band grows by 6 to leave room for the currency caption.
    ReportBand birim = columnHeader(cols);
    birim.name = QStringLiteral("GroupHeader2");
    birim.type = BandType::GroupHeader;
    birim.condition = src + QStringLiteral(".\"BIRIM\"");
    for (ReportObject &o : birim.objects)
        o.y += 6;
    birim.height += 6;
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
    // Only KALAN is totalled: the letter asks for what is still open, not for the notes' full
    // amounts.
    ReportBand toplam = totals(QStringLiteral("GroupFooter1"), BandType::GroupFooter,
                               QStringLiteral("Toplam [HatirlatmaList.\"BIRIM\"]"), src,
                               QStringLiteral("MasterData1"), cols, {QStringLiteral("KALAN")},
                               QStringLiteral("Toplam"), true);
    toplam.height = 10;
    p.bands.append(toplam);

    // The greeting and the shop's name under it, whole however long the
    // trade name: up to three lines.
    constexpr double imzaGenisligi = 100;
    // Layout of the 42-high band: closing line at 6 to 12, "Saygılarımızla," at 16 to 22, trade
    // name at 22 to 37. The last two share the 100-wide block at the right edge.
    BandBuilder son(QStringLiteral("GroupFooter2"), BandType::GroupFooter, 42);
    son.text(QStringLiteral("Kapanis"), 0, 6, w, 6,
             QStringLiteral("Bilgilerinize sunar, iyi günler dileriz."), 10.5);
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

} // namespace

QList<Rapor::ReportDefinition> GecikenSablonlari()
{
    // The list comes first, then the letter.
    return {geciken(), hatirlatma()};
}
