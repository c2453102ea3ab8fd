// Nodelist lines as fixed-column display rows (NodeRow), and the search of
// the nodelist through those rows.
//
// - A line before the first Zone, Region or Host line, or under one whose
//   number gives no address, has no net: its address shows "?:?/" and the
//   node number, so the row is never taken for a node row.
// - A line that begins with neither ";" nor a blank but holds no comma (an
//   empty line, a stray "12345 text") has no fields: it is a comment row, so
//   it is never taken for a node even when it begins with a digit.
// - The search covers the lines the index covers (0 to LastLine), the only
//   ones the nodelist view can show. A nodelist that cannot be opened gives 0.
//   A search that finds nothing rings the bell (Esc does not).
// - The search makes rows only of the lines that hold the search text's
//   rarest byte which a row cannot show without its line holding it (not a
//   blank, digit, ":", "/", "?" or a byte of a BoxTable filelist name); a
//   text of those bytes alone makes a row of every line.
#include "nodelist/node_line.h"

#include <cstring>
#include <string>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/line_scan.h"
#include "common/page_index.h"
#include "common/paths.h"
#include "common/text.h"
#include "console/console.h"
#include "console/key_wait.h"
#include "nodelist/node_index.h"
#include "nodelist/text_hash.h"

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

// The field that starts at p, up to the next comma or the end of the line;
// p moves past that comma, or to the end of the line.
Field TakeField(const char*& p, const char* end) {
  const char* comma = static_cast<const char*>(std::memchr(p, ',', size_t(end - p)));
  Field field{p, int((comma != nullptr ? comma : end) - p)};
  p = comma != nullptr ? comma + 1 : end;
  return field;
}

// Where the line's text ends: at its line feed or its zero byte.
const char* LineEnd(const char* line) {
  size_t length = std::strlen(line);
  const char* feed = static_cast<const char*>(std::memchr(line, '\n', length));
  return feed != nullptr ? feed : line + length;
}

// The NetRecord found last: rows are mostly made for lines in file order, so
// the next line's net is most often the same one or the next.
int lastNet = 0;

// True when record i governs the line: its line number is not greater than
// the line's and the next record's is.
bool Governs(const NetRecord* table, int count, int i, int32_t lineNumber) {
  return i < count && table[i].line <= lineNumber && (i + 1 == count || table[i + 1].line > lineNumber);
}

// The text of the net that governs the line: the last NetRecord whose line
// number is not greater than the line's (records stand in rising line order).
const char* GoverningNet(int32_t lineNumber) {
  int count = NodeIndex.NetCount < kMaxNetRecords ? NodeIndex.NetCount : kMaxNetRecords;
  if (NodeIndex.NetTable == nullptr || count == 0) return kUnknownNet;
  const NetRecord* table = NodeIndex.NetTable;
  if (table[0].line > lineNumber) return kUnknownNet;
  if (!Governs(table, count, lastNet, lineNumber)) {
    if (Governs(table, count, lastNet + 1, lineNumber)) {
      ++lastNet;
    } else {
      int low = 0, high = count;  // table[low].line <= lineNumber < table[high].line
      while (high - low > 1) {
        int middle = low + (high - low) / 2;
        if (table[middle].line <= lineNumber) {
          low = middle;
        } else {
          high = middle;
        }
      }
      lastNet = low;
    }
  }
  return table[lastNet].net[0] == '\0' ? kUnknownNet : table[lastNet].net;
}

// A search formats every line of the nodelist, and each row looks for its
// address in the BoxTable: the search hashes the addresses first.
TextHashTable boxAddresses;

// The address text of BoxTable entry i; nullptr when it has no zero byte.
const char* BoxAddress(int i, size_t& length) {
  const char* address = BoxTable[i].address;
  length = strnlen(address, sizeof BoxTable[i].address);
  return length < sizeof BoxTable[i].address ? address : nullptr;
}

// The first BoxTable entry whose address text is this one; -1 when none.
int FindBoxEntry(const char* address, int length) {
  return FindTextEntry(boxAddresses, BoxEntryCount(), BoxAddress, address, size_t(length));
}

// Writes a field into a display slot, at most 42 characters as they stand;
// TurnUnderscores then makes its underscores blanks.
void PutSlot(int column, const Field& field) {
  int length = field.length < kSlotChars ? field.length : kSlotChars;
  std::memcpy(nodeRow + column, field.text, size_t(length));
}

// Underscores become blanks from column 22 to the end of the row: in the
// display slots, and in the blanks between them. The filelist name (67-78)
// is written afterwards, as it stands. One fixed-length pass, so that the
// compiler can do it eight bytes at a time.
void TurnUnderscores() {
  for (int i = kSlotColumns[0]; i < kRowChars; ++i) nodeRow[i] = nodeRow[i] == '_' ? ' ' : nodeRow[i];
}

// A comment row: the line's first 80 characters up to its line feed,
// nothing converted, blanks up to column 79 and the zero byte at 80.
int FormatCommentRow(const char* line, const char* end) {
  size_t length = size_t(end - line) < size_t(kCommentChars) ? size_t(end - line) : kCommentChars;
  std::memcpy(nodeRow, line, length);
  nodeRow[kCommentChars] = '\0';
  return kCommentChars;
}

// A data row over the blank NodeRow; the line holds at least one comma.
int FormatDataRow(const char* line, const char* end, int32_t lineNumber, int mode) {
  const char* p = line;
  Field keyword = TakeField(p, end);
  bool netLine = NetKeywordLength(line) != 0;

  char address[32];
  const char* net = GoverningNet(lineNumber);
  size_t netLength = std::strlen(net);
  std::memcpy(address, net, netLength);
  Field number = TakeField(p, end);
  if (netLine) number = Field{"0", 1};
  int addressLength = int(netLength) + (number.length < 16 ? number.length : 16);
  std::memcpy(address + netLength, number.text, size_t(addressLength) - netLength);
  if (addressLength > kAddressChars) addressLength = kAddressChars;
  address[addressLength] = '\0';

  Field fields[4];
  fields[0] = TakeField(p, end);   // system name
  fields[1] = TakeField(p, end);   // location
  fields[2] = TakeField(p, end);   // sysop name
  fields[3] = Field{p, int(end - p)};  // phone, speed and flags

  std::memcpy(nodeRow, address, size_t(addressLength));
  int keywordLength = keyword.length < kKeywordChars ? keyword.length : kKeywordChars;
  std::memcpy(nodeRow + kKeywordColumn, keyword.text, size_t(keywordLength));
  for (int slot = 0; slot < 4; ++slot) PutSlot(kSlotColumns[slot], fields[(mode + slot) % 4]);
  TurnUnderscores();
  int entry = FindBoxEntry(address, addressLength);
  if (entry >= 0) {
    const char* name = BoxTable[entry].fileList;
    std::memcpy(nodeRow + kFileListColumn, name, strnlen(name, sizeof BoxTable[entry].fileList - 1));
  }
  return kRowChars;
}

// Fills the NodeRow; returns the number of characters before its zero byte.
// Lines that begin with ";" or a blank are comment rows; so is every line
// without a comma (an empty line gives a blank row), which has no fields.
int FormatRow(const char* line, int32_t lineNumber, int mode) {
  if (mode < 0 || mode > 3) mode = 0;
  std::memset(nodeRow, ' ', kRowChars);
  nodeRow[kRowChars] = '\0';
  const char* end = LineEnd(line);
  if (line[0] == ';' || line[0] == ' ') return FormatCommentRow(line, end);
  if (std::memchr(line, ',', size_t(end - line)) == nullptr) return FormatCommentRow(line, end);
  return FormatDataRow(line, end, lineNumber, mode);
}

// Bytes a NodeRow shows without the line holding them: blanks (padding,
// and underscores turned into blanks), the digits, ":", "/" and "?" of an
// address, and the filelist names of the BoxTable.
std::string BytesNotFromTheLine() {
  std::string bytes = " 0123456789:/?";
  const int count = BoxEntryCount();
  for (int i = 0; i < count; ++i) {
    const char* name = BoxTable[i].fileList;
    bytes.append(name, strnlen(name, sizeof BoxTable[i].fileList));
  }
  return bytes;
}

// True when the NodeRow of the line holds the needle; the line is
// upper-cased (a-z) first.
bool RowHolds(char* line, int32_t number, const char* needle, size_t needleLength) {
  // All 160 bytes, the ones after the line's zero byte too: a loop of fixed
  // length runs sixteen bytes at a time.
  for (int i = 0; i < kListLineChars; ++i) line[i] = UpperCaseAtoZ(line[i]);
  int rowLength = FormatRow(line, number, NodeDisplayMode);
  return needleLength == 0 || memmem(nodeRow, size_t(rowLength), needle, needleLength) != nullptr;
}

// The search on the open nodelist: the hit's line number, or 0; ended says
// whether the lines ended without a hit (not broken off by Esc). Lines after
// LastLine cannot be shown, so the search ends there.
int32_t SearchOpenNodelist(TextFile& file, int again, bool& ended) {
  const PageIndex& pages = NodeIndex.NodelistPages;
  int32_t counter;
  ended = true;
  if (!SeekSearchStart(file, pages, NodeSearchHit, again != 0, counter)) return 0;
  char needle[sizeof NodeSearchText];
  size_t needleLength = CopyText(needle, NodeSearchText, sizeof needle - 1);
  UpperCaseText(needle);
  // A row can hold the needle only when its line holds the needle's rarest
  // byte that the row never shows of its own; only those lines are made rows.
  const LineSieve sieve = RarestByteSieve(needle, needleLength, BytesNotFromTheLine().c_str());
  auto holds = [&](char* line, int, int32_t number) {
    return RowHolds(line, number, needle, needleLength);
  };
  switch (FindTextLine(file, counter, pages.LastLine, kListLineChars, sieve, holds, EscPressed)) {
    case LineSearchEnd::kFound: ended = false; return counter;
    case LineSearchEnd::kBrokenOff: ended = false; return 0;
    case LineSearchEnd::kEnd: break;
  }
  return 0;
}

}  // namespace

const char* FormatNodeLine(const char* line, int32_t lineNumber, int mode) {
  FormatRow(line == nullptr ? "" : line, lineNumber, mode);
  return nodeRow;
}

bool IsCommentRow(const char* row) { return row[kCommentChars] == '\0'; }

int32_t SearchNodelist(int again) {
  TextFile file;
  bool ended = true;
  int32_t hit = 0;
  if (NodelistAvailable && OpenTextFile(file, ResolvePath(NodelistFile))) {
    FillTextHash(boxAddresses, BoxEntryCount(), BoxAddress);
    hit = SearchOpenNodelist(file, again, ended);
    ClearTextHash(boxAddresses);
  }
  // Nothing found says so; the caller still goes to line 0.
  if (ended) WriteText("\a");
  return hit;
}
