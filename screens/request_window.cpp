// Placing and loading the request screen's window over the filelist, and the
// title rows of its two views.
#include "screens/request_window.h"

#include <cstring>
#include <string>

#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/page_index.h"
#include "common/start_path.h"
#include "console/cp437.h"
#include "filelist/file_list_index.h"
#include "queue/request_list.h"
#include "screens/text_window.h"
#include "screens/window_place.h"

namespace {

constexpr int kShownColumns = 80;

// Pads the title with blanks to column, unless it already reaches past it,
// then appends the text.
void AppendField(std::string& title, size_t column, const std::string& text) {
  if (title.size() < column) title.resize(column, ' ');
  title += text;
}

void FinishTitle(char out[81], std::string title) {
  title.resize(kShownColumns, ' ');
  std::memcpy(out, title.data(), kShownColumns);
  out[kShownColumns] = '\0';
}

// Copies one line as read into a TextWindow row: its characters up to the line
// feed, at most 80, as they are, then blanks up to column 79.
void FillWindowRow(char* row, const char* line, int length) {
  int c = 0;
  for (; c < length && c < kShownColumns && line[c] != '\n'; ++c) row[c] = line[c];
  std::memset(row + c, ' ', kShownColumns - c);
}

}  // namespace

void LoadTextWindow(int32_t windowTop) {
  if (windowTop < 0) windowTop = 0;
  // A load starts from blank rows: a row that no line fills (the list ends,
  // was cut short since it was indexed, or cannot be read at all) shows
  // nothing rather than a line of another place as if it stood there. F9
  // can put a shorter list in place of the one shown, so rows past the end
  // may hold lines of the list before.
  BlankTextWindow();
  TextFile file;
  // The queue directory is current while the screen runs; a list path
  // relative to the start directory still names the chosen list.
  if (!OpenTextFile(file, ResolvePath(PathFromStart(FileListPath)))) return;
  // A top beyond the last indexed page is reached from the last page.
  if (!SeekToLine(file, FileListIndex.pages, windowTop, PageReach::kBeyondLastPage)) return;
  char line[kListLineChars + 1];
  for (int r = 0; r < kWindowRows; ++r) {
    const int length = ReadTextLine(file, line, kListLineChars);
    if (length == 0) break;
    FillWindowRow(TextWindow[r], line, length);
  }
}

void BuildFileViewTitle(char title[81], const char* selectedFile) {
  std::string text = Cp437Text("Zieladresse: ");
  text += TargetAddress.text;
  AppendField(text, 25, SelectedList);
  if (selectedFile[0] != '\0') AppendField(text, 40, std::string(Cp437Text("Ausgewählt: ")) + selectedFile);
  AppendField(text, 75, std::to_string(RequestCount));
  FinishTitle(title, text);
}

void BuildListViewTitle(char title[81]) {
  std::string text = Cp437Text("Zieladresse: ");
  text += TargetAddress.text;
  AppendField(text, 25, std::string(Cp437Text("Queue-Eintrag: ")) + QueueEntryName);
  AppendField(text, 75, std::to_string(RequestCount));
  FinishTitle(title, text);
}
