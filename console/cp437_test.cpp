// Code page 437: the complete glyph table, the way back, and text conversion.
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cwchar>

namespace {

// Covers 0x7F-0x9F as well as the codes below 0x20: a table that passed byte 0x80 through as
// U+0080 would yield a control code, though that byte's glyph is a letter.
bool IsControlCode(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

TEST(Cp437Test, EveryByteHasAPrintableGlyphAndMapsBack) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(byte));
    EXPECT_FALSE(IsControlCode(glyph));
    if (byte == 0x00) {
      EXPECT_EQ(glyph, U' ');  // shown as a blank; the blank maps back to 0x20
    } else {
      // Exact round trip: 0xFF must come back as 0xFF, so its glyph has to differ from the blank
      // of 0x20.
      EXPECT_EQ(UnicodeToCp437(glyph), byte);
    }
  }
}

TEST(Cp437Test, GlyphsAreDistinctExceptTheBlankAtZero) {
  // Starts at 1 because byte 0 shares the blank with 0x20.
  for (int a = 1; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      ASSERT_NE(Cp437ToUnicode(a), Cp437ToUnicode(b)) << a << " " << b;
    }
  }
}

// The round trip would still pass if two glyphs were swapped in both directions; these fixed
// samples tie bytes to their actual glyphs.
TEST(Cp437Test, KnownGlyphs) {
  const struct {
    uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x01, U'☺'}, {0x0A, U'◙'}, {0x18, U'↑'}, {0x19, U'↓'}, {0x1B, U'←'}, {0x1F, U'▼'},
      {0x41, U'A'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x84, U'ä'}, {0x8E, U'Ä'}, {0x94, U'ö'},
      {0x99, U'Ö'}, {0x81, U'ü'}, {0x9A, U'Ü'}, {0xE1, U'ß'}, {0x9E, U'₧'}, {0xB0, U'░'},
      {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDA, U'┌'}, {0xDB, U'█'},
      {0xDF, U'▀'}, {0xE6, U'µ'}, {0xF8, U'°'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  // The cast makes a failure print the byte as a number; a uint8_t would be streamed as a
  // character.
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437Test, EveryGlyphIsOneColumnWide) {
  // wcwidth depends on LC_CTYPE and gives -1 for a character the locale cannot print, so the check
  // needs a UTF-8 locale.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(byte))), 1) << byte;
  }
  // The locale is process-wide, so it is set back for later tests. The loop uses EXPECT rather
  // than ASSERT, so a failure still reaches this line.
  std::setlocale(LC_CTYPE, "C");
}

// The way back accepts more than the glyph table gives out: control codes keep their own number
// (Tab is 9), and look-alikes share a byte (ß and β both 0xE1). U+0080 gives -1, not byte 0x80.
TEST(Cp437Test, TypedCharactersFindTheirByte) {
  const struct {
    char32_t typed;
    int byte;
  } cases[] = {
      {U'a', 'a'},   {U'\t', 9},     {U'\x1b', 27},  {U'\x03', 3},   {U'ä', 0x84},
      {U'ß', 0xE1},  {U'β', 0xE1},   {U'µ', 0xE6},   {U'μ', 0xE6},   {U'☺', 0x01},
      {U'€', -1},    {U'ø', -1},     {U'漢', -1},    {U'\u00A0', 0xFF}, {U'\x80', -1},
  };
  for (const auto& c : cases) EXPECT_EQ(UnicodeToCp437(c.typed), c.byte) << int(c.typed);
}

// Malformed UTF-8 costs one "?" per byte: the overlong pair C0 AF gives two, the surrogate ED A0
// 80 three.
TEST(Cp437Test, Utf8TextsBecomeCp437Bytes) {
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"Zu viele Einträge!", "Zu viele Eintr\x84ge!"},
      {"Größe: ÄÖÜ äöü ß", "Gr\x94\xE1" "e: \x8E\x99\x9A \x84\x94\x81 \xE1"},
      {"\r\nWeiter\a", "\r\nWeiter\a"},       // control codes stay control codes
      {"┌─┐│└┘", "\xDA\xC4\xBF\xB3\xC0\xD9"},
      {"€uro", "?uro"},                       // not in code page 437
      {"a\xC3", "a?"},                        // cut sequence
      {"\xC0\xAF|\xED\xA0\x80|\xFF", "?" "?|???|?"},  // overlong, surrogate, invalid byte
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437Test, CachedTextStaysValid) {
  const char* first = Cp437Text("Einträge %s");
  EXPECT_STREQ(first, "Eintr\x84ge %s");
  // A thousand further texts make the cache grow; storage that moved its strings while growing
  // would leave first dangling.
  for (int i = 0; i < 1000; ++i) {
    std::string other = "Text Nummer " + std::to_string(i) + " ä";
    Cp437Text(other.c_str());
  }
  // On two char pointers EXPECT_EQ compares addresses, so this demands the same cached entry; the
  // next check compares the characters.
  EXPECT_EQ(Cp437Text("Einträge %s"), first);
  EXPECT_STREQ(first, "Eintr\x84ge %s");
}

TEST(Cp437Test, FallbacksForTerminalsWithoutTheGlyphs) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = Cp437AsciiFallback(static_cast<uint8_t>(byte));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;  // printable ASCII only
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(c, byte);
    }
  }
  // A lineDrawing of 0 means the set has no key. Double and single lines share a key but not
  // always a fallback: 0xCD and 0xC4 are both 'q', yet '=' and '-'.
  const struct {
    uint8_t byte;
    char ascii;
    char lineDrawing;
  } cases[] = {
      {0x84, 'a', 0},   {0x8E, 'A', 0},   {0x99, 'O', 0},   {0x81, 'u', 0},   {0x82, 'e', 0},
      {0xA4, 'n', 0},   {0xC4, '-', 'q'}, {0xCD, '=', 'q'}, {0xB3, '|', 'x'}, {0xBA, '|', 'x'},
      {0xDA, '+', 'l'}, {0xC9, '+', 'l'}, {0xBF, '+', 'k'}, {0xC0, '+', 'm'}, {0xD9, '+', 'j'},
      {0xC5, '+', 'n'}, {0xDB, '#', '0'}, {0xB1, '#', 'a'}, {0x18, '^', '-'}, {0x19, 'v', '.'},
      {0x00, ' ', 0},   {0xFF, ' ', 0},   {'A', 'A', 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437AsciiFallback(c.byte), c.ascii) << int(c.byte);
    EXPECT_EQ(Cp437LineDrawingKey(c.byte), c.lineDrawing) << int(c.byte);
  }
}

TEST(Cp437Test, PlainAsciiSpellsUmlautsAsGermanWritesThem) {
  const struct {
    const char* utf8;
    const char* plain;
  } cases[] = {
      {"Zieladresse ändern", "Zieladresse aendern"},
      {"Löschen", "Loeschen"},
      {"zurück zum Hauptmenü", "zurueck zum Hauptmenue"},
      {"Ärger Öl Übel", "Aerger Oel Uebel"},
      {"vergrößern", "vergroessern"},
      {"é ñ Å", "e n A"},  // other accents: the base letter
      {"┌─┐ ░", "+-+ #"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Cp437PlainText takes CP437 bytes, hence the conversion first. The result can be longer than
    // its input: "vergrößern" goes from 10 bytes to 12.
    EXPECT_EQ(Cp437PlainText(Utf8ToCp437(c.utf8)), c.plain) << c.utf8;
  }
  for (int byte = 0; byte < 256; ++byte) {
    for (char c : Cp437AsciiSpelling(static_cast<uint8_t>(byte))) {
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;  // printable ASCII only
    }
  }
}

}  // namespace
