// Small text helpers shared by every subsystem.
#pragma once

#include <cstddef>
#include <cstdint>

// Turns the letters a-z into A-Z; every other byte (umlauts included) stays.
// Branch-free, so a loop over a line runs in wide steps.
inline char UpperCaseAtoZ(char c) {
  const auto u = static_cast<unsigned char>(c);
  return static_cast<char>(u - (static_cast<unsigned char>(u - 'a') < 26u ? 32 : 0));
}
// Upper-cases a zero-terminated text in place, a-z only.
void UpperCaseText(char* text);
// Copies at most max characters of source into target (which has room for
// max + 1) and terminates it; returns the number copied.
size_t CopyText(char* target, const char* source, size_t max);

