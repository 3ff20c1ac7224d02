#pragma once

#include "preparedreport.h"
#include "reportmodel.h"

#include <QProcess>
#include <QStringList>

// Small helpers shared by the report tests.
namespace RaporTest {

inline Rapor::ReportObject text(const QString &name, const QString &content, double x = 0,
                                double width = 60, double height = 5)
{
    Rapor::ReportObject o;
    o.name = name;
    o.text = content;
    o.x = x;
    o.width = width;
    o.height = height;
    return o;
}

inline Rapor::ReportBand band(const QString &name, Rapor::BandType type, double height,
                              const QList<Rapor::ReportObject> &objects = {},
                              const QString &dataSource = QString())
{
    Rapor::ReportBand b;
    b.name = name;
    b.type = type;
    b.height = height;
    b.objects = objects;
    b.dataSource = dataSource;
    return b;
}

// The texts an object printed, page by page in order.
inline QStringList printed(const Rapor::PreparedReport &r, const QString &objectName,
                           QList<int> *pages = nullptr)
{
    QStringList out;
    for (int p = 0; p < r.pages.size(); ++p)
        for (const auto &it : r.pages.at(p).items)
            if (it.objectName == objectName) {
                out.append(it.text);
                if (pages)
                    pages->append(p);
            }
    return out;
}

// pdftotext of a file; layout mode keeps the columns of a line together.
inline QString pdfText(const QString &pdf, bool layout = true)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Collapses runs of blanks so that column spacing does not matter.
inline QString simplified(const QString &s)
{
    QStringList lines;
    for (const QString &l : s.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines.append(l.simplified());
    return lines.join(QLatin1Char('\n'));
}

} // namespace RaporTest
