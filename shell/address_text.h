// The TargetAddress as text.
#pragma once

#include <cstdint>

// Writes TargetAddress.text as zone:net/node in decimal (a minus sign for a
// negative number) and returns it.
const char* MakeAddressText(int16_t zone, int16_t net, int16_t node);
