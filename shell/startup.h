// The program's start: the NetTable block, the terminal, the settings, the
// nodelist index, the filelist of the destination and the box names.
#pragma once

// True when the screen is monochrome (the PC's video mode 7); ChooseVideo
// sets it.
extern bool MonochromeVideo;

// Obtains the NetTable block once; without it, says so and ends with exit
// code 0.
void ObtainNetTable();
// Chooses the colour or monochrome look (PollRowAttribute) for the terminal.
void ChooseVideo();
// The start-up after the terminal runs: clears the screen, finds the
// ProgramDirectory from the program's own path, locks it (a second FLOX on it
// ends there with exit code 1), reads FLOX.CFG, makes the
// address text and title rows, loads the nodelist index, chooses the
// destination's filelist (queueing a request for it when the user wants),
// fills every box name and empties the filelist search text. Remembers what
// FLOX.CFG is written from once it is all set. When the run is to end during the
// filelist question it returns right after it.
void StartUp(const char* programPath);
// The whole run: start-up, then the main menu until E. Never returns.
[[noreturn]] void RunFlox(int argc, char** argv);
