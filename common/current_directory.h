// The current directory and drive, and the return to where FLOX started.
#pragma once

#include <string>

// Makes the (resolved) directory current; false when that fails. The start
// directory itself is used exactly as it is (see ResolvePath).
bool ChangeDirectory(const std::string& path);
// The current directory as a whole path; empty when it cannot be had.
std::string CurrentDirectory();
// Linux has no drive letters: does nothing and never runs the command
// interpreter, so no text from FLOX.CFG is ever run as a command.
void SelectDrive(const char* driveSpec);
// SelectDrive(StartDrive), then makes StartDirectory current again; a failure
// is not reported.
void RestoreStartDirectory();
