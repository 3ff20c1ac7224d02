#pragma once

#include <functional>

// Ending the program from outside: a desktop logout or `kill` sends SIGTERM
// (SIGHUP, SIGINT alike). Whenever the client library attaches (any attach, a
// failed one too, a backup's or a restore's) it puts handlers of its own in
// place, and one that takes such a signal shuts the engine down on a thread
// of its own, under the program's feet (a restore then spins for a minute or
// more in that shutdown, or the program dies of its lost connection). So the
// program blocks these signals on every thread from its start
// (BitisSinyalleriniEngelle, disaridan.h, before any other thread exists) and
// takes them
// on a thread of its own (sigwait); its own handler, put back after every
// attach (fb::MotorBaglandi), serves a thread that was started before. Either
// only writes to a pipe; the event loop then ends the program cleanly:
// half-done work is rolled back rather than committed, the main window closes
// without the exit question and without the backup at exit, the database is
// detached, and every event loop ends.
void KapanisSinyaliniKur();

// The end of the program's process, with |sonuc| its status: the engine's work
// ends first, in a few seconds at most (fb::MotoruKapat), and a restore the
// engine still runs on a thread of its own (the program ended from outside in
// the middle of one) is stopped, not waited for; should the engine not end in
// that time, the process ends without it.
int ProgramSonu(int sonuc);

// What the handler runs in the event loop; also callable directly.
void ProgramiDisaridanKapat();

// The last step of ProgramiDisaridanKapat: ending the event loops. Tests that
// stay alive afterwards put something else here.
extern std::function<void()> KapanisSonu;
