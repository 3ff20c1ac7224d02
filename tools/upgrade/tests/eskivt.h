#pragma once

#include "fb.h"

#include <QString>
#include <QStringList>

// Databases for the upgrade tests and what is compared on them.

// A new empty database file: with the given default character set, or with
// none (NONE) when it is empty. Returns the error text, empty on success.
QString BosVeritabaniYap(const QString &yol, const QString &karakterSeti);

// A database of the earlier version at yol, from eski_surum.sql in this
// folder, its texts written through a WIN1254 connection as the earlier program
// wrote them. Returns the error text, empty on success.
QString EskiVeritabaniYap(const QString &yol, const QString &karakterSeti);

// Every column of every table in table order with its type, length, character
// set, nullability and domain; the indexes with their columns; the domains,
// generators, primary keys,
// triggers (with their bodies) and procedures; the default character set.
QStringList SemaOzeti(fb::Database &db);
// Every row of every table, in key order, and the generators' values.
QStringList VeriOzeti(fb::Database &db);
// Notes, vouchers and customers whose stored totals differ from their rows.
QStringList Tutarsizliklar(fb::Database &db);

// A connection as the main program makes it (UTF8).
fb::ConnectParams ProgramBaglantisi(const QString &yol);

QVariant Deger(fb::Database &db, const QString &select);
void Calistir(fb::Database &db, const QString &sql);
