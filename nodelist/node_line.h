// Nodelist lines as display rows, and the nodelist search.
#pragma once

#include <cstdint>

// Turns one nodelist line into the 206-character NodeRow (one static buffer
// of 207 bytes, overwritten by every call) for display mode 0-3.
const char* FormatNodeLine(const char* line, int32_t lineNumber, int mode);
// True when a NodeRow, or a row copied whole from one, is a comment row: a
// comment row ends with its zero byte at position 80, a data row runs to 206.
// A line that begins with ";" or a blank, or holds no comma, gives one.
bool IsCommentRow(const char* row);
// Returns the number of the first line from line `from` on (up to LastLine)
// whose NodeRow in display mode `mode` contains text, a-z compared without
// case, or 0 when there is none or the user pressed Esc. When there is none
// (the nodelist ends, or cannot be read) it rings the bell; Esc does not.
int32_t SearchNodelist(const char* text, int mode, int32_t from);
