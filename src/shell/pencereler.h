#pragma once

// Connects the windows of the subsystems to the commands that open them
// (main window, voucher card, report service). Called once at start-up.
void PencereleriBagla();
