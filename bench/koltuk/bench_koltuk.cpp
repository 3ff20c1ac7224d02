// What a seat without the master key costs, against the program as it was
// (the earlier way: connected as the database's administrator, the password
// read from USERS and compared here, the user named by a context variable
// that the history read), each on a fresh copy of a new database:
//   - the login: the users' list read, then the check. Ours: the salt asked
//     for, the hash worked out (PBKDF2-SHA256 at the user's rounds: 1,000 for
//     the known PAVLIK of a new database, 100,000 for a password set in the
//     program), GIRIS compares in the database and names the user; the
//     baseline compares the plain text here and sets the context variable;
//   - collecting: N collections posted one by one as the collection window
//     saves them (TahsilatiYaz), each committed with its history row sealed;
//     ours as the seats' user with its role, the history naming the user
//     from the login's session; the baseline as the administrator, with the
//     history procedure of the earlier program (the name from the context).
//
//   bench_koltuk [--tsv] [--tur N] [--klasor DIR] [collections ...]   (default 100 1000)
#include "dm.h"
#include "fb.h"
#include "fisyazimi.h"
#include "olcum.h"
#include "sifre.h"
#include "tahsilat.h"
#include "yenivt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The history procedure of the earlier program: the user's name from a
// context variable any client could set.
const char *kEskiGecmisYaz = R"(
CREATE OR ALTER PROCEDURE GECMIS_YAZ (TABLO VARCHAR(31), ANAHTAR INTEGER, ISLEM CHAR(1), CARI_NO INTEGER,
                             FIS_NO INTEGER, DEGISIKLIK VARCHAR(4000))
AS
declare variable koltuk varchar(64);
begin
  koltuk = coalesce(rdb$get_context('SYSTEM', 'CLIENT_ADDRESS'), 'yerel');
  if (position('/' in koltuk) > 0) then
    koltuk = substring(koltuk from 1 for position('/' in koltuk) - 1);
  insert into GECMIS (GECMIS_NO, ZAMAN, TABLO, ANAHTAR, ISLEM, KULLANICI, KOLTUK, CARI_NO, FIS_NO, DEGISIKLIK,
                      ONCEKI_OZET, OZET)
  values (gen_id(GEN_GECMIS_ID, 1), current_timestamp, :TABLO, :ANAHTAR, :ISLEM,
          coalesce(rdb$get_context('USER_SESSION', 'KLV_KULLANICI'), '—'), :koltuk,
          :CARI_NO, :FIS_NO, :DEGISIKLIK,
          '0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef',
          '0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef');
end)";

fb::ConnectParams sahip(const QString &yol)
{
    fb::ConnectParams p;
    p.database = yol;
    p.user = kYerelSahip;
    p.charset = QStringLiteral("UTF8");
    return p;
}

// A fresh copy of the new database with one customer. The earlier program's
// copy keeps its password in plain text and its history procedure; ours has
// NERVIO's password PAVLIK set again at |tekrar| rounds.
QString kopya(const QString &sablon, const QString &klasor, bool bizim, int tekrar)
{
    const QString yol =
        klasor + (bizim ? QStringLiteral("/bizim.fdb") : QStringLiteral("/onceki.fdb"));
    QFile::remove(yol);
    QFile::copy(sablon, yol);
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
    fb::Database db;
    db.attach(sahip(yol));
    db.executeImmediate(QStringLiteral(
        "insert into CARI (CARI_NO, CARI_ADI, KARA, DURUM, BORC, ALACAK, BAKIYE) values "
        "(gen_id(GEN_CARI_ID, 1), 'ÖLÇÜM MÜŞTERİSİ', 'H', 2, 0, 0, 0)"));
    if (bizim) {
        const QString tuz = YeniTuz();
        fb::Query q(db);
        q.prepare(QStringLiteral("update KULLANICI_SIFRE set TUZ = :TUZ, TEKRAR = :TEKRAR, OZET = "
                                 ":OZET where USER_ID = 1"));
        q.setParam(QStringLiteral("TUZ"), tuz);
        q.setParam(QStringLiteral("TEKRAR"), tekrar);
        q.setParam(QStringLiteral("OZET"), SifreOzeti(QStringLiteral("PAVLIK"), tuz, tekrar));
        q.execute();
    } else {
        db.executeImmediate(QString::fromUtf8(kEskiGecmisYaz));
        // The plain column as the earlier program kept it (its mark is the
        // database's own doing: the trigger that keeps it goes first).
        db.executeImmediate(QStringLiteral("alter trigger USERS_BIU_SIFRE inactive"));
        db.commitRetaining();
        db.executeImmediate(
            QStringLiteral("update USERS set USER_PASSWORD = 'PAVLIK' where USER_ID = 1"));
    }
    db.commit();
    db.detach();
    return yol;
}

// Connected as the seat does (ours) or as the earlier program did.
void baglan(TDm &dm, const QString &yol, bool bizim)
{
    if (bizim) {
        dm.baglan(yol);
        return;
    }
    fb::ConnectParams p = sahip(yol);
    p.lockTimeoutSec = fb::kKilitBeklemeSaniye;
    dm.NVDB.attach(p);
}

// The login window's work once the password is typed, without the window:
// the users' list, then the check.
bool girisYap(TDm &dm, bool bizim)
{
    Dataset *u = dm.UsersTb;
    u->close();
    u->setSelectSql(QStringLiteral("SELECT * FROM USERS"));
    u->open();
    const QString no = u->asString(QStringLiteral("USER_ID"));
    bool tamam = false;
    if (bizim) {
        tamam = dm.girisYap(no, QStringLiteral("PAVLIK"));
    } else if (u->asString(QStringLiteral("USER_PASSWORD")) == QLatin1String("PAVLIK")) {
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral(
            "select rdb$set_context('USER_SESSION', 'KLV_KULLANICI', :AD) from rdb$database"));
        q.setParam(QStringLiteral("AD"), u->asString(QStringLiteral("USER_NAME")));
        q.open();
        q.next();
        q.close();
        tamam = true;
    }
    u->close();
    return tamam;
}

double giris(const QString &sablon, const QString &klasor, int tekrar, bool bizim)
{
    const QString yol = kopya(sablon, klasor, bizim, tekrar);
    TDm dm;
    baglan(dm, yol, bizim);
    QElapsedTimer t;
    t.start();
    if (!girisYap(dm, bizim)) {
        Olcum::not_("bench_koltuk: the login failed");
        std::exit(1);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    dm.baglantiyiKapat();
    return ms;
}

// A plan of |adet| notes, each then collected as the collection window saves it.
double tahsilat(const QString &sablon, const QString &klasor, int adet, bool bizim)
{
    const QString yol = kopya(sablon, klasor, bizim, 1000);
    TDm dm;
    baglan(dm, yol, bizim);
    if (!girisYap(dm, bizim)) {
        Olcum::not_("bench_koltuk: the login failed");
        std::exit(1);
    }
    dm.FisTB->open();
    dm.SenetTB->open();
    FisKaydi k;
    k.cariNo = 1;
    k.cariAdi = QStringLiteral("ÖLÇÜM MÜŞTERİSİ");
    k.tarih = QDate(2026, 12, 1);
    k.toplam = qint64(adet) * 10000;
    k.birim = QStringLiteral("TL");
    k.baslamaTarihi = QDate(2027, 1, 1);
    k.adet = adet;
    for (int i = 0; i < adet; ++i) {
        PlanSatiri s;
        s.senetNo = QString::number(i + 1);
        s.vade = QDate(2027, 1, 1).addDays(7 * i);
        s.tutar = 10000;
        s.kalan = 10000;
        s.taksit = QString::number(i + 1);
        s.birim = QStringLiteral("TL");
        s.gecYuzdesi = 10;
        k.satirlar << s;
    }
    if (!FisiYaz(dm, QStringLiteral("1"), k).yazildi) {
        Olcum::not_("bench_koltuk: the plan was not written");
        std::exit(1);
    }
    QList<std::pair<QVariant, QVariant>> senetler;
    {
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("select SENET_NO, FIS_NO from SENET order by SENET_NO"));
        q.open();
        while (q.next())
            senetler.append({q.value(0), q.value(1)});
        q.close();
    }
    QElapsedTimer sure;
    sure.start();
    for (const auto &[senet, fis] : senetler) {
        TahsilatKaydi t;
        t.senetNo = senet;
        t.fisNo = fis;
        t.gosterilen = {10000, 0, 10000};
        t.tarih = QDate(2026, 12, 13);
        t.tutarKurus = 6000;
        t.aciklama = QStringLiteral("NAKİT");
        if (TahsilatiYaz(dm, QStringLiteral("1"), t).sonuc != TahsilatSonucu::Yazildi) {
            Olcum::not_("bench_koltuk: a collection was not written");
            std::exit(1);
        }
    }
    const double ms = sure.nsecsElapsed() / 1e6;
    // The history names the user the login checked, on both sides.
    fb::Query q(dm.NVDB);
    q.prepare(QStringLiteral("select count(*) from GECMIS where TABLO = 'TAHSILAT' and "
                             "KULLANICI = 'NERVIO'"));
    q.open();
    if (!q.next() || q.value(0).toInt() != adet) {
        Olcum::not_("bench_koltuk: the history does not name the user");
        std::exit(1);
    }
    q.close();
    dm.baglantiyiKapat();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Olcum::Secenekler s = Olcum::oku(app.arguments(), {100, 1000});
    QTemporaryDir gecici;
    const QString klasor =
        s.klasor.isEmpty() ? gecici.path() : s.klasor + QStringLiteral("/koltuk");
    QDir().mkpath(klasor);
    const QString sablon = klasor + QStringLiteral("/sablon.fdb");
    QFile::remove(sablon);
    YeniVeritabaniOlustur(sablon);

    for (const int tekrar : {1000, kSifreTekrari}) {
        const Olcum::Sonuc r = Olcum::karsilastir(
            s.tur, [&] { return giris(sablon, klasor, tekrar, true); },
            [&] { return giris(sablon, klasor, tekrar, false); });
        Olcum::yaz(s, QStringLiteral("seat/earlier: login (rounds)"), tekrar, r);
    }
    for (const qint64 n : s.boyutlar) {
        const Olcum::Sonuc r = Olcum::karsilastir(
            s.tur, [&] { return tahsilat(sablon, klasor, int(n), true); },
            [&] { return tahsilat(sablon, klasor, int(n), false); });
        Olcum::yaz(s, QStringLiteral("seat/earlier: collections"), n, r);
    }
    QFile::remove(sablon);
    QFile::remove(klasor + QStringLiteral("/bizim.fdb"));
    QFile::remove(klasor + QStringLiteral("/onceki.fdb"));
    return 0;
}
