#include "kapanis.h"

#include "anapencere.h"
#include "disaridan.h"
#include "dm.h"
#include "fb.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

std::function<void()> KapanisSonu = [] { QCoreApplication::exit(0); };

namespace {

int g_boru[2] = {-1, -1};

void boruyaYaz()
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_boru[1], &c, 1);
}

// Only what is safe in a signal handler: one write to the pipe.
void sinyalGeldi(int)
{
    boruyaYaz();
}

} // namespace

void KapanisSinyaliniKur()
{
    if (g_boru[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_boru) != 0)
            return;
        auto *bildirici = new QSocketNotifier(g_boru[0], QSocketNotifier::Read, qApp);
        QObject::connect(bildirici, &QSocketNotifier::activated, qApp, [] {
            char tampon[16];
            [[maybe_unused]] const auto n = ::read(g_boru[0], tampon, sizeof tampon);
            ProgramiDisaridanKapat();
        });
        // Blocked on this thread, and so on every thread started from now
        // on (the engine's too): the signals are taken here, one by one, by
        // a thread of their own, and never run a handler another library put
        // in place meanwhile.
        BitisSinyalleriniEngelle();
        std::thread([] {
            const sigset_t s = BitisSinyalleri();
            for (;;) {
                int sinyal = 0;
                if (::sigwait(&s, &sinyal) == 0)
                    boruyaYaz();
            }
        }).detach();
    }
    // Installed again after every attach (the engine puts its own in place
    // then), whether it succeeded or not, on whatever thread it happened.
    if (!fb::MotorBaglandi)
        fb::MotorBaglandi = [] { KapanisSinyaliniKur(); };
    struct sigaction sa = {};
    sa.sa_handler = sinyalGeldi;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int s : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(s, &sa, nullptr);
}

void ProgramiDisaridanKapat()
{
    static bool kapaniyor = false;
    if (kapaniyor)
        return;
    kapaniyor = true;
    // Work running in a window (a backup, a restore) ends without asking,
    // telling or restarting anything.
    setDisaridanKapaniyor(true);
    // The main window goes without asking and without the backup at exit; its
    // lists and layouts close as on any exit.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ana = qobject_cast<TAnaForm *>(w); ana && ana->isVisible())
            ana->sessizKapat();
    // Nothing half-done is committed: unposted edits are dropped and the
    // uncommitted rest of the transaction (a unit not yet committed) is
    // rolled back before the database is detached.
    if (Dm && Dm->NVDB.isAttached()) {
        try {
            QList<Dataset *> hepsi = Dm->tabloVeriKumeleri();
            hepsi << Dm->SorQR;
            for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it) {
                if ((*it)->isEditing())
                    (*it)->cancel();
                (*it)->close();
            }
            Dm->NVDB.rollback();
        } catch (...) {
        }
        try {
            Dm->baglantiyiKapat();
        } catch (...) {
        }
    }
    kapaniyor = false;
    if (KapanisSonu)
        KapanisSonu();
}

int ProgramSonu(int sonuc)
{
    if (!fb::MotoruKapat(3000)) {
        std::fflush(nullptr);
        std::_Exit(sonuc);
    }
    return sonuc;
}
