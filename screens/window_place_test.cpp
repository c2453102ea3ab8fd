#include "screens/window_place.h"

#include <gtest/gtest.h>

namespace {

// n: the last position (LastLine of a list, the count of a box table); p:
// the cursor.
TEST(WindowRuleTest, PlacesTheCursorRowAndTheTop) {
  const struct {
    int32_t n, p, top;
    int row;
  } cases[] = {
      {-1, 0, 0, 0},                                    // a list without lines
      {0, 0, 0, 0},     {5, 5, 0, 5},    {4, 4, 0, 4},  {22, 21, 0, 21}, {22, 22, 0, 22},
      {23, 0, 0, 0},    {23, 11, 0, 11}, {23, 12, 1, 11}, {23, 23, 1, 22},
      {100, 10, 0, 10}, {100, 11, 0, 11}, {100, 12, 1, 11}, {100, 60, 49, 11},
      {100, 89, 78, 11}, {100, 90, 78, 12}, {100, 100, 78, 22},
      {39949, 500, 489, 11}, {39949, 39930, 39919, 11}, {39949, 39940, 39927, 13},
      {39949, 39949, 39927, 22},
      {100, -5, 0, 0}, {100, 150, 78, 22},              // outside: the nearest end
  };
  for (const auto& c : cases) {
    const WindowPlace place = PlaceWindow(c.n, c.p);
    EXPECT_EQ(place.top, c.top) << c.n << " " << c.p;
    EXPECT_EQ(place.row, c.row) << c.n << " " << c.p;
  }
}

}  // namespace
