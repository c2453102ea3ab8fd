/*
 * Starts real child processes through the interpreter functions and judges them by exit status or
 * by the file they write. The fixture points COMSPEC at a recording script in a temporary
 * directory; tests that need a working shell put /bin/sh there instead. The environment belongs to
 * the whole process, so each test depends on what SetUp resets.
 */
#include "shell/command_interpreter.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/test_support.h"

namespace {

// An interpreter that writes its arguments and its PROMPT into a file.
class CommandInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script = dir.File("recorder");
    record = dir.File("record");
    WriteFileBytes(script,
                   "#!/bin/sh\n"
                   "{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; echo \"PROMPT=$PROMPT\"; } > '" +
                       record + "'\n");
    chmod(script.c_str(), 0755);
    // An inherited PROMPT, or one set by an earlier test, would alter the last recorded line.
    unsetenv("PROMPT");
    setenv("COMSPEC", script.c_str(), 1);
  }
  void TearDown() override { unsetenv("COMSPEC"); }

  TempDir dir;
  KeepCurrentDirectory keep;
  std::string script, record;
};

TEST_F(CommandInterpreterTest, CommandGoesBehindTheSwitch) {
  setenv("PROMPT", "$P$G", 1);
  EXPECT_EQ(RunCommandInterpreter("dir /w"), 0);
  // The count of 2 shows that the blank in "dir /w" did not split the command.
  EXPECT_EQ(ReadFileBytes(record), "2\n[-c]\n[dir /w]\nPROMPT=$P$G\n");
}

TEST_F(CommandInterpreterTest, EmptyCommandStartsTheInterpreterWithoutArguments) {
  EXPECT_EQ(RunCommandInterpreter(""), 0);
  EXPECT_EQ(ReadFileBytes(record), "0\nPROMPT=\n");
}

TEST_F(CommandInterpreterTest, ExitStatusAndAnInterpreterThatCannotStart) {
  setenv("COMSPEC", "/bin/sh", 1);
  EXPECT_EQ(RunCommandInterpreter("exit 3"), 3);
  setenv("COMSPEC", dir.File("no-such-shell").c_str(), 1);
  // No exit status can be -1, since those run from 0 to 255.
  EXPECT_EQ(RunCommandInterpreter("exit 3"), -1);
  setenv("COMSPEC", dir.path.c_str(), 1);  // a directory
  EXPECT_EQ(RunCommandInterpreter("exit 3"), -1);
}

TEST_F(CommandInterpreterTest, ComspecThenShellThenBinSh) {
  const char* savedShell = getenv("SHELL");
  // Copied because the setenv below may invalidate the pointer getenv gave.
  std::string shell = savedShell != nullptr ? savedShell : "";
  setenv("SHELL", "/bin/bash", 1);
  EXPECT_EQ(std::string(CommandInterpreterPath()), script);
  setenv("COMSPEC", "", 1);
  EXPECT_EQ(std::string(CommandInterpreterPath()), "/bin/bash");
  unsetenv("COMSPEC");
  EXPECT_EQ(std::string(CommandInterpreterPath()), "/bin/bash");
  unsetenv("SHELL");
  EXPECT_EQ(std::string(CommandInterpreterPath()), "/bin/sh");
  if (savedShell != nullptr) setenv("SHELL", shell.c_str(), 1);
}

TEST_F(CommandInterpreterTest, InterruptsAtTheShellAreNotForTheProgram) {
  setenv("COMSPEC", "/bin/sh", 1);
  // $PPID is the test process itself; it survives both signals only while it ignores them.
  EXPECT_EQ(RunCommandInterpreter("kill -INT $PPID; kill -QUIT $PPID; exit 5"), 5);
  struct sigaction now;
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
