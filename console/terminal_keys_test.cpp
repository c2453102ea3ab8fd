// The mapping from what ncurses reports to the PC's keys.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include "console/terminal_keys.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

struct KeyCase {
  bool isKeyCode;
  unsigned code;
  bool valid;
  KeyPair key;
};

TEST(TerminalKeysTest, MapsEveryKeyTheScreensUse) {
  const KeyCase cases[] = {
      // Function keys.
      {true, unsigned(KEY_F(1)), true, ScanKey(59)},
      {true, unsigned(KEY_F(2)), true, ScanKey(60)},
      {true, unsigned(KEY_F(3)), true, ScanKey(61)},
      {true, unsigned(KEY_F(4)), true, ScanKey(62)},
      {true, unsigned(KEY_F(5)), true, ScanKey(63)},
      {true, unsigned(KEY_F(6)), true, ScanKey(64)},
      {true, unsigned(KEY_F(7)), true, ScanKey(65)},
      {true, unsigned(KEY_F(8)), true, ScanKey(66)},
      {true, unsigned(KEY_F(9)), true, ScanKey(67)},
      {true, unsigned(KEY_F(10)), true, ScanKey(68)},
      // The cursor block and its other names.
      {true, KEY_HOME, true, ScanKey(71)},
      {true, KEY_FIND, true, ScanKey(71)},
      {true, KEY_A1, true, ScanKey(71)},
      {true, KEY_UP, true, ScanKey(72)},
      {true, KEY_PPAGE, true, ScanKey(73)},
      {true, KEY_A3, true, ScanKey(73)},
      {true, KEY_LEFT, true, ScanKey(75)},
      {true, KEY_RIGHT, true, ScanKey(77)},
      {true, KEY_END, true, ScanKey(79)},
      {true, KEY_SELECT, true, ScanKey(79)},
      {true, KEY_C1, true, ScanKey(79)},
      {true, KEY_DOWN, true, ScanKey(80)},
      {true, KEY_NPAGE, true, ScanKey(81)},
      {true, KEY_C3, true, ScanKey(81)},
      {true, KEY_IC, true, ScanKey(82)},
      {true, KEY_DC, true, ScanKey(83)},
      // Enter, Backspace, Tab, Esc in all their forms.
      {true, KEY_ENTER, true, Key(13)},
      {false, '\r', true, Key(13)},
      {false, '\n', true, Key(13)},
      {true, KEY_BACKSPACE, true, Key(8)},
      {false, 8, true, Key(8)},
      {false, 127, true, Key(8)},
      {false, '\t', true, Key(9)},
      {false, 27, true, Key(27)},
      {false, 3, true, Key(3)},  // Ctrl-C is an ordinary key
      // Typed characters become their CP437 byte.
      {false, 'e', true, Key('e')},
      {false, 'E', true, Key('E')},
      {false, U'ä', true, KeyPair{0x84, 0}},
      {false, U'Ö', true, KeyPair{0x99, 0}},
      {false, U'ß', true, KeyPair{0xE1, 0}},
      {false, U'½', true, KeyPair{0xAB, 0}},
      // Nothing else is a key.
      {false, U'€', false, {}},
      {false, U'漢', false, {}},
      {false, 0, false, {}},  // would read as an extended key
      {true, KEY_MOUSE, false, {}},
      {true, unsigned(KEY_F(30)), false, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.isKeyCode ? "key code " : "character ") << c.code);
    KeyPair key{0xEE, 0xEE};
    EXPECT_EQ(MapTerminalKey(c.isKeyCode, c.code, &key), c.valid);
    if (c.valid) {
      EXPECT_EQ(int(key.character), int(c.key.character));
      EXPECT_EQ(int(key.scan), int(c.key.scan));
    }
  }
}

TEST(TerminalKeysTest, EveryFormOfTheScreensKeysIsRegistered) {
  const struct {
    const char* text;
    KeyPair key;
  } wanted[] = {
      {"\x1b[1~", ScanKey(kScanHome)},   {"\x1b[7~", ScanKey(kScanHome)},
      {"\x1b[H", ScanKey(kScanHome)},    {"\x1bOH", ScanKey(kScanHome)},
      {"\x1b[4~", ScanKey(kScanEnd)},    {"\x1b[8~", ScanKey(kScanEnd)},
      {"\x1b[F", ScanKey(kScanEnd)},     {"\x1bOF", ScanKey(kScanEnd)},
      {"\x1b[A", ScanKey(kScanUp)},      {"\x1bOA", ScanKey(kScanUp)},
      {"\x1b[B", ScanKey(kScanDown)},    {"\x1bOB", ScanKey(kScanDown)},
      {"\x1b[C", ScanKey(kScanRight)},   {"\x1bOC", ScanKey(kScanRight)},
      {"\x1b[D", ScanKey(kScanLeft)},    {"\x1bOD", ScanKey(kScanLeft)},
      {"\x1bOM", Key(13)},               // keypad Enter
      {"\x1b[5~", ScanKey(kScanPageUp)}, {"\x1b[6~", ScanKey(kScanPageDown)},
      {"\x1b[2~", ScanKey(kScanInsert)}, {"\x1b[3~", ScanKey(kScanDelete)},
      {"\x1bOP", ScanKey(kScanF1)},      {"\x1b[11~", ScanKey(kScanF1)},
      {"\x1b[[A", ScanKey(kScanF1)},     {"\x1bOQ", ScanKey(kScanF2)},
      {"\x1b[12~", ScanKey(kScanF2)},    {"\x1b[[B", ScanKey(kScanF2)},
      {"\x1bOR", ScanKey(kScanF3)},      {"\x1b[13~", ScanKey(kScanF3)},
      {"\x1b[[C", ScanKey(kScanF3)},     {"\x1bOS", ScanKey(kScanF4)},
      {"\x1b[14~", ScanKey(kScanF4)},    {"\x1b[[D", ScanKey(kScanF4)},
      {"\x1b[15~", ScanKey(kScanF5)},    {"\x1b[[E", ScanKey(kScanF5)},
      {"\x1b[17~", ScanKey(kScanF6)},    {"\x1b[18~", ScanKey(kScanF7)},
      {"\x1b[19~", ScanKey(kScanF8)},    {"\x1b[20~", ScanKey(kScanF9)},
      {"\x1b[21~", ScanKey(kScanF10)},
  };
  ASSERT_EQ(KnownKeySequences().size(), std::size(wanted));
  for (const auto& w : wanted) {
    SCOPED_TRACE(w.text + 1);
    int found = 0;
    for (const TerminalSequence& sequence : KnownKeySequences()) {
      if (std::string(sequence.text) != w.text) continue;
      ++found;
      KeyPair key{};
      ASSERT_TRUE(MapTerminalKey(true, static_cast<unsigned>(sequence.keyCode), &key));
      EXPECT_EQ(key, w.key);
    }
    EXPECT_EQ(found, 1);
    // Passed on undecoded, the sequence still is its key.
    const std::string text = w.text + 1;
    KeyPair key{};
    EXPECT_TRUE(MapEscapeSequence(std::u32string(text.begin(), text.end()), &key));
    EXPECT_EQ(key, w.key);
  }
}

// What the terminal layer does after ESC: takes the characters that follow
// while the sequence is open, then maps the whole. Returns how many it took.
size_t TakeAfterEscape(std::u32string_view arriving, bool* valid, KeyPair* key) {
  std::u32string after;
  while (EscapeSequenceOpen(after) && after.size() < arriving.size()) {
    after += arriving[after.size()];
  }
  *valid = MapEscapeSequence(after, key);
  return after.size();
}

TEST(TerminalKeysTest, EscapeSequencesBecomeOneKeyOrNone) {
  const struct {
    std::u32string arriving;  // what followed ESC within the escape delay
    size_t taken;                  // how much of it belongs to the sequence
    bool valid;
    KeyPair key;
  } cases[] = {
      {U"", 0, true, Key(27)},            // Esc alone
      {U"q", 1, true, ScanKey(16)},       // Alt-Q
      {U"P", 1, true, ScanKey(25)},       // Alt-P, either case
      {U"a", 1, true, ScanKey(30)},
      {U"l", 1, true, ScanKey(38)},
      {U"z", 1, true, ScanKey(44)},
      {U"M", 1, true, ScanKey(50)},
      {U"ab", 1, true, ScanKey(30)},      // Alt-A, then b typed after it
      {U"O", 1, true, ScanKey(24)},       // Alt-O: no more came
      {U"1", 1, false, {}},               // Alt and a digit: no key
      {U"ä", 1, false, {}},
      {U"\r", 1, false, {}},
      {U"[", 1, false, {}},
      {U"[25~", 4, false, {}},            // a function key the entry lacks
      {U"[25~x", 4, false, {}},           // the x after it stays a key
      {U"[1;5H", 5, false, {}},           // Ctrl-Home
      {U"[1;3A", 5, false, {}},           // Alt-Up
      {U"[200~text", 5, false, {}},       // bracketed paste starts
      {U"[[A", 3, true, ScanKey(59)},     // the Linux console's F1
      {U"[[Ab", 3, true, ScanKey(59)},
      {U"[[Z", 3, false, {}},
      {U"OH", 2, true, ScanKey(71)},      // should ncurses pass it on
      {U"[B", 2, true, ScanKey(80)},      // Down outside keypad mode
      {U"[Bj", 2, true, ScanKey(80)},     // the j after it stays a key
      {U"OB", 2, true, ScanKey(80)},      // Down in keypad mode
      {U"OM", 2, true, Key(13)},          // keypad Enter
      {U"OMx", 2, true, Key(13)},
      {U"[3~", 3, true, ScanKey(83)},
      {U"[21~", 4, true, ScanKey(68)},
      {U"[1;2B", 5, false, {}},           // Shift-Down
      {U"O5P", 3, false, {}},             // a modified F1
      {U"[" + std::u32string(40, U'1'), 32, false, {}},  // runaway: cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ESC + " << c.arriving.size() << " characters: "
                                    << std::string(c.arriving.begin(), c.arriving.end()));
    bool valid = false;
    KeyPair key{0xEE, 0xEE};
    EXPECT_EQ(TakeAfterEscape(c.arriving, &valid, &key), c.taken);
    EXPECT_EQ(valid, c.valid);
    if (c.valid) {
      EXPECT_EQ(key, c.key);
    }
  }
}

// What the terminal layer makes of bytes that arrive at once (a paste, a
// terminal sending a sequence and a key together) when ncurses decodes none of
// them: ESC and what follows while the sequence is open is one key or none,
// and what comes after is the next keys.
std::vector<KeyPair> KeysOfBytes(std::u32string_view bytes) {
  std::vector<KeyPair> keys;
  size_t position = 0;
  while (position < bytes.size()) {
    KeyPair key{};
    if (bytes[position] != U'\x1b') {
      if (MapTerminalKey(false, bytes[position], &key)) keys.push_back(key);
      ++position;
      continue;
    }
    ++position;
    std::u32string after;
    while (EscapeSequenceOpen(after) && position < bytes.size() && bytes[position] != U'\x1b') {
      after += bytes[position++];
    }
    if (MapEscapeSequence(after, &key)) keys.push_back(key);
  }
  return keys;
}

TEST(TerminalKeysTest, KeysArrivingTogetherAreEachTheirKey) {
  const KeyPair down = ScanKey(kScanDown);
  const struct {
    std::u32string bytes;
    std::vector<KeyPair> keys;
  } cases[] = {
      {U"\x1b[B\x1b[B\x1b[B\x1b[B", {down, down, down, down}},  // four Downs pasted
      {U"\x1bOB\x1b[B", {down, down}},
      {U"\x1b[Bj", {down, Key('j')}},
      {U"\x1bOMx", {Key(13), Key('x')}},
      {U"\x1b[1~\x1b[4~\x1bOH", {ScanKey(kScanHome), ScanKey(kScanEnd), ScanKey(kScanHome)}},
      {U"\x1b[25~x\x1b[A", {Key('x'), ScanKey(kScanUp)}},  // an unknown one goes whole
      {U"\x1b\x1b[B", {Key(27), down}},
      {U"a\x1b", {Key('a'), Key(27)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bytes.begin(), c.bytes.end()).substr(1));
    EXPECT_EQ(KeysOfBytes(c.bytes), c.keys);
  }
}

TEST(TerminalKeysTest, AltLettersFollowThePcKeyboardRows) {
  const std::u32string rows[] = {U"QWERTYUIOP", U"ASDFGHJKL", U"ZXCVBNM"};
  const int firstScan[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      const char32_t capital = rows[r][i];
      for (char32_t letter : {capital, static_cast<char32_t>(capital + (U'a' - U'A'))}) {
        SCOPED_TRACE(static_cast<char>(letter));
        KeyPair key{};
        ASSERT_TRUE(MapEscapeSequence(std::u32string(1, letter), &key));
        EXPECT_EQ(key, ScanKey(static_cast<uint8_t>(firstScan[r] + i)));
      }
    }
  }
}

}  // namespace
