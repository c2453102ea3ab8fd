// The nodelist rows of the address screen's TextWindow.
#include "screens/address_view.h"

#include <cstring>

#include "common/dos_path.h"
#include "common/line_reader.h"
#include "common/page_index.h"
#include "nodelist/node_index.h"
#include "nodelist/node_line.h"
#include "screens/text_window.h"
#include "screens/window_place.h"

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
      // Rows after the last line keep what they held: the nodelist does not
      // change while the screen is open, the window over a list of fewer
      // than 23 lines always starts at line 0, and the screen blanks the
      // window when it opens, so those rows are blank already (unlike the
      // request screen's, whose list F9 can replace). A line the index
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
