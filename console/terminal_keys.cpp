// What the terminal reports, turned into the PC's keys: a pure mapping from
// ncurses key codes, typed Unicode characters and escape sequences to
// character and scan code.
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

// Every way terminals send the keys the screens use, registered at start-up
// whatever the TERM entry lists, and decoded by MapEscapeSequence where ncurses
// still passes one on undecoded. A TERM entry often lists only one form:
// Home and End come as ESC[1~ and ESC[4~ (screen, tmux, the Linux console,
// PuTTY under TERM=xterm), ESC[7~ and ESC[8~ (rxvt), ESC O H and ESC O F
// (xterm) or ESC[H and ESC[F (xterm outside keypad mode); the cursor keys as
// ESC[A-D outside keypad mode (a paste, a terminal that ignores keypad mode)
// and ESC O A-D inside it; keypad Enter as ESC O M, which TERM=screen lacks;
// F1-F4 as ESC O P-S, ESC[11~-ESC[14~ or (the Linux console) ESC[[A-ESC[[E.
constexpr TerminalSequence kKnownSequences[] = {
    {"\x1b[1~", KEY_HOME},  {"\x1b[7~", KEY_HOME},  {"\x1b[H", KEY_HOME},   {"\x1bOH", KEY_HOME},
    {"\x1b[4~", KEY_END},   {"\x1b[8~", KEY_END},   {"\x1b[F", KEY_END},    {"\x1bOF", KEY_END},
    {"\x1b[A", KEY_UP},     {"\x1bOA", KEY_UP},     {"\x1b[B", KEY_DOWN},   {"\x1bOB", KEY_DOWN},
    {"\x1b[C", KEY_RIGHT},  {"\x1bOC", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},   {"\x1bOD", KEY_LEFT},
    {"\x1bOM", KEY_ENTER},  {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE}, {"\x1b[2~", KEY_IC},
    {"\x1b[3~", KEY_DC},
    {"\x1bOP", KEY_F(1)},   {"\x1b[11~", KEY_F(1)}, {"\x1b[[A", KEY_F(1)},
    {"\x1bOQ", KEY_F(2)},   {"\x1b[12~", KEY_F(2)}, {"\x1b[[B", KEY_F(2)},
    {"\x1bOR", KEY_F(3)},   {"\x1b[13~", KEY_F(3)}, {"\x1b[[C", KEY_F(3)},
    {"\x1bOS", KEY_F(4)},   {"\x1b[14~", KEY_F(4)}, {"\x1b[[D", KEY_F(4)},
    {"\x1b[15~", KEY_F(5)}, {"\x1b[[E", KEY_F(5)},  {"\x1b[17~", KEY_F(6)}, {"\x1b[18~", KEY_F(7)},
    {"\x1b[19~", KEY_F(8)}, {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)},
};

// The PC's scan codes of Alt and a letter, A to Z: the key's place on the
// keyboard (QWERTYUIOP 16-25, ASDFGHJKL 30-38, ZXCVBNM 44-50).
constexpr uint8_t kAltLetterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Parameter and intermediate bytes of a control sequence (digits, ";", "?",
// blanks and the like); any other byte ends it.
bool IsSequenceParameter(char32_t c) { return c >= 0x20 && c <= 0x3F; }

// True when the characters equal the ASCII text.
bool SameText(std::u32string_view characters, std::string_view text) {
  if (characters.size() != text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (characters[i] != static_cast<unsigned char>(text[i])) return false;
  }
  return true;
}

// Longer than any sequence a terminal sends for a key: what follows is typed.
constexpr size_t kLongestEscapeSequence = 32;

}  // namespace

std::span<const TerminalSequence> KnownKeySequences() { return kKnownSequences; }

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
  for (const TerminalSequence& sequence : kKnownSequences) {
    if (SameText(after, sequence.text + 1)) return MapKeyCode(static_cast<unsigned>(sequence.keyCode), key);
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
