// Keyboard input on the scripted queue: ReadKey's two calls for an extended
// key, look-ahead and flushing, and the two line inputs.
#include "console/key_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"

namespace {

class KeySourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
  }
  void TearDown() override { ClearScriptedKeys(); }
};

TEST_F(KeySourceTest, ReadKeyGivesZeroThenTheScanCode) {
  ScriptKeys({Key('a'), ScanKey(kScanF1), Key(27), ScanKey(kScanDown), Key('\r')});
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), kScanF1);
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyWaiting());  // the owed scan code counts as waiting
  EXPECT_EQ(ReadKeyPair(), ScanKey(kScanDown));
  EXPECT_EQ(ReadKeyPair(), Key(13));
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

TEST_F(KeySourceTest, ReadKeyPairGivesBothCodesAtOnce) {
  ScriptKeys({ScanKey(kScanPageDown), Key('x')});
  EXPECT_EQ(ReadKeyPair(), (KeyPair{0, kScanPageDown}));
  EXPECT_EQ(ReadKeyPair(), (KeyPair{'x', 0}));
}

TEST_F(KeySourceTest, KeyWaitingLooksWithoutTaking) {
  EXPECT_FALSE(KeyWaiting());
  ScriptText("ab");
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ScriptedKeysLeft(), 2u);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeySourceTest, FlushDropsTypedAheadKeysButNotTheScript) {
  ScriptKeys({Key('s')});
  TypeAheadKeys({Key('t'), ScanKey(kScanUp), Key('u')});
  EXPECT_EQ(ReadKey(), 't');  // typed keys come before the script
  EXPECT_EQ(ReadKey(), 0);    // Up: its scan code is owed
  FlushKeys();                // drops the owed scan code and 'u'
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 's');
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeySourceTest, ExhaustedScriptAbortsWithAMessage) {
  EXPECT_DEATH(ReadKey(), "no scripted key left");
}

void ScriptEscape() { ScriptKeys({Key('q')}); }
void ScriptNothing() {}

TEST_F(KeySourceTest, ExhaustedHandlerMayScriptMoreOrGetEsc) {
  auto saved = ScriptExhaustedHandler;
  ScriptExhaustedHandler = ScriptEscape;
  EXPECT_EQ(ReadKey(), 'q');
  ScriptExhaustedHandler = ScriptNothing;
  EXPECT_EQ(ReadKey(), 27);
  ScriptExhaustedHandler = saved;
}

// ---- ReadLine

struct LineCase {
  const char* name;
  std::initializer_list<KeyPair> keys;
  int capacity;
  const char* text;  // what ReadLine gives
  const char* echo;  // first 10 cells of row 1 afterwards
  int column;        // cursor column afterwards
};

TEST_F(KeySourceTest, ReadLineEditingAndCapacity) {
  const LineCase cases[] = {
      {"plain", {Key('a'), Key('b'), Key('\r')}, 81, "ab", "ab        ", 3},
      {"backspace", {Key('a'), Key('b'), Key(8), Key('c'), Key('\r')}, 81, "ac", "ac        ", 3},
      {"left erases", {Key('a'), Key('b'), ScanKey(kScanLeft), Key('\r')}, 81, "a", "a         ", 2},
      {"erase on empty", {Key(8), ScanKey(kScanLeft), Key('x'), Key('\r')}, 81, "x", "x         ", 2},
      {"other extended keys do nothing",
       {Key('a'), ScanKey(kScanRight), ScanKey(kScanF1), ScanKey(kScanDelete), Key('\r')},
       81, "a", "a         ", 2},
      {"esc is a character", {Key(27), Key('z'), Key('\r')}, 81, "\x1b" "z", "\x1b" "z        ", 3},
      {"capacity", {Key('1'), Key('2'), Key('3'), Key('4'), Key('\r')}, 4, "123", "123       ", 4},
      {"room again after erasing",
       {Key('1'), Key('2'), Key('3'), Key(8), Key('4'), Key('5'), Key('\r')}, 4, "124",
       "124       ", 4},
      {"capacity one", {Key('1'), Key('\r')}, 1, "", "          ", 1},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    ClearScriptedKeys();
    ScriptKeys(c.keys);
    char text[90];
    std::memset(text, 'X', sizeof text);
    ReadLine(text, c.capacity);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(ScreenRowText(1).substr(0, 10), c.echo);
    EXPECT_EQ(CursorColumn(), c.column);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
  }
}

TEST_F(KeySourceTest, ReadLineTakesEightyOfCapacityEightyOne) {
  ScriptText(std::string(85, 'k').c_str());
  ScriptKeys({Key('\r')});
  char text[81];
  ReadLine(text, 81);
  EXPECT_EQ(std::string(text), std::string(80, 'k'));
  EXPECT_EQ(BellsRung(), 0);  // ReadLine ignores silently
}

TEST_F(KeySourceTest, ReadLineEchoesInTheCurrentColours) {
  MoveCursor(5, 3);
  SetTextColor(14);
  SetBackgroundColor(4);
  ScriptKeys({Key(0x84), Key('b'), Key(8), Key('\r')});  // ä
  char text[81];
  ReadLine(text, 81);
  EXPECT_STREQ(text, "\x84");
  EXPECT_EQ(ScreenChar(3, 5), 0x84);
  EXPECT_EQ(ScreenAttribute(3, 5), 0x4E);
  EXPECT_EQ(ScreenChar(3, 6), ' ');
  EXPECT_EQ(ScreenAttribute(3, 6), 0x4E);  // the erased cell is blank in the same colours
  EXPECT_EQ(ScreenCursorColumn(), 6);
}

// ---- ReadStandardLine

TEST_F(KeySourceTest, StandardLineEchoesOrMasks) {
  for (bool masked : {false, true}) {
    SCOPED_TRACE(masked);
    ResetConsole();
    ScriptText("geheim");
    ScriptKeys({Key(8), Key('\r')});
    char text[20];
    ReadStandardLine(text, sizeof text, masked);
    EXPECT_STREQ(text, "gehei");
    EXPECT_EQ(ScreenRowText(1).substr(0, 7), masked ? "*****  " : "gehei  ");
  }
}

TEST_F(KeySourceTest, StandardLineRefusesBeyondCapacityWithTheBell) {
  ScriptText("abcdef");
  ScriptKeys({Key(8), Key('Z'), Key('\r')});
  char text[5];
  ReadStandardLine(text, sizeof text, false);
  EXPECT_STREQ(text, "abcZ");
  EXPECT_EQ(BellsRung(), 2);  // 'e' and 'f'
  EXPECT_EQ(ScreenRowText(1).substr(0, 6), "abcZ  ");
}

TEST_F(KeySourceTest, StandardLineEscStartsAfreshAndExtendedKeysAreIgnored) {
  ScriptText("alt");
  ScriptKeys({ScanKey(kScanLeft), Key(27), ScanKey(kScanHome)});
  ScriptText("neu");
  ScriptKeys({Key('\r')});
  char text[20];
  ReadStandardLine(text, sizeof text, true);
  EXPECT_STREQ(text, "neu");
  EXPECT_EQ(ScreenRowText(1).substr(0, 5), "***  ");
}

TEST_F(KeySourceTest, StandardLineNeverScrollsThePromptRow) {
  // The status row prompt: input from column 26 of row 25 on the full screen.
  PutCell(1, 1, 'T', 0x07);
  MoveCursor(26, 25);
  ScriptText(std::string(60, 'p').c_str());
  ScriptKeys({Key('\r')});
  char text[81];
  ReadStandardLine(text, sizeof text, false);
  EXPECT_EQ(std::string(text), std::string(54, 'p'));  // columns 26-79
  EXPECT_EQ(ScreenChar(1, 1), 'T');                      // nothing scrolled
  EXPECT_EQ(BellsRung(), 6);
}

}  // namespace
