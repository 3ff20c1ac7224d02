/*
 * Runs the report engine against damaged templates. The data function reads every shipped .fr3
 * file and makes forty copies of each. It applies one to three random edits to each copy, using
 * one generator with a fixed seed, so the rows and their names repeat on every run. The test
 * function writes each copy into a temporary directory that init makes before each row, then loads
 * it, prepares it and paints at most two pages within a time limit. When nothing could be shown,
 * it demands a complaint. cleanup keeps the directory of a failed row, and cokBuyukSablon checks
 * that a huge file is refused quickly.
 */
#include "raporfixture.h"
#include "raportestsupport.h"
#include "reportengine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Rapor;
using namespace RaporTest;

// A template is outside input: it may be damaged on disk or edited by hand.
// Hundreds of templates mutated from the shipped ones (the same ones on every
// run) are each loaded, laid out and painted; none may crash, hang or fail
// without saying why.
namespace {

// The seed fixes every random choice below, so each row's mutations and its name are the same on
// every run; another seed gives a different set of rows.
constexpr quint32 tohum = 20080315;
// Copies made of each shipped template; with the eight or more files the data function requires,
// that is at least 320 rows.
constexpr int sablonBasinaDeneme = 40;
// Budget for load, prepare and painting of one copy together; a row over it fails as if it had
// hung.
constexpr qint64 sureSiniriMs = 3000;

// Escapes what would end an attribute value or element text, so an injected expression stays a
// value and damages only what it was chosen to. '&' goes first: done last, it would turn the
// "&lt;" added for '<' into "&amp;lt;".
QString xmlKacis(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    r.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    r.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    r.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return r;
}

// Expressions aimed at the evaluator's limits: deep nesting and long chains at two sizes each,
// division by zero, overflow, bad sums, unbalanced brackets, unknown names, long plain text and
// non-ASCII characters. The function-local static builds the long strings once, on first use.
const QStringList &kotuIfadeler()
{
    static const QStringList l = {
        QStringLiteral("[") + QStringLiteral("(").repeated(30000) + QStringLiteral("1") +
            QStringLiteral(")").repeated(30000) + QStringLiteral("]"),
        QStringLiteral("[") + QStringLiteral("(").repeated(150) + QStringLiteral("1") +
            QStringLiteral(")").repeated(150) + QStringLiteral("]"),
        QStringLiteral("[") + QStringLiteral("1+").repeated(19999) + QStringLiteral("1]"),
        QStringLiteral("[") + QStringLiteral("1+").repeated(99) + QStringLiteral("1]"),
        QStringLiteral("[") + QStringLiteral("-").repeated(50000) + QStringLiteral("1]"),
        QStringLiteral("[1/0]"),
        QStringLiteral("[SorList.\"TUTAR\"/0] [MdataList.\"TUTAR\" / 0]"),
        QStringLiteral("[") + QStringLiteral("99999999999999999999*").repeated(16) +
            QStringLiteral("9]"),
        QStringLiteral("[SUM(<SorList.\"TUTAR\">,Yok)] [SUM(<Yok.\"A\">)] [SUM(]"),
        QStringLiteral("["),
        QStringLiteral("]]] [[[[[[[["),
        QStringLiteral("['kapanmayan]"),
        QStringLiteral("[Page#] / [TotalPages#] [Line#] [Yok#]"),
        QStringLiteral("[Memo1.value + Memo1.value] [MemoYok.value]"),
        QStringLiteral("x").repeated(60000),
        QStringLiteral("[Date] ").repeated(2000),
        QStringLiteral("[<SorList.\"TUTAR\"> * 1e]"),
        QStringLiteral("[SEKIL] [TARIH_ARALIGI] [] [ ]"),
        QStringLiteral("[FirmaList.\"LOGO\"]"),
        QStringLiteral("\xe2\x80\xae\xf0\x9f\x98\x80 ŞĞİışğ [ 'Ş' + 'ğ' ]"),
    };
    return l;
}

// Replacements for numeric attributes: zeros, signs, extremes, NaN and infinity, empty text, a
// comma decimal and values near 2000.
const QStringList kotuSayilar = {
    QStringLiteral("0"),     QStringLiteral("-0"),       QStringLiteral("-1"),
    QStringLiteral("1e308"), QStringLiteral("-1e308"),   QStringLiteral("nan"),
    QStringLiteral("inf"),   QStringLiteral("1e-300"),   QStringLiteral("99999"),
    QStringLiteral("2000"),  QStringLiteral("2000.001"), QStringLiteral(""),
    QStringLiteral("x"),     QStringLiteral("1,5"),      QStringLiteral("0.0001"),
    QStringLiteral("-2000"), QStringLiteral("0.5"),      QStringLiteral("1999.999"),
};

// Display formats with absurd precision or width, unknown letters, a lone '%' and an over-long
// date pattern.
const QStringList kotuBicimler = {
    QStringLiteral("%2.2147483647f"),
    QStringLiteral("%999999.999999n"),
    QStringLiteral("%"),
    QStringLiteral("%2.2m"),
    QStringLiteral("%d"),
    QStringLiteral("dd mmmm yyyy"),
    QStringLiteral("d").repeated(200),
    QStringLiteral("%.99n"),
    QStringLiteral("%2.10n"),
    QStringLiteral("%99999999999999999999.2n"),
    QStringLiteral("%2.99999999999999999999n"),
};

// Attributes whose new value is drawn from kotuSayilar; every other name is handled by its own
// branch in bozOnce.
const QStringList sayiAdlari = {
    QStringLiteral("x"),          QStringLiteral("y"),         QStringLiteral("width"),
    QStringLiteral("height"),     QStringLiteral("size"),      QStringLiteral("left"),
    QStringLiteral("top"),        QStringLiteral("right"),     QStringLiteral("bottom"),
    QStringLiteral("frameWidth"), QStringLiteral("lineWidth"),
};

// Uniform pick from |l|; every list passed here is non-empty, so the bound is never zero.
QString sec(QRandomGenerator &r, const QStringList &l)
{
    return l.at(int(r.bounded(quint32(l.size()))));
}

// One change to the file's text; returns what it did, for the row's name.
QString bozOnce(QRandomGenerator &r, QByteArray &veri)
{
    // The regexes work on the decoded text, and the result is encoded back into |veri| at the end.
    // A byte that is not valid UTF-8, left by an earlier step, decodes to a replacement character
    // and stays that way.
    QString s = QString::fromUtf8(veri);
    // Stays empty when a case finds nothing to change; the row name then holds an empty entry for
    // that step.
    QString ne;
    // Nine outcomes. Attribute values and text contents take two each, so they come up twice as
    // often as the structural edits.
    switch (r.bounded(9)) {
    case 0:
    case 1: { // an attribute's value
        // Captures the name to choose a fitting bad value and the value alone as group 2, so the
        // name itself is kept.
        static const QRegularExpression nitelik(QStringLiteral("(\\w+)=\"([^\"]*)\""));
        QList<QRegularExpressionMatch> hepsi;
        for (auto it = nitelik.globalMatch(s); it.hasNext();)
            hepsi.append(it.next());
        // A file already cut short may hold no attribute at all; this step then changes nothing
        // but the re-encoding.
        if (hepsi.isEmpty())
            break;
        const QRegularExpressionMatch m = hepsi.at(int(r.bounded(quint32(hepsi.size()))));
        const QString ad = m.captured(1);
        QString yeni;
        // The value matches the attribute: numbers for geometry, broken formats, band types and
        // data sources including an unknown or empty one, bare expressions (the brackets cut off)
        // for conditions and fields, and generic junk for the rest.
        if (sayiAdlari.contains(ad))
            yeni = sec(r, kotuSayilar);
        else if (ad == QLatin1String("format"))
            yeni = xmlKacis(sec(r, kotuBicimler));
        else if (ad == QLatin1String("type"))
            yeni = sec(r, {QStringLiteral("MasterData"), QStringLiteral("GroupHeader"),
                           QStringLiteral("GroupFooter"), QStringLiteral("PageFooter"),
                           QStringLiteral("ReportSummary"), QStringLiteral("DataHeader"),
                           QStringLiteral("Yok")});
        else if (ad == QLatin1String("dataSource"))
            yeni = sec(r, {QStringLiteral("SorList"), QStringLiteral("MdataList"),
                           QStringLiteral("RapLis"), QStringLiteral("Yok"), QString()});
        else if (ad == QLatin1String("condition") || ad == QLatin1String("field"))
            yeni = xmlKacis(sec(r, kotuIfadeler()).mid(1).chopped(1));
        else
            yeni = sec(r, {QString(), QStringLiteral("1"), QStringLiteral("LTRBX"),
                           QStringLiteral("#zz"), QStringLiteral("justify"),
                           QStringLiteral("Memo1"), QStringLiteral("0")});
        // Replaces by captured offsets, so an identical value elsewhere in the file is left alone.
        s.replace(m.capturedStart(2), m.capturedLength(2), yeni);
        // At most 20 characters of the new value go into the row name, keeping names short when a
        // 60000-character value was injected.
        ne = ad + QLatin1Char('=') + yeni.left(20);
        break;
    }
    case 2:
    case 3: { // a text's content
        // Only Text elements whose content has no child element match.
        static const QRegularExpression metin(QStringLiteral("(<Text[^>]*>)([^<]*)(</Text>)"));
        QList<QRegularExpressionMatch> hepsi;
        for (auto it = metin.globalMatch(s); it.hasNext();)
            hepsi.append(it.next());
        if (hepsi.isEmpty())
            break;
        const QRegularExpressionMatch m = hepsi.at(int(r.bounded(quint32(hepsi.size()))));
        const QString yeni = sec(r, kotuIfadeler());
        s.replace(m.capturedStart(2), m.capturedLength(2), xmlKacis(yeni));
        ne = QStringLiteral("metin ") + yeni.left(20);
        break;
    }
    case 4: { // a band repeated
        static const QRegularExpression bant(QStringLiteral("<Band [\\s\\S]*?</Band>"));
        QList<QRegularExpressionMatch> hepsi;
        for (auto it = bant.globalMatch(s); it.hasNext();)
            hepsi.append(it.next());
        if (hepsi.isEmpty())
            break;
        const QRegularExpressionMatch m = hepsi.at(int(r.bounded(quint32(hepsi.size()))));
        // Inserts 1 to 20 copies right after the band, so 2 to 21 bands now share one name. The
        // lazy match runs from a self-closed band to the next "</Band>", so a copy may span
        // several bands.
        const int kez = 1 + int(r.bounded(20));
        s.insert(m.capturedEnd(0), m.captured(0).repeated(kez));
        ne = QStringLiteral("bant x%1").arg(kez);
        break;
    }
    case 5: { // a line dropped
        // Splitting always yields at least one element, so the bound is never zero.
        QStringList satirlar = s.split(QLatin1Char('\n'));
        const int i = int(r.bounded(quint32(satirlar.size())));
        satirlar.removeAt(i);
        s = satirlar.join(QLatin1Char('\n'));
        ne = QStringLiteral("satır %1 yok").arg(i);
        break;
    }
    case 6: { // cut short
        // qMax keeps the bound at 1 for an empty text. Otherwise n runs from 0 to size − 1, so at
        // least one character is always cut.
        const int n = int(r.bounded(quint32(qMax(1, int(s.size())))));
        s.truncate(n);
        ne = QStringLiteral("%1 karakterde kesik").arg(n);
        break;
    }
    case 7: { // stray bytes
        const int kez = 1 + int(r.bounded(8));
        // Overwrites 1 to 8 bytes of the raw data, with values from the whole byte range.
        for (int k = 0; k < kez && !veri.isEmpty(); ++k)
            veri[int(r.bounded(quint32(veri.size())))] = char(r.bounded(256));
        // Returns before the re-encoding at the end: writing |s| back would restore the text
        // decoded before these bytes changed.
        return QStringLiteral("%1 bayt").arg(kez);
    }
    case 8: { // a full-height data band of nothing, many times
        // Zero-height master data bands with fullHeight are inserted before the first band, 1 to 5
        // of them, over SorList. This gives layout a band that takes a page yet holds no height,
        // and the time limit catches a loop.
        const int i = int(s.indexOf(QStringLiteral("<Band ")));
        if (i < 0)
            break;
        s.insert(i, QStringLiteral("<Band name=\"Ek\" type=\"MasterData\" height=\"0\" "
                                   "dataSource=\"SorList\" fullHeight=\"1\"/>")
                        .repeated(1 + int(r.bounded(5))));
        ne = QStringLiteral("tam sayfa bant");
        break;
    }
    }
    // Runs for every case but the byte one, including cases that found nothing to change.
    veri = s.toUtf8();
    return ne;
}

} // namespace

class TstRaporBozukSablonlar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bozukSablonlar_data();
    void bozukSablonlar();
    void cokBuyukSablon();

private:
    // Recreated before each row by init, so each row's file sits in a directory of its own that
    // cleanup can keep.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstRaporBozukSablonlar::init()
{
    // Replacing the pointer destroys the previous row's directory, which removes it unless cleanup
    // turned auto-removal off.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstRaporBozukSablonlar::cleanup()
{
    // A failed row's directory stays on disk, and its path is printed, so the damaged file can be
    // opened.
    if (QTest::currentTestFailed()) {
        m_dir->setAutoRemove(false);
        qWarning("Bozuk şablon burada: %s", qPrintable(m_dir->path()));
    }
}

void TstRaporBozukSablonlar::bozukSablonlar_data()
{
    QTest::addColumn<QByteArray>("sablon");
    // KELVASA_RAPORLAR_DIR comes from the build. Sorting by name fixes the order in which files
    // draw from the generator.
    const QStringList dosyalar = QDir(QStringLiteral(KELVASA_RAPORLAR_DIR))
                                     .entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    // Guards against an empty or wrong folder, which would otherwise pass with no rows at all.
    QVERIFY(dosyalar.size() >= 8);
    // One generator serves all files in order, so adding or removing a template changes the
    // mutations of every file after it.
    QRandomGenerator r(tohum);
    for (const QString &ad : dosyalar) {
        QFile f(QStringLiteral(KELVASA_RAPORLAR_DIR "/") + ad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray asil = f.readAll();
        for (int i = 0; i < sablonBasinaDeneme; ++i) {
            QByteArray veri = asil;
            QStringList neler;
            // One to three edits, each applied to the result of the one before.
            const int kez = 1 + int(r.bounded(3));
            for (int k = 0; k < kez; ++k)
                neler.append(bozOnce(r, veri));
            QTest::addRow("%s #%d: %s", qPrintable(ad), i,
                          qPrintable(neler.join(QStringLiteral("; "))))
                << veri;
        }
    }
}

void TstRaporBozukSablonlar::bozukSablonlar()
{
    QFETCH(QByteArray, sablon);
    // Every row writes the same name, in its own directory.
    const QString yol = m_dir->filePath(QStringLiteral("bozuk.fr3"));
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sablon);
    }
    // The fixture gives the engine its data sources. Today is fixed, only SEKIL is answered, and
    // every dialog gets the first button, so no row waits for input.
    Fixture fx;
    ReportEngine engine;
    fx.attach(engine);
    engine.setToday(QDate(2008, 4, 1));
    engine.setVariableHandler([](const QString &name, QVariant &value) {
        if (name == QLatin1String("SEKIL"))
            value = QStringLiteral("Tüm");
    });
    engine.setDialogHandler([](const DialogPage &) { return 0; });

    QElapsedTimer sure;
    sure.start();
    // The file exists, so load must succeed even when its content gives nothing.
    QVERIFY(engine.load(yol));
    // Preparing may fail, but only with a complaint, unless a dialog cancelled the run.
    const bool hazir = engine.prepare();
    // What cannot be shown says why: a refused file, a bad band.
    if (!hazir && !engine.wasCancelled())
        QVERIFY(!engine.errors().isEmpty());
    // An empty definition needs a complaint unless the file held only whitespace.
    if (std::as_const(engine).definition().isEmpty())
        QVERIFY(!engine.errors().isEmpty() || sablon.trimmed().isEmpty());

    // The pages paint as the preview, printer and exports would.
    const PreparedReport &r = engine.prepared();
    // At most two pages are painted, on images held between 1 and 2000 pixels a side, so damaged
    // page sizes cannot ask for a huge or empty image.
    for (int i = 0; i < qMin(2, int(r.pages.size())); ++i) {
        const PreparedPage &p = r.pages.at(i);
        QImage resim(qBound(1, qRound(p.width), 2000), qBound(1, qRound(p.height), 2000),
                     QImage::Format_RGB32);
        resim.fill(Qt::white);
        QPainter boya(&resim);
        // Only crashes and time are checked here, not the painted result.
        paintPage(&boya, p, 1.0);
    }
    const qint64 ms = sure.elapsed();
    // Covers load, prepare and painting together; the message gives the time taken.
    QVERIFY2(ms < sureSiniriMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
}

void TstRaporBozukSablonlar::cokBuyukSablon()
{
    // A file of hundreds of megabytes is no template: refused unread, with
    // the reason, not read whole into memory first.
    const QString yol = m_dir->filePath(QStringLiteral("dev.fr3"));
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TfrxReport>");
        // Zero bytes after the XML header bring the file to 300 MiB. load must still return true,
        // leave the definition empty, complain with "büyük", and finish within a second.
        QVERIFY(f.resize(300LL * 1024 * 1024)); // sparse: takes no disk
    }
    ReportEngine engine;
    QElapsedTimer sure;
    sure.start();
    QVERIFY(engine.load(yol));
    QVERIFY(std::as_const(engine).definition().isEmpty());
    QVERIFY2(engine.errors().join(u' ').contains(QStringLiteral("büyük")),
             qPrintable(engine.errors().join(u' ')));
    QVERIFY2(sure.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(sure.elapsed())));
}

QTEST_MAIN(TstRaporBozukSablonlar)
#include "tst_rapor_bozuk_sablonlar.moc"
