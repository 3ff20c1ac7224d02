#pragma once

// The record history (table GECMIS): the database's triggers write a row for
// every change, named with the user the login checked on that connection
// (GirisYap, sifre.h); the program seals new rows into a hash chain after its
// commits, and checks the chain.
#include "fb.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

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

// The same, with its statements prepared once for the life of a connection:
// the data module seals before every commit.
class GecmisMuhuru
{
public:
    explicit GecmisMuhuru(fb::Database &db);
    ~GecmisMuhuru();
    GecmisMuhuru(const GecmisMuhuru &) = delete;
    GecmisMuhuru &operator=(const GecmisMuhuru &) = delete;

    // In the caller's transaction: -1 when another seat sealed since this
    // read the chain's end (nothing is written then); throws on failure.
    int muhurle();
    // The same; -1 on any failure, which leaves the caller's changes as they were.
    int islemIcindeMuhurle() noexcept;

private:
    fb::Query &sorgu(std::unique_ptr<fb::Query> &q, const QString &sql);

    fb::Database &m_db;
    std::unique_ptr<fb::Query> m_oku, m_yaz;
};

struct ZincirDenetimi
{
    bool saglam = true;
    qint64 muhurlu = 0;       // rows in the chain
    qint64 muhursuz = 0;      // rows written but not sealed yet
    qint64 bozukGecmisNo = 0; // the first row where the chain breaks (0: none, or its end)
    QString aciklama;         // in Turkish, for the user
};
// Walks the whole chain and names the first broken row: a changed row, a
// deleted one (a missing link), or a cut end.
ZincirDenetimi ZinciriDenetle(fb::Database &db);
