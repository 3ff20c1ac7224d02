/*
 * Turns a prepared report into a flat list of drawing calls per page and draws them onto a
 * QPdfWriter. This gives the report benchmarks a baseline that does the same drawing with none of
 * the engine in between. tabanCizimleri converts millimetre geometry to 600 dpi device units and
 * collects the distinct fonts into a list that the calls refer to by index. tabanCiz must be given
 * that same list. yaziSayisi counts the text calls.
 */
#include "pdftaban.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Rapor;

namespace PdfTaban {

namespace {
constexpr int kDpi = 600;
// Device units per millimetre at 600 dpi: 600 / 25.4 ≈ 23.62, so a 10 mm width becomes about 236
// units.
constexpr double kNoktaMm = kDpi / 25.4;

} // namespace

// The prepared pages turned into plain drawing calls: the baseline draws the
// very strings, at the very places, that the engine drew.
std::vector<TabanSayfasi> tabanCizimleri(const PreparedReport &rapor, QList<QFont> &fontlar)
{
    std::vector<TabanSayfasi> sayfalar;
    auto cihaz = [](const QRectF &mm) {
        return QRectF(mm.x() * kNoktaMm, mm.y() * kNoktaMm, mm.width() * kNoktaMm,
                      mm.height() * kNoktaMm);
    };
    // Widths arrive in points. 1 pt = 25.4/72 mm ≈ 0.353 mm ≈ 8.33 units. Anything thinner than
    // one unit is drawn one unit wide.
    auto kalem = [](double nokta) { return qMax(1.0, nokta * 25.4 / 72.0 * kNoktaMm); };
    auto fontNo = [&](const ReportFont &f) {
        QFont q(f.family);
        q.setPointSizeF(f.size);
        q.setBold(f.bold);
        q.setItalic(f.italic);
        q.setUnderline(f.underline);
        // Fonts are deduplicated by QFont equality. Each distinct font is appended once, and every
        // call holds its index.
        int i = int(fontlar.indexOf(q));
        if (i < 0) {
            i = int(fontlar.size());
            fontlar.append(q);
        }
        return i;
    };
    for (const PreparedPage &p : rapor.pages) {
        TabanSayfasi s;
        s.mm = QSizeF(p.width, p.height);
        for (const PreparedItem &it : p.items) {
            const QRectF r = cihaz(it.rect);
            switch (it.kind) {
            case PreparedItem::Kind::Line:
                // A line item goes to the next item through continue, so no frame is drawn for it.
                // Its rect carries the two end points.
                s.cizimler.push_back({Cizim::Cizgi, r, {}, 0, 0, Qt::black, kalem(it.frameWidth)});
                continue;
            case PreparedItem::Kind::Picture:
                if (!it.image.isNull())
                    s.cizimler.push_back({Cizim::Resim, r, {}, 0, 0, {}, 0, it.image});
                break;
            case PreparedItem::Kind::Text: {
                // The fill is pushed before the text so the text is drawn over it. An invalid
                // colour means no fill.
                if (it.fillColor.isValid())
                    s.cizimler.push_back({Cizim::Dolgu, r, {}, 0, 0, it.fillColor});
                // Empty text still keeps its fill and, through break, its frame.
                if (it.text.isEmpty())
                    break;
                int bayrak = 0;
                bayrak |= it.hAlign == HAlign::Center    ? Qt::AlignHCenter
                          : it.hAlign == HAlign::Right   ? Qt::AlignRight
                          : it.hAlign == HAlign::Justify ? Qt::AlignJustify
                                                         : Qt::AlignLeft;
                bayrak |= it.vAlign == VAlign::Center   ? Qt::AlignVCenter
                          : it.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                                        : Qt::AlignTop;
                if (it.wordWrap)
                    bayrak |= Qt::TextWordWrap;
                // The text box is inset by kNoktaMm units, which is 1 mm, on the left and on the
                // right.
                s.cizimler.push_back({Cizim::Yazi, r.adjusted(kNoktaMm, 0, -kNoktaMm, 0), it.text,
                                      fontNo(it.font), bayrak, it.textColor});
                break;
            }
            }
            // Each frame bit adds one black line along that edge, with a width taken from
            // frameWidth.
            if (it.frame) {
                const double k = kalem(it.frameWidth);
                if (it.frame & FrameLeft)
                    s.cizimler.push_back({Cizim::Cizgi,
                                          QRectF(r.topLeft(), r.bottomLeft()),
                                          {},
                                          0,
                                          0,
                                          Qt::black,
                                          k});
                if (it.frame & FrameTop)
                    s.cizimler.push_back(
                        {Cizim::Cizgi, QRectF(r.topLeft(), r.topRight()), {}, 0, 0, Qt::black, k});
                if (it.frame & FrameRight)
                    s.cizimler.push_back({Cizim::Cizgi,
                                          QRectF(r.topRight(), r.bottomRight()),
                                          {},
                                          0,
                                          0,
                                          Qt::black,
                                          k});
                if (it.frame & FrameBottom)
                    s.cizimler.push_back({Cizim::Cizgi,
                                          QRectF(r.bottomLeft(), r.bottomRight()),
                                          {},
                                          0,
                                          0,
                                          Qt::black,
                                          k});
            }
        }
        sayfalar.push_back(std::move(s));
    }
    return sayfalar;
}

void tabanCiz(const std::vector<TabanSayfasi> &sayfalar, const QList<QFont> &fontlar,
              const QString &pdf)
{
    QPdfWriter writer(pdf);
    writer.setResolution(kDpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    auto boyut = [](const QSizeF &mm) {
        return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    // The first page's size has to be set before QPainter opens the writer, because painting
    // starts on that page. front() assumes there is at least one page.
    writer.setPageSize(boyut(sayfalar.front().mm));
    QPainter p(&writer);
    for (size_t i = 0; i < sayfalar.size(); ++i) {
        if (i > 0) {
            // Each later page's size is set before newPage, so the new page takes that size.
            writer.setPageSize(boyut(sayfalar[i].mm));
            writer.newPage();
        }
        for (const Cizim &c : sayfalar[i].cizimler) {
            switch (c.tur) {
            case Cizim::Yazi:
                p.setFont(fontlar.at(c.font));
                p.setPen(c.renk);
                p.drawText(c.r, c.bayraklar, c.metin);
                break;
            case Cizim::Dolgu:
                p.fillRect(c.r, c.renk);
                break;
            case Cizim::Cizgi:
                p.setPen(QPen(c.renk, c.kalem));
                // A frame edge is a rect of zero width or zero height, so the line runs along that
                // edge.
                p.drawLine(c.r.topLeft(), c.r.bottomRight());
                break;
            case Cizim::Resim:
                p.drawImage(c.r, c.resim);
                break;
            }
        }
    }
}

qsizetype yaziSayisi(const std::vector<TabanSayfasi> &sayfalar)
{
    qsizetype n = 0;
    for (const TabanSayfasi &p : sayfalar)
        for (const Cizim &c : p.cizimler)
            n += c.tur == Cizim::Yazi;
    return n;
}

} // namespace PdfTaban
