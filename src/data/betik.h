#pragma once

#include <QString>
#include <QStringList>

// The statements of an isql script, in order, each without its terminator:
// SET TERM changes the terminator, isql's own SET commands and COMMIT are left
// out (the caller commits), and comments before a statement are dropped while
// those inside it stay.
QStringList BetikKomutlari(const QString &betik);

// The part of the schema script between the lines that open with
// "/* -- database logic: begin --" and "/* -- database logic: end --";
// empty when either is missing.
QString MantikBolumu(const QString &sema);

// A statement that creates a trigger, procedure, function or exception,
// turned into its CREATE OR ALTER form, so that it can run again on a database
// that already holds the object; any other statement as it is.
QString YenidenCalisabilir(const QString &komut);
