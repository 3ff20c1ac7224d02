#pragma once

#include "dm.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private program folder for one test: NVData/Kelvasa.Fdb copied from the
// template database, an empty IniFile/, and the shipped report templates in
// Raporlar/. The folder is kept when the test fails, for a look afterwards.
class TestKlasoru
{
public:
    TestKlasoru();
    ~TestKlasoru();

    QString yol() const; // with a trailing separator
    QString veritabani() const;
    bool gecerli() const { return m_dir.isValid(); }

    // See SunucuKopyasi.
    QString sunucuKopyasi(bool takasli = true) const;

private:
    QTemporaryDir m_dir;
    mutable QString m_sunucuKlasoru; // removed with the folder
};

// The folder's database handed to the Firebird server and from then on opened
// only through the server, never embedded (one file opened both ways at once
// is corrupted): copied into a folder of its own below the one the server's
// swap step looks after (KELVASA_TEST_SERVER_DIR, so that a restore from a
// seat is put in place), or with |takasli| false (or without that folder)
// into the test folder's subfolder "sunucu", where no swap step looks. The
// server may run as another user: it can reach the folder and read and write
// the file. Returns the copy's path (the folder is the server's "Dizin"),
// empty when the copy could not be made.
// The folder's IniFile/Server.ini gets the seats' user and password of the
// tests' server (when it has no Server.ini yet), so that a data module of
// the folder connects to it as a seat does.
QString SunucuKopyasi(const TestKlasoru &klasor, bool takasli = true);

// The tests' server's passwords (scripts/test makes new ones for every run):
// the seats' user KELVASA, and the database owner KELVASA_SAHIP for the
// tests of owner work (backup, restore, upgrade).
QString TestKoltukSifresi();
QString TestSahipSifresi();
// A second seat's connection to |veritabani| (a local path or "host:path"):
// the seats' user with the role, as the program connects.
fb::ConnectParams koltukParametreleri(const QString &veritabani);
// Writes the seats' user and password into |programKlasoru|'s
// IniFile/Server.ini, unless it has one.
void KoltukAyariniYaz(const QString &programKlasoru);

// A data module connected to the test folder's database through the
// embedded engine, set as the program's Dm, with NERVIO logged in.
class TestVeritabani
{
public:
    TestVeritabani();
    ~TestVeritabani();

    TDm &dm() { return *m_dm; }
    TestKlasoru &klasor() { return m_klasor; }
    // Plain SQL on the same connection (the seat's), committed at once.
    void sql(const QString &statement);
    QVariant deger(const QString &select);
    // A second connection to the same file as its owner (the embedded
    // engine's, as the upgrade tool and the backup use it): for what no seat
    // may do, such as changing the schema. Opened at the first call.
    fb::Database &sahip();
    // Plain SQL as the owner, committed at once.
    void sahipSql(const QString &statement);
    // The seat's connection made anew and NERVIO logged in again: its
    // statements prepared before the owner changed the schema know nothing
    // of the change. Every dataset is closed.
    void yenidenBaglan();

private:
    TestKlasoru m_klasor;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<fb::Database> m_sahip;
};

// Adds a customer and returns its CARI_NO.
int testMusterisiEkle(TDm &dm, const QString &ad);

// Adds a user |ad| with the password |sifre| (an administrator when
// |yonetici|) as the users window does, through |dm|, whose session must be
// an administrator's; committed. Returns his USER_ID.
QString testKullanicisiEkle(TDm &dm, const QString &ad, const QString &sifre,
                            bool yonetici = false);

// Whether |sifre| logs the user with USER_ID |kullaniciNo| in to |veritabani|,
// asked on a seat's connection of its own, as the login window asks.
bool testSifresiTutar(const QString &veritabani, const QString &kullaniciNo, const QString &sifre);
