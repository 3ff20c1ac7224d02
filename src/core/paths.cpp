/*
 * Chooses the folder the program writes to and prepares it. ProgramKlasoru() returns the test
 * override when one is set; otherwise it caches the choice of ProgramKlasoruSec() once a
 * QCoreApplication exists. Lookups of the settings folder and Server.ini accept other letter cases
 * through HarfBuyuklugundenBagimsiz(). ProgramKlasorunuHazirla() lays the folder out through
 * ProgramKlasorunuDuzenle(). For the user's folder only, it then sets the engine's lock and
 * temporary folders in the environment. DosyaTutuluyor() tests for a lock by trying to take one.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A function-local static that setProgramKlasoru(), ProgramKlasoru() and KullaniciKlasorunde()
// share; empty means no override.
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString ayracli(QString f)
{
    // Callers add names directly to the result, so "/opt/x" becomes "/opt/x/".
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

// Whether this user may write to the folder (not merely whether its mode says
// so for someone).
bool yazilabilir(const QString &klasor)
{
    // access() checks this process's real user. Search (X) as well as write permission is needed
    // to create files inside.
    return ::access(QFile::encodeName(klasor).constData(), W_OK | X_OK) == 0;
}

bool klasorYap(const QString &yol, QString *hata)
{
    // mkpath() succeeds when the folder is already there, so an existing folder is not an error.
    if (QDir().mkpath(yol))
        return true;
    if (hata)
        *hata = QStringLiteral("%1 klasörü oluşturulamıyor..").arg(QDir::toNativeSeparators(yol));
    return false;
}

} // namespace

QString ProgramKlasoru()
{
    const QString f = overrideFolder();
    if (!f.isEmpty())
        return ayracli(f);
    // Chosen once, when the application exists to say where it runs from.
    static QString secilen;
    // Nothing is cached before the application exists, so a later call makes the choice once there
    // is one.
    if (secilen.isEmpty() && QCoreApplication::instance())
        secilen = ProgramKlasoruSec(QCoreApplication::applicationDirPath(), KullaniciKlasoru());
    return secilen.isEmpty() ? ayracli(QCoreApplication::applicationDirPath()) : secilen;
}

void setProgramKlasoru(const QString &folder)
{
    overrideFolder() = folder;
}

bool KullaniciKlasorunde()
{
    // ProgramKlasoruSec() returns the executable folder in this same absolute, slash-ended form,
    // so the comparison is exact.
    return overrideFolder().isEmpty() &&
           ProgramKlasoru() != ayracli(QDir(QCoreApplication::applicationDirPath()).absolutePath());
}

QString HarfBuyuklugundenBagimsiz(const QString &klasor, const QString &ad)
{
    const QDir d(klasor);
    // The exact name is tried first, so the folder is listed only when that name is missing.
    if (QFileInfo::exists(d.filePath(ad)))
        return ad;
    // Hidden and system entries are included, so dot-files match too; the first case-insensitive
    // match in listing order wins.
    for (const QString &e :
         d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (e.compare(ad, Qt::CaseInsensitive) == 0)
            return e;
    return QString();
}

namespace {

const QString kIniFile = QStringLiteral("IniFile");

// Every INI folder of the program folder, the exact name first.
QStringList iniKlasorleri()
{
    const QString k = ProgramKlasoru();
    QStringList l;
    // The exact spelling comes first; the loop skips it so it is not listed twice.
    if (QFileInfo(k + kIniFile).isDir())
        l << k + kIniFile + u'/';
    for (const QString &e : QDir(k).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (e != kIniFile && e.compare(kIniFile, Qt::CaseInsensitive) == 0)
            l << k + e + u'/';
    return l;
}

} // namespace

QString IniKlasoru()
{
    const QString tam = ProgramKlasoru() + kIniFile + u'/';
    if (QFileInfo(tam).isDir())
        return tam;
    const QStringList l = iniKlasorleri();
    // With no INI folder at all, the exact path is returned as the place to create one.
    return l.isEmpty() ? tam : l.first();
}

QString SunucuIniDosyasi()
{
    const QString ad = QStringLiteral("Server.ini");
    const QStringList klasorler = iniKlasorleri();
    // First pass: an existing Server.ini file, in any spelling, in any INI folder.
    for (const QString &k : klasorler)
        if (const QString e = HarfBuyuklugundenBagimsiz(k, ad);
            !e.isEmpty() && QFileInfo(k + e).isFile())
            return k + e;
    // Second pass: a folder with a "Server.ini.txt" in any case gets back the proper name
    // Server.ini there, the path to write to.
    for (const QString &k : klasorler)
        if (!HarfBuyuklugundenBagimsiz(k, ad + QStringLiteral(".txt")).isEmpty())
            return k + ad;
    return IniKlasoru() + ad;
}

QString PaketKlasoru(const QString &exeKlasoru)
{
    const QDir exe(exeKlasoru);
    // Installed layout: an executable in /usr/lib/kelvasa gives /usr/share/kelvasa/. When
    // share/kelvasa is missing, cd() fails and the executable folder is used.
    if (exe.dirName() == QLatin1String("kelvasa")) {
        QDir d(exe);
        if (d.cdUp() && d.dirName() == QLatin1String("lib") && d.cdUp() &&
            d.cd(QStringLiteral("share/kelvasa")))
            return ayracli(d.absolutePath());
    }
    return ayracli(exe.absolutePath());
}

QString ProgramKlasoruSec(const QString &exeKlasoru, const QString &kullaniciKlasoru)
{
    const QString exe = ayracli(QDir(exeKlasoru).absolutePath());
    // An installation is never written to, even by someone allowed to.
    if (PaketKlasoru(exe) == exe && yazilabilir(exe))
        return exe;
    return ayracli(kullaniciKlasoru);
}

QString KullaniciKlasoru()
{
    return ayracli(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Kelvasa"));
}

bool ProgramKlasorunuDuzenle(const QString &klasor, const QString &sablonKlasoru, QString *hata)
{
    const QString k = ayracli(klasor);
    // Checked before creating, so permissions are narrowed only on a folder this call makes; an
    // existing folder keeps its mode.
    const bool yeni = !QFileInfo::exists(k);
    if (!klasorYap(k, hata))
        return false;
    // The database and the settings are the user's alone.
    if (yeni)
        QFile::setPermissions(k, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A settings folder copied in another letter case is the one used.
    const QString ini = HarfBuyuklugundenBagimsiz(k, QStringLiteral("IniFile"));
    // An existing settings folder in another case is reused rather than creating a second one in
    // the exact spelling.
    if (!klasorYap(k + (ini.isEmpty() ? QStringLiteral("IniFile") : ini), hata) ||
        !klasorYap(k + QStringLiteral("Raporlar"), hata))
        return false;
    const QDir kaynak(ayracli(sablonKlasoru) + QStringLiteral("Raporlar"));
    const QString hedef = k + QStringLiteral("Raporlar/");
    // When the templates already live in the target folder, as when the program runs from its own
    // folder, there is nothing to copy.
    if (QFileInfo(kaynak.absolutePath()) == QFileInfo(hedef))
        return true;
    for (const QString &ad : kaynak.entryList({QStringLiteral("*.fr3")}, QDir::Files)) {
        // Templates already present are never overwritten, so designer edits survive.
        if (QFileInfo::exists(hedef + ad))
            continue;
        // The first failed copy stops the loop; files copied before it stay.
        if (!QFile::copy(kaynak.filePath(ad), hedef + ad)) {
            if (hata)
                *hata =
                    QStringLiteral("%1 kopyalanamıyor..").arg(QDir::toNativeSeparators(hedef + ad));
            return false;
        }
        // The shipped file is read-only; the copy is the user's to edit.
        QFile::setPermissions(hedef + ad, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

QString MotorKlasoru(const QString &programKlasoru)
{
    return ayracli(programKlasoru) + QStringLiteral(".firebird/");
}

bool ProgramKlasorunuHazirla(QString *hata)
{
    const QString exe = QCoreApplication::applicationDirPath();
    const QString klasor = ProgramKlasoru();
    if (!ProgramKlasorunuDuzenle(klasor, PaketKlasoru(exe), hata))
        return false;
    // A program in its own folder leaves the engine's environment alone and keeps the shared lock
    // folder.
    if (!KullaniciKlasorunde())
        return true;
    const QString motor = MotorKlasoru(klasor);
    // Both folders are created before the environment names them.
    if (!klasorYap(motor + QStringLiteral("kilit"), hata) ||
        !klasorYap(motor + QStringLiteral("gecici"), hata))
        return false;
    // Every engine that opens this database uses this lock folder: both
    // programs come here, and the database server cannot open a file that
    // only its owner may read.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(motor + QStringLiteral("kilit")));
    // Affects this process and children started after it, so it must run before the engine is
    // loaded.
    qputenv("FIREBIRD_TMP", QFile::encodeName(motor + QStringLiteral("gecici")));
    return true;
}

bool DosyaTutuluyor(const QString &dosya)
{
    // A file that cannot be opened, missing or unreadable, counts as not held.
    const int fd = ::open(QFile::encodeName(dosya).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A non-blocking exclusive attempt: it fails while anyone holds a lock on the file. If it
    // succeeds, close() releases it at once.
    const bool tutulu = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return tutulu;
}
