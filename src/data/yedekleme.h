#pragma once

#include "fb.h"
#include "hata.h"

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
// connection already closed. The backup is first restored into a new file
// beside the database, so a damaged backup never touches the database.
// That file must then be this program's database (SemaEksikleri; a database
// of the earlier version is first brought up to this one with
// EskiSurumuYukselt): the backup of some other database is refused there.
// Only when that has finished cleanly does it take the database's place:
//  - server mode: the new file, readable by its owner only, is written
//    through to the disk; the old file is renamed "Kelvasa.Fdb.onceki" (the
//    one of the restore before is removed then, not earlier) and the new one
//    takes its name (a crash between the two is mended at the next start,
//    YarimKalanGeriYuklemeyiTamamla);
//  - client mode, where the server renames no files: the old database is
//    backed up on the server as "Kelvasa.Fdb.onceki.fbk", then replaced by the
//    proven backup; should that replace fail, the old database is restored
//    from that file. The new file on the server is removed in every outcome.
// Throws GeriYuklemeHatasi.
// It may be stopped through |denetim| only while the backup is restored into
// the new file (the database not yet touched): the new file is removed and
// YedekIptalEdildi thrown. From then on donusYok is told and it goes on to
// its end.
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
// program's database, else the old one is put back. Returns what was done,
// for the clerk; empty when there was nothing to mend.
QString YarimKalanGeriYuklemeyiTamamla(const QString &veritabani, const QString &kullanici,
                                       const QString &sifre);
