// Base names, zone directories and case-blind lookup in the outbound.
#include "queue/outbound_path.h"

#include <cstdio>
#include <vector>

#include "common/directory.h"
#include "common/dos_path.h"
#include "common/linux_path.h"
#include "common/start_path.h"
#include "common/text.h"

namespace {

// The value of one hex digit (either case), or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of a run of hex digits, or -1 when one is no digit.
int HexNumber(const std::string& text, size_t from, size_t count) {
  // Callers check the length first, as nothing here keeps i inside text. The value builds up from
  // the left: "0990" gives 0, 9, 153, 2448. Four digits reach 65535 at most, so -1 cannot be
  // mistaken for a number.
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

bool MakeOutboundBaseName(int net, int node, std::string& base) {
  // Tested before the conversion to unsigned: %04x sets only a least width, so 65536 would come
  // out as five digits and break the fixed length of eight.
  if (net < 0 || net > kMaxOutboundNumber || node < 0 || node > kMaxOutboundNumber) return false;
  char text[16];
  snprintf(text, sizeof text, "%04x%04x", unsigned(net), unsigned(node));
  base = text;
  return true;
}

bool MakeZoneSuffix(int zone, std::string& suffix) {
  if (zone < 0 || zone > kMaxOutboundZone) return false;
  char text[8];
  snprintf(text, sizeof text, ".%03x", unsigned(zone));
  suffix = text;
  return true;
}

bool DecodeOutboundBaseName(const std::string& base, int& net, int& node) {
  if (base.size() != 8) return false;
  int high = HexNumber(base, 0, 4);
  int low = HexNumber(base, 4, 4);
  // Both halves are judged before either output is written, so a bad name leaves net and node
  // unchanged.
  if (high < 0 || low < 0) return false;
  net = high;
  node = low;
  return true;
}

bool DecodeZoneDirectoryName(const std::string& outboundName, const std::string& name,
                             int& zone) {
  size_t length = outboundName.size();
  // The size test comes first so that name[length] and the three digits after it exist. For outb
  // the whole name must have eight characters, with the digits from index 5.
  if (length == 0 || name.size() != length + 4 || name[length] != '.') return false;
  if (!EqualsIgnoringCase(name.substr(0, length), outboundName)) return false;
  int value = HexNumber(name, length + 1, 3);
  if (value < 0) return false;
  zone = value;
  return true;
}

std::string OutboundPath(const std::string& setting) {
  if (setting.empty()) return std::string();
  std::string path = ResolvePath(PathFromStart(setting));
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool LocateNode(const std::string& outbound, int ownZone, int zone, int net, int node,
                NodeLocation& where) {
  std::string base;
  if (!MakeOutboundBaseName(net, node, base)) return false;
  // The own zone returns before a suffix is made, so its number may lie outside 0-4095.
  if (zone == ownZone) {
    where = {outbound, std::string(), base};
    return true;
  }
  // The outbound path is a resolved Linux path: only "/" separates.
  std::string parent, name;
  SplitLinuxPath(outbound, parent, name);
  std::string suffix;
  // Nothing has been stored in where yet, so a refusal leaves it unchanged.
  if (!MakeZoneSuffix(zone, suffix) || name.empty() || name == "." || name == "..") return false;
  std::vector<std::string> siblings;
  ListDirectory(parent, siblings);
  // The name on disk wins over the lower-case one, which is used only when no sibling matches.
  std::string zoneName = PickEntryName(siblings, name + suffix);
  if (zoneName.empty()) zoneName = name + suffix;
  where = {parent + zoneName, zoneName, base};
  return true;
}
