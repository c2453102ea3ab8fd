// The shared key waits: any key taken whole, and the J/N question.
#include "console/key_wait.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/key_source.h"

namespace {

class KeyWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
  }
  void TearDown() override { ClearScriptedKeys(); }
};

TEST_F(KeyWaitTest, AnyKeyTakesAnExtendedKeyWhole) {
  ScriptKeys({ScanKey(kScanUp), Key('x'), ScanKey(kScanF1), Key(kKeyEsc)});
  EXPECT_EQ(WaitForAnyKey(), 0);
  EXPECT_EQ(ReadKey(), 'x');  // no scan code left behind
  EXPECT_EQ(WaitForAnyKey(), 0);
  EXPECT_EQ(WaitForAnyKey(), kKeyEsc);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

TEST_F(KeyWaitTest, YesNoAnswers) {
  struct Case {
    const char* name;
    std::initializer_list<KeyPair> keys;  // the last one answers
    EscAnswer esc;
    bool yes;
  } cases[] = {
      {"J", {Key('J')}, EscAnswer::kIgnored, true},
      {"j", {Key('j')}, EscAnswer::kNo, true},
      {"N", {Key('N')}, EscAnswer::kNo, false},
      {"n", {Key('n')}, EscAnswer::kIgnored, false},
      {"Esc counts as N", {Key(kKeyEsc)}, EscAnswer::kNo, false},
      {"Esc is ignored", {Key(kKeyEsc), Key('j')}, EscAnswer::kIgnored, true},
      // Scan codes 74 and 78 are "J" and "N": an extended key never answers.
      {"extended keys whole", {ScanKey(74), ScanKey(78), ScanKey(kScanDown), Key('n')},
       EscAnswer::kIgnored, false},
      {"other keys", {Key('y'), Key('1'), Key(kKeyEnter), Key(' '), Key('J')}, EscAnswer::kNo,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScriptedKeys();
    ScriptKeys(c.keys);
    EXPECT_EQ(AskYesNo(c.esc), c.yes);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_FALSE(KeyWaiting());  // no scan code owed to the next wait
  }
}

// At the end of the run every wait returns at once: a J/N question is
// answered N (whatever Esc means to it), a look for Esc finds one.
TEST_F(KeyWaitTest, EndOfRunAnswersEveryWait) {
  for (EscAnswer esc : {EscAnswer::kIgnored, EscAnswer::kNo}) {
    ClearScriptedKeys();
    ScriptKeys({Key('y'), kEndKey, Key('j')});
    EXPECT_FALSE(AskYesNo(esc));
    EXPECT_FALSE(AskYesNo(esc));
    EXPECT_EQ(WaitForAnyKey(), kKeyEsc);
    EXPECT_TRUE(EscPressed());
    EXPECT_TRUE(EscPressed());
    EXPECT_EQ(ScriptedKeysLeft(), 1u);
  }
}

}  // namespace
