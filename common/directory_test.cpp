/*
 * Checks the choice among names on fixed lists, and the listing on a real temporary directory.
 */
#include "common/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/test_support.h"

TEST(Directory, PicksTheExactNameElseTheFirstInAnyCase) {
  EXPECT_EQ(PickEntryName({"09900001.REQ", "09900001.req"}, "09900001.req"), "09900001.req");
  // Neither entry is exact; they first differ at "r" against "R", and "R" (0x52) sorts before "r"
  // (0x72), so the second entry wins.
  EXPECT_EQ(PickEntryName({"09900001.rEq", "09900001.REQ"}, "09900001.req"), "09900001.REQ");
  EXPECT_EQ(PickEntryName({"09900002.req", "09900001.reqx"}, "09900001.req"), "");
  EXPECT_EQ(PickEntryName({}, "x"), "");
}

TEST(Directory, ListsEveryNameButDotAndDotDot) {
  TempDir dir;
  WriteFileBytes(dir.File("a.req"), "x");
  WriteFileBytes(dir.File(".hidden"), "x");
  MakeDirectory(dir.File("outb.001"));
  std::vector<std::string> names{"stale"};
  ASSERT_TRUE(ListDirectory(dir.path, names));
  // readdir promises no order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a.req", "outb.001"}));
  EXPECT_TRUE(IsDirectory(dir.File("outb.001")));
  EXPECT_FALSE(IsDirectory(dir.File("a.req")));
  EXPECT_FALSE(IsDirectory(dir.File("missing")));

  names = {"stale"};
  EXPECT_FALSE(ListDirectory(dir.File("missing"), names));
  EXPECT_TRUE(names.empty());
  // A regular file exists but cannot be opened as a directory.
  EXPECT_FALSE(ListDirectory(dir.File("a.req"), names));
}

TEST(Directory, EqualsIgnoringCaseFoldsOnlyAtoZ) {
  EXPECT_TRUE(EqualsIgnoringCase("09900001.BSY", "09900001.bsy"));
  EXPECT_FALSE(EqualsIgnoringCase("09900001.bsy", "09900001.bs"));
  // These bytes are the small and capital a-umlaut in CP437; they lie outside a-z and so stay
  // different.
  EXPECT_FALSE(EqualsIgnoringCase("\x84rger", "\x8Erger"));
  EXPECT_TRUE(EqualsIgnoringCase("", ""));
}
