// Searching the chosen filelist.
#pragma once

#include <cstdint>

// Returns the number of the first line from line `from` on (up to LastLine)
// whose first 80 characters contain text, a-z compared without case, or 0
// when there is none or the user pressed Esc. When there is none (the list
// ends, or cannot be read) it rings the bell; Esc does not.
int32_t SearchFileList(const char* text, int32_t from);
