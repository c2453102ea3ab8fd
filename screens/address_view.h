// The nodelist rows of the address screen's TextWindow.
#pragma once

#include <cstdint>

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
