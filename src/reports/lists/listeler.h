#pragma once

#include "para.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class Dataset;
namespace Rapor {
class MemoryDataSource;
}

// The rules of the due-date list, the collection list and the instalment
// analyses, without windows: their select texts (every outside value is a
// bound parameter) and the checks of the typed dates.

// The due-date list: the open notes due on the date, or on or before it; the
// date is the parameter VADE. Grouped by currency (in the order of the
// currency table), then ordered by voucher, customer and due date.
enum class VadeSecimi
{
    Tarihinde,
    TarihindenOnce
};
QString VadeListesiSorgusu(VadeSecimi secim);
// What the list's heading says of the choice: the variable VADE_SECIMI.
QString VadeSecimiMetni(VadeSecimi secim);

// The collection list: the collections of a date range joined with their
// notes, and the down-payment notes due in the range; the bounds are the
// parameters ILK and SON, both inclusive. Both are grouped by currency (in
// the order of the currency table), then in date order.
extern const QString TahsilatListesiSorgusu;
extern const QString PesinatListesiSorgusu;

// The first message the collection list gives for two typed dates, in the
// order it checks them; empty when the range may be listed.
QString TarihAraligiHatasi(const QString &ilk, const QString &son);

// The status filter of the instalment analyses.
enum class TaksitFiltresi
{
    Tum,
    Odenmis,
    Odenmemis,
    VadesiGecmis
};

// The select of a filter: the customer (parameter CARI_NO) in the customer
// window, the currency (BIRIM) and, for the overdue notes, today (BUGUN).
// Ordered by due date.
QString TaksitAnaliziSorgusu(TaksitFiltresi filtre, bool musteriyeOzel);

// What the templates print for the filter in force: the variable SEKIL.
QString TaksitFiltresiSekli(TaksitFiltresi filtre);

// ---------------------------------------------------------------- statement

namespace fb {
class Database;
}

// One movement of a customer's account, as its row says: a sale (the notes of
// a voucher), the down payment taken with it, a collection (its amount
// includes its penalty), or a restructuring (what was left on the notes a new
// voucher took over: not cash, it leaves the account as the new voucher's sale
// comes in).
struct EkstreHareketi
{
    enum class Tur
    {
        Satis,
        Pesinat,
        Tahsilat,
        Yapilandirma
    };
    Tur tur = Tur::Satis;
    QString birim;
    QDate tarih;
    int anahtar = 0; // FIS_NO, SENET_NO or TAHSILAT_NO: the order within a day
    QString belgeNo; // voucher number, or the receipt number of a collection
    QString senet;   // the note paid: voucher number and instalment label
    QString aciklama;
    qint64 tutarKurus = 0;
    qint64 cezaKurus = 0; // a collection's penalty
};

// A line of the statement. Borç raises the balance, Alacak lowers it; the
// balance is the running balance of its currency after the line.
struct EkstreSatiri
{
    enum class Tur
    {
        Devir,
        Satis,
        Pesinat,
        Ceza,
        Tahsilat,
        Yapilandirma
    };
    Tur tur = Tur::Devir;
    QString birim;
    QDate tarih;
    QString belgeNo;
    QString senet;
    QString aciklama;
    qint64 borcKurus = 0;
    qint64 alacakKurus = 0;
    qint64 bakiyeKurus = 0;

    bool operator==(const EkstreSatiri &) const = default;
};

// What the statement prints for a kind of line: "Devir", "Satış", "Peşinat",
// "Gecikme Cezası", "Tahsilat", "Yapılandırma".
QString EkstreIslemAdi(EkstreSatiri::Tur tur);

// The statement of movements from |ilk| to |son| (both inclusive), per
// currency in alphabetical order, each in date order: a sale, then down
// payments, then each collection with its penalty on a line of its own
// before it (the penalty is owed, the whole amount is paid). Movements before
// |ilk| make the opening line "Devir" (its balance in the debit or the credit
// column, so that each block's debit total less its credit total is its
// closing balance); movements after |son| are left out. A currency with
// nothing in the range and nothing brought forward has no block.
QList<EkstreSatiri> EkstreSatirlari(const QList<EkstreHareketi> &hareketler, const QDate &ilk,
                                    const QDate &son);

// The totals of a statement's block: the currency, its debits and credits
// (the opening "Devir" included) and its closing balance, the balance of its
// last line. One per currency, in the statement's order.
struct EkstreToplami
{
    QString birim;
    qint64 borcKurus = 0;
    qint64 alacakKurus = 0;
    qint64 bakiyeKurus = 0;

    bool operator==(const EkstreToplami &) const = default;
};
QList<EkstreToplami> EkstreToplamlari(const QList<EkstreSatiri> &satirlar);

// The first day a statement covers by default: the customer's first voucher
// (his first movement); today when he has none.
QDate EkstreBaslangici(const QList<EkstreHareketi> &hareketler);

// The selects of a customer's movements, the customer being the parameter
// CARI_NO: the sales (each voucher's notes summed per currency), the down
// payments (what was taken with the voucher: the down-payment note's
// collected part less its own collections), the collections with the
// note each paid, and the restructurings (per new voucher and currency, what
// the old notes carried over to it, on its date, under its number). Computed
// from the rows, never from the stored totals.
extern const QString EkstreSatisSorgusu;
extern const QString EkstrePesinatSorgusu;
extern const QString EkstreTahsilatSorgusu;
extern const QString EkstreYapilandirmaSorgusu;

// The movements of customer |cariNo| through those three selects.
QList<EkstreHareketi> EkstreHareketleriniOku(fb::Database &db, int cariNo);

// ---------------------------------------------------------------- as of a day

// The notes as they stood at the end of a day: the one rule of every list that
// looks at a past day ("Genel Durum", "Geciken Ödemeler" and its letters). A
// note counts when it was recorded on or before the day; what was still to be
// collected on it then is its remaining amount now plus what was collected on
// it after the day, less the penalties in those collections. So a note paid
// later was still open, and late, on the day, and a later collection is added
// back; today's figures come out of the same rule.
//
// The select sums those notes per |alanlar| (columns of SENET, written as
// S.<column>; the result's columns carry their names), then ACIK (what was open
// on the day), ADET (how many notes were open) and EN_ESKI_VADE (the oldest due
// date among them). |gun| names the parameter of the day; |kosul| (on S, may be
// empty) narrows the notes. With SENET_NO among |alanlar| each row is one note;
// a note with nothing open on the day then has an ACIK of 0 or less. A note
// closed onto a restructuring after the day was still open on it, with what
// the restructuring carried over and what was collected on it after the day.
// Where the caller knows that nothing was collected or restructured after the
// day (|sonradanTahsilat| false; GundenSonraTahsilatVar), a select of single
// notes reads them straight, without summing.
QString GunundekiSenetler(const QStringList &alanlar, const QString &gun,
                          const QString &kosul = QString(), bool sonradanTahsilat = true);

// Whether a collection or a restructuring is dated after |gun|: only then does
// a day's figure differ from what the notes hold now (for notes recorded by
// then).
bool GundenSonraTahsilatVar(fb::Database &db, const QDate &gun);

// The penalty a note carries when collected on a day, in kuruş, as a select
// expression: GecikmeCezasiKurus (ceza.h) step by step in the database's own
// doubles, the half kuruş going to the even neighbour as there. |kalan|,
// |yuzde|, |vade| and |gun| are expressions of the note's remaining amount, its
// penalty percent (as stored), its due date and the day.
QString GecikmeCezasiSql(const QString &kalan, const QString &yuzde, const QString &vade,
                         const QString &gun);

// ---------------------------------------------------------------- overdue

// The order of the overdue follow-up list: the longest late first (the list
// opens so; its first rows come before the rest is read, whatever the number
// of notes), or the largest overdue amount first (every row is summed first).
// Each currency is a block of its own.
enum class GecikenSirasi
{
    Gun,
    Tutar
};

// The overdue follow-up: one row per customer and currency with notes open on
// the date of the list (parameter TARIH) and due before it, as they stood that
// day (GunundekiSenetler): the phones, the number of those notes (ADET), the
// oldest due date (EN_ESKI_VADE), its days late (GUN), the amount then open
// (TUTAR) and the penalty the collection window would offer on that day for
// each of them (CEZA: GecikmeCezasiKurus of each note, the kuruş added up).
// Rows whose oldest note is due on or before SINIR (the date less the minimum
// days late) and whose amount is at least ENAZ; with |birimSecili| only the
// currency BIRIM.
//
// When nothing was collected after the day (|sonradanTahsilat| false;
// GundenSonraTahsilatVar) the notes of the day are the open notes recorded by
// then: they are read without summing each note first, and the longest late
// first is read straight from the index of the open notes by currency and due
// date, each row summed from its customer's own notes, so that the first rows
// come before the rest is read. The rows are those of the summed select.
QString GecikenSorgusu(GecikenSirasi sira, bool birimSecili, bool sonradanTahsilat = true);

// The overdue notes of one customer (CARI_NO), or of all, on the date TARIH,
// as they stood that day, for the reminder letters: ordered by customer,
// currency and due date; KALAN is what was open on the day.
QString HatirlatmaSorgusu(bool tekMusteri, bool birimSecili);

// The filters of the follow-up list as its select takes them.
struct GecikenFiltresi
{
    QDate tarih;
    int enAzGun = 0;
    QString birim; // empty: every currency
    qint64 enAzKurus = 0;
};
void GecikenParametreleri(const GecikenFiltresi &f,
                          const std::function<void(const QString &, const QVariant &)> &ata);

// ------------------------------------------------------------ per currency

// The data source of the per-currency totals that the list templates print
// and a shop's own templates may use: one row per currency, in the order of
// the list's rows, with the field BIRIM and one sum per column.
extern const QString ToplamListAdi;
// Its fields in the due-date list and the analyses: BIRIM, TUTAR, TAHSIL, KALAN.
QStringList NotToplamAlanlari();
// Its fields in the collection list: BIRIM, TAHSILAT (collections), PESINAT
// (down payments), GENEL (the two together).
QStringList TahsilatToplamAlanlari();

// The sums of the money fields |alanlar| over every row of |ds| (the rest is
// fetched first), per currency (the field BIRIM); column i sums alanlar[i].
BirimliToplam NotToplamlari(Dataset &ds, const QStringList &alanlar);
// The collection list's totals: TUTAR of the collections, TAHSIL of the down
// payments, and their sum, per currency.
BirimliToplam TahsilatToplamlari(Dataset &tahsilatlar, Dataset &pesinatlar);
// The per-currency totals source of a list, empty, with the description the
// designer's field list shows: of notes (NotToplamAlanlari) or of the
// collection list (TahsilatToplamAlanlari).
std::unique_ptr<Rapor::MemoryDataSource> ToplamListesi(bool tahsilatListesi);
// Fills |kaynak| (fields BIRIM and one per column) with one row per currency.
void ToplamListesiDoldur(Rapor::MemoryDataSource &kaynak, const BirimliToplam &toplam);
