/*
 * Tests dates against the approval lock and accepts only lock dates that do not move it back.
 */
#include "kilit.h"

#include "yazi.h"

bool IsDateLocked(const QDate &date, const QString &onaySistemi, const QString &onayTarihi)
{
    if (onaySistemi != QLatin1String("E"))
        return false;
    const QDate kilit = TarihCevir(onayTarihi);
    if (!kilit.isValid())
        return false;
    // The lock date itself is locked.
    return date <= kilit;
}

bool OnayTarihiKabulEdilir(const QDate &yeni, const QDate &kayitli)
{
    if (!yeni.isValid())
        return false;
    return !kayitli.isValid() || yeni >= kayitli;
}
