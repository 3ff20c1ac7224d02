#pragma once

// A customer's open notes written raw for the lump payment's and the restructuring's
// benchmarks, in vouchers of twelve: 1.000,00 each at 3 %, due a day apart.
#include "fb.h"
#include "toplutahsilat.h"

#include <QDate>
#include <QList>
#include <QVector>

struct YazilanSenetler
{
    QVector<AcikSenet> senetler; // oldest due first
    QList<qint64> fisler;
};

// Into |db| for customer |cariNo|, committed. |toplamlar|: the database's triggers are off, so
// the notes' remaining amounts and states, the vouchers' and the customer's totals are written
// here too; otherwise the database keeps them itself.
YazilanSenetler SenetleriYaz(fb::Database &db, int cariNo, int n, const QDate &ilkVade,
                             bool toplamlar);

// The customer |cariNo| made anew, without anything under him (his vouchers, notes and
// collections deleted with him), committed.
void MusteriyiYenidenYaz(fb::Database &db, int cariNo, bool toplamlar);
