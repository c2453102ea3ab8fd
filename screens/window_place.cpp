// The 23-row window rule of both screens.
#include "screens/window_place.h"

#include <algorithm>

#include "console/key_source.h"

namespace {

constexpr int kCursorRow = 11;  // the twelfth of 23 rows

}  // namespace

// Keeps line p on row 11 except near the ends of the list; n is the highest line p may take. With
// n = 100, p = 50 gives top 39. For p = 95, top 84 would pass the last top, 78, so the cursor goes
// to row 17.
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

bool MoveByKey(uint8_t scan, int32_t& cursor, int32_t last) {
  // 64 bits keep a step from overflowing before the clamp.
  int64_t target;
  switch (scan) {
    case kScanHome: target = 0; break;
    case kScanUp: target = int64_t{cursor} - 1; break;
    case kScanPageUp: target = int64_t{cursor} - kWindowRows; break;
    case kScanEnd: target = last; break;
    case kScanDown: target = int64_t{cursor} + 1; break;
    case kScanPageDown: target = int64_t{cursor} + kWindowRows; break;
    default: return false;
  }
  // A negative last counts as 0, since std::clamp needs ordered bounds.
  cursor = static_cast<int32_t>(std::clamp<int64_t>(target, 0, std::max<int32_t>(last, 0)));
  return true;
}
