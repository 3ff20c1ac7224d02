#pragma once

#include <csignal>

// Whether the program is being ended from outside (SIGTERM, SIGHUP, SIGINT: a
// desktop logout, `kill`). Once set it stays set: work that was running ends
// without asking, telling or starting anything more (no message, no restart
// after a restore).
bool DisaridanKapaniyor();
void setDisaridanKapaniyor(bool kapaniyor);

// The ending signals: SIGTERM, SIGHUP, SIGINT. Blocked on the calling thread
// and so on every thread it starts from then on (kapanis.h says who takes
// them); let through again on it, for a program it starts anew.
sigset_t BitisSinyalleri();
void BitisSinyalleriniEngelle();
void BitisSinyalleriniAc();
