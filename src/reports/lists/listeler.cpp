#include "listeler.h"

#include "dataset.h"
#include "reportdatasource.h"
#include "yazi.h"

namespace {

// The place of a note's currency in the currency table; a currency that is
// not (or no longer) in the table comes after the others, by its symbol.
QString birimSirasi(const QString &tablo)
{
    return QStringLiteral("COALESCE((SELECT MIN(P.BIRIM_ID) FROM PARABIRIM P WHERE P.SIMGESI=%1."
                          "BIRIM),2147483647),%1.BIRIM")
        .arg(tablo);
}

} // namespace

QString VadeListesiSorgusu(VadeSecimi secim)
{
    const QString kosul = secim == VadeSecimi::Tarihinde ? QStringLiteral("VADE_TARIHI=:VADE")
                                                         : QStringLiteral("VADE_TARIHI<=:VADE");
    return QStringLiteral("SELECT * FROM SENET WHERE DURUM=1 AND ") + kosul +
           QStringLiteral(" ORDER BY ") + birimSirasi(QStringLiteral("SENET")) +
           QStringLiteral(",FIS_NO,CARI_NO,VADE_TARIHI");
}

QString VadeSecimiMetni(VadeSecimi secim)
{
    return secim == VadeSecimi::Tarihinde
               ? QStringLiteral("bu tarihte vadesi olanlar")
               : QStringLiteral("bu tarihte ve öncesinde vadesi dolanlar");
}

const QString TahsilatListesiSorgusu =
    QStringLiteral(
        "SELECT "
        "TAH.SENET_NO,TAH.TUTAR,TAH.TARIH,TAH.MAKBUZ_NO,SEN.SENET_NO,SEN.CARI_ADI,SEN.TAKSIT,"
        "SEN.VADE_TARIHI,SEN.BIRIM FROM TAHSILAT TAH,senet SEN WHERE TAH.SENET_NO=SEN.SENET_NO and "
        "TAH.TARIH>=:ILK and TAH.TARIH<=:SON ORDER BY ") +
    birimSirasi(QStringLiteral("SEN")) + QStringLiteral(",TAH.TARIH");

const QString PesinatListesiSorgusu =
    QStringLiteral("SELECT * FROM SENET WHERE TAKSIT='Peşinat' and VADE_TARIHI>=:ILK and "
                   "VADE_TARIHI<=:SON ORDER BY ") +
    birimSirasi(QStringLiteral("SENET")) + QStringLiteral(",VADE_TARIHI");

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

// ------------------------------------------------------------ per currency

const QString ToplamListAdi = QStringLiteral("ToplamList");

QStringList NotToplamAlanlari()
{
    return {QStringLiteral("BIRIM"), QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"),
            QStringLiteral("KALAN")};
}

QStringList TahsilatToplamAlanlari()
{
    return {QStringLiteral("BIRIM"), QStringLiteral("TAHSILAT"), QStringLiteral("PESINAT"),
            QStringLiteral("GENEL")};
}

BirimliToplam NotToplamlari(Dataset &ds, const QStringList &alanlar)
{
    BirimliToplam t(int(alanlar.size()));
    if (!ds.isOpen())
        return t;
    const int satirlar = ds.recordCount();
    const int birim = ds.fieldIndex(QStringLiteral("BIRIM"));
    QList<int> kolonlar;
    for (const QString &a : alanlar)
        kolonlar << ds.fieldIndex(a);
    for (int r = 0; r < satirlar; ++r) {
        const QString b = birim >= 0 ? ds.value(r, birim).toString() : QString();
        for (int k = 0; k < kolonlar.size(); ++k) {
            const QVariant v = kolonlar[k] >= 0 ? ds.value(r, kolonlar[k]) : QVariant();
            t.ekle(b, k, v.isNull() ? 0 : kurusFromDouble(v.toDouble()));
        }
    }
    return t;
}

BirimliToplam TahsilatToplamlari(Dataset &tahsilatlar, Dataset &pesinatlar)
{
    const BirimliToplam tah = NotToplamlari(tahsilatlar, {QStringLiteral("TUTAR")});
    const BirimliToplam pes = NotToplamlari(pesinatlar, {QStringLiteral("TAHSIL")});
    BirimliToplam t(3);
    for (const QString &b : tah.birimler()) {
        t.ekle(b, 0, tah.toplam(b));
        t.ekle(b, 2, tah.toplam(b));
    }
    for (const QString &b : pes.birimler()) {
        t.ekle(b, 1, pes.toplam(b));
        t.ekle(b, 2, pes.toplam(b));
    }
    return t;
}

std::unique_ptr<Rapor::MemoryDataSource> ToplamListesi(bool tahsilatListesi)
{
    auto k = std::make_unique<Rapor::MemoryDataSource>(
        ToplamListAdi, tahsilatListesi ? TahsilatToplamAlanlari() : NotToplamAlanlari());
    k->setDescription(
        tahsilatListesi
            ? QStringLiteral("Para birimi başına toplamlar, her para birimi bir satır: BIRIM para "
                             "birimi, TAHSILAT tahsilatların, PESINAT peşinatların, GENEL ikisinin "
                             "toplamı. İki para biriminin tutarları hiçbir satırda toplanmaz.")
            : QStringLiteral("Para birimi başına toplamlar, her para birimi bir satır: BIRIM para "
                             "birimi, TUTAR, TAHSIL ve KALAN o para birimindeki senetlerin "
                             "toplamları. İki para biriminin tutarları hiçbir satırda toplanmaz."));
    return k;
}

void ToplamListesiDoldur(Rapor::MemoryDataSource &kaynak, const BirimliToplam &toplam)
{
    kaynak.open();
    kaynak.clear();
    const QStringList alanlar = kaynak.fieldNames();
    for (const QString &b : toplam.birimler()) {
        const int r = kaynak.appendRow();
        kaynak.setValue(r, alanlar.value(0), b);
        for (int k = 0; k < toplam.sutunSayisi() && k + 1 < alanlar.size(); ++k)
            kaynak.setValue(r, alanlar.at(k + 1), kurusToDouble(toplam.toplam(b, k)));
    }
    kaynak.setCurrentRow(kaynak.rowCount() > 0 ? 0 : -1);
}
