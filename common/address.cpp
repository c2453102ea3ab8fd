// The FidoNet address: its text and its readings.
#include "common/address.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/globals.h"
#include "common/text.h"

namespace {

// A number of an address text as it was read.
struct AddressNumber {
  int16_t value;  // wrapped in 16 bits, as the arithmetic gives it
  size_t end;     // the position of the first character after it
  int digits;     // how many digits it had
  bool inRange;   // it fits into a signed 16-bit number
};

// Reads the number at position at of text: an optional "-", then the digits
// up to the first character that is not a digit (or the end of text).
AddressNumber ReadNumberAt(std::string_view text, size_t at) {
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  uint16_t value = 0;
  int64_t exact = 0;
  int digits = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(text[at] - '0'));
    if (exact <= 32768) exact = exact * 10 + (text[at] - '0');
  }
  if (negative) value = static_cast<uint16_t>(0u - value);
  const bool inRange = negative ? exact <= 32768 : exact <= 32767;
  return {static_cast<int16_t>(value), at, digits, inRange};
}

// The value of the number a text piece begins with.
int16_t NumberValue(std::string_view piece) { return ReadNumberAt(piece, 0).value; }

// Fills the record's text from its numbers.
FidoAddress WithText(FidoAddress address) {
  const std::string text = AddressText(address.zone, address.net, address.node);
  CopyText(address.text, text.c_str(), kAddressTextChars);
  return address;
}

bool IsWholeNumber(const AddressNumber& number) { return number.digits > 0 && number.inRange; }

// True when text is an optional "-" followed by at least one digit.
bool IsNumberText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes the characters of one number while the shared budget lasts; the sign
// is one of those characters.
int16_t TakeNumber(std::string_view text, int& budget) {
  const size_t taken = std::min(text.size(), size_t(budget));
  budget -= int(taken);
  return NumberValue(text.substr(0, taken));
}

}  // namespace

std::string AddressText(int zone, int net, int node) {
  char text[40];
  std::snprintf(text, sizeof text, "%d:%d/%d", zone, net, node);
  return text;
}

// The field has room for the longest text three signed 16-bit numbers give,
// so no address is ever cut into another one here; the places with narrower
// fields (the title rows) show its beginning.
const char* MakeAddressText(int16_t zone, int16_t net, int16_t node) {
  CopyText(TargetAddress.text, AddressText(zone, net, node).c_str(), kAddressTextChars);
  return TargetAddress.text;
}

AddressParts SplitAddressText(const char* text) {
  const std::string_view all = text == nullptr ? std::string_view() : std::string_view(text);
  AddressParts parts{all, {}, {}};
  const size_t colon = all.find(':');
  if (colon == std::string_view::npos) return parts;
  parts.zone = all.substr(0, colon);
  const std::string_view rest = all.substr(colon + 1);
  const size_t slash = rest.find('/');
  parts.net = rest.substr(0, slash);
  if (slash != std::string_view::npos) parts.node = rest.substr(slash + 1);
  return parts;
}

FidoAddress ReadAddressLeniently(const char* text) {
  const AddressParts parts = SplitAddressText(text);
  return WithText({NumberValue(parts.zone), NumberValue(parts.net), NumberValue(parts.node), {}});
}

bool ReadExactAddress(const char* text, FidoAddress& address) {
  address = ReadAddressLeniently(text);
  const std::string_view all(text);
  const AddressNumber zone = ReadNumberAt(all, 0);
  if (!IsWholeNumber(zone)) return false;
  if (zone.end == all.size()) return true;
  if (all[zone.end] != ':') return false;
  const AddressNumber net = ReadNumberAt(all, zone.end + 1);
  if (!IsWholeNumber(net)) return false;
  if (net.end == all.size()) return true;
  if (all[net.end] != '/') return false;
  const AddressNumber node = ReadNumberAt(all, net.end + 1);
  return IsWholeNumber(node) && node.end == all.size();
}

bool IsTypedAddress(const char* text) {
  FidoAddress address;
  if (std::strchr(text, '-') != nullptr || !ReadExactAddress(text, address)) return false;
  // A leading zero ("2:02448/229") would never equal the destination's text.
  for (const char* p = text; *p != '\0'; ++p) {
    const bool numberStart = p == text || p[-1] == ':' || p[-1] == '/';
    if (numberStart && p[0] == '0' && p[1] >= '0' && p[1] <= '9') return false;
  }
  return true;
}

bool MakeTypedAddress(const char* answer, char out[kBoxAddressChars + 1]) {
  out[0] = '\0';
  std::string text = answer;
  if (text.find(':') == std::string::npos) text.insert(0, std::to_string(kAssumedZone) + ":");
  if (text.size() > size_t(kBoxAddressChars) || !IsTypedAddress(text.c_str())) return false;
  CopyText(out, text.c_str(), kBoxAddressChars);
  return true;
}

bool ParseBossValue(std::string_view value, FidoAddress& address) {
  const size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  const size_t slash = value.find('/', colon + 1);
  if (slash == std::string_view::npos) return false;
  const std::string_view zoneText = value.substr(0, colon);
  const std::string_view netText = value.substr(colon + 1, slash - colon - 1);
  const std::string_view nodeText = value.substr(slash + 1);
  if (!IsNumberText(zoneText) || !IsNumberText(netText) || !IsNumberText(nodeText)) return false;
  int budget = kBossValueChars;
  const int16_t zone = TakeNumber(zoneText, budget);
  const int16_t net = TakeNumber(netText, budget);
  const int16_t node = TakeNumber(nodeText, budget);
  address = WithText({zone, net, node, {}});
  return true;
}

bool IsBoxAddressValue(std::string_view value) {
  FidoAddress address;
  return value.size() <= size_t(kBoxAddressChars) && ParseBossValue(value, address);
}
