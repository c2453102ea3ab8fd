// The mapping from what ncurses reports to the PC's keys.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include "console/key_source.h"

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

}  // namespace
