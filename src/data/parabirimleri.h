#pragma once

#include <QString>

// The place of a row's currency in the currency table, as a select's ORDER BY
// terms over the column BIRIM of |tablo|: by BIRIM_ID, a currency that is not
// (or no longer) in the table after the others, by its symbol.
QString birimSirasi(const QString &tablo);
