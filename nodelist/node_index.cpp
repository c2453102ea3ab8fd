// The nodelist index FLOXNODE.IDX: the byte offset of every 50th nodelist
// line and one NetRecord per ZONE, REGION and HOST line.
//
// FLOXNODE.IDX (ProgramDirectory), binary, little-endian, no signature, no
// version, no padding; exactly 16 + 4 * n + 18 * m bytes. DO NOT CHANGE:
// index files written by earlier runs are read back in this layout.
//
//   offset        size  field
//        0           2  date of the nodelist (DOS packed date)
//        2           2  time of the nodelist (DOS packed time)
//        4           4  size of the nodelist in bytes
//        8           2  PageCount n (1 to 65535)
//       10           4  LastLine (signed)
//       14           2  NetCount m (0 to 1000)
//       16       4 * n  PageOffsets[0] ... PageOffsets[n - 1]
//   16 + 4n     18 * m  NetRecords, each: line (4, signed), net address text
//                       (10: "zone:net/" and a zero byte, or an empty text
//                       for a net that has no such form), offset (4, signed)
//
// How the index meets odd nodelists:
// - NODELIST.* matches the nodelist and its archives (NODELIST.Z62, a ZIP);
//   the newest match that does not begin like an archive is the nodelist.
// - A Zone, Region or Host line counts only with its keyword at column 0,
//   in any letter case, directly followed by a comma. Its number is one to
//   five digits up to the next comma or the end of the line, at most 32767;
//   anything else (a letter, a blank, no digit) gives a net without address:
//   its record keeps its place with an empty text, so its nodes show no
//   address and no lookup finds them, and the net before it still ends at it.
//   After a Zone line without a number, the zone is unknown until the next.
// - A net text that would need more than 9 characters is not cut: the record
//   gets the empty text as well.
// - The page table grows with the nodelist, up to 65535 pages (3,276,750
//   lines); a nodelist of up to 800 pages gives the bytes it always gave.
// - The NetTable holds 1000 records. A further net line ends the index just
//   before it, as a full page table does, with the same message: every line
//   the index covers then has its right net.
// - LastLine is the number of reads less 2, as for the filelists: a last line
//   without a line feed is not among the lines shown.
// - A nodelist found but not readable gives an empty index (no line, no net)
//   and the open error, and no index file, so the next start tries again.
// - An index file is used only when every field is consistent with the
//   nodelist and with the way the index is built; anything else rebuilds it.
//   So does an index that an earlier version cut at 800 pages when the
//   nodelist goes on after it.
#include "nodelist/node_index.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/atomic_file.h"
#include "common/coding.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/page_index.h"
#include "common/text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/messages.h"
#include "nodelist/nodelist_diff.h"
#include "nodelist/nodelist_file.h"

bool NodelistAvailable;
std::string NodelistFile;
NodeIndexRecord NodeIndex;

namespace {

constexpr char kIndexName[] = "FLOXNODE.IDX";
constexpr size_t kHeaderBytes = 16;
constexpr size_t kRecordBytes = 18;
constexpr size_t kNetTextBytes = 10;
constexpr size_t kLargestIndex = kHeaderBytes + 4 * kMaxPages + kRecordBytes * kMaxNetRecords;
constexpr int32_t kLargestNumber = 32767;  // zone and net are signed 16-bit numbers

// Used only when the start-up has not provided the NetTable block.
NetRecord spareNetTable[kMaxNetRecords];

void EnsureNetTable() {
  if (NodeIndex.NetTable == nullptr) NodeIndex.NetTable = spareNetTable;
}

// An index of nothing: one page at offset 0, no line to show, no net.
void MakeEmptyIndex() {
  MakeEmptyPageIndex(NodeIndex.NodelistPages);
  NodeIndex.NetCount = 0;
}

// The failure message and key wait, then back to light grey.
void ShowErrorAndWait(const char* message, const char* name) {
  ShowMessageAndWait(message, name);
  SetTextColor(7);
}

// Reads a Zone, Region or Host number: one to five digits followed by a
// comma or the end of the line, at most 32767. Anything else (no digit, a
// letter, a blank, a larger number) gives -1: that net has no address.
int32_t ReadNetNumber(const char* text) {
  int32_t value = 0;
  int digits = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (++digits > 5 || value > kLargestNumber) return -1;
  }
  if (digits == 0) return -1;
  if (*text != ',' && *text != '\n' && *text != '\0') return -1;
  return value;
}

// The net address text "zone:net/" in out (10 bytes, zero-filled); empty
// when zone or net is unknown (-1) or the text would need more than 9
// characters.
void MakeNetText(int32_t zone, int32_t net, char* out) {
  std::memset(out, 0, kNetTextBytes);
  if (zone < 0 || net < 0) return;
  char text[32];
  int length = std::snprintf(text, sizeof text, "%d:%d/", int(zone), int(net));
  if (length <= 0 || size_t(length) >= kNetTextBytes) return;
  std::memcpy(out, text, size_t(length));
}

// Net address state while the nodelist is read: the current zone and net,
// -1 when the last Zone (or Region/Host) line gave no usable number.
struct NetState {
  int32_t zone = 0;
  int32_t net = 0;
};

// Takes a net line into the state and fills its record.
void RecordNet(const char* line, int keywordLength, NetState& state, NetRecord& record) {
  int32_t number = ReadNetNumber(line + keywordLength + 1);
  if (keywordLength == 4 && UpperCaseAtoZ(line[0]) == 'Z') {
    state.zone = number;
    state.net = number;
  } else {
    state.net = number;
  }
  MakeNetText(state.zone, state.net, record.net);
}

// Reads the whole nodelist once: a page offset before every 50th read, a
// NetRecord for every net line (only lines that begin with Z, R or H are
// looked at). Stops, with the too-many message, after 3,276,750 lines (65535
// pages), before a line that begins past kLargestPageOffset, or when a net
// line finds the NetTable full; the index then covers the lines before that
// point and is used like a complete one.
void IndexNodelist(TextFile& file) {
  int records = 0;
  NetState state;
  auto recordNet = [&](int32_t read, int64_t offset, const char* line) {
    int keywordLength = NetKeywordLength(line);
    if (keywordLength == 0) return true;
    // Later nets cannot be recorded, so their nodes would show the last
    // recorded net's address: the index ends before this line.
    if (records == kMaxNetRecords) return false;
    NetRecord& record = NodeIndex.NetTable[records++];
    record.line = read;
    record.offset = int32_t(offset);
    RecordNet(line, keywordLength, state, record);
    return true;
  };
  if (IndexPages(file, NodeIndex.NodelistPages, recordNet, "ZzRrHh") == IndexedPart::kCutShort) {
    ShowTooManyEntries();
  }
  NodeIndex.NetCount = uint16_t(records);
}

std::string IndexPath() { return ResolvePath(JoinDosPath(ProgramDirectory, kIndexName)); }

std::string EncodeNodeIndex() {
  const PageIndex& pages = NodeIndex.NodelistPages;
  std::string bytes;
  bytes.reserve(kHeaderBytes + 4 * size_t(pages.PageCount) + kRecordBytes * NodeIndex.NetCount);
  PutPageHeader(bytes, NodeIndex.stamp, pages);
  PutU16(bytes, NodeIndex.NetCount);
  PutPageOffsets(bytes, pages);
  for (int i = 0; i < NodeIndex.NetCount && i < kMaxNetRecords; ++i) {
    const NetRecord& record = NodeIndex.NetTable[i];
    PutU32(bytes, uint32_t(record.line));
    bytes.append(record.net, kNetTextBytes);
    PutU32(bytes, uint32_t(record.offset));
  }
  return bytes;
}

// True when a stored net text is empty or "zone:net/" with one to five
// digits on either side, ended by a zero byte within its 10 bytes.
bool SoundNetText(const char* text) {
  if (text[0] == '\0') return true;
  size_t i = 0;
  for (int part = 0; part < 2; ++part) {
    size_t digits = 0;
    while (i < kNetTextBytes && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (digits == 0 || digits > 5 || i >= kNetTextBytes) return false;
    if (text[i++] != (part == 0 ? ':' : '/')) return false;
  }
  return i < kNetTextBytes && text[i] == '\0';
}

// The NetRecords of an index read from disk: lines and offsets rise, every
// net line lies among the lines the index read (0 to LastLine + 1) and begins
// inside the nodelist and inside its own page, every text is sound.
bool DecodeRecords(const unsigned char* in, uint16_t netCount, const PageIndex& pages,
                   uint32_t nodelistSize, NetRecord* table) {
  int64_t previousLine = -1;
  int64_t previousOffset = -1;
  for (int i = 0; i < netCount; ++i) {
    const unsigned char* field = in + kRecordBytes * size_t(i);
    NetRecord record{};
    record.line = int32_t(GetU32(field));
    std::memcpy(record.net, field + 4, kNetTextBytes);
    record.offset = int32_t(GetU32(field + 14));
    if (record.line <= previousLine || int64_t(record.line) > int64_t(pages.LastLine) + 1) {
      return false;
    }
    if (record.offset <= previousOffset || int64_t(record.offset) >= int64_t(nodelistSize)) {
      return false;
    }
    int32_t page = record.line / kPageLines;
    if (page >= pages.PageCount || record.offset < pages.PageOffsets[size_t(page)]) return false;
    if (record.line % kPageLines == 0 && record.offset != pages.PageOffsets[size_t(page)]) {
      return false;
    }
    if (page + 1 < pages.PageCount && record.offset >= pages.PageOffsets[size_t(page) + 1]) {
      return false;
    }
    if (!SoundNetText(record.net)) return false;
    // Bytes after the zero carry no meaning; keep them zero in memory.
    size_t length = strnlen(record.net, kNetTextBytes);
    std::memset(record.net + length, 0, kNetTextBytes - length);
    table[i] = record;
    previousLine = record.line;
    previousOffset = record.offset;
  }
  return true;
}

// Takes the bytes of an index file into NodeIndex when they are a whole,
// consistent index of the nodelist with this stamp; false, leaving NodeIndex
// alone, otherwise.
bool DecodeNodeIndex(const std::string& bytes, const FileStamp& stamp) {
  uint16_t pageCount;
  int32_t lastLine;
  if (bytes.size() < kHeaderBytes || !DecodePageHeader(bytes, stamp, pageCount, lastLine)) {
    return false;
  }
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  uint16_t netCount = GetU16(in + kPageHeaderBytes);
  if (netCount > kMaxNetRecords) return false;
  if (bytes.size() != kHeaderBytes + 4 * size_t(pageCount) + kRecordBytes * size_t(netCount)) {
    return false;
  }
  static PageIndex pages;
  static NetRecord records[kMaxNetRecords];
  if (!DecodePageOffsets(in + kHeaderBytes, pageCount, lastLine, stamp.size, pages)) return false;
  if (CutAtTheOld800Pages(ResolvePath(NodelistFile), pages)) return false;
  const unsigned char* recordBytes = in + kHeaderBytes + 4 * size_t(pageCount);
  if (!DecodeRecords(recordBytes, netCount, pages, stamp.size, records)) return false;
  NodeIndex.stamp = stamp;
  NodeIndex.NodelistPages = pages;
  std::memcpy(NodeIndex.NetTable, records, sizeof(NetRecord) * netCount);
  NodeIndex.NetCount = netCount;
  return true;
}

// The whole index file, or an empty text when it is missing, unreadable or
// larger than any index can be (then a byte more than the largest is kept so
// the size check fails).
std::string ReadIndexFile() {
  std::string bytes;
  ReadIndexFileBytes(IndexPath(), kLargestIndex, bytes);
  return bytes;
}

}  // namespace

int NetKeywordLength(const char* line) {
  static const char* const kKeywords[] = {"ZONE", "REGION", "HOST"};
  char first = UpperCaseAtoZ(line[0]);
  if (first != 'Z' && first != 'R' && first != 'H') return 0;  // most lines: a node
  for (const char* keyword : kKeywords) {
    int i = 0;
    while (keyword[i] != '\0' && UpperCaseAtoZ(line[i]) == keyword[i]) ++i;
    if (keyword[i] == '\0' && line[i] == ',') return i;
  }
  return 0;
}

bool ObtainNetTableBlock() {
  if (NodeIndex.NetTable == nullptr) NodeIndex.NetTable = new (std::nothrow) NetRecord[kMaxNetRecords];
  return NodeIndex.NetTable != nullptr;
}

void LoadNodeIndex() {
  NodelistAvailable = false;
  EnsureNetTable();
  MakeEmptyIndex();
  if (NodelistPath.empty()) return;
  ListText list;
  if (!FindNodelistText(NodelistPath, list)) return;
  ApplyNodeDiffs(NodelistPath, list);
  NodelistFile = list.path;
  NodeIndex.stamp = list.found.stamp;
  if (!DecodeNodeIndex(ReadIndexFile(), list.found.stamp)) {
    MakeEmptyIndex();
    BuildNodeIndex();
  }
  NodelistAvailable = true;
}

void BuildNodeIndex() {
  EnsureNetTable();
  MakeEmptyIndex();
  TextFile file;
  if (!OpenTextFile(file, ResolvePath(NodelistFile))) {
    // Found a moment ago but unreadable: nothing to show, and no index file
    // either, so the next start tries the nodelist again.
    MoveCursor(1, 25);
    ShowErrorAndWait(Cp437Text(kOpenFailedFormat), DosNamePart(NodelistFile).c_str());
    return;
  }
  ShowWaitNote(8, Cp437Text("Ich lege einen Seitenindex für die Nodeliste an, bitte warten..."));
  IndexNodelist(file);

  if (!ReplaceFileAtomically(IndexPath(), EncodeNodeIndex())) {
    ShowErrorAndWait(Cp437Text(kOpenFailedFormat), kIndexName);
  }
}
