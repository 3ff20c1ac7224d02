#include "gecmissablonu.h"

#include "sablonortak.h"

using namespace Sablon;

namespace {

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
    h.band().height = headerTop + 10;
    titleBar(h, headerTop, w, QStringLiteral("KAYIT GEÇMİŞİ"));
    p.bands.append(h.band());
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
    b.band().stretch = true;
    double x = 0;
    for (const Column &c : cols) {
        auto &t = b.text(c.field.left(1) + c.field.mid(1).toLower(), x, 0, c.width, 5,
                         f(QStringLiteral("SorList"), c.field), 7);
        t.vAlign = VAlign::Top;
        // Numbers, times and addresses stay on their line; words wrap.
        t.wordWrap = c.field != QLatin1String("SIRA") && c.field != QLatin1String("ZAMAN") &&
                     c.field != QLatin1String("KOLTUK");
        if (c.field == QLatin1String("SIRA"))
            t.hAlign = HAlign::Right;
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

QList<Rapor::ReportDefinition> GecmisSablonlari()
{
    return {gecmis()};
}
