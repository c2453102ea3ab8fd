// The terminal backend: shows the memory screen with ncursesw and feeds the
// keyboard into the console. It sits below nothing: the console and the
// keyboard reach it only through the hooks it sets when it starts. Nothing
// outside console/ includes ncurses.
#pragma once

#include <string>

// Enters full-screen mode. When standard input or output is not a terminal it
// says so in one line on standard error and ends the program with exit code 1.
void StartTerminal();
// True while full-screen mode is active.
bool TerminalActive();
// True when the terminal has no colours or NO_COLOR is set and not empty.
bool TerminalIsMonochrome();
// Brings the terminal up to date with the memory screen (done after every
// WriteText and before every key wait through the console's hook).
void RefreshTerminal();
// Leaves full-screen mode so a child process gets a normal terminal (the
// memory screen is printed there, so the child starts below what was shown),
// and returns to it afterwards, repainting everything.
void SuspendTerminal();
void ResumeTerminal();
// The one way out: restores the terminal (when it runs), prints the memory
// screen's rows from the first to the cursor's row (trailing blanks dropped)
// to standard output, and exits with the code.
[[noreturn]] void EndProgram(int exitCode);

// Colour capabilities of a terminal.
enum class ColorDepth { kMonochrome, kEightColors, kSixteenColors };
// How a PC attribute is drawn: terminal colour numbers (-1 when the terminal
// draws no colour) and the video attributes that stand in for missing colours.
struct CellLook {
  int foreground;
  int background;
  bool bold;
  bool reverse;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};
// The terminal (ANSI) number of a PC colour 0-15: blue and red, cyan and
// brown swap places (PC 1 is ANSI 4, PC 3 is ANSI 6, and so on).
int AnsiColorOfPc(int pcColor);
// The look of a cell attribute (foreground + 16 x background) on a terminal of
// the given depth; the blink bit is ignored.
CellLook LookOfAttribute(int attribute, ColorDepth depth);
// The text shown instead of the screen when the terminal has only columns x
// rows, as CP437 bytes.
std::string TooSmallMessage(int columns, int rows);
// The memory screen's rows from the first to the cursor's row, trailing blanks
// dropped, each ended by a line feed; in UTF-8 or, when utf8 is false, in
// plain ASCII.
std::string FinalScreenText(bool utf8);
