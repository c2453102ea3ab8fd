// The console's test support: the screen readers and the harness that
// feeds keys one wait at a time and records the screen at each wait.
#include "console/console_test_support.h"

#include <gtest/gtest.h>

#include "common/line_reader.h"
#include "console/console.h"
#include "console/key_source.h"

namespace {

// Checks the screen readers against text just written, then drives ReadKeyPair through a harness
// and compares the keys, the steps left and the snapshots. The fixture empties the key script
// before and after each test, since a leftover key would satisfy a read without reaching the
// harness, and no step or snapshot would be taken.
class ConsoleTestSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
  }
  void TearDown() override { ClearScriptedKeys(); }
};

TEST_F(ConsoleTestSupportTest, ScreenReaders) {
  MoveCursor(3, 2);
  SetTextColor(14);
  SetBackgroundColor(1);
  WriteText("Weiter");
  EXPECT_EQ(TrimmedRow(2), "  Weiter");
  EXPECT_EQ(TrimmedRow(1), "");
  EXPECT_EQ(RowHolding("eite"), 2);
  EXPECT_EQ(RowHolding("nowhere"), 0);
  EXPECT_EQ(CellRowText(ScreenCells, 2), ScreenRowText(2));
  EXPECT_EQ(CellChar(ScreenCells, 2, 3), 'W');
  EXPECT_EQ(CellAttr(ScreenCells, 2, 3), 0x1E);
  // MoveCursor passed over column 2 without writing, so it keeps the reset colours, while the
  // written cell has 14 + 16 * 1 = 0x1E.
  EXPECT_EQ(CellAttr(ScreenCells, 2, 2), 0x07);
}

TEST_F(ConsoleTestSupportTest, FedKeysComeOneAWaitWithTheScreenAtEachWait) {
  KeyWaitHarness waits;
  Feed({Key('a'), kDown});
  FeedText("z");
  WriteText("one");
  EXPECT_EQ(ReadKeyPair(), Key('a'));
  WriteText("two");
  // Raised between the first and second wait, so their snapshots differ by exactly 3; the
  // counter's starting value does not matter.
  TextLinesRead += 3;
  EXPECT_EQ(ReadKeyPair(), kDown);
  EXPECT_EQ(KeyWaitStepsLeft(), 1u);
  EXPECT_EQ(ReadKeyPair(), Key('z'));
  EXPECT_EQ(KeyWaitStepsLeft(), 0u);
  ASSERT_EQ(KeyWaitSnapshots.size(), 3u);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 1).substr(0, 7), "one    ");
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 1).substr(0, 7), "onetwo ");
  EXPECT_EQ(AttrOf(KeyWaitSnapshots[1], 1, 1), 0x07);
  EXPECT_EQ(KeyWaitSnapshots[1].linesRead - KeyWaitSnapshots[0].linesRead, 3u);
}

TEST_F(ConsoleTestSupportTest, CheckpointScriptsTheKeysThatFollow) {
  KeyWaitHarness waits;
  int seen = 0;
  AtKeyWait([&seen] {
    ++seen;
    // Both keys come from one step: the read of 'y' finds it still scripted and takes no snapshot,
    // so three reads leave two snapshots.
    ScriptKeys({Key('x'), Key('y')});
  });
  Feed({kF1});
  EXPECT_EQ(ReadKeyPair(), Key('x'));
  EXPECT_EQ(ReadKeyPair(), Key('y'));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(ReadKeyPair(), kF1);
  EXPECT_EQ(KeyWaitSnapshots.size(), 2u);
}

TEST_F(ConsoleTestSupportTest, OneKeyAnswersEveryWaitAfterTheSteps) {
  KeyWaitHarness waits;
  Feed({Key('1')});
  AnswerEveryKeyWait(Key(' '));
  EXPECT_EQ(ReadKeyPair(), Key('1'));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadKeyPair(), Key(' ')) << i;
  // One wait for the fed key plus three for the repeated one.
  EXPECT_EQ(KeyWaitSnapshots.size(), 4u);
}

TEST_F(ConsoleTestSupportTest, WaitWithoutAStepAborts) {
  // The harness lives inside the death statement, so its steps and the abort stay in the child
  // process; the second read finds neither a step nor a fallback key.
  EXPECT_DEATH(
      {
        KeyWaitHarness waits;
        Feed({Key('a')});
        ReadKeyPair();
        ReadKeyPair();
      },
      "the screen asked for more keys than the test gave");
}

TEST_F(ConsoleTestSupportTest, HarnessStartsEmptyAndPutsTheHandlerBack) {
  void (*before)() = ScriptExhaustedHandler;
  {
    KeyWaitHarness waits;
    EXPECT_NE(ScriptExhaustedHandler, before);
    Feed({Key('a')});
    AnswerEveryKeyWait(Key('b'));
    EXPECT_EQ(ReadKeyPair(), Key('a'));
  }
  EXPECT_EQ(ScriptExhaustedHandler, before);
  KeyWaitHarness again;
  EXPECT_EQ(KeyWaitStepsLeft(), 0u);
  EXPECT_TRUE(KeyWaitSnapshots.empty());
  // Were 'b' still set from the first harness, this read would return it instead of aborting.
  EXPECT_DEATH(ReadKeyPair(), "more keys than the test gave");  // no key of the last harness
}

}  // namespace
