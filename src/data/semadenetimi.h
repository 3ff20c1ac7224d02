#pragma once

#include <QList>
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

// One trigger, procedure or exception of the schema script's logic part, as
// the database's catalogue keeps it.
struct MantikNesnesi
{
    enum class Tur
    {
        Tetik,
        Yordam,
        Istisna
    };
    Tur tur = Tur::Tetik;
    QString ad;           // as stored: upper case unless quoted
    QString tablo;        // a trigger's table (empty: a database trigger)
    int tetikTuru = -1;   // a trigger's RDB$TRIGGER_TYPE (-1: not read from its header)
    int sira = -1;        // a trigger's POSITION
    bool etkin = true;    // a trigger declared ACTIVE
    QString govde;        // a trigger's or procedure's body after AS; an exception's message
    QStringList girdiler; // a procedure's parameters, "NAME TYPE" (TYPE empty: not compared)
    QStringList ciktilar; // and what it returns
};
// The objects a logic part (MantikBolumu) creates, in its order.
QList<MantikNesnesi> MantikNesneleri(const QString &mantik);
// A body as compared: line ends made "\n", blanks around it and a leading
// AS taken off (the catalogue keeps a trigger's from its AS on, a
// procedure's from after it).
QString MantikGovdesi(const QString &govde);
// A parameter's type as compared ("NUMERIC(18,2)", "VARCHAR(64)",
// "VARCHAR(21600) CHARACTER SET OCTETS", a domain's name); empty when it is
// not one this check knows.
QString MantikTipi(const QString &tip);

// What is off in the database's logic against the program's own: every
// trigger, procedure and exception the schema script ships must be there,
// active, on its table, of its kind and position, with the body (and a
// procedure's parameters) it ships; no trigger of another's may stand beside
// them; the description must name this program's logic. Each finding in
// Turkish, for an administrator; empty when the logic is the program's.
// Reads only the catalogue, which every user of the database may read.
QStringList MantikBulgulari(fb::Database &db);
