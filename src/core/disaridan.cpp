/*
 * Keeps a flag, readable from any thread, saying the program is being ended from outside, and
 * blocks or unblocks SIGTERM, SIGHUP and SIGINT on the calling thread.
 */
#include "disaridan.h"

#include <atomic>
#include <pthread.h>

namespace {
std::atomic<bool> g_kapaniyor{false};
} // namespace

bool DisaridanKapaniyor()
{
    return g_kapaniyor.load();
}

void setDisaridanKapaniyor(bool kapaniyor)
{
    g_kapaniyor = kapaniyor;
}

sigset_t BitisSinyalleri()
{
    sigset_t s;
    sigemptyset(&s);
    for (const int sinyal : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&s, sinyal);
    return s;
}

void BitisSinyalleriniEngelle()
{
    const sigset_t s = BitisSinyalleri();
    ::pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void BitisSinyalleriniAc()
{
    const sigset_t s = BitisSinyalleri();
    ::pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}
