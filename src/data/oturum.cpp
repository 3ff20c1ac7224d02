/*
 * Ties the date lock test to this session's user and confirmed date, and words the refusal of
 * money writes.
 */
#include "oturum.h"

#include "kilit.h"

bool TOturum::IsDateLocked(const QDate &date) const
{
    return ::IsDateLocked(date, AktifKullanici.OnaySistemi, OnayTarihi);
}

QString ParaKaydiKapaliMetni()
{
    return QStringLiteral("Veritabanının mantığı programınkinden farklı bulundu: satış, tahsilat "
                          "ve silme kaydedilemez. Lütfen yöneticinize haber veriniz..");
}
