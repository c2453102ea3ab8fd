/*
 * Checks that directories and files made for a mailer get the group and permission bits of the
 * directory they follow, using real entries and stat. Tests that give directories away or act as
 * another user need root and are skipped otherwise; the rest run as any user. Where another user
 * acts, the lambda's result comes back as a code and the test then inspects what was left on disk.
 */
#include "common/shared_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/test_support.h"

namespace {

// Plain numbers, which chown takes without an entry in the group file. The two differ, so a
// directory left in the user's own group is noticed.
constexpr gid_t kShared = 4343;  // the group the mailer shares with the user
constexpr uid_t kUser = 65534;   // the user of FLOX

struct stat StatOf(const std::string& path) {
  // Zeroed, so that after a failed stat the caller compares zeros and not leftover memory.
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// An outbound of the mailer's group with bits mode, beside which zone
// directories are made; the parent lets everybody make directories and
// gives no group of its own.
struct SharedOutbound {
  explicit SharedOutbound(mode_t mode) {
    EXPECT_EQ(chmod(dir.path.c_str(), 0777), 0);
    EXPECT_EQ(mkdir(outbound.c_str(), 0700), 0);
    // Before the chmod, because a change of group may clear the setgid bit.
    EXPECT_EQ(chown(outbound.c_str(), 0, kShared), 0);
    EXPECT_EQ(chmod(outbound.c_str(), mode), 0);
  }
  // Declared first, since the initialisers of the two paths below call it.
  TempDir dir;
  std::string outbound = dir.File("outb");
  std::string zone = dir.File("outb.001");
};

}  // namespace

TEST(SharedFiles, ADirectoryTakesBitsAndGroupOfTheOutbound) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give directories to other groups";
  for (mode_t mode : {mode_t(02770), mode_t(02775), mode_t(0750)}) {
    // A new one for each mode: zone must not exist yet, or mkdir would fail.
    SharedOutbound shared(mode);
    ASSERT_TRUE(MakeDirectoryLike(shared.zone, shared.outbound));
    EXPECT_EQ(StatOf(shared.zone).st_mode & 07777, mode);
    EXPECT_EQ(StatOf(shared.zone).st_gid, kShared);
  }
}

TEST(SharedFiles, AMemberOfTheGroupMakesTheDirectoryForTheMailer) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  SharedOutbound shared(02770);
  const int code = ExitCodeAsUser(kUser, kUser, int(kShared), [&] {
    umask(077);  // the user's own umask does not decide for the mailer
    return MakeDirectoryLike(shared.zone, shared.outbound) ? 0 : 1;
  });
  ASSERT_EQ(code, 0);
  const struct stat st = StatOf(shared.zone);
  EXPECT_EQ(st.st_mode & 07777, 02770u);
  EXPECT_EQ(st.st_gid, kShared);
  EXPECT_EQ(st.st_uid, kUser);
}

TEST(SharedFiles, AGroupTheUserMayNotGiveLeavesItsOwn) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  SharedOutbound shared(0777);
  const int code = ExitCodeAsUser(kUser, kUser, -1, [&] {
    return MakeDirectoryLike(shared.zone, shared.outbound) ? 0 : 1;
  });
  ASSERT_EQ(code, 0);
  const struct stat st = StatOf(shared.zone);
  EXPECT_EQ(st.st_mode & 07777, 0777u);
  // The refused chown (EPERM) is tolerated, so the call succeeds and the group mkdir gave stays.
  EXPECT_EQ(st.st_gid, kUser);
}

TEST(SharedFiles, FailuresAreReported) {
  TempDir dir;
  const std::string existing = dir.File("outb.001");
  ASSERT_EQ(mkdir(existing.c_str(), 0755), 0);
  // Cleared before each call, so that an old value cannot satisfy the check.
  errno = 0;
  EXPECT_FALSE(MakeDirectoryLike(existing, dir.path));
  EXPECT_EQ(errno, EEXIST);
  errno = 0;
  EXPECT_FALSE(MakeDirectoryLike(dir.File("outb.002"), dir.File("missing")));
  EXPECT_EQ(errno, ENOENT);
  // The model is looked at first, so nothing was made.
  EXPECT_FALSE(FileExists(dir.File("outb.002")));
  errno = 0;
  EXPECT_FALSE(MakeDirectoryLike(dir.File("no/outb.003"), dir.path));
  EXPECT_EQ(errno, ENOENT);
}

TEST(SharedFiles, NewFilesInASharedDirectoryTakeItsReadAndWriteBits) {
  TempDir dir;
  struct Case {
    mode_t directory;
    mode_t umask;
    mode_t want;
  };
  const Case cases[] = {
      {02770, 022, 0660},  // shared: the group writes, whatever the umask
      {02770, 077, 0660},
      {02775, 022, 0664},
      {02750, 002, 0640},
      {0775, 022, 0644},   // not shared: the usual bits
      {0775, 077, 0600},
  };
  const std::string path = dir.File("outb");
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  for (const Case& c : cases) {
    ASSERT_EQ(chmod(path.c_str(), c.directory), 0);
    const mode_t mask = umask(c.umask);
    // 02750 gives 0640 from the directory's own bits; 0775 lacks setgid, so 0666 less 022 gives
    // 0644. A mismatch does not end the test, so the old umask is put back below.
    EXPECT_EQ(NewFileMode(path), c.want) << std::oct << c.directory << " " << c.umask;
    umask(mask);
  }
}
