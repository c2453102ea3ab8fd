// One FLOX per FLOX.CFG: the directory that holds FLOX.CFG and the index
// files is locked for the whole run, so a second FLOX started on it meanwhile
// stops before it reads or writes anything. The lock is the system's (flock):
// it goes when the FLOX that holds it ends, however it ends.
#pragma once

#include <string>

// What LockProgramDirectory found.
enum class DirectoryLock {
  kHeld,           // this FLOX holds the directory now
  kHeldElsewhere,  // another FLOX holds it
  kNotPossible,    // the file system locks nothing there; FLOX goes on without
};

// Locks the directory (a whole path) for the rest of the run: the directory
// itself, or, where directories cannot be locked, the file FLOX.LCK in it.
// Asking again for the directory already held gives kHeld; asking for another
// one gives up the first.
DirectoryLock LockProgramDirectory(const std::string& directory);
// Locks the ProgramDirectory; when another FLOX holds it, says so in light
// red, naming the directory, and ends the program with exit code 1.
void LockProgramDirectoryOrEnd();
