#pragma once

#include <QString>

// The program folder, with a trailing separator: the folder that holds
// NVData/ (the database), IniFile/ (settings) and Raporlar/ (report
// templates), which the program writes to. Both programs find it here.
//
// It is the executable's own folder when this user may write there (the built
// build/app, a copy of the program in a folder of its own). An installed
// program's folder is not writable, so there it is the user's own data
// folder, $XDG_DATA_HOME/Kelvasa/ (~/.local/share/Kelvasa/), which
// ProgramKlasorunuHazirla() lays out. Tests point it at a private folder.
QString ProgramKlasoru();
void setProgramKlasoru(const QString &folder);

// Whether the program folder is the user's own folder rather than the
// executable's (always false while a test has set the folder).
bool KullaniciKlasorunde();

// Folder of the INI files (IniFile/) inside the program folder; a folder of
// that name in another letter case (Inifile/, INIFILE/) when only such a one
// is there: technicians copy the folder from other machines.
QString IniKlasoru();

// The connection settings file IniFile/Server.ini, found whatever the letter
// case of the folder and of the file (server.ini, SERVER.INI), the exact
// names first. When there is none, where it belongs: in the folder that holds
// a lone "Server.ini.txt" (saved so by Notepad), else in IniKlasoru().
QString SunucuIniDosyasi();

// The entry of |klasor| named |ad| whatever its letter case (|ad| itself
// first), as the folder spells it; empty when there is none. Files and
// folders alike.
QString HarfBuyuklugundenBagimsiz(const QString &klasor, const QString &ad);

// The choice ProgramKlasoru() makes for an executable in |exeKlasoru|:
// |exeKlasoru| when it is no installation (see PaketKlasoru) and this user may
// write to it, otherwise |kullaniciKlasoru|. Both with a trailing separator.
QString ProgramKlasoruSec(const QString &exeKlasoru, const QString &kullaniciKlasoru);

// The files shipped with the program that it only reads (the report templates
// in Raporlar/): <prefix>/share/kelvasa/ for an executable installed in
// <prefix>/lib/kelvasa/, otherwise the executable's folder itself.
QString PaketKlasoru(const QString &exeKlasoru);

// The user's own program folder: $XDG_DATA_HOME/Kelvasa/.
QString KullaniciKlasoru();

// Lays out |klasor|: IniFile/ and Raporlar/, and every template of
// |sablonKlasoru| that Raporlar/ does not hold yet is copied there (a template
// edited in the designer stays as it was saved). Only the user may enter the
// folder. False, with the reason, when a folder or file cannot be made.
bool ProgramKlasorunuDuzenle(const QString &klasor, const QString &sablonKlasoru,
                             QString *hata = nullptr);

// Where the embedded database engine keeps its lock and temporary files for a
// database in |programKlasoru|: .firebird/ there. Used only for the user's
// own program folder (see ProgramKlasorunuHazirla).
QString MotorKlasoru(const QString &programKlasoru);

// At the start of both programs, before any database work: finds the program
// folder; when it is the user's own folder, lays it out and points the
// embedded engine's lock and temporary files (FIREBIRD_LOCK, FIREBIRD_TMP) at
// MotorKlasoru(), which the user owns. A program in its own folder keeps the
// engine's shared lock folder, the one the database server uses too. False,
// with the reason, when the folder cannot be laid out.
bool ProgramKlasorunuHazirla(QString *hata = nullptr);

// Whether some program holds |dosya| the way the database engine holds a
// database it has open (an exclusive lock on the file).
bool DosyaTutuluyor(const QString &dosya);
