#include "mesaj.h"
#include "paths.h"
#include "raporfixture.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "reportexport.h"
#include "reportpreview.h"
#include "testgui.h"

#include <QDir>
#include <QPrinter>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <optional>

using namespace Rapor;
using namespace RaporTest;

Q_DECLARE_METATYPE(Rapor::ReportPreview::ExportFormat)

namespace {

const QString turkish = QStringLiteral("ŞĞİışğüöç");

// Plain text of an RTF file: groups of destinations skipped, \uN and \'hh
// decoded, paragraph and line marks as line breaks.
QString rtfPlainText(const QByteArray &rtf)
{
    QString out;
    QList<bool> skip{false};
    int i = 0;
    int ucSkip = 0;
    while (i < rtf.size()) {
        const char c = rtf.at(i);
        if (c == '{') {
            skip.append(skip.last());
            ++i;
            if (rtf.mid(i, 2) == "\\*" || rtf.mid(i, 9) == "\\fonttbl")
                skip.last() = true;
        } else if (c == '}') {
            if (skip.size() > 1)
                skip.removeLast();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i < rtf.size() && !QChar::isLetter(rtf.at(i))) {
                const char s = rtf.at(i++);
                if (s == '\'') {
                    QStringDecoder dec("windows-1254");
                    if (!skip.last())
                        out += dec(QByteArray::fromHex(rtf.mid(i, 2)));
                    i += 2;
                } else if (!skip.last()) {
                    out += QLatin1Char(s);
                }
                continue;
            }
            QByteArray word;
            while (i < rtf.size() && QChar::isLetter(rtf.at(i)))
                word += rtf.at(i++);
            QByteArray num;
            while (i < rtf.size() && (rtf.at(i) == '-' || QChar::isDigit(rtf.at(i))))
                num += rtf.at(i++);
            if (i < rtf.size() && rtf.at(i) == ' ')
                ++i;
            if (skip.last())
                continue;
            if (word == "u") {
                out += QChar(ushort(num.toShort()));
                ucSkip = 1;
                if (ucSkip && i < rtf.size() && rtf.at(i) == '?')
                    ++i;
            } else if (word == "par" || word == "line" || word == "page") {
                out += QLatin1Char('\n');
            } else if (word == "tab") {
                out += QLatin1Char('\t');
            }
        } else {
            if (!skip.last() && c != '\n' && c != '\r')
                out += QLatin1Char(c);
            ++i;
        }
    }
    return out;
}

// All character data of an XML file, one text node per line.
QStringList xmlTexts(const QString &path, int *errorLine = nullptr, QStringList *elements = nullptr)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QXmlStreamReader x(&f);
    QStringList texts;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isCharacters() && !x.isWhitespace())
            texts.append(x.text().toString());
        if (x.isStartElement() && elements)
            elements->append(x.name().toString());
    }
    if (errorLine)
        *errorLine = x.hasError() ? int(x.lineNumber()) : 0;
    return texts;
}

// The due-date list over the fixture plus 100 more notes: three pages.
PreparedReport longList(Fixture &fx)
{
    auto *sor = fx.get(QStringLiteral("SorList"));
    sor->setValue(0, QStringLiteral("ACIKLAMA"), turkish);
    for (int i = 0; i < 100; ++i)
        sor->appendRow(Fixture::senet(100 + i, QStringLiteral("(%1/100)").arg(i + 1), 760.0, 0.0,
                                      QDate(2008, 4, 15), QStringLiteral("Nuri Şahin"), 20));
    ReportEngine engine;
    for (const auto &s : fx.sources)
        engine.addDataSource(s.get());
    engine.setToday(QDate(2008, 4, 1));
    engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3"));
    engine.prepare();
    return engine.prepared();
}

} // namespace

class TstRaporOnizleme : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previewWindow();
    void navigationAndZoom();
    void findMarksHits();
    void editTextBeforePrinting();
    void saveAndLoadPrepared();
    void printGoesThroughThePaintPath();
    void exports_data();
    void exports();
    void raporYolu_data();
    void raporYolu();
    void previewCommandOnMissingTemplate();
    void previewCommandAsksTheAddress();
    void designCommand();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::optional<MesajBetigi> m_betik;
};

void TstRaporOnizleme::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkpath(QStringLiteral("Raporlar"));
    setProgramKlasoru(m_dir->path());
    m_betik.emplace();
}

void TstRaporOnizleme::cleanup()
{
    m_betik.reset();
    setRaporDialogCevabi(nullptr);
    setRaporGosterici(nullptr);
    setRaporTasarimcisi(nullptr);
    if (QTest::currentTestFailed())
        m_dir->setAutoRemove(false);
}

void TstRaporOnizleme::previewWindow()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QVERIFY(preview.isModal());
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QCOMPARE(preview.zoom(), 1.0);
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.currentPage(), 0);
    preview.setMessages({QStringLiteral("Memo1: bilinmeyen alan SorList.\"YOK\"")});
    QCOMPARE(preview.messages().size(), 1);
    // Escape closes it.
    int sonuc = -1;
    if (!modalda<ReportPreview>([&] { sonuc = preview.exec(); },
                                [](ReportPreview *p) { QTest::keyClick(p, Qt::Key_Escape); }))
        return;
    QCOMPARE(sonuc, int(QDialog::Rejected));
}

void TstRaporOnizleme::navigationAndZoom()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    preview.resize(1000, 800);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 1);
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.firstPage();
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 0);
    preview.setPage(99);
    QCOMPARE(preview.currentPage(), 2);

    preview.zoomIn();
    QVERIFY(preview.zoom() > 1.0);
    preview.zoomOut();
    preview.zoomOut();
    QVERIFY(preview.zoom() < 1.0);
    preview.fitWholePage();
    const double whole = preview.zoom();
    preview.fitPageWidth();
    QCOMPARE(preview.zoomMode(), ReportPreview::ZoomMode::PageWidth);
    QVERIFY(preview.zoom() >= whole); // A4 is higher than wide
}

void TstRaporOnizleme::findMarksHits()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QCOMPARE(preview.find(turkish), 1);
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.find(QStringLiteral("Nuri Şahin")), 1); // the group header on page 1
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.find(QStringLiteral("(100/100)")), 1);
    QCOMPARE(preview.currentPage(), 2);
    // Searching the same text again moves on page by page and wraps round.
    preview.firstPage();
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 0);
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(preview.find(QStringLiteral("/100)")) > 1);
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.find(QStringLiteral("olmayan metin")), 0);
    QVERIFY(preview.highlighted().isEmpty());
}

void TstRaporOnizleme::editTextBeforePrinting()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QVERIFY(preview.find(turkish) == 1);
    const int index = preview.highlighted().first();
    const QRectF r = preview.report().pages.first().items.at(index).rect;
    QCOMPARE(preview.itemAt(0, r.center()), index);
    QVERIFY(preview.setItemText(0, index, QStringLiteral("Düzeltilmiş açıklama")));
    const QString pdf = m_dir->filePath(QStringLiteral("d.pdf"));
    QVERIFY(preview.exportTo(ReportPreview::ExportFormat::Pdf, pdf));
    const QString txt = pdfText(pdf);
    QVERIFY(txt.contains(QStringLiteral("Düzeltilmiş açıklama")));
    QVERIFY(!txt.contains(turkish));
}

void TstRaporOnizleme::saveAndLoadPrepared()
{
    Fixture fx;
    const PreparedReport original = longList(fx);
    ReportPreview preview(original);
    const QString file = m_dir->filePath(QStringLiteral("hazir.kpr"));
    QString error;
    QVERIFY2(preview.saveTo(file, &error), qPrintable(error));

    ReportPreview other(PreparedReport{});
    QCOMPARE(other.pageCount(), 0);
    QVERIFY2(other.loadFrom(file, &error), qPrintable(error));
    QCOMPARE(other.pageCount(), original.pages.size());
    for (int p = 0; p < original.pages.size(); ++p) {
        QCOMPARE(other.report().pages[p].items.size(), original.pages[p].items.size());
        for (int i = 0; i < original.pages[p].items.size(); ++i) {
            const PreparedItem &a = original.pages[p].items[i];
            const PreparedItem &b = other.report().pages[p].items[i];
            QCOMPARE(b.text, a.text);
            QCOMPARE(b.rect, a.rect);
            QCOMPARE(b.image.isNull(), a.image.isNull());
        }
    }
    QVERIFY(!other.loadFrom(m_dir->filePath(QStringLiteral("yok.kpr")), &error));
    QCOMPARE(other.pageCount(), original.pages.size()); // a failed load keeps what was shown
}

void TstRaporOnizleme::printGoesThroughThePaintPath()
{
    Fixture fx;
    ReportPreview preview(longList(fx));
    QPrinter printer(QPrinter::HighResolution);
    const QString out = m_dir->filePath(QStringLiteral("yazici.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(preview.printOn(&printer));
    const QString txt = simplified(pdfText(out));
    QVERIFY(txt.contains(turkish));
    QVERIFY(txt.contains(QStringLiteral("Sayfa 3 / 3")));
    QVERIFY(preview.printer() != nullptr);
}

void TstRaporOnizleme::exports_data()
{
    QTest::addColumn<ReportPreview::ExportFormat>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("PDF") << ReportPreview::ExportFormat::Pdf << "r.pdf";
    QTest::newRow("HTML") << ReportPreview::ExportFormat::Html << "r.html";
    QTest::newRow("RTF") << ReportPreview::ExportFormat::Rtf << "r.rtf";
    QTest::newRow("SpreadsheetML") << ReportPreview::ExportFormat::SpreadsheetXml << "r.xml";
    QTest::newRow("PNG") << ReportPreview::ExportFormat::Png << "r.png";
}

void TstRaporOnizleme::exports()
{
    QFETCH(ReportPreview::ExportFormat, format);
    QFETCH(QString, file);
    Fixture fx;
    ReportPreview preview(longList(fx));
    const QString path = m_dir->filePath(file);
    QString error;
    QVERIFY2(preview.exportTo(format, path, &error), qPrintable(error));

    switch (format) {
    case ReportPreview::ExportFormat::Pdf: {
        const QString txt = simplified(pdfText(path));
        QVERIFY(txt.contains(turkish));
        QVERIFY(txt.contains(QStringLiteral("15.02.2008 15.03.2008 (1/3) 750,00 500,00 250,00 ") +
                             turkish));
        QVERIFY(txt.contains(QStringLiteral("Toplam 78.734,56 500,00 78.234,56")));
        break;
    }
    case ReportPreview::ExportFormat::Html: {
        int errorLine = -1;
        QStringList elements;
        const QStringList texts = xmlTexts(path, &errorLine, &elements);
        QCOMPARE(errorLine, 0);
        QVERIFY(texts.contains(turkish));
        QVERIFY(texts.contains(QStringLiteral("78.734,56")));
        QVERIFY(texts.contains(QStringLiteral("Sayfa 3 / 3")));
        QVERIFY(elements.contains(QStringLiteral("img"))); // the logo
        break;
    }
    case ReportPreview::ExportFormat::Rtf: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(rtf.count('{'), rtf.count('}'));
        const QString txt = rtfPlainText(rtf);
        QVERIFY2(txt.contains(turkish), qPrintable(txt.left(500)));
        QVERIFY(txt.contains(QStringLiteral("VADESİ GELEN SENETLER")));
        QVERIFY(txt.contains(QStringLiteral("78.734,56")));
        break;
    }
    case ReportPreview::ExportFormat::SpreadsheetXml: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader x(&f);
        QList<QStringList> rows;
        QStringList numbers;
        QString type;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Row"))
                rows.append(QStringList());
            if (x.isStartElement() && x.name() == QLatin1String("Data"))
                type = x.attributes()
                           .value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"),
                                  QStringLiteral("Type"))
                           .toString();
            if (x.isCharacters() && !x.isWhitespace() && !rows.isEmpty()) {
                rows.last().append(x.text().toString());
                if (type == QLatin1String("Number"))
                    numbers.append(x.text().toString());
            }
        }
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        QVERIFY(rows.contains(
            QStringList({"15.02.2008", "15.03.2008", "(1/3)", "750", "500", "250", turkish})));
        QVERIFY(numbers.contains(QStringLiteral("78734.56")));
        break;
    }
    case ReportPreview::ExportFormat::Png: {
        for (int i = 1; i <= 3; ++i) {
            QImage img(m_dir->filePath(QStringLiteral("r-%1.png").arg(i)));
            QVERIFY(!img.isNull());
            QCOMPARE(img.width(), qRound(210 * 150 / 25.4));
        }
        break;
    }
    }
}

void TstRaporOnizleme::raporYolu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing") << "VadeLis" << true;
    QTest::newRow("missing") << "TahLis" << false;
    QTest::newRow("empty name") << "" << false;
}

void TstRaporOnizleme::raporYolu()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFile::copy(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3"),
                m_dir->filePath(QStringLiteral("Raporlar/VadeLis.fr3")));
    const QString path = RaporYolu(name);
    if (exists) {
        QCOMPARE(
            QFileInfo(path).canonicalFilePath(),
            QFileInfo(m_dir->filePath(QStringLiteral("Raporlar/VadeLis.fr3"))).canonicalFilePath());
        QVERIFY(Mesaj::gosterilenler().isEmpty());
    } else {
        QVERIFY(path.isEmpty());
        const auto shown = Mesaj::gosterilenler();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().metin, QStringLiteral("Rapor Dosyası Bulunamıyor.."));
        QCOMPARE(shown.first().baslik, QStringLiteral(".:: ! ::."));
        QCOMPARE(shown.first().simge, Mesaj::Simge::Uyari);
    }
}

void TstRaporOnizleme::previewCommandOnMissingTemplate()
{
    Fixture fx;
    ReportEngine engine;
    for (const auto &s : fx.sources)
        engine.addDataSource(s.get());
    bool shown = false;
    setRaporGosterici([&](const PreparedReport &) { shown = true; });
    QVERIFY(!RaporOnizle(engine, QStringLiteral("VadeLis")));
    QVERIFY(!shown);
    QVERIFY(engine.definition().isEmpty());
    QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
    QVERIFY(fx.get(QStringLiteral("SorList"))->isOpen()); // the engine closed nothing
}

void TstRaporOnizleme::previewCommandAsksTheAddress()
{
    QVERIFY(QFile::copy(QStringLiteral(KELVASA_RAPORLAR_DIR "/bsenet.fr3"),
                        m_dir->filePath(QStringLiteral("Raporlar/bsenet.fr3"))));
    Fixture fx;
    ReportEngine engine;
    for (const auto &s : fx.sources)
        engine.addDataSource(s.get());
    setRaporDialogCevabi([](const DialogPage &d) {
        for (int i = 0; i < d.buttons.size(); ++i)
            if (d.buttons[i].caption == QStringLiteral("İş Adresi"))
                return i;
        return -1;
    });
    PreparedReport seen;
    setRaporGosterici([&](const PreparedReport &r) { seen = r; });
    QVERIFY2(RaporOnizle(engine, QStringLiteral("bsenet")),
             qPrintable(engine.errors().join('\n') + Mesaj::metinler().join('\n')));
    QCOMPARE(seen.pages.size(), 3);
    QCOMPARE(printed(seen, QStringLiteral("MemoAdres")),
             QStringList(3, QStringLiteral("Bağdat Cad. İş Hanı No:3 Göztepe")));
    QVERIFY(Mesaj::gosterilenler().isEmpty());
}

void TstRaporOnizleme::designCommand()
{
    Fixture fx;
    ReportEngine engine;
    for (const auto &s : fx.sources)
        engine.addDataSource(s.get());
    bool designed = false;
    // The designer gets an empty report and saves a one-line template.
    setRaporTasarimcisi([&](ReportEngine &rapor, QWidget *) {
        designed = true;
        QVERIFY(rapor.definition().isEmpty());
        ReportPage page = ReportDefinition::newPage(QStringLiteral("Page1"));
        page.bands.append(
            band(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 10,
                 {text(QStringLiteral("Yeni"),
                       QStringLiteral("Yeni şablon [FirmaList.\"FIRMA_UNVANI\"]"), 0, 150)}));
        rapor.definition().pages.append(page);
        QVERIFY(rapor.save());
    });
    RaporTasarla(engine, QStringLiteral("OdemePlan"));
    QVERIFY(designed);
    QCOMPARE(Mesaj::metinler(), QStringList{QStringLiteral("Rapor Dosyası Bulunamıyor..")});
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Raporlar/OdemePlan.fr3"))));

    // The very next preview uses the saved template.
    Mesaj::temizle();
    PreparedReport seen;
    setRaporGosterici([&](const PreparedReport &r) { seen = r; });
    ReportEngine other;
    for (const auto &s : fx.sources)
        other.addDataSource(s.get());
    QVERIFY(RaporOnizle(other, QStringLiteral("OdemePlan")));
    QCOMPARE(printed(seen, QStringLiteral("Yeni")),
             QStringList{QStringLiteral("Yeni şablon Çağdaş Mobilya ve Beyaz Eşya Ltd. Şti.")});
    QVERIFY(Mesaj::gosterilenler().isEmpty());
}

QTEST_MAIN(TstRaporOnizleme)
#include "tst_rapor_onizleme.moc"
