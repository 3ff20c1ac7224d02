/*
 * Measuring code shared by the benchmarks. oku reads the command line. karsilastir runs each side
 * once untimed, then times interleaved rounds, and medyan reduces each measurement's times to one
 * value. yaz and yazBellek print a readable line on stderr, plus a TSV line on stdout with --tsv.
 * yerlesikBellek, bellegiBirak and hamBayt give the memory benchmarks the resident size and the
 * raw size of the rows they hold.
 */
#include "olcum.h"

#include <QDir>
#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Olcum {

Secenekler oku(const QStringList &args, const QList<qint64> &varsayilanBoyutlar)
{
    Secenekler s;
    s.klasor = QDir::tempPath() + QStringLiteral("/kelvasa-bench");
    // Argument 0 is the program name. Any positive number is taken as a size; any other unknown
    // argument ends the process with status 2.
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--tsv"))
            s.tsv = true;
        else if (a == QLatin1String("--tur") && i + 1 < args.size())
            s.tur = std::max(5, args.at(++i).toInt());
        else if (a == QLatin1String("--klasor") && i + 1 < args.size())
            s.klasor = args.at(++i);
        else if (a.toLongLong() > 0)
            s.boyutlar << a.toLongLong();
        else {
            std::fprintf(stderr, "unknown argument: %s\n", qPrintable(a));
            std::exit(2);
        }
    }
    if (s.boyutlar.isEmpty())
        s.boyutlar = varsayilanBoyutlar;
    return s;
}

double medyan(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count averages the two middle values: {4,1,3,2} sorts to 1,2,3,4 and gives 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<Sonuc> karsilastir(int tur, const CokluTaraf &bizim, const CokluTaraf &taban)
{
    bizim();
    taban();
    std::vector<std::vector<double>> a, b;
    // Grows the per-measurement lists to the longest round seen, and appends each value of a round
    // to its own list, so the times of measurement i collect in hepsi[i].
    auto ekle = [](std::vector<std::vector<double>> &hepsi, const std::vector<double> &tur) {
        hepsi.resize(std::max(hepsi.size(), tur.size()));
        for (size_t i = 0; i < tur.size(); ++i)
            hepsi[i].push_back(tur[i]);
    };
    for (int r = 0; r < tur; ++r) {
        // Even rounds run ours first and odd rounds run the baseline first, so neither side always
        // follows the other.
        if (r % 2 == 0) {
            ekle(a, bizim());
            ekle(b, taban());
        } else {
            ekle(b, taban());
            ekle(a, bizim());
        }
    }
    std::vector<Sonuc> sonuc(std::max(a.size(), b.size()));
    // A measurement that only one side reported gets 0 for the other side.
    for (size_t i = 0; i < sonuc.size(); ++i)
        sonuc[i] = {i < a.size() ? medyan(a[i]) : 0, i < b.size() ? medyan(b[i]) : 0};
    return sonuc;
}

Sonuc karsilastir(int tur, const Taraf &bizim, const Taraf &taban)
{
    // The single-value form wraps each side so it returns one measurement, then takes the first
    // result.
    return karsilastir(tur, CokluTaraf([&] { return std::vector<double>{bizim()}; }),
                       CokluTaraf([&] { return std::vector<double>{taban()}; }))
        .front();
}

void yaz(const Secenekler &s, const QString &ad, qint64 boyut, const Sonuc &r)
{
    std::fprintf(stderr, "%-22s %10lld  ours %10.1f ms  baseline %10.1f ms  ratio %.2f\n",
                 qPrintable(ad), boyut, r.bizim, r.taban, r.taban > 0 ? r.bizim / r.taban : 0.0);
    if (s.tsv) {
        std::printf("%s\t%lld\t%.1f\t%.1f\n", qPrintable(ad), boyut, r.bizim, r.taban);
        std::fflush(stdout);
    }
}

qint64 yerlesikBellek()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:"))
            return satir.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

qint64 hamBayt(const QVector<QVariant> &satir)
{
    // One null-flag bit per value, rounded up to whole bytes: 9 values give 2 bytes. A null value
    // adds nothing beyond its bit.
    qint64 b = (satir.size() + 7) / 8;
    for (const QVariant &v : satir) {
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::QString:
            b += 2 + v.toString().toUtf8().size();
            break;
        case QMetaType::QByteArray:
            b += 4 + v.toByteArray().size();
            break;
        case QMetaType::Int:
        case QMetaType::QDate:
        case QMetaType::QTime:
            b += 4;
            break;
        case QMetaType::Bool:
            b += 1;
            break;
        default:
            // Every other type, such as double, 64-bit integers or date-times, is counted as 8
            // bytes.
            b += 8;
        }
    }
    return b;
}

void bellegiBirak()
{
    // With a pad of 0, glibc's malloc_trim returns as much free heap to the system as it can.
    malloc_trim(0);
}

void yazBellek(const Secenekler &s, const QString &ad, qint64 boyut, qint64 bayt, qint64 hamBayt)
{
    const double mb = double(bayt) / (1024.0 * 1024.0), hamMb = double(hamBayt) / (1024.0 * 1024.0);
    std::fprintf(stderr, "%-22s %10lld  held %9.1f MB  raw rows %9.1f MB  ratio %.2f\n",
                 qPrintable(ad), boyut, mb, hamMb,
                 hamBayt > 0 ? double(bayt) / double(hamBayt) : 0.0);
    if (s.tsv) {
        std::printf("%s\t%lld\t%.1f\t%.1f\n", qPrintable(ad), boyut, mb, hamMb);
        std::fflush(stdout);
    }
}

void not_(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vfprintf(stderr, format, ap);
    va_end(ap);
    std::fputc('\n', stderr);
}

} // namespace Olcum
