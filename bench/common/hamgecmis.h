#pragma once

// History rows written raw, as the benchmarks' floors write them: the text a
// trigger writes for an inserted row, sealed into the chain as it is written.
#include "fb.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <tuple>
#include <utility>

// The history text of an inserted row: every column with a value,
// "column US US new RS".
QString eklenenler(const QList<std::pair<QString, QString>> &alanlar);
// The history text of a changed row: "column US old US new RS" for each.
QString degisenler(const QList<std::tuple<QString, QString, QString>> &alanlar);

class HamGecmis
{
public:
    // Reads the chain's end; the rows it writes go on from there.
    explicit HamGecmis(fb::Database &db);
    // One inserted row's history row, sealed; |islem| "D" for a changed row.
    void yaz(qint64 no, const QString &tablo, const QVariant &anahtar, const QVariant &cari,
             const QVariant &fis, const QString &degisiklik,
             const QString &islem = QStringLiteral("E"));
    // Writes the chain's new end.
    void muhurle();

private:
    fb::Query m_ekle;
    fb::Query m_son;
    qint64 m_sira = 0;
    QString m_onceki;
};
