#include "taksitanalizi.h"

QString TaksitAnaliziSorgusu(TaksitFiltresi filtre, bool musteriyeOzel)
{
    QString kosul = musteriyeOzel ? QStringLiteral("CARI_NO=:CARI_NO AND ") : QString();
    switch (filtre) {
    case TaksitFiltresi::Tum:
        break;
    case TaksitFiltresi::Odenmis:
        kosul += QStringLiteral("DURUM=0 AND ");
        break;
    case TaksitFiltresi::Odenmemis:
        kosul += QStringLiteral("DURUM=1 AND ");
        break;
    case TaksitFiltresi::VadesiGecmis:
        kosul += QStringLiteral("DURUM=1 AND VADE_TARIHI<=:BUGUN AND ");
        break;
    }
    return QStringLiteral("SELECT * FROM SENET WHERE ") + kosul +
           QStringLiteral("BIRIM=:BIRIM ORDER BY VADE_TARIHI");
}

QString TaksitFiltresiSekli(TaksitFiltresi filtre)
{
    switch (filtre) {
    case TaksitFiltresi::Tum:
        return QStringLiteral("Tüm");
    case TaksitFiltresi::Odenmis:
        return QStringLiteral("Ödenmiş");
    case TaksitFiltresi::Odenmemis:
        return QStringLiteral("Ödenmemiş");
    case TaksitFiltresi::VadesiGecmis:
        return QStringLiteral("Vadesi Geçmiş");
    }
    return QString();
}
