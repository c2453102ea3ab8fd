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
// valid for the whole run. Use as WriteText(Cp437Text("Einträge %s"), name):
// the compiler checks the literal as WriteText's format.
const char* Cp437Text(const char* utf8Literal) __attribute__((format_arg(1)));
// Plain ASCII that stands in for a byte's glyph where the terminal cannot show
// it (letters with accents become their base letter, lines "-", "|", "+").
char Cp437AsciiFallback(uint8_t byte);
// How a byte's glyph is written in plain ASCII: the umlauts and ß as German
// writes them without (ä "ae", Ö "Oe", ß "ss"), every other byte as its
// Cp437AsciiFallback.
std::string_view Cp437AsciiSpelling(uint8_t byte);
// CP437 text in plain ASCII, byte by byte as Cp437AsciiSpelling writes it.
std::string Cp437PlainText(std::string_view cp437);
// The ncurses line-drawing key of a byte's glyph ('q' for the horizontal line,
// as in ACS_HLINE), or 0 when the line-drawing set has none for it.
char Cp437LineDrawingKey(uint8_t byte);
