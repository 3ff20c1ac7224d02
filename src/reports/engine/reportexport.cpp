#include "reportexport.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace Rapor {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool exportPdf(const PreparedReport &report, const QString &path, QString *error)
{
    if (report.isEmpty())
        return fail(error, QStringLiteral("Raporda sayfa yok"));
    QPdfWriter writer(path);
    constexpr int dpi = 600;
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("Kelvasa"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [](const PreparedPage &p) {
        return QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    };
    writer.setPageSize(pageSize(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(error, QStringLiteral("%1 yazılamadı").arg(path));
    for (int i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages.at(i);
        if (i > 0) {
            writer.setPageSize(pageSize(page));
            writer.newPage();
        }
        paintPage(&painter, page, dpi / 25.4);
    }
    painter.end();
    if (!QFile::exists(path))
        return fail(error, QStringLiteral("%1 yazılamadı").arg(path));
    return true;
}

bool exportImages(const PreparedReport &report, const QString &basePath, int dpi, QString *error,
                  QStringList *written)
{
    QString base = basePath;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    for (int i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages.at(i);
        const double dotsPerMm = dpi / 25.4;
        QImage img(qRound(page.width * dotsPerMm), qRound(page.height * dotsPerMm),
                   QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        img.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        img.fill(Qt::white);
        QPainter painter(&img);
        paintPage(&painter, page, dotsPerMm);
        painter.end();
        const QString name = report.pages.size() == 1
                                 ? base + QStringLiteral(".png")
                                 : QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
        if (!img.save(name, "PNG"))
            return fail(error, QStringLiteral("%1 yazılamadı").arg(name));
        if (written)
            written->append(name);
    }
    return true;
}

} // namespace Rapor
