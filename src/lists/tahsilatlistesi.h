#pragma once

#include <QString>

// The collection list: the collections of a date range joined with their
// notes, and the down-payment notes due in the range; the bounds are the
// parameters ILK and SON, both inclusive. Both are grouped by currency (in
// the order of the currency table), then in date order.
extern const QString TahsilatListesiSorgusu;
extern const QString PesinatListesiSorgusu;
