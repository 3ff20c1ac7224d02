#pragma once

// A workbook read back by a real reader: a Python script run over it with
// openpyxl, its printed JSON as the answer.

#include <QDebug>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>

// What |betik| printed for the workbook at |yol|; an empty document (and the
// reader's complaint as a warning) when it could not read it.
inline QJsonDocument openpyxlIleOku(const char *betik, const QString &yol)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(betik), yol});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << "openpyxl:" << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}
