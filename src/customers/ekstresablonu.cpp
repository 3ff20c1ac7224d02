/*
 * Defines the "Ekstre" report that the statement window prints from its EkstreList, CariList and
 * TARIH_ARALIGI. The page header holds the company header, title, customer name and date range. A
 * column header is followed by a group per BIRIM. The group footer sums debit and credit and adds
 * the closing balance. EkstreSablonlari returns the one definition.
 */
#include "ekstresablonu.h"

#include "sablonortak.h"

using namespace Sablon;

namespace {

// The customer's statement of account: a block per currency, each line with
// its running balance, the block's totals and closing balance under it.
ReportDefinition ekstre()
{
    ReportDefinition d;
    d.name = QStringLiteral("Ekstre");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    const QString src = QStringLiteral("EkstreList");
    // There is no Birim column; the currency appears in the group heading instead.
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
    // The height is the company header, 9 for the title bar, two 5.5 text rows (11) and 1 spare.
    h.band().height = headerTop + 9 + 11 + 1;
    titleBar(h, headerTop, w, QStringLiteral("CARİ HESAP EKSTRESİ"));
    // The two text rows sit at headerTop+9 and headerTop+14.5, one under the other.
    auto &musteri = h.text(QStringLiteral("BaslikSatir1"), 0, headerTop + 9, w, 5.5,
                           QStringLiteral("Sayın : [CariList.\"CARI_ADI\"]"), 10);
    musteri.font.bold = true;
    musteri.wordWrap = false;
    h.text(QStringLiteral("BaslikSatir2"), 0, headerTop + 14.5, w, 5.5,
           QStringLiteral("Tarih Aralığı : [TARIH_ARALIGI]"), 10)
        .wordWrap = false;
    p.bands.append(h.band());
    p.bands.append(columnHeader(cols));
    // Grouping on BIRIM gives one block per currency, relying on each currency's lines being
    // contiguous in EkstreList.
    p.bands.append(groupHeading(QStringLiteral("GroupHeader1"), src + QStringLiteral(".\"BIRIM\""),
                                QStringLiteral("BirimBaslik"),
                                QStringLiteral("Para Birimi : [EkstreList.\"BIRIM\"]"), w));
    p.bands.append(dataBand(QStringLiteral("MasterData1"), src, cols, QString()));
    ReportBand toplam = totals(
        QStringLiteral("GroupFooter1"), BandType::GroupFooter,
        QStringLiteral("[EkstreList.\"BIRIM\"] Toplam"), src, QStringLiteral("MasterData1"), cols,
        {QStringLiteral("BORC"), QStringLiteral("ALACAK")}, QStringLiteral("Toplam"), true);
    // The block's closing balance: the balance of its last line.
    ReportObject bakiye = toplam.objects.last();
    // This copies the footer's last object to keep its styling, then moves it right by the Alacak
    // width and gives it the Bakiye width.
    bakiye.name = QStringLiteral("ToplamBakiye");
    bakiye.x += cols.at(6).width;
    bakiye.width = cols.at(7).width;
    bakiye.text = f(src, QStringLiteral("BAKIYE"));
    toplam.objects.append(bakiye);
    // A fixed height for the footer band that now holds the balance object as well.
    toplam.height = 10;
    p.bands.append(toplam);
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

} // namespace

QList<Rapor::ReportDefinition> EkstreSablonlari()
{
    return {ekstre()};
}
