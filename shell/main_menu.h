// The main menu: 1 destination, 2 file requests, 3 queue directory, 4 shell,
// E end.
#pragma once

// Draws the MainMenu screen: the destination, the logo, the title, the
// credits and the menu, on black; leaves the whole screen as the window.
void DrawMainMenu();
// One turn of the loop: draws the menu, reads a key (a-z folded to A-Z), runs
// its action and makes the start directory current again. False after E and
// at the end of the run.
bool MainMenuStep();
// After the address screen: the address text, the title rows and the queue
// entry name for the new destination, and its filelist (or a request for it).
void AfterAddressScreen();
// After "Ja" to requesting the destination's filelist: the request screen
// shows no list (not the one of the destination before) and FILES is queued
// for the node.
void QueueFileListRequest();
// Runs the menu until E or the end of the run (SIGHUP, SIGTERM), then ends
// (EndRun).
[[noreturn]] void MainMenuLoop();
// The orderly end. After E: FLOX.CFG is written, exit code 0. At the end of
// the run by signal (the screens have left as on Esc, the request screen
// writing its entry): FLOX.CFG is written only when something in it changed
// since start-up, exit code 128 + the signal.
[[noreturn]] void EndRun();
