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
  // n is at most max here, hence the room for max + 1; a null source gives an empty text and 0.
  target[n] = '\0';
  return n;
}

