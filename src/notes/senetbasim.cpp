#include "senetbasim.h"

#include "yazi.h"

#include <QRegularExpression>

const QList<MdataAlani> &MdataAlanlari()
{
    static const QList<MdataAlani> alanlar = {
        {QStringLiteral("RecId"), 0},     {QStringLiteral("SNO"), 10},
        {QStringLiteral("VADE"), 0},      {QStringLiteral("TUTAR"), 0},
        {QStringLiteral("YAZI"), 255},    {QStringLiteral("ADI"), 50},
        {QStringLiteral("ADRESEV"), 100}, {QStringLiteral("ADRESIS"), 100},
        {QStringLiteral("VD"), 30},       {QStringLiteral("VNO"), 15},
        {QStringLiteral("KEFIL"), 50},    {QStringLiteral("BIRIM"), 5},
    };
    return alanlar;
}

QStringList MdataAlanAdlari()
{
    QStringList adlar;
    for (const MdataAlani &a : MdataAlanlari())
        adlar << a.ad;
    return adlar;
}

QString AlanaSigdir(const QString &metin, int boyut)
{
    return metin.size() > boyut ? metin.left(boyut) : metin;
}

namespace {
int boyutu(const char *alan)
{
    for (const MdataAlani &a : MdataAlanlari())
        if (a.ad == QLatin1String(alan))
            return a.boyut;
    return 0;
}
} // namespace

QVariantList MdataKaydi::degerler() const
{
    return {recId,
            sno,
            vade.isValid() ? QVariant(vade) : QVariant(),
            double(tutarKurus) / 100.0,
            yazi,
            adi,
            adresEv,
            adresIs,
            vd,
            vno,
            kefil,
            birim};
}

MdataKaydi MdataKaydiYap(int recId, const BasilacakSenet &senet, const SenetBorclusu &borclu,
                         const QString &kefil)
{
    MdataKaydi k;
    k.recId = recId;
    k.sno = AlanaSigdir(senet.taksit, boyutu("SNO"));
    k.vade = senet.vade;
    k.tutarKurus = senet.kalanKurus;
    k.birim = AlanaSigdir(senet.birim, boyutu("BIRIM"));
    // The words name the currency in its own units, or as it is stored in
    // the record.
    k.yazi =
        AlanaSigdir(senet.sozcukler.ana.isEmpty() ? SenetYazisi(senet.kalanKurus, k.birim)
                                                  : SenetYazisi(senet.kalanKurus, senet.sozcukler),
                    boyutu("YAZI"));
    k.adi = AlanaSigdir(borclu.adi, boyutu("ADI"));
    k.adresEv = AlanaSigdir(borclu.evAdresi, boyutu("ADRESEV"));
    k.adresIs = AlanaSigdir(borclu.isAdresi, boyutu("ADRESIS"));
    k.vd = AlanaSigdir(borclu.vergiDairesi, boyutu("VD"));
    k.vno = AlanaSigdir(borclu.vergiNo, boyutu("VNO"));
    k.kefil = AlanaSigdir(kefil, boyutu("KEFIL"));
    return k;
}

QList<MdataKaydi> MdataKayitlari(const QList<BasilacakSenet> &senetler,
                                 const QList<bool> &isaretler, const SenetBorclusu &borclu,
                                 const QString &kefil)
{
    QList<MdataKaydi> kayitlar;
    for (int i = 0; i < senetler.size(); ++i)
        if (isaretler.value(i, false))
            kayitlar << MdataKaydiYap(int(kayitlar.size()) + 1, senetler.at(i), borclu, kefil);
    return kayitlar;
}

QString SenetYeri(const QString &firmaAdresi, const QString &mahkemeYeri)
{
    const QString il = AdrestekiIl(firmaAdresi);
    if (!il.isEmpty())
        return il;
    if (!mahkemeYeri.trimmed().isEmpty())
        return mahkemeYeri.trimmed();
    return SenetBosYeri();
}

const QString &SenetBosYeri()
{
    static const QString bos = QStringLiteral("..............................");
    return bos;
}

const QList<SenetAyarAlani> &SenetAyarAlanlari()
{
    static const QList<SenetAyarAlani> alanlar = {
        {QStringLiteral("ALAN1"),
         {QStringLiteral("in"), QStringLiteral("izin")},
         QStringLiteral("in"),
         10},
        {QStringLiteral("ALAN2"), {}, QString(), 100},
        {QStringLiteral("ALAN3"),
         {QStringLiteral("m"), QStringLiteral("miz"), QStringLiteral("sine")},
         QStringLiteral("m"),
         10},
        {QStringLiteral("ALAN4"),
         {QStringLiteral("m"), QStringLiteral("miz")},
         QStringLiteral("m"),
         10},
        {QStringLiteral("ALAN5"),
         {QStringLiteral("Nakten"), QStringLiteral("Malen")},
         QStringLiteral("Nakten"),
         10},
        {QStringLiteral("ALAN6"), {}, QString(), 100},
        {QStringLiteral("ALAN7"),
         {QStringLiteral("m"), QStringLiteral("z")},
         QStringLiteral("m"),
         10},
    };
    return alanlar;
}
