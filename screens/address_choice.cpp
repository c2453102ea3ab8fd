// Reading a chosen address.
#include "screens/address_choice.h"

#include <cstring>

namespace {

constexpr int kAddressChars = 14;

// The number of the characters [first, last) of a text, wrapping in 16 bits.
int16_t ReadNumber(const char* first, const char* last) {
  uint16_t value = 0;
  for (const char* p = first; p < last; ++p)
    value = static_cast<uint16_t>(value * 10u + (static_cast<unsigned char>(*p) - 48u));
  return static_cast<int16_t>(value);
}

}  // namespace

bool IsNodeRow(const char* row) { return row[0] >= '0' && row[0] <= '9'; }

void TakeRowAddress(const char* row, char out[15]) {
  int length = 0;
  while (length < kAddressChars && row[length] != ' ' && row[length] != '\0') {
    out[length] = row[length];
    ++length;
  }
  out[length] = '\0';
}

AddressNumbers ReadAddressNumbers(const char* text) {
  AddressNumbers numbers{0, 0, 0};
  const char* end = text + std::strlen(text);
  const char* colon = std::strchr(text, ':');
  if (colon == nullptr) {
    numbers.zone = ReadNumber(text, end);
    return numbers;
  }
  numbers.zone = ReadNumber(text, colon);
  const char* slash = std::strchr(colon + 1, '/');
  numbers.net = ReadNumber(colon + 1, slash != nullptr ? slash : end);
  if (slash != nullptr) numbers.node = ReadNumber(slash + 1, end);
  return numbers;
}
