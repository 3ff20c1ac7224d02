#pragma once

// Whether the program is being ended from outside (SIGTERM, SIGHUP, SIGINT: a
// desktop logout, `kill`). Once set it stays set: work that was running ends
// without asking, telling or starting anything more (no message, no restart
// after a restore).
bool DisaridanKapaniyor();
void setDisaridanKapaniyor(bool kapaniyor);
