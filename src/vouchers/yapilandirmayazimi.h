#pragma once

#include "fiskontrol.h"
#include "plan.h"
#include "toplutahsilat.h"

#include <QString>
#include <QVariant>
#include <QVector>

class TDm;

// A restructuring as its window took it, computed and checked (YapilandirmaHesapla).
struct YapilandirmaKaydi
{
    QVariant cariNo;
    QString cariAdi;
    QString kefil;
    QVector<AcikSenet> senetler; // the chosen notes as the window showed them
    qint64 ceza = 0;             // the penalty added to what they leave
    FisGirdisi fis;              // the new voucher's entries (YapilandirmaFisGirdisi)
    QVector<PlanSatiri> plan;    // its plan as confirmed
};

enum class YapilandirmaSonucu
{
    Yazildi,
    KullaniciYok,   // the user has no row of his own (no voucher number): nothing was written
    TarihKilitli,   // the voucher date, the down payment's or a note's due date is locked
    TutarTutmuyor,  // the plan does not add up to what the notes leave and the penalty
    SenetlerDegisti // another seat collected on, changed or removed a note meanwhile: nothing
                    // was written; compute again from `simdiki`
};

struct YapilandirmaYazimi
{
    YapilandirmaSonucu sonuc = YapilandirmaSonucu::Yazildi;
    QString fisNumarasi;        // the new voucher's number
    QVariant fisNo;             // its key
    QVector<qint64> degisenler; // SenetlerDegisti: the notes that no longer stand as shown
    QVector<AcikSenet> simdiki; // SenetlerDegisti: the customer's open notes as they stand now
};

// Stores a restructuring for the user (his USER_ID as text) as one unit: the new voucher with
// its plan as FisiYaz stores a sale (its own number from the user's counter), and the chosen
// notes closed as restructured, each linked to it. The customer, the notes' vouchers, the notes
// and the user are locked first in the usual order and the notes read again under the lock:
// it goes ahead only while every note stands as the window showed it. Afterwards the new
// voucher is the current row of dm.FisTB. A database error is passed on with nothing written.
YapilandirmaYazimi YapilandirmayiYaz(TDm &dm, const QString &kullaniciNo,
                                     const YapilandirmaKaydi &k);
