// The end with a message: what the screen and the exit code say.
#include "console/program_end.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/forced_end.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/key_source.h"

namespace {

// The save a forced end runs: says in which colour the message stands and in
// which the save writes, then writes a line as the writer of FLOX.CFG does.
void SaveAndSayIt() {
  std::printf("message %d, save %d\n", ScreenAttribute(2, 1), CurrentTextColor());
  std::fflush(stdout);
  WriteText("\r\nSchreibe Konfiguration...\r\n");
}

class ProgramEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    output = dir.File("stdout");
  }
  void TearDown() override { SetSaveBeforeForcedEnd(nullptr); }

  // Runs the end in a child with its standard output in a file; the lines it
  // printed.
  std::string EndOutput(const char* format, const char* value, int code, SaveOnEnd save) {
    EXPECT_EXIT(
        {
          std::freopen(output.c_str(), "w", stdout);
          setenv("LC_ALL", "C.UTF-8", 1);
          EndWithMessage(format, value, code, save);
        },
        testing::ExitedWithCode(code), "");
    return ReadFileBytes(output);
  }

  TempDir dir;
  std::string output;
};

TEST_F(ProgramEndTest, TheScreenUpToWhereTheMessageEndedIsPrinted) {
  struct Case {
    const char* before;  // on the screen already
    const char* format;
    const char* value;
    int code;
    const char* printed;
  } cases[] = {
      // A %s value is shown as glyphs: its line feed moves no cursor.
      {"", "Fehler in %s!\r\nEnde", "A\nB", 3, "Fehler in A◙B!\nEnde\n"},
      {"", "\nNicht genug Speicher!\r\n", "", 0, "\nNicht genug Speicher!\n\n"},
      // A message already shown (a question answered N): the screen as it is.
      {"Nochmal versuchen? (J/N) N", "", "", 1, "Nochmal versuchen? (J/N) N\n"},
  };
  for (const Case& c : cases) {
    ResetConsole();
    WriteText("%s", c.before);
    EXPECT_EQ(EndOutput(c.format, c.value, c.code, SaveOnEnd::kNothing), c.printed) << c.format;
  }
}

TEST_F(ProgramEndTest, SaveRunsAfterTheMessageInLightGreyAndTheWholeScreenStays) {
  SetSaveBeforeForcedEnd(SaveAndSayIt);
  SetTextColor(14);
  const std::string printed = EndOutput("\n%s", "Keine Default-Liste definiert!", 1, SaveOnEnd::kSave);
  // The message in light red, the save's line in light grey, and every row
  // of the screen printed, the save's line included.
  std::string expected = "message 12, save 7\n\nKeine Default-Liste definiert!\nSchreibe Konfiguration...\n";
  for (int row = 4; row <= kScreenRows; ++row) expected += "\n";
  EXPECT_EQ(printed, expected);
}

}  // namespace
