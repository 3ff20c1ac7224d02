#pragma once

#include <QDate>
#include <QString>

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

    bool yoneticiMi() const { return AktifKullanici.Yonetici == QLatin1String("E"); }
    // The date lock test on this session: whether |date| may not be written.
    bool IsDateLocked(const QDate &date) const;
};
