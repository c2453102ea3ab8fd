// --help and --version, and the arguments FLOX ignores.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/test_support.h"

namespace {

// Each row is passed with its own length as argc and without a closing null, so the scan has to
// stop at argc.
TEST(CommandLineTest, TheFirstHelpOrVersionDecides) {
  const struct {
    std::vector<const char*> argv;
    CommandLineRequest request;
  } cases[] = {
      {{"flox"}, CommandLineRequest::kRun},
      {{}, CommandLineRequest::kRun},  // not even the program's path
      {{"flox", "--help"}, CommandLineRequest::kHelp},
      {{"flox", "-h"}, CommandLineRequest::kHelp},
      {{"flox", "--version"}, CommandLineRequest::kVersion},
      {{"flox", "-V"}, CommandLineRequest::kVersion},
      {{"flox", "x", "-V", "--help"}, CommandLineRequest::kVersion},
      {{"flox", "-h", "-V"}, CommandLineRequest::kHelp},
      // Everything else is ignored, as it always was.
      {{"flox", "/c", "-v", "--HELP", "-help", "help", "--versions", "-hV"}, CommandLineRequest::kRun},
      {{"--help"}, CommandLineRequest::kRun},  // the program's own path is no option
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char* a : c.argv) shown += std::string(a) + " ";
    // For the empty row argc is 0 and data() may be null; the scan starts at 1 and never reads it.
    EXPECT_EQ(RequestOf(static_cast<int>(c.argv.size()), c.argv.data()), c.request) << shown;
  }
}

TEST(CommandLineTest, TextsNameTheOptionsAndTheVersion) {
  // Holds only in a build that defines FLOX_VERSION as "3.5"; the fallback would give "flox
  // unknown".
  EXPECT_EQ(VersionText(), "flox 3.5\n");  // the version the main menu shows
  const std::string usage = UsageText();
  for (const char* part : {"Usage: flox", "--help", "--version", "-h", "-V", "FLOX.CFG", "man flox"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  // Plain printable ASCII and line feeds only, so the text reads the same in any terminal
  // encoding.
  for (char c : usage) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

TEST(CommandLineTest, AnswersGoToTheStreamAndAFailedWriteIsReported) {
  TempDir dir;
  FILE* file = std::fopen(dir.File("out").c_str(), "w");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(PrintAnswer("flox 3.5\n", file), 0);
  std::fclose(file);
  EXPECT_EQ(ReadFileBytes(dir.File("out")), "flox 3.5\n");

  // On Linux this device opens normally but fails every write with ENOSPC, which gives a full disk
  // without filling one.
  FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  testing::internal::CaptureStderr();
  // The failure surfaces at the latest in the flush inside PrintAnswer, while standard error is
  // being captured.
  EXPECT_EQ(PrintAnswer(UsageText(), full), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "flox: cannot write to standard output: No space left on device\n");
  std::fclose(full);
}

}  // namespace
