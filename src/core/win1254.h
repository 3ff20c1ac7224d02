#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The Turkish Windows code page 1254, in which old databases hold their texts.
// A character the code page lacks is written as "?"; the five bytes it leaves
// undefined read as the control characters of the same number, so they survive
// a round trip.
QByteArray Win1254Kodla(const QString &metin);
QString Win1254Coz(QByteArrayView baytlar);
