#pragma once

class KomutTablosu;
class TDm;

// What the program's parts need from one another and cannot link: the lost
// connection's handler, the upgrade of an older backup, the report designer.
// Set once at start-up, before any window.
void ProgramBaglantilariniKur();

// Registers every part's windows in the command table, for the data module
// the program works on. Called once the data module is there.
void KomutlariKaydet(KomutTablosu &tablo, TDm &dm);
