/*
 * Runs PathFromStart over a table of settings with one start directory, then over start
 * directories whose last character affects the joining. StartDirectory is a global read at each
 * call, so every expectation depends on the assignment before it, and the test empties it at the
 * end.
 */
#include "common/start_path.h"

#include <gtest/gtest.h>

#include "common/globals.h"

TEST(PathFromStart, RelativeSettingsFollowTheStartDirectory) {
  StartDirectory = "/home/fido";
  const struct {
    const char* setting;
    const char* expected;
  } cases[] = {
      {"QUEUE", "/home/fido/QUEUE"},
      {"FILES\\LISTS", "/home/fido/FILES\\LISTS"},
      {"C:FILES", "/home/fido/FILES"},
      {"/var/spool/queue", "/var/spool/queue"},
      {"C:\\DB\\QUEUE", "C:\\DB\\QUEUE"},
      {"\\FIDO", "\\FIDO"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PathFromStart(c.setting), c.expected) << c.setting;
  // The root already ends in "/", so no second one is put in.
  StartDirectory = "/";
  EXPECT_EQ(PathFromStart("QUEUE"), "/QUEUE");
  // Names in the start directory may end in "\" or ":": still a directory.
  StartDirectory = "/srv/bs\\";
  EXPECT_EQ(PathFromStart("QUEUE"), "/srv/bs\\/QUEUE");
  StartDirectory = "/srv/a:";
  EXPECT_EQ(PathFromStart("QUEUE"), "/srv/a:/QUEUE");
  StartDirectory.clear();
}
