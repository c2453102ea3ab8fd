// Small text helpers shared by every subsystem.
#include "common/text.h"

void UpperCaseText(char* text) {
  if (text == nullptr) return;
  for (; *text != '\0'; ++text) *text = UpperCaseAtoZ(*text);
}

size_t CopyText(char* target, const char* source, size_t max) {
  size_t n = 0;
  if (source != nullptr) {
    while (n < max && source[n] != '\0') {
      target[n] = source[n];
      ++n;
    }
  }
  target[n] = '\0';
  return n;
}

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
