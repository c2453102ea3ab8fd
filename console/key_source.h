// The keyboard: keys as the PC reports them, the typed-ahead queue (filled by
// the terminal backend), the scripted queue that tests fill so every screen
// runs headless, and the reading operations built on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Keys: an ordinary key has its character code and scan code 0 here; an
// extended key has character code 0 and its PC scan code.
struct KeyPair {
  uint8_t character;
  uint8_t scan;
  friend bool operator==(const KeyPair&, const KeyPair&) = default;
};
constexpr uint8_t kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63,
                  kScanF6 = 64, kScanF7 = 65, kScanF8 = 66, kScanF9 = 67, kScanF10 = 68,
                  kScanHome = 71, kScanUp = 72, kScanPageUp = 73, kScanLeft = 75,
                  kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPageDown = 81,
                  kScanInsert = 82, kScanDelete = 83;
constexpr uint8_t kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27;

// The end of the run (SIGHUP, SIGTERM, a terminal that went away): once it is
// requested, every key read gives kEndKey at once, again and again, and keys
// typed before are dropped. Its character is Esc, so a screen that leaves on
// Esc leaves (the request screen writing its entry as Esc does); its scan
// code, no PC key's, tells it from a typed Esc. The main menu then ends the
// program.
constexpr uint8_t kScanEndOfRun = 0xFF;
constexpr KeyPair kEndKey = {kKeyEsc, kScanEndOfRun};
// True for the end indication, false for every real key.
constexpr bool IsEndKey(KeyPair key) { return key == kEndKey; }
// Asks for the end of the run, for the signal's number (kept from the first
// request). Not for a signal handler: the terminal backend calls it from its
// key wait once its handler has set a flag. Taking kEndKey from a queue asks
// for it too (with SIGTERM), so tests can script the end as a key.
void RequestEnd(int signalNumber);
// True once the end of the run was asked for.
bool EndRequested();
// The signal the end was asked for with; 0 while none was.
int EndSignal();

// Waits for one key, no echo: an ordinary key gives its character code; an
// extended key gives 0, and the next call its scan code; the end of the run
// gives Esc.
int ReadKey();
// Waits for one key and gives character code and scan code together.
KeyPair ReadKeyPair();
// True when a key is waiting; does not take it and does not wait.
bool KeyWaiting();
// Discards every key typed ahead (never the end of the run).
void FlushKeys();
// The line inputs below share one rule for what is typed: Enter (13) ends the
// line, Backspace (8) erases the last character on screen and in the text,
// Esc empties what was typed so far (as the DOS line input did), and every
// other control code (0-31, 127: Ctrl-Z, Tab, ...) rings the bell and is never
// stored. A printable character is stored only while room is left in text
// and on the screen, and the line's filter (if any) accepts it; otherwise the
// bell rings. Room on the screen: on the screen's last row the typed line
// stays within columns 1-74 (columns 75-80 hold the status number); anywhere
// it never fills the window's last cell, so the window never scrolls. At the
// end of the run a line input stops at once with an empty text: an answer
// half typed is never taken.
//
// Which printable characters a line takes; nullptr takes every one.
using TypedCharacterFilter = bool (*)(uint8_t character);
// The last screen column typed input reaches on the screen's last row.
constexpr int kLastInputColumn = 74;
// Filter for one-word answers (a FLOX.CFG value ends at its first blank, a
// request word too): every character but the blank.
bool IsWordCharacter(uint8_t character);
// Echoed input of at most capacity - 1 characters into text (zero-terminated)
// by the rule above; Left erases like Backspace, other extended keys do
// nothing.
void ReadLine(char* text, int capacity, TypedCharacterFilter accepts = nullptr);
// The same, echoed as typed or with one asterisk per character when masked;
// every extended key does nothing.
void ReadStandardLine(char* text, int capacity, bool masked,
                      TypedCharacterFilter accepts = nullptr);
// The message of a failure the program goes on after, the one way to show
// one: in light red at the cursor, format with value for its %s (shown as
// glyphs, like every %s of WriteText), a line break, "Weiter mit Taste...",
// a line break, then a wait for any key (an extended key is taken whole).
// Later output has the caller's colour again.
void ShowMessageAndWait(const char* format, const char* value);
// After an index build that stopped short: "Zu viele Einträge!" from the start
// of row 25 as a message that waits for a key.
void ShowTooManyEntries();

// Ordinary key with character code c.
constexpr KeyPair Key(char c) { return KeyPair{static_cast<uint8_t>(c), 0}; }
// Extended key with scan code s.
constexpr KeyPair ScanKey(uint8_t s) { return KeyPair{0, s}; }

// Appends keys to the scripted queue.
void ScriptKeys(std::initializer_list<KeyPair> keys);
// Appends one ordinary key per byte of a CP437 text.
void ScriptText(const char* text);
// Empties the scripted queue and forgets an end of the run asked for.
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

// The keyboard reaches the terminal backend through these hooks alone, which
// the backend sets when it starts; until then keys come from the queues.
// Moves the keys the terminal has into the typed-ahead queue (TypeAheadKeys),
// waiting for at least one when wait is set. False when no backend runs.
extern bool (*ReadTerminalKeysHook)(bool wait);
// The same without waiting, but sure to take everything the keyboard has sent
// (a plain look may skip the keyboard when it looked a moment ago).
extern void (*TakeAllTerminalKeysHook)();
