// What the program saves when it ends before its orderly end because it
// cannot go on (no usable default filelist): FLOX.CFG. The folders that meet
// such an end lie below the writer of FLOX.CFG, so the start-up installs it
// here.
#pragma once

// Installs the function that saves what must outlive a forced end; nullptr
// installs none.
void SetSaveBeforeForcedEnd(void (*save)());
// Runs the installed function; nothing when none is installed.
void SaveBeforeForcedEnd();
