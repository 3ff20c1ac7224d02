#pragma once

// A file's bytes read and written in one call.

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of the file at |yol|; empty when it cannot be read.
inline QByteArray dosyaOku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// |veri| as the whole file at |yol|; false when it could not be written.
[[nodiscard]] inline bool dosyaYaz(const QString &yol, const QByteArray &veri)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(veri) == veri.size();
}
