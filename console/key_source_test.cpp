// Keyboard input on the scripted queue: ReadKey's two calls for an extended
// key, look-ahead and flushing, and the two line inputs.
#include "console/key_source.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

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

// A stand-in for the terminal backend: the keys its terminal has, moved into
// the typed-ahead queue when the keyboard asks through its hooks.
std::vector<KeyPair> terminalKeys;
int waitingReads = 0, takeAlls = 0, refreshes = 0;
bool ReadFakeTerminal(bool wait) {
  if (wait) ++waitingReads;
  for (KeyPair key : terminalKeys) TypeAheadKeys({key});
  terminalKeys.clear();
  return true;
}
void TakeAllFromFakeTerminal() {
  ++takeAlls;
  ReadFakeTerminal(false);
}
void RefreshFakeTerminal() { ++refreshes; }

TEST_F(KeySourceTest, KeysComeFromTheTerminalThroughItsHooks) {
  const auto savedRead = ReadTerminalKeysHook;
  const auto savedTakeAll = TakeAllTerminalKeysHook;
  const auto savedRefresh = RefreshTerminalHook;
  ReadTerminalKeysHook = ReadFakeTerminal;
  TakeAllTerminalKeysHook = TakeAllFromFakeTerminal;
  RefreshTerminalHook = RefreshFakeTerminal;
  waitingReads = takeAlls = refreshes = 0;

  terminalKeys = {Key('a'), ScanKey(kScanUp)};
  ScriptKeys({Key('s')});
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 'a');  // typed ahead: the screen is shown, no wait
  EXPECT_EQ(ReadKeyPair(), ScanKey(kScanUp));
  EXPECT_EQ(waitingReads, 0);
  EXPECT_EQ(refreshes, 2);
  EXPECT_FALSE(KeyWaiting());  // while a terminal runs, only its keys count
  terminalKeys = {Key('t')};
  FlushKeys();  // takes everything the terminal has, and drops it
  EXPECT_EQ(takeAlls, 1);
  terminalKeys = {Key('w')};
  EXPECT_EQ(ReadKey(), 'w');  // nothing typed ahead: a wait at the terminal
  EXPECT_EQ(waitingReads, 1);
  EXPECT_EQ(ScriptedKeysLeft(), 1u);

  ReadTerminalKeysHook = savedRead;
  TakeAllTerminalKeysHook = savedTakeAll;
  RefreshTerminalHook = savedRefresh;
}

// ---- The end of the run

// Once the end is asked for, every read gives the end indication at once, for
// good: keys typed before are dropped, a flush keeps it, and a look finds it.
TEST_F(KeySourceTest, EndOfRunIsGivenToEveryReadFromThenOn) {
  TypeAheadKeys({Key('t'), ScanKey(kScanUp)});
  ScriptKeys({Key('s')});
  EXPECT_EQ(ReadKey(), 't');
  EXPECT_EQ(ReadKey(), 0);  // Up: its scan code is owed
  EXPECT_FALSE(EndRequested());
  RequestEnd(SIGHUP);
  RequestEnd(SIGTERM);  // the first signal counts
  EXPECT_TRUE(EndRequested());
  EXPECT_EQ(EndSignal(), SIGHUP);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKeyPair(), kEndKey);
    FlushKeys();
  }
  EXPECT_EQ(ReadKey(), kKeyEsc);
  EXPECT_EQ(ReadKey(), kKeyEsc);  // no scan code owed
  EXPECT_EQ(ScriptedKeysLeft(), 1u);
  ClearScriptedKeys();
  EXPECT_FALSE(EndRequested());
  EXPECT_EQ(EndSignal(), 0);
}

// A test scripts the end as a key: taking it asks for the end (SIGTERM).
TEST_F(KeySourceTest, ScriptedEndKeyAsksForTheEnd) {
  ScriptKeys({Key('a'), kEndKey, Key('b')});
  EXPECT_EQ(ReadKeyPair(), Key('a'));
  EXPECT_FALSE(EndRequested());
  EXPECT_EQ(ReadKeyPair(), kEndKey);
  EXPECT_EQ(EndSignal(), SIGTERM);
  EXPECT_EQ(ReadKeyPair(), kEndKey);  // "b" is never given
  EXPECT_FALSE(IsEndKey(Key(kKeyEsc)));
}

// The backend's wait ends without a key when the end comes; the read then
// gives the end indication, never the Esc of an exhausted script.
bool EndingTerminal(bool) {
  RequestEnd(SIGTERM);
  return true;
}

TEST_F(KeySourceTest, EndDuringTheTerminalWaitIsGivenToTheRead) {
  const auto savedRead = ReadTerminalKeysHook;
  ReadTerminalKeysHook = EndingTerminal;
  EXPECT_EQ(ReadKeyPair(), kEndKey);
  ReadTerminalKeysHook = savedRead;
}


TEST_F(KeySourceTest, MessageInLightRedThenTheWaitForAKey) {
  MoveCursor(3, 2);
  ScriptKeys({ScanKey(kScanLeft), Key('x')});
  // A name from a file with control bytes: they show, they do not act.
  ShowMessageAndWait("Fehler bei %s!", "A\a\bB\r\nC");
  EXPECT_EQ(ScreenRowText(2).substr(0, 22), "  Fehler bei A\a\bB\r\nC! ");
  EXPECT_EQ(ScreenAttribute(2, 3), 12);
  EXPECT_EQ(ScreenRowText(3).substr(0, 20), "Weiter mit Taste... ");
  EXPECT_EQ(ScreenAttribute(3, 1), 12);
  EXPECT_EQ(BellsRung(), 0);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(ReadKey(), 'x');  // Left was taken whole
}

TEST_F(KeySourceTest, MessageLeavesTheCallersColour) {
  for (int color : {7, 10, 14}) {
    ResetConsole();
    SetTextColor(color);
    ScriptKeys({Key(' ')});
    ShowMessageAndWait("%s", "Fehler");
    EXPECT_EQ(ScreenAttribute(1, 1), 12) << color;
    EXPECT_EQ(CurrentTextColor(), color);
    WriteText("weiter");
    EXPECT_EQ(ScreenAttribute(3, 1), color);
  }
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
      {"esc empties the line", {Key('a'), Key('b'), Key(27), Key('z'), Key('\r')}, 81, "z",
       "z         ", 2},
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
  EXPECT_EQ(std::string(text), std::string(80, 'k'));  // the cursor wraps to row 2
  EXPECT_EQ(ScreenRowText(2)[0], ' ');
  EXPECT_EQ(BellsRung(), 5);  // the five keys beyond the capacity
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

// Both line inputs, as the prompts call them.
enum class LineKind { kLine, kStandard, kMasked };
constexpr LineKind kLineKinds[] = {LineKind::kLine, LineKind::kStandard, LineKind::kMasked};
const char* NameOf(LineKind kind) {
  return kind == LineKind::kLine ? "ReadLine" : kind == LineKind::kStandard ? "ReadStandardLine"
                                                                           : "masked";
}
// How a failing case names its line input.
void PrintTo(LineKind kind, std::ostream* out) { *out << NameOf(kind); }
void ReadLineOfKind(LineKind kind, char* text, int capacity,
                    TypedCharacterFilter accepts = nullptr) {
  if (kind == LineKind::kLine) {
    ReadLine(text, capacity, accepts);
  } else {
    ReadStandardLine(text, capacity, kind == LineKind::kMasked, accepts);
  }
}

// Each test below runs once for every line input, on a fresh console.
class TypedLineTest : public KeySourceTest, public ::testing::WithParamInterface<LineKind> {};

TEST_P(TypedLineTest, ControlCodesNeverEnterALine) {
  for (int code = 1; code < 128; code = code == 31 ? 127 : code + 1) {
    if (code == kKeyBackspace || code == kKeyEnter || code == kKeyEsc) continue;
    SCOPED_TRACE(testing::Message() << "code " << code);
    ResetConsole();
    ClearScriptedKeys();
    ScriptKeys({Key('a'), Key(static_cast<char>(code)), Key('b'), Key('\r')});
    char text[81];
    ReadLineOfKind(GetParam(), text, sizeof text);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(BellsRung(), 1);
    EXPECT_EQ(ScreenRowText(1).substr(0, 3), GetParam() == LineKind::kMasked ? "** " : "ab ");
    EXPECT_EQ(CursorColumn(), 3);
  }
}

TEST_P(TypedLineTest, EscEmptiesWhatWasTyped) {
  MoveCursor(11, 25);
  ScriptText("alt\x1b");
  ScriptText("neu");
  ScriptKeys({Key(27), Key(27), Key('x'), Key('\r')});
  char text[81];
  ReadLineOfKind(GetParam(), text, sizeof text);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(BellsRung(), 0);
  EXPECT_EQ(ScreenRowText(25).substr(10, 8),
            GetParam() == LineKind::kMasked ? "*       " : "x       ");
  EXPECT_EQ(ScreenCursorColumn(), 12);
}

// At the end of the run a line stops at once with an empty text: what was
// typed is no answer.
TEST_P(TypedLineTest, EndOfRunStopsTheLineWithAnEmptyText) {
  ScriptText("halb");
  ScriptKeys({kEndKey, Key('x'), Key('\r')});
  char text[81] = "old";
  ReadLineOfKind(GetParam(), text, sizeof text);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(ScriptedKeysLeft(), 2u);
}

bool DigitsOnly(uint8_t c) { return c >= '0' && c <= '9'; }

TEST_P(TypedLineTest, FilterRefusesWithTheBell) {
  ScriptText("my list.txt\r");
  char text[81];
  ReadLineOfKind(GetParam(), text, sizeof text, IsWordCharacter);
  EXPECT_STREQ(text, "mylist.txt");
  EXPECT_EQ(BellsRung(), 1);
  ResetConsole();
  ScriptText("2:24x/1 0\t\r");
  ReadLineOfKind(GetParam(), text, sizeof text, DigitsOnly);
  EXPECT_STREQ(text, "22410");
  EXPECT_EQ(BellsRung(), 5);  // ":", "x", "/", " " and Tab
}

TEST_P(TypedLineTest, TypedLineStopsAtColumn74OfTheStatusRow) {
  // The status row as the views draw it: the number from column 75.
  for (int c = 1; c <= 80; ++c) PutCell(25, c, c >= 75 && c <= 77 ? '1' : ' ', 0x1E);
  PutCell(1, 1, 'T', 0x07);
  MoveCursor(26, 25);
  ScriptText(std::string(60, 'p').c_str());
  ScriptKeys({Key(8), Key('q'), Key('r'), Key('\r')});
  char text[161];
  ReadLineOfKind(GetParam(), text, sizeof text);
  EXPECT_EQ(std::string(text), std::string(48, 'p') + "q");  // columns 26-74
  EXPECT_EQ(BellsRung(), 12);                               // 11 p and the r
  EXPECT_EQ(ScreenRowText(25).substr(74), "111   ");         // the number stays
  EXPECT_EQ(ScreenChar(25, 74), GetParam() == LineKind::kMasked ? '*' : 'q');
  EXPECT_EQ(ScreenChar(1, 1), 'T');  // nothing scrolled
  EXPECT_EQ(ScreenCursorRow(), 25);
  EXPECT_EQ(ScreenCursorColumn(), 75);
}

TEST_P(TypedLineTest, TypedLineNeverFillsTheWindowsLastCell) {
  SetWindow(10, 5, 14, 6);  // ten cells
  WriteText("T");
  MoveCursor(1, 2);
  ScriptText("abcdef\r");
  char text[81];
  ReadLineOfKind(GetParam(), text, sizeof text);
  EXPECT_STREQ(text, "abcd");
  EXPECT_EQ(BellsRung(), 2);
  EXPECT_EQ(ScreenChar(5, 10), 'T');  // nothing scrolled
  EXPECT_EQ(ScreenCursorRow(), 6);
  EXPECT_EQ(ScreenCursorColumn(), 14);
}

INSTANTIATE_TEST_SUITE_P(LineInputs, TypedLineTest, ::testing::ValuesIn(kLineKinds),
                         [](const ::testing::TestParamInfo<LineKind>& info) {
                           return std::string(NameOf(info.param));
                         });

}  // namespace
