/*
 * Builds the field catalogue once, as a function-local static list of tables, and answers lookups
 * over it by linear search on exact names. AlanKatalogu hands out the whole list. KatalogTablosu
 * and Tablo::alan find one table or column and return null when there is none. TabloKolonlari and
 * KatalogAlani turn that null into std::logic_error, so a wrong name fails at the call that wrote
 * it. Tablo::kolonlar filters a table's columns by flag bits, and OzelBaslik::katalogda checks a
 * window caption's names through the same lookups. The list is const after it is built, so the
 * pointers and references handed out stay valid for the rest of the program.
 */
#include "alanlar.h"

#include <stdexcept>

namespace {

using T = AlanTuru;
using G = GecmisYazimi;

// Captions are the record history's and the import's words for a column; a
// window that says it otherwise keeps its text as an OzelBaslik.
const QList<Tablo> &katalog()
{
    // Built on the first call only (a C++11 local static) and never changed afterwards. Each entry
    // reads {column, caption, kind, length, history writing, flags}, and flags default to 0 where
    // they are left out. Flag columns carry length 1, while keys, numbers, money, dates,
    // percentages and pictures carry 0.
    static const QList<Tablo> k = {
        {"CARI",
         "Müşteri",
         {
             {"CARI_NO", "Müşteri No", T::Anahtar, 0, G::Yok},
             {"CARI_ADI", "Müşteri Adı", T::Metin, 50, G::Deger, Aktarilir},
             {"TEL1", "Telefon 1", T::Metin, 20, G::Deger, Aktarilir},
             {"TEL2", "Telefon 2", T::Metin, 20, G::Deger, Aktarilir},
             {"TEL3", "Telefon 3", T::Metin, 20, G::Deger, Aktarilir},
             {"CEP_TEL", "Cep Telefonu", T::Metin, 20, G::Deger, Aktarilir},
             {"VERGI_DAIRESI", "Vergi Dairesi", T::Metin, 30, G::Deger, Aktarilir},
             {"VERGI_NO", "V.No/TC Kimlik No", T::Metin, 15, G::Deger, Aktarilir},
             {"EV_ADRES", "Ev Adresi", T::Metin, 100, G::Deger, Aktarilir},
             {"IS_ADRES", "İş Adresi", T::Metin, 100, G::Deger, Aktarilir},
             {"ACIKLAMA", "Açıklama", T::Metin, 250, G::Deger, Aktarilir},
             {"BORC", "Borç", T::Para, 0, G::Eslik},
             {"ALACAK", "Ödenen", T::Para, 0, G::Eslik},
             {"BAKIYE", "Bakiye", T::Para, 0, G::Eslik},
             {"DURUM", "Durum", T::TamSayi, 0, G::Eslik},
             {"KARA", "Kara Liste", T::EvetHayir, 1, G::Deger, Aktarilir},
         }},
        {"FISLER",
         "Fiş",
         {
             {"FIS_NO", "Fiş", T::Anahtar, 0, G::Yok},
             {"CARI_NO", "Müşteri No", T::TamSayi, 0, G::Deger},
             {"CARI_ADI", "Müşteri Adı", T::Metin, 50, G::Deger},
             {"FIS_NUM", "Fiş No", T::Metin, 20, G::Deger},
             {"TARIH", "Fiş Tarihi", T::Tarih, 0, G::Deger},
             {"TUTAR", "Fiş Tutarı", T::Para, 0, G::Eslik},
             {"ODENEN", "Ödenen", T::Para, 0, G::Eslik},
             {"KALAN", "Kalan", T::Para, 0, G::Eslik},
             {"ACIKLAMA", "Açıklama", T::Metin, 250, G::Deger},
             {"BASLAMA_TARIHI", "Başlama Tarihi", T::Tarih, 0, G::Deger},
             {"BITIS_TARIHI", "Bitiş Tarihi", T::Tarih, 0, G::Deger},
             {"ADET", "Taksit Sayısı", T::TamSayi, 0, G::Deger},
             {"KEFIL", "Kefil", T::Metin, 50, G::Deger},
             {"AISLE", "Açıklamayı Senetlere İşle", T::EvetHayir, 1, G::Deger},
             {"BIRIM", "Para Birimi", T::Metin, 5, G::Deger},
         }},
        {"SENET",
         "Senet",
         {
             {"SENET_NO", "Senet", T::Anahtar, 0, G::Yok},
             {"S_NO", "Sıra No", T::Metin, 10, G::Deger},
             {"ACIKLAMA", "Açıklama", T::Metin, 100, G::Deger},
             {"CARI_NO", "Müşteri No", T::TamSayi, 0, G::Deger},
             {"TUTAR", "Senet Tutarı", T::Para, 0, G::Deger},
             {"KAYIT_TARIHI", "Kayıt Tarihi", T::Tarih, 0, G::Deger},
             {"VADE_TARIHI", "Vade Tarihi", T::Tarih, 0, G::Deger},
             {"TAKSIT", "Taksit", T::Metin, 10, G::Deger},
             {"TAHSIL", "Tahsil Edilen", T::Para, 0, G::Eslik},
             {"KALAN", "Kalan", T::Para, 0, G::Eslik},
             {"DURUM", "Durum", T::TamSayi, 0, G::Eslik},
             {"CARI_ADI", "Müşteri Adı", T::Metin, 50, G::Deger},
             {"FIS_NO", "Fiş", T::TamSayi, 0, G::Deger},
             {"GEC_YUZDESI", "Gecikme Yüzdesi", T::Yuzde, 0, G::Deger},
             {"GECIKME", "Gecikme", T::Para, 0, G::Deger},
             {"OZEL_ACIKLAMA", "Özel Açıklama", T::Metin, 250, G::Deger},
             {"BIRIM", "Para Birimi", T::Metin, 5, G::Deger},
         }},
        {"TAHSILAT",
         "Tahsilat",
         {
             {"TAHSILAT_NO", "Tahsilat No", T::Anahtar, 0, G::Yok},
             {"SENET_NO", "Senet", T::TamSayi, 0, G::Deger},
             {"TUTAR", "Tahsilat Tutarı", T::Para, 0, G::Deger},
             {"TARIH", "Tahsilat Tarihi", T::Tarih, 0, G::Deger},
             {"ACIKLAMA", "Açıklama", T::Metin, 100, G::Deger},
             {"MAKBUZ_NO", "Makbuz No", T::Metin, 20, G::Deger},
             {"FIS_NO", "Fiş", T::TamSayi, 0, G::Deger, RaporaKapali},
             {"GECIKME_YUZDESI", "Gecikme Yüzdesi", T::Yuzde, 0, G::Deger, RaporaKapali},
             {"GECIKME", "Gecikme Tutarı", T::Para, 0, G::Deger, RaporaKapali},
             {"GECIKME_UYGULANSINMI", "Gecikme Uygulandı", T::EvetHayir, 1, G::Deger, RaporaKapali},
         }},
        {"USERS",
         "Kullanıcı",
         {
             {"USER_ID", "Kullanıcı No", T::Anahtar, 0, G::Yok},
             {"USER_ADMIN", "Yönetici", T::EvetHayir, 1, G::Deger},
             {"USER_NAME", "Kullanıcı Adı", T::Metin, 10, G::Deger},
             {"USER_PASSWORD", "Şifre", T::Metin, 10, G::Gizli},
             {"HAZIR_FIS_NO", "Sıradaki Fiş No", T::TamSayi, 0, G::Sayac},
             {"FIS_NO_HANE_SAYISI", "Fiş No Hane Sayısı", T::TamSayi, 0, G::Deger},
             {"FIS_NO_EK", "Fiş No Eki", T::Metin, 5, G::Deger},
             {"FIS_NO_EK_NEREYE", "Ekin Yeri", T::Metin, 10, G::Deger},
             {"MAKBUZ_NO", "Sıradaki Makbuz No", T::TamSayi, 0, G::Sayac},
             {"ONAY_SISTEMI", "Tarih Kilidi Uygulanır", T::EvetHayir, 1, G::Deger},
         }},
        {"AYAR",
         "Ayarlar",
         {
             {"AYAR_NO", "Ayar No", T::Anahtar, 0, G::Yok},
             {"HAZIR_FIS_NO", "Fiş Sayacı", T::TamSayi, 0, G::Eslik},
             {"HAZIR_SENET_NO", "Senet Sayacı", T::TamSayi, 0, G::Eslik},
             {"FIS_NO_EK", "Fiş No Eki", T::Metin, 5, G::Deger},
             {"FIS_NO_HANE", "Fiş No Hanesi", T::TamSayi, 0, G::Deger},
             {"FIS_NO_EK_NEREYE", "Ekin Yeri", T::Metin, 10, G::Deger},
             {"TAHMAK_NO", "Makbuz Sayacı", T::TamSayi, 0, G::Eslik, RaporaKapali},
             {"OTO_YEDEK", "Otomatik Yedek", T::EvetHayir, 1, G::Deger, RaporaKapali},
             {"YEDEK_NE_ZAMAN", "Yedek Zamanı", T::Metin, 1, G::Deger, RaporaKapali},
             {"YEDEK_YOLU", "Yedek Klasörü", T::Metin, 250, G::Deger, RaporaKapali},
             {"ONAY_SISTEMI", "Onay Sistemi", T::EvetHayir, 1, G::Deger, RaporaKapali},
             {"ONAY_TARIHI", "Onay Tarihi", T::Tarih, 0, G::Deger, RaporaKapali},
         }},
        {"FIRMA",
         "Firma Bilgileri",
         {
             {"FIRMA_NO", "Firma No", T::Anahtar, 0, G::Yok},
             {"FIRMA_UNVANI", "Firma Ünvanı", T::Metin, 100, G::Deger},
             {"TEL_1", "Telefon 1", T::Metin, 20, G::Deger},
             {"TEL_2", "Telefon 2", T::Metin, 20, G::Deger},
             {"FAKS", "Faks", T::Metin, 20, G::Deger},
             {"ADRES", "Adres", T::Metin, 250, G::Deger},
             {"LOGO", "Logo", T::Resim, 0, G::GizliOzet},
             {"V_D", "Vergi Dairesi", T::Metin, 30, G::Deger},
             {"V_N", "Vergi No", T::Metin, 15, G::Deger},
         }},
        {"PARABIRIM",
         "Para Birimi",
         {
             {"BIRIM_ID", "Birim No", T::Anahtar, 0, G::Yok},
             {"BIRIM_ADI", "Para Birimi", T::Metin, 20, G::Deger},
             {"SIMGESI", "Simgesi", T::Metin, 5, G::Deger},
             {"ANA_BIRIM_YAZISI", "Yazıda Ana Birim", T::Metin, 20, G::Deger},
             {"ALT_BIRIM_YAZISI", "Yazıda Alt Birim", T::Metin, 20, G::Deger},
         }},
        {"SENETAYAR",
         "Senet Ayarları",
         {
             {"SAYAR_NO", "Ayar No", T::Anahtar, 0, G::Yok},
             {"ALAN1", "Alan 1", T::Metin, 10, G::Deger},
             {"ALAN2", "Alan 2", T::Metin, 100, G::Deger},
             {"ALAN3", "Alan 3", T::Metin, 10, G::Deger},
             {"ALAN4", "Alan 4", T::Metin, 10, G::Deger},
             {"ALAN5", "Alan 5", T::Metin, 10, G::Deger},
             {"ALAN6", "Alan 6", T::Metin, 100, G::Deger},
             {"ALAN7", "Alan 7", T::Metin, 10, G::Deger},
         }},
    };
    // A reference to the single static list, so every caller sees the same tables at the same
    // addresses.
    return k;
}

} // namespace

// A column is kept only when its flags share no bit with haric, and haric 0 keeps every column.
// For example, TAHSILAT with haric = RaporaKapali drops FIS_NO, GECIKME_YUZDESI, GECIKME and
// GECIKME_UYGULANSINMI, which leaves six of its ten columns. With Aktarilir | RaporaKapali, a
// column carrying either bit is dropped.
QStringList Tablo::kolonlar(unsigned haric) const
{
    QStringList r;
    for (const Alan &a : alanlar)
        if (!(a.bayraklar & haric))
            r << a.ad();
    return r;
}

// Compares against the column's Latin-1 name exactly and case-sensitively, so "cari_no" finds
// nothing in CARI. The first match wins, and the pointer points into the static catalogue.
const Alan *Tablo::alan(QStringView kolon) const
{
    for (const Alan &a : alanlar)
        if (kolon == QLatin1String(a.kolon))
            return &a;
    return nullptr;
}

const QList<Tablo> &AlanKatalogu()
{
    return katalog();
}

// The same exact, case-sensitive match as Tablo::alan, done over the catalogued tables in order;
// null for a name that is not catalogued.
const Tablo *KatalogTablosu(QStringView ad)
{
    for (const Tablo &t : katalog())
        if (ad == QLatin1String(t.ad))
            return &t;
    return nullptr;
}

// Throws instead of returning an empty list, so a misspelt table name fails loudly instead of
// yielding no columns. The message carries the name that was asked for.
QStringList TabloKolonlari(QStringView tablo, unsigned haric)
{
    const Tablo *t = KatalogTablosu(tablo);
    if (!t)
        throw std::logic_error("table not in the field catalogue: " +
                               tablo.toString().toStdString());
    return t->kolonlar(haric);
}

// An unknown table short-circuits to a null column, so both kinds of miss reach one throw. Its
// message names the pair as "TABLE.COLUMN", e.g. "column not in the field catalogue:
// CARI.CARI_NOO".
const Alan &KatalogAlani(QStringView tablo, QStringView kolon)
{
    const Tablo *t = KatalogTablosu(tablo);
    const Alan *a = t ? t->alan(kolon) : nullptr;
    if (!a)
        throw std::logic_error(
            "column not in the field catalogue: " + tablo.toString().toStdString() + '.' +
            kolon.toString().toStdString());
    return *a;
}

// The constexpr captions keep plain char pointers, so both names are converted before the lookup.
// The result is true only when the table exists and also holds the column, e.g. {"USERS",
// "MAKBUZ_NO", …} is found, but the same column under "AYAR" is not.
bool OzelBaslik::katalogda() const
{
    const Tablo *t = KatalogTablosu(QString::fromLatin1(tablo));
    return t && t->alan(QString::fromLatin1(kolon));
}
