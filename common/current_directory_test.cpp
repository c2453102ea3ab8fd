/*
 * Checks directory changes on real temporary directories, and that a drive change starts no
 * command. The current directory, StartDirectory, StartDrive and COMSPEC belong to the whole
 * process, so a value left behind by one test would reach the next.
 */
#include "common/current_directory.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/globals.h"
#include "common/test_support.h"

TEST(CurrentDirectory, ChangeDirectoryResolves) {
  TempDir dir;
  MakeDirectory(dir.File("Queue"));
  KeepCurrentDirectory keep;
  // The entry on disk is Queue, so this succeeds only through ResolvePath's match without case.
  ASSERT_TRUE(ChangeDirectory(DosSpelling(dir.path) + "\\QUEUE"));
  EXPECT_EQ(CurrentDirectory(), dir.File("Queue"));
  EXPECT_FALSE(ChangeDirectory(DosSpelling(dir.path) + "\\MISSING"));
  EXPECT_EQ(CurrentDirectory(), dir.File("Queue"));
  EXPECT_FALSE(ChangeDirectory(""));
}

// An interpreter (COMSPEC) that leaves a file behind when it runs, so a test
// sees that the drive change never runs it.
struct RecordingInterpreter {
  explicit RecordingInterpreter(const TempDir& dir) : record(dir.File("record")) {
    const std::string script = dir.File("recorder");
    WriteFileBytes(script, "#!/bin/sh\necho \"$@\" > '" + record + "'\n");
    // Without the execute bit the script could not run, and a missing record would prove nothing.
    chmod(script.c_str(), 0755);
    setenv("COMSPEC", script.c_str(), 1);
  }
  ~RecordingInterpreter() { unsetenv("COMSPEC"); }
  std::string record;
};

TEST(CurrentDirectory, SelectDriveRunsNothing) {
  TempDir dir;
  RecordingInterpreter interpreter(dir);
  SelectDrive("C:");
  EXPECT_FALSE(FileExists(interpreter.record));
}

TEST(CurrentDirectory, RestoreStartDirectoryMakesItCurrent) {
  TempDir dir;
  RecordingInterpreter interpreter(dir);
  KeepCurrentDirectory keep;
  const std::string savedStart = StartDirectory, savedDrive = StartDrive;
  StartDirectory = dir.path;
  // The path is absolute, so this yields its first two characters, such as "/t", and no drive
  // letter.
  StartDrive = StartDirectory.substr(0, 2);
  // Moves away first, so that the return is visible.
  ASSERT_TRUE(ChangeDirectory("/"));
  RestoreStartDirectory();
  EXPECT_EQ(CurrentDirectory(), dir.path);
  EXPECT_FALSE(FileExists(interpreter.record));

  // A start directory that is gone: nothing is said, nothing changes.
  StartDirectory = dir.File("gone");
  RestoreStartDirectory();
  EXPECT_EQ(CurrentDirectory(), dir.path);
  StartDirectory = savedStart;
  StartDrive = savedDrive;
}
