// Opening the customers dataset and walking through it to its last row,
// against the raw fetch of the same select through the Firebird layer, on the
// benchmark databases of 10,000, 100,000 and 1,000,000 customers (made once,
// then reused); and the memory the dataset holds at its last row against the
// raw bytes of the rows. Also the first screen: opening the dataset and
// reading the 40 rows a list shows first, against opening the raw select and
// fetching those 40 rows.
//
//   bench_cari [--tsv] [--tur N] [--klasor DIR] [customers ...]
//
// Both sides use a statement prepared before the rounds (the dataset keeps
// its own prepared select) and read CARI_NO of every row once. The raw side
// is the bare fetch: it keeps nothing, so it is the least any dataset can
// cost.
#include "benchvt.h"
#include "dm.h"
#include "fb.h"
#include "olcum.h"

#include <QCoreApplication>
#include <QElapsedTimer>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Olcum::Secenekler s = Olcum::oku(app.arguments(), {10000, 100000, 1000000});
    for (const qint64 n : s.boyutlar) {
        const QString vt = benchVeritabani(s.klasor, int(n));
        TDm dm;
        dm.baglan(vt);
        dm.CariTB->close();
        dm.CariTB->setSelectSql(QStringLiteral("SELECT * FROM CARI"));

        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("SELECT * FROM CARI"));
        const int k = q.columnIndex(QStringLiteral("CARI_NO"));
        qint64 hamBayt = 0;
        {
            QVector<QVariant> satir;
            q.open();
            while (q.next()) {
                q.readRow(satir);
                hamBayt += Olcum::hamBayt(satir);
            }
            q.close();
        }
        qint64 kontrolHam = 0, kontrolDs = 0;

        const auto ham = [&] {
            QElapsedTimer t;
            t.start();
            qint64 toplam = 0;
            q.open();
            while (q.next())
                toplam += q.value(k).toLongLong();
            q.close();
            const double ms = t.nsecsElapsed() / 1e6;
            kontrolHam = toplam;
            return ms;
        };
        const auto veriKumesi = [&] {
            dm.CariTB->close(); // the last round's rows are freed outside the timing
            QElapsedTimer t;
            t.start();
            dm.CariTB->open();
            // Row by row, as the grid moves the current row.
            qint64 toplam = 0;
            for (dm.CariTB->first(); !dm.CariTB->eof(); dm.CariTB->next())
                toplam += dm.CariTB->asInteger(QStringLiteral("CARI_NO"));
            const double ms = t.nsecsElapsed() / 1e6;
            kontrolDs = toplam;
            return ms;
        };

        // Memory first, on a process that has not yet held these rows.
        dm.CariTB->close();
        Olcum::bellegiBirak();
        const qint64 once = Olcum::yerlesikBellek();
        veriKumesi();
        const qint64 sonra = Olcum::yerlesikBellek();
        dm.CariTB->close();
        Olcum::bellegiBirak();

        const Olcum::Sonuc r = Olcum::karsilastir(s.tur, veriKumesi, ham);
        dm.CariTB->close();
        if (kontrolHam != kontrolDs || kontrolHam != n * (n + 1) / 2) {
            Olcum::not_("bench_cari: the two sides read different rows");
            return 1;
        }
        constexpr int kEkran = 40;
        const int adi = q.columnIndex(QStringLiteral("CARI_ADI"));
        int ekranHam = 0, ekranDs = 0;
        const auto hamEkran = [&] {
            QElapsedTimer t;
            t.start();
            QVector<QVariant> satir;
            int i = 0;
            q.open();
            while (i < kEkran && q.next()) {
                q.readRow(satir);
                ++i;
            }
            const double ms = t.nsecsElapsed() / 1e6;
            q.close();
            ekranHam = i;
            return ms;
        };
        const auto dsEkran = [&] {
            dm.CariTB->close();
            QElapsedTimer t;
            t.start();
            dm.CariTB->open();
            int i = 0;
            for (; i < kEkran; ++i)
                if (dm.CariTB->value(i, adi).isNull())
                    break;
            const double ms = t.nsecsElapsed() / 1e6;
            ekranDs = i;
            return ms;
        };
        const Olcum::Sonuc e = Olcum::karsilastir(s.tur, dsEkran, hamEkran);
        dm.CariTB->close();
        if (ekranHam != kEkran || ekranDs != kEkran) {
            Olcum::not_("bench_cari: the first screen has %d rows raw, %d in the dataset", ekranHam,
                        ekranDs);
            return 1;
        }
        Olcum::yaz(s, QStringLiteral("bench_cari"), n, r);
        Olcum::yaz(s, QStringLiteral("bench_cari screen"), n, e);
        Olcum::yazBellek(s, QStringLiteral("bench_cari MB at end"), n, sonra - once, hamBayt);
    }
    return 0;
}
