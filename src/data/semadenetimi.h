#pragma once

#include <QStringList>

namespace fb {
class Database;
}

// What a database made by the earlier version of the program lacks and this
// one needs, as "TABLE" or "TABLE.COLUMN", and "MANTIK" when its triggers and
// procedures are not this program's: empty for a current database. Such a
// database is brought up to date by the upgrade tool, KelvasaGecis.
QStringList EksikSemaParcalari(fb::Database &db);

// The database's description names the logic it holds (a fingerprint of the
// schema script's logic part): set when a database is made and when the
// upgrade tool installs the logic, carried by a backup, checked at opening.
// Without it a database left with an earlier program's triggers and
// procedures would run on them unseen (its history never sealed, say).
QString ProgramMantigiImzasi();
// The statement that writes it (run in the writer's own transaction).
QString MantikImzasiKomutu();

// The triggers and procedures of the program's logic that |db| does not hold
// (their names, upper case): empty for a whole database of this version. A
// restore cut short leaves its tables without them.
QStringList EksikMantikNesneleri(fb::Database &db);
