#pragma once

#include "toplutahsilat.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

class TDm;

// A lump payment as its window took it, split and checked (TopluTahsilatOner).
struct TopluTahsilatKaydi
{
    QVariant cariNo;
    QDate tarih;
    QString aciklama;
    bool cezaUygulansin = false;
    // The receipt number offered when the window opened, and the one in its field now.
    QString onerilenMakbuz;
    QString girilenMakbuz;
    // The split's rows; those that receive nothing are passed over.
    QVector<TopluSatir> satirlar;
};

enum class TopluTahsilatSonucu
{
    Yazildi,
    TarihKilitli,   // the date is on or before the user's lock date: nothing was written
    SenetlerDegisti // another seat collected on, changed or removed a note meanwhile: nothing
                    // was written; propose again from `simdiki`
};

struct TopluTahsilatYazimi
{
    TopluTahsilatSonucu sonuc = TopluTahsilatSonucu::Yazildi;
    // The one receipt number of the payment; it differs from the one entered when another seat
    // of the user took the number offered meanwhile.
    QString makbuzNo;
    qint64 topluNo = 0;         // the payment's collections carry it (TAHSILAT.TOPLU_NO)
    QVector<qint64> degisenler; // SenetlerDegisti: the notes that no longer stand as shown
    QVector<AcikSenet> simdiki; // SenetlerDegisti: the customer's open notes as they stand now
};

// Stores a lump payment for the user (his USER_ID as text) as one unit: every row that receives
// something becomes a collection on its note (the penalty paid on it in GECIKME), all with one
// receipt number, the receipt counter raised as a single collection raises it. The customer,
// the notes' vouchers, the notes and the user are locked first in the usual order and the notes
// read again under the lock; the payment goes ahead only while every note stands as the window
// showed it, so a note collected on elsewhere meanwhile is never collected twice. A database
// error is passed on with nothing written.
TopluTahsilatYazimi TopluTahsilatiYaz(TDm &dm, const QString &kullaniciNo,
                                      const TopluTahsilatKaydi &k);
