#include "listeler.h"

#include "yazi.h"

QString VadeListesiSorgusu(VadeSecimi secim)
{
    return secim == VadeSecimi::Tarihinde
               ? QStringLiteral("SELECT * FROM SENET WHERE DURUM=1 AND VADE_TARIHI=:VADE ORDER BY "
                                "FIS_NO,CARI_NO")
               : QStringLiteral("SELECT * FROM SENET WHERE DURUM=1 AND VADE_TARIHI<=:VADE ORDER BY "
                                "FIS_NO,CARI_NO");
}

const QString TahsilatListesiSorgusu = QStringLiteral(
    "SELECT TAH.SENET_NO,TAH.TUTAR,TAH.TARIH,TAH.MAKBUZ_NO,SEN.SENET_NO,SEN.CARI_ADI,SEN.TAKSIT,"
    "SEN.VADE_TARIHI,SEN.BIRIM FROM TAHSILAT TAH,senet SEN WHERE TAH.SENET_NO=SEN.SENET_NO and "
    "TAH.TARIH>=:ILK and TAH.TARIH<=:SON ORDER BY TAH.TARIH");

const QString PesinatListesiSorgusu =
    QStringLiteral("SELECT * FROM SENET WHERE TAKSIT='Peşinat' and VADE_TARIHI>=:ILK and "
                   "VADE_TARIHI<=:SON ORDER BY VADE_TARIHI");

QString TarihAraligiHatasi(const QString &ilk, const QString &son)
{
    if (!TarihMi(ilk) || !TarihMi(son))
        return QStringLiteral("Lütfen Geçerli Tarih Aralığı Giriniz..");
    if (TarihCevir(ilk) > TarihCevir(son))
        return QStringLiteral("İlk Tarih Son Tarihden Büyük Olamaz..");
    return QString();
}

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
