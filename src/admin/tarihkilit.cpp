/*
 * Checks whether a date is locked, using the signed-in user's approval setting.
 */
#include "tarihkilit.h"

#include "dm.h"

bool IsDateLocked(const QDate &date)
{
    return IsDateLocked(date, AktifKullanici.OnaySistemi, OnayTarihi);
}
