#pragma once

#include "fb.h"
#include "hata.h"
#include "yedek.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Backup and restore of the program's database through the database engine's
// own service manager.
//
// Server mode (the database is a file on this machine): the engine of this
// machine does the work and needs no Firebird server installed or running.
// Client mode ("address:path"): the service manager of the server that holds
// the database does it. A backup is streamed from that server into the file
// chosen on this machine, and a restore streams the chosen file to it, so the
// client needs no server of its own and the two machines no shared folder.
struct YedekHedefi
{
    QString sunucu;     // empty: this machine's engine
    QString veritabani; // the database as the machine that holds it names it
    QString kullanici;
    QString sifre;

    // From the connection's database name and the administrator of the
    // connection settings.
    static YedekHedefi kur(const QString &baglantiAdi, const QString &kullanici,
                           const QString &sifre);
    bool uzak() const { return !sunucu.isEmpty(); }
};

// Each line of the server's output, as it comes.
using YedekSatirFn = std::function<void(const QString &)>;

// How the clerk stops a backup or a restore. Both may be called on another
// thread than the caller's.
struct YedekDenetimi
{
    // Asked between the server's replies while stopping loses nothing;
    // true stops the work there (YedekIptalEdildi is thrown).
    std::function<bool()> durdur;
    // Told once when a restore has passed the point after which it is no
    // longer stopped (the database is about to change).
    std::function<void()> donusYok;
    // Told as a restore reaches each of its steps, with the new file's
    // identity from Dogrulandi on (client mode; empty in server mode). The
    // backup window notes them for the next start (GeriYuklemeNotu).
    std::function<void(GeriYuklemeAsamasi, const QString &kimlik)> asama;
};

// The work was stopped at the clerk's request; nothing of it is left behind.
class YedekIptalEdildi : public Hata
{
public:
    using Hata::Hata;
};

// Backs the database up into |dosya| on this machine, a file that does not
// exist yet (see BosYedekDosyaAdi). A failure removes what was written of the
// file and throws fb::Error with the server's own message; so does a stop
// asked through |denetim|, which throws YedekIptalEdildi.
void VeritabaniniYedekle(const YedekHedefi &h, const QString &dosya, bool saglamaHatalariniGec,
                         const YedekSatirFn &satir, const YedekDenetimi &denetim = {});

// A restore that failed: text() is the server's message (or what could not be
// done with the files); durum() says what became of the database.
class GeriYuklemeHatasi : public Hata
{
public:
    enum class Durum
    {
        Degismedi,           // the database is as it was before the restore
        EskiHalineGetirildi, // it was replaced, then brought back from its own backup
        Bozuk,               // neither: the old data is in onceki()
        Sunucuda,            // marked ready, the server's swap step has not ended yet:
                             // the next start tells how it ended
    };
    GeriYuklemeHatasi(const QString &text, Durum durum, const QString &onceki = QString(),
                      const QString &detay = QString())
        : Hata(text, detay), m_durum(durum), m_onceki(onceki)
    {}
    Durum durum() const { return m_durum; }
    QString onceki() const { return m_onceki; }

private:
    Durum m_durum;
    QString m_onceki;
};

// Restores |dosya| (on this machine) as the program's database, with the
// connection already closed, as the user of |h| (the database's owner or the
// server's administrator: a restore makes a new database). The backup is
// first restored into a new file beside the database ("Kelvasa.Fdb.yeni"), so
// a damaged or cut-off backup never touches the database. That file must
// then be this program's database (SemaEksikleri; a database of the earlier
// version is first brought up to this one with EskiSurumuYukselt), hold its
// triggers and procedures and at least one user: the backup of some other
// database, or one cut short, is refused there. Only then does it take the
// database's place, whole, with renames:
//  - server mode: the new file, readable by its owner only, is written
//    through to the disk; the old file is renamed "Kelvasa.Fdb.onceki" (the
//    one of the restore before is removed then, not earlier) and the new one
//    takes its name (a crash between the two is mended at the next start,
//    YarimKalanGeriYuklemeyiTamamla);
//  - client mode, where the server renames no files: the new file is marked
//    ready and the server's own swap step renames it in the same way (see
//    takas.h); before the long restore it is asked whether it runs at all.
//    Cut off anywhere, the database on the server is the old or the new one
//    whole, and the next start says which (YarimKalanUzakGeriYukleme).
// Throws GeriYuklemeHatasi.
// It may be stopped through |denetim| only while the backup is restored into
// the new file (the database not yet touched): the new file is removed and
// YedekIptalEdildi thrown. From then on donusYok is told and it goes on to
// its end (in client mode a stop there leaves the rest to the server:
// GeriYuklemeHatasi with Durum::Sunucuda).
void VeritabaniniGeriYukle(const YedekHedefi &h, const QString &dosya, const YedekSatirFn &satir,
                           const YedekDenetimi &denetim = {});

// The tables of this program's database and the columns of each, as the
// built-in schema creates them.
QMap<QString, QStringList> ProgramSemasi();

// What |db| lacks of ProgramSemasi(): "TABLE" for a missing table,
// "TABLE.COLUMN" for a missing column. Empty: it is this program's database.
QStringList SemaEksikleri(fb::Database &db);

// Brings a restored database of the earlier version (its tables are there,
// the newer ones and columns are not) up to this one, on an open connection
// with the Windows-1254 character set; |gunluk| is where its log goes (empty:
// nowhere). The program sets it to the upgrade steps; empty: no upgrade, such
// a backup is refused.
extern std::function<void(fb::Database &db, const QString &gunluk)> EskiSurumuYukselt;

// At the start, in server mode: a restore interrupted between its two renames
// leaves no database, but the old one as "Kelvasa.Fdb.onceki" and the new one
// as "Kelvasa.Fdb.yeni". The swap is finished when the new file is this
// program's database, else the old one is put back. A restore cut off before
// its renames (the program killed) leaves the database and a new file
// nobody holds: that file is removed. Returns what was done, for the clerk;
// empty when there was nothing to mend. |geriYuklendi|: whether the restored
// database is now in place (the history's chain is the backup's).
QString YarimKalanGeriYuklemeyiTamamla(const QString &veritabani, const QString &kullanici,
                                       const QString &sifre, bool *geriYuklendi = nullptr);

// At the start, in client mode: how a restore this seat started and was cut
// off (the program killed, the machine stopped) ended, from the note its
// window left (|not_|), asked of the server of |h| with any user it accepts.
// A restore that had been marked ready is waited for while the server's swap
// step works on it (at most |beklemeMs|). The text for the clerk, and whether
// the note is done with (false: the swap step has not ended it yet).
struct YarimKalanGeriYukleme
{
    QString metin;
    bool bitti = true;
    bool geriYuklendi = false; // the restored database is in place
};
YarimKalanGeriYukleme YarimKalanUzakGeriYukleme(const YedekHedefi &h, const GeriYuklemeNotu &not_,
                                                int beklemeMs = 30000);
