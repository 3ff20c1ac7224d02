#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The field catalogue: every column of the program's tables, in the order the
// schema creates them, with its caption, kind and length, how the record
// history writes its changes and whether the customer import offers it. The
// data module's column lists, the record windows' editors, the import and the
// history's captions read it; a test holds it against the schema script and
// the history triggers.

// What a column holds.
enum class AlanTuru
{
    Anahtar,
    Metin,
    TamSayi,
    Para,
    Tarih,
    EvetHayir,
    Yuzde,
    Resim
};

// How the table's history trigger (*_AIUD_GECMIS) writes a change of the column.
enum class GecmisYazimi
{
    Yok,       // never: the row's key (the history has it as ANAHTAR)
    Deger,     // old and new value; a change of it alone makes a history row
    Eslik,     // a figure the database keeps: written only beside a change above
    Sayac,     // a counter: beside a change above, or when it moves other than one up
               // (or is set by hand)
    Gizli,     // "*" when set, empty when null: a password's column
    GizliOzet, // as Gizli, compared by the hash of its content: a picture
};

// What else a column is for.
enum AlanBayragi : unsigned
{
    Aktarilir = 1,   // the customer import offers it
    RaporaKapali = 2 // left out of a report dataset that names its fields (AyarList, TahsilList)
};

struct Alan
{
    const char *kolon;
    const char *baslik; // UTF-8
    AlanTuru tur;
    int uzunluk; // VARCHAR length of a text or flag column; 0 for any other
    GecmisYazimi gecmis;
    unsigned bayraklar = 0;

    QString ad() const { return QString::fromLatin1(kolon); }
    QString etiket() const { return QString::fromUtf8(baslik); }
};

struct Tablo
{
    const char *ad;
    const char *baslik; // UTF-8: the table as the record history names it
    QList<Alan> alanlar;

    QString adi() const { return QString::fromLatin1(ad); }
    QString etiket() const { return QString::fromUtf8(baslik); }
    // Its columns in table order, without those carrying any of |haric|.
    QStringList kolonlar(unsigned haric = 0) const;
    // The column |kolon|; null when the table has none of that name.
    const Alan *alan(QStringView kolon) const;
};

// Every catalogued table: CARI FISLER SENET TAHSILAT USERS AYAR FIRMA
// PARABIRIM SENETAYAR, in this order.
const QList<Tablo> &AlanKatalogu();
// The table |ad|; null when it is not catalogued.
const Tablo *KatalogTablosu(QStringView ad);
// The columns of |tablo| in table order (AlanKatalogu's kolonlar()); throws
// std::logic_error for a table that is not catalogued.
QStringList TabloKolonlari(QStringView tablo, unsigned haric = 0);
// The column |kolon| of |tablo|; throws std::logic_error when either is not
// catalogued, so a misspelt name fails where it is written.
const Alan &KatalogAlani(QStringView tablo, QStringView kolon);

// A window's own words for a catalogued column, where its text is not the
// column's caption (the customer card's "Vergi No / T.C. Kimlik No"). It names
// its column, so a test sees that the column exists.
struct OzelBaslik
{
    const char *tablo;
    const char *kolon;
    const char *metin; // UTF-8

    QString etiket() const { return QString::fromUtf8(metin); }
    // Whether its table and column are in the catalogue.
    bool katalogda() const;
};

// The labels of a user's numbering, the same in the settings window and the
// users window.
namespace NumaraBasliklari {
inline constexpr OzelBaslik HazirFisNo{"USERS", "HAZIR_FIS_NO", "Verilmeye Hazır Fiş No :"};
inline constexpr OzelBaslik FisNoyaEkle{"USERS", "FIS_NO_EK", "Fiş Noya Ekle :"};
inline constexpr OzelBaslik EkNereye{"USERS", "FIS_NO_EK_NEREYE", "Ek Nereye :"};
inline constexpr OzelBaslik HazirMakbuzNo{"USERS", "MAKBUZ_NO", "Hazır Makbuz No :"};
} // namespace NumaraBasliklari
