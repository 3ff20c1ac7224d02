// Report engine benchmark (not a test).
//
//   bench_rapor [rows]          runs both sides, each in its own process
//   bench_rapor motor [rows]    the engine: load VadeLis, lay out, export PDF
//   bench_rapor taban [rows]    baseline: the same strings drawn with QPainter on QPdfWriter
//
// Prints wall time per phase and the process's peak resident memory.

#include "reportengine.h"
#include "reportexport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace Rapor;

namespace {

const QStringList senetColumns = {
    "SENET_NO",    "S_NO",        "ACIKLAMA", "CARI_NO",       "TUTAR", "KAYIT_TARIHI",
    "VADE_TARIHI", "TAKSIT",      "TAHSIL",   "KALAN",         "DURUM", "CARI_ADI",
    "FIS_NO",      "GEC_YUZDESI", "GECIKME",  "OZEL_ACIKLAMA", "BIRIM"};

struct Row
{
    QDate kayit, vade;
    QString taksit, aciklama, cari;
    double tutar, tahsil;
    int fis;
};

QList<Row> makeRows(int n)
{
    QList<Row> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int fis = i / 12;
        const double tutar = 100 + (i * 37 % 5000) + (i % 100) / 100.0;
        rows.append({QDate(2008, 1, 1).addDays(fis % 300), QDate(2008, 2, 1).addDays(i % 365),
                     QStringLiteral("(%1/12)").arg(i % 12 + 1), QStringLiteral("Çamaşır makinesi"),
                     QStringLiteral("Müşteri Şükrü %1").arg(fis), tutar,
                     i % 3 == 0 ? tutar / 2 : 0.0, fis});
    }
    return rows;
}

long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

QString money(double v)
{
    Value x;
    x.data = v;
    return formatValue(x, QStringLiteral("%2.2n"));
}

int runEngine(int n, const QString &pdf)
{
    QElapsedTimer t;
    t.start();
    MemoryDataSource sor(QStringLiteral("SorList"), senetColumns);
    sor.open();
    for (const Row &r : makeRows(n))
        sor.appendRow({r.fis * 12, QString(), r.aciklama, r.fis, r.tutar, r.kayit, r.vade, r.taksit,
                       r.tahsil, r.tutar - r.tahsil, 1, r.cari, r.fis, 2.0, 0.0, QString(),
                       QStringLiteral("TL")});
    MemoryDataSource firma(
        QStringLiteral("FirmaList"),
        {"FIRMA_NO", "FIRMA_UNVANI", "TEL_1", "TEL_2", "FAKS", "ADRES", "LOGO", "V_D", "V_N"});
    firma.open();
    firma.appendRow(
        {1, QStringLiteral("Çağdaş Mobilya Ltd. Şti."), QStringLiteral("0212 555 11 22")});
    const qint64 data = t.restart();

    ReportEngine engine;
    engine.addDataSource(&sor);
    engine.addDataSource(&firma);
    if (!engine.load(QStringLiteral(KELVASA_RAPORLAR_DIR "/VadeLis.fr3")) || !engine.prepare())
        return 1;
    const qint64 layout = t.restart();
    QString error;
    if (!exportPdf(engine.prepared(), pdf, &error))
        return 1;
    const qint64 paint = t.elapsed();
    std::printf(
        "motor  satır=%d sayfa=%lld  veri=%lld ms  yerleşim=%lld ms  pdf=%lld ms  toplam=%lld ms  "
        "tepe bellek=%ld kB  pdf=%lld B\n",
        n, qint64(engine.prepared().pages.size()), data, layout, paint, layout + paint, peakKb(),
        QFile(pdf).size());
    return 0;
}

int runBaseline(int n, const QString &pdf)
{
    QElapsedTimer t;
    t.start();
    const QList<Row> rows = makeRows(n);
    const qint64 data = t.restart();
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    const double dpmm = 600 / 25.4;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.5);
    p.setFont(font);
    const double widths[] = {21, 21, 18, 26, 26, 26, 52};
    const int flags[] = {Qt::AlignCenter,
                         Qt::AlignCenter,
                         Qt::AlignCenter,
                         Qt::AlignRight | Qt::AlignVCenter,
                         Qt::AlignRight | Qt::AlignVCenter,
                         Qt::AlignRight | Qt::AlignVCenter,
                         Qt::AlignLeft | Qt::AlignVCenter};
    double y = 60;
    int pages = 1;
    for (const Row &r : rows) {
        if (y + 5 > 280) {
            writer.newPage();
            ++pages;
            y = 60;
        }
        const QString cells[] = {r.kayit.toString(QStringLiteral("dd.MM.yyyy")),
                                 r.vade.toString(QStringLiteral("dd.MM.yyyy")),
                                 r.taksit,
                                 money(r.tutar),
                                 money(r.tahsil),
                                 money(r.tutar - r.tahsil),
                                 r.aciklama};
        double x = 10;
        for (int c = 0; c < 7; ++c) {
            p.drawText(QRectF((x + 1) * dpmm, y * dpmm, (widths[c] - 2) * dpmm, 5 * dpmm), flags[c],
                       cells[c]);
            x += widths[c];
        }
        y += 5;
    }
    p.end();
    const qint64 paint = t.elapsed();
    std::printf(
        "taban  satır=%d sayfa=%d  veri=%lld ms  yerleşim=0 ms  pdf=%lld ms  toplam=%lld ms  "
        "tepe bellek=%ld kB  pdf=%lld B\n",
        n, pages, data, paint, paint, peakKb(), QFile(pdf).size());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString mode = args.value(1);
    if (mode == QLatin1String("motor") || mode == QLatin1String("taban")) {
        const int n = args.size() > 2 ? args.at(2).toInt() : 10000;
        const QString pdf = dir.filePath(mode + QStringLiteral(".pdf"));
        return mode == QLatin1String("motor") ? runEngine(n, pdf) : runBaseline(n, pdf);
    }
    const QString n = args.size() > 1 ? args.at(1) : QStringLiteral("10000");
    for (const QString &side : {QStringLiteral("taban"), QStringLiteral("motor")}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(app.applicationFilePath(), {side, n});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            return p.exitCode();
    }
    return 0;
}
