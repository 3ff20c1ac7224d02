#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The schema script src/data/schema.sql, built into the program.
QByteArray GomuluSema();

// Creates a new database at |yol| (a local path, the embedded engine) from the
// built-in schema: domains, tables, generators, the database logic and the
// first rows (settings, company, note print settings, the administrator
// NERVIO with the password PAVLIK, the Turkish lira), the seats' role and
// the rights. The file is built
// under another name beside |yol| and renamed when complete, so a failed
// creation leaves nothing at |yol|.
// The database's owner is |sahip|: the embedded engine's owner on one machine,
// the server's owner user for a shop's server (scripts/server-setup).
// Throws fb::Error; an existing file at |yol| is an error. |adim| is told
// before each statement of the script (its index and the number of them) and
// once more, with the number, before the rename: a test ends the process there.
void YeniVeritabaniOlustur(const QString &yol, const QString &sahip = QStringLiteral("SYSDBA"),
                           const std::function<void(int, int)> &adim = {});

// The name the database is built under beside |yol| ("Kelvasa.Fdb.olusturuluyor").
QString YapimAsamasindakiVeritabani(const QString &yol);
