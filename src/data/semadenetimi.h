#pragma once

#include <QStringList>

namespace fb {
class Database;
}

// What a database made by the earlier version of the program lacks and this
// one needs, as "TABLE" or "TABLE.COLUMN": empty for a current database.
// Such a database is brought up to date by the upgrade tool, KelvasaGecis.
QStringList EksikSemaParcalari(fb::Database &db);
