/*
 * Checks UpperCaseText and CopyText at their edges: bytes next to the letters, bytes above 127,
 * and texts shorter than, equal to and longer than the limit.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(UpperCaseText, ChangesOnlyAtoZ) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"abc xyz", "ABC XYZ"},
      {"Node 2:2410/12 @fidonet", "NODE 2:2410/12 @FIDONET"},
      {"`az{", "`AZ{"},                            // the bytes around a and z stay
      {"gr\x81\xe1" "e \x84\x94", "GR\x81\xe1" "E \x84\x94"},  // CP437 umlauts and sharp s stay
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    UpperCaseText(text.data());
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(CopyText, CopiesAtMostMaxAndTerminates) {
  char target[8];
  // Filled with "x" so that a missing terminator would show in the comparison.
  memset(target, 'x', sizeof target);
  EXPECT_EQ(CopyText(target, "FILES.BBS", 5), 5u);
  EXPECT_STREQ(target, "FILES");
  EXPECT_EQ(CopyText(target, "AB", 5), 2u);
  EXPECT_STREQ(target, "AB");
  EXPECT_EQ(CopyText(target, "", 5), 0u);
  EXPECT_STREQ(target, "");
  // Seven characters and the terminator fill the 8 bytes exactly.
  EXPECT_EQ(CopyText(target, "1234567", 7), 7u);
  EXPECT_STREQ(target, "1234567");
}
