#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Who is logged in, as his row of USERS holds it (each as text).
struct TAktifKullanici
{
    QString KullaniciNo; // USER_ID
    QString KullaniciAdi;
    QString Yonetici;    // "E" for an administrator
    QString OnaySistemi; // "E" when the date lock binds him
};

// The logged-in session of one data module: who works, the confirmed lock
// date as the program last read it, and how the database is reached.
struct TOturum
{
    TAktifKullanici AktifKullanici;
    QString OnayTarihi;   // the confirmed lock date as text, empty when none
    QString BaglantiModu; // "SERVER" or "CLIENT"

    // What the start found off in the database's own logic (MantikBulgulari,
    // in Turkish): while there is anything, no money is written (a sale, a
    // collection, or deleting either), since the totals and the history
    // would no longer follow it.
    QStringList MantikBulgulari;

    bool yoneticiMi() const { return AktifKullanici.Yonetici == QLatin1String("E"); }
    // The date lock test on this session: whether |date| may not be written.
    bool IsDateLocked(const QDate &date) const;
    bool paraKaydiKapali() const { return !MantikBulgulari.isEmpty(); }
};

// What a clerk is told when he tries to write money while paraKaydiKapali().
QString ParaKaydiKapaliMetni();
