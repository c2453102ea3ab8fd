// What the terminal reports, turned into the PC's keys: a pure mapping from
// ncurses key codes and typed Unicode characters to character and scan code.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "console/cp437.h"
#include "console/key_source.h"

namespace {

// Extended keys. Keypads and VT220-style keyboards report some keys under
// other names (KEY_A1 is the keypad's Home, KEY_FIND and KEY_SELECT sit where
// the PC has Home and End), so each PC key may appear more than once.
constexpr struct {
  unsigned code;
  uint8_t scan;
} kExtendedKeys[] = {
    {unsigned(KEY_F(1)), kScanF1}, {unsigned(KEY_F(2)), kScanF2}, {unsigned(KEY_F(3)), kScanF3},
    {unsigned(KEY_F(4)), kScanF4}, {unsigned(KEY_F(5)), kScanF5}, {unsigned(KEY_F(6)), kScanF6},
    {unsigned(KEY_F(7)), kScanF7}, {unsigned(KEY_F(8)), kScanF8}, {unsigned(KEY_F(9)), kScanF9},
    {unsigned(KEY_F(10)), kScanF10},
    {KEY_HOME, kScanHome},         {KEY_FIND, kScanHome},         {KEY_A1, kScanHome},
    {KEY_UP, kScanUp},
    {KEY_PPAGE, kScanPageUp},      {KEY_A3, kScanPageUp},
    {KEY_LEFT, kScanLeft},
    {KEY_RIGHT, kScanRight},
    {KEY_END, kScanEnd},           {KEY_SELECT, kScanEnd},        {KEY_C1, kScanEnd},
    {KEY_LL, kScanEnd},
    {KEY_DOWN, kScanDown},
    {KEY_NPAGE, kScanPageDown},    {KEY_C3, kScanPageDown},
    {KEY_IC, kScanInsert},
    {KEY_DC, kScanDelete},
    {KEY_BTAB, 15},                // Shift-Tab, as on the PC
};

bool MapKeyCode(unsigned code, KeyPair* key) {
  if (code == KEY_ENTER) {
    *key = Key(kKeyEnter);
    return true;
  }
  if (code == KEY_BACKSPACE) {
    *key = Key(kKeyBackspace);
    return true;
  }
  for (const auto& entry : kExtendedKeys) {
    if (entry.code == code) {
      *key = ScanKey(entry.scan);
      return true;
    }
  }
  return false;
}

bool MapCharacter(unsigned code, KeyPair* key) {
  switch (code) {
    case 0:  // Ctrl-@ or Ctrl-Space: a 0 here would read as an extended key
      return false;
    case '\r':
    case '\n':
      *key = Key(kKeyEnter);
      return true;
    case 8:
    case 127:
      *key = Key(kKeyBackspace);
      return true;
  }
  int byte = UnicodeToCp437(static_cast<char32_t>(code));
  if (byte <= 0) return false;
  *key = KeyPair{static_cast<uint8_t>(byte), 0};
  return true;
}

}  // namespace

bool MapTerminalKey(bool isKeyCode, unsigned code, KeyPair* key) {
  return isKeyCode ? MapKeyCode(code, key) : MapCharacter(code, key);
}
