#pragma once

#include "dataset.h"
#include "fb.h"
#include "gecmis.h"
#include "oturum.h"
#include "yazi.h"

#include <QObject>

#include <QHash>
#include <QSet>
#include <QVector>
#include <memory>

// A report dataset: a name that templates use, the dataset behind it and the
// fields reports may see (all when empty).
struct RaporVeriKumesi
{
    QString ad;
    Dataset *kaynak = nullptr;
    QStringList gorunurAlanlar;
};

// The columns of a note (SENET), as the note datasets and the lists over
// notes offer them to reports.
QStringList SenetAlanlari();

// The data module: owner of the connection, the one transaction and the
// shared datasets.
class TDm : public QObject
{
    Q_OBJECT
public:
    explicit TDm(QObject *parent = nullptr);
    ~TDm() override;

    fb::Database NVDB;
    // Who works on this connection; set at login.
    TOturum Oturum;
    // The numbering columns of a user's row (numaralama.h names them), by his
    // USER_ID as text, as this seat last read or wrote them. A save makes its
    // number from them, and the database checks under the row's lock that
    // they still stand; when not, the save writes nothing and is sent again
    // with the row as it is now.
    QHash<QString, QVector<QVariant>> SayacTahmini;

    Dataset *CariTB;
    Dataset *FisTB;
    Dataset *SenetTB;
    Dataset *TahsilTB;
    Dataset *UsersTb;
    Dataset *AyarTB;
    Dataset *FirmaTB;
    Dataset *SAyarTB;
    Dataset *ParaTB;
    Dataset *SorQR;

    // Data sources are the datasets themselves; the names stay for readers.
    Dataset *CariDS() const { return CariTB; }
    Dataset *FisDS() const { return FisTB; }
    Dataset *SenetDs() const { return SenetTB; }

    QList<Dataset *> tabloVeriKumeleri() const;
    const QList<RaporVeriKumesi> &raporVeriKumeleri() const { return m_rapor; }
    const RaporVeriKumesi *raporVeriKumesi(const QString &ad) const;

    // Opens the database (a local path or host:path) as a seat: the seat
    // user of the connection settings with the seats' role, the same on one
    // machine (the embedded engine) as through a server.
    void baglan(const QString &veritabani);
    // The settings baglan connects with, for a connection made ahead.
    static fb::ConnectParams baglantiAyarlari(const QString &veritabani);
    // Takes over a connection made ahead with baglantiAyarlari.
    void baglantiyiDevral(fb::Database &hazir);
    void baglantiyiKapat();
    // After a lost connection: the same database with the same settings, the
    // session's user logged in again on it with the hash of his login (the
    // password itself is never kept), and the shared datasets that were open
    // read again on the rows they stood on. Throws when the server cannot be
    // reached yet (the module stays without a connection).
    void yenidenBaglan();
    // The login: whether |sifre| is the password of the user with USER_ID
    // |kullaniciNo|, checked by the database. On yes he is the session's user
    // (his row as the database answered it), named on this connection for
    // the record history, and the login is committed.
    bool girisYap(const QString &kullaniciNo, const QString &sifre);

    // After every post (and most deletes): commit, keeping the transaction,
    // then re-read the current customer; inside a unit (below), both once
    // when the unit commits.
    void CariTBAfterPost(Dataset *dataset);

    // The payee (ALAN2) and the place of the courts (ALAN6) of the note print
    // settings, while still empty, take the company's name and the city of
    // its address (AdrestekiIl) once these are known: a new database's note
    // names the shop as its payee from the day the shop is named. Returns
    // whether anything was written.
    bool senetAyariniFirmadanTamamla();
    // The company's name and the city of its address, as the note print
    // settings take them (empty when not known).
    struct SenetOnerisi
    {
        QString alacakli; // ALAN2
        QString mahkeme;  // ALAN6
    };
    SenetOnerisi firmadanSenetOnerisi();
    // The words an amount in |simge| is written with on a note, from the
    // currency list ("Para Birimleri"); a word the list leaves empty, or a
    // symbol it does not hold, takes the currency's default.
    BirimSozcukleri birimSozcukleri(const QString &simge);
    // Inside a saving unit: holds the row of |tablo| (a table of the program)
    // whose key column |anahtar| is |deger| until the unit ends, waiting as
    // long as the connection waits for a seat that is saving it. A save locks
    // the rows it changes, and those the database's totals change for it,
    // before it writes, customer before voucher before note before user, so
    // two seats saving at once take turns instead of failing. False when the
    // row is gone.
    bool SatiriKilitle(const QString &tablo, const QString &anahtar, const QVariant &deger);

    // One save in one call (KayitCagrisi): the block takes its locks first,
    // in the order onceKilitler gives, checks and writes, and returns the rows
    // that |satir| takes; |bagla| binds its inputs. It also reads back the
    // history rows its writes left, sealed at once: outside a unit the save
    // is committed and sealed when this returns, and on failure nothing of it
    // stays. A seat far from its server (seatUzakta) has the database commit
    // the writes at the end of the call, and seals in a second call that the
    // database commits too: two round trips a save. A seat near it seals in
    // the save's own transaction and commits: three round trips, but one
    // write to disk. Inside a unit the unit's commit seals and commits.
    // |yazildi| says after the rows whether the call wrote anything; when it
    // did not (a check stopped it), its locks are let go and nothing is
    // sealed. A refused commit takes back what |ds| (when given) holds of it.
    void kayitCagir(const KayitCagrisi &c, const std::function<void(fb::Query &)> &bagla,
                    const std::function<void(const fb::Query &)> &satir,
                    const std::function<bool()> &yazildi = {}, Dataset *ds = nullptr);
    // The rows a write of |tablo| locks first, as PSQL of a KayitCagrisi
    // (KayitYolu::onceKilitler): customer, voucher, note, then the row.
    static QString onceKilitler(const QString &tablo, const QString &anahtar,
                                const QStringList &girdiler);
    // The connection's round trip is long enough for two commits to cost less
    // than one more round trip: uzakEsigiMs or more (tests set it to choose).
    bool seatUzakta() const;
    static double &uzakEsigiMs();
    // Tests hold a save here, between its call and its seal and commit, with
    // its rows locked (near the server; far from it the call has committed).
    static std::function<void(TDm &)> &kayitArasi();

    // Selects every currency into ParaTB and returns their symbols in the one order of
    // ParaBirimleri; ParaTB stays open.
    QStringList paraBirimiSimgeleri();

    // Several posts as one unit: nothing is committed until the outermost
    // unit commits; a unit that ends without commit rolls everything back.
    // A refused commit rolls back too, and an inner unit that ends without
    // commit makes the outer commit fail and roll back.
    class IslemBirimi
    {
    public:
        explicit IslemBirimi(TDm &dm);
        ~IslemBirimi();
        void commit();

    private:
        TDm &m_dm;
        bool m_done = false;
    };

private:
    class Yol;
    // Seals the history rows of what is about to be committed into the chain.
    void gecmisiMuhurle() noexcept;
    // Seals rows a save call read back; reads again once when another seat
    // sealed meanwhile. -1 when they stay for the next commit.
    int okunaniMuhurle(GecmisMuhuru::Okunan okunan, bool ayri) noexcept;
    void birimBasla();
    void birimBitir(bool commit);
    // Rolls the transaction back and reads again what the rollback took away.
    void geriAl(const QSet<Dataset *> &degisen) noexcept;

    std::unique_ptr<GecmisMuhuru> m_muhur;
    // The session's login, for a connection made again: his USER_ID and the
    // hash the database accepted (never the password).
    QString m_girisNo, m_girisOzeti;
    std::unique_ptr<Yol> m_yol;
    int m_birimDerinligi = 0;
    bool m_birimBozuk = false;
    QSet<Dataset *> m_birimdeDegisen;
    QList<RaporVeriKumesi> m_rapor;
};

extern TDm *Dm;

// The connection settings of IniFile/Server.ini, section [SERVER OPTIMIZE]
// (also written [SERVER_OPTIMIZE]). "Client" is read as people write it: a
// whole number (non-zero: client mode), or true/yes/evet/on and
// false/no/hayır/off in any case; a comment after ";" and a byte-order mark
// are left out, and a file saved as UTF-16 is read as such.
// The seats' database user and role: what the program does at the counter,
// nothing more (no change of the schema, the history or the passwords).
inline const QString kKoltukKullanicisi = QStringLiteral("KELVASA");
inline const QString kKoltukRolu = QStringLiteral("KELVASA_KOLTUK");
// The database owner on a shop's server (scripts/server-setup makes him):
// backup, restore and the upgrade in client mode ask for his password.
inline const QString kVeritabaniSahibi = QStringLiteral("KELVASA_SAHIP");
// Owner work on one machine: the embedded engine takes the name it is given.
inline const QString kYerelSahip = QStringLiteral("SYSDBA");

struct SunucuAyarlari
{
    bool istemci = false;
    QString ip;
    QString dizin;
    // The seat's database user ("VeritabaniKullanicisi") and his password
    // ("VeritabaniSifresi"); no password is built in: a server needs the one
    // scripts/seat-ini writes, the embedded engine none.
    QString kullanici = kKoltukKullanicisi;
    QString sifre;
    // The database owner's name on the server ("VeritabaniSahibi"); his
    // password is never stored, it is asked for each time.
    QString sahip = kVeritabaniSahibi;
    // Seconds a save waits for a row another seat is saving ("KilitBeklemeSaniye").
    int kilitBekleme = fb::kKilitBeklemeSaniye;

    // The file is there (readable or not).
    bool dosyaVar = false;
    // What is wrong with the file (empty: nothing): it cannot be read, it has
    // no [SERVER OPTIMIZE] section, "Client" is neither a number nor a yes or
    // no.
    QString sorun;
    // What was read, for a message: "Client=…, IP=…, Dizin=…".
    QString okunan;

    static SunucuAyarlari oku(const QString &iniDosyasi);
    // Whether a first start may create a new, empty database in server
    // mode: not when the file names a server or could not be read for sure,
    // since that seat was meant to use the shop's database. Otherwise the
    // reason, for the clerk.
    bool yeniVeritabaniOlusturulabilir(QString *neden = nullptr) const;
    // Server mode: NVData/Kelvasa.Fdb in the program folder; client mode:
    // IP + ":" + Dizin + separator + "Kelvasa.Fdb".
    QString veritabaniYolu() const;
};
