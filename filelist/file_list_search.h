// Searching the chosen filelist.
#pragma once

#include <cstdint>

// Returns the number of the first line at or after FileSearchHit (after it,
// when again is not 0) whose first 80 characters contain FileSearchText, or 0
// when there is none or the user pressed Esc. When there is none (the list
// ends, or cannot be read) it rings the bell; Esc does not.
int32_t SearchFileList(int again);
