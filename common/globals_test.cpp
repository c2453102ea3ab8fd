// The shared state's helpers.
#include "common/globals.h"

#include <gtest/gtest.h>

namespace {

TEST(Globals, BoxCountOutsideTheTableIsKeptWithinIt) {
  // BoxCount is shared by the whole process. EXPECT_EQ carries on after a mismatch, so the last
  // line still puts the old value back.
  const int16_t saved = BoxCount;
  struct Case {
    int16_t count;
    int inUse;
  } cases[] = {{250, kMaxBoxEntries}, {kMaxBoxEntries, kMaxBoxEntries}, {17, 17}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    BoxCount = c.count;
    EXPECT_EQ(BoxEntryCount(), c.inUse) << c.count;
  }
  BoxCount = saved;
}

}  // namespace
