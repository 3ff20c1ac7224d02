#include "paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramKlasoru()
{
    QString f = overrideFolder();
    if (f.isEmpty())
        f = QCoreApplication::applicationDirPath();
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

void setProgramKlasoru(const QString &folder)
{
    overrideFolder() = folder;
}

QString IniKlasoru()
{
    return ProgramKlasoru() + QStringLiteral("IniFile/");
}
