/*
 * Drives the main menu with scripted keys and checks the screen cells, the globals and the files
 * that result. Most tests queue keys and call MainMenuStep, which draws the menu, takes one key
 * for itself and leaves further keys to the screen it opens. Keys must therefore be queued in the
 * order the screens read them. The tests of the program's end call MainMenuLoop, which does not
 * return, so they run it in a child process and compare its exit code and the files it leaves.
 */
#include "shell/main_menu.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/current_directory.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "filelist/file_list_index.h"
#include "queue/request_list.h"
#include "screens/address_screen.h"
#include "shell/shell_test_fixture.h"

namespace {

// Gives each test a started program on a reset console. The base class has to set up first, since
// StartFlox works on the files it prepares.
class MainMenuTest : public ShellSetupTest {
 protected:
  void SetUp() override {
    ShellSetupTest::SetUp();
    StartFlox();
    ResetConsole();
  }

  // Text of a screen row from a column (1-based) on.
  static std::string RowFrom(int row, int column) { return ScreenRowText(row).substr(column - 1); }
};

// The full block and the four half blocks of code page 437. Accepting any of them lets the logo's
// shape change without breaking the test.
bool IsBlockGlyph(uint8_t c) { return c == 0xDB || c == 0xDC || c == 0xDF || c == 0xDD || c == 0xDE; }

TEST_F(MainMenuTest, MenuCellsTextsAndColours) {
  DrawMainMenu();
  const std::string blank(80, ' ');
  // Row 20 lies inside the window of the choices: it is the empty line between "4)" and "E)".
  for (int row : {1, 2, 4, 9, 12, 15, 20, 22, 23, 24, 25}) EXPECT_EQ(ScreenRowText(row), blank) << row;
  // 25 blanks, 23 characters and 32 blanks make 80, so the text fills columns 26 to 48, the two
  // ends whose colour is checked next.
  EXPECT_EQ(ScreenRowText(3), std::string(25, ' ') + "Zieladresse: 2:2490/100" + std::string(32, ' '));
  EXPECT_EQ(ScreenAttribute(3, 26), 9);
  EXPECT_EQ(ScreenAttribute(3, 48), 9);
  // The logo: block glyphs in light red, inside its window only.
  for (int row = 5; row <= 8; ++row) {
    int blocks = 0;
    for (int column = 1; column <= 80; ++column) {
      const uint8_t c = ScreenChar(row, column);
      if (c == ' ') continue;
      EXPECT_TRUE(IsBlockGlyph(c)) << row << "," << column;
      EXPECT_TRUE(column >= 21 && column <= 55) << row << "," << column;
      EXPECT_EQ(ScreenAttribute(row, column), 12);
      ++blocks;
    }
    // The loop above skips blanks, so an empty row would pass it; this count is what demands a
    // logo.
    EXPECT_GE(blocks, 12) << row;
  }
  EXPECT_EQ(ScreenRowText(10), std::string(21, ' ') + "Filerequest aus einer Fileliste" + std::string(28, ' '));
  EXPECT_EQ(ScreenRowText(11), std::string(21, ' ') + "in D'Bridge         Version 3.5" + std::string(28, ' '));
  EXPECT_EQ(ScreenAttribute(10, 22), 14);
  EXPECT_EQ(ScreenAttribute(11, 52), 14);
  for (int row = 13; row <= 14; ++row) {
    const std::string text = ScreenRowText(row);
    // Only the margins and the colour are fixed for the credits: their window covers columns 20 to
    // 56, which are the string indexes 19 to 55.
    EXPECT_EQ(text.substr(0, 19), std::string(19, ' ')) << row;
    EXPECT_EQ(text.substr(56), std::string(24, ' ')) << row;
    EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << row;
    // The index found counts from 0 and the screen column from 1, hence the + 1.
    EXPECT_EQ(ScreenAttribute(row, int(text.find_first_not_of(' ')) + 1), 10) << row;
  }
  const char* choices[] = {"1) Zieladresse ändern", "2) Files requesten", "3) Queue-Verzeichnis ansehen",
                           "4) DOS-Shell"};
  for (int i = 0; i < 4; ++i) {
    const std::string text = Cp437Text(choices[i]);
    EXPECT_EQ(ScreenRowText(16 + i), std::string(24, ' ') + text + std::string(56 - text.size(), ' '));
    EXPECT_EQ(ScreenAttribute(16 + i, 25), 11);
  }
  EXPECT_EQ(ScreenRowText(21), std::string(24, ' ') + "E) Ende" + std::string(49, ' '));
  EXPECT_EQ(ScreenAttribute(21, 25), 12);
  for (int row = 1; row <= 25; ++row) {
    // The upper four bits of an attribute hold the background; 0 is black.
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(ScreenAttribute(row, column) >> 4, 0);
  }
}

TEST_F(MainMenuTest, LeavesTheWholeScreenAsWindowInLightGrey) {
  ScriptKeys({Key('x')});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScreenCursorColumn(), 1);
  EXPECT_EQ(ScreenCursorRow(), 25);
  // A character written after the step shows which window and colour the menu left behind: in a
  // smaller window it would not land in row 25, column 1.
  WriteText("*");
  EXPECT_EQ(ScreenChar(25, 1), '*');
  EXPECT_EQ(ScreenAttribute(25, 1), 7);
}

TEST_F(MainMenuTest, KeysWithoutFunctionAndTheEnd) {
  ScriptKeys({Key('x'), Key('5'), Key('0'), ScanKey(kScanF1)});
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(MainMenuStep()) << i;  // F1 is one key
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  // The small letter is folded to 'E' before it is compared.
  ScriptKeys({Key('e')});
  EXPECT_FALSE(MainMenuStep());
  ScriptKeys({Key('E')});
  EXPECT_FALSE(MainMenuStep());
}

void NoMoreKeys() {}

// An extended key is ignored whole: the scan codes of Alt-N (49) and Alt-M
// (50) are those of "1" and "2", and must not open a screen.
TEST_F(MainMenuTest, ExtendedKeysAreNoChoice) {
  const auto saved = ScriptExhaustedHandler;
  ScriptExhaustedHandler = NoMoreKeys;  // a screen opened by mistake gets Esc
  ScriptKeys({ScanKey(49), ScanKey(50), ScanKey(kScanHome), ScanKey(kScanEnd)});
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(MainMenuStep()) << i;
    // One key goes per turn: 3 are left after the first, 0 after the fourth. A screen opened by
    // mistake would take more.
    EXPECT_EQ(ScriptedKeysLeft(), 3u - i) << i;
    EXPECT_EQ(ScreenRowText(16), std::string(24, ' ') + Cp437Text("1) Zieladresse ändern") +
                                     std::string(35, ' '))
        << i;
  }
  EXPECT_FALSE(KeyWaiting());
  EXPECT_STREQ(TargetAddress.text, "2:2490/100");
  ScriptExhaustedHandler = saved;
}

TEST_F(MainMenuTest, StartDirectoryIsRestoredAfterEveryKey) {
  // 'e' is in the list because the directory is restored before the step returns, also on the turn
  // that ends the loop.
  for (KeyPair key : {Key('x'), Key('e')}) {
    // Moving away first makes the restoring visible; otherwise the test would pass without it.
    ASSERT_TRUE(ChangeDirectory("/"));
    ScriptKeys({key});
    MainMenuStep();
    EXPECT_EQ(CurrentDirectory(), dir.path);
  }
}

TEST_F(MainMenuTest, QueueViewerThenAKeyBackToTheMenu) {
  ScriptKeys({Key('3'), Key(' ')});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  const std::string prompt = Cp437Text("Mit beliebiger Taste zurück zum Hauptmenü ");
  // The menu is drawn at the start of a step, not at its end, so the prompt is still on the screen
  // with the cursor in its row.
  const int row = ScreenCursorRow();
  EXPECT_EQ(ScreenRowText(row).substr(0, prompt.size()), prompt);
  EXPECT_EQ(ScreenAttribute(row, 1), 7);
  // The viewer made the queue directory current.
  EXPECT_EQ(CurrentDirectory(), dir.path);
}

TEST_F(MainMenuTest, RequestScreenRunsAndTheStartDirectoryComesBack) {
  ScriptKeys({Key('2'), Key(kKeyEsc)});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(CurrentDirectory(), dir.path);
}

TEST_F(MainMenuTest, ShellGetsThePromptAndNoArguments) {
  const std::string record = dir.File("record");
  const std::string script = dir.File("shell");
  // Records the argument count, both prompts and the directory the shell started in. The closing
  // "cd /" moves only the child process.
  WriteFileBytes(script, "#!/bin/sh\n{ echo \"$#\"; echo \"$PROMPT\"; echo \"$PS1\"; pwd; } > '" + record +
                             "'\ncd /\n");
  chmod(script.c_str(), 0755);
  setenv("COMSPEC", script.c_str(), 1);
  setenv("PROMPT", "$P$G", 1);
  ScriptKeys({Key('4')});
  EXPECT_TRUE(MainMenuStep());
  // PROMPT keeps its $ codes behind the added label, while PS1 gets a real escape character and
  // $PWD> in place of $P$G.
  EXPECT_EQ(ReadFileBytes(record),
            "0\n$e[1;31m[FLOX-Shell]$e[0m $P$G\n\x1b[1;31m[FLOX-Shell]\x1b[0m $PWD>\n" + dir.path + "\n");
  EXPECT_EQ(CurrentDirectory(), dir.path);
}

TEST_F(MainMenuTest, NewDestinationFromTheAddressScreen) {
  // The fourth box is 2:2490/7, which has no filelist: "Ja" queues it.
  ScriptKeys({Key('1'), ScanKey(kScanDown), ScanKey(kScanDown), ScanKey(kScanDown), Key(kKeyEnter),
              Key('j')});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_STREQ(TargetAddress.text, "2:2490/7");
  // The titles, the queue entry name and the text all come from AfterAddressScreen, so a step left
  // out there shows in one of these checks.
  EXPECT_EQ(std::string(NodelistTitle), TitleRow("NODELIST.001", "2:2490/7"));
  EXPECT_EQ(std::string(BoxListTitle), TitleRow("Fido-Adressen, Boxnamen und Filelisten", "2:2490/7"));
  EXPECT_STREQ(QueueEntryName, "Q-0021X6.007");
  EXPECT_NE(ReadFileBytes(dir.File("QUEUE/Q-0021X6.007")).find("FILES"), std::string::npos);
  // Choosing another destination leaves the BOSS address alone.
  EXPECT_STREQ(BossAddressText, "2:2490/100");
  EXPECT_EQ(CurrentDirectory(), dir.path);
}

TEST_F(MainMenuTest, LeavingTheAddressScreenWithEscChoosesTheFilelistAgain) {
  // Emptied so that the name found afterwards can only come from this step: AfterAddressScreen
  // runs after Esc too, unless the end of the run was requested.
  SelectedList[0] = '\0';
  ScriptKeys({Key('1'), Key(kKeyEsc)});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_STREQ(TargetAddress.text, "2:2490/100");
  EXPECT_STREQ(SelectedList, "A.LST");
}

TEST_F(MainMenuTest, EndWritesFloxCfgAndExitsWithZero) {
  // The block runs in a child process whose standard error is matched against the pattern, hence
  // the redirected screen. Changes to globals stay in the child; only files reach the checks
  // below.
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        ScriptKeys({Key('x'), Key('e')});
        MainMenuLoop();
      },
      ::testing::ExitedWithCode(0), "Schreibe Konfiguration\\.\\.\\.");
  // The boxes are in text order, so 2:2490/100 comes before 2:2490/2, and a box without a filelist
  // keeps the blank after its address.
  EXPECT_EQ(ReadFileBytes(dir.File("FLOX.CFG")),
            "BOSS           2:2490/100\r\n"
            "Filelisten     FILES\r\n"
            "D'Bridge-Queue QUEUE\r\n"
            "NODELIST       NODELIST.*\r\n"
            "NODE           2:2490/0 MISSING.LST\r\n"
            "NODE           2:2490/100 A.LST\r\n"
            "NODE           2:2490/2 B.LST\r\n"
            "NODE           2:2490/7 \r\n");
}

// SIGHUP and SIGTERM end the run as E does: the open screen leaves as on Esc
// (the request screen writing its entry), FLOX.CFG is written when something
// in it changed since start-up and left alone otherwise, and the exit code is
// 128 + the signal.
TEST_F(MainMenuTest, EndOfRunSavesWhatChangedAndEndsWithTheSignal) {
  // Three boxes added, then the end in the address screen's box list.
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        ScriptKeys({Key('1')});
        for (const char* address : {"2:2490/9", "2:2490/8", "2:2490/10"}) {
          // Each round adds one box; the name typed as new.lst is expected in capitals in the
          // file.
          ScriptKeys({kEnd, kInsert});
          ScriptText(address);
          ScriptKeys({kEnter});
          ScriptText("new.lst");
          ScriptKeys({kEnter});
        }
        ScriptKeys({kEndKey});
        MainMenuLoop();
      },
      ::testing::ExitedWithCode(143), "Schreibe Konfiguration\\.\\.\\.");
  // 143 is 128 + 15, the number of SIGTERM.
  std::string cfg = ReadFileBytes(dir.File("FLOX.CFG"));
  for (const char* line : {"NODE           2:2490/10 NEW.LST\r\n", "NODE           2:2490/8 NEW.LST\r\n",
                           "NODE           2:2490/9 NEW.LST\r\n"}) {
    EXPECT_NE(cfg.find(line), std::string::npos) << line << cfg;
  }
  // Nothing changed: FLOX.CFG stays byte for byte; the end comes in the main
  // menu itself, in the request screen (its entry written) and in the address
  // screen, which sorted the boxes (an order is no change the user made).
  const std::string unsorted =
      "BOSS 2:2490/100\r\nFILELISTEN FILES\r\nD'BRIDGE-QUEUE QUEUE\r\nNODELIST NODELIST.*\r\n"
      "NODE 2:2490/7\r\nNODE 2:2490/100 A.LST\r\nNODE 2:2490/0 MISSING.LST\r\nNODE 2:2490/2 B.LST\r\n";
  // Single blanks and a FILELISTEN in capitals differ from what the program writes itself, so any
  // rewriting would show in the byte comparison.
  WriteFileBytes(dir.File("FLOX.CFG"), unsorted);
  BossAddressText[0] = '\0';  // as at the program's start: the start-up sets it
  // A new start takes these values as the state that later changes are measured against.
  StartFlox();
  ResetConsole();
  const std::vector<std::vector<KeyPair>> unchanged = {
      {kEndKey},
      {Key('2'), kEnter, kEndKey},
      {Key('1'), kDown, kEndKey},
  };
  // Each key list runs in its own child, so all three begin from the same state in memory.
  for (const auto& keys : unchanged) {
    EXPECT_EXIT(
        {
          for (KeyPair key : keys) ScriptKeys({key});
          MainMenuLoop();
        },
        ::testing::ExitedWithCode(143), "");
    EXPECT_EQ(ReadFileBytes(dir.File("FLOX.CFG")), unsorted);
  }
  // Left by the second run: the end of the run in the request screen still wrote the marked file
  // into the queue entry.
  EXPECT_EQ(ReadFileBytes(dir.File("QUEUE/Q-0021X6.02S")), "I F ONE.ZIP\r\n");
}

// SIGHUP gives its own exit code, 129.
TEST_F(MainMenuTest, EndOfRunBySighupEndsWith129) {
  EXPECT_EXIT(
      {
        RequestEnd(SIGHUP);
        MainMenuLoop();
      },
      ::testing::ExitedWithCode(129), "");
}

}  // namespace
