// FLOX.CFG: the settings and the box table, read at start-up and written back
// when the program ends.
#pragma once

// The built-in destination when FLOX.CFG has no BOSS line, and its text.
extern const int kDefaultZone, kDefaultNet, kDefaultNode;
extern const char kDefaultAddressText[];

// Sets every setting to its default, then reads ProgramDirectory + FLOX.CFG.
// Ends the program with exit code 1 (after its message) when the file is missing.
void ReadConfiguration();
// Writes FLOX.CFG anew from the settings, BossAddressText and the BoxTable.
// Ends the program with exit code 1 (after its message) when it cannot be
// written; the old file then stays as it was.
void WriteConfiguration();
// Set when reading stopped at the 201st NODE line; WriteConfiguration then
// keeps the old file as FLOX.BAK before replacing it.
extern bool ConfigurationReadingCut;
