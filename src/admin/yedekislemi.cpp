#include "yedekislemi.h"

#include "dm.h"
#include "paths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

#include <cstdlib>
#include <exception>
#include <thread>

std::function<QDateTime()> YedekSaati = [] { return QDateTime::currentDateTime(); };

std::function<void(const YenidenBaslatmaKomutu &)> ProgramiYenidenBaslat =
    [](const YenidenBaslatmaKomutu &k) {
        QProcess::startDetached(k.program, {}, k.klasor);
        // The connection is closed already; nothing of this run is to be kept.
        std::exit(0);
    };

YedekHedefi BaglantininYedekHedefi(TDm &dm)
{
    const SunucuAyarlari ayar = SunucuAyarlari::oku(IniKlasoru() + QStringLiteral("Server.ini"));
    return YedekHedefi::kur(dm.NVDB.databaseName(), ayar.kullanici, ayar.sifre);
}

void IlerlemeyiHazirla(QWidget *pencere, QProgressBar *bar)
{
    bar->setRange(0, kIlerlemeEnFazla);
    bar->setValue(0);
    pencere->repaint();
}

void ServisiCalistir(QLabel *durum, QProgressBar *bar,
                     const std::function<void(const YedekSatirFn &)> &is)
{
    QEventLoop dongu;
    QObject alici; // lines are delivered to it, on this thread, in their order
    QPointer<QLabel> lbl(durum);
    QPointer<QProgressBar> pb(bar);
    std::exception_ptr hata;

    std::thread isci([&] {
        try {
            is([&](const QString &satir) {
                QMetaObject::invokeMethod(
                    &alici,
                    [lbl, pb, satir] {
                        if (lbl)
                            lbl->setText(satir);
                        if (pb)
                            pb->setValue(IlerlemeAdimi(pb->value()));
                    },
                    Qt::QueuedConnection);
            });
        } catch (...) {
            hata = std::current_exception();
        }
        // Posted after every line, so it arrives after them.
        QMetaObject::invokeMethod(&dongu, &QEventLoop::quit, Qt::QueuedConnection);
    });
    dongu.exec();
    isci.join();
    // Lines that were posted but not shown yet.
    QCoreApplication::sendPostedEvents(&alici);
    if (hata)
        std::rethrow_exception(hata);
}

void Bekle(int ms)
{
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    dongu.exec();
}
