#pragma once

#include "listekolonu.h"

#include <QList>
#include <QString>

// The rules of the instalment analyses, without windows: their select texts
// (every outside value is a bound parameter).

// The status filter of the instalment analyses.
enum class TaksitFiltresi
{
    Tum,
    Odenmis,
    Odenmemis,
    VadesiGecmis
};

// The select of a filter: the customer (parameter CARI_NO) in the customer
// window, the currency (BIRIM) and, for the overdue notes, today (BUGUN).
// Ordered by due date.
QString TaksitAnaliziSorgusu(TaksitFiltresi filtre, bool musteriyeOzel);

// What the templates print for the filter in force: the variable SEKIL.
QString TaksitFiltresiSekli(TaksitFiltresi filtre);

// The columns of the analyses' grid and printed list: the notes of one
// customer (|musteriyeOzel|, the customer window's), or of every customer
// with the customer's name (printed first).
const QList<ListeKolonu> &TaksitAnaliziKolonlari(bool musteriyeOzel);
