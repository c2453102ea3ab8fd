/*
 * Tries the shared test helpers on the real file system, on process limits and in child processes.
 * Where a helper undoes its work in its destructor, the tests of TempDir, KeepCurrentDirectory and
 * FileSizeLimit hold it in an inner block and check the state after that block. The test of
 * ExitCodeAsNobody passes only where the process may change its user and groups.
 */
#include "common/test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/current_directory.h"
#include "common/globals.h"

TEST(TestSupport, TempDirIsRemovedWithItsContent) {
  std::string path;
  {
    TempDir dir;
    path = dir.path;
    ASSERT_TRUE(FileExists(path));
    ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
    // The explicit length 3 keeps the NUL and the "b"; built from the literal alone, the string
    // would end after "a".
    WriteFileBytes(dir.File("sub/file"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileBytes(dir.File("sub/file")), std::string("a\0b", 3));
  }
  EXPECT_FALSE(FileExists(path));
}

TEST(TestSupport, ModifiedTimeIsSet) {
  TempDir dir;
  WriteFileBytes(dir.File("f"), "x");
  SetModifiedTime(dir.File("f"), 1234567890);
  struct stat st;
  ASSERT_EQ(stat(dir.File("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1234567890);
}

TEST(TestSupport, SourceAndSamplePaths) {
  // Needs the sources to be found, through FLOX_SOURCE_DIR or from the place of the test program.
  EXPECT_NE(SourcePath("common/test_support.h"), "");
  EXPECT_EQ(SourcePath("common/no_such_file.h"), "");
  EXPECT_EQ(SamplePath("no/such/sample"), "");
  EXPECT_EQ(ReadFileBytes("/nonexistent/file"), "");
}

TEST(TestSupport, TrimmedPaddedAndCrLfTexts) {
  EXPECT_EQ(Trimmed("ab  c   "), "ab  c");
  EXPECT_EQ(Trimmed("   "), "");
  EXPECT_EQ(Trimmed(" x"), " x");
  EXPECT_EQ(Padded("ab"), "ab" + std::string(78, ' '));
  EXPECT_EQ(Padded(std::string(90, 'q')), std::string(80, 'q'));
  EXPECT_EQ(Padded("abc", 5), "abc  ");
  EXPECT_EQ(CrLfLines({"one", "", "two"}), "one\r\n\r\ntwo\r\n");
}

TEST(TestSupport, DirectoryEntriesAndOpenDescriptors) {
  TempDir dir;
  EXPECT_TRUE(DirectoryEntries(dir.path).empty());
  WriteFileBytes(dir.File("b"), "");
  WriteFileBytes(dir.File(".hidden"), "");
  ASSERT_EQ(mkdir(dir.File("a").c_str(), 0755), 0);
  EXPECT_EQ(DirectoryEntries(dir.path), (std::set<std::string>{".hidden", "a", "b"}));
  EXPECT_TRUE(DirectoryEntries(dir.File("missing")).empty());
  // The starting number depends on how the test was launched, so only the difference is checked.
  const int open = OpenDescriptors();
  // The "::" is needed because the local variable open hides the function.
  const int fd = ::open(dir.File("b").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(OpenDescriptors(), open + 1);
  close(fd);
  EXPECT_EQ(OpenDescriptors(), open);
}

TEST(TestSupport, CurrentDirectoryComesBack) {
  const std::string before = CurrentDirectory();
  {
    KeepCurrentDirectory keep;
    ASSERT_EQ(chdir("/"), 0);
  }
  EXPECT_EQ(CurrentDirectory(), before);
}

TEST(TestSupport, FileSizeLimitFailsLongerWritesUntilItEnds) {
  TempDir dir;
  const std::string path = dir.File("big");
  {
    FileSizeLimit limit(16);
    ASSERT_TRUE(limit.active);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Of the 32 bytes only the 16 below the limit fit, so the first write is short but no error.
    EXPECT_EQ(write(fd, std::string(32, 'x').data(), 32), 16);
    errno = 0;
    // The file offset is now at the limit and not one byte fits, so this write fails outright.
    EXPECT_EQ(write(fd, "y", 1), -1);
    EXPECT_EQ(errno, EFBIG);
    close(fd);
  }
  // The limit ended with the block, so the same path now takes all 32 bytes.
  WriteFileBytes(path, std::string(32, 'x'));
  EXPECT_EQ(ReadFileBytes(path).size(), 32u);
}

TEST(TestSupport, BodyRunsAsNobody) {
  // 7 differs from the body's other result 1 and from the -1 of a failed change of user.
  EXPECT_EQ(ExitCodeAsNobody([] { return getuid() == 65534 && getgid() == 65534 ? 7 : 1; }), 7);
  EXPECT_EQ(ExitCodeAsNobody([] { return 0; }), 0);
}

TEST(TestSupport, ScreenGoesToStandardError) {
  // The statement runs in a child process, so the redirection leaves this program's own output
  // alone. The pattern is matched against standard error only, and the flush is needed because
  // _Exit need not write out buffered text.
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        std::fputs("shown on the screen", stdout);
        std::fflush(stdout);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "shown on the screen");
}

TEST(TestSupport, QueueAndStartDirectories) {
  TempDir queue, start;
  // Declared after the two directories and so destroyed before them: the process has left start by
  // the time it is removed.
  KeepCurrentDirectory keep;
  ASSERT_TRUE(UseQueueAndStartDirectories(queue.path, start.path));
  EXPECT_EQ(QueueDirectory, queue.path);
  EXPECT_EQ(QueueDrive, queue.path.substr(0, 2));
  EXPECT_EQ(StartDirectory, start.path);
  EXPECT_EQ(StartDrive, start.path.substr(0, 2));
  EXPECT_EQ(CurrentDirectory(), start.path);
  EXPECT_FALSE(UseQueueAndStartDirectories(queue.path, start.File("missing")));
}
