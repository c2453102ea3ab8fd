// The nodelist rows of the address screen's TextWindow.
#include "screens/address_view.h"

#include <cstring>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/page_index.h"
#include "common/paths.h"
#include "nodelist/node_line.h"
#include "screens/window_place.h"

namespace {

// Blanks every TextWindow row and ends it with a zero byte.
void BlankTextWindow() {
  for (auto& row : TextWindow) {
    std::memset(row, ' ', kTextWindowWidth - 1);
    row[kTextWindowWidth - 1] = '\0';
  }
}

}  // namespace

NodeRowsResult FillNodeRows(int32_t top, int mode) {
  TextFile file;
  if (!OpenTextFile(file, ResolvePath(NodelistFile))) {
    BlankTextWindow();
    return NodeRowsResult::kCannotOpen;
  }
  char line[kListLineChars + 1];
  bool sound = SeekToLine(file, NodeIndex.NodelistPages, top);
  for (int i = 0; sound && i < kWindowRows; ++i) {
    if (ReadTextLine(file, line, kListLineChars) == 0) {
      // Rows after the last line keep what they held; a line the index
      // promises (up to LastLine) that is not there means the file changed.
      if (int64_t{top} + i <= NodeIndex.NodelistPages.LastLine) sound = false;
      continue;
    }
    std::memcpy(TextWindow[i], FormatNodeLine(line, top + i, mode), kTextWindowWidth);
  }
  if (sound) return NodeRowsResult::kFilled;
  BlankTextWindow();
  return NodeRowsResult::kCannotRead;
}
