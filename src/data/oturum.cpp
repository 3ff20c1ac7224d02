#include "oturum.h"

#include "kilit.h"

bool TOturum::IsDateLocked(const QDate &date) const
{
    return ::IsDateLocked(date, AktifKullanici.OnaySistemi, OnayTarihi);
}
