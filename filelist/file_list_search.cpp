// Searching the chosen filelist from a line onwards, reached through its page
// index, for a text in the part of each line that the file view shows.
#include "filelist/file_list_search.h"

#include "common/dos_path.h"
#include "common/line_scan.h"
#include "common/page_index.h"
#include "common/start_path.h"
#include "console/console.h"
#include "console/key_wait.h"
#include "filelist/file_list_index.h"

namespace {

constexpr int kShownChars = 80;  // the part of a line that the file view shows

// True when the needle stands in the first 80 characters of the line (its
// line feed included when it lies within them). The line buffer holds at
// least 80 bytes; all 80 are upper-cased, a fixed count the compiler turns
// into a few wide steps, though only the shown part is searched.
bool LineHolds(char* line, int length, const SearchNeedle& needle) {
  UpperCaseBytes(line, kShownChars);
  return HoldsNeedle(line, length < kShownChars ? size_t(length) : size_t(kShownChars), needle);
}

}  // namespace

int32_t SearchFileList(const char* text, int32_t from) {
  const SearchNeedle needle = MakeSearchNeedle(text);
  // Only lines that hold the needle's rarest bytes, in either case, are
  // looked at closely.
  const LineSieve sieve = RarestByteSieve(needle.text, needle.length);
  auto holds = [&needle](char* line, int length, int32_t) { return LineHolds(line, length, needle); };
  // The queue directory is current while the screen runs; a list path
  // relative to the start directory still names the chosen list.
  const LinesFound found = SearchLines(ResolvePath(PathFromStart(FileListPath)), FileListIndex.pages,
                                       from, sieve, holds, EscPressed);
  // Nothing found says so; the caller still goes to line 0.
  if (found.end == LineSearchEnd::kEnd) WriteText("\a");
  return found.line;
}
