#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1254, the Turkish code page in which the database keeps its text and
// old installations wrote their files. Bytes 0x00-0x7F are ASCII; the upper half
// maps through one 128-entry table.

// The text of Windows-1254 bytes. The seven bytes the page leaves unassigned read
// as the control characters of the same number, so that bytes survive a round trip.
QString Win1254Coz(QByteArrayView bytes);

// The Windows-1254 bytes of a text; a character the page lacks is written as "?".
QByteArray Win1254Kodla(const QString &text);

// Whether one Unicode character (a code point) has a place in Windows-1254.
bool Win1254Karakteri(char32_t kod);

// Whether every character of the text can be stored as Windows-1254.
bool Win1254Sigar(const QString &text);

// The characters of the text that Windows-1254 has no place for, each once, in
// the order they first occur (a character outside the BMP stays whole).
QString Win1254Disindakiler(const QString &text);
