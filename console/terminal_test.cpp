// The backend's parts that run without a terminal: the no-terminal end, the
// screen left behind when the program ends, and the too-small message.
#include "console/terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/test_support.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"

namespace {

// Screen and key queue are globals shared by the whole test program, so both are emptied before
// each test; otherwise text or keys left by one test would show up in the next.
class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
  }
};

TEST_F(TerminalTest, NoTerminalEndsWithOneLineAndCodeOne) {
  // EXPECT_EXIT runs its block in a child process, so the reopened standard input and the exit
  // stay there, and the check after it looks at the untouched parent.
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "r", stdin);
        StartTerminal();
      },
      testing::ExitedWithCode(1), "^FLOX braucht ein Terminal \\(Standardeingabe und -ausgabe\\)\\.\n$");
  EXPECT_FALSE(TerminalActive());
}

TEST_F(TerminalTest, WithoutBackendNothingIsDrawnAndKeysComeFromTheScript) {
  EXPECT_FALSE(ReadTerminalKeysHook(false));
  ScriptKeys({Key('k')});
  RefreshTerminal();
  SuspendTerminal();
  ResumeTerminal();
  EXPECT_FALSE(TerminalActive());
  EXPECT_EQ(ReadKey(), 'k');
}

TEST_F(TerminalTest, FinalScreenRowsUpToTheCursor) {
  WriteText(Cp437Text("Größe ┌─┐   \r\n"));
  WriteText("\r\n");
  // PutCell takes row then column, MoveCursor column then row. Row 3 holds 0x00, x, 0xFF, 0x00 and
  // comes out as " x": the leading zero byte counts as a blank, the bytes after x are trimmed like
  // blanks.
  PutCell(3, 1, 0x00, 0x07);
  PutCell(3, 2, 'x', 0x07);
  PutCell(3, 3, 0xFF, 0x07);
  PutCell(3, 4, 0x00, 0x07);
  PutCell(4, 1, 'n', 0x07);  // below the cursor: not printed
  MoveCursor(5, 3);
  EXPECT_EQ(FinalScreenText(true), "Größe ┌─┐\n\n x\n");
  EXPECT_EQ(FinalScreenText(false), "Groesse +-+\n\n x\n");
}

TEST_F(TerminalTest, FinalScreenShowsControlBytesAsGlyphs) {
  // 0x0A sits in a cell as a glyph, so the only line break expected is the one ending the row.
  PutCell(1, 1, 0x1B, 0x07);
  PutCell(1, 2, 0x0A, 0x07);
  PutCell(1, 3, 0x07, 0x07);
  EXPECT_EQ(FinalScreenText(true), "←◙•\n");
}

TEST_F(TerminalTest, EndProgramPrintsTheScreenAndExits) {
  TempDir dir;
  const std::string output = dir.File("stdout");
  // Byte 0x81 is ü in CP437. The cursor ends in row 2, which holds only blanks, hence the empty
  // second line expected.
  WriteText("Tsch\x81ss\r\n   ");
  EXPECT_EXIT(
      {
        std::freopen(output.c_str(), "w", stdout);
        setenv("LC_ALL", "C.UTF-8", 1);
        EndProgram(3);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EQ(ReadFileBytes(output), "Tschüss\n\n");
}

TEST_F(TerminalTest, TooSmallMessageNamesBothSizes) {
  EXPECT_EQ(TooSmallMessage(80, 23),
            Cp437Text("Bitte das Terminal auf mindestens 80x24 Zeichen vergrößern (jetzt 80x23)."));
  EXPECT_NE(TooSmallMessage(20, 5).find("(jetzt 20x5)."), std::string::npos);
}

TEST_F(TerminalTest, MonochromeWithoutTerminalFollowsNoColor) {
  setenv("NO_COLOR", "", 1);
  EXPECT_FALSE(TerminalIsMonochrome());  // set but empty does not count
  setenv("NO_COLOR", "1", 1);
  EXPECT_TRUE(TerminalIsMonochrome());
  unsetenv("NO_COLOR");
  EXPECT_FALSE(TerminalIsMonochrome());
}

}  // namespace
