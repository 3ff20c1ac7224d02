/*
 * Window-free helpers for the instalment analyses: the select text for a filter, the SEKIL text
 * for it, and the column lists of the two window kinds.
 */
#include "taksitanalizi.h"

QString TaksitAnaliziSorgusu(TaksitFiltresi filtre, bool musteriyeOzel)
{
    // Every condition piece ends in AND so that the fixed BIRIM=:BIRIM closes the WHERE. For
    // example, VadesiGecmis in the customer window gives ...WHERE CARI_NO=:CARI_NO AND DURUM=1 AND
    // VADE_TARIHI<=:BUGUN AND BIRIM=:BIRIM ORDER BY VADE_TARIHI.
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
        // Overdue is the DURUM=1 notes due on or before today, so a note due today counts.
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
    // Reached only for a value outside the four enumerators, and gives an empty SEKIL.
    return QString();
}

const QList<ListeKolonu> &TaksitAnaliziKolonlari(bool musteriyeOzel)
{
    using K = ListeKolonu;
    // The grid sums the amounts of the rows fetched; the printed list sums them all.
    const int toplam = K::Toplam | K::SablonToplami;
    // Static and built on the first call, so the returned reference stays valid for the rest of
    // the program.
    static const QList<ListeKolonu> musteri = {
        K("KAYIT_TARIHI", "Kayıt", K::Tarih, 80).basilan(21, "Kayıt Tar."),
        K("VADE_TARIHI", "Vade Tar.", K::Tarih, 80).basilan(21),
        K("TAKSIT", "Taksit", K::Ortali, 62).basilan(18),
        K("TUTAR", "Tutar", K::Para, 95).basilan(26).ile(toplam),
        K("TAHSIL", "Ödenen", K::Para, 95).basilan(26).ile(toplam),
        K("KALAN", "Kalan", K::Para, 95).basilan(26).ile(toplam),
        K("DURUM", "X", K::SenetDurumu, 28),
        K("ACIKLAMA", "Açıklama", K::Metin, 170).basilan(52),
        K("BIRIM", "Birim", K::Ortali, 50),
    };
    // The all-customers list adds CARI_ADI, flagged to print first, and narrows ACIKLAMA's printed
    // width from 52 to 39.
    static const QList<ListeKolonu> tumu = {
        K("KAYIT_TARIHI", "Kayıt", K::Tarih, 80),
        K("VADE_TARIHI", "Vade Tar.", K::Tarih, 80).basilan(21),
        K("TAKSIT", "Taksit", K::Ortali, 62),
        K("TUTAR", "Tutar", K::Para, 95).basilan(26).ile(toplam),
        K("TAHSIL", "Ödenen", K::Para, 95).basilan(26).ile(toplam),
        K("KALAN", "Kalan", K::Para, 95).basilan(26).ile(toplam),
        K("DURUM", "X", K::SenetDurumu, 28),
        K("ACIKLAMA", "Açıklama", K::Metin, 170).basilan(39),
        K("CARI_ADI", "Müşteri Ünvanı", K::Metin, 190)
            .basilan(52, "Müşteri Adı")
            .ile(K::BasimdaBasta),
        K("BIRIM", "Birim", K::Ortali, 50),
    };
    return musteriyeOzel ? musteri : tumu;
}
