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

#include <cstdio>
#include <cstring>
#include <string>

#include "common/address.h"
#include "common/dos_path.h"
#include "common/line_reader.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/messages.h"
#include "queue/dbridge_entry.h"
#include "queue/listing.h"
#include "queue/outbound_viewer.h"
#include "queue/priority.h"
#include "queue/queue.h"
#include "queue/request_row.h"

namespace {

constexpr char kQueuePattern[] = "Q?00????.???";

// The value of one base-36 digit, or -1.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

// The priority word the listing shows for a line's first character: the
// request rows' words and the mailer's Hold; nullptr for any other letter.
const char* PriorityWordOf(char letter) {
  const Priority* priority = QueuePriority(letter);
  return priority != nullptr ? priority->word : nullptr;
}

// The kind word the listing shows for a line's third character; nullptr for
// a kind it does not name.
const char* KindWordOf(char letter) {
  switch (letter) {
    case 'P': return kPollWord;
    case 'F': return kFileRequestWord;
    case 'R': return "AREAFIX-Request";
    case 'T': return kFileTransferWord;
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

// A number of the name, negative when the name marks it so.
int NameNumber(const char* digits, bool negative) {
  const int value = DecodeQueueNumber(digits);
  return negative ? -value : value;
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
  std::string line(kListingWidth, ' ');
  const int negative = NegativeNumbers(fullName[1]);
  std::string address = AddressText(NameNumber(fullName.data() + 2, negative & 1),
                                    NameNumber(fullName.data() + 5, negative & 2),
                                    NameNumber(fullName.data() + 9, negative & 4));
  PutField(line, 0, address);
  PutStampFields(line, stamp);
  std::string size = std::to_string(stamp.size);
  PutField(line, kListingFieldEnd - size.size(), size);
  PutField(line, kListingName, name.substr(0, 12));
  if (fullName[1] == 'D') {
    line.resize(66);
    PutField(line, 66, Cp437Text("Gelöscht"));
  }
  return line;
}

std::string BuildQueueEntryLine(const char* line, size_t length) {
  const char* priority = length >= 1 ? PriorityWordOf(line[0]) : nullptr;
  const char* kind = length >= 3 ? KindWordOf(line[2]) : nullptr;
  std::string entry = EntryLineStart(priority, kind);
  if (kind == nullptr || line[2] == 'P') return entry;
  return WithParameter(entry, ParameterOf(line, length));
}

void ListQueueEntry(const FoundFile& found) {
  if (!ShowListingLine(BuildQueueHeaderLine(found.name, found.stamp), 14)) return;
  TextFile file;
  // A FIFO put in the found file's place is not read.
  if (!OpenRegularTextFile(file, ResolvePath(found.name))) {
    if (!ShowListingLine(kFileUnreadable, 12)) return;
  } else {
    char buffer[kShortLineChars + 1];
    int length;
    while ((length = ReadTextLine(file, buffer, kShortLineChars)) > 0) {
      if (buffer[length - 1] == '\n') --length;
      if (!ShowListingLine(BuildQueueEntryLine(buffer, size_t(length)), 11)) break;
    }
  }
  ShowListingGap();
}

void QueueViewer() {
  if (ActiveQueueFormat() == QueueFormat::kOutbound) return OutboundViewer();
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
  BeginPagedListing(2);  // the heading and its empty row
  for (const FoundFile& found : FindFiles(kQueuePattern)) {
    ListQueueEntry(found);
    if (ListingStopped()) break;
  }
  EndPagedListing();
}
