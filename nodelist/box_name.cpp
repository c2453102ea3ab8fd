// The box name of a node: keyword and system name from its nodelist line,
// found by one seek to the first line of its net.
//
// - A number field is compared whole (up to its comma or the end of the
//   line) with the node text, which has 1 to 6 characters.
// - Besides its end bound a net also ends at the next Zone, Region or Host
//   line; the two agree except after the last net of a nodelist longer than
//   its index, where the 30000 bytes would reach into nets not recorded.
// - A name or number field without a comma behind it ends with the line.
// - Between BeginBoxNameLookups and EndBoxNameLookups the lookups share one
//   open nodelist and its block (the start-up's loop over the BoxTable), so
//   a lookup whose net lies in the block already read makes no system call;
//   otherwise each lookup opens and closes the nodelist itself.
#include "nodelist/box_name.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "common/address.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "nodelist/node_index.h"
#include "nodelist/text_hash.h"

namespace {

constexpr size_t kNameChars = 39;     // keyword columns and name together
constexpr size_t kKeywordChars = 6;
constexpr size_t kKeywordColumns = 9;
constexpr size_t kNetTextChars = 9;
constexpr size_t kNodeTextChars = 6;
constexpr int64_t kLastNetBytes = 30000;
constexpr int64_t kSmallestRead = 4096;
constexpr int64_t kLargestRead = 64 * 1024;

char boxName[kNameChars + 1];

bool EndsField(char c) { return c == ',' || c == '\n' || c == '\0'; }

// The net text of NetRecord i; nullptr when it has no zero byte within the
// length a net text may have (such a record matches nothing).
const char* NetText(int i, size_t& length) {
  const NetRecord& record = NodeIndex.NetTable[i];
  length = strnlen(record.net, kNetTextChars + 1);
  return length <= kNetTextChars ? record.net : nullptr;
}

// The number of NetRecords in use, within the table.
int NetRecordCount() {
  if (NodeIndex.NetTable == nullptr) return 0;
  return NodeIndex.NetCount < kMaxNetRecords ? NodeIndex.NetCount : kMaxNetRecords;
}

// While the nodelist is held, the net texts are hashed, so a run of up to 200
// lookups does not scan up to 1000 records for each.
TextHashTable netTexts;

// The first NetRecord whose text is the net text (netLength characters);
// -1 when there is none.
int FindNet(const char* netText, size_t netLength) {
  return FindTextEntry(netTexts, NetRecordCount(), NetText, netText, netLength);
}

// The first byte after the end of the net: the next net's first line, or
// 30000 bytes after the start of the last net.
int64_t NetEnd(int index) {
  if (index + 1 < NodeIndex.NetCount) return NodeIndex.NetTable[index + 1].offset;
  return int64_t(NodeIndex.NetTable[index].offset) + kLastNetBytes;
}

// Skips a field: the position after its comma, or the end of the line.
const char* SkipField(const char* p) {
  while (!EndsField(*p)) ++p;
  return *p == ',' ? p + 1 : p;
}

// The result for a node line: its keyword (at most 6 characters) padded to 9
// columns, then from column 9 the field after the number, underscores as
// blanks, at most 39 characters in all.
void TakeName(const char* line) {
  size_t k = 0;
  const char* p = line;
  for (; !EndsField(*p); ++p) {
    if (k < kKeywordChars) boxName[k++] = *p;
  }
  while (k < kKeywordColumns) boxName[k++] = ' ';
  if (*p == ',') p = SkipField(p + 1);
  for (; !EndsField(*p) && k < kNameChars; ++p) boxName[k++] = *p == '_' ? ' ' : *p;
  boxName[k] = '\0';
}

// True when the line's number field (after its first comma, up to the next
// comma or the end of the line) is the node text exactly. Most lines differ
// in their first characters, so the comparison stops there.
bool NumberIs(const char* line, const char* nodeText, size_t nodeLength) {
  const char* number = line;
  while (!EndsField(*number)) ++number;
  if (*number != ',') return false;
  ++number;
  for (size_t i = 0; i < nodeLength; ++i) {
    if (number[i] != nodeText[i] || EndsField(number[i])) return false;
  }
  return EndsField(number[nodeLength]);
}

// Reads the net from its first line on the open nodelist and takes the name
// of the node, if it is found before the end of the net.
void FindNode(TextFile& file, const NetRecord& net, int64_t end, const char* nodeText) {
  char line[kListLineChars + 1];
  if (!SeekTextFile(file, net.offset)) return;
  if (ReadTextLine(file, line, kListLineChars) == 0) return;
  if (std::strcmp(nodeText, "0") == 0) {
    TakeName(line);
    return;
  }
  size_t nodeLength = std::strlen(nodeText);
  while (!TextFileEndMet(file)) {
    if (ReadTextLine(file, line, kListLineChars) == 0) return;
    // A line that ends exactly at the end of the net is still its own.
    if (TextFilePosition(file) > end) return;
    if (line[0] == ';' || line[0] == ' ') continue;
    // The next net begins: the node is not in this one. This matters only
    // where the index ends before the nodelist does, after its last net.
    if (NetKeywordLength(line) != 0) return;
    if (NumberIs(line, nodeText, nodeLength)) {
      TakeName(line);
      return;
    }
  }
}

// The resolved path of NodelistFile, kept for the lookups that follow: the
// resolver walks every directory of the path, and start-up looks up to 200
// names. Resolved afresh when NodelistFile changes or the kept path fails.
std::string resolvedFor;
std::string resolvedPath;

// Opens the nodelist.
bool OpenNodelist(TextFile& file) {
  bool kept = resolvedFor == NodelistFile && !resolvedPath.empty();
  if (kept && OpenTextFile(file, resolvedPath)) return true;
  resolvedFor = NodelistFile;
  resolvedPath = ResolvePath(NodelistFile);
  return OpenTextFile(file, resolvedPath);
}

// The bytes a block read takes for a net of netBytes: the net and little
// more, so a lookup reads its net and not a whole large block.
size_t NetReadBytes(int64_t netBytes) {
  int64_t bytes = netBytes + kListLineChars + 2;
  if (bytes < kSmallestRead) bytes = kSmallestRead;
  if (bytes > kLargestRead) bytes = kLargestRead;
  return size_t(bytes);
}

// One reader for the lookups that open their own nodelist, and one held open
// between BeginBoxNameLookups and EndBoxNameLookups, with the NodelistFile it
// was opened for. Each keeps its block from call to call: up to 200 lookups
// run at start-up, and a fresh reader would allocate and clear it each time.
TextFile ownFile;
TextFile heldFile;
std::string heldFor;

bool Held() { return heldFile.fd >= 0 && heldFor == NodelistFile; }

}  // namespace

void BeginBoxNameLookups() {
  EndBoxNameLookups();
  if (!NodelistAvailable) return;
  if (!OpenNodelist(heldFile)) return;
  heldFor = NodelistFile;
  FillTextHash(netTexts, NetRecordCount(), NetText);
}

void EndBoxNameLookups() {
  CloseTextFile(heldFile);
  heldFor.clear();
  ClearTextHash(netTexts);
}

const char* LookUpBoxName(const char* addressText) {
  boxName[0] = '\0';
  if (!NodelistAvailable || addressText == nullptr) return boxName;
  // The net text "zone:net/" as the NetTable holds it, and the node after it.
  const AddressParts parts = SplitAddressText(addressText);
  if (parts.node.empty()) return boxName;
  const char* nodeText = parts.node.data();
  size_t netLength = size_t(nodeText - addressText);
  size_t nodeLength = parts.node.size();
  // No stored net text is longer than 9, no number field to compare with
  // is empty, and node numbers have at most 6 characters.
  if (netLength > kNetTextChars || nodeLength == 0 || nodeLength > kNodeTextChars) {
    return boxName;
  }
  // The NetTable does not change while the nodelist is held; the hashed net
  // texts of a nodelist no longer held are not used.
  bool held = Held();
  if (!held) ClearTextHash(netTexts);
  int index = FindNet(addressText, netLength);
  if (index < 0) return boxName;
  const NetRecord& net = NodeIndex.NetTable[index];
  int64_t end = NetEnd(index);
  TextFile& file = held ? heldFile : ownFile;
  if (!held && !OpenNodelist(file)) return boxName;
  LimitTextReads(file, NetReadBytes(end - net.offset));
  FindNode(file, net, end, nodeText);
  if (!held) CloseTextFile(file);
  return boxName;
}
