#pragma once

#include <QString>

// The program folder: the folder of the running executable, with a trailing
// separator. Tests point it at a private folder of their own.
QString ProgramKlasoru();
void setProgramKlasoru(const QString &folder);

// Folder of the INI files (IniFile/) inside the program folder.
QString IniKlasoru();
