#pragma once

#include <QString>
#include <QtGlobal>

// The user's voucher number text: the counter filled with leading zeros to `width` (at most
// ten zeros; a longer counter stays whole), with the affix put before it for "Başına" and after
// it for "Sonuna". Any other placement adds no affix.
QString FisNumarasiOlustur(qint64 counter, int width, const QString &ek, const QString &nereye);

// The receipt counter is consumed only when the number saved with the collection is the
// counter's own decimal text, character for character ("09" does not consume 9).
bool MakbuzSayaciIlerlesinMi(qint64 storedCounter, const QString &used);

// The receipt number a collection is stored with: the number offered when its window opened,
// left as it was, gives way to the counter as it stands now (`counter`, empty when the user has
// none); a number typed over is kept.
QString KullanilacakMakbuzNumarasi(const QString &offered, const QString &entered,
                                   const QString &counter);
