// What the terminal reports, turned into the PC's keys: a pure mapping from
// ncurses key codes and typed Unicode characters to character and scan code.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "console/cp437.h"
#include "console/terminal_keys.h"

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

// Home and End as terminals send them; a TERM entry often lists only one of
// each (xterm: ESC O H, ESC O F; screen, tmux and the Linux console: ESC[1~,
// ESC[4~), while PuTTY sends ESC[1~ under TERM=xterm, rxvt ESC[7~ and ESC[8~,
// and xterm outside keypad mode ESC[H and ESC[F.
constexpr TerminalSequence kHomeEndSequences[] = {
    {"\x1b[1~", KEY_HOME}, {"\x1b[7~", KEY_HOME}, {"\x1b[H", KEY_HOME}, {"\x1bOH", KEY_HOME},
    {"\x1b[4~", KEY_END},  {"\x1b[8~", KEY_END},  {"\x1b[F", KEY_END},  {"\x1bOF", KEY_END},
};

// The PC's scan codes of Alt and a letter, A to Z: the key's place on the
// keyboard (QWERTYUIOP 16-25, ASDFGHJKL 30-38, ZXCVBNM 44-50).
constexpr uint8_t kAltLetterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Parameter and intermediate bytes of a control sequence (digits, ";", "?",
// blanks and the like); any other byte ends it.
bool IsSequenceParameter(char32_t c) { return c >= 0x20 && c <= 0x3F; }

// Longer than any sequence a terminal sends for a key: what follows is typed.
constexpr size_t kLongestEscapeSequence = 32;

}  // namespace

std::span<const TerminalSequence> HomeEndSequences() { return kHomeEndSequences; }

bool EscapeSequenceOpen(std::u32string_view after) {
  if (after.empty()) return true;
  if (after.size() >= kLongestEscapeSequence) return false;
  const char32_t introducer = after[0];
  if (introducer == U'[') {
    // ESC [ [ and one letter: the Linux console's F1 to F5.
    if (after.size() >= 2 && after[1] == U'[') return after.size() == 2;
    return after.size() == 1 || IsSequenceParameter(after.back());
  }
  if (introducer == U'O') return after.size() == 1 || IsSequenceParameter(after.back());
  return false;
}

bool MapEscapeSequence(std::u32string_view after, KeyPair* key) {
  if (after.empty()) {
    *key = Key(kKeyEsc);
    return true;
  }
  if (after.size() != 1) return false;
  char32_t letter = after[0];
  if (letter >= U'a' && letter <= U'z') letter -= U'a' - U'A';
  if (letter < U'A' || letter > U'Z') return false;
  *key = ScanKey(kAltLetterScans[letter - U'A']);
  return true;
}

bool MapTerminalKey(bool isKeyCode, unsigned code, KeyPair* key) {
  return isKeyCode ? MapKeyCode(code, key) : MapCharacter(code, key);
}
