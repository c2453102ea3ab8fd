// The queue entry file of the destination node in the mailer's queue
// directory: its name, and reading, writing and removing it.
//
// File format (DOS text, every line ends in CR LF when written):
//   poll line     "I P", "C P" or "N P"
//   request line  "I F ", "C F " or "N F " and the request word (a file name
//                 or pattern, optionally "," and a password)
//   kept line     any other line, carried unchanged
// A read takes at most 149 characters; the third character of a line decides
// its kind. The mailer's own files may hold further kinds, which are kept.
#include "queue/queue_entry.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/atomic_file.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/paths.h"
#include "common/start_path.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "queue/entry_privacy.h"
#include "queue/outbound_entry.h"
#include "queue/request_row.h"
#include "queue/try_again.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The QueueEntryName whose file the last ReadQueueEntry found but could not
// read; empty when it read the file or found none.
std::string unreadableEntry;

// Three base-36 digits of a value from 0 to 46655, most significant first.
void PutBase36(char* out, int value) {
  for (int i = 2; i >= 0; --i) {
    out[i] = kDigits[value % 36];
    value /= 36;
  }
}

// The queue directory as a whole path: a relative setting counts from the
// start directory, so a second change into it still finds it.
std::string QueueDirectoryPath() {
  return QueueDirectory.empty() ? StartDirectory : PathFromStart(QueueDirectory);
}

// The queue entry file as a whole path, for messages.
std::string QueueEntryPath() { return ResolvePath(JoinPath(QueueDirectoryPath(), QueueEntryName)); }

// A message stands on a row of its own: after text on the cursor's row (an
// answer such as "Ja", or the status line under the request screen's views)
// it begins on the next row.
void BeginOwnRow() {
  const std::string row = ScreenRowText(ScreenCursorRow());
  if (CursorColumn() != 1 || row.find_first_not_of(' ') != std::string::npos) WriteText("\r\n");
}

// A queue message on a row of its own, "Weiter mit Taste..." and the key wait.
void ShowQueueMessage(const char* format, const char* value) {
  BeginOwnRow();
  ShowMessageAndWait(format, value);
}

// Says, on rows of their own, that the queue entry could not be written, with
// its whole path and the cause, and asks whether to try again; true for J.
bool AskToWriteAgain(int cause) {
  BeginOwnRow();
  SetTextColor(12);
  WriteText(Cp437Text("Fehler beim Öffnen von "));
  for (char c : QueueEntryPath()) WriteGlyph(static_cast<uint8_t>(c));
  WriteText("\r\n%s\r\n", Cp437Text(FileErrorText(cause)));
  return AskToTryAgain();
}

// A queue entry that exists but cannot be read: says so and keeps it from
// being written or removed until the next read; the lists stay empty.
// Returns 0, the request rows placed.
int RefuseUnreadableEntry() {
  BlankRequestRows();
  KeptQueueLines.clear();
  unreadableEntry = QueueEntryName;
  ShowQueueMessage("Fehler beim Lesen von %s", QueueEntryName);
  return 0;
}

// Fills the poll row with the priority for the line's first character.
void PutPollRow(char letter) {
  FillRequestRow(RequestList[0], kPollWord, sizeof kPollWord - 1, PriorityWord(letter));
}

// Fills request row `row` with a word and the priority for the line's first
// character.
void PutRequestRow(int row, const std::string& word, char letter) {
  FillRequestRow(RequestList[row], word.data(), word.size(), PriorityWord(letter));
}

// The request word of a line: from its fifth character up to the first blank
// or the line end.
std::string RequestWord(const std::string& line) {
  if (line.size() <= 4) return std::string();
  size_t end = line.find_first_of(" \n", 4);
  if (end == std::string::npos) end = line.size();
  return line.substr(4, end - 4);
}

// True when a request word fits a request row and comes back unchanged: not
// empty (a blank column 0 would end the list), at most 29 characters, no
// zero byte.
bool WordFitsRow(const std::string& word) {
  return !word.empty() && word.size() <= size_t(kRequestWordEnd) &&
         word.find('\0') == std::string::npos;
}

// What became of the line whose pieces are being read.
enum class LineFate { kPlaced, kKept };

// Places one line (or the first piece of a long one) read from the file;
// returns what became of it. `placed` counts the request rows filled.
LineFate PlaceLine(const std::string& line, int& placed, bool& overflowed) {
  char kind = line.size() >= 3 ? line[2] : '\0';
  if (kind == 'P' && !overflowed) {
    PutPollRow(line[0]);
    return LineFate::kPlaced;
  }
  if (kind == 'F' && !overflowed) {
    std::string word = RequestWord(line);
    if (!WordFitsRow(word)) return LineFate::kKept;
    if (placed == kMaxRequests) {
      ShowQueueMessage(Cp437Text("Zu viele Einträge!"), "");
      overflowed = true;
      return LineFate::kKept;
    }
    ++placed;
    PutRequestRow(placed, word, line[0]);
    return LineFate::kPlaced;
  }
  return LineFate::kKept;
}

// The line as the file receives it: a line end read as LF goes out as CR LF;
// a piece of a longer line has none and is joined to the next piece.
void AppendKeptLine(std::string& content, const std::string& kept) {
  if (!kept.empty() && kept.back() == '\n') {
    content.append(kept, 0, kept.size() - 1);
    content += "\r\n";
  } else {
    content += kept;
  }
}

// The complete file as the writer emits it.
std::string BuildQueueFileContent() {
  std::string content;
  if (RequestList[0][0] == 'P') {
    content += PriorityLetter(RequestList[0]);
    content += " P\r\n";
  }
  for (int row = 1; row <= kMaxRequests; ++row) {
    const char* text = RequestList[row];
    if (text[0] == ' ' || text[0] == '\0') break;
    content += PriorityLetter(text);
    content += " F ";
    content.append(text, size_t(RequestWordLength(text)));
    content += "\r\n";
  }
  for (const std::string& kept : KeptQueueLines) AppendKeptLine(content, kept);
  return content;
}

// True when a request word asks for the node's filelist (with or without a
// password).
bool IsFileListWord(const std::string& word) {
  return word == kFileListWord || word.rfind(std::string(kFileListWord) + ",", 0) == 0;
}

// Raises an existing FILES request row to Immediate; false when there is none.
bool RaiseFileListRow(int rows) {
  bool found = false;
  for (int row = 1; row <= rows; ++row) {
    std::string word(RequestList[row], size_t(RequestWordLength(RequestList[row])));
    if (!IsFileListWord(word)) continue;
    SetRowPriority(RequestList[row], kImmediateWord);
    found = true;
  }
  return found;
}

// Raises a FILES request line among the kept lines (one that did not fit the
// list) to Immediate; false when there is none. Only entries that begin a
// line are looked at.
bool RaiseFileListKeptLine() {
  bool startsLine = true;
  bool found = false;
  for (std::string& kept : KeptQueueLines) {
    if (startsLine && kept.size() >= 3 && kept[2] == 'F' && IsFileListWord(RequestWord(kept))) {
      kept[0] = 'I';
      found = true;
    }
    startsLine = !kept.empty() && kept.back() == '\n';
  }
  return found;
}

}  // namespace

void MakeQueueEntryName(int16_t zone, int16_t net, int16_t node) {
  if (OutboundActive()) return MakeOutboundEntryName(zone, net, node);
  // Addresses from 0 to 32767 give "Q-" and plain digits. A negative number
  // is written as its magnitude (1 to 32768, at most "PA8"), and the second
  // character names which numbers are negative: "1" + 1 for the zone, + 2 for
  // the net, + 4 for the node. So every address has its own name, and none
  // that holds a negative number meets the name of a real node.
  int values[3] = {zone, net, node};
  int signs = 0;
  for (int i = 0; i < 3; ++i) {
    if (values[i] < 0) {
      signs |= 1 << i;
      values[i] = -values[i];
    }
  }
  QueueEntryName[0] = 'Q';
  QueueEntryName[1] = signs == 0 ? '-' : char('0' + signs);
  PutBase36(QueueEntryName + 2, values[0]);
  PutBase36(QueueEntryName + 5, values[1]);
  QueueEntryName[8] = '.';
  PutBase36(QueueEntryName + 9, values[2]);
  QueueEntryName[12] = '\0';
}

bool EnterQueueDirectory() {
  SelectDrive(QueueDrive.c_str());
  return ChangeDirectory(QueueDirectoryPath());
}

bool QueueEntryUnreadable() { return !unreadableEntry.empty() && unreadableEntry == QueueEntryName; }

int ReadQueueEntry() {
  KeptQueueLines.clear();
  unreadableEntry.clear();
  if (OutboundActive()) return ReadOutboundEntry();
  errno = 0;
  if (!EnterQueueDirectory()) {
    // No queue directory holds no entry; one that cannot be entered may.
    return errno == ENOENT || errno == ENOTDIR ? 0 : RefuseUnreadableEntry();
  }
  TextFile file;
  // Only a file that is not there is no entry; a FIFO, device or directory in
  // its place, or a file over kLargestQueueFile bytes, cannot be read.
  if (!OpenRegularTextFile(file, ResolvePath(QueueEntryName), kLargestQueueFile)) {
    return errno == ENOENT ? 0 : RefuseUnreadableEntry();
  }
  char buffer[kShortLineChars + 1];
  int placed = 0;
  bool overflowed = false;
  bool continuing = false;  // the previous piece had no line end
  LineFate fate = LineFate::kKept;
  int length;
  while ((length = ReadTextLine(file, buffer, kShortLineChars)) > 0) {
    std::string line(buffer, size_t(length));
    // A piece that continues a long line shares its first piece's fate: the
    // rest of a kept line is kept, so it goes back whole; the rest of a poll
    // or request line lies beyond its first blank, where the line ends anyway.
    if (!continuing) fate = PlaceLine(line, placed, overflowed);
    if (fate == LineFate::kKept) KeptQueueLines.push_back(line);
    continuing = line.back() != '\n';
  }
  // A read error ends the text as the file's end does: only a file read up
  // to its end or to a Ctrl-Z was read whole.
  const bool whole = file.ctrlZ || TextFilePosition(file) >= TextFileSize(file);
  CloseTextFile(file);
  return whole ? placed : RefuseUnreadableEntry();
}

int WriteQueueEntry() {
  if (OutboundActive()) return WriteOutboundEntry();
  if (QueueEntryUnreadable()) return 1;
  const std::string content = BuildQueueFileContent();
  for (;;) {
    errno = 0;
    if (EnterQueueDirectory() &&
        ReplaceFileAtomically(ResolvePath(QueueEntryName), content, ReadersOfQueueEntry(content))) {
      return 0;
    }
    if (!AskToWriteAgain(errno)) return 1;
  }
}

void RemoveQueueEntry() {
  if (OutboundActive()) {
    RemoveOutboundEntry();
    return;
  }
  // Outside the queue directory a file of that name belongs to someone else.
  if (QueueEntryUnreadable() || !EnterQueueDirectory()) return;
  unlink(ResolvePath(QueueEntryName).c_str());
}

int WriteFileListRequest() {
  if (OutboundActive()) return RequestFilesFromOutbound();
  BlankRequestRows();
  int rows = ReadQueueEntry();
  if (QueueEntryUnreadable()) return 1;
  if (!RaiseFileListRow(rows) && !RaiseFileListKeptLine()) {
    if (rows < kMaxRequests) {
      ++rows;
      PutRequestRow(rows, kFileListWord, 'I');
    } else {
      // The list is full: the request goes in as a line of its own ahead of
      // the other kept lines, right after the request lines.
      KeptQueueLines.insert(KeptQueueLines.begin(), "I F FILES\n");
    }
  }
  RequestCount = int16_t(rows);
  return WriteQueueEntry();
}
