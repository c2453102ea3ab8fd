// Searching the chosen filelist from a line onwards, reached through its page
// index, for a text in the part of each line that the file view shows.
#include "filelist/file_list_search.h"

#include <cstring>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/line_scan.h"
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

// The search on the open file: the hit's line number, or 0; ended says
// whether the list ended without a hit (not broken off by Esc).
int32_t SearchOpenList(TextFile& file, int again, bool& ended) {
  const PageIndex& pages = FileListIndex.pages;
  int32_t counter;
  ended = true;
  if (!SeekSearchStart(file, pages, FileSearchHit, again != 0, counter)) return 0;
  const Needle needle = MakeNeedle();
  // Only lines that hold the needle's rarest byte, in either case, are
  // looked at closely.
  const LineSieve sieve = RarestByteSieve(needle.text, needle.length);
  auto holds = [&needle](char* line, int length, int32_t) {
    return LineHolds(line, length, needle);
  };
  switch (FindTextLine(file, counter, pages.LastLine, kListLineChars, sieve, holds, EscPressed)) {
    case LineSearchEnd::kFound: ended = false; return counter;
    case LineSearchEnd::kBrokenOff: ended = false; return 0;
    case LineSearchEnd::kEnd: break;
  }
  return 0;
}

}  // namespace

int32_t SearchFileList(int again) {
  TextFile file;
  bool ended = true;
  int32_t hit = 0;
  if (OpenTextFile(file, ResolvePath(PathFromStart(FileListPath)))) {
    hit = SearchOpenList(file, again, ended);
  }
  // Nothing found says so; the caller still goes to line 0.
  if (ended) WriteText("\a");
  return hit;
}
