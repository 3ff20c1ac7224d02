#pragma once

// The record history (table GECMIS): the database's triggers write a row for
// every change, named with the user the login checked on that connection
// (GirisYap, sifre.h); the program seals new rows into a hash chain after its
// commits, and checks the chain.
#include "capa.h"
#include "fb.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// The stand-in a history row holds in its two hashes until it is sealed.
extern const QString kGecmisTaslakOzeti;

// One changed column of a history row.
struct GecmisAlani
{
    QString alan;
    QString eski;
    QString yeni;
    bool operator==(const GecmisAlani &) const = default;
};
// The DEGISIKLIK text of a row, column by column.
QList<GecmisAlani> GecmisAlanlari(const QString &degisiklik);

// The content of a history row that its hash covers.
struct GecmisSatiri
{
    qint64 no = 0;
    QDateTime zaman;
    QString tablo;
    QVariant anahtar;
    QString islem;
    QString kullanici;
    QString koltuk;
    QVariant cariNo;
    QVariant fisNo;
    QString degisiklik;
    qint64 sira = 0;
    QString onceki;
};
// SHA-256 (hex) of the row's content and the hash before it.
QString GecmisOzeti(const GecmisSatiri &s);

// Seals the history rows not yet in the chain, in the order they were
// written, and commits. Returns how many it sealed; -1 when another seat was
// sealing at that moment (its rows and these are sealed by the next run).
int GecmisiMuhurle(fb::Database &db);
// The same inside the caller's transaction, just before it commits: the rows
// are sealed by the same commit (one write to disk, not two) and go with it
// when it is rolled back. Nothing of the caller's is touched when sealing
// fails (-1; another seat was sealing, a database without the history).
int GecmisiIslemIcindeMuhurle(fb::Database &db) noexcept;

// The rows not sealed yet, read back by a save in the same call as its writes
// (one round trip less for a seat far from its server): the output columns of
// that call's EXECUTE BLOCK, and its PSQL, which returns them one row each
// after the chain's end (a row with the end alone when none is waiting).
QString GecmisOkumaCiktilari();
QString GecmisOkumaParcasi();

// Sealing with its statements prepared once for the life of a connection:
// the data module seals before every commit.
class GecmisMuhuru
{
public:
    explicit GecmisMuhuru(fb::Database &db);
    ~GecmisMuhuru();
    GecmisMuhuru(const GecmisMuhuru &) = delete;
    GecmisMuhuru &operator=(const GecmisMuhuru &) = delete;

    // The chain's end and the rows written after it, not sealed yet.
    struct Okunan
    {
        qint64 sira = 0;
        QString onceki;
        struct Satir
        {
            QByteArray anahtar; // RDB$DB_KEY
            GecmisSatiri satir;
        };
        std::vector<Satir> satirlar;
        bool bos() const { return satirlar.empty(); }
    };
    // Takes one row of GecmisOkumaCiktilari's columns, the first at |ilk|.
    static void ekle(Okunan &o, const fb::Query &q, int ilk);
    // Reads them (one select).
    Okunan oku();
    // Seals |o|, in the order the rows were written, in the caller's
    // transaction: -1 when another seat sealed since |o| was read (nothing is
    // written then); throws on failure.
    int muhurle(const Okunan &o);
    // The same in a transaction of its own that the database commits at the
    // end of the call: a seat far from its server seals a save its own call
    // committed, without a commit of its own after it.
    int ayriMuhurle(const Okunan &o);

    // Reads and seals in the caller's transaction.
    int muhurle();
    // The same; -1 on any failure, which leaves the caller's changes as they were.
    int islemIcindeMuhurle() noexcept;

private:
    fb::Query &sorgu(std::unique_ptr<fb::Query> &q, const QString &sql);
    int yaz(const Okunan &o, bool ayri);

    fb::Database &m_db;
    std::unique_ptr<fb::Query> m_oku, m_yaz, m_ayriYaz;
};

// The chain's end as GECMIS_MUHUR keeps it: the last position sealed and the
// hash of the row there (0 and empty before the first seal).
struct ZincirSonu
{
    qint64 sira = 0;
    QString ozet;
};
ZincirSonu ZincirinSonu(fb::Database &db);
// The end as an anchor line (CapaSatiri), with |aciklama| after it; empty
// before the first seal.
QString ZincirSonuCapasi(const ZincirSonu &son, const QString &aciklama);
// The end as a print shows it: "Zincirin sonu: 1234 9f86…0a08" in full.
QString ZincirSonuMetni(const ZincirSonu &son);
// Appends the chain's end, read through |db|, to the anchor file |dosya|
// (CapaEkle: its owner's alone) with |aciklama| after it; nothing before the
// first seal. False, with the reason, when it cannot be read or written.
bool ZincirSonunuYaz(fb::Database &db, const QString &dosya, const QString &aciklama,
                     QString *hata = nullptr) noexcept;

struct ZincirDenetimi
{
    bool saglam = true;
    qint64 muhurlu = 0;       // rows in the chain
    qint64 muhursuz = 0;      // rows written but not sealed yet
    qint64 cikarilmis = 0;    // of those, rows that were in the chain before (never sealed anew)
    qint64 bozukGecmisNo = 0; // the row the first finding names (0: none, or the chain's end)
    int capa = 0;             // anchors checked
    int tutmayanCapa = 0;     // of those, anchors that do not hold
    ZincirSonu son;
    QString aciklama;     // in Turkish, for the user: the first finding, or that all is well
    QStringList bulgular; // every finding, in Turkish, the first one first
};
// Walks the whole chain and names the first broken row: a changed row, a
// deleted one (a missing link), or a cut end; rows taken out of the chain
// again; and every anchor (written down outside the database) that no
// longer holds: its position gone, or the row there carrying another hash
// (the chain rewritten). Reads only.
ZincirDenetimi ZinciriDenetle(fb::Database &db, const QList<ZincirCapasi> &capalar = {});
// The same, and the database's own logic too (MantikBulgulari): what the
// check of the history's window and kelvasa-denetle run.
ZincirDenetimi VeritabaniniDenetle(fb::Database &db, const QList<ZincirCapasi> &capalar = {});

// Records a finding of the program about the database (its logic found
// changed) as a history row of its own, under the connection's user; it is
// committed and sealed with the connection's next commit. False when the
// database refused it (its procedure gone).
bool GecmisBulgusunuYaz(fb::Database &db, const QString &bulgu) noexcept;

// While it lives, changes made through |db| are a person's own (the users
// window's save): a counter he sets is recorded in the history even when it
// only moved on by one, as a sale moves it.
class ElleDegisiklik
{
public:
    explicit ElleDegisiklik(fb::Database &db);
    ~ElleDegisiklik();
    ElleDegisiklik(const ElleDegisiklik &) = delete;
    ElleDegisiklik &operator=(const ElleDegisiklik &) = delete;

private:
    fb::Database &m_db;
};
