#include "vadelistesi.h"

#include "parabirimleri.h"

QString VadeListesiSorgusu(VadeSecimi secim)
{
    const QString kosul = secim == VadeSecimi::Tarihinde ? QStringLiteral("VADE_TARIHI=:VADE")
                                                         : QStringLiteral("VADE_TARIHI<=:VADE");
    return QStringLiteral("SELECT * FROM SENET WHERE DURUM=1 AND ") + kosul +
           QStringLiteral(" ORDER BY ") + ParaBirimleri::siraSql(QStringLiteral("SENET.BIRIM")) +
           QStringLiteral(",FIS_NO,CARI_NO,VADE_TARIHI");
}

QString VadeSecimiMetni(VadeSecimi secim)
{
    return secim == VadeSecimi::Tarihinde
               ? QStringLiteral("bu tarihte vadesi olanlar")
               : QStringLiteral("bu tarihte ve öncesinde vadesi dolanlar");
}
