// The main window on a large database: from show to the first painted
// customer row, and one search keystroke to the updated list, each against
// the raw query through the Firebird layer.
//
//   QT_QPA_PLATFORM=offscreen bench_ana <Kelvasa.Fdb made by bench_cari>
#include "Ana.h"
#include "dm.h"
#include "fb.h"
#include "grid.h"
#include "mesaj.h"
#include "paths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

double hamSorgu(fb::Database &db, const QString &sql, const QString &desen = QString())
{
    QElapsedTimer t;
    t.start();
    fb::Query q(db);
    q.prepare(sql);
    if (!desen.isNull())
        q.setParam(QStringLiteral("ARA"), desen);
    q.open();
    QVector<QVariant> row;
    while (q.next())
        q.readRow(row);
    q.close();
    return t.nsecsElapsed() / 1e6;
}

double medyan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_ana <Kelvasa.Fdb>\n");
        return 2;
    }
    QTemporaryDir klasor;
    QDir(klasor.path()).mkpath(QStringLiteral("IniFile"));
    setProgramKlasoru(klasor.path());
    Mesaj::betikBaslat();
    TDm dm;
    Dm = &dm;
    dm.baglan(QString::fromLocal8Bit(argv[1]));
    AktifKullanici = {QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"), {}};

    const int runs = 3;
    std::vector<double> goster, ham, tus, hamTus;
    for (int r = 0; r < runs; ++r) {
        ham.push_back(hamSorgu(dm.NVDB, QStringLiteral("SELECT * FROM CARI")));

        QElapsedTimer t;
        t.start();
        auto *ana = new TAnaForm;
        BoyamaBekcisi bekci;
        ana->MusteriGrid->view()->viewport()->installEventFilter(&bekci);
        ana->resize(1280, 800);
        ana->show();
        while (!bekci.boyandi || ana->MusteriGrid->view()->model()->rowCount() == 0)
            QCoreApplication::processEvents();
        goster.push_back(t.nsecsElapsed() / 1e6);

        // The clerk has typed "1234" and now types "5".
        ana->AraEdit->setText(QStringLiteral("1234"));
        QCoreApplication::processEvents();
        bekci.boyandi = false;
        t.restart();
        QKeyEvent tus5(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(ana->AraEdit, &tus5);
        while (!bekci.boyandi)
            QCoreApplication::processEvents();
        tus.push_back(t.nsecsElapsed() / 1e6);
        const int bulunan = dm.CariTB->recordCount();
        hamTus.push_back(hamSorgu(dm.NVDB,
                                  QStringLiteral("SELECT * FROM CARI WHERE CARI_ADI LIKE :ARA"),
                                  QStringLiteral("%12345%")));
        if (r == 0)
            std::printf("customers: 100000 expected; search \"12345\" found %d\n", bulunan);
        ana->hide();
        delete ana;
        dm.CariTB->close();
        dm.FisTB->close();
    }
    std::printf("show to first painted row: median %.1f ms; raw SELECT * FROM CARI %.1f ms; "
                "ratio %.2f\n",
                medyan(goster), medyan(ham), medyan(goster) / medyan(ham));
    std::printf("one search keystroke to painted list: median %.1f ms; raw LIKE query %.1f ms; "
                "ratio %.2f\n",
                medyan(tus), medyan(hamTus), medyan(tus) / medyan(hamTus));
    Dm = nullptr;
    return 0;
}
