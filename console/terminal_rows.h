// How the memory screen's rows meet a terminal: which rows a terminal of a
// given height shows, row 1 as the terminal's title on 24 rows, and a row as a
// terminal without UTF-8 shows it. Pure functions, tested without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

// The memory screen's first row (0-based) a terminal of so many lines shows:
// 1 on exactly 24 lines (rows 2-25, row 1 going into the title), else 0.
int FirstShownRow(int lines);
// A row of cells as a terminal without UTF-8 shows it: out gets the row's
// kScreenColumns cells with ä, ö, ü, Ä, Ö, Ü and ß written as two letters
// (Cp437AsciiSpelling) in the cell's attribute; the letter each adds takes
// the place of a blank in a later run of blanks of one attribute, so the
// columns after it stand where they stood (what no blank makes room for is
// cut at the row's end). columnOf[i] is the column (0-based) where cell i
// shows (kScreenColumns when it is cut off). Every other cell is copied.
void LayOutPlainRow(const uint16_t* cells, uint16_t* out, int* columnOf);
// The title a row of cells gives: its text without the blanks at either end,
// inner runs of blanks shortened to two; in UTF-8, or in plain ASCII
// (Cp437AsciiSpelling) when utf8 is false; "FLOX" for a blank row. Never a
// control code.
std::string TitleText(const uint16_t* cells, bool utf8);
// True when a terminal of this TERM name takes xterm's title sequence.
bool XtermLikeTerminal(std::string_view term);
// The bytes that set the terminal's title: the terminfo status-line strings
// (tsl already expanded for column 0, fsl) when the entry has them, else
// xterm's "ESC ] 2 ; title BEL" for xterm-like TERM names; "" when the
// terminal takes no title.
std::string TitleSequence(std::string_view term, const char* toStatusLine,
                          const char* fromStatusLine, std::string_view title);
