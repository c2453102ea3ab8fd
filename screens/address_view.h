// The windows of the address screen's two views and the nodelist rows of its
// TextWindow.
#pragma once

#include <cstdint>

// Where a window of 23 rows over the positions 0 to n stands for a cursor p.
struct WindowPlace {
  int32_t top;  // position shown in the first row
  int row;      // row (0 to 22) that holds the cursor
};

// Below 23 positions the window starts at 0; otherwise the cursor stays in
// the twelfth row (row 11) unless the window would start before 0 or end
// after n. A cursor outside 0 to n is taken as the nearest end.
WindowPlace PlaceWindow(int32_t n, int32_t p);

// How the nodelist rows could be filled.
enum class NodeRowsResult {
  kFilled,        // every row that has a line shows it
  kCannotOpen,    // the nodelist could not be opened: rows blanked
  kCannotRead,    // the nodelist no longer holds the indexed lines: rows blanked
};

// Refills the TextWindow with the nodelist lines from line top on, each row
// made by FormatNodeLine in the display mode. Seeks through NodelistPages,
// skips at most 49 lines and reads 23; a row for which no line is left keeps
// what it held. The file is closed again before it returns. When the
// nodelist cannot be opened, or lines up to LastLine are missing, every row
// is blanked so that no row of another place stays in view.
NodeRowsResult FillNodeRows(int32_t top, int mode);
