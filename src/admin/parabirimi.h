#pragma once

#include <QString>
#include <QVariant>

class TDm;

// How many vouchers and notes carry a currency symbol: the analyses find a
// note only under a currency of the list, so a symbol in use stays there.
struct ParaBirimiKullanimi
{
    int fis = 0;
    int senet = 0;
    bool kullaniliyor() const { return fis > 0 || senet > 0; }
};
ParaBirimiKullanimi ParaBirimiKullanimiOku(TDm &dm, const QString &simge);

// Why the currency |birimId| cannot be deleted; empty when it can.
QString ParaBirimiSilmeEngeli(TDm &dm, const QVariant &birimId);

// Why a currency row cannot be stored with the symbol |simge|: another
// currency has the same symbol (letter case and spaces aside), or the row's
// stored symbol, which vouchers and notes carry, would change. |birimId| is
// the row's key (a new row's too).
QString ParaBirimiKayitEngeli(TDm &dm, const QVariant &birimId, const QString &simge);
