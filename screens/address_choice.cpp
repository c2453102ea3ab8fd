// Reading a chosen address.
#include "screens/address_choice.h"

#include <cstring>

#include "common/text.h"
#include "nodelist/node_line.h"

namespace {

constexpr int kAddressChars = 14;

bool IsWholeNumber(const AddressNumber& number) { return number.digits > 0 && number.inRange; }

}  // namespace

bool IsNodeRow(const char* row) { return row[0] >= '0' && row[0] <= '9' && !IsCommentRow(row); }

void TakeRowAddress(const char* row, char out[15]) {
  int length = 0;
  while (length < kAddressChars && row[length] != ' ' && row[length] != '\0') {
    out[length] = row[length];
    ++length;
  }
  out[length] = '\0';
}

AddressNumbers ReadAddressNumbers(const char* text) {
  AddressNumbers numbers{ReadNumber(text).value, 0, 0};
  const char* colon = std::strchr(text, ':');
  if (colon == nullptr) return numbers;
  numbers.net = ReadNumber(colon + 1).value;
  const char* slash = std::strchr(colon + 1, '/');
  if (slash != nullptr) numbers.node = ReadNumber(slash + 1).value;
  return numbers;
}

bool ReadValidAddress(const char* text, AddressNumbers& numbers) {
  numbers = ReadAddressNumbers(text);
  const AddressNumber zone = ReadNumber(text);
  if (!IsWholeNumber(zone)) return false;
  if (*zone.end == '\0') return true;
  if (*zone.end != ':') return false;
  const AddressNumber net = ReadNumber(zone.end + 1);
  if (!IsWholeNumber(net)) return false;
  if (*net.end == '\0') return true;
  if (*net.end != '/') return false;
  const AddressNumber node = ReadNumber(net.end + 1);
  return IsWholeNumber(node) && *node.end == '\0';
}

bool IsTypedAddress(const char* text) {
  AddressNumbers numbers;
  if (std::strchr(text, '-') != nullptr || !ReadValidAddress(text, numbers)) return false;
  // A leading zero ("2:02448/229") would never equal the destination's text.
  for (const char* p = text; *p != '\0'; ++p) {
    const bool numberStart = p == text || p[-1] == ':' || p[-1] == '/';
    if (numberStart && p[0] == '0' && p[1] >= '0' && p[1] <= '9') return false;
  }
  return true;
}
