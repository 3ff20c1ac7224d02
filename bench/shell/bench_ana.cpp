// The main window on the benchmark databases of 10,000, 100,000 and 1,000,000
// customers:
// - show: from show (the window made) to the first painted customer row, against the raw cost
//   of preparing and opening "SELECT * FROM CARI" and fetching the rows that
//   fit on the window's screen;
// - end: Ctrl+End in the customer list to the painted last row, against the
//   raw fetch of every row of the same select;
// - search: one search keystroke (the clerk has typed "999" and types "9") to
//   the repainted list, against the raw LIKE query fetched whole;
// - memory held by the customer list after show and after the end (what
//   closing its dataset gives back), against the raw bytes of the rows it
//   holds then (measured once, before the timed rounds).
// The raw queries are prepared inside the timing, as the window prepares its
// select text; they keep no rows, so they are the least a list can cost.
//
//   bench_ana [--tsv] [--tur N] [--klasor DIR] [customers ...]
#include "anapencere.h"
#include "benchvt.h"
#include "dm.h"
#include "fb.h"
#include "grid.h"
#include "mesaj.h"
#include "musterilistesi.h"
#include "olcum.h"
#include "paths.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace {

class BoyamaBekcisi : public QObject
{
public:
    bool boyandi = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            boyandi = true;
        return false;
    }
};

// Runs the event loop until |kosul| holds; a benchmark that never gets there stops.
template <typename F> void bekle(F kosul)
{
    QDeadlineTimer son(std::chrono::minutes(10));
    while (!kosul()) {
        if (son.hasExpired()) {
            Olcum::not_("bench_ana: the window did not paint in time");
            std::exit(1);
        }
        QCoreApplication::processEvents();
    }
}

// Fetches at most |enFazla| rows, reading every value of each; returns how many came.
int hamSorgu(fb::Database &db, const QString &sql, const QString &desen = QString(),
             int enFazla = -1)
{
    fb::Query q(db);
    q.prepare(sql);
    if (!desen.isNull())
        q.setParam(QStringLiteral("ARA"), desen);
    q.open();
    int n = 0;
    QVector<QVariant> satir;
    while ((enFazla < 0 || n < enFazla) && q.next()) {
        q.readRow(satir);
        ++n;
    }
    q.close();
    return n;
}

// The rows a table view shows on its screen.
int ekrandakiSatir(QTableView *v)
{
    const int son = v->rowAt(v->viewport()->height() - 1);
    return son < 0 ? v->model()->rowCount() : son + 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Olcum::Secenekler s = Olcum::oku(app.arguments(), {10000, 100000, 1000000});
    QTemporaryDir klasor;
    QDir(klasor.path()).mkpath(QStringLiteral("IniFile"));
    setProgramKlasoru(klasor.path());
    Mesaj::betikBaslat();

    for (const qint64 n : s.boyutlar) {
        const QString vt = benchVeritabani(s.klasor, int(n));
        TDm dm;
        Dm = &dm;
        dm.baglan(vt);
        dm.Oturum.AktifKullanici = {
            QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), {}};
        int pencereSatiri = -1, pencereBulunan = -1, hamSatir = -1, hamBulunan = -1;
        int ekranSatiri = 40;
        qint64 tutulanGoster = 0, tutulanSon = 0;
        int satirGoster = 0;

        // |bellek|: also the memory the customer list holds after show and at
        // the end: what closing CariTB gives back.
        const auto pencere = [&](bool bellek) {
            const auto tutulan = [&] {
                Olcum::bellegiBirak(); // what earlier rounds freed is not counted
                const qint64 acik = Olcum::yerlesikBellek();
                dm.CariTB->close();
                QCoreApplication::processEvents();
                Olcum::bellegiBirak();
                const qint64 kapali = Olcum::yerlesikBellek();
                dm.CariTB->open();
                return acik - kapali;
            };
            auto *ana = new TAnaForm(dm);
            BoyamaBekcisi bekci;
            QTableView *v = ana->MusteriGrid->view();
            v->viewport()->installEventFilter(&bekci);
            ana->resize(1280, 800);
            // From show: the window's construction is not part of it.
            QElapsedTimer t;
            t.start();
            ana->show();
            bekle([&] { return bekci.boyandi && v->model()->rowCount() > 0; });
            const double goster = t.nsecsElapsed() / 1e6;
            ekranSatiri = ekrandakiSatir(v);
            if (bellek) {
                satirGoster = v->model()->rowCount();
                tutulanGoster = tutulan();
                QCoreApplication::processEvents();
            }

            bekci.boyandi = false;
            t.restart();
            v->setFocus();
            QKeyEvent son(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::sendEvent(v, &son);
            bekle([&] {
                return bekci.boyandi && v->model()->rowCount() == n &&
                       v->currentIndex().row() == n - 1;
            });
            const double sona = t.nsecsElapsed() / 1e6;
            pencereSatiri = v->model()->rowCount();
            if (bellek)
                tutulanSon = tutulan();

            ana->AraEdit->setText(QStringLiteral("999"));
            QCoreApplication::processEvents();
            bekci.boyandi = false;
            t.restart();
            QKeyEvent tus(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
            QCoreApplication::sendEvent(ana->AraEdit, &tus);
            bekle([&] { return bekci.boyandi; });
            const double ara = t.nsecsElapsed() / 1e6;
            pencereBulunan = Dm->CariTB->recordCount();

            ana->hide();
            delete ana;
            dm.FisTB->close();
            dm.CariTB->close();
            return std::vector<double>{goster, sona, ara};
        };
        const auto ham = [&] {
            QElapsedTimer t;
            t.start();
            hamSorgu(dm.NVDB, QStringLiteral("SELECT * FROM CARI"), QString(), ekranSatiri);
            const double goster = t.nsecsElapsed() / 1e6;
            t.restart();
            hamSatir = hamSorgu(dm.NVDB, QStringLiteral("SELECT * FROM CARI"));
            const double sona = t.nsecsElapsed() / 1e6;
            t.restart();
            hamBulunan =
                hamSorgu(dm.NVDB, QStringLiteral("SELECT * FROM CARI WHERE CARI_ADI LIKE :ARA"),
                         QStringLiteral("%9999%"));
            return std::vector<double>{goster, sona, t.nsecsElapsed() / 1e6};
        };

        // The raw bytes of an average row, from one untimed pass.
        qint64 hamToplam = 0;
        {
            fb::Query q(dm.NVDB);
            q.prepare(QStringLiteral("SELECT * FROM CARI"));
            q.open();
            QVector<QVariant> satir;
            while (q.next()) {
                q.readRow(satir);
                hamToplam += Olcum::hamBayt(satir);
            }
            q.close();
        }
        pencere(false); // fonts, styles and the statements' first use out of the way
        pencere(true);
        const std::vector<Olcum::Sonuc> r = Olcum::karsilastir(
            s.tur, [&] { return pencere(false); }, ham);
        Dm = nullptr;
        if (pencereSatiri != n || hamSatir != n || pencereBulunan != hamBulunan) {
            Olcum::not_("bench_ana: the window listed %d customers and found %d; the raw queries "
                        "%d and %d",
                        pencereSatiri, pencereBulunan, hamSatir, hamBulunan);
            return 1;
        }
        Olcum::not_("bench_ana %lld customers: %d rows on the screen, %d held after show; the "
                    "search \"9999\" finds %d",
                    n, ekranSatiri, satirGoster, hamBulunan);
        Olcum::yaz(s, QStringLiteral("bench_ana show"), n, r.at(0));
        Olcum::yaz(s, QStringLiteral("bench_ana end"), n, r.at(1));
        Olcum::yaz(s, QStringLiteral("bench_ana search"), n, r.at(2));
        Olcum::yazBellek(s, QStringLiteral("bench_ana MB show"), n, tutulanGoster,
                         hamToplam * satirGoster / qMax<qint64>(1, n));
        Olcum::yazBellek(s, QStringLiteral("bench_ana MB end"), n, tutulanSon, hamToplam);

        // The customer list's footer per currency (a grouped select over the
        // vouchers, where the database keeps more than one currency), against
        // the grid's own footer: the sums of the customers' stored totals.
        int birimler = 0;
        const auto sure = [](const std::function<void()> &f) {
            QElapsedTimer t;
            t.start();
            f();
            return t.nsecsElapsed() / 1e6;
        };
        const Olcum::Sonuc b = Olcum::karsilastir(
            s.tur,
            [&] {
                return sure(
                    [&] { birimler = MusteriBirimToplamlari(dm, QString()).birimSayisi(); });
            },
            [&] {
                return sure([&] {
                    fb::Query q(dm.NVDB);
                    q.prepare(QStringLiteral("SELECT SUM(CAST(BORC * 100 AS BIGINT)), "
                                             "SUM(CAST(ALACAK * 100 AS BIGINT)), "
                                             "SUM(CAST(BAKIYE * 100 AS BIGINT)) FROM CARI"));
                    q.open();
                    q.next();
                    q.close();
                });
            });
        Olcum::not_("bench_ana %lld customers: the vouchers are in %d currencies", n, birimler);
        Olcum::yaz(s, QStringLiteral("bench_ana currency sums"), n, b);
    }
    return 0;
}
