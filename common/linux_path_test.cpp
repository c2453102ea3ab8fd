/*
 * Checks the Linux path helpers against tables of paths, and the link reader against real links in
 * a temporary directory. The first two tests run the DOS helpers on the same rows, which pins down
 * where the two readings differ, around "\" and ":". The last one reads links of two lengths, then
 * asks for a regular file and a missing name to see their errno.
 */
#include "common/linux_path.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/dos_path.h"
#include "common/test_support.h"

// Only "/" separates: a "\" or ":" in a Linux path is part of a name, where
// the DOS reading would cut there.
TEST(LinuxPath, OnlySlashSeparates) {
  struct Case {
    const char* path;
    const char* parent;
    const char* name;
    const char* dosParent;
  } cases[] = {
      {"flox", "", "flox", ""},
      {"/opt/fido/flox", "/opt/fido/", "flox", "/opt/fido/"},
      {"/home/fido/outb/", "/home/fido/outb/", "", "/home/fido/outb/"},
      {"/srv/a\\b", "/srv/", "a\\b", "/srv/a\\"},
      {"/srv/c:outb", "/srv/", "c:outb", "/srv/c:"},
      {"/", "/", "", "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinuxDirectoryPart(c.path), c.parent) << c.path;
    // Filled beforehand, so an empty parent or name can only come from the split having written
    // it.
    std::string parent = "x", name = "x";
    SplitLinuxPath(c.path, parent, name);
    EXPECT_EQ(parent, c.parent) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(DosDirectoryPart(c.path), c.dosParent) << c.path;
  }
}

TEST(LinuxPath, JoinDirectoryAndName) {
  struct Case {
    const char* directory;
    const char* name;
    const char* linux;
    const char* dos;
  } cases[] = {
      {"", "09900001.req", "09900001.req", "09900001.req"},
      {"/outb", "09900001.req", "/outb/09900001.req", "/outb/09900001.req"},
      {"/outb/", "09900001.req", "/outb/09900001.req", "/outb/09900001.req"},
      {"/srv/a\\", "x", "/srv/a\\/x", "/srv/a\\x"},
      {"/srv/c:", "x", "/srv/c:/x", "/srv/c:x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinLinuxPath(c.directory, c.name), c.linux) << c.directory;
    EXPECT_EQ(JoinDosPath(c.directory, c.name), c.dos) << c.directory;
  }
}

TEST(LinuxPath, ReadsLinkTargetsOfAnyLength) {
  TempDir dir;
  WriteFileBytes(dir.File("file"), "x");
  // A short target, and one of the longest the system allows (4095 bytes).
  const std::string longTarget = "/" + std::string(4094, 'a');
  for (const std::string& target : {std::string("file"), longTarget}) {
    const std::string link = dir.File("link");
    // symlink refuses a name that exists, so the link of the round before goes first; in the first
    // round there is none and the failure does not matter.
    unlink(link.c_str());
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    std::string got = "stale";
    ASSERT_TRUE(ReadLinkTarget(link, got));
    EXPECT_EQ(got, target);
  }
  std::string got;
  // Cleared so that EINVAL must come from the call below.
  errno = 0;
  EXPECT_FALSE(ReadLinkTarget(dir.File("file"), got));
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(ReadLinkTarget(dir.File("missing"), got));
  EXPECT_EQ(errno, ENOENT);
}
