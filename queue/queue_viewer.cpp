// The queue directory viewer: every queue entry file of the mailer's queue
// directory, one header line per file and one entry line per line read.
//
// Header line (columns 1-based): address from 1, date dd.mm.yy at 20-27, time
// hh:mm at 32-36, size ending at 50, name at 53-64, "Gelöscht" at 67-74.
// Entry line: ditto mark at 5, priority word at 20-28, kind word from 32, the
// parameter of F, R and T lines from 53.
#include "queue/queue_viewer.h"

#include <cstdio>
#include <cstring>

#include "common/line_reader.h"
#include "console/console.h"
#include "console/cp437.h"
#include "queue/outbound_entry.h"
#include "queue/outbound_viewer.h"
#include "queue/queue_entry.h"

namespace {

constexpr char kQueuePattern[] = "Q?00????.???";
constexpr size_t kLineWidth = 79;
constexpr size_t kParameterColumn = 52;  // 0-based: column 53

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

const char* PriorityWordOf(char letter) {
  switch (letter) {
    case 'I': return "Immediate";
    case 'C': return "Crash    ";
    case 'H': return "Hold     ";
    case 'N': return "Normal   ";
    default: return nullptr;
  }
}

const char* KindWordOf(char letter) {
  switch (letter) {
    case 'P': return "Pollen   ";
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

// Writes a line built from file and directory bytes, each as its glyph (so a
// control byte never acts), then a line break.
void WriteLine(const std::string& line) {
  for (char c : line) WriteGlyph(static_cast<uint8_t>(c));
  WriteText("\r\n");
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
  std::string address = std::to_string(DecodeQueueNumber(fullName.data() + 2)) + ":" +
                        std::to_string(DecodeQueueNumber(fullName.data() + 5)) + "/" +
                        std::to_string(DecodeQueueNumber(fullName.data() + 9));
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
  SetTextColor(14);
  WriteLine(BuildQueueHeaderLine(found.name, found.stamp));
  TextFile file;
  if (!OpenTextFile(file, ResolvePath(found.name))) {
    SetTextColor(12);
    WriteText("Datei kann nicht gelesen werden!\r\n");
  } else {
    char buffer[kShortLineChars + 1];
    int length;
    while ((length = ReadTextLine(file, buffer, kShortLineChars)) > 0) {
      if (buffer[length - 1] == '\n') --length;
      SetTextColor(11);
      WriteLine(BuildQueueEntryLine(buffer, size_t(length)));
    }
    CloseTextFile(file);
  }
  WriteText("\n");
}

void QueueViewer() {
  if (OutboundActive()) return OutboundViewer();
  bool entered = EnterQueueDirectory();
  SetWindow(1, 1, kScreenColumns, kScreenRows);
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
  for (const FoundFile& found : FindFiles(kQueuePattern)) ListQueueEntry(found);
}
