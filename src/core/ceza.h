#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Late-payment penalty: the percent is a rate per 30 days, charged per day on the remaining
// amount. Only the days after the due date count: a collection on or before it gives 0.
// The percent is used as stored, with its decimals. The result is not rounded.
double GecikmeCezasi(double kalan, double yuzde, QDate vade, QDate tahsilTarihi);

// Highest amount a collection may carry: the remaining amount, plus the penalty when it is
// applied, brought to the kuruş (half to even). This is also the amount offered when the
// penalty box is ticked.
qint64 TahsilatUstSinir(qint64 kalanKurus, double ceza, bool cezaUygulansin);

// The penalty as its field holds it: to the kuruş, half to even, like the upper limit it feeds.
qint64 CezaKurus(double ceza);

// The penalty a note carries when it is collected on |tahsilTarihi|, as the collection window
// offers it: GecikmeCezasi on the remaining amount, brought to the kuruş by CezaKurus. Every list
// that shows what a collection would charge charges each note so and adds up the kuruş.
qint64 GecikmeCezasiKurus(qint64 kalanKurus, double yuzde, QDate vade, QDate tahsilTarihi);

// A stored penalty percent as the program writes it: its decimals as stored, none when it is
// whole ("3", "2,5", "2,25").
QString YuzdeMetni(double gecYuzdesi);

// The penalty a note carries when collected on a day, in kuruş, as a select
// expression, the twin of GecikmeCezasiKurus that the overdue list sums (the
// two are compared row by row in tst_ceza_sql): GecikmeCezasiKurus step by step in the database's
// own doubles, the half kuruş going to the even neighbour as there. |kalan|, |yuzde|, |vade| and
// |gun| are expressions of the note's remaining amount, its penalty percent (as stored), its due
// date and the day.
QString GecikmeCezasiSql(const QString &kalan, const QString &yuzde, const QString &vade,
                         const QString &gun);
