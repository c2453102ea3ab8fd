#include "shell/program_directory.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramDirectoryTest, EverythingUpToTheLastSlash) {
  const struct {
    const char* path;
    const char* directory;
  } cases[] = {
      {"./flox", "./"},
      {"/opt/fido/flox", "/opt/fido/"},
      {"../bin/flox", "../bin/"},
      {"/flox", "/"},
      {"flox", ""},                    // started through PATH: the current directory
      {"", ""},
      {"C:\\FLOX\\FLOX.EXE", ""},      // no "/" in it: a plain name on Linux
      {"fido:net/flox", "fido:net/"},
      {"dir/with/", "dir/with/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ProgramDirectoryOf(c.path), c.directory);
  }
  EXPECT_EQ(ProgramDirectoryOf(nullptr), "");
}

}  // namespace
