/*
 * Checks how the directory of FLOX.CFG is worked out, from texts passed in and from the real
 * environment. A program path with a slash decides alone; a bare name is looked up along a search
 * path, and the program file the system names is the last resort. A non-empty FLOX then overrides
 * whatever came out. Tests that set PATH or FLOX change the environment of the whole process, so
 * later tests see whatever they leave.
 */
#include "shell/program_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "common/current_directory.h"
#include "common/test_support.h"

namespace {

// Shares no directory with the cases below, so a result of /usr/lib/flox/ can only come from the
// last resort.
const std::string kSelf = "/usr/lib/flox/flox";

// The slash settles the result before the search path or kSelf is looked at. Only leading "./"
// pieces are dropped: "././flox" leaves nothing to add to /home/fido/, while ".." stays in the
// result unreduced.
TEST(ProgramDirectoryTest, FromAPathWithASlash) {
  const struct {
    const char* path;
    const char* directory;  // the current directory is /home/fido
  } cases[] = {
      {"./flox", "/home/fido/"},
      {"././flox", "/home/fido/"},
      {"/opt/fido/flox", "/opt/fido/"},
      {"../bin/flox", "/home/fido/../bin/"},
      {"bin/flox", "/home/fido/bin/"},
      {"/flox", "/"},
      {"fido:net/flox", "/home/fido/fido:net/"},
      {"/srv/bs\\x/flox", "/srv/bs\\x/"},  // a "\" is a character of the name
      {"dir/with/", "/home/fido/dir/with/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindProgramDirectory(c.path, "/nowhere", "/home/fido", kSelf), c.directory) << c.path;
  }
}

class ProgramDirectorySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Directory a stays empty, so as a first entry it shows that the search moves on.
    for (const char* name : {"a", "b", "c", "d", "e", "l", "bs\\x"}) mkdir(dir.File(name).c_str(), 0755);
    Program("b/flox", 0755);
    Program("c/flox", 0755);
    Program("d/flox", 0644);          // not executable
    // Mode 0755 passes the access check, so only the check for a regular file can turn this one
    // down.
    mkdir(dir.File("e/flox").c_str(), 0755);  // a directory of that name
    Program("bs\\x/flox", 0755);
    ASSERT_EQ(symlink(dir.File("c/flox").c_str(), dir.File("l/flox").c_str()), 0);
  }
  void Program(const std::string& name, mode_t mode) {
    WriteFileBytes(dir.File(name), "#!/bin/sh\n");
    // chmod sets exactly these bits whatever the umask is; the search looks at type and mode and
    // never runs the file.
    chmod(dir.File(name).c_str(), mode);
  }
  std::string Found(const char* program, const std::string& searchPath,
                    const std::string& current = "/home/fido") {
    return FindProgramDirectory(program, searchPath.c_str(), current, kSelf);
  }
  std::string D(const std::string& name) { return dir.File(name) + "/"; }
  TempDir dir;
};

TEST_F(ProgramDirectorySearchTest, ThePathEntryThatHoldsTheProgram) {
  // Both b and c hold the program and the earlier entry wins; entries with and without a closing
  // slash give the same form.
  EXPECT_EQ(Found("flox", D("a") + ":" + dir.File("b") + ":" + D("c")), D("b"));
  EXPECT_EQ(Found("flox", dir.File("d") + ":" + dir.File("e") + ":" + dir.File("c")), D("c"));
  // A link is not followed: the directory is the one the shell found it in.
  EXPECT_EQ(Found("flox", dir.File("l") + ":" + dir.File("b")), D("l"));
  EXPECT_EQ(Found("flox", dir.File("bs\\x") + ":" + dir.File("b")), D("bs\\x"));
  // Relative entries and the empty entry count from the current directory.
  EXPECT_EQ(Found("flox", "a:c", dir.path), D("c"));
  // From b, the entry "a" means b/a, which does not exist; the empty entry then means b itself, so
  // c is not reached.
  EXPECT_EQ(Found("flox", "a::c", dir.path + "/b"), dir.path + "/b/");
  EXPECT_EQ(Found("flox", "./a:.:", dir.path + "/b"), dir.path + "/b/");
  EXPECT_EQ(Found("flox", "a:../c", dir.path + "/b"), dir.path + "/b/../c/");
}

TEST_F(ProgramDirectorySearchTest, FailingThatTheProgramFileTheSystemNames) {
  EXPECT_EQ(Found("flox", dir.File("a") + ":" + dir.File("d")), "/usr/lib/flox/");
  // An empty search path still yields one entry, the current directory, so this counts on there
  // being no program /home/fido/flox.
  EXPECT_EQ(Found("flox", ""), "/usr/lib/flox/");
  EXPECT_EQ(FindProgramDirectory("flox", nullptr, "/home/fido", kSelf), "/usr/lib/flox/");
  EXPECT_EQ(Found("other", D("b")), "/usr/lib/flox/");
  EXPECT_EQ(Found("", D("b")), "/usr/lib/flox/");
  EXPECT_EQ(FindProgramDirectory(nullptr, D("b").c_str(), "/home/fido", kSelf), "/usr/lib/flox/");
  // Nothing at all: the current directory.
  EXPECT_EQ(FindProgramDirectory(nullptr, nullptr, "/home/fido", ""), "/home/fido/");
}

TEST_F(ProgramDirectorySearchTest, FromTheEnvironment) {
  // The test program itself, found through a PATH that holds its directory.
  const std::string saved = getenv("PATH") != nullptr ? getenv("PATH") : "";
  setenv("PATH", (dir.File("a") + ":" + dir.File("b")).c_str(), 1);
  EXPECT_EQ(ProgramDirectoryOf("flox"), D("b"));
  setenv("PATH", dir.File("a").c_str(), 1);
  std::string exe(4096, '\0');
  ssize_t got = readlink("/proc/self/exe", exe.data(), exe.size());
  ASSERT_GT(got, 0);
  // readlink writes no closing zero but returns the length, so the buffer is cut to it.
  exe.resize(size_t(got));
  EXPECT_EQ(ProgramDirectoryOf("flox"), exe.substr(0, exe.rfind('/') + 1));
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(ProgramDirectoryOf("./flox"), CurrentDirectory() + "/");
}

TEST(ProgramDirectoryTest, TheVariableFloxNamesTheSettingsDirectory) {
  const struct {
    const char* flox;
    const char* directory;  // the program's directory is /opt/fido/, the current /home/fido
  } cases[] = {
      {nullptr, "/opt/fido/"},
      {"", "/opt/fido/"},  // set but empty: not set
      {"/home/fido/.flox", "/home/fido/.flox/"},
      {"/home/fido/.flox/", "/home/fido/.flox/"},
      {"settings", "/home/fido/settings/"},
      {"./settings", "/home/fido/settings/"},
      {".", "/home/fido/"},
      {"/srv/C:\\FIDO", "/srv/C:\\FIDO/"},  // a Linux path, not read DOS-style
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseSettingsDirectory(c.flox, "/opt/fido/", "/home/fido"), c.directory)
        << (c.flox ? c.flox : "(unset)");
  }
}

TEST(ProgramDirectoryTest, TheVariableFloxWinsOverTheProgramsPlace) {
  const char* saved = getenv("FLOX");
  // Copied before setenv, which may invalidate the text getenv returned; afterwards saved is only
  // compared with null.
  const std::string old = saved != nullptr ? saved : "";
  setenv("FLOX", "/srv/flox-settings", 1);
  EXPECT_EQ(ProgramDirectoryOf("/opt/fido/flox"), "/srv/flox-settings/");
  setenv("FLOX", "", 1);
  EXPECT_EQ(ProgramDirectoryOf("/opt/fido/flox"), "/opt/fido/");
  if (saved != nullptr) {
    setenv("FLOX", old.c_str(), 1);
  } else {
    // A variable that was unset is removed again rather than left set but empty.
    unsetenv("FLOX");
  }
}

}  // namespace
