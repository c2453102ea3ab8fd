// Menu key 1: choose the destination and keep the box table.
#pragma once

#include <cstdint>

// The nodelist view's display mode (0 to 3, F7), search text (upper-cased)
// and the line of the last hit (0 when there is none); every opening of the
// screen resets them.
extern int NodeDisplayMode;
extern char NodeSearchText[81];
extern int32_t NodeSearchHit;
// Title rows of the two views: exactly 80 characters each (the start-up
// makes them).
extern char NodelistTitle[81];
extern char BoxListTitle[81];

void AddressScreen();
