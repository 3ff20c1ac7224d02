#pragma once

// The baseline of the report benchmarks: the pages the engine prepared turned
// into plain drawing calls (the very strings at the very places in the same
// fonts, the same lines, frames, fills and pictures) and drawn straight onto
// a QPdfWriter.

#include "preparedreport.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace PdfTaban {

// One drawing call of the baseline, already in device units.
struct Cizim
{
    enum Tur
    {
        Yazi,
        Dolgu,
        Cizgi,
        Resim
    } tur;
    QRectF r; // Cizgi: from topLeft to bottomRight
    QString metin;
    int font = 0;
    int bayraklar = 0;
    QColor renk;
    double kalem = 0;
    QImage resim{};
};

struct TabanSayfasi
{
    QSizeF mm;
    std::vector<Cizim> cizimler;
};

// The prepared pages as drawing calls; the fonts they use are collected in |fontlar|.
std::vector<TabanSayfasi> tabanCizimleri(const Rapor::PreparedReport &rapor, QList<QFont> &fontlar);

// Draws the calls onto a QPdfWriter writing |pdf|.
void tabanCiz(const std::vector<TabanSayfasi> &sayfalar, const QList<QFont> &fontlar,
              const QString &pdf);

// How many texts the calls draw.
qsizetype yaziSayisi(const std::vector<TabanSayfasi> &sayfalar);

} // namespace PdfTaban
