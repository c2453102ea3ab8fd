// What the unit tests of the console and every folder above it share: the
// keys by name, reading the memory screen, and the screen at every key wait.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_source.h"

// ---- Keys

constexpr KeyPair kEnter = Key(13);
constexpr KeyPair kEsc = Key(27);
constexpr KeyPair kF1 = ScanKey(kScanF1);
constexpr KeyPair kF3 = ScanKey(kScanF3);
constexpr KeyPair kF6 = ScanKey(kScanF6);
constexpr KeyPair kF7 = ScanKey(kScanF7);
constexpr KeyPair kHome = ScanKey(kScanHome);
constexpr KeyPair kUp = ScanKey(kScanUp);
constexpr KeyPair kPageUp = ScanKey(kScanPageUp);
constexpr KeyPair kEnd = ScanKey(kScanEnd);
constexpr KeyPair kDown = ScanKey(kScanDown);
constexpr KeyPair kPageDown = ScanKey(kScanPageDown);
constexpr KeyPair kInsert = ScanKey(kScanInsert);
constexpr KeyPair kDelete = ScanKey(kScanDelete);

// ---- A fresh start

// A blank memory screen, no scripted keys, and directory (no trailing "/")
// as the program's directory.
void StartFreshIn(const std::string& directory);

// ---- The memory screen

// A screen row (1-based) without its trailing blanks.
std::string TrimmedRow(int row);
// The whole screen as one text, its rows one after the other (no line breaks).
std::string ScreenText();
// The first screen row (1-based) that holds a CP437 text, 0 when none does.
int RowHolding(const std::string& text);
// Character, attribute and the 80 characters of a row of a copy of the
// screen cells (kScreenRows rows of 80), positions 1-based.
uint8_t CellChar(const uint16_t* cells, int row, int column);
uint8_t CellAttr(const uint16_t* cells, int row, int column);
std::string CellRowText(const uint16_t* cells, int row);

// ---- The screen at every key wait

// The screen as it stood when the program waited for a key.
struct ScreenSnapshot {
  std::vector<uint16_t> cells;  // a copy of ScreenCells
  uint64_t linesRead;           // TextLinesRead at that moment
};
// The 80 characters of a row (1-based) and the attribute of a cell of it.
std::string RowOf(const ScreenSnapshot& s, int row);
uint8_t AttrOf(const ScreenSnapshot& s, int row, int column);

// While it lives, every wait for a key that finds the script empty records
// the screen in KeyWaitSnapshots and takes the next step: one fed key, or a
// checkpoint that looks at the screen and scripts the keys that follow. Keys
// are so never typed ahead, and the screen can be seen before each of them.
// A wait with no step left gets the key of AnswerEveryKeyWait when there is
// one; otherwise the test fails and the program aborts. It starts with no
// steps and no snapshots, and puts the previous handler back at the end.
struct KeyWaitHarness {
  KeyWaitHarness();
  ~KeyWaitHarness();
  KeyWaitHarness(const KeyWaitHarness&) = delete;
  KeyWaitHarness& operator=(const KeyWaitHarness&) = delete;
  void (*savedHandler)();
};
// Steps of one key each.
void Feed(std::initializer_list<KeyPair> keys);
void FeedText(const std::string& text);
// A step that runs the checkpoint.
void AtKeyWait(std::function<void()> checkpoint);
// The key for every wait after the last step.
void AnswerEveryKeyWait(KeyPair key);
// Steps not yet taken.
size_t KeyWaitStepsLeft();
// The screen at each wait so far, oldest first.
extern std::vector<ScreenSnapshot> KeyWaitSnapshots;
