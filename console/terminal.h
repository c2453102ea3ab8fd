// The terminal backend: shows the memory screen with ncursesw and feeds the
// keyboard into the console. Nothing outside console/ includes ncurses.
#pragma once

// Enters full-screen mode. When standard input or output is not a terminal it
// says so in one line on standard error and ends the program with exit code 1.
void StartTerminal();
// True while full-screen mode is active.
bool TerminalActive();
// True when the terminal has no colours or NO_COLOR is set and not empty.
bool TerminalIsMonochrome();
// Brings the terminal up to date with the memory screen (done before every
// key wait by the console itself).
void RefreshTerminal();
// Leaves full-screen mode so a child process gets a normal terminal, and
// returns to it afterwards, repainting everything.
void SuspendTerminal();
void ResumeTerminal();
// The one way out: restores the terminal (when it runs), prints the memory
// screen's rows from the first to the cursor's row (trailing blanks dropped)
// to standard output, and exits with the code.
[[noreturn]] void EndProgram(int exitCode);
