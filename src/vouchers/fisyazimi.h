#pragma once

#include "plan.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

class TDm;

// A confirmed sale as it is stored: the voucher row's own values and the rows of its plan.
struct FisKaydi
{
    QVariant cariNo;
    QString cariAdi;
    QDate tarih;
    qint64 toplam = 0; // kuruş
    QString aciklama;
    QString kefil;
    QString birim;
    QDate baslamaTarihi;
    qint64 adet = 0;
    QVector<PlanSatiri> satirlar;
};

struct FisYazimi
{
    bool yazildi = false; // false: the user has no row of his own, and nothing was written
    QString fisNumarasi;  // the number the voucher was stored with
};

// Stores the voucher, one note per plan row and the user's raised voucher counter as one
// unit on dm's shared datasets: either all of them or, when anything fails, none (the error
// is passed on). The number comes from the counter at this moment, under a lock on the
// user's row, so it may differ from the one a window showed when it opened. Afterwards the
// new voucher is the current row of dm.FisTB and dm.SenetTB is closed.
FisYazimi FisiYaz(TDm &dm, const QString &kullaniciNo, const FisKaydi &k);
