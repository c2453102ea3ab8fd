// What the unit tests of the console and every folder above it share.
#include "console/console_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"

// Lets a test answer key waits one at a time: when the key script is empty, the hooked
// TakeNextStep copies the screen and then runs one queued step, which scripts what the wait reads.
// Queue, fallback key and snapshots are globals, so one harness can be in use at a time, and steps
// must be queued after its constructor, which empties them. Its destructor leaves the snapshots
// readable. Separate helpers read rows and cells, live or from a copy.
std::vector<ScreenSnapshot> KeyWaitSnapshots;

namespace {

std::deque<std::function<void()>> steps;
std::optional<KeyPair> everyWaitKey;

void TakeNextStep() {
  // Copied before the step runs, so the snapshot shows what was drawn before the key arrived.
  KeyWaitSnapshots.push_back(
      {std::vector<uint16_t>(ScreenCells, ScreenCells + kScreenColumns * kScreenRows), TextLinesRead});
  if (!steps.empty()) {
    // Leaves the queue before it runs, so a checkpoint calling KeyWaitStepsLeft does not count
    // itself.
    std::function<void()> step = std::move(steps.front());
    steps.pop_front();
    step();
  } else if (everyWaitKey) {
    ScriptKeys({*everyWaitKey});
  } else {
    ADD_FAILURE() << "the screen asked for more keys than the test gave";
    // Death tests match their pattern against stderr, so the text is printed there too before the
    // abort.
    std::fputs("the screen asked for more keys than the test gave\n", stderr);
    std::abort();
  }
}

}  // namespace

void StartFreshIn(const std::string& directory) {
  ResetConsole();
  ClearScriptedKeys();
  ProgramDirectory = directory + "/";
}

std::string TrimmedRow(int row) { return Trimmed(ScreenRowText(row)); }

std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += ScreenRowText(row);
  return text;
}

int RowHolding(const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (ScreenRowText(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

uint8_t CellChar(const uint16_t* cells, int row, int column) {
  // Row 2, column 3 is index 1 * 80 + 3 - 1 = 82; row must be 1-25, column 1-80.
  return static_cast<uint8_t>(cells[(row - 1) * kScreenColumns + column - 1] & 0xFF);
}

uint8_t CellAttr(const uint16_t* cells, int row, int column) {
  return static_cast<uint8_t>(cells[(row - 1) * kScreenColumns + column - 1] >> 8);
}

std::string CellRowText(const uint16_t* cells, int row) {
  std::string text;
  for (int c = 1; c <= kScreenColumns; ++c) text += static_cast<char>(CellChar(cells, row, c));
  return text;
}

std::string RowOf(const ScreenSnapshot& s, int row) { return CellRowText(s.cells.data(), row); }

uint8_t AttrOf(const ScreenSnapshot& s, int row, int column) {
  return CellAttr(s.cells.data(), row, column);
}

KeyWaitHarness::KeyWaitHarness() : savedHandler(ScriptExhaustedHandler) {
  steps.clear();
  everyWaitKey.reset();
  KeyWaitSnapshots.clear();
  ScriptExhaustedHandler = TakeNextStep;
}

KeyWaitHarness::~KeyWaitHarness() {
  ScriptExhaustedHandler = savedHandler;
  steps.clear();
  everyWaitKey.reset();
}

void Feed(std::initializer_list<KeyPair> keys) {
  // Captures the key by value, because the list is gone when the step runs.
  for (KeyPair key : keys) steps.push_back([key] { ScriptKeys({key}); });
}

void FeedText(const std::string& text) {
  for (char c : text) Feed({Key(c)});
}

void AtKeyWait(std::function<void()> checkpoint) { steps.push_back(std::move(checkpoint)); }

void AnswerEveryKeyWait(KeyPair key) { everyWaitKey = key; }

size_t KeyWaitStepsLeft() { return steps.size(); }
