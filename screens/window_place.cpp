// The 23-row window rule of both screens.
#include "screens/window_place.h"

#include <algorithm>

namespace {

constexpr int kCursorRow = 11;  // the twelfth of 23 rows

}  // namespace

WindowPlace PlaceWindow(int32_t n, int32_t p) {
  if (n < 0) n = 0;
  p = std::clamp(p, 0, n);
  if (n < kWindowRows) return {0, p};
  const int32_t top = p - kCursorRow;
  if (top < 0) return {0, p};
  const int32_t lastTop = n - (kWindowRows - 1);
  if (top > lastTop) return {lastTop, static_cast<int>(p - lastTop)};
  return {top, kCursorRow};
}
