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
QString SunucuKopyasi(const TestKlasoru &klasor, bool takasli = true);

// A data module connected to the test folder's database through the
// embedded engine, set as the program's Dm, with NERVIO logged in.
class TestVeritabani
{
public:
    TestVeritabani();
    ~TestVeritabani();

    TDm &dm() { return *m_dm; }
    TestKlasoru &klasor() { return m_klasor; }
    // Plain SQL on the same connection, committed at once.
    void sql(const QString &statement);
    QVariant deger(const QString &select);

private:
    TestKlasoru m_klasor;
    std::unique_ptr<TDm> m_dm;
};

// Adds a customer and returns its CARI_NO.
int testMusterisiEkle(TDm &dm, const QString &ad);
