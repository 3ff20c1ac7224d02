/*
 * Draws the program's icons and branding with QPainter. ciz() paints a 32 by 32 transparent pixmap
 * for each Yedek it has a case for and leaves the rest blank. kendi() always uses that drawing.
 * al() prefers the theme's icon by name, then the style's standard icon for a few commands, and
 * falls back to ciz() when both are missing or empty. programResmi() paints the emblem and name at
 * any size, scaling each measure by the pixmap's size, and ProgramSeridi paints a fixed-height
 * banner over a horizontal gradient.
 */
#include "simge.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace Simge {
namespace {

// Every coordinate in ciz() is written for this 32-pixel square; changing the size does not
// rescale the drawings.
constexpr int kBoy = 32;

const QColor kCizgi(50, 60, 75);
const QColor kKagit(250, 250, 250);
const QColor kVurgu(30, 110, 200);

// Filled transparent because a new QPixmap's contents are undefined; a Yedek that ciz() has no
// case for comes back as this empty square.
QPixmap bos()
{
    QPixmap p(kBoy, kBoy);
    p.fill(Qt::transparent);
    return p;
}

// Sets only the pen; the brush stays as it was, so each drawing sets its own.
void kalem(QPainter &p, const QColor &renk = kCizgi, double kalinlik = 2.0)
{
    p.setPen(QPen(renk, kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The default sheet is centred across the square, 7 + 18 + 7 = 32, and runs from y 3 to 29.
void kagit(QPainter &p, const QRectF &r = QRectF(7, 3, 18, 26))
{
    kalem(p);
    p.setBrush(kKagit);
    p.drawRect(r);
}

// The handle starts at (0.72, 0.72) times the radius, about 1.02 radii from the centre, just
// outside the rim. For radius 9 at (13, 13) it runs from about (19.5, 19.5) to (26.2, 26.2),
// inside the square.
void buyutec(QPainter &p, const QPointF &merkez, double yaricap)
{
    kalem(p, kCizgi, 2.5);
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(merkez, yaricap, yaricap);
    const QPointF uc = merkez + QPointF(yaricap * 0.72, yaricap * 0.72);
    kalem(p, kCizgi, 4.0);
    p.drawLine(uc, uc + QPointF(yaricap * 0.75, yaricap * 0.75));
}

QPixmap ciz(Yedek y)
{
    QPixmap pm = bos();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    switch (y) {
    case Yedek::Kilit:
        // A padlock.
        p.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), 3));
        p.setBrush(Qt::NoBrush);
        // Qt angles are in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse,
        // with the two straight lines below as its legs.
        p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
        p.drawLine(QPointF(9, 11), QPointF(9, 15));
        p.drawLine(QPointF(23, 11), QPointF(23, 15));
        p.setPen(QPen(QColor(0x8a, 0x6d, 0x2b), 1));
        p.setBrush(QColor(0xd9, 0xa4, 0x2b));
        p.drawRoundedRect(QRectF(5, 14, 22, 16), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x3a, 0x10));
        // The circle and the small rectangle under it overlap to form one keyhole shape; the pen
        // is off so they merge.
        p.drawEllipse(QPointF(16, 20.5), 2.5, 2.5);
        p.drawRect(QRectF(15, 21, 2, 5));
        break;
    case Yedek::Yazdir:
        kalem(p);
        p.setBrush(kKagit);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(170, 175, 185));
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        p.setBrush(kKagit);
        p.drawRect(QRectF(9, 19, 14, 10));
        kalem(p, kVurgu, 2.0);
        p.drawPoint(QPointF(25, 15.5));
        break;
    case Yedek::Buyut:
    case Yedek::Kucult:
    case Yedek::GercekBoyut:
    case Yedek::Bul: {
        buyutec(p, QPointF(13, 13), 9);
        kalem(p, kVurgu, 2.5);
        // Buyut and Kucult get the horizontal bar, and Buyut adds the vertical one for a plus.
        // GercekBoyut draws a 1 with a flag and a stem instead, and Bul gets nothing in the lens.
        if (y != Yedek::Bul && y != Yedek::GercekBoyut)
            p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
        if (y == Yedek::Buyut)
            p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
        if (y == Yedek::GercekBoyut) {
            p.drawLine(QPointF(11, 10), QPointF(13.5, 8.5));
            p.drawLine(QPointF(13.5, 8.5), QPointF(13.5, 18));
        }
        break;
    }
    case Yedek::SayfaGenisligi:
        kagit(p, QRectF(3, 6, 26, 20));
        kalem(p, kVurgu, 2.0);
        p.drawLine(QPointF(7, 16), QPointF(25, 16));
        p.drawLine(QPointF(7, 16), QPointF(11, 12));
        p.drawLine(QPointF(7, 16), QPointF(11, 20));
        p.drawLine(QPointF(25, 16), QPointF(21, 12));
        p.drawLine(QPointF(25, 16), QPointF(21, 20));
        break;
    case Yedek::TumSayfa:
        kagit(p);
        kalem(p, kVurgu, 1.5);
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(10, 8 + i * 4), QPointF(22, 8 + i * 4));
        break;
    case Yedek::SayfaYapisi:
        kagit(p);
        kalem(p, kVurgu, 1.5);
        p.setPen(QPen(kVurgu, 1.5, Qt::DashLine));
        p.drawRect(QRectF(10, 6, 12, 20));
        break;
    case Yedek::DisaAktar:
        kagit(p, QRectF(4, 3, 18, 26));
        kalem(p, kVurgu, 3.0);
        // The arrow reaches x 28, past the sheet's right edge at 22, so it points out of the page.
        p.drawLine(QPointF(14, 16), QPointF(28, 16));
        p.drawLine(QPointF(28, 16), QPointF(23, 11));
        p.drawLine(QPointF(28, 16), QPointF(23, 21));
        break;
    case Yedek::Onizle:
        kagit(p, QRectF(3, 3, 18, 24));
        // The small lens sits over the sheet's lower right corner; its handle ends near (29, 26).
        buyutec(p, QPointF(19, 18), 6.5);
        break;
    case Yedek::Sec: {
        QPainterPath ok;
        ok.moveTo(8, 3);
        ok.lineTo(8, 25);
        ok.lineTo(13, 20);
        ok.lineTo(17, 28);
        ok.lineTo(20, 27);
        ok.lineTo(16, 19);
        ok.lineTo(23, 19);
        // Closing the path joins the last point back to the tip at (8, 3), so the outline is drawn
        // and filled as one pointer shape.
        ok.closeSubpath();
        kalem(p, kCizgi, 1.5);
        p.setBrush(Qt::white);
        p.drawPath(ok);
        break;
    }
    case Yedek::Metin: {
        QFont f = p.font();
        // A 26-pixel bold letter nearly fills the square; AlignCenter centres it in the whole 32
        // by 32 rectangle.
        f.setPixelSize(26);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kCizgi);
        p.drawText(QRectF(0, 0, kBoy, kBoy), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case Yedek::Cizgi:
        kalem(p, kCizgi, 3.0);
        p.drawLine(QPointF(4, 27), QPointF(28, 5));
        break;
    case Yedek::Resim:
    case Yedek::FormResmi: {
        kalem(p);
        p.setBrush(QColor(225, 240, 255));
        p.drawRect(QRectF(3, 6, 26, 20));
        QPainterPath dag;
        dag.moveTo(4, 25);
        dag.lineTo(12, 14);
        dag.lineTo(18, 21);
        dag.lineTo(22, 17);
        dag.lineTo(28, 25);
        // Closing joins (28, 25) back to (4, 25), giving the hills a flat base just above the
        // frame's bottom edge at 26.
        dag.closeSubpath();
        p.setBrush(QColor(90, 150, 90));
        kalem(p, QColor(60, 110, 60), 1.0);
        p.drawPath(dag);
        p.setBrush(QColor(240, 200, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(23, 11), 3, 3);
        // FormResmi is the same picture with one extra line across its top left.
        if (y == Yedek::FormResmi) {
            kalem(p, kVurgu, 1.5);
            p.drawLine(QPointF(6, 9), QPointF(14, 9));
        }
        break;
    }
    case Yedek::BantEkle:
    case Yedek::BantSil:
        kalem(p);
        p.setBrush(QColor(230, 230, 210));
        p.drawRect(QRectF(3, 4, 22, 9));
        p.drawRect(QRectF(3, 15, 22, 9));
        // Both bands are drawn alike; only the mark differs. Each command gets its own colour for
        // the horizontal bar, and BantEkle adds a vertical bar crossing it at (25, 26).
        kalem(p, y == Yedek::BantEkle ? QColor(30, 140, 50) : QColor(190, 40, 40), 3.0);
        p.drawLine(QPointF(20, 26), QPointF(30, 26));
        if (y == Yedek::BantEkle)
            p.drawLine(QPointF(25, 21), QPointF(25, 31));
        break;
    case Yedek::Hizala:
        kalem(p, kVurgu, 2.0);
        p.drawLine(QPointF(5, 3), QPointF(5, 29));
        kalem(p);
        p.setBrush(QColor(200, 215, 235));
        p.drawRect(QRectF(5, 6, 20, 7));
        p.drawRect(QRectF(5, 18, 13, 7));
        break;
    default:
        break;
    }
    return pm;
}

} // namespace

QIcon kendi(Yedek yedek)
{
    return QIcon(ciz(yedek));
}

QIcon al(const QString &temaAdi, Yedek yedek)
{
    // A theme icon wins by name whatever yedek is, so the fallbacks below apply only when the
    // theme has none.
    if (QIcon::hasThemeIcon(temaAdi))
        return QIcon::fromTheme(temaAdi);
    QStyle *stil = QApplication::style();
    auto standart = [stil](QStyle::StandardPixmap sp) { return stil->standardIcon(sp); };
    QIcon icon;
    switch (yedek) {
    case Yedek::Kaydet:
        icon = standart(QStyle::SP_DialogSaveButton);
        break;
    case Yedek::Ac:
        icon = standart(QStyle::SP_DialogOpenButton);
        break;
    case Yedek::IlkSayfa:
        icon = standart(QStyle::SP_MediaSkipBackward);
        break;
    case Yedek::OncekiSayfa:
        icon = standart(QStyle::SP_ArrowLeft);
        break;
    case Yedek::SonrakiSayfa:
        icon = standart(QStyle::SP_ArrowRight);
        break;
    case Yedek::SonSayfa:
        icon = standart(QStyle::SP_MediaSkipForward);
        break;
    case Yedek::Kapat:
        icon = standart(QStyle::SP_DialogCloseButton);
        break;
    case Yedek::GeriAl:
        icon = standart(QStyle::SP_ArrowBack);
        break;
    case Yedek::Yinele:
        icon = standart(QStyle::SP_ArrowForward);
        break;
    // Commands without a standard icon leave icon null and go straight to the drawing.
    default:
        break;
    }
    // The style has none for this command, or an empty one: our own drawing.
    if (icon.isNull() || icon.pixmap(16).isNull())
        icon = QIcon(ciz(yedek));
    return icon;
}

QPixmap programResmi(const QSize &boyut)
{
    QPixmap pm(boyut);
    // The background and the holes share one colour, so the holes look punched through the note.
    pm.fill(QColor(0x1f, 0x3b, 0x5a));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(pm.rect());
    // A note with its perforated edge, the program's emblem.
    const QRectF senet(r.width() * 0.18, r.height() * 0.16, r.width() * 0.64, r.height() * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xe9, 0xc8));
    p.drawRoundedRect(senet, 4, 4);
    p.setBrush(QColor(0x1f, 0x3b, 0x5a));
    // Holes go every two caps from top + cap while y stays above bottom - cap / 2. With height 84
    // and top 32, cap is 8.4 and the holes are at y 40.4, 57.2, 74, 90.8 and 107.6; the next,
    // 124.4, passes 111.8 and stops.
    const qreal cap = senet.height() / 10;
    for (qreal y = senet.top() + cap; y < senet.bottom() - cap / 2; y += cap * 2)
        p.drawEllipse(QPointF(senet.left() + senet.width() * 0.28, y), cap / 3, cap / 3);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x2b), 1.5));
    // Lines at one, two and three quarters of the note's height, starting right of the holes,
    // which sit at 0.28 of its width.
    for (int i = 1; i <= 3; ++i) {
        const qreal y = senet.top() + senet.height() * i / 4.0;
        p.drawLine(QPointF(senet.left() + senet.width() * 0.36, y),
                   QPointF(senet.right() - senet.width() * 0.08, y));
    }
    QFont f = QApplication::font();
    f.setBold(true);
    // int truncates: a 100-pixel height gives a 17-pixel name and an 8-pixel second line.
    f.setPixelSize(int(r.height() * 0.17));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, r.height() * 0.62, r.width(), r.height() * 0.24), Qt::AlignCenter,
               QStringLiteral("Dorvani"));
    f.setBold(false);
    f.setPixelSize(int(r.height() * 0.08));
    p.setFont(f);
    p.setPen(QColor(0xc8, 0xd6, 0xe4));
    p.drawText(QRectF(0, r.height() * 0.84, r.width(), r.height() * 0.12), Qt::AlignCenter,
               QStringLiteral("Nervio Yazılım"));
    return pm;
}

ProgramSeridi::ProgramSeridi(QWidget *parent) : QWidget(parent)
{
    // Only the height is fixed; the width follows the layout, and the gradient stretches with it
    // because it is built from width() on every paint.
    setFixedHeight(34);
}

void ProgramSeridi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0x1f, 0x3b, 0x5a));
    g.setColorAt(0.6, QColor(0x2d, 0x5f, 0x8e));
    g.setColorAt(1, QColor(0x9c, 0xb8, 0xd3));
    p.fillRect(rect(), g);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    p.setFont(f);
    p.setPen(Qt::white);
    // The two texts are inset 14 pixels from their own edges, left-aligned and right-aligned in
    // the same full-height rectangle.
    p.drawText(rect().adjusted(14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Dorvani"));
    QFont k = font();
    k.setItalic(true);
    p.setFont(k);
    p.setPen(QColor(0xe8, 0xef, 0xf6));
    p.drawText(rect().adjusted(0, 0, -14, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Nervio Yazılım · Senetli Satış Takip Programı"));
}

} // namespace Simge
