#include "shell/program_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "console/console.h"
#include "shell/startup.h"

namespace {

// What LockProgramDirectory gives in another process (as a second FLOX).
DirectoryLock LockInAnotherProcess(const std::string& directory) {
  pid_t child = fork();
  if (child == 0) _exit(static_cast<int>(LockProgramDirectory(directory)));
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<DirectoryLock>(WEXITSTATUS(status));
}

// A process that takes the lock and then waits to be killed; its pid.
pid_t HoldInAnotherProcess(const std::string& directory) {
  int ready[2];
  EXPECT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    char held = LockProgramDirectory(directory) == DirectoryLock::kHeld ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    for (;;) pause();
  }
  char held = 0;
  EXPECT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  close(ready[0]);
  close(ready[1]);
  return child;
}

TEST(ProgramLockTest, OneFloxPerDirectory) {
  TempDir one, two;
  EXPECT_EQ(LockProgramDirectory(one.path + "/"), DirectoryLock::kHeld);
  EXPECT_EQ(LockProgramDirectory(one.path + "/"), DirectoryLock::kHeld);  // asked again
  EXPECT_EQ(LockInAnotherProcess(one.path + "/"), DirectoryLock::kHeldElsewhere);
  EXPECT_EQ(LockInAnotherProcess(two.path + "/"), DirectoryLock::kHeld);
  // Moving on to another directory gives up the first.
  EXPECT_EQ(LockProgramDirectory(two.path + "/"), DirectoryLock::kHeld);
  EXPECT_EQ(LockInAnotherProcess(one.path + "/"), DirectoryLock::kHeld);
  EXPECT_EQ(LockInAnotherProcess(two.path + "/"), DirectoryLock::kHeldElsewhere);
  // Nothing is left in the directory.
  EXPECT_FALSE(FileExists(two.File("FLOX.LCK")));
}

// The system lets go of the lock however the FLOX that holds it ends.
TEST(ProgramLockTest, ReleasedWhenTheHolderIsKilled) {
  TempDir dir;
  pid_t holder = HoldInAnotherProcess(dir.path + "/");
  EXPECT_EQ(LockProgramDirectory(dir.path + "/"), DirectoryLock::kHeldElsewhere);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(LockProgramDirectory(dir.path + "/"), DirectoryLock::kHeld);
}

TEST(ProgramLockTest, SecondFloxSaysSoAndEndsWithCodeOne) {
  TempDir dir;
  WriteFileBytes(dir.File("FLOX.CFG"), "BOSS 2:2490/100\r\n");
  pid_t holder = HoldInAnotherProcess(dir.path + "/");
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        StartUp((dir.path + "/flox").c_str());
      },
      ::testing::ExitedWithCode(1), "^\nFLOX l.+uft bereits mit der FLOX.CFG in " + dir.path + "/\n");
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  // Nothing was read or written: no index, FLOX.CFG as it was.
  EXPECT_EQ(DirectoryEntries(dir.path), std::set<std::string>{"FLOX.CFG"});
  EXPECT_EQ(ReadFileBytes(dir.File("FLOX.CFG")), "BOSS 2:2490/100\r\n");
}

}  // namespace
