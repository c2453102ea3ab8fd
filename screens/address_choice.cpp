// Reading a chosen address.
#include "screens/address_choice.h"

#include <cstring>

#include "nodelist/node_line.h"

namespace {

constexpr int kAddressChars = 14;

// A number of an address text as it was read.
struct AddressNumber {
  int16_t value;     // wrapped in 16 bits, as the arithmetic gives it
  const char* end;   // the first character after it
  int digits;        // how many digits it had
  bool inRange;      // it fits into a signed 16-bit number
};

// Reads the number at p: an optional "-", then the digits up to the first
// character that is not a digit.
AddressNumber ReadNumber(const char* p) {
  const bool negative = *p == '-';
  if (negative) ++p;
  uint16_t value = 0;
  int64_t exact = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
    if (exact <= 32768) exact = exact * 10 + (*p - '0');
  }
  if (negative) value = static_cast<uint16_t>(0u - value);
  const bool inRange = negative ? exact <= 32768 : exact <= 32767;
  return {static_cast<int16_t>(value), p, digits, inRange};
}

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
