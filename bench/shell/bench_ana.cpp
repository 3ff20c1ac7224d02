// The main window on the benchmark databases of 10,000, 100,000 and 1,000,000
// customers: from show to the first painted customer row, against the raw
// fetch of the same "SELECT * FROM CARI"; and one search keystroke (the clerk
// has typed "999" and types "9") to the repainted list, against the raw
// LIKE query. Both raw queries are prepared inside the timing, as the window
// prepares its new select text, and keep their rows as the dataset does.
//
//   bench_ana [--tsv] [--tur N] [--klasor DIR] [customers ...]
#include "Ana.h"
#include "benchvt.h"
#include "dm.h"
#include "fb.h"
#include "grid.h"
#include "mesaj.h"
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

int hamSorgu(fb::Database &db, const QString &sql, const QString &desen = QString())
{
    fb::Query q(db);
    q.prepare(sql);
    if (!desen.isNull())
        q.setParam(QStringLiteral("ARA"), desen);
    q.open();
    std::vector<QVector<QVariant>> satirlar;
    while (q.next()) {
        satirlar.emplace_back();
        q.readRow(satirlar.back());
    }
    q.close();
    return int(satirlar.size());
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
    AktifKullanici = {QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), {}};

    for (const qint64 n : s.boyutlar) {
        const QString vt = benchVeritabani(s.klasor, int(n));
        TDm dm;
        Dm = &dm;
        dm.baglan(vt);
        int pencereSatiri = -1, pencereBulunan = -1, hamSatir = -1, hamBulunan = -1;

        const auto pencere = [&] {
            QElapsedTimer t;
            t.start();
            auto *ana = new TAnaForm;
            BoyamaBekcisi bekci;
            QTableView *v = ana->MusteriGrid->view();
            v->viewport()->installEventFilter(&bekci);
            ana->resize(1280, 800);
            ana->show();
            bekle([&] { return bekci.boyandi && v->model()->rowCount() > 0; });
            const double goster = t.nsecsElapsed() / 1e6;
            pencereSatiri = v->model()->rowCount();

            ana->AraEdit->setText(QStringLiteral("999"));
            QCoreApplication::processEvents();
            bekci.boyandi = false;
            t.restart();
            QKeyEvent tus(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
            QCoreApplication::sendEvent(ana->AraEdit, &tus);
            bekle([&] { return bekci.boyandi; });
            const double ara = t.nsecsElapsed() / 1e6;
            pencereBulunan = v->model()->rowCount();

            ana->hide();
            delete ana;
            dm.FisTB->close();
            dm.CariTB->close();
            return std::vector<double>{goster, ara};
        };
        const auto ham = [&] {
            QElapsedTimer t;
            t.start();
            hamSatir = hamSorgu(dm.NVDB, QStringLiteral("SELECT * FROM CARI"));
            const double goster = t.nsecsElapsed() / 1e6;
            t.restart();
            hamBulunan =
                hamSorgu(dm.NVDB, QStringLiteral("SELECT * FROM CARI WHERE CARI_ADI LIKE :ARA"),
                         QStringLiteral("%9999%"));
            return std::vector<double>{goster, t.nsecsElapsed() / 1e6};
        };
        const std::vector<Olcum::Sonuc> r = Olcum::karsilastir(s.tur, pencere, ham);
        Dm = nullptr;
        if (pencereSatiri != n || hamSatir != n || pencereBulunan != hamBulunan) {
            Olcum::not_("bench_ana: the window listed %d customers and found %d; the raw queries "
                        "%d and %d",
                        pencereSatiri, pencereBulunan, hamSatir, hamBulunan);
            return 1;
        }
        Olcum::not_("bench_ana %lld customers: the search \"9999\" finds %d", n, hamBulunan);
        Olcum::yaz(s, QStringLiteral("bench_ana show"), n, r.at(0));
        Olcum::yaz(s, QStringLiteral("bench_ana search"), n, r.at(1));
    }
    return 0;
}
