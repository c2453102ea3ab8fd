// Nodelist lines as fixed-column display rows (NodeRow), and the search of
// the nodelist through those rows.
#include "nodelist/node_line.h"

#include <cstring>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/paths.h"
#include "common/text.h"
#include "console/console.h"
#include "nodelist/node_index.h"

namespace {

// NodeRow layout, positions counted from 0.
constexpr int kRowChars = 206;
constexpr int kCommentChars = 80;
constexpr int kAddressChars = 15;
constexpr int kKeywordColumn = 13;
constexpr int kKeywordChars = 6;
constexpr int kSlotChars = 42;
constexpr int kSlotColumns[4] = {22, 80, 122, 164};
constexpr int kFileListColumn = 67;
// The net of a line that no NetRecord governs: before the first net line,
// or under a net line whose number gives no address.
constexpr char kUnknownNet[] = "?:?/";

char nodeRow[kRowChars + 1];

// A field of the line: where it starts and how many characters it has.
struct Field {
  const char* text;
  int length;
};

bool EndsField(char c) { return c == ',' || c == '\n' || c == '\0'; }

// The field that starts at p, up to the next comma or the end of the line;
// p moves past that comma, or stays at the end of the line.
Field TakeField(const char*& p) {
  Field field{p, 0};
  while (!EndsField(p[field.length])) ++field.length;
  p += field.length;
  if (*p == ',') ++p;
  return field;
}

// The rest of the line up to its line feed.
Field TakeRest(const char* p) {
  Field field{p, 0};
  while (p[field.length] != '\n' && p[field.length] != '\0') ++field.length;
  return field;
}

// The text of the net that governs the line: the last NetRecord whose line
// number is not greater than the line's (records stand in rising line order).
const char* GoverningNet(int32_t lineNumber) {
  int count = NodeIndex.NetCount < kMaxNetRecords ? NodeIndex.NetCount : kMaxNetRecords;
  if (NodeIndex.NetTable == nullptr || count == 0) return kUnknownNet;
  const NetRecord* table = NodeIndex.NetTable;
  if (table[0].line > lineNumber) return kUnknownNet;
  int low = 0, high = count;  // table[low].line <= lineNumber < table[high].line
  while (high - low > 1) {
    int middle = low + (high - low) / 2;
    if (table[middle].line <= lineNumber) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return table[low].net[0] == '\0' ? kUnknownNet : table[low].net;
}

// The first BoxTable entry whose address text is this one; -1 when none.
int FindBoxEntry(const char* address, int length) {
  if (length >= int(sizeof BoxTable[0].address)) return -1;
  int count = BoxCount < kMaxBoxEntries ? BoxCount : kMaxBoxEntries;
  for (int i = 0; i < count; ++i) {
    const char* entry = BoxTable[i].address;
    if (entry[0] == address[0] && std::memcmp(entry, address, size_t(length) + 1) == 0) return i;
  }
  return -1;
}

// Writes a field into a display slot, at most 42 characters, underscores
// as blanks.
void PutSlot(int column, const Field& field) {
  int length = field.length < kSlotChars ? field.length : kSlotChars;
  char* out = nodeRow + column;
  for (int i = 0; i < length; ++i) out[i] = field.text[i] == '_' ? ' ' : field.text[i];
}

// A comment row: the line's first 80 characters up to its line feed,
// nothing converted, blanks up to column 79 and the zero byte at 80.
int FormatCommentRow(const char* line) {
  for (int i = 0; i < kCommentChars && line[i] != '\n' && line[i] != '\0'; ++i) {
    nodeRow[i] = line[i];
  }
  nodeRow[kCommentChars] = '\0';
  return kCommentChars;
}

// A data row over the blank NodeRow; the line holds at least one comma.
int FormatDataRow(const char* line, int32_t lineNumber, int mode) {
  const char* p = line;
  Field keyword = TakeField(p);
  bool netLine = NetKeywordLength(line) != 0;

  char address[32];
  const char* net = GoverningNet(lineNumber);
  size_t netLength = std::strlen(net);
  std::memcpy(address, net, netLength);
  Field number = TakeField(p);
  if (netLine) number = Field{"0", 1};
  int addressLength = int(netLength) + (number.length < 16 ? number.length : 16);
  std::memcpy(address + netLength, number.text, size_t(addressLength) - netLength);
  if (addressLength > kAddressChars) addressLength = kAddressChars;
  address[addressLength] = '\0';

  Field fields[4];
  fields[0] = TakeField(p);  // system name
  fields[1] = TakeField(p);  // location
  fields[2] = TakeField(p);  // sysop name
  fields[3] = TakeRest(p);   // phone, speed and flags

  std::memcpy(nodeRow, address, size_t(addressLength));
  int keywordLength = keyword.length < kKeywordChars ? keyword.length : kKeywordChars;
  std::memcpy(nodeRow + kKeywordColumn, keyword.text, size_t(keywordLength));
  PutSlot(kSlotColumns[0], fields[mode % 4]);
  int entry = FindBoxEntry(address, addressLength);
  if (entry >= 0) {
    const char* name = BoxTable[entry].fileList;
    std::memcpy(nodeRow + kFileListColumn, name, strnlen(name, sizeof BoxTable[entry].fileList - 1));
  }
  for (int slot = 1; slot < 4; ++slot) PutSlot(kSlotColumns[slot], fields[(mode + slot) % 4]);
  return kRowChars;
}

// Fills the NodeRow; returns the number of characters before its zero byte.
// Lines that begin with ";" or a blank are comment rows; so is every line
// without a comma (an empty line gives a blank row), which has no fields.
int FormatRow(const char* line, int32_t lineNumber, int mode) {
  if (mode < 0 || mode > 3) mode = 0;
  std::memset(nodeRow, ' ', kRowChars);
  nodeRow[kRowChars] = '\0';
  if (line[0] == ';' || line[0] == ' ') return FormatCommentRow(line);
  const char* comma = line;
  while (!EndsField(*comma)) ++comma;
  if (*comma != ',') return FormatCommentRow(line);
  return FormatDataRow(line, lineNumber, mode);
}

// True when the user pressed Esc; any other key is taken and dropped, and so
// is everything typed ahead.
bool EscPressed() {
  if (!KeyWaiting()) return false;
  KeyPair key = ReadKeyPair();
  FlushKeys();
  return key.character == kKeyEsc;
}

// Positions the file at line start through the page index; false when the
// index does not cover that line or the file is shorter than it says.
bool SeekToLine(TextFile& file, int32_t start, char* line) {
  const PageIndex& pages = NodeIndex.NodelistPages;
  int32_t page = start / kPageLines;
  if (page >= pages.PageCount || page >= kMaxPages) return false;
  if (!SeekTextFile(file, pages.PageOffsets[page])) return false;
  for (int32_t skip = start % kPageLines; skip > 0; --skip) {
    if (ReadTextLine(file, line, kListLineChars) == 0) return false;
  }
  return true;
}

// The search on the open nodelist: the hit's line number, or 0. Lines after
// LastLine cannot be shown, so the search ends there.
int32_t SearchOpenNodelist(TextFile& file, int again) {
  const PageIndex& pages = NodeIndex.NodelistPages;
  char line[kListLineChars + 1];
  int32_t counter = NodeSearchHit < 0 ? 0 : NodeSearchHit;
  if (counter > pages.LastLine || !SeekToLine(file, counter, line)) return 0;
  if (again != 0) {
    if (ReadTextLine(file, line, kListLineChars) == 0) return 0;
    ++counter;
  }
  char needle[sizeof NodeSearchText];
  size_t needleLength = CopyText(needle, NodeSearchText, sizeof needle - 1);
  UpperCaseText(needle);
  for (; counter <= pages.LastLine; ++counter) {
    if (ReadTextLine(file, line, kListLineChars) == 0) return 0;
    UpperCaseText(line);
    int rowLength = FormatRow(line, counter, NodeDisplayMode);
    if (needleLength == 0 || memmem(nodeRow, size_t(rowLength), needle, needleLength) != nullptr) {
      return counter;
    }
    if (EscPressed()) return 0;
  }
  return 0;
}

}  // namespace

const char* FormatNodeLine(const char* line, int32_t lineNumber, int mode) {
  FormatRow(line == nullptr ? "" : line, lineNumber, mode);
  return nodeRow;
}

int32_t SearchNodelist(int again) {
  if (!NodelistAvailable) return 0;
  TextFile file;
  if (!OpenTextFile(file, ResolvePath(NodelistFile))) return 0;
  int32_t hit = SearchOpenNodelist(file, again);
  CloseTextFile(file);
  return hit;
}
