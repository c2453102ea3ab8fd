#include "common/atomic_file.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "common/test_support.h"

namespace {

// Names in a directory that a replace may have left behind.
std::vector<std::string> TemporaryFiles(const std::string& directory) {
  std::vector<std::string> names;
  DIR* handle = opendir(directory.c_str());
  if (handle == nullptr) return names;
  while (const dirent* entry = readdir(handle)) {
    if (std::string(entry->d_name).rfind(".flox-", 0) == 0) names.push_back(entry->d_name);
  }
  closedir(handle);
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Limits the size of files this process writes, with SIGXFSZ ignored so that
// a write beyond the limit fails with EFBIG; undone when it goes out of scope.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = bytes;
    active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() { Undo(); }
  void Undo() {
    if (!active) return;
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    active = false;
  }
  struct rlimit saved;
  void (*oldHandler)(int);
  bool active;
};

}  // namespace

TEST(AtomicFile, WritesANewFileWithTheUsualPermissions) {
  TempDir dir;
  mode_t mask = umask(022);
  const std::string path = dir.File("FLOX.CFG");
  EXPECT_TRUE(ReplaceFileAtomically(path, "BOSS 2:2410/12\r\n"));
  umask(mask);
  EXPECT_EQ(ReadFileBytes(path), "BOSS 2:2410/12\r\n");
  EXPECT_EQ(ModeOf(path), 0644u);
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
}

TEST(AtomicFile, ReplacingKeepsThePermissionBits) {
  TempDir dir;
  const std::string path = dir.File("Q-00102S.010");
  for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0444)}) {
    WriteFileBytes(path, "old content that is longer than the new\r\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_TRUE(ReplaceFileAtomically(path, "new\r\n"));
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
    EXPECT_EQ(ModeOf(path), mode);
  }
  EXPECT_TRUE(ReplaceFileAtomically(path, ""));  // an empty file is a file too
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadFileBytes(path), "");
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
}

TEST(AtomicFile, ReplacesThroughARelativePath) {
  TempDir dir;
  std::string saved(4096, '\0');
  ASSERT_NE(getcwd(saved.data(), saved.size()), nullptr);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  bool done = ReplaceFileAtomically("FLOXNODE.IDX", std::string("\x00\x01", 2));
  ASSERT_EQ(chdir(saved.c_str()), 0);
  EXPECT_TRUE(done);
  EXPECT_EQ(ReadFileBytes(dir.File("FLOXNODE.IDX")), std::string("\x00\x01", 2));
}

TEST(AtomicFile, FailsWhereTheDirectoryCannotBe) {
  TempDir dir;
  WriteFileBytes(dir.File("plain"), "a file");
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {dir.File("plain/FLOX.CFG"), ENOTDIR},   // the directory is a regular file
      {dir.File("missing/FLOX.CFG"), ENOENT},  // the directory does not exist
  };
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_FALSE(ReplaceFileAtomically(c.path, "content"));
    EXPECT_EQ(errno, c.error) << c.path;
  }
  EXPECT_EQ(ReadFileBytes(dir.File("plain")), "a file");
}

TEST(AtomicFile, FailedRenameLeavesNoTemporaryFile) {
  TempDir dir;
  // A non-empty directory where the file should be: everything succeeds up to
  // the rename, which cannot replace it.
  ASSERT_EQ(mkdir(dir.File("FLOX.CFG").c_str(), 0755), 0);
  WriteFileBytes(dir.File("FLOX.CFG/inside"), "kept");
  errno = 0;
  EXPECT_FALSE(ReplaceFileAtomically(dir.File("FLOX.CFG"), "content"));
  EXPECT_NE(errno, 0);
  EXPECT_EQ(ReadFileBytes(dir.File("FLOX.CFG/inside")), "kept");
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("2241012.IDX");
  const std::string old = "the old index, which must survive\r\n";
  WriteFileBytes(path, old);
  const std::string content(64 * 1024, 'n');
  errno = 0;
  bool done;
  int error;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.active);
    done = ReplaceFileAtomically(path, content);
    error = errno;
  }
  EXPECT_FALSE(done);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
}
