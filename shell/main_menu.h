// The main menu: 1 destination, 2 file requests, 3 queue directory, 4 shell,
// E end.
#pragma once

// Draws the MainMenu screen: the destination, the logo, the title, the
// credits and the menu, on black; leaves the whole screen as the window.
void DrawMainMenu();
// One turn of the loop: draws the menu, reads a key (a-z folded to A-Z), runs
// its action and makes the start directory current again. False after E.
bool MainMenuStep();
// After the address screen: the address text, the title rows and the queue
// entry name for the new destination, and its filelist (or a request for it).
void AfterAddressScreen();
// Runs the menu until E, then writes FLOX.CFG and ends with exit code 0.
[[noreturn]] void MainMenuLoop();
