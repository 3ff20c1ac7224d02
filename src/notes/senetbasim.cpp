/*
 * Builds the records of the note print table and the lists that describe it. MdataAlanlari fixes
 * the field order and text sizes. MdataKaydiYap cuts each note, customer and guarantor value to
 * its field's size. MdataKayitlari keeps only the ticked notes and numbers them. SenetAyarAlanlari
 * describes the settings columns and their choices, and SenetYeri picks the printed place. Both
 * field lists are built on their first call and kept in function-local statics, so sizes read from
 * the column catalogue are fixed from then on.
 */
#include "senetbasim.h"

#include "alanlar.h"
#include "yazi.h"

#include <QRegularExpression>

// The lambda runs only while the static list is first built. RecId, VADE and TUTAR have size 0
// because they are not text. YAZI has a fixed 255 because it is computed rather than read from a
// column. This order must match MdataKaydi::degerler and the print table's columns.
const QList<MdataAlani> &MdataAlanlari()
{
    // A field filled from a column is as long as the column.
    const auto uzunluk = [](QStringView tablo, QStringView kolon) {
        return KatalogAlani(tablo, kolon).uzunluk;
    };
    static const QList<MdataAlani> alanlar = {
        {QStringLiteral("RecId"), 0},
        {QStringLiteral("SNO"), uzunluk(u"SENET", u"TAKSIT")},
        {QStringLiteral("VADE"), 0},
        {QStringLiteral("TUTAR"), 0},
        {QStringLiteral("YAZI"), 255},
        {QStringLiteral("ADI"), uzunluk(u"CARI", u"CARI_ADI")},
        {QStringLiteral("ADRESEV"), uzunluk(u"CARI", u"EV_ADRES")},
        {QStringLiteral("ADRESIS"), uzunluk(u"CARI", u"IS_ADRES")},
        {QStringLiteral("VD"), uzunluk(u"CARI", u"VERGI_DAIRESI")},
        {QStringLiteral("VNO"), uzunluk(u"CARI", u"VERGI_NO")},
        {QStringLiteral("KEFIL"), uzunluk(u"FISLER", u"KEFIL")},
        {QStringLiteral("BIRIM"), uzunluk(u"SENET", u"BIRIM")},
    };
    return alanlar;
}

QStringList MdataAlanAdlari()
{
    // Names only, in the same order, for creating the print table's columns.
    QStringList adlar;
    for (const MdataAlani &a : MdataAlanlari())
        adlar << a.ad;
    return adlar;
}

QString AlanaSigdir(const QString &metin, int boyut)
{
    // Counts UTF-16 code units: "ABCDEF" with boyut 4 gives "ABCD". A size of 0 turns any
    // non-empty text into an empty one.
    return metin.size() > boyut ? metin.left(boyut) : metin;
}

namespace {
int boyutu(const char *alan)
{
    // Linear search by name. A name not in the list gives 0, and AlanaSigdir then empties the
    // text.
    for (const MdataAlani &a : MdataAlanlari())
        if (a.ad == QLatin1String(alan))
            return a.boyut;
    return 0;
}
} // namespace

QVariantList MdataKaydi::degerler() const
{
    // TUTAR goes out in currency units, so 12345 kuruş becomes 123.45. An invalid date becomes a
    // null QVariant instead of an invalid QDate.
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
    // The currency code is cut first, and the words below fall back on the cut code when the
    // currency has no words of its own.
    k.birim = AlanaSigdir(senet.birim, boyutu("BIRIM"));
    // The words name the currency in its own units, or as it is stored in
    // the record.
    k.yazi =
        AlanaSigdir(senet.sozcukler.ana.isEmpty() ? SenetYazisi(senet.kalanKurus, k.birim)
                                                  : SenetYazisi(senet.kalanKurus, senet.sozcukler),
                    boyutu("YAZI"));
    // Every customer text is cut to the size of its own print field, taken from MdataAlanlari.
    k.adi = AlanaSigdir(borclu.adi, boyutu("ADI"));
    k.adresEv = AlanaSigdir(borclu.evAdresi, boyutu("ADRESEV"));
    k.adresIs = AlanaSigdir(borclu.isAdresi, boyutu("ADRESIS"));
    k.vd = AlanaSigdir(borclu.vergiDairesi, boyutu("VD"));
    k.vno = AlanaSigdir(borclu.vergiNo, boyutu("VNO"));
    k.kefil = AlanaSigdir(kefil, boyutu("KEFIL"));
    return k;
}

// recId counts only the records kept. With ticks false, true, true, the second and third notes
// become records 1 and 2. QList::value gives false for a note past the end of isaretler.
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
    // The city from the company address wins. Otherwise the trimmed court place is used, so "
    // Ankara " gives "Ankara". The dotted blank comes last.
    const QString il = AdrestekiIl(firmaAdresi);
    if (!il.isEmpty())
        return il;
    if (!mahkemeYeri.trimmed().isEmpty())
        return mahkemeYeri.trimmed();
    return SenetBosYeri();
}

const QString &SenetBosYeri()
{
    // A single shared instance, so the returned reference stays valid for the life of the program.
    static const QString bos = QStringLiteral("..............................");
    return bos;
}

// Built once, like MdataAlanlari. ALAN2 and ALAN6 have no choices, so secimli() is false for them
// and they are free text. Each of the other columns defaults to its first choice.
const QList<SenetAyarAlani> &SenetAyarAlanlari()
{
    const auto uzunluk = [](QStringView kolon) {
        return KatalogAlani(u"SENETAYAR", kolon).uzunluk;
    };
    static const QList<SenetAyarAlani> alanlar = {
        {QStringLiteral("ALAN1"),
         {QStringLiteral("in"), QStringLiteral("izin")},
         QStringLiteral("in"),
         uzunluk(u"ALAN1")},
        {QStringLiteral("ALAN2"), {}, QString(), uzunluk(u"ALAN2")},
        {QStringLiteral("ALAN3"),
         {QStringLiteral("m"), QStringLiteral("miz"), QStringLiteral("sine")},
         QStringLiteral("m"),
         uzunluk(u"ALAN3")},
        {QStringLiteral("ALAN4"),
         {QStringLiteral("m"), QStringLiteral("miz")},
         QStringLiteral("m"),
         uzunluk(u"ALAN4")},
        {QStringLiteral("ALAN5"),
         {QStringLiteral("Nakten"), QStringLiteral("Malen")},
         QStringLiteral("Nakten"),
         uzunluk(u"ALAN5")},
        {QStringLiteral("ALAN6"), {}, QString(), uzunluk(u"ALAN6")},
        {QStringLiteral("ALAN7"),
         {QStringLiteral("m"), QStringLiteral("z")},
         QStringLiteral("m"),
         uzunluk(u"ALAN7")},
    };
    return alanlar;
}
