// The queue directory viewer: every queue entry file of the mailer's queue
// directory, one header line per file and one entry line per line read.
//
// Header line (columns 1-based): address from 1, date dd.mm.yy at 20-27, time
// hh:mm at 32-36, size ending at 50, name at 53-64, "Gelöscht" at 67-74.
// Entry line: ditto mark at 5, priority word at 20-28, kind word from 32, the
// parameter of F, R and T lines from 53.
// The listing pauses whenever the screen is full, so no row scrolls off the
// top before the user has seen it.
#include "queue/queue_viewer.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/line_reader.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/key_wait.h"
#include "queue/outbound_entry.h"
#include "queue/outbound_viewer.h"
#include "queue/queue_entry.h"
#include "queue/request_row.h"

namespace {

constexpr char kQueuePattern[] = "Q?00????.???";
constexpr size_t kLineWidth = 79;
constexpr size_t kParameterColumn = 52;  // 0-based: column 53
constexpr char kPausePrompt[] = "Weiter mit beliebiger Taste, Esc beendet";
constexpr int kRowsPerPage = kScreenRows - 1;  // the bottom row is left for the prompt

// The state of one listing by QueueViewer.
struct Listing {
  bool paging = false;     // set only while QueueViewer lists
  int rowsSincePause = 0;  // rows written since the user last saw the screen
  bool stopped = false;    // the user ended the listing with Esc
};
Listing listing;

// The value of one base-36 digit, or -1.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

// Puts text into line from a 0-based column on.
void PutField(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

std::string TwoDigits(int value) {
  char text[8];
  snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// The priority word the listing shows for a line's first character: the
// request rows' words and the mailer's Hold; nullptr for any other letter.
const char* PriorityWordOf(char letter) {
  switch (letter) {
    case 'I': return kImmediateWord;
    case 'C': return kCrashWord;
    case 'H': return "Hold     ";
    case 'N': return kNormalWord;
    default: return nullptr;
  }
}

// The kind word the listing shows for a line's third character; nullptr for
// a kind it does not name.
const char* KindWordOf(char letter) {
  switch (letter) {
    case 'P': return kPollWord;
    case 'F': return "File-Request";
    case 'R': return "AREAFIX-Request";
    case 'T': return "File-Transfer";
    default: return nullptr;
  }
}

// The parameter of an F, R or T line: from its fifth character up to the
// first blank, with every character after the first comma as an asterisk.
std::string ParameterOf(const char* line, size_t length) {
  std::string parameter;
  bool hidden = false;
  for (size_t i = 4; i < length && line[i] != ' '; ++i) {
    parameter += hidden ? '*' : line[i];
    if (line[i] == ',') hidden = true;
  }
  return parameter;
}

// Which numbers of a name are negative: FLOX names such an address with "1"
// to "7" as its second character (1 the zone, 2 the net, 4 the node).
int NegativeNumbers(char state) { return state >= '1' && state <= '7' ? state - '0' : 0; }

// A number of the name in decimal, with its sign when the name marks it
// negative.
std::string NumberText(const char* digits, bool negative) {
  const int value = DecodeQueueNumber(digits);
  return (negative && value != 0 ? "-" : "") + std::to_string(value);
}

// Rows that a line of `length` characters and its line break take.
int RowsOf(size_t length) { return int(length / kScreenColumns) + 1; }

// Shows the prompt on the cursor's row and waits for a key (an extended key
// is taken whole); the prompt is blanked again. False for Esc.
bool PauseListing() {
  const int row = CursorRow();
  SetTextColor(7);
  WriteText("%s", kPausePrompt);
  const int key = WaitForAnyKey();
  MoveCursor(1, row);
  WriteText("%s", std::string(sizeof kPausePrompt - 1, ' ').c_str());
  MoveCursor(1, row);
  return key != kKeyEsc;
}

// Makes room for `rows` more rows: while the screen holds rows the user has
// not seen, the listing pauses before one would scroll off the top. False
// once the user has ended the listing.
bool MakeRoom(int rows) {
  if (!listing.paging) return true;
  if (listing.stopped) return false;
  if (listing.rowsSincePause + rows > kRowsPerPage) {
    if (!PauseListing()) {
      listing.stopped = true;
      return false;
    }
    listing.rowsSincePause = 0;
  }
  listing.rowsSincePause += rows;
  return true;
}

// Writes a line built from file and directory bytes in a colour, each byte as
// its glyph (so a control byte never acts), then a line break. False when the
// listing has ended.
bool ShowLine(const std::string& line, int color) {
  if (!MakeRoom(RowsOf(line.size()))) return false;
  SetTextColor(color);
  for (char c : line) WriteGlyph(static_cast<uint8_t>(c));
  WriteText("\r\n");
  return true;
}

// Opens a found queue entry file without blocking; false when it cannot be
// opened or is no longer a regular file (a FIFO put in its place).
bool OpenQueueFile(TextFile& file, const std::string& name) {
  if (!OpenTextFile(file, ResolvePath(name))) return false;
  struct stat st;
  if (fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode)) return true;
  CloseTextFile(file);
  return false;
}

}  // namespace

int DecodeQueueNumber(const char* digits) {
  int value = 0;
  for (int i = 0; i < 3; ++i) {
    int digit = DigitValue(digits[i]);
    if (digit < 0) return 0;
    value = value * 36 + digit;
  }
  return value;
}

std::string BuildQueueHeaderLine(const std::string& name, const FileStamp& stamp) {
  std::string fullName = name;
  fullName.resize(12, ' ');
  std::string line(kLineWidth, ' ');
  const int negative = NegativeNumbers(fullName[1]);
  std::string address = NumberText(fullName.data() + 2, negative & 1) + ":" +
                        NumberText(fullName.data() + 5, negative & 2) + "/" +
                        NumberText(fullName.data() + 9, negative & 4);
  PutField(line, 0, address);
  int day = stamp.date & 0x1F;
  int month = (stamp.date >> 5) & 0x0F;
  int year = 1980 + (stamp.date >> 9);
  PutField(line, 19, TwoDigits(day) + "." + TwoDigits(month) + "." + TwoDigits(year));
  PutField(line, 31, TwoDigits(stamp.time >> 11) + ":" + TwoDigits((stamp.time >> 5) & 0x3F));
  std::string size = std::to_string(stamp.size);
  PutField(line, 50 - size.size(), size);
  PutField(line, 52, name.substr(0, 12));
  if (fullName[1] == 'D') {
    line.resize(66);
    PutField(line, 66, Cp437Text("Gelöscht"));
  }
  return line;
}

std::string BuildQueueEntryLine(const char* line, size_t length) {
  std::string entry(kLineWidth, ' ');
  entry[4] = '"';
  const char* priority = length >= 1 ? PriorityWordOf(line[0]) : nullptr;
  if (priority != nullptr) PutField(entry, 19, priority);
  const char* kind = length >= 3 ? KindWordOf(line[2]) : nullptr;
  if (kind == nullptr) return entry;
  PutField(entry, 31, kind);
  if (line[2] == 'P') return entry;
  entry.resize(kParameterColumn);
  return entry + ParameterOf(line, length);
}

void ListQueueEntry(const FoundFile& found) {
  if (!ShowLine(BuildQueueHeaderLine(found.name, found.stamp), 14)) return;
  TextFile file;
  if (!OpenQueueFile(file, found.name)) {
    if (!ShowLine("Datei kann nicht gelesen werden!", 12)) return;
  } else {
    char buffer[kShortLineChars + 1];
    int length;
    while ((length = ReadTextLine(file, buffer, kShortLineChars)) > 0) {
      if (buffer[length - 1] == '\n') --length;
      if (!ShowLine(BuildQueueEntryLine(buffer, size_t(length)), 11)) break;
    }
    CloseTextFile(file);
  }
  if (MakeRoom(1)) WriteText("\n");
}

void QueueViewer() {
  if (OutboundActive()) return OutboundViewer();
  bool entered = EnterQueueDirectory();
  SetFullScreenWindow();
  SetBackgroundColor(0);
  ClearWindow();
  SetTextColor(12);
  WriteText(Cp437Text("E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S\r\n\r\n"));
  if (!entered) {
    // Searching whatever directory is current would list another
    // directory's files as the queue.
    WriteText(Cp437Text("Das Queue-Verzeichnis kann nicht geöffnet werden!\r\n"));
    return;
  }
  listing = Listing{true, 2, false};  // the heading and its empty row
  for (const FoundFile& found : FindFiles(kQueuePattern)) {
    ListQueueEntry(found);
    if (listing.stopped) break;
  }
  listing.paging = false;
}
