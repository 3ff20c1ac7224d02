#pragma once

#include "fb.h"

#include <QString>
#include <QStringList>

#include <functional>

// The upgrade of a database of the earlier version, without any window: the
// fixed list of schema changes, then what this version's database keeps by
// itself (its character set, its logic, its stored totals).

// NVData/Kelvasa.Fdb in the tool's own folder, as a local path.
QString GecisVeritabaniYolu();
// The connection of the upgrade: the database's owner (the embedded
// engine's, SYSDBA), the Turkish code page.
fb::ConnectParams GecisBaglantisi(const QString &veritabani);
// The log of corrections, beside the database.
QString GecisGunlukYolu(const QString &veritabani);

// Before the upgrade changes anything: a copy of the database file beside it
// in NVData/, named with the time ("GecisOncesi_20261213_104512.Fdb"; a
// second one in the same second gets "_2"). Returns its path, or empty with
// the reason in |hata| (nothing is left behind then). The database must not
// be open.
QString GecisOncesiKopyasiniAl(const QString &veritabani, QString *hata);

// The triggers and procedures of a new database, from the schema script
// built into the tool, each in its CREATE OR ALTER form.
QStringList VeritabaniMantigi();

class Gecis
{
public:
    // Works on an open connection; the caller closes it.
    explicit Gecis(fb::Database &db);

    // Steps 1 to 7, then the character set, the logic, the indexes and the totals; the
    // log is appended to gunlukYolu (nothing is written when it is empty),
    // also when a step fails, with the step and its error.
    // Throws fb::Error when USERS cannot be read in step 1: what ran before
    // stays committed and nothing after it runs.
    void calistir(const QString &gunlukYolu);

    // The copy taken before the run (GecisOncesiKopyasiniAl), named in the log.
    QString kopyaYolu;

    // Triggers on the tables whose totals the database keeps (CARI, FISLER,
    // SENET, TAHSILAT) that are not this program's: a shop's own totals
    // logic beside the program's would count every change twice. Each as
    // "NAME (TABLE)", inactive ones marked.
    QStringList yabanciTetikleyiciler();

    // Steps of calistir, in its order.
    void adim1Kullanicilar();
    void adim2Gecikme();
    void adim3OzelAciklama();
    void adim4ParaBirimi();
    void adim5TarihKilidi();
    // The record history's tables, indexes and first row, made from the
    // program's own schema script; the chain begins here.
    void adim6Gecmis();
    // The words of each currency on a note (main and sub-unit), given those
    // of its symbol where the list has none.
    void adim7BirimYazilari();
    // The tables of the passwords' hashes and of the sessions, and the
    // seats' role, from the same script (the rights come with the logic).
    void adim8Koltuklar();
    // The lump payment's receipt (TAHSILAT.TOPLU_NO and its sequence) and the
    // restructuring (the notes' link to the voucher that took them over, and
    // what was carried to it, on the note and on its voucher).
    void adim9Yapilandirma();
    // Text columns and domains left without a character set (NONE), as some
    // old installations have them, hold the program's Windows-1254 bytes:
    // declared WIN1254, they read back unchanged over any connection.
    void karakterSetiniDuzelt();
    void mantigiKur();
    // Every password still kept in plain text in USERS becomes a salted hash
    // (KULLANICI_SIFRE), and the plain column keeps only the mark nobody
    // can type (kEskiSifreIsareti).
    void sifreleriDonustur();
    // The indexes a new database has and an older one lacks.
    void dizinleriKur();
    // Every note's remaining amount and state, every voucher's paid and
    // remaining amounts and every customer's totals and state are brought into
    // agreement with the rows below them; each correction is logged.
    void toplamlariDuzelt();

    // What the run has to say: character sets changed, logic that could not
    // be installed, totals corrected.
    const QStringList &gunluk() const { return m_gunluk; }

    // Sees the text of every statement just before it runs.
    std::function<void(const QString &)> komutGozlemcisi;

private:
    // Runs one statement; any error is ignored and the statement's work is
    // committed, keeping the transaction.
    bool komut(const QStringList &satirlar);
    bool komut(const QString &metin);
    bool dogrudan(const QString &metin, QString *hata = nullptr);
    void gozle(const QString &metin);
    void gunlugeYaz(const QString &yol) const;

    fb::Database &m_db;
    fb::Query m_sqlQR;
    QStringList m_gunluk;
};
