// FLOX.CFG: the settings and the box table, read at start-up and written back
// when the program ends, with every line the user wrote in its place.
#pragma once

// The built-in destination when FLOX.CFG has no BOSS line, and its text.
extern const int kDefaultZone, kDefaultNet, kDefaultNode;
extern const char kDefaultAddressText[];

// Sets every setting to its default, then reads ProgramDirectory + FLOX.CFG
// and keeps its lines for the writer. Lines it cannot use (an unknown key, a
// value that does not fit) are named afterwards in light red with their line
// numbers, and one key wait. Ends the program with exit code 1 (after its
// message) when the file is missing.
void ReadConfiguration();
// Writes FLOX.CFG from the lines read, the settings, BossAddressText and the
// BoxTable, with CR LF. When it cannot be written it names the whole path and
// the cause and asks "Nochmal versuchen? (J/N)": J tries again, N ends the
// program with exit code 1; the old file then stays as it was. Callable at
// any end of the program (E, a forced end, a signal).
void WriteConfiguration();
// Set when reading stopped at the 201st NODE line; WriteConfiguration then
// keeps the old file as FLOX.BAK before replacing it.
extern bool ConfigurationReadingCut;
