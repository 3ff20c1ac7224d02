#pragma once

// What every benchmark shares: a warm-up, interleaved timed rounds, the median,
// and one way of printing a result row.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

namespace Olcum {

// Command line common to the benchmarks:
//   [--tsv] [--tur N] [--klasor DIR] [size ...]
struct Secenekler
{
    bool tsv = false;       // rows as "name<TAB>size<TAB>ours ms<TAB>baseline ms" on stdout
    int tur = 5;            // timed rounds per side (at least 5)
    QString klasor;         // where the benchmark databases are kept
    QList<qint64> boyutlar; // sizes to run
};
Secenekler oku(const QStringList &args, const QList<qint64> &varsayilanBoyutlar);

double medyan(std::vector<double> v);

// One timed side: does its own set-up and returns the milliseconds of the
// part that is measured.
using Taraf = std::function<double()>;

struct Sonuc
{
    double bizim = 0; // median, ms
    double taban = 0; // median, ms
};

// One untimed warm-up of each side, then |tur| rounds; the side that goes
// first alternates from round to round.
Sonuc karsilastir(int tur, const Taraf &bizim, const Taraf &taban);

// The same with several measurements per round (each side returns them in
// the same order); one result per measurement.
using CokluTaraf = std::function<std::vector<double>()>;
std::vector<Sonuc> karsilastir(int tur, const CokluTaraf &bizim, const CokluTaraf &taban);

// A result row: a readable line on stderr, and on stdout with --tsv.
void yaz(const Secenekler &s, const QString &ad, qint64 boyut, const Sonuc &r);

// The process's resident memory, in bytes (VmRSS).
qint64 yerlesikBellek();
// Gives memory freed by earlier rounds back to the system, so that what a
// measurement adds shows in yerlesikBellek().
void bellegiBirak();
// The raw bytes of one row's values as the database sends them: the null
// flags, each text at its own length (UTF-8) with a two-byte length, each
// number or date at its width.
qint64 hamBayt(const QVector<QVariant> &satir);
// A memory result row: megabytes held against the raw bytes of the rows held.
void yazBellek(const Secenekler &s, const QString &ad, qint64 boyut, qint64 bayt, qint64 hamBayt);

// Progress and details for the reader; stderr, so that --tsv output stays clean.
void not_(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Olcum
