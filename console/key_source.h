// Where keys come from: the terminal when the backend runs, otherwise a
// scripted queue that tests fill, so every screen runs headless.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "console/console.h"

// Ordinary key with character code c.
constexpr KeyPair Key(char c) { return KeyPair{static_cast<uint8_t>(c), 0}; }
// Extended key with scan code s.
constexpr KeyPair ScanKey(uint8_t s) { return KeyPair{0, s}; }

// Appends keys to the scripted queue.
void ScriptKeys(std::initializer_list<KeyPair> keys);
// Appends one ordinary key per byte of a CP437 text.
void ScriptText(const char* text);
// Empties the scripted queue.
void ClearScriptedKeys();
// Keys still waiting in the scripted queue.
size_t ScriptedKeysLeft();
// Called when a key is wanted, no terminal runs and the script is empty. The
// default prints a message and aborts, so a test that forgets a key fails
// instead of hanging.
// When it returns without scripting keys, the waiting read gets Esc.
extern void (*ScriptExhaustedHandler)();
// Appends keys that were already typed when the program looks: they come
// before the script, and FlushKeys discards them. (Scripted keys arrive one
// at a time, when the program reads; FlushKeys never discards them.)
void TypeAheadKeys(std::initializer_list<KeyPair> keys);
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
// Every way terminals send Home and End, registered whatever TERM lists.
std::span<const TerminalSequence> HomeEndSequences();
// True while the characters that followed ESC (within the escape delay) can
// still grow into a longer escape sequence: nothing yet, "[" or "O" and
// parameter bytes; a final byte or any single other character ends it.
bool EscapeSequenceOpen(std::u32string_view after);
// The key that ESC and the characters after it stand for: nothing after it
// is Esc; one letter (ESC and the letter at once) is the PC's Alt key, 0 and
// its scan code. False for everything else: an escape sequence that ncurses
// did not decode is no key and is dropped whole.
bool MapEscapeSequence(std::u32string_view after, KeyPair* key);
