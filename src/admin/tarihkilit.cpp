#include "tarihkilit.h"

#include "dm.h"
#include "yazi.h"

bool IsDateLocked(const QDate &date, const QString &onaySistemi, const QString &onayTarihi)
{
    if (onaySistemi != QLatin1String("E"))
        return false;
    const QDate kilit = TarihCevir(onayTarihi);
    if (!kilit.isValid())
        return false;
    return date <= kilit;
}

bool IsDateLocked(const QDate &date)
{
    return IsDateLocked(date, AktifKullanici.OnaySistemi, OnayTarihi);
}
