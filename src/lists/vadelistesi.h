#pragma once

#include "listekolonu.h"

#include <QList>
#include <QString>

// The rules of the due-date list, without a window: its select text (the date
// is a bound parameter).

// The due-date list: the open notes due on the date, or on or before it; the
// date is the parameter VADE. Grouped by currency (in the order of the
// currency table), then ordered by voucher, customer and due date.
enum class VadeSecimi
{
    Tarihinde,
    TarihindenOnce
};
QString VadeListesiSorgusu(VadeSecimi secim);
// What the list's heading says of the choice: the variable VADE_SECIMI.
QString VadeSecimiMetni(VadeSecimi secim);

// The columns of the printed due-date list (it has no grid): the note's
// fields as the select reads them, the amounts summed per currency.
const QList<ListeKolonu> &VadeListesiKolonlari();
