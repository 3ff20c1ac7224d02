#pragma once

#include "parabirimleri.h"

#include <QDate>
#include <QList>
#include <QString>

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
// currency in the one order of |birimler|, each in date order: a sale, then down
// payments, then each collection with its penalty on a line of its own
// before it (the penalty is owed, the whole amount is paid). Movements before
// |ilk| make the opening line "Devir" (its balance in the debit or the credit
// column, so that each block's debit total less its credit total is its
// closing balance); movements after |son| are left out. A currency with
// nothing in the range and nothing brought forward has no block.
QList<EkstreSatiri> EkstreSatirlari(const QList<EkstreHareketi> &hareketler, const QDate &ilk,
                                    const QDate &son, const ParaBirimleri &birimler);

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
