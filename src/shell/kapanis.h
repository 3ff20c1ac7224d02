#pragma once

#include <functional>

// Ending the program from outside: a desktop logout or `kill` sends SIGTERM
// (SIGHUP, SIGINT alike). Whenever the embedded engine starts (any attach, a
// failed one too, a backup's or a restore's) it catches these signals itself
// and does nothing with them, so the program installs its own handler at its
// start and again after every attach (fb::MotorBaglandi). The handler only writes to a pipe;
// the event loop then ends the program cleanly: half-done work is rolled back
// rather than committed, the main window closes without the exit question and
// without the backup at exit, the database is detached, and every event loop
// ends.
void KapanisSinyaliniKur();

// What the handler runs in the event loop; also callable directly.
void ProgramiDisaridanKapat();

// The last step of ProgramiDisaridanKapat: ending the event loops. Tests that
// stay alive afterwards put something else here.
extern std::function<void()> KapanisSonu;
