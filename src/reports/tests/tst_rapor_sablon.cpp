/*
 * Checks that report definitions come back unchanged after a save and a load. It also checks that
 * malformed or missing files are rejected with a message and leave the definition empty, and that
 * each listed shipped template reloads to the same bytes. The helpers in the anonymous namespace
 * build small definitions: text() gives a placed text object, withBand() wraps one band in a
 * single page, and pngBytes() yields encoded image data. Each data function fills a QTest table,
 * and the matching slot fetches one row and works inside a QTemporaryDir, so no file outlives the
 * test.
 */
#include "reportmodel.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Rapor;

// Lets ReportDefinition serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Rapor::ReportDefinition)

namespace {

// The fractional x and y make the round trip also check that coordinates that are not whole
// numbers keep their exact value through the file.
ReportObject text(const QString &name, const QString &content)
{
    ReportObject o;
    o.name = name;
    o.x = 1.5;
    o.y = 0.25;
    o.width = 40;
    o.height = 5;
    o.text = content;
    return o;
}

// Names the definition and puts |band| on one page from ReportDefinition::newPage. Each row then
// differs only in its band and in any page fields it changes afterwards through pages[0].
ReportDefinition withBand(const ReportBand &band)
{
    ReportDefinition d;
    d.name = QStringLiteral("Deneme");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.bands.append(band);
    d.pages.append(p);
    return d;
}

// Encodes a small solid image as PNG in memory, so a stored picture in the round trip carries real
// binary content and not only text.
QByteArray pngBytes()
{
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace

class TstRaporSablon : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void broken_data();
    void broken();
    void missingFile();
    void shippedTemplatesRoundTrip_data();
    void shippedTemplatesRoundTrip();
};

void TstRaporSablon::roundTrip_data()
{
    // Each row is one definition to save and reload. Together the rows cover no pages, formatted
    // text, special characters, lines and pictures, dialogs, and changed page sizes.
    QTest::addColumn<ReportDefinition>("definition");

    // A default-constructed definition checks that saving and loading work with no pages or bands
    // at all.
    QTest::newRow("empty") << ReportDefinition();

    ReportBand data;
    data.name = QStringLiteral("MasterData1");
    data.type = BandType::MasterData;
    data.dataSource = QStringLiteral("SorList");
    data.height = 5.5;
    ReportObject t = text(QStringLiteral("Memo1"), QStringLiteral("[SorList.\"TUTAR\"]"));
    t.displayFormat = QStringLiteral("%2.2n");
    t.hAlign = HAlign::Right;
    t.vAlign = VAlign::Center;
    t.font.bold = true;
    t.font.size = 8.5;
    // Frame edges are flags combined with bitwise OR, so this row checks that a set of two edges
    // is written and read back as the same combination.
    t.frame = FrameTop | FrameBottom;
    t.frameWidth = 1;
    t.fillColor = QColor(QStringLiteral("#e0e0e0"));
    data.objects.append(t);
    QTest::newRow("formatted text") << withBand(data);

    ReportBand turkish;
    turkish.name = QStringLiteral("PageHeader1");
    turkish.type = BandType::PageHeader;
    turkish.objects.append(
        text(QStringLiteral("Memo2"), QStringLiteral("ŞĞİışğüöç <&> \"tırnak\"\nikinci satır  ")));
    QTest::newRow("turkish and special characters") << withBand(turkish);

    ReportBand lines;
    lines.name = QStringLiteral("PageFooter1");
    lines.type = BandType::PageFooter;
    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    line.name = QStringLiteral("Line1");
    line.width = 190;
    line.frameWidth = 1.25;
    lines.objects.append(line);
    ReportObject logo;
    logo.kind = ReportObject::Kind::Picture;
    logo.name = QStringLiteral("Logo");
    logo.width = 30;
    logo.height = 20;
    logo.pictureField = QStringLiteral("FirmaList.\"LOGO\"");
    lines.objects.append(logo);
    // Copies the field-bound picture, then clears its field and embeds PNG bytes, so one band
    // holds both kinds of picture.
    ReportObject stored = logo;
    stored.name = QStringLiteral("Stored");
    stored.pictureField.clear();
    stored.pictureData = pngBytes();
    stored.keepAspect = false;
    lines.objects.append(stored);
    QTest::newRow("line and pictures") << withBand(lines);

    ReportBand full;
    full.name = QStringLiteral("MasterData1");
    full.type = BandType::MasterData;
    full.dataSource = QStringLiteral("MdataList");
    full.fullHeight = true;
    full.objects.append(
        text(QStringLiteral("MemoAdres"), QStringLiteral("[MdataList.\"ADRESEV\"]")));
    ReportDefinition form = withBand(full);
    form.pages[0].paperWidth = 201;
    form.pages[0].paperHeight = 109;
    DialogPage dialog;
    dialog.name = QStringLiteral("AdresSorusu");
    dialog.caption = QStringLiteral("Lütfen Cevaplayınız..");
    dialog.question = QStringLiteral("Senette Hangi Adres Kullanılsın ?");
    // The first button carries one pair of object name and replacement text, and the second
    // carries none, so both a filled and an empty replacement list are covered.
    dialog.buttons.append(
        {QStringLiteral("IsAdresi"),
         QStringLiteral("İş Adresi"),
         {{QStringLiteral("MemoAdres"), QStringLiteral("[MdataList.\"ADRESIS\"]")}}});
    dialog.buttons.append({QStringLiteral("EvAdresi"), QStringLiteral("Ev Adresi"), {}});
    form.dialogs.append(dialog);
    QTest::newRow("custom paper, full-height band and dialog") << form;

    ReportBand group;
    group.name = QStringLiteral("GroupHeader1");
    group.type = BandType::GroupHeader;
    group.condition = QStringLiteral("SorList.\"CARI_ADI\"");
    group.startNewPage = true;
    ReportDefinition landscape = withBand(group);
    landscape.pages[0].paperWidth = 297;
    landscape.pages[0].paperHeight = 210;
    // Three decimals check that a margin is written without rounding.
    landscape.pages[0].leftMargin = 12.345;
    QTest::newRow("landscape, group condition starting a page, odd margin") << landscape;
}

void TstRaporSablon::roundTrip()
{
    // Saves, reloads and compares by value, then saves the reloaded copy and compares the two
    // files byte for byte. The second check catches output that differs between two saves of equal
    // definitions.
    QFETCH(ReportDefinition, definition);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.fr3"));
    QString error;
    QVERIFY2(definition.save(path, &error), qPrintable(error));

    ReportDefinition loaded;
    QVERIFY2(loaded.load(path, &error), qPrintable(error));
    QCOMPARE(loaded, definition);

    const QString again = dir.filePath(QStringLiteral("y.fr3"));
    QVERIFY(loaded.save(again));
    QFile a(path), b(again);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
}

void TstRaporSablon::broken_data()
{
    // Each row gives raw file content and a piece of text the error message must contain. Rows
    // with no piece only require that some message is set.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("empty file") << QByteArray() << QStringLiteral("boş");
    QTest::newRow("not xml") << QByteArray("\x01\x02 binary garbage") << QString();
    QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?><TfrxReport/>")
                                << QStringLiteral("TfrxReport");
    QTest::newRow("future version")
        << QByteArray("<KelvasaReport version=\"99\"/>") << QStringLiteral("99");
    QTest::newRow("unknown band type")
        << QByteArray("<KelvasaReport version=\"1\"><Page name=\"P\"><Band name=\"B\" "
                      "type=\"Sidebar\"/></Page></KelvasaReport>")
        << QStringLiteral("Sidebar");
    QTest::newRow("bad number")
        << QByteArray(
               "<KelvasaReport version=\"1\"><Page name=\"P\" width=\"abc\"/></KelvasaReport>")
        << QStringLiteral("abc");
    QTest::newRow("truncated")
        << QByteArray("<KelvasaReport version=\"1\"><Page name=\"P\"><Band name=\"B\" "
                      "type=\"MasterData\"><Text name=\"M\">abc")
        << QString();
    QTest::newRow("unknown element")
        << QByteArray("<KelvasaReport version=\"1\"><Script>x</Script></KelvasaReport>")
        << QStringLiteral("Script");
}

void TstRaporSablon::broken()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, errorPart);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bozuk.fr3"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    // Starts from a definition that is not empty, so the isEmpty() check below proves that a
    // failed load clears what was there.
    ReportDefinition d = withBand(ReportBand());
    QString error;
    QVERIFY(!d.load(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QVERIFY(d.isEmpty());
}

void TstRaporSablon::missingFile()
{
    // A file that does not exist must fail, with an error naming the file. As in broken(), the
    // definition must be left empty.
    QTemporaryDir dir;
    ReportDefinition d = withBand(ReportBand());
    QString error;
    QVERIFY(!d.load(dir.filePath(QStringLiteral("yok.fr3")), &error));
    QVERIFY(error.contains(QStringLiteral("yok.fr3")));
    QVERIFY(d.isEmpty());
}

void TstRaporSablon::shippedTemplatesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    for (const char *n : {"msenet", "bsenet", "OdemePlan", "TahMak", "VadeLis", "TahLis",
                          "MusAnaliz", "TakAnaliz", "GenelDurum"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TstRaporSablon::shippedTemplatesRoundTrip()
{
    QFETCH(QString, name);
    // KELVASA_RAPORLAR_DIR is joined to "/" by string-literal concatenation, so the macro must
    // expand to a string literal.
    const QString path = QStringLiteral(KELVASA_RAPORLAR_DIR "/") + name + QStringLiteral(".fr3");
    // A template that is not in the folder is skipped rather than failed.
    if (!QFile::exists(path))
        QSKIP("template not shipped yet");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    ReportDefinition d;
    QString error;
    QVERIFY2(d.loadFromData(original, &error), qPrintable(error));
    QVERIFY(!d.pages.isEmpty());
    // Comparing toData() with the bytes read requires the serializer to reproduce each shipped
    // file exactly, formatting included.
    QCOMPARE(d.toData(), original);
}

QTEST_GUILESS_MAIN(TstRaporSablon)
#include "tst_rapor_sablon.moc"
