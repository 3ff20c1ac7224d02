/*
 * Holds the designer's document model. Free functions work in paper millimetres: they place bands
 * and objects, pick unused names, and edit a ReportDefinition together with a Secim selection,
 * covering objects (add, drop, delete, move, align, size, paste), bands (add, delete, reorder) and
 * pages. Belge owns the definition, the selection and a QUndoStack. An edit passed to degistir
 * runs on copies, has its selection repaired by secimiDuzelt, and is pushed as an Adim holding
 * whole before and after snapshots. Undo and redo both go through durumaGec, which installs a
 * snapshot and signals the view. Saving marks the stack clean, which drives kirliDegisti.
 */
#include "tasarimbelgesi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

using namespace Rapor;

namespace Tasarim {

// ---- Geometry ----

double bantUstu(const ReportPage &sayfa, int bant)
{
    // Bands stack downward from the top margin with no gaps, so a band's top is the margin plus
    // the heights of all bands above it. With a margin of 10 and heights 15 and 6, band 2 starts
    // at 31. An index past the end gives the bottom of the last band.
    double y = sayfa.topMargin;
    for (int i = 0; i < bant && i < sayfa.bands.size(); ++i)
        y += sayfa.bands.at(i).height;
    return y;
}

// Each band covers the half-open range [top, top + height), so a y exactly on a boundary belongs
// to the lower band. A point above the first band or below the last gives -1.
int bantBul(const ReportPage &sayfa, double yMm)
{
    double ust = sayfa.topMargin;
    for (int i = 0; i < sayfa.bands.size(); ++i) {
        const double alt = ust + sayfa.bands.at(i).height;
        if (yMm >= ust && yMm < alt)
            return i;
        ust = alt;
    }
    return -1;
}

// An object's x and y are relative to its band's top-left corner, which sits at the left margin;
// this turns them into paper coordinates.
QRectF nesneKagitta(const ReportPage &sayfa, int bant, const ReportObject &nesne)
{
    return QRectF(sayfa.leftMargin + nesne.x, bantUstu(sayfa, bant) + nesne.y, nesne.width,
                  nesne.height);
}

double izgarayaYasla(double mm, double adim)
{
    if (adim <= 0)
        return mm;
    // Rounded to a thousandth so that the file holds 12 rather than 12.0000001.
    return std::round(std::round(mm / adim) * adim * 1000.0) / 1000.0;
}

// ---- Names ----

QString nesneOnEki(ReportObject::Kind tur)
{
    // The fallback "Nesne" is returned only for a kind not listed in the switch.
    switch (tur) {
    case ReportObject::Kind::Text:
        return QStringLiteral("Memo");
    case ReportObject::Kind::Line:
        return QStringLiteral("Line");
    case ReportObject::Kind::Picture:
        return QStringLiteral("Picture");
    }
    return QStringLiteral("Nesne");
}

// Names are compared in lower case across every page, so an existing "memo1" also blocks "Memo1".
// The first free number is returned; the loop ends because the set is finite.
QString yeniNesneAdi(const ReportDefinition &tanim, const QString &onEk)
{
    QSet<QString> adlar;
    for (const ReportPage &p : tanim.pages)
        for (const ReportBand &b : p.bands)
            for (const ReportObject &o : b.objects)
                adlar.insert(o.name.toLower());
    for (int n = 1;; ++n) {
        const QString ad = onEk + QString::number(n);
        if (!adlar.contains(ad.toLower()))
            return ad;
    }
}

namespace {

// The first part of a new band's name, after its kind.
QString bantAdOneki(BandType tur)
{
    switch (tur) {
    case BandType::ReportTitle:
        return QStringLiteral("RaporBasligi");
    case BandType::PageHeader:
        return QStringLiteral("SayfaBasligi");
    case BandType::ColumnHeader:
        return QStringLiteral("SutunBasligi");
    case BandType::DataHeader:
        return QStringLiteral("VeriBasligi");
    case BandType::GroupHeader:
        return QStringLiteral("GrupBasligi");
    case BandType::MasterData:
        return QStringLiteral("VeriBandi");
    case BandType::GroupFooter:
        return QStringLiteral("GrupAltligi");
    case BandType::DataFooter:
        return QStringLiteral("VeriAltligi");
    case BandType::ReportSummary:
        return QStringLiteral("RaporOzeti");
    case BandType::PageFooter:
        return QStringLiteral("SayfaAltligi");
    }
    return QStringLiteral("Bant");
}

} // namespace

// Same scheme as yeniNesneAdi but over band names, so band names stay unique across all pages.
QString yeniBantAdi(const ReportDefinition &tanim, BandType tur)
{
    QSet<QString> adlar;
    for (const ReportPage &p : tanim.pages)
        for (const ReportBand &b : p.bands)
            adlar.insert(b.name.toLower());
    const QString onEk = bantAdOneki(tur);
    for (int n = 1;; ++n) {
        const QString ad = onEk + QString::number(n);
        if (!adlar.contains(ad.toLower()))
            return ad;
    }
}

// The label shown for a band kind; a kind not listed gives an empty string.
QString bantTuruMetni(BandType tur)
{
    switch (tur) {
    case BandType::ReportTitle:
        return QStringLiteral("Rapor Başlığı");
    case BandType::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case BandType::ColumnHeader:
        return QStringLiteral("Sütun Başlığı");
    case BandType::DataHeader:
        return QStringLiteral("Veri Başlığı");
    case BandType::GroupHeader:
        return QStringLiteral("Grup Başlığı");
    case BandType::MasterData:
        return QStringLiteral("Veri");
    case BandType::GroupFooter:
        return QStringLiteral("Grup Altlığı");
    case BandType::DataFooter:
        return QStringLiteral("Veri Altlığı");
    case BandType::ReportSummary:
        return QStringLiteral("Rapor Özeti");
    case BandType::PageFooter:
        return QStringLiteral("Sayfa Altlığı");
    }
    return {};
}

// With kaynak MdataList and alan VADE this yields [MdataList."VADE"], the form gorunenMetin later
// shortens.
QString alanIfadesi(const QString &kaynak, const QString &alan)
{
    return QStringLiteral("[%1.\"%2\"]").arg(kaynak, alan);
}

// An identifier: a letter or underscore first, then letters, digits or underscores. QChar's tests
// accept Unicode letters too, so Turkish letters pass; an empty name fails.
bool gecerliAd(const QString &ad)
{
    if (ad.isEmpty() || !(ad.at(0).isLetter() || ad.at(0) == QLatin1Char('_')))
        return false;
    for (const QChar c : ad)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

// ---- Edits ----

namespace {

// Indexes pages without a bounds check, so each caller tests sayfaVar first.
ReportPage &sayfaOf(ReportDefinition &tanim, const Secim &secim)
{
    return tanim.pages[secim.sayfa];
}

bool sayfaVar(const ReportDefinition &tanim, const Secim &secim)
{
    return secim.sayfa >= 0 && secim.sayfa < tanim.pages.size();
}

} // namespace

// Renames one object and rewrites references of the form Name.Value in text objects and dialog
// actions. Nothing happens for an empty old name or an unchanged one.
void nesneAdiniDegistir(ReportDefinition &tanim, const QString &eski, const QString &yeni)
{
    if (eski.isEmpty() || eski == yeni)
        return;
    // The old name is escaped so it matches literally. It must not follow a word character, a dot
    // or a quote, and must be followed by optional spaces, a dot and the word value, in any case.
    // So "Memo1 . VALUE" is rewritten but "XMemo1.Value" is not.
    const QRegularExpression deger(QStringLiteral("(?<![\\w.\"])%1(?=\\s*\\.\\s*value\\b)")
                                       .arg(QRegularExpression::escape(eski)),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::UseUnicodePropertiesOption);
    for (ReportPage &p : tanim.pages)
        for (ReportBand &b : p.bands)
            for (ReportObject &o : b.objects) {
                // The object's own name is matched case-sensitively, and its own text is not
                // scanned; references in text and dialog actions are matched ignoring case.
                if (o.name == eski)
                    o.name = yeni;
                else if (o.kind == ReportObject::Kind::Text)
                    o.text.replace(deger, yeni);
            }
    // Dialog button actions that target the object by name follow the rename.
    for (DialogPage &d : tanim.dialogs)
        for (DialogButton &b : d.buttons)
            for (DialogAction &a : b.actions)
                if (a.objectName.compare(eski, Qt::CaseInsensitive) == 0)
                    a.objectName = yeni;
}

// Position and size come from a rectangle in band coordinates; the name uses the kind's prefix,
// for example Memo3.
ReportObject yeniNesne(const ReportDefinition &tanim, ReportObject::Kind tur,
                       const QRectF &bantIcinde)
{
    ReportObject o;
    o.kind = tur;
    o.name = yeniNesneAdi(tanim, nesneOnEki(tur));
    o.x = bantIcinde.x();
    o.y = bantIcinde.y();
    o.width = bantIcinde.width();
    o.height = bantIcinde.height();
    return o;
}

// A band index out of range does nothing. Otherwise the new object, appended last, becomes the
// only selected item and the band selection is cleared.
void nesneEkle(ReportDefinition &tanim, Secim &secim, int bant, const ReportObject &nesne)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    if (bant < 0 || bant >= p.bands.size())
        return;
    p.bands[bant].objects.append(nesne);
    secim.nesneler = {{bant, int(p.bands[bant].objects.size()) - 1}};
    secim.bant = -1;
}

void alanBirak(ReportDefinition &tanim, Secim &secim, int bant, const QPointF &konum,
               const QString &kaynak, const QString &alan)
{
    if (!sayfaVar(tanim, secim))
        return;
    const ReportPage &p = sayfaOf(tanim, secim);
    // A dropped field becomes a 30 x 5 mm text object holding the field expression.
    constexpr double genislik = 30, yukseklik = 5;
    QRectF r(konum, QSizeF(genislik, yukseklik));
    // Kept inside the band's width when dropped near the right margin.
    if (r.right() > p.printableWidth())
        r.moveLeft(std::max(0.0, p.printableWidth() - genislik));
    ReportObject o = yeniNesne(tanim, ReportObject::Kind::Text, r);
    o.text = alanIfadesi(kaynak, alan);
    nesneEkle(tanim, secim, bant, o);
}

void nesneleriSil(ReportDefinition &tanim, Secim &secim)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    QList<NesneYeri> yerler = secim.nesneler;
    // Sorted by band, then by index descending, so removing a later object never shifts an earlier
    // one still to be removed. In band 0 with indices 2 and 5, 5 goes first. Places out of range
    // are skipped.
    std::sort(yerler.begin(), yerler.end(), [](const NesneYeri &a, const NesneYeri &b) {
        return a.bant != b.bant ? a.bant < b.bant : a.nesne > b.nesne;
    });
    for (const NesneYeri &y : yerler)
        if (y.bant >= 0 && y.bant < p.bands.size() && y.nesne >= 0 &&
            y.nesne < p.bands[y.bant].objects.size())
            p.bands[y.bant].objects.removeAt(y.nesne);
    secim.nesneler.clear();
}

// Indexes the selection's places directly, so it expects a selection already passed through
// secimiDuzelt.
void nesneleriKaydir(ReportDefinition &tanim, const Secim &secim, double dx, double dy)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    for (const NesneYeri &y : secim.nesneler) {
        ReportObject &o = p.bands[y.bant].objects[y.nesne];
        // Rounded to a thousandth, as in izgarayaYasla.
        o.x = std::round((o.x + dx) * 1000.0) / 1000.0;
        o.y = std::round((o.y + dy) * 1000.0) / 1000.0;
    }
}

// After a move, any selected object whose top edge now lies in another band is carried into that
// band while keeping its place on paper.
void bantlariniGuncelle(ReportDefinition &tanim, Secim &secim)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    QList<int> hedefler;
    bool degisecek = false;
    for (const NesneYeri &y : secim.nesneler) {
        const ReportObject &o = p.bands[y.bant].objects[y.nesne];
        // The target comes from the object's top edge in page coordinates. With band 0 at top 10
        // and height 20, an object at y 25 sits at page y 35, which falls in band 1.
        int hedef = bantBul(p, bantUstu(p, y.bant) + o.y);
        if (hedef < 0)
            hedef = y.bant; // above the first or below the last band: it stays
        hedefler.append(hedef);
        degisecek = degisecek || hedef != y.bant;
    }
    // When nothing crosses a band edge, the band lists and the selection are left untouched.
    if (!degisecek)
        return;

    // Rebuild every band: staying objects keep their order, movers are appended
    // to their new band in the order of the selection.
    QList<QList<int>> yeniSira(p.bands.size()); // old index -> new index, per band
    QList<QList<ReportObject>> kalan(p.bands.size());
    for (int b = 0; b < p.bands.size(); ++b) {
        // Records the new index of each staying object so its selection entry can be rewritten;
        // leavers keep -1.
        yeniSira[b].fill(-1, p.bands[b].objects.size());
        for (int i = 0; i < p.bands[b].objects.size(); ++i) {
            bool gidiyor = false;
            for (int s = 0; s < secim.nesneler.size(); ++s)
                if (secim.nesneler[s] == NesneYeri{b, i} && hedefler[s] != b)
                    gidiyor = true;
            if (!gidiyor) {
                yeniSira[b][i] = kalan[b].size();
                kalan[b].append(p.bands[b].objects[i]);
            }
        }
    }
    QList<NesneYeri> yeniSecim;
    for (int s = 0; s < secim.nesneler.size(); ++s) {
        const NesneYeri y = secim.nesneler[s];
        const int hedef = hedefler[s];
        // A staying object's index is remapped because leavers before it in the same band shift it
        // down.
        if (hedef == y.bant) {
            yeniSecim.append({y.bant, yeniSira[y.bant][y.nesne]});
            continue;
        }
        ReportObject o = p.bands[y.bant].objects[y.nesne];
        // y is rebased onto the new band's top. In the example above, 25 + 10 - 30 = 5 when band 1
        // starts at 30.
        o.y = std::round((o.y + bantUstu(p, y.bant) - bantUstu(p, hedef)) * 1000.0) / 1000.0;
        kalan[hedef].append(o);
        yeniSecim.append({hedef, int(kalan[hedef].size()) - 1});
    }
    // Bands are replaced only after all movers were copied, because the loop above still reads the
    // old lists.
    for (int b = 0; b < p.bands.size(); ++b)
        p.bands[b].objects = kalan[b];
    secim.nesneler = yeniSecim;
}

// The first selected object is the reference and the others move to it; with fewer than two
// selected nothing happens. For Sag with a reference at x 20 and width 50, an object 30 wide gets
// x 40. Coordinates are band-relative, even across bands.
void hizala(ReportDefinition &tanim, const Secim &secim, Hizalama hiza)
{
    if (!sayfaVar(tanim, secim) || secim.nesneler.size() < 2)
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    const NesneYeri onde = secim.nesneler.first();
    const ReportObject ol = p.bands[onde.bant].objects[onde.nesne];
    for (int s = 1; s < secim.nesneler.size(); ++s) {
        const NesneYeri y = secim.nesneler[s];
        ReportObject &o = p.bands[y.bant].objects[y.nesne];
        switch (hiza) {
        case Hizalama::Sol:
            o.x = ol.x;
            break;
        case Hizalama::Sag:
            o.x = ol.x + ol.width - o.width;
            break;
        case Hizalama::Ust:
            o.y = ol.y;
            break;
        case Hizalama::Alt:
            o.y = ol.y + ol.height - o.height;
            break;
        case Hizalama::YatayOrta:
            o.x = ol.x + (ol.width - o.width) / 2;
            break;
        case Hizalama::DikeyOrta:
            o.y = ol.y + (ol.height - o.height) / 2;
            break;
        }
        o.x = std::round(o.x * 1000.0) / 1000.0;
        o.y = std::round(o.y * 1000.0) / 1000.0;
    }
}

// Copies the first selected object's size. Genislik copies only width, Yukseklik only height, and
// any other value both.
void ayniBoyut(ReportDefinition &tanim, const Secim &secim, Boyut boyut)
{
    if (!sayfaVar(tanim, secim) || secim.nesneler.size() < 2)
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    const NesneYeri onde = secim.nesneler.first();
    const ReportObject ol = p.bands[onde.bant].objects[onde.nesne];
    for (int s = 1; s < secim.nesneler.size(); ++s) {
        const NesneYeri y = secim.nesneler[s];
        ReportObject &o = p.bands[y.bant].objects[y.nesne];
        if (boyut != Boyut::Yukseklik)
            o.width = ol.width;
        if (boyut != Boyut::Genislik)
            o.height = ol.height;
    }
}

// Pasted objects go into one band, each shifted by kaydir on both axes and becoming the new
// selection.
void yapistir(ReportDefinition &tanim, Secim &secim, int bant, const QList<ReportObject> &nesneler,
              double kaydir)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    if (bant < 0 || bant >= p.bands.size() || nesneler.isEmpty())
        return;
    QList<NesneYeri> yeni;
    for (ReportObject o : nesneler) {
        // Each object is appended before the next name is chosen, so two pasted memos get
        // different numbers.
        o.name = yeniNesneAdi(tanim, nesneOnEki(o.kind));
        o.x += kaydir;
        o.y += kaydir;
        tanim.pages[secim.sayfa].bands[bant].objects.append(o);
        yeni.append({bant, int(tanim.pages[secim.sayfa].bands[bant].objects.size()) - 1});
    }
    secim.nesneler = yeni;
    secim.bant = -1;
}

// A data-block band goes right after the selected band. Any other band goes after the last band
// whose type value is not greater than its own, or at the top when there is none.
int bantEklemeYeri(const ReportPage &sayfa, BandType tur, int seciliBant)
{
    // Bands of the data blocks follow the chosen band; the page's own bands
    // (titles, headers, footers, summary) always take their usual place.
    const bool veriBlogu = tur == BandType::DataHeader || tur == BandType::GroupHeader ||
                           tur == BandType::MasterData || tur == BandType::GroupFooter ||
                           tur == BandType::DataFooter;
    if (veriBlogu && seciliBant >= 0 && seciliBant < sayfa.bands.size())
        return seciliBant + 1;
    int yer = 0;
    for (int i = 0; i < sayfa.bands.size(); ++i)
        if (int(sayfa.bands.at(i).type) <= int(tur))
            yer = i + 1;
    return yer;
}

void bantEkle(ReportDefinition &tanim, Secim &secim, BandType tur)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportBand b;
    b.name = yeniBantAdi(tanim, tur);
    b.type = tur;
    // A new data band is 6 mm high; every other kind is 10 mm.
    b.height = tur == BandType::MasterData ? 6 : 10;
    ReportPage &p = sayfaOf(tanim, secim);
    // The selected band counts as the insertion point only when no objects are selected.
    const int yer = bantEklemeYeri(p, tur, secim.nesneler.isEmpty() ? secim.bant : -1);
    p.bands.insert(yer, b);
    secim.nesneler.clear();
    secim.bant = yer;
}

// Selection moves to the band now at the same index, or to the last one. Deleting band 2 of three
// selects band 1; deleting the only band selects none.
void bantSil(ReportDefinition &tanim, Secim &secim, int bant)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    if (bant < 0 || bant >= p.bands.size())
        return;
    p.bands.removeAt(bant);
    secim.nesneler.clear();
    secim.bant = p.bands.isEmpty() ? -1 : std::min<int>(bant, p.bands.size() - 1);
}

// yon is the offset of the band to swap with. A target out of range does nothing. Selection
// entries are swapped too, so the same objects and band stay chosen.
void bantTasi(ReportDefinition &tanim, Secim &secim, int bant, int yon)
{
    if (!sayfaVar(tanim, secim))
        return;
    ReportPage &p = sayfaOf(tanim, secim);
    const int diger = bant + yon;
    if (bant < 0 || bant >= p.bands.size() || diger < 0 || diger >= p.bands.size())
        return;
    p.bands.swapItemsAt(bant, diger);
    for (NesneYeri &y : secim.nesneler) {
        if (y.bant == bant)
            y.bant = diger;
        else if (y.bant == diger)
            y.bant = bant;
    }
    if (secim.bant == bant)
        secim.bant = diger;
    else if (secim.bant == diger)
        secim.bant = bant;
}

// Lower-case names are checked against sayfaN until one is free; the new page is selected with
// nothing in it chosen.
void sayfaEkle(ReportDefinition &tanim, Secim &secim)
{
    QSet<QString> adlar;
    for (const ReportPage &p : tanim.pages)
        adlar.insert(p.name.toLower());
    int n = 1;
    while (adlar.contains(QStringLiteral("sayfa%1").arg(n)))
        ++n;
    tanim.pages.append(ReportDefinition::newPage(QStringLiteral("Sayfa%1").arg(n)));
    secim = Secim{int(tanim.pages.size()) - 1, {}, -1};
}

// The last remaining page is never deleted. Selection moves to the page now at the same index, or
// to the last one.
void sayfaSil(ReportDefinition &tanim, Secim &secim)
{
    if (tanim.pages.size() < 2 || !sayfaVar(tanim, secim))
        return;
    tanim.pages.removeAt(secim.sayfa);
    secim = Secim{std::min<int>(secim.sayfa, tanim.pages.size() - 1), {}, -1};
}

// No pages gives a default Secim. Otherwise the page is clamped, object places out of range or
// repeated are dropped in order, and a band index past the end becomes -1.
void secimiDuzelt(const ReportDefinition &tanim, Secim &secim)
{
    if (tanim.pages.isEmpty()) {
        secim = Secim{};
        return;
    }
    secim.sayfa = std::clamp<int>(secim.sayfa, 0, tanim.pages.size() - 1);
    const ReportPage &p = tanim.pages.at(secim.sayfa);
    QList<NesneYeri> gecerli;
    for (const NesneYeri &y : secim.nesneler)
        if (y.bant >= 0 && y.bant < p.bands.size() && y.nesne >= 0 &&
            y.nesne < p.bands.at(y.bant).objects.size() && !gecerli.contains(y))
            gecerli.append(y);
    secim.nesneler = gecerli;
    if (secim.bant >= p.bands.size())
        secim.bant = -1;
}

// ---- The document ----

// One step of the undo stack: the whole definition before and after. The
// definition is small (pictures are shared, not copied), and a snapshot can
// never fall out of step with the edit that made it.
class Adim : public QUndoCommand
{
public:
    Adim(Belge *belge, const QString &aciklama, ReportDefinition once, Secim onceSecim,
         ReportDefinition sonra, Secim sonraSecim, int birlesim)
        : QUndoCommand(aciklama), m_belge(belge), m_once(std::move(once)),
          m_onceSecim(std::move(onceSecim)), m_sonra(std::move(sonra)),
          m_sonraSecim(std::move(sonraSecim)), m_birlesim(birlesim)
    {}

    void undo() override { m_belge->durumaGec(m_once, m_onceSecim); }
    void redo() override { m_belge->durumaGec(m_sonra, m_sonraSecim); }
    // A nonzero merge key lets QUndoStack merge consecutive steps sharing it; -1 means never
    // merge.
    int id() const override { return m_birlesim ? m_birlesim : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *a = static_cast<const Adim *>(other);
        if (a->m_birlesim != m_birlesim)
            return false;
        // The merged step keeps its own before-state and takes the newer after-state, so many
        // small moves undo in one step.
        m_sonra = a->m_sonra;
        m_sonraSecim = a->m_sonraSecim;
        // When the merged edits return to the starting definition, the step is marked obsolete and
        // QUndoStack drops it.
        setObsolete(m_sonra == m_once);
        return true;
    }

private:
    Belge *m_belge;
    ReportDefinition m_once;
    Secim m_onceSecim;
    ReportDefinition m_sonra;
    Secim m_sonraSecim;
    int m_birlesim;
};

Belge::Belge(const ReportDefinition &tanim, const QString &yol, QObject *parent)
    : QObject(parent), m_tanim(tanim), m_yol(yol), m_yigin(new QUndoStack(this))
{
    // At least one page exists, so sayfa() always has one to return.
    if (m_tanim.pages.isEmpty())
        m_tanim.pages.append(ReportDefinition::newPage(QStringLiteral("Sayfa1")));
    // The stack reports cleanness; the document reports the opposite as its dirty state.
    connect(m_yigin, &QUndoStack::cleanChanged, this,
            [this](bool temiz) { emit kirliDegisti(!temiz); });
}

Belge::~Belge()
{
    // The commands call back into this object, and a dying stack still
    // reports its clean state: both go first, unheard.
    disconnect(m_yigin, nullptr, this, nullptr);
    delete m_yigin;
    m_yigin = nullptr;
}

// Uses at() on the selected page index, relying on that index being in range.
const ReportPage &Belge::sayfa() const
{
    return m_tanim.pages.at(m_secim.sayfa);
}

// Returns nullptr for a band or object index out of range on the current page.
const ReportObject *Belge::nesne(const NesneYeri &yer) const
{
    const ReportPage &p = sayfa();
    if (yer.bant < 0 || yer.bant >= p.bands.size())
        return nullptr;
    const ReportBand &b = p.bands.at(yer.bant);
    if (yer.nesne < 0 || yer.nesne >= b.objects.size())
        return nullptr;
    return &b.objects.at(yer.nesne);
}

// The selection is repaired first, and secimDegisti fires only when the result differs.
void Belge::setSecim(const Secim &secim)
{
    Secim s = secim;
    secimiDuzelt(m_tanim, s);
    if (s == m_secim)
        return;
    m_secim = s;
    emit secimDegisti();
}

void Belge::setSayfa(int sayfa)
{
    setSecim(Secim{sayfa, {}, -1});
}

// islem runs on copies. An edit that leaves the definition equal only updates the selection,
// pushes no undo step and returns false. QUndoStack::push calls redo at once, so durumaGec
// installs the new state.
bool Belge::degistir(const QString &aciklama, const Islem &islem, int birlesim)
{
    ReportDefinition yeni = m_tanim;
    Secim secim = m_secim;
    islem(yeni, secim);
    secimiDuzelt(yeni, secim);
    if (yeni == m_tanim) {
        setSecim(secim);
        return false;
    }
    m_yigin->push(new Adim(this, aciklama, m_tanim, m_secim, yeni, secim, birlesim));
    return true;
}

// tanimDegisti always fires; secimDegisti only when the repaired selection differs.
void Belge::durumaGec(const ReportDefinition &tanim, const Secim &secim)
{
    m_tanim = tanim;
    Secim s = secim;
    secimiDuzelt(m_tanim, s);
    const bool secimFarkli = !(s == m_secim);
    m_secim = s;
    emit tanimDegisti();
    if (secimFarkli)
        emit secimDegisti();
}

bool Belge::kirli() const
{
    return !m_yigin->isClean();
}

// Fails with a message when there is no path. Otherwise creates the folder and writes through
// yazici if given, else through save. Only on success is the stack marked clean, which emits
// kirliDegisti(false).
bool Belge::kaydet(QString *hata, const Yazici &yazici)
{
    if (m_yol.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Şablonun dosya adı yok");
        return false;
    }
    QDir().mkpath(QFileInfo(m_yol).absolutePath());
    if (yazici ? !yazici(m_tanim, m_yol, hata) : !m_tanim.save(m_yol, hata))
        return false;
    m_yigin->setClean();
    return true;
}

} // namespace Tasarim
