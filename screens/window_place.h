// The window rule both screens share: 23 rows over the positions 0 to n (the
// lines of a list, the entries of the box table), the cursor on the middle
// row except near either end.
#pragma once

#include <cstdint>

#include "screens/text_window.h"


constexpr int kWindowRows = kTextWindowRows;

// Where the window stands for a cursor.
struct WindowPlace {
  int32_t top;  // position shown in the first row
  int row;      // row (0 to 22) that holds the cursor
};

// Below 23 positions the window starts at 0; otherwise the cursor stays in
// the twelfth row (row 11) unless the window would start before 0 or end
// after n. A cursor outside 0 to n is taken as the nearest end; n below 0 (a
// list without lines) counts as 0.
WindowPlace PlaceWindow(int32_t n, int32_t p);

// The movement keys of a window over a cursor from 0 to last: Pos1, Ende,
// one up or down, a window's height (23) up or down; the cursor stays in 0
// to last (a last below 0 keeps it at 0). False for any other key.
bool MoveByKey(uint8_t scan, int32_t& cursor, int32_t last);
