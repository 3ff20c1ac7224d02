#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

// The server's half of a restore in client mode. Firebird's service manager
// restores a backup into a new file but renames no file, and a restore that
// replaces the database drops it first: cut off half way (a seat losing power
// or its network ends a streamed restore on the server at once), that leaves
// half a database live. So a seat restores into "Kelvasa.Fdb.yeni", proves
// that file, and marks it ready ("Kelvasa.Fdb.hazir"); this swap step, running
// on the server's machine as the server's user, puts it in place with renames,
// as server mode does:
//   the mark is claimed: renamed "Kelvasa.Fdb.takasta", the journal of the swap;
//   the new file and then the database are locked the way the engine locks a
//   database it has open, so no seat is attached to either and none can attach
//   while the names change;
//   the new file is written through to the disk; the database becomes
//   "Kelvasa.Fdb.onceki" (the one of the restore before removed) and the new
//   file takes its name; the journal goes.
// Whatever step it is cut off at (a crash, a kill, a power cut), a later pass
// finishes a swap whose journal it finds once the database has been renamed,
// or else starts it again: the database is always the old file or the new one,
// whole. A database still in use after the wait is left as it was and the new
// file removed; the seat sees its database unchanged and says so. It needs no
// password and never opens a database through the engine.
//
// It also answers a knock ("Kelvasa.Fdb.yokla", removed at once: the seat
// learns before a long restore that the swap step runs), and removes the new
// file of a restore cut off before it was marked ready, once nobody has held
// it for a while.
enum class TakasAdimi
{
    Sahiplenildi,     // the ready mark became the journal
    DiskeYazildi,     // the new file is on the disk
    OncekiKaldirildi, // the old database of the restore before is gone
    EskisiAyrildi,    // the database is "Kelvasa.Fdb.onceki"
    YenisiYerinde,    // the new file has the database's name
    Bitti,            // the journal is gone
};

struct TakasAyarlari
{
    // How long a swap waits for the seats to leave the database (and for the
    // restoring seat to let go of the new file) before it is refused.
    int kullanimdaBeklemeMs = 15000;
    // A new file with no mark that nobody has held this long is what a
    // restore cut off before its end left behind.
    int artikBeklemeMs = 30000;
    // How deep under the root the databases are looked for.
    int derinlik = 3;
    // Told before each step of a swap, with the database. A test ends the
    // work there (a thrown exception leaves everything as a kill would: the
    // locks go with the files' handles).
    std::function<void(const QString &veritabani, TakasAdimi)> adim;
    // What was done, a line each.
    std::function<void(const QString &)> gunluk;
};

class SunucuTakasi
{
public:
    // Every "Kelvasa.Fdb" under |kok| (the folder and its subfolders).
    explicit SunucuTakasi(const QString &kok, TakasAyarlari ayarlar = {});
    ~SunucuTakasi();
    SunucuTakasi(const SunucuTakasi &) = delete;
    SunucuTakasi &operator=(const SunucuTakasi &) = delete;

    // One look at every database under the root: what is due is done.
    void tara();
    // The same for one database (the path of its "Kelvasa.Fdb").
    void isle(const QString &veritabani);
    // Whether a swap waits for its files.
    bool bekleyenVar() const { return !m_takaslar.empty(); }

private:
    struct Takas;
    void takasiSurdur(const QString &veritabani, Takas &t);
    void takasiYap(const QString &veritabani, Takas &t);
    void reddet(const QString &veritabani, const QString &neden);
    bool yarimKalaniBitir(const QString &veritabani);
    void artigiTemizle(const QString &veritabani);
    void adim(const QString &veritabani, TakasAdimi a);
    void yaz(const QString &satir);

    QString m_kok;
    TakasAyarlari m_ayarlar;
    std::map<QString, std::unique_ptr<Takas>> m_takaslar;
    // Since when each unmarked new file has been seen free.
    std::map<QString, QElapsedTimer> m_serbestYeni;
};
