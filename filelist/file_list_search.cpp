// Searching the chosen filelist from a line onwards, reached through its page
// index, for a text in the part of each line that the file view shows.
#include "filelist/file_list_search.h"

#include <cstring>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/page_index.h"
#include "common/paths.h"
#include "common/start_path.h"
#include "common/text.h"
#include "console/console.h"
#include "console/key_wait.h"

namespace {

constexpr int kShownChars = 80;  // the part of a line that the file view shows

// The search text, upper-cased (a-z only) once for the whole search.
struct Needle {
  char text[sizeof FileSearchText];
  size_t length;
};

Needle MakeNeedle() {
  Needle needle;
  needle.length = CopyText(needle.text, FileSearchText, sizeof needle.text - 1);
  UpperCaseText(needle.text);
  return needle;
}

// True when the needle stands in the first 80 characters of the line (its
// line feed included when it lies within them), a-z compared without case.
// The line buffer holds at least 80 bytes; all 80 are converted, a fixed
// count the compiler turns into a few wide steps, though only the shown part
// is searched.
bool LineHolds(char* line, int length, const Needle& needle) {
  size_t shown = length < kShownChars ? size_t(length) : size_t(kShownChars);
  for (size_t i = 0; i < size_t(kShownChars); ++i) line[i] = UpperCaseAtoZ(line[i]);
  if (needle.length == 0) return true;
  if (needle.length > shown) return false;
  // Candidates by their first character, then the rest compared.
  const char* last = line + (shown - needle.length);
  for (const char* p = line; p <= last; ++p) {
    p = static_cast<const char*>(memchr(p, needle.text[0], size_t(last - p) + 1));
    if (p == nullptr) return false;
    if (memcmp(p + 1, needle.text + 1, needle.length - 1) == 0) return true;
  }
  return false;
}

// The search on the open file: the hit's line number, or 0.
int32_t SearchOpenList(TextFile& file, int again) {
  const PageIndex& pages = FileListIndex.pages;
  char line[kListLineChars + 1] = {};
  int32_t counter;
  if (!SeekSearchStart(file, pages, FileSearchHit, again != 0, counter)) return 0;
  const Needle needle = MakeNeedle();
  for (; counter <= pages.LastLine; ++counter) {
    int length = ReadTextLine(file, line, kListLineChars);
    if (length == 0) return 0;
    if (LineHolds(line, length, needle)) return counter;
    if (EscPressed()) return 0;
  }
  return 0;
}

}  // namespace

int32_t SearchFileList(int again) {
  TextFile file;
  if (!OpenTextFile(file, ResolvePath(PathFromStart(FileListPath)))) return 0;
  int32_t hit = SearchOpenList(file, again);
  CloseTextFile(file);
  return hit;
}
