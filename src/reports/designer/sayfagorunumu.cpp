/*
 * Draws one page of the report definition at real size (zoom times screen DPI) and turns mouse,
 * key and drop input into edits of the shared Belge. Paper millimetres and widget pixels are
 * converted by mmdenPiksel() and pikseldenMm(), around a fixed left strip for band labels, the
 * rulers and a grey margin. A press picks a mode (move, resize, band height, rubber band, insert)
 * and stores the state at the press. Each later move re-applies its edit from that stored state
 * under one merge id from yeniBirlesim(), and the release ends the mode. The tanimDegisti and
 * secimDegisti signals of Belge resize and repaint the view, so changes made elsewhere show here.
 * Painting goes in this order: paper, lower aids, objects through the engine's paintItem(), upper
 * aids, then rulers.
 */
#include "sayfagorunumu.h"

#include "preparedreport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace Rapor;

namespace Tasarim {

namespace {

// These are pixel sizes that don't change with zoom. Paper point (0, 0) lands at x = 100 + 22 + 14
// = 136 and y = 22 + 14 = 36.
constexpr int etiketGenislik = 100; // band labels left of the page
constexpr int cetvel = 22;          // ruler thickness
constexpr int bosluk = 14;          // grey around the page
// Side of a selection handle, in pixels.
constexpr double tutamakBoyu = 7;

QColor bantRengi(BandType t)
{
    switch (t) {
    case BandType::ReportTitle:
    case BandType::ReportSummary:
        return QColor(0xC8, 0xEB, 0xC8);
    case BandType::PageHeader:
    case BandType::PageFooter:
        return QColor(0xC9, 0xDA, 0xF5);
    case BandType::ColumnHeader:
        return QColor(0xDF, 0xD2, 0xF2);
    case BandType::DataHeader:
    case BandType::DataFooter:
        return QColor(0xFA, 0xE3, 0xB8);
    case BandType::GroupHeader:
    case BandType::GroupFooter:
        return QColor(0xF4, 0xCF, 0xCF);
    case BandType::MasterData:
        return QColor(0xF7, 0xEE, 0x9E);
    }
    return Qt::lightGray;
}

// One decimal with a Turkish decimal comma, for the status line.
QString mm(double v)
{
    return QLocale(QLocale::Turkish).toString(v, 'f', 1);
}

// Measures the distance to the segment a–b, not to the infinite line. The projection t is clamped
// to [0, 1], so a point past an end measures to that end. A zero-length segment measures to a and
// avoids a division by zero. Example: a = (0, 0), b = (10, 0), p = (15, 3) gives t = 1.5, clamped
// to 1, and a distance of hypot(5, 3) ≈ 5.83.
double noktaDogruUzakligi(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double uz2 = ab.x() * ab.x() + ab.y() * ab.y();
    if (uz2 < 1e-9)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    const double t = std::clamp(((p - a).x() * ab.x() + (p - a).y() * ab.y()) / uz2, 0.0, 1.0);
    const QPointF en = a + t * ab;
    return std::hypot(p.x() - en.x(), p.y() - en.y());
}

} // namespace

// Used only for display. Both patterns are static, so each is compiled once. The field rewrite
// runs first, so <Kaynak."ALAN"> inside an aggregate becomes <ALAN> before the aggregate rewrite.
QString gorunenMetin(const QString &metin)
{
    // Kaynak."ALAN" -> ALAN, then SUM(<ALAN>,Band) -> SUM(ALAN).
    static const QRegularExpression alan(
        QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*\\s*\\.\\s*\"([^\"]+)\""));
    // Case-insensitive, so sum(<X>) matches too. The comma argument is optional and is dropped
    // when present.
    static const QRegularExpression toplam(
        QStringLiteral("\\b(SUM|COUNT|MIN|MAX|AVG)\\s*\\(\\s*<([^>]*)>\\s*(,[^)]*)?\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QString s = metin;
    s.replace(alan, QStringLiteral("\\1"));
    s.replace(toplam, QStringLiteral("\\1(\\2)"));
    return s;
}

void SayfaGorunumu::setTasarimYardimlari(bool acik)
{
    m_yardimlar = acik;
    update();
}

void SayfaGorunumu::setFormResmi(const QImage &resim)
{
    m_formResmi = resim;
    update();
}

// ciz() fills the whole rectangle first, so Qt can skip clearing the background. Mouse tracking
// lets moves with no button pressed update the ruler marks, the cursor and the status line. A
// selection change also clears m_okBirlesim, so arrow-key steps after it start a new merge group.
SayfaGorunumu::SayfaGorunumu(Belge *belge, QWidget *parent) : QWidget(parent), m_belge(belge)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_belge, &Belge::tanimDegisti, this, [this] {
        boyutuGuncelle();
        update();
    });
    connect(m_belge, &Belge::secimDegisti, this, [this] {
        m_okBirlesim = 0;
        boyutuGuncelle();
        update();
    });
    boyutuGuncelle();
}

// Zoom is held to 25 %–400 %. The widget is resized because sizeHint() scales with the zoom.
void SayfaGorunumu::setYakinlik(double oran)
{
    m_yakinlik = std::clamp(oran, 0.25, 4.0);
    boyutuGuncelle();
    update();
}

// This only arms insertion. The mode becomes Ekleme on the next left press inside a band.
void SayfaGorunumu::eklemeyeBasla(ReportObject::Kind tur)
{
    m_ekleme = true;
    m_eklenecek = tur;
    setCursor(Qt::CrossCursor);
}

// Does nothing unless insertion is armed, so eklemeBitti is emitted once for each arming. The mode
// is reset only when it is Ekleme, so another drag in progress isn't cut off.
void SayfaGorunumu::eklemeyiBirak()
{
    if (!m_ekleme)
        return;
    m_ekleme = false;
    if (m_kip == Kip::Ekleme)
        m_kip = Kip::Yok;
    unsetCursor();
    update();
    emit eklemeBitti();
}

// ---- Geometry ----

double SayfaGorunumu::pikselMm() const
{
    // Pixels per millimetre: at 100 % and 96 dpi this is 96 / 25.4 ≈ 3.78.
    return m_yakinlik * logicalDpiX() / 25.4;
}

// Paper mm to widget pixels. With s = 3.78, the point (10, 20) mm lands at (136 + 37.8, 36 + 75.6)
// = (173.8, 111.6). pikseldenMm() below is the exact inverse.
QPointF SayfaGorunumu::mmdenPiksel(const QPointF &kagitMm) const
{
    const double s = pikselMm();
    return QPointF(etiketGenislik + cetvel + bosluk + kagitMm.x() * s,
                   cetvel + bosluk + kagitMm.y() * s);
}

QPointF SayfaGorunumu::pikseldenMm(const QPointF &piksel) const
{
    const double s = pikselMm();
    return QPointF((piksel.x() - etiketGenislik - cetvel - bosluk) / s,
                   (piksel.y() - cetvel - bosluk) / s);
}

// A missing object gives an empty rectangle. Width and height are scaled without normalizing, so a
// line keeps its direction from top-left to bottom-right.
QRectF SayfaGorunumu::nesnePikselde(const NesneYeri &yer) const
{
    const ReportObject *o = m_belge->nesne(yer);
    if (!o)
        return {};
    const QRectF mmR = nesneKagitta(m_belge->sayfa(), yer.bant, *o);
    const double s = pikselMm();
    return QRectF(mmdenPiksel(mmR.topLeft()), QSizeF(mmR.width() * s, mmR.height() * s));
}

// A band spans the printable width from the left margin, and bantUstu() gives its top. An index
// out of range gives a null rectangle, which bantEtiketi() checks.
QRectF SayfaGorunumu::bantPikselde(int bant) const
{
    const ReportPage &p = m_belge->sayfa();
    if (bant < 0 || bant >= p.bands.size())
        return {};
    const double s = pikselMm();
    return QRectF(mmdenPiksel(QPointF(p.leftMargin, bantUstu(p, bant))),
                  QSizeF(p.printableWidth() * s, p.bands.at(bant).height * s));
}

QRectF SayfaGorunumu::bantEtiketi(int bant) const
{
    const QRectF b = bantPikselde(bant);
    if (b.isNull())
        return {};
    // The label sits in the left strip, inset 4 px on each side. It is at least 1 px tall, so a
    // band of zero height can still be clicked.
    return QRectF(4, b.top(), etiketGenislik - 8, std::max(b.height(), 1.0));
}

QSize SayfaGorunumu::sizeHint() const
{
    const ReportPage &p = m_belge->sayfa();
    const double s = pikselMm();
    // The height covers whichever is lower, the paper edge or the end of the last band plus the
    // bottom margin, so bands running past the paper can still be scrolled to.
    const double alt = std::max(p.paperHeight, bantUstu(p, p.bands.size()) + p.bottomMargin);
    return QSize(int(std::ceil(etiketGenislik + cetvel + 2 * bosluk + p.paperWidth * s)),
                 int(std::ceil(cetvel + 2 * bosluk + alt * s)));
}

// Resizes only on a change. The minimum size is set too, so a layout or scroll area can't shrink
// the view below the page.
void SayfaGorunumu::boyutuGuncelle()
{
    const QSize s = sizeHint();
    if (s != size()) {
        setMinimumSize(s);
        resize(s);
    }
}

double SayfaGorunumu::yasla(double v) const
{
    // With snapping on, the value goes to the grid of m_izgara. Without it, the value is rounded
    // to 0.1 mm, e.g. 12.34 to 12.3.
    return m_yasla ? izgarayaYasla(v, m_izgara) : std::round(v * 10.0) / 10.0;
}

// Eight handles are numbered clockwise from the top-left: 0 top-left, 1 top, 2 top-right, 3 right,
// 4 bottom-right, 5 bottom, 6 bottom-left, 7 left. A line gets only 0 and 4, at its two ends. A
// box uses its normalized rectangle, so handle 0 is the visual top-left even when the size is
// negative.
QList<QRectF> SayfaGorunumu::tutamaklar(const NesneYeri &yer) const
{
    const ReportObject *o = m_belge->nesne(yer);
    if (!o)
        return {};
    const QRectF r = nesnePikselde(yer);
    auto kutu = [](const QPointF &c) {
        return QRectF(c.x() - tutamakBoyu / 2, c.y() - tutamakBoyu / 2, tutamakBoyu, tutamakBoyu);
    };
    // Default-constructed QRectF values are null, so the handles a line doesn't use stay null and
    // callers skip them.
    QList<QRectF> t(8);
    if (o->kind == ReportObject::Kind::Line) {
        t[0] = kutu(r.topLeft());
        t[4] = kutu(r.bottomRight());
        return t;
    }
    const QRectF n = r.normalized();
    t[0] = kutu(n.topLeft());
    t[1] = kutu(QPointF(n.center().x(), n.top()));
    t[2] = kutu(n.topRight());
    t[3] = kutu(QPointF(n.right(), n.center().y()));
    t[4] = kutu(n.bottomRight());
    t[5] = kutu(QPointF(n.center().x(), n.bottom()));
    t[6] = kutu(n.bottomLeft());
    t[7] = kutu(QPointF(n.left(), n.center().y()));
    return t;
}

// Selected objects are searched in selection order, and each handle is grown by 2 px on every
// side. The first hit wins. *yer is written only on a hit.
int SayfaGorunumu::tutamakBul(const QPointF &p, NesneYeri *yer) const
{
    for (const NesneYeri &y : m_belge->secim().nesneler) {
        const QList<QRectF> t = tutamaklar(y);
        for (int i = 0; i < t.size(); ++i)
            if (!t[i].isNull() && t[i].adjusted(-2, -2, 2, 2).contains(p)) {
                *yer = y;
                return i;
            }
    }
    return -1;
}

// Bands and objects are searched from the last to the first, the reverse of paint order, so the
// object drawn on top wins where they overlap. A line is hit within 4 px of its segment. A box is
// hit within its rectangle grown by 1 px, so a box with zero width can still be picked. No hit
// returns a default NesneYeri, which callers test by bant < 0.
NesneYeri SayfaGorunumu::nesneBul(const QPointF &p) const
{
    const ReportPage &sayfa = m_belge->sayfa();
    for (int b = sayfa.bands.size() - 1; b >= 0; --b) {
        const auto &nesneler = sayfa.bands.at(b).objects;
        for (int i = nesneler.size() - 1; i >= 0; --i) {
            const QRectF r = nesnePikselde({b, i});
            if (nesneler.at(i).kind == ReportObject::Kind::Line) {
                if (noktaDogruUzakligi(p, r.topLeft(), r.bottomRight()) <= 4)
                    return {b, i};
            } else if (r.normalized().adjusted(-1, -1, 1, 1).contains(p)) {
                return {b, i};
            }
        }
    }
    return {};
}

int SayfaGorunumu::bantKenariBul(const QPointF &p) const
{
    const ReportPage &sayfa = m_belge->sayfa();
    for (int b = 0; b < sayfa.bands.size(); ++b) {
        const QRectF r = bantPikselde(b);
        // A band is hit within 3 px of its bottom edge, anywhere from the label strip (x ≥ 4) to
        // the band's right edge. The first band from the top wins.
        if (std::abs(p.y() - r.bottom()) <= 3 && p.x() >= 4 && p.x() <= r.right())
            return b;
    }
    return -1;
}

int SayfaGorunumu::etiketBul(const QPointF &p) const
{
    for (int b = 0; b < m_belge->sayfa().bands.size(); ++b)
        if (bantEtiketi(b).contains(p))
            return b;
    return -1;
}

// ---- Mouse ----

void SayfaGorunumu::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = e->position();
    // Each press starts a fresh gesture: no drag until startDragDistance is passed, and the
    // arrow-key merge group is ended.
    m_basPiksel = m_simdiPiksel = pos;
    m_basladi = false;
    m_okBirlesim = 0;
    const ReportPage &sayfa = m_belge->sayfa();
    const Qt::KeyboardModifiers ek = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);

    // A right press selects the object under it only when that object isn't already selected, so a
    // context menu opened inside a multiple selection keeps the whole selection.
    if (e->button() == Qt::RightButton) {
        const NesneYeri y = nesneBul(pos);
        if (y.bant >= 0 && !m_belge->secim().nesneler.contains(y))
            m_belge->setSecim(Secim{m_belge->secim().sayfa, {y}, -1});
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;

    // While inserting, the press only records the band; nothing is added until the release.
    // Outside any band a hint goes to the status line and the mode stays Yok.
    if (m_ekleme) {
        const int b = bantBul(sayfa, pikseldenMm(pos).y());
        if (b < 0) {
            emit konumMetni(sayfa.bands.isEmpty()
                                ? QStringLiteral("Önce bir bant ekleyin.")
                                : QStringLiteral("Nesneyi bir bandın içine çizin."));
            return;
        }
        m_kip = Kip::Ekleme;
        m_bant = b;
        return;
    }

    NesneYeri y;
    const int t = tutamakBul(pos, &y);
    // Grabbing a handle comes before everything else, unless Shift or Ctrl is held; then the press
    // goes on to toggle the selection. m_ilk keeps the object as it was at the press, and each
    // move computes from it.
    if (t >= 0 && !ek) {
        m_kip = Kip::Boyutlama;
        m_tutulan = y;
        m_tutamak = t;
        m_ilk = *m_belge->nesne(y);
        m_birlesim = m_belge->yeniBirlesim();
        return;
    }

    const int kenar = bantKenariBul(pos);
    const NesneYeri altta = nesneBul(pos);
    // A band edge is taken only where no object lies under the press, or where the press is in the
    // label strip. This keeps objects sitting on a band's bottom edge movable. The band becomes
    // the selection.
    if (kenar >= 0 && (altta.bant < 0 || pos.x() < etiketGenislik)) {
        m_kip = Kip::BantBoyu;
        m_bant = kenar;
        m_ilkYukseklik = sayfa.bands.at(kenar).height;
        m_birlesim = m_belge->yeniBirlesim();
        m_belge->setSecim(Secim{m_belge->secim().sayfa, {}, kenar});
        return;
    }

    if (altta.bant >= 0) {
        Secim s = m_belge->secim();
        s.bant = -1;
        // Shift or Ctrl toggles the clicked object. Removing it ends the gesture, while adding it
        // starts a move of the whole selection.
        if (ek) {
            if (s.nesneler.contains(altta)) {
                s.nesneler.removeAll(altta);
                m_belge->setSecim(s);
                m_kip = Kip::Yok;
                return;
            }
            s.nesneler.append(altta);
        } else if (!s.nesneler.contains(altta)) {
            s.nesneler = {altta};
        } else {
            // The clicked one leads: alignment and sizing follow it.
            s.nesneler.removeAll(altta);
            s.nesneler.prepend(altta);
        }
        m_belge->setSecim(s);
        m_kip = Kip::Tasima;
        m_tutulan = altta;
        m_ilk = *m_belge->nesne(altta);
        // m_ilkKonumlar runs parallel to the selection: entry i holds the start position of
        // nesneler[i]. mouseMoveEvent() checks that the two lengths still match.
        m_ilkKonumlar.clear();
        for (const NesneYeri &n : m_belge->secim().nesneler) {
            const ReportObject *o = m_belge->nesne(n);
            m_ilkKonumlar.append(QPointF(o->x, o->y));
        }
        m_birlesim = m_belge->yeniBirlesim();
        return;
    }

    // A click on a label selects that band only.
    const int etiket = etiketBul(pos);
    if (etiket >= 0) {
        m_belge->setSecim(Secim{m_belge->secim().sayfa, {}, etiket});
        m_kip = Kip::Yok;
        return;
    }

    // Empty paper: the band under the press is chosen, and a rubber band starts.
    m_ilkSecim = ek ? m_belge->secim() : Secim{m_belge->secim().sayfa, {}, -1};
    if (!ek)
        m_belge->setSecim(Secim{m_belge->secim().sayfa, {}, bantBul(sayfa, pikseldenMm(pos).y())});
    m_kip = Kip::Secme;
}

void SayfaGorunumu::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position();
    // Kept for the red marks on the rulers.
    m_fare = pos;
    if (m_kip == Kip::Yok) {
        konumuBildir(pos);
        imleciAyarla(pos);
        update();
        return;
    }
    // Under the drag distance nothing is edited, so a plain click doesn't nudge objects by a
    // fraction of a millimetre.
    if (!m_basladi) {
        konumuBildir(pos);
        if ((pos - m_basPiksel).manhattanLength() < QApplication::startDragDistance())
            return;
        m_basladi = true;
    }
    // The status line tells where things stand after this move.
    struct Bildir
    {
        SayfaGorunumu *g;
        QPointF pos;
        ~Bildir() { g->konumuBildir(pos); }
    } bildir{this, pos};
    m_simdiPiksel = pos;
    const double s = pikselMm();
    // Offsets are in mm since the press, not since the last move, because each move re-applies the
    // edit from the start state.
    const double dx = (pos.x() - m_basPiksel.x()) / s;
    const double dy = (pos.y() - m_basPiksel.y()) / s;

    switch (m_kip) {
    case Kip::Tasima: {
        // The grabbed object snaps to the grid; the others keep their distance to it.
        const int onde = m_belge->secim().nesneler.indexOf(m_tutulan);
        if (onde < 0 || m_belge->secim().nesneler.size() != m_ilkKonumlar.size())
            break;
        const QPointF ilk = m_ilkKonumlar.value(onde);
        const double ddx = yasla(ilk.x() + dx) - ilk.x();
        const double ddy = yasla(ilk.y() + dy) - ilk.y();
        const QList<QPointF> konumlar = m_ilkKonumlar;
        // The start positions are captured by value and matched by index to the selection passed
        // in as sec.
        m_belge->degistir(
            QStringLiteral("Taşı"),
            [konumlar, ddx, ddy](ReportDefinition &t, Secim &sec) {
                ReportPage &p = t.pages[sec.sayfa];
                for (int i = 0; i < sec.nesneler.size() && i < konumlar.size(); ++i) {
                    ReportObject &o = p.bands[sec.nesneler[i].bant].objects[sec.nesneler[i].nesne];
                    o.x = std::round((konumlar[i].x() + ddx) * 1000.0) / 1000.0;
                    o.y = std::round((konumlar[i].y() + ddy) * 1000.0) / 1000.0;
                }
            },
            m_birlesim);
        break;
    }
    case Kip::Boyutlama: {
        ReportObject o = m_ilk;
        // On a line, handle 0 moves the start and keeps the end fixed, while handle 4 moves the
        // end. Example: a line at x 10 with width 40, handle 0 dragged by +5 mm, gives x 15 and
        // width 35.
        if (o.kind == ReportObject::Kind::Line) {
            if (m_tutamak == 0) {
                const double sonX = o.x + o.width, sonY = o.y + o.height;
                o.x = yasla(m_ilk.x + dx);
                o.y = yasla(m_ilk.y + dy);
                o.width = sonX - o.x;
                o.height = sonY - o.y;
            } else {
                o.width = yasla(m_ilk.x + m_ilk.width + dx) - o.x;
                o.height = yasla(m_ilk.y + m_ilk.height + dy) - o.y;
            }
        } else {
            // Each handle moves only its own edges, and the opposite edge holds them at least 1 mm
            // away. Example: handle 3 on a box at x 10 with width 20, dragged by −25 mm: r =
            // max(yasla(5), 11) = 11, so the width becomes 1.
            constexpr double enAz = 1;
            double l = m_ilk.x, t = m_ilk.y, r = m_ilk.x + m_ilk.width, b = m_ilk.y + m_ilk.height;
            const int h = m_tutamak;
            if (h == 0 || h == 6 || h == 7)
                l = std::min(yasla(l + dx), r - enAz);
            if (h == 2 || h == 3 || h == 4)
                r = std::max(yasla(r + dx), l + enAz);
            if (h == 0 || h == 1 || h == 2)
                t = std::min(yasla(t + dy), b - enAz);
            if (h == 4 || h == 5 || h == 6)
                b = std::max(yasla(b + dy), t + enAz);
            o.x = l;
            o.y = t;
            o.width = r - l;
            o.height = b - t;
        }
        // Only the grabbed object is resized, even when several are selected.
        const NesneYeri yer = m_tutulan;
        m_belge->degistir(
            QStringLiteral("Boyutlandır"),
            [yer, o](ReportDefinition &t, Secim &sec) {
                ReportPage &p = t.pages[sec.sayfa];
                // An undo in the middle of the drag may have taken the object away.
                if (yer.bant >= p.bands.size() || yer.nesne >= p.bands[yer.bant].objects.size())
                    return;
                ReportObject &n = p.bands[yer.bant].objects[yer.nesne];
                n.x = std::round(o.x * 1000.0) / 1000.0;
                n.y = std::round(o.y * 1000.0) / 1000.0;
                n.width = std::round(o.width * 1000.0) / 1000.0;
                n.height = std::round(o.height * 1000.0) / 1000.0;
            },
            m_birlesim);
        break;
    }
    case Kip::BantBoyu: {
        // A band stays at least 1 mm tall. The captured index is checked against the band count
        // when the edit runs.
        const double yeni = std::max(1.0, yasla(m_ilkYukseklik + dy));
        const int bant = m_bant;
        m_belge->degistir(
            QStringLiteral("Bant Yüksekliği"),
            [bant, yeni](ReportDefinition &t, Secim &sec) {
                if (bant < t.pages[sec.sayfa].bands.size())
                    t.pages[sec.sayfa].bands[bant].height = yeni;
            },
            m_birlesim);
        break;
    }
    case Kip::Secme:
    case Kip::Ekleme:
    case Kip::Yok:
        update();
        break;
    }
}

void SayfaGorunumu::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The mode is cleared before the switch, so every branch ends with no gesture running.
    const Kip kip = m_kip;
    m_kip = Kip::Yok;
    const ReportPage &sayfa = m_belge->sayfa();
    switch (kip) {
    case Kip::Tasima:
        // A finished move ends with one more edit, with bantlariniGuncelle, under the same merge
        // id as the drag steps.
        if (m_basladi)
            m_belge->degistir(QStringLiteral("Taşı"), bantlariniGuncelle, m_birlesim);
        break;
    case Kip::Secme:
        if (m_basladi) {
            // The rubber band takes every object it touches, not only those wholly inside. Each
            // rectangle is grown by 1 px, so lines of zero height or width are caught. Objects
            // already selected aren't added twice.
            const QRectF alan = QRectF(m_basPiksel, m_simdiPiksel).normalized();
            Secim s = m_ilkSecim;
            s.bant = -1;
            for (int b = 0; b < sayfa.bands.size(); ++b)
                for (int i = 0; i < sayfa.bands.at(b).objects.size(); ++i) {
                    const QRectF r = nesnePikselde({b, i}).normalized().adjusted(0, 0, 1, 1);
                    if (alan.intersects(r) && !s.nesneler.contains(NesneYeri{b, i}))
                        s.nesneler.append({b, i});
                }
            m_belge->setSecim(s);
        }
        break;
    case Kip::Ekleme: {
        const ReportPage &p = sayfa;
        const double ust = bantUstu(p, m_bant);
        const QPointF a = pikseldenMm(m_basPiksel);
        const QPointF b = pikseldenMm(m_simdiPiksel);
        // Points become band-relative: x from the left margin, y from the top of the band chosen
        // at the press, and then snapped. The release point may fall outside that band.
        QPointF bas(yasla(a.x() - p.leftMargin), yasla(a.y() - ust));
        QPointF son(yasla(b.x() - p.leftMargin), yasla(b.y() - ust));
        QRectF r;
        const bool cizgi = m_eklenecek == ReportObject::Kind::Line;
        // A drag under 1 mm on both axes counts as a click. Then a line gets 40 mm across, a
        // picture 30 × 20 mm, and any other kind 40 × 5 mm.
        if (!m_basladi || (std::abs(son.x() - bas.x()) < 1 && std::abs(son.y() - bas.y()) < 1)) {
            // A click: a usual size at the click.
            if (cizgi)
                r = QRectF(bas, QSizeF(40, 0));
            else if (m_eklenecek == ReportObject::Kind::Picture)
                r = QRectF(bas, QSizeF(30, 20));
            else
                r = QRectF(bas, QSizeF(40, 5));
        } else if (cizgi) {
            r = QRectF(bas, son); // a line keeps its direction
        } else {
            r = QRectF(bas, son).normalized();
        }
        const ReportObject o = yeniNesne(m_belge->tanim(), m_eklenecek, r);
        const int bant = m_bant;
        m_belge->degistir(QStringLiteral("Ekle"), [bant, o](ReportDefinition &t, Secim &sec) {
            nesneEkle(t, sec, bant, o);
        });
        // Insertion ends after one object, and eklemeBitti is emitted.
        eklemeyiBirak();
        break;
    }
    case Kip::Boyutlama:
    case Kip::BantBoyu:
    case Kip::Yok:
        break;
    }
    m_basladi = false;
    update();
}

void SayfaGorunumu::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A double click acts as a press; the window moves the focus to the text.
    mousePressEvent(e);
    // The press part has already set the selection. The mode is cleared so the second release
    // neither moves anything nor draws a rubber band.
    m_kip = Kip::Yok;
    if (!m_belge->secim().nesneler.isEmpty())
        emit ciftTiklandi();
}

void SayfaGorunumu::contextMenuEvent(QContextMenuEvent *e)
{
    emit sagTik(e->globalPos());
}

bool SayfaGorunumu::event(QEvent *e)
{
    // The tooltip shows the name plus the object's text or picture field. With no object under the
    // pointer it hides and ignores the event. Either way it returns true, so QWidget shows no
    // tooltip of its own.
    if (e->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(e);
        const NesneYeri y = nesneBul(he->pos());
        if (const ReportObject *o = m_belge->nesne(y)) {
            QString metin = o->name;
            if (o->kind == ReportObject::Kind::Text && !o->text.isEmpty())
                metin += QStringLiteral(": ") + o->text;
            else if (o->kind == ReportObject::Kind::Picture && !o->pictureField.isEmpty())
                metin += QStringLiteral(": ") + o->pictureField;
            QToolTip::showText(he->globalPos(), metin, this);
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

void SayfaGorunumu::leaveEvent(QEvent *)
{
    // (−1, −1) means the mouse is outside; cetvelleriCiz() skips the ruler marks when x < 0.
    m_fare = {-1, -1};
    update();
}

// The cursor follows the same order of priority as mousePressEvent(): insertion, handle, band
// edge, object, nothing. Handles 0 and 4 get the ↘ diagonal cursor, 2 and 6 the ↙ one, 1 and 5
// vertical, and 3 and 7 horizontal.
void SayfaGorunumu::imleciAyarla(const QPointF &p)
{
    if (m_ekleme) {
        setCursor(Qt::CrossCursor);
        return;
    }
    NesneYeri y;
    const int t = tutamakBul(p, &y);
    if (t >= 0) {
        const ReportObject *o = m_belge->nesne(y);
        if (o && o->kind == ReportObject::Kind::Line)
            setCursor(Qt::CrossCursor);
        else if (t == 0 || t == 4)
            setCursor(Qt::SizeFDiagCursor);
        else if (t == 2 || t == 6)
            setCursor(Qt::SizeBDiagCursor);
        else if (t == 1 || t == 5)
            setCursor(Qt::SizeVerCursor);
        else
            setCursor(Qt::SizeHorCursor);
        return;
    }
    const NesneYeri altta = nesneBul(p);
    if (bantKenariBul(p) >= 0 && (altta.bant < 0 || p.x() < etiketGenislik)) {
        setCursor(Qt::SplitVCursor);
        return;
    }
    if (altta.bant >= 0) {
        setCursor(Qt::SizeAllCursor);
        return;
    }
    unsetCursor();
}

void SayfaGorunumu::konumuBildir(const QPointF &piksel)
{
    const QPointF k = pikseldenMm(piksel);
    QString metin = QStringLiteral("Kağıtta  X: %1 mm   Y: %2 mm").arg(mm(k.x()), mm(k.y()));
    const QList<NesneYeri> &secili = m_belge->secim().nesneler;
    // The object part shows only during a gesture other than the rubber band, and only for the
    // leading selected object. Sol and Üst are paper positions, while width and height are the
    // object's own values.
    if (!secili.isEmpty() && m_kip != Kip::Yok && m_kip != Kip::Secme) {
        if (const ReportObject *o = m_belge->nesne(secili.first())) {
            const QRectF r = nesneKagitta(m_belge->sayfa(), secili.first().bant, *o);
            metin += QStringLiteral("      %1 kağıtta  Sol: %2  Üst: %3  Genişlik: %4  "
                                    "Yükseklik: %5 mm")
                         .arg(o->name, mm(r.x()), mm(r.y()), mm(o->width), mm(o->height));
        }
    }
    emit konumMetni(metin);
}

// ---- Keys ----

void SayfaGorunumu::okTusu(int dx, int dy, bool boyut, bool ince)
{
    if (m_belge->secim().nesneler.isEmpty())
        return;
    // Ctrl steps 0.1 mm. Otherwise the step is the grid size with snapping on, or 1 mm with it
    // off. Repeated key presses share m_okBirlesim until a mouse press or a selection change
    // clears it.
    const double adim = ince ? 0.1 : (m_yasla ? m_izgara : 1.0);
    if (!m_okBirlesim)
        m_okBirlesim = m_belge->yeniBirlesim();
    if (boyut) {
        m_belge->degistir(
            QStringLiteral("Boyutlandır"),
            [=](ReportDefinition &t, Secim &sec) {
                ReportPage &p = t.pages[sec.sayfa];
                for (const NesneYeri &y : sec.nesneler) {
                    ReportObject &o = p.bands[y.bant].objects[y.nesne];
                    // A line may shrink through zero and flip, since its floor is practically
                    // unbounded. A box never goes below one step: a box 1 mm wide with Shift+Left
                    // and a 1 mm step stays at 1.
                    const double enAz = o.kind == ReportObject::Kind::Line ? -1e9 : adim;
                    o.width = std::round(std::max(enAz, o.width + dx * adim) * 1000.0) / 1000.0;
                    o.height = std::round(std::max(enAz, o.height + dy * adim) * 1000.0) / 1000.0;
                }
            },
            m_okBirlesim);
    } else {
        m_belge->degistir(
            QStringLiteral("Taşı"),
            [=](ReportDefinition &t, Secim &sec) { nesneleriKaydir(t, sec, dx * adim, dy * adim); },
            m_okBirlesim);
    }
}

void SayfaGorunumu::keyPressEvent(QKeyEvent *e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left:
        okTusu(-1, 0, shift, ctrl);
        return;
    case Qt::Key_Right:
        okTusu(1, 0, shift, ctrl);
        return;
    case Qt::Key_Up:
        okTusu(0, -1, shift, ctrl);
        return;
    case Qt::Key_Down:
        okTusu(0, 1, shift, ctrl);
        return;
    case Qt::Key_Delete:
        seciliyiSil();
        return;
    case Qt::Key_A:
        if (ctrl) {
            tumunuSec();
            return;
        }
        break;
    default:
        break;
    }
    // Keys not handled above go on to QWidget, so the parent sees them.
    QWidget::keyPressEvent(e);
}

void SayfaGorunumu::seciliyiSil()
{
    const Secim &s = m_belge->secim();
    // Objects come before bands: while any object is selected, Delete never removes a band.
    if (!s.nesneler.isEmpty()) {
        m_belge->degistir(QStringLiteral("Sil"), nesneleriSil);
    } else if (s.bant >= 0) {
        const int bant = s.bant;
        m_belge->degistir(QStringLiteral("Bant Sil"),
                          [bant](ReportDefinition &t, Secim &sec) { bantSil(t, sec, bant); });
    }
}

void SayfaGorunumu::tumunuSec()
{
    // Selects every object of the current page and clears the band selection.
    Secim s{m_belge->secim().sayfa, {}, -1};
    const ReportPage &p = m_belge->sayfa();
    for (int b = 0; b < p.bands.size(); ++b)
        for (int i = 0; i < p.bands.at(b).objects.size(); ++i)
            s.nesneler.append({b, i});
    m_belge->setSecim(s);
}

// ---- Dropping fields ----

void SayfaGorunumu::dragEnterEvent(QDragEnterEvent *e)
{
    // Only drags that carry the field MIME type are accepted.
    if (e->mimeData()->hasFormat(QLatin1String(alanMimeTuru)))
        e->acceptProposedAction();
}

void SayfaGorunumu::dragMoveEvent(QDragMoveEvent *e)
{
    if (!e->mimeData()->hasFormat(QLatin1String(alanMimeTuru)))
        return;
    const QPointF pos = e->position();
    const ReportPage &p = m_belge->sayfa();
    // A drop is offered only over a band. The position is kept for the landing preview in
    // ustYardimlariCiz().
    if (bantBul(p, pikseldenMm(pos).y()) < 0) {
        m_birakmaNoktasi = {-1, -1};
        e->ignore();
    } else {
        m_birakmaNoktasi = pos;
        e->acceptProposedAction();
    }
    konumuBildir(pos);
    update();
}

void SayfaGorunumu::dragLeaveEvent(QDragLeaveEvent *)
{
    m_birakmaNoktasi = {-1, -1};
    update();
}

void SayfaGorunumu::dropEvent(QDropEvent *e)
{
    m_birakmaNoktasi = {-1, -1};
    // The payload is UTF-8 "source\nfield", and anything not in exactly two parts is refused. The
    // position is snapped and made band-relative, as when inserting. Focus is taken so that keys
    // then act in the view.
    const QStringList parca = QString::fromUtf8(e->mimeData()->data(QLatin1String(alanMimeTuru)))
                                  .split(QLatin1Char('\n'));
    const ReportPage &p = m_belge->sayfa();
    const QPointF k = pikseldenMm(e->position());
    const int bant = bantBul(p, k.y());
    if (parca.size() != 2 || bant < 0) {
        emit konumMetni(QStringLiteral("Alanı bir bandın üzerine bırakın."));
        e->ignore();
        update();
        return;
    }
    const QPointF konum(yasla(k.x() - p.leftMargin), yasla(k.y() - bantUstu(p, bant)));
    const QString kaynak = parca[0], alan = parca[1];
    m_belge->degistir(QStringLiteral("Alan Ekle"), [=](ReportDefinition &t, Secim &sec) {
        alanBirak(t, sec, bant, konum, kaynak, alan);
    });
    e->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    update();
}

// ---- Painting ----

void SayfaGorunumu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ciz(p);
}

// The engine draws at pikselMm() scale with its paper origin at mmdenPiksel(0, 0). Embedded
// picture data is decoded again on every paint.
void SayfaGorunumu::nesneyiCiz(QPainter &p, const ReportObject &o, const QRectF &kagitMm)
{
    // Drawn by the engine's own paint function, so that a text wraps, pads and
    // aligns here exactly as on paper; only the text differs while the aids are
    // on: field references are shown cut to the field's name.
    PreparedItem oge = itemFromObject(o, kagitMm);
    if (o.kind == ReportObject::Kind::Text && m_yardimlar)
        oge.text = gorunenMetin(o.text);
    else if (o.kind == ReportObject::Kind::Picture && !o.pictureData.isEmpty())
        oge.image = QImage::fromData(o.pictureData);
    paintItem(&p, oge, pikselMm(), mmdenPiksel({0, 0}));
}

// Lines get no aids. The placeholder appears only for pictures with no embedded data. A pen of
// width 0 is a one-pixel cosmetic line at any zoom.
void SayfaGorunumu::nesneYardimlariniCiz(QPainter &p, const ReportObject &o, const QRectF &r)
{
    const QRectF n = r.normalized();
    if (o.kind == ReportObject::Kind::Line)
        return;
    if (o.kind == ReportObject::Kind::Picture && o.pictureData.isEmpty()) {
        // A picture bound to a field has nothing to show before the data comes.
        p.fillRect(n, QColor(0xEE, 0xEE, 0xEE));
        p.setPen(QColor(0x70, 0x70, 0x70));
        QFont f = font();
        f.setPointSizeF(std::max(6.0, 8 * m_yakinlik));
        p.setFont(f);
        p.drawText(n.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                   o.pictureField.isEmpty() ? QStringLiteral("Resim")
                                            : QStringLiteral("Resim\n") + o.pictureField);
    }
    if (o.frame != FrameAll) {
        // Where nothing prints, a faint outline shows the object's extent.
        p.setPen(QPen(QColor(0x9A, 0x9A, 0xB0), 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(n);
    }
}

// The top ruler spans the paper width plus half a ruler on each side; the left ruler runs to the
// bottom of the widget. Numbers show centimetres: the 30 mm tick is labelled 3. Ticks are 10 px at
// each centimetre, 6 px at each 5 mm and 3 px elsewhere.
void SayfaGorunumu::cetvelleriCiz(QPainter &p)
{
    const ReportPage &sayfa = m_belge->sayfa();
    const double s = pikselMm();
    const QPointF sifir = mmdenPiksel({0, 0});
    const QColor zemin(0xF2, 0xF2, 0xF2);
    const QRectF ust(sifir.x() - cetvel / 2.0, 0, sayfa.paperWidth * s + cetvel, cetvel);
    const QRectF sol(etiketGenislik, sifir.y() - cetvel / 2.0, cetvel,
                     (height() - sifir.y()) + cetvel / 2.0);
    p.fillRect(ust, zemin);
    p.fillRect(sol, zemin);
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.drawLine(ust.bottomLeft(), ust.bottomRight());
    p.drawLine(sol.topRight(), sol.bottomRight());

    QFont f = font();
    f.setPointSizeF(7);
    p.setFont(f);
    // At 100 % and 96 dpi, s ≈ 3.78, so every millimetre is ticked. At 50 %, s ≈ 1.89, so only
    // every 5 mm is.
    const int adim = s >= 2.5 ? 1 : 5; // millimetre ticks only where they can be told apart
    // The left ruler reaches the paper bottom or the visible bottom, whichever is further.
    const double uzunluk = std::max(sayfa.paperHeight, (height() - sifir.y()) / s);
    for (int m = 0; m <= int(sayfa.paperWidth); m += adim) {
        const double x = sifir.x() + m * s;
        const double boy = m % 10 == 0 ? 10 : m % 5 == 0 ? 6 : 3;
        p.drawLine(QPointF(x, cetvel - boy), QPointF(x, cetvel));
        if (m % 10 == 0 && m > 0)
            p.drawText(QRectF(x - 15, 1, 30, 11), Qt::AlignCenter, QString::number(m / 10));
    }
    for (int m = 0; m <= int(uzunluk); m += adim) {
        const double y = sifir.y() + m * s;
        const double boy = m % 10 == 0 ? 10 : m % 5 == 0 ? 6 : 3;
        p.drawLine(QPointF(etiketGenislik + cetvel - boy, y), QPointF(etiketGenislik + cetvel, y));
        if (m % 10 == 0 && m > 0)
            p.drawText(QRectF(etiketGenislik + 1, y - 6, 12, 12), Qt::AlignCenter,
                       QString::number(m / 10));
    }
    // Where the mouse is, on both rulers.
    if (m_fare.x() >= 0) {
        p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1));
        p.drawLine(QPointF(m_fare.x(), 0), QPointF(m_fare.x(), cetvel));
        p.drawLine(QPointF(etiketGenislik, m_fare.y()),
                   QPointF(etiketGenislik + cetvel, m_fare.y()));
    }
}

// Under the objects: the printable area, its grid, the bands with their
// labels and the picture of the pre-printed form.
void SayfaGorunumu::altYardimlariCiz(QPainter &p, const QRectF &kagit)
{
    const ReportPage &sayfa = m_belge->sayfa();
    const Secim &secim = m_belge->secim();
    const double s = pikselMm();
    // Printable area and the grid over it (a line every 5 mm, stronger every 10 mm).
    const QRectF yazilir(mmdenPiksel({sayfa.leftMargin, sayfa.topMargin}),
                         QSizeF(sayfa.printableWidth() * s, sayfa.printableHeight() * s));
    // The grid is drawn only when 5 mm takes at least 6 px, that is s ≥ 1.2. Its lines count from
    // the printable area's top-left, not from the paper edge.
    if (s * 5 >= 6) {
        for (int m = 5; m < sayfa.printableWidth(); m += 5) {
            p.setPen(m % 10 ? QColor(0xF2, 0xF2, 0xF8) : QColor(0xE4, 0xE4, 0xF0));
            const double x = yazilir.left() + m * s;
            p.drawLine(QPointF(x, yazilir.top()), QPointF(x, yazilir.bottom()));
        }
        for (int m = 5; m < sayfa.printableHeight(); m += 5) {
            p.setPen(m % 10 ? QColor(0xF2, 0xF2, 0xF8) : QColor(0xE4, 0xE4, 0xF0));
            const double y = yazilir.top() + m * s;
            p.drawLine(QPointF(yazilir.left(), y), QPointF(yazilir.right(), y));
        }
    }
    p.setPen(QPen(QColor(0x60, 0x80, 0xC0), 1, Qt::DashLine));
    p.drawRect(yazilir);

    // Bands and their labels.
    QFont etiketYazisi = font();
    etiketYazisi.setPointSizeF(7.5);
    for (int b = 0; b < sayfa.bands.size(); ++b) {
        const ReportBand &bant = sayfa.bands.at(b);
        const QRectF r = bantPikselde(b);
        QColor renk = bantRengi(bant.type);
        QColor acik = renk;
        // The selected band's fill is more opaque.
        acik.setAlpha(secim.bant == b ? 110 : 45);
        p.fillRect(r, acik);
        p.setPen(QPen(renk.darker(160), 1));
        p.drawLine(r.bottomLeft(), r.bottomRight());

        const QRectF e = bantEtiketi(b);
        p.fillRect(e, secim.bant == b ? renk.darker(115) : renk);
        p.setPen(secim.bant == b ? QPen(QColor(0x20, 0x40, 0xA0), 2) : QPen(renk.darker(160), 1));
        p.drawRect(e);
        // A line joins the label to the bottom of its band.
        p.drawLine(QPointF(e.right(), r.bottom()), QPointF(r.left(), r.bottom()));
        p.setFont(etiketYazisi);
        p.setPen(Qt::black);
        QString metin = bantTuruMetni(bant.type);
        if (!bant.dataSource.isEmpty())
            metin += QStringLiteral(": ") + bant.dataSource;
        if (bant.fullHeight)
            metin += QStringLiteral(" (tüm sayfa)");
        if (bant.startNewPage)
            metin += QStringLiteral(" (yeni sayfa)");
        if (bant.stretch)
            metin += QStringLiteral(" (uzar)");
        const QString ikinci = bant.name;
        const QFontMetricsF fm(etiketYazisi);
        const QRectF ic = e.adjusted(3, 1, -3, -1);
        p.save();
        p.setClipRect(e);
        // The type and the name go on two lines only when the label is tall enough for both.
        // Otherwise only the type is shown, on one line. Text is cut at the right edge, and the
        // clip keeps it inside the label.
        if (ic.height() >= 2 * fm.height()) {
            p.drawText(QRectF(ic.left(), ic.top(), ic.width(), fm.height()), Qt::AlignLeft,
                       fm.elidedText(metin, Qt::ElideRight, ic.width()));
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.drawText(QRectF(ic.left(), ic.top() + fm.height(), ic.width(), fm.height()),
                       Qt::AlignLeft, fm.elidedText(ikinci, Qt::ElideRight, ic.width()));
        } else {
            p.drawText(ic, Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(metin, Qt::ElideRight, ic.width()));
        }
        p.restore();
    }

    // The form's own printing over the design aids, under the objects.
    if (!m_formResmi.isNull()) {
        p.save();
        p.setOpacity(0.7);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.drawImage(kagit, m_formResmi);
        p.restore();
    }
}

// Over the objects: outlines, selection and handles, the rubber band and
// where a dragged field will land.
void SayfaGorunumu::ustYardimlariCiz(QPainter &p)
{
    const ReportPage &sayfa = m_belge->sayfa();
    const Secim &secim = m_belge->secim();
    const double s = pikselMm();
    // Outlines go on every object first, then the selection marks over them.
    for (int b = 0; b < sayfa.bands.size(); ++b)
        for (int i = 0; i < sayfa.bands.at(b).objects.size(); ++i)
            nesneYardimlariniCiz(p, sayfa.bands.at(b).objects.at(i), nesnePikselde({b, i}));

    // Selection: the leading object's handles are filled.
    for (int k = 0; k < secim.nesneler.size(); ++k) {
        const NesneYeri y = secim.nesneler.at(k);
        const QRectF r = nesnePikselde(y).normalized();
        p.setPen(QPen(QColor(0x10, 0x50, 0xD0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // The dashed selection rectangle is skipped for lines; their two handles mark them.
        if (const ReportObject *o = m_belge->nesne(y); o && o->kind != ReportObject::Kind::Line)
            p.drawRect(r);
        p.setPen(QColor(0x10, 0x50, 0xD0));
        p.setBrush(k == 0 ? QColor(0x10, 0x50, 0xD0) : QColor(Qt::white));
        for (const QRectF &t : tutamaklar(y))
            if (!t.isNull())
                p.drawRect(t);
        p.setBrush(Qt::NoBrush);
    }

    // Rubber band and the object being drawn.
    if ((m_kip == Kip::Secme || m_kip == Kip::Ekleme) && m_basladi) {
        p.setPen(QPen(QColor(0x10, 0x50, 0xD0), 1, Qt::DashLine));
        p.setBrush(QColor(0x10, 0x50, 0xD0, 30));
        if (m_kip == Kip::Ekleme && m_eklenecek == ReportObject::Kind::Line)
            p.drawLine(m_basPiksel, m_simdiPiksel);
        else
            p.drawRect(QRectF(m_basPiksel, m_simdiPiksel).normalized());
        p.setBrush(Qt::NoBrush);
    }

    // Where a dragged field will land: its top-left on the grid.
    if (m_birakmaNoktasi.x() >= 0) {
        const QPointF k = pikseldenMm(m_birakmaNoktasi);
        const int bant = bantBul(sayfa, k.y());
        if (bant >= 0) {
            const double ust = bantUstu(sayfa, bant);
            const QPointF sol(sayfa.leftMargin + yasla(k.x() - sayfa.leftMargin),
                              ust + yasla(k.y() - ust));
            p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1, Qt::DashLine));
            p.drawRect(QRectF(mmdenPiksel(sol), QSizeF(30 * s, 5 * s)));
        }
    }
}

// Paints the grey background, the label strip, a shadow offset by 4 px and the white paper. The
// aids are drawn only while m_yardimlar is set. The rulers come last, always, so nothing covers
// them.
void SayfaGorunumu::ciz(QPainter &p)
{
    const ReportPage &sayfa = m_belge->sayfa();
    const double s = pikselMm();
    p.fillRect(rect(), QColor(0x8C, 0x90, 0x98));
    p.fillRect(QRectF(0, 0, etiketGenislik, height()), QColor(0xE4, 0xE6, 0xEA));

    // Paper with a shadow.
    const QRectF kagit(mmdenPiksel({0, 0}), QSizeF(sayfa.paperWidth * s, sayfa.paperHeight * s));
    p.fillRect(kagit.translated(4, 4), QColor(0x50, 0x50, 0x58));
    p.fillRect(kagit, Qt::white);

    if (m_yardimlar)
        altYardimlariCiz(p, kagit);

    // Objects, in the order they print, then what only the designer shows over them.
    for (int b = 0; b < sayfa.bands.size(); ++b)
        for (int i = 0; i < sayfa.bands.at(b).objects.size(); ++i)
            nesneyiCiz(p, sayfa.bands.at(b).objects.at(i),
                       nesneKagitta(sayfa, b, sayfa.bands.at(b).objects.at(i)));
    if (m_yardimlar)
        ustYardimlariCiz(p);

    cetvelleriCiz(p);
}

} // namespace Tasarim
