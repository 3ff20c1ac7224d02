/*
 * Builds the due-date list's select text, its heading phrase and its printed columns from a
 * VadeSecimi choice. The select keeps only notes with DURUM=1 and leaves the date as the parameter
 * VADE, so the caller must bind it before opening.
 */
#include "vadelistesi.h"

#include "parabirimleri.h"

QString VadeListesiSorgusu(VadeSecimi secim)
{
    // Tarihinde matches the day exactly; any other choice takes every note due up to and including
    // it.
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

const QList<ListeKolonu> &VadeListesiKolonlari()
{
    using K = ListeKolonu;
    static const QList<ListeKolonu> kolonlar = {
        K("KAYIT_TARIHI", "Kayıt Tar.", K::Tarih, 0).basilan(21),
        K("VADE_TARIHI", "Vade Tar.", K::Tarih, 0).basilan(21),
        K("TAKSIT", "Taksit", K::Ortali, 0).basilan(18),
        K("TUTAR", "Tutar", K::Para, 0).basilan(26).ile(K::SablonToplami),
        K("TAHSIL", "Ödenen", K::Para, 0).basilan(26).ile(K::SablonToplami),
        K("KALAN", "Kalan", K::Para, 0).basilan(26).ile(K::SablonToplami),
        K("BIRIM", "Birim", K::Ortali, 0).basilan(12),
        K("ACIKLAMA", "Açıklama", K::Metin, 0).basilan(40),
    };
    return kolonlar;
}
