// What FLOX.CFG holds as it stood after start-up, so that an end by signal
// writes the file only when something in it changed.
#pragma once

// Remembers the settings that FLOX.CFG holds and the box table (addresses and
// filelist names) as they are now.
void TakeConfigurationSnapshot();
// True when the settings or the box table differ from the snapshot (the order
// of the entries aside: sorting them changes nothing the user did); false
// when no snapshot was taken.
bool ConfigurationChangedSinceSnapshot();
