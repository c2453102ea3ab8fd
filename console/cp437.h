// Code page 437: every byte 0-255 has a printable glyph, so no byte from a
// file ever reaches the terminal as a control code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Unicode code point of a CP437 byte (0x00 and 0xFF show as a blank).
char32_t Cp437ToUnicode(uint8_t byte);
// CP437 byte of a code point, or -1 when CP437 lacks it.
int UnicodeToCp437(char32_t codePoint);
// The program's own texts are written in UTF-8 in the source; this gives
// their CP437 bytes. Characters CP437 lacks become "?".
std::string Utf8ToCp437(std::string_view utf8);
// The same for a string literal, converted once and cached: the pointer stays
// valid for the whole run. Use as WriteText(Cp437Text("Einträge %s"), name).
const char* Cp437Text(const char* utf8Literal);
