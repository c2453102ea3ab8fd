// The keys of FLOX.CFG and their values.
#include "config/config_keys.h"

#include <cstring>

#include "common/address.h"
#include "common/globals.h"
#include "common/text.h"
#include "config/configuration.h"

namespace {

// One less than the array, because CopyText writes the terminator after the characters it is
// allowed.
constexpr size_t kAddressChars = sizeof BoxEntry::address - 1;
static_assert(kAddressChars == size_t(kBoxAddressChars), "a box entry holds a box address whole");
constexpr size_t kFileNameChars = sizeof BoxEntry::fileList - 1;
constexpr int kLargestZone = 32767;

// The word from position at to the next blank or the line's end; at moves
// past it.
std::string_view WordAt(std::string_view text, size_t& at) {
  // With at on a blank or at the end of the text the word is empty and at does not move.
  const size_t begin = at;
  while (at < text.size() && !IsConfigBlank(text[at])) ++at;
  return text.substr(begin, at - begin);
}

// True when a word holds a control byte (a NUL, an escape ...): no path or
// name FLOX could use, and a NUL would cut it short where it is stored.
bool HasControlByte(std::string_view word) {
  for (char c : word) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and umlauts
    // would count as control bytes.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

std::string UpperCased(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) c = UpperCaseAtoZ(c);
  return upper;
}

bool IsDigits(std::string_view word) {
  // An empty word would pass the loop, so it is refused first.
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// ---- Taking values

TakeResult TakeBoss(std::string_view value, size_t& end) {
  // end is moved past the word before the word is judged, so it is set for an unusable value too.
  // TargetAddress changes only after the parse succeeded.
  end = 0;
  const std::string word(WordAt(value, end));
  FidoAddress boss;
  if (!ParseBossValue(word, boss)) return TakeResult::kUnusable;
  TargetAddress.zone = boss.zone;
  TargetAddress.net = boss.net;
  TargetAddress.node = boss.node;
  return TakeResult::kTaken;
}

// A path is taken as written: the resolver finds it whatever its case.
TakeResult TakePath(std::string_view value, size_t& end, std::string& setting) {
  // An empty value is taken and empties the setting; a refused one leaves the setting as it was.
  end = 0;
  const std::string_view word = WordAt(value, end);
  if (HasControlByte(word)) return TakeResult::kUnusable;
  setting = std::string(word);
  return TakeResult::kTaken;
}

TakeResult TakeFileListen(std::string_view value, size_t& end) {
  return TakePath(value, end, FileListDirectory);
}

TakeResult TakeQueue(std::string_view value, size_t& end) {
  if (TakePath(value, end, QueueDirectory) != TakeResult::kTaken) return TakeResult::kUnusable;
  // The drive must follow the path, so it is renewed with each value taken: C:\DB\QUEUE gives
  // "C:".
  QueueDrive = QueueDirectory.substr(0, 2);
  return TakeResult::kTaken;
}

TakeResult TakeNodelist(std::string_view value, size_t& end) {
  return TakePath(value, end, NodelistPath);
}

// The outbound's path, then, as in binkd's domain line, its zone when the
// next word begins with a digit (a zone of 1 to 32767); any other next word
// is no part of the value.
TakeResult TakeOutbound(std::string_view value, size_t& end) {
  // "/out 2 x" gives the directory /out and zone 2, with end after the "2". "/out x" gives zone 0,
  // with end after /out. "/out 2a" is refused as a whole, because a word that begins with a digit
  // must be a zone.
  end = 0;
  const std::string directory(WordAt(value, end));
  if (HasControlByte(directory)) return TakeResult::kUnusable;
  int zone = 0;
  // Works on a copy of the position, so end stays behind the directory unless a zone is really
  // taken.
  size_t next = SkipConfigBlanks(value, end);
  if (next < value.size() && value[next] >= '0' && value[next] <= '9') {
    const std::string_view word = WordAt(value, next);
    // At most five digits keep the sum at 99999 or less, far from overflowing an int, before the
    // range is checked. Leading zeros count: 00002 is zone 2, 000002 is refused.
    if (!IsDigits(word) || word.size() > 5) return TakeResult::kUnusable;
    for (char c : word) zone = zone * 10 + (c - '0');
    if (zone < 1 || zone > kLargestZone) return TakeResult::kUnusable;
    end = next;
  }
  // Both globals are written only after all checks, so a refused value changes neither. A value
  // without a zone sets the zone back to 0.
  OutboundDirectory = directory;
  OutboundZone = zone;
  return TakeResult::kTaken;
}

TakeResult TakeInbound(std::string_view value, size_t& end) {
  return TakePath(value, end, InboundDirectory);
}

TakeResult TakeDefault(std::string_view value, size_t& end) {
  end = 0;
  const std::string name = UpperCased(WordAt(value, end));
  // The length is checked beforehand because CopyText would silently cut a longer name.
  if (name.size() > kFileNameChars || HasControlByte(name)) return TakeResult::kUnusable;
  CopyText(DefaultFileList, name.c_str(), kFileNameChars);
  return TakeResult::kTaken;
}

// A box: its address, blanks, its filelist name (may be missing).
TakeResult TakeNode(std::string_view value, size_t& end) {
  end = 0;
  const std::string address = UpperCased(WordAt(value, end));
  // next runs ahead of end, so that without a filelist name end stays right behind the address and
  // not behind the blanks.
  size_t next = SkipConfigBlanks(value, end);
  const std::string fileList = UpperCased(WordAt(value, next));
  if (!IsBoxAddressValue(address) || fileList.size() > kFileNameChars || HasControlByte(fileList)) {
    return TakeResult::kUnusable;
  }
  // Comes after the checks of the value, so a malformed box is reported as unusable even when the
  // table is full. It also keeps the index below within kMaxBoxEntries.
  if (BoxEntryCount() >= kMaxBoxEntries) return TakeResult::kTableFull;
  if (!fileList.empty()) end = next;
  // The current count is the index of the first free entry; the count goes up only once that entry
  // is filled.
  BoxEntry& entry = BoxTable[BoxEntryCount()];
  CopyText(entry.address, address.c_str(), kAddressChars);
  CopyText(entry.fileList, fileList.c_str(), kFileNameChars);
  entry.boxName[0] = '\0';
  BoxCount = int16_t(BoxEntryCount() + 1);
  return TakeResult::kTaken;
}

// ---- Values as written

std::string BossValue() { return BossAddressText; }
bool BossSet() { return std::strcmp(BossAddressText, kDefaultAddressText) != 0; }
std::string FileListenValue() { return FileListDirectory; }
// Set means different from the start directory, so a setting that spells out the start directory
// itself counts as not set. QueueSet works the same way.
bool FileListenSet() { return FileListDirectory != StartDirectory; }
std::string QueueValue() { return QueueDirectory; }
bool QueueSet() { return QueueDirectory != StartDirectory; }
// Writes the form TakeOutbound reads: /out with zone 2 gives "/out 2", and zone 0, which stands
// for none, is left out.
std::string OutboundValue() {
  if (OutboundZone == 0) return OutboundDirectory;
  return OutboundDirectory + " " + std::to_string(OutboundZone);
}
bool OutboundSet() { return !OutboundDirectory.empty() || OutboundZone != 0; }
std::string InboundValue() { return InboundDirectory; }
bool InboundSet() { return !InboundDirectory.empty(); }
std::string NodelistValue() { return NodelistPath; }
bool NodelistSet() { return !NodelistPath.empty(); }
std::string DefaultValue() { return DefaultFileList; }
bool DefaultSet() { return DefaultFileList[0] != '\0'; }
// NODE may fill many table entries, so no single text can stand for it; NodeValueText gives the
// value of one entry.
std::string NoValue() { return std::string(); }
bool NodeSet() { return BoxEntryCount() > 0; }

}  // namespace

// Names must be in upper case, since KeyOfLine raises only the line's letters. The first match
// wins, so a key that begins with another key's name must stand before it unless the shorter one
// needs a blank, as NODE does beside NODELIST.
const ConfigKey kConfigKeys[] = {
    {"BOSS", false, false, "BOSS           ", TakeBoss, BossValue, BossSet},
    {"FILELISTEN", false, false, "Filelisten     ", TakeFileListen, FileListenValue, FileListenSet},
    {"D'BRIDGE-QUEUE", false, false, "D'Bridge-Queue ", TakeQueue, QueueValue, QueueSet},
    {"OUTBOUND", false, false, "OUTBOUND       ", TakeOutbound, OutboundValue, OutboundSet},
    {"INBOUND", false, false, "INBOUND        ", TakeInbound, InboundValue, InboundSet},
    {"NODELIST", false, false, "NODELIST       ", TakeNodelist, NodelistValue, NodelistSet},
    {"DEFAULT", false, false, "DEFAULT        ", TakeDefault, DefaultValue, DefaultSet},
    {"NODE", true, true, "NODE           ", TakeNode, NoValue, NodeSet},
};
const int kConfigKeyCount = int(sizeof kConfigKeys / sizeof kConfigKeys[0]);

bool IsConfigBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipConfigBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsConfigBlank(text[at])) ++at;
  return at;
}

// The key must start at the line's first character; leading blanks are not skipped. BOSS matches
// whatever follows it, while NODE needs a blank or tab next, so "NODE" alone is no key line.
const ConfigKey* KeyOfLine(std::string_view line) {
  for (const ConfigKey& key : kConfigKeys) {
    const size_t length = std::strlen(key.name);
    // Also keeps the comparison below from reading past the end of the line.
    if (line.size() < length) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i) same = UpperCaseAtoZ(line[i]) == key.name[i];
    if (!same) continue;
    if (key.needsBlank && (line.size() == length || !IsConfigBlank(line[length]))) continue;
    return &key;
  }
  return nullptr;
}

// Known by its take function, not by its name, so TakeNode must stay with this one key.
bool IsNodeKey(const ConfigKey& key) { return key.take == TakeNode; }

std::string NodeValueText(int index) {
  // index must be from 0 to BoxEntryCount() - 1 and is not checked. A box without a filelist gives
  // its address and one trailing blank.
  return std::string(BoxTable[index].address) + " " + BoxTable[index].fileList;
}
