#pragma once

#include "fiskontrol.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <QtGlobal>

// "Toplu Tahsilat": one payment a customer brings, spread over his open notes in one currency,
// oldest due first, each note's penalty for the day before its principal. Amounts in kuruş.

// An open note of a customer, as the lump payment and the restructuring read and show it.
struct AcikSenet
{
    qint64 senetNo = 0;
    qint64 fisNo = 0;
    QString fisNum; // the voucher's number as the clerk knows it
    QString taksit; // "(3/12)"
    QDate vade;
    qint64 tutar = 0;
    qint64 tahsil = 0;
    qint64 kalan = 0;
    QString birim;
    double gecYuzdesi = 0; // the note's own penalty percent, as stored

    bool operator==(const AcikSenet &) const = default;
};

// Oldest due first; notes due the same day in the order they were written.
bool VadeSirasinda(const AcikSenet &a, const AcikSenet &b);

// Whole days past the due date on |tarih|; 0 on or before it.
int GecikmeGunu(const QDate &vade, const QDate &tarih);

// The percent the note's penalty is worked out with, as the collection window takes it from
// the note; a collection stores it beside its penalty.
double SenedinCezaYuzdesi(const AcikSenet &s);

// The note's penalty on |tarih| as the collection window offers it: the collection rule on the
// remaining amount with that percent, to the kuruş (half to even).
qint64 SenedinCezasi(const AcikSenet &s, const QDate &tarih);

// One row of the split: a note, what the clerk did to it, and what the payment does to it.
struct TopluSatir
{
    AcikSenet senet;
    bool secili = true;    // the clerk may untick a note: nothing goes to it
    bool elle = false;     // the clerk typed what it gets (odenen); the rest flows around it
    int gecikmeGun = 0;    // days late on the payment's date
    qint64 ceza = 0;       // the note's penalty for the day; 0 with penalties off
    qint64 borc = 0;       // what settles the note that day: remaining amount and penalty
    qint64 odenen = 0;     // paid now, penalty included
    qint64 cezaPayi = 0;   // of that, the penalty (paid first)
    qint64 anaPara = 0;    // of that, the principal: what the note's collected total rises by
    qint64 kalanSonra = 0; // the note's remaining amount afterwards
};

// Why the split cannot be saved, in the order the checks are made.
enum class TopluTahsilatEngeli
{
    Yok,
    TarihGecersiz,
    TarihKilitli,
    TutarGirilmemis,   // 0 or less
    AcikSenetYok,      // no open note in the currency
    AcikTutardanFazla, // more than every open note of the currency takes today
    SatirFazla,        // a row the clerk changed: below 0 or above what settles its note
    ToplamTutmuyor     // the rows do not add up to the amount (rows unticked or changed)
};

struct TopluTahsilatGirdisi
{
    QVector<AcikSenet> senetler; // the customer's open notes, any currency
    QString birim;
    QDate tarih;
    qint64 tutar = 0;
    bool cezaUygulansin = false;
    // The clerk's changes, by note: unticked notes, and rows whose paid amount he typed.
    QSet<qint64> secilmeyenler;
    QHash<qint64, qint64> elleOdenen;
};

struct TopluTahsilatOnerisi
{
    TopluTahsilatEngeli engel = TopluTahsilatEngeli::Yok;
    QVector<TopluSatir> satirlar; // the currency's open notes, oldest due first
    // Every open note of the currency on the day: principal, penalties and both together.
    qint64 acikAnaPara = 0;
    qint64 acikCeza = 0;
    qint64 acikToplam = 0;
    qint64 dagitilan = 0; // the rows' paid amounts together
    int hataliSatir = -1; // the row of SatirFazla

    bool basarili() const { return engel == TopluTahsilatEngeli::Yok; }
    // The rows that receive something, in order.
    QVector<TopluSatir> odenenler() const;
};

// Proposes the split: unticked notes get nothing, changed rows get what the clerk typed, the
// rest of the amount goes over the other ticked notes, oldest due first, each taking what
// settles it until the amount runs out; the last may be partial. The rows are filled even when
// the split is refused, so that the clerk sees why.
TopluTahsilatOnerisi TopluTahsilatOner(const TopluTahsilatGirdisi &g,
                                       const KilitSinamasi &kilitliMi);

// The clerk's text for a refused split, with its figures.
QString TopluTahsilatEngelMetni(const TopluTahsilatOnerisi &o, const TopluTahsilatGirdisi &g);
