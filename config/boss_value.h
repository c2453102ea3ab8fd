// The BOSS value of FLOX.CFG: the start-up destination as zone:net/node.
#pragma once

#include <cstdint>
#include <string_view>

// The digits of the three numbers count together; after this many each number
// ends at once and a number not yet begun stays 0.
constexpr int kBossValueChars = 14;

// Parses a BOSS value (already cut at its first blank): zone before the first
// ":", net up to the next "/", node after it, each a run of decimal digits
// with an optional leading "-", taken as value * 10 + digit in 16-bit signed
// arithmetic. Returns false, leaving the numbers alone, when a separator is
// missing or a number is empty or holds anything but digits; never looks
// past the end of value.
bool ParseBossValue(std::string_view value, int16_t& zone, int16_t& net, int16_t& node);
