#pragma once

#include "gecmis.h"
#include "yedek.h"
#include "yedekleme.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QWidget;
class QWidget;
class TDm;

namespace Ilerleme {
class Is;
}

// What the backup window and the automatic backup window share.

// The backup target of the program's open connection (its database name as
// set at start-up) with the database owner's key, which backup and restore
// need and a seat does not hold: in server mode this machine's engine as its
// owner, as always; in client mode the owner of the connection settings
// (IniFile/Server.ini, "VeritabaniSahibi") with |sahipSifresi|.
YedekHedefi BaglantininYedekHedefi(TDm &dm, const QString &sahipSifresi = QString());
// The same for work about to start in |pencere|: in client mode an
// administrator is asked for the owner's password, which serves this work
// only and is never stored. Empty when none was given: the clerk was told why.
std::optional<YedekHedefi> SahipYedekHedefi(TDm &dm, QWidget *pencere);
inline const QString kSahipSifresiBasligi = QStringLiteral("Veritabanı Sahibinin Şifresi");

// Where a restore in client mode notes its steps on this machine
// (GeriYuklemeNotu): IniFile/GeriYukleme.ini.
QString GeriYuklemeNotuDosyasi();

// The common set-up before a backup or a restore: the bar from 0 to 50,
// standing at 0, and the window painted.
void IlerlemeyiHazirla(QWidget *pencere, QProgressBar *bar);

// Runs |is| (a backup or a restore of the data layer) and shows each line of
// the server's output in |durum| as it comes, moving |bar| on by one. The
// service is waited for on a worker thread, so the window keeps painting and
// answering while the server works on a step that prints nothing for a
// while; the lines are shown here, on the window's thread, in their order.
// Each line is a step of |ilerleme|; when the clerk cancels there, the work
// is asked to stop through its YedekDenetimi, and a restore past its point
// of no return no longer offers cancelling.
// Returns when the work has ended; its failure is thrown again here.
void ServisiCalistir(QLabel *durum, QProgressBar *bar, Ilerleme::Is *ilerleme,
                     const std::function<void(const YedekSatirFn &, const YedekDenetimi &)> &is);

// How a backup ended: stopped by the clerk, or with the error text in
// Turkish (empty when it succeeded) and the engine's own words for the
// message's details.
struct YedekSonucu
{
    bool iptal = false;
    QString hata;
    QString detay;
};

// Writes beside the backup |dosya| its anchor (YedekCapasiDosyasi): the
// chain's end |son| it holds, read before it began. Nothing before the first
// seal.
void YedekCapasiniYaz(const QString &dosya, const ZincirSonu &son);

// Backs the database of |hedef| up into |dosya| through ServisiCalistir,
// with |pencere|'s line, bar and İptal button, as the work titled |baslik|;
// the chain's end it holds goes beside it (YedekCapasiniYaz).
YedekSonucu YedegiAl(QWidget *pencere, const QString &baslik, QLabel *durum, QProgressBar *bar,
                     QAbstractButton *iptalDugmesi, const YedekHedefi &hedef, const QString &dosya,
                     bool saglamaHatalariniGec);

// Tells the clerk how it ended: after a stop the bar at the start and the
// fate of the half-written file; otherwise the bar full and the status line,
// with the error in a message.
void YedekSonucunuGoster(QWidget *pencere, QLabel *durum, QProgressBar *bar,
                         const YedekSonucu &sonuc, const QString &dosya);

// What the clerk is told after stopping a backup: the half-written file is
// gone (or, should it still be there, where it is).
QString YedekIptalMetni(const QString &dosya);
inline const QString kIslemIptalEdildi = QStringLiteral("İşlem İptal Edildi..");

// Waits |ms| milliseconds with the window answering.
void Bekle(int ms);

// The clock the backup file's name is taken from; tests set their own.
extern std::function<QDateTime()> YedekSaati;

// Starts the program's own executable anew from its folder and ends this
// process. Tests put their own in its place.
extern std::function<void(const YenidenBaslatmaKomutu &)> ProgramiYenidenBaslat;
