#pragma once

#include <QDateTime>
#include <QString>

// The rules of backup and restore without a window or a database: the backup
// file's name, the checks before a backup or a restore in the order they are
// made, the progress bar's step, the parts of the connection's database name
// and the files a restore uses beside the database.

// The length given to the server with the one backup file, and the page size
// asked of a restore.
constexpr int kYedekDosyaUzunlugu = 2048;
constexpr int kGeriYuklemeSayfaBoyutu = 2048;

// The folder, then "Yedek_" + the date as dd_MM_yyyy + "_" + the hour and the
// minute each without a leading zero + ".fbk", with the platform's separators:
// at 9:05 on 7 March 2024 "Yedek_07_03_2024_95.fbk", at 14:30 "..._1430.fbk".
QString YedekDosyaAdi(const QString &klasor, const QDateTime &an);

// The name to write a new backup to. Since the hour and the minute are not
// padded, 1:15 and 11:05 (and two backups in one minute) give the same name:
// when that file exists, the first free one of "_2", "_3", ... is taken
// before ".fbk", so an earlier backup is never overwritten.
QString BosYedekDosyaAdi(const QString &klasor, const QDateTime &an);

// Why a backup by hand does not start, in the order of the checks.
enum class YedekEngeli
{
    Yok,
    KlasorSecilmedi,
    KlasorYok,
};
YedekEngeli YedekEngeliBul(const QString &klasor);

// Why a restore does not start, in the order of the checks. A restore
// replaces the whole database, users and passwords included: only an
// administrator (|yonetici| the login's "E" or "H") makes one.
enum class GeriYuklemeEngeli
{
    Yok,
    YoneticiDegil,
    DosyaSecilmedi,
    DosyaYok,
};
GeriYuklemeEngeli GeriYuklemeEngeliBul(const QString &yonetici, const QString &dosya);

// The automatic backup runs only into a folder that is set and exists.
bool OtoYedekKlasoruGecerli(const QString &klasor);

// The progress bar runs from 0 to 50: each line of the server's output moves
// it on by one, and from 50 it first goes back to 0.
constexpr int kIlerlemeEnFazla = 50;
int IlerlemeAdimi(int konum);

// The connection's database name taken apart: the machine that holds the
// database (empty for a file on this machine) and the path as that machine
// names it. "192.168.1.5:C:\Veri\Kelvasa.Fdb" is on 192.168.1.5; "C:\Veri\..."
// and "/veri/..." are local.
struct VeritabaniAdresi
{
    QString sunucu;
    QString yol;
};
VeritabaniAdresi VeritabaniAdresiniAyir(const QString &ad);

// A restore is made into a new file beside the database and put in place of
// the old one only when it has finished cleanly; the old file stays beside it
// until the next restore.
QString GeriYuklemeYeniDosyasi(const QString &veritabani);  // "Kelvasa.Fdb.yeni"
QString OncekiVeritabaniDosyasi(const QString &veritabani); // "Kelvasa.Fdb.onceki"
// Where an earlier version of the program kept the old database of a
// restore on a server (a backup, not a database).
QString OncekiVeritabaniYedegi(const QString &veritabani); // "Kelvasa.Fdb.onceki.fbk"

// On a server, where the service manager renames no file, the server's own
// swap step (kelvasa-takas, see takas.h) puts the new file in place. The seat
// speaks to it with marks beside the database, each an empty database it
// creates through the server: the new file is proven and ready; and a knock
// the swap step answers by removing it. While the swap step works the ready
// mark carries another name, the journal of the swap.
QString GeriYuklemeHazirIsareti(const QString &veritabani);   // "Kelvasa.Fdb.hazir"
QString GeriYuklemeTakasIsareti(const QString &veritabani);   // "Kelvasa.Fdb.takasta"
QString GeriYuklemeYoklamaIsareti(const QString &veritabani); // "Kelvasa.Fdb.yokla"

// The steps of a restore, as the data layer tells them to its caller.
enum class GeriYuklemeAsamasi
{
    Basliyor,          // nothing is touched yet; the backup goes into the new file
    YeniDosyaYuklendi, // the backup is in the new file, not yet proven
    Dogrulandi,        // the new file is this program's database
    Hazir,             // past the point of no return: the new file takes the
                       // database's place (on a server: marked ready for its swap step)
    Isaretlendi,       // client mode: the mark is made, the server's swap step has it
    EskisiAyrildi,     // server mode: between the two renames
};

// What a restore in client mode notes on the seat while it runs, so that the
// next start, after the program or its machine was cut off, can tell the
// clerk how it ended: the database (the connection's name), the step reached,
// and the new file's identity (its creation time on the server), by which
// the database is later known to be the restored one.
struct GeriYuklemeNotu
{
    QString veritabani;
    GeriYuklemeAsamasi asama = GeriYuklemeAsamasi::Basliyor;
    QString kimlik;
    bool bos() const { return veritabani.isEmpty(); }
};
// In |dosya| (an INI file); an empty note when there is none or it is unreadable.
GeriYuklemeNotu GeriYuklemeNotuOku(const QString &dosya);
bool GeriYuklemeNotuYaz(const QString &dosya, const GeriYuklemeNotu &not_);
void GeriYuklemeNotunuSil(const QString &dosya);

// How the program starts itself again after a restore: its own executable,
// from that executable's folder.
struct YenidenBaslatmaKomutu
{
    QString program;
    QString klasor;
};
YenidenBaslatmaKomutu YenidenBaslatmaKomutuKur(const QString &calisanProgram);

// What the clerk is told when a backup or a restore fails, from the engine's
// own words (which go under the message's details): a full disk, a file that
// cannot be written or read, a file that is no backup.
QString YedekHataMetni(const QString &motorMetni);
QString GeriYuklemeHataMetni(const QString &motorMetni);
