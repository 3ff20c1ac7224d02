#pragma once

#include <QDate>
#include <QString>

// The rules of the due-date list, the collection list and the instalment
// analyses, without windows: their select texts (every outside value is a
// bound parameter) and the checks of the typed dates.

// The due-date list: the open notes due on the date, or on or before it; the
// date is the parameter VADE. Ordered by voucher, then customer.
enum class VadeSecimi
{
    Tarihinde,
    TarihindenOnce
};
QString VadeListesiSorgusu(VadeSecimi secim);

// The collection list: the collections of a date range joined with their
// notes, and the down-payment notes due in the range; the bounds are the
// parameters ILK and SON, both inclusive.
extern const QString TahsilatListesiSorgusu;
extern const QString PesinatListesiSorgusu;

// The first message the collection list gives for two typed dates, in the
// order it checks them; empty when the range may be listed.
QString TarihAraligiHatasi(const QString &ilk, const QString &son);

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
