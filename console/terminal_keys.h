// What the terminal reports, turned into the PC's keys: pure mappings from
// ncurses key codes, typed Unicode characters and escape sequences to
// character and scan code, and the sequences registered at start-up.
#pragma once

#include <span>
#include <string_view>

#include "console/key_source.h"

// The key an ncurses input stands for: isKeyCode tells a KEY_* code from a
// typed character (Unicode). False for inputs that are no key (unknown codes,
// characters code page 437 lacks).
bool MapTerminalKey(bool isKeyCode, unsigned code, KeyPair* key);
// An escape sequence a terminal sends for a key, and the ncurses key code
// it is registered as at start-up.
struct TerminalSequence {
  const char* text;
  int keyCode;
};
// Every way terminals send the keys the screens use (Home, End, the cursor
// keys, keypad Enter, Bild-auf/-ab, Einf, Entf, F1-F10), registered whatever
// TERM lists.
std::span<const TerminalSequence> KnownKeySequences();
// True while the characters that followed ESC (within the escape delay) can
// still grow into a longer escape sequence: nothing yet, "[" or "O" and
// parameter bytes; a final byte or any single other character ends it.
bool EscapeSequenceOpen(std::u32string_view after);
// The key that ESC and the characters after it stand for: nothing after it
// is Esc; one of the known sequences (KnownKeySequences, without its ESC) is
// its key, should ncurses have passed it on undecoded; one letter (ESC and
// the letter at once) is the PC's Alt key, 0 and its scan code. False for
// everything else: an unknown escape sequence is no key and is dropped whole.
bool MapEscapeSequence(std::u32string_view after, KeyPair* key);
