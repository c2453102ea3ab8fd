#include "common/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/test_support.h"

namespace {

// Names in a directory that a replace may have left behind.
std::vector<std::string> TemporaryFiles(const std::string& directory) {
  std::vector<std::string> names;
  for (const std::string& name : DirectoryEntries(directory)) {
    if (name.rfind(".flox-", 0) == 0) names.push_back(name);
  }
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Runs a replace as the unprivileged user nobody. Returns the errno of a
// failed replace, 0 when it succeeded, -1 when the child could not become
// nobody.
int ReplaceAsNobody(const std::string& path, const std::string& content) {
  const int code = ExitCodeAsNobody([&] {
    errno = 0;
    return ReplaceFileAtomically(path, content) ? 0 : (errno & 0x7f) | 0x80;
  });
  if (code < 0) return -1;
  return code == 0 ? 0 : (code & 0x7f);
}

bool IsSymbolicLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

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

// Replaces a file of the mode and checks the new bytes keep that mode.
void ExpectReplacedKeepingMode(const std::string& path, mode_t mode) {
  WriteFileBytes(path, "old content that is longer than the new\r\n");
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
  EXPECT_TRUE(ReplaceFileAtomically(path, "new\r\n"));
  EXPECT_EQ(ReadFileBytes(path), "new\r\n");
  EXPECT_EQ(ModeOf(path), mode);
}

TEST(AtomicFile, ReplacingKeepsThePermissionBits) {
  TempDir dir;
  const std::string path = dir.File("Q-00102S.010");
  for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
    ExpectReplacedKeepingMode(path, mode);
  }
  EXPECT_TRUE(ReplaceFileAtomically(path, ""));  // an empty file is a file too
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadFileBytes(path), "");
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
}

TEST(AtomicFile, RootReplacesAReadOnlyFileKeepingItsMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may replace a read-only file";
  TempDir dir;
  const std::string path = dir.File("Q-00102S.010");
  ExpectReplacedKeepingMode(path, 0444);
  EXPECT_TRUE(ReplaceFileAtomically(path, ""));
  EXPECT_EQ(ReadFileBytes(path), "");
  EXPECT_EQ(ModeOf(path), 0444u);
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

// A file the user may not write is not replaced, though its directory would
// let a rename through; what the user may write is replaced as before.
TEST(AtomicFile, WriteProtectedFileIsNotReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);  // writable for everybody: a rename would work
  struct Case {
    const char* name;
    mode_t mode;
    bool ownedByNobody;
    int error;  // 0: replaced
  } cases[] = {
      {"FLOX.CFG", 0444, false, EACCES},      // read-only for everybody
      {"Q-0021UY.02S", 0644, false, EACCES},  // root's file, read-only for others
      {"Q-00102S.010", 0600, false, EACCES},  // root's private file
      {"DEFAULT.IDX", 0644, true, 0},         // nobody's own file
      {"NEW.IDX", 0, true, 0},                // not there yet: made anew
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    if (c.mode != 0) {
      WriteFileBytes(path, "old\r\n");
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
      if (c.ownedByNobody) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
      }
    }
    int result = ReplaceAsNobody(path, "new\r\n");
    ASSERT_NE(result, -1) << "cannot act as nobody";
    EXPECT_EQ(result, c.error) << c.name;
    EXPECT_EQ(ReadFileBytes(path), c.error == 0 ? "new\r\n" : "old\r\n") << c.name;
    if (c.mode != 0) {
      EXPECT_EQ(ModeOf(path), c.mode) << c.name;
    }
  }
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
  // Root itself still replaces a read-only file, as root may write it.
  EXPECT_TRUE(ReplaceFileAtomically(dir.File("FLOX.CFG"), "root\r\n"));
  EXPECT_EQ(ReadFileBytes(dir.File("FLOX.CFG")), "root\r\n");
}

// A symbolic link stays a link; the file it ends at is replaced, with its own
// permission bits, and the temporary file is made beside that file.
TEST(AtomicFile, SymbolicLinkStaysALink) {
  TempDir links;
  TempDir targets;
  ASSERT_EQ(mkdir(targets.File("sub").c_str(), 0755), 0);
  WriteFileBytes(targets.File("sub/real.cfg"), "old\r\n");
  ASSERT_EQ(chmod(targets.File("sub/real.cfg").c_str(), 0640), 0);
  struct Case {
    const char* what;
    std::string link;    // made in `links`
    std::string points;  // what the link holds
  } cases[] = {
      {"absolute link", "FLOX.CFG", targets.File("sub/real.cfg")},
      {"relative link", "REL.CFG", "../" + targets.path.substr(targets.path.rfind('/') + 1) + "/sub/real.cfg"},
      {"link to a link", "CHAIN.CFG", links.path + "/FLOX.CFG"},
  };
  // The relative link counts from its own directory, not from the current one.
  ASSERT_EQ(links.path.substr(0, links.path.rfind('/')), targets.path.substr(0, targets.path.rfind('/')));
  int round = 0;
  for (const Case& c : cases) {
    ASSERT_EQ(symlink(c.points.c_str(), links.File(c.link).c_str()), 0) << c.what;
    const std::string content = "round " + std::to_string(++round) + "\r\n";
    EXPECT_TRUE(ReplaceFileAtomically(links.File(c.link), content)) << c.what;
    EXPECT_TRUE(IsSymbolicLink(links.File(c.link))) << c.what;
    EXPECT_EQ(ReadFileBytes(targets.File("sub/real.cfg")), content) << c.what;
    EXPECT_EQ(ModeOf(targets.File("sub/real.cfg")), 0640u) << c.what;
  }
  EXPECT_TRUE(IsSymbolicLink(links.File("FLOX.CFG")));
  EXPECT_TRUE(TemporaryFiles(links.path).empty());
  EXPECT_TRUE(TemporaryFiles(targets.File("sub")).empty());
}

TEST(AtomicFile, DanglingLinkGetsItsFileAndLoopsFail) {
  TempDir dir;
  ASSERT_EQ(symlink("made.cfg", dir.File("FLOX.CFG").c_str()), 0);
  EXPECT_TRUE(ReplaceFileAtomically(dir.File("FLOX.CFG"), "first\r\n"));
  EXPECT_TRUE(IsSymbolicLink(dir.File("FLOX.CFG")));
  EXPECT_EQ(ReadFileBytes(dir.File("made.cfg")), "first\r\n");

  ASSERT_EQ(symlink("B", dir.File("A").c_str()), 0);
  ASSERT_EQ(symlink("A", dir.File("B").c_str()), 0);
  errno = 0;
  EXPECT_FALSE(ReplaceFileAtomically(dir.File("A"), "never"));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_TRUE(IsSymbolicLink(dir.File("A")));
  EXPECT_TRUE(IsSymbolicLink(dir.File("B")));
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
}

TEST(AtomicFile, ErrorTexts) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "Das Verzeichnis gibt es nicht."},
      {EACCES, "Keine Berechtigung für die Datei oder ihr Verzeichnis."},
      {ENOSPC, "Der Datenträger ist voll."},
      {EFBIG, "Die Datei überschreitet die erlaubte Dateigröße."},
      {EROFS, "Das Dateisystem ist schreibgeschützt."},
      {12345, "Unbekannter Fehler des Dateisystems."},
  };
  for (const auto& [error, text] : cases) EXPECT_STREQ(FileErrorText(error), text) << error;
}

namespace {

constexpr uid_t kMailer = 4242;   // the mailer's user
constexpr gid_t kShared = 4343;   // the group the mailer shares with the user
constexpr uid_t kUser = 65534;    // the user of FLOX, a member of kShared

struct Owners {
  uid_t owner;
  gid_t group;
};

Owners OwnersOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return {st.st_uid, st.st_gid};
}

}  // namespace

TEST(AtomicFile, ReplacingKeepsTheGroupAndForRootTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to other users";
  TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
  const std::string path = dir.File("09900001.req");
  // Root replaces the mailer's file: owner, group and bits stay.
  WriteFileBytes(path, "OLD.ZIP\r\n");
  ASSERT_EQ(chown(path.c_str(), kMailer, kShared), 0);
  ASSERT_EQ(chmod(path.c_str(), 0660), 0);
  EXPECT_TRUE(ReplaceFileAtomically(path, "NEW.ZIP\r\n"));
  EXPECT_EQ(OwnersOf(path).owner, kMailer);
  EXPECT_EQ(OwnersOf(path).group, kShared);
  EXPECT_EQ(ModeOf(path), 0660u);
  // A member of the group replaces the mailer's file (writable for the
  // group): the user becomes the owner, the group stays, so the mailer
  // still reads it.
  const int code = ExitCodeAsUser(kUser, kUser, int(kShared), [&] {
    return ReplaceFileAtomically(path, "MINE.ZIP\r\n") ? 0 : 1;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(ReadFileBytes(path), "MINE.ZIP\r\n");
  EXPECT_EQ(OwnersOf(path).owner, kUser);
  EXPECT_EQ(OwnersOf(path).group, kShared);
  EXPECT_EQ(ModeOf(path), 0660u);
  EXPECT_TRUE(TemporaryFiles(dir.path).empty());
}

TEST(AtomicFile, ANewFileTakesGroupAndBitsOfASharedDirectory) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give directories to other groups";
  TempDir dir;
  const std::string shared = dir.File("outb");
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(chown(shared.c_str(), 0, kShared), 0);
  ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
  ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
  const std::string path = shared + "/09900001.req";
  const std::string secret = shared + "/09900002.req";
  const int code = ExitCodeAsUser(kUser, kUser, int(kShared), [&] {
    umask(022);
    return ReplaceFileAtomically(path, "NEW.ZIP\r\n") &&
                   ReplaceFileAtomically(secret, "NEW.ZIP !PW\r\n", Readers::kOwnerAndGroup)
               ? 0
               : 1;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(OwnersOf(path).owner, kUser);
  EXPECT_EQ(OwnersOf(path).group, kShared);
  // The directory's read and write bits, not those of the user's umask: the
  // mailer of the group may write what FLOX made.
  EXPECT_EQ(ModeOf(path), 0660u);
  EXPECT_EQ(ModeOf(secret), 0660u);
  // Outside a shared directory a new file gets the usual bits.
  const std::string plain = dir.File("FLOX.CFG");
  const mode_t mask = umask(022);
  EXPECT_TRUE(ReplaceFileAtomically(plain, "BOSS 2:2448/1\r\n"));
  umask(mask);
  EXPECT_EQ(ModeOf(plain), 0644u);
}

TEST(AtomicFile, APasswordLeavesNothingForOthers) {
  TempDir dir;
  const std::string path = dir.File("Q-00102S.010");
  struct Case {
    int oldMode;  // -1: no file yet
    Readers readers;
    mode_t want;
  };
  const Case cases[] = {
      {-1, Readers::kOwnerAndGroup, 0640},   // new, umask 022
      {0644, Readers::kOwnerAndGroup, 0640}, // readable for all before
      {0666, Readers::kOwnerAndGroup, 0660},
      {0600, Readers::kOwnerAndGroup, 0600}, // nothing more is given
      {0664, Readers::kAsUsual, 0664},       // no password: the bits stay
      {-1, Readers::kAsUsual, 0644},
  };
  const mode_t mask = umask(022);
  for (const Case& c : cases) {
    unlink(path.c_str());
    if (c.oldMode >= 0) {
      WriteFileBytes(path, "N F OLD.ZIP\r\n");
      ASSERT_EQ(chmod(path.c_str(), mode_t(c.oldMode)), 0);
    }
    EXPECT_TRUE(ReplaceFileAtomically(path, "N F NEW.ZIP,GEHEIM\r\n", c.readers));
    EXPECT_EQ(ModeOf(path), c.want) << std::oct << c.oldMode;
  }
  umask(mask);
}
