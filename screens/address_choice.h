// Reading a chosen address: the address text of a nodelist row and the three
// numbers of an address text.
#pragma once

#include <cstdint>

// Zone, net and node as the address screen reads them from an address text.
struct AddressNumbers {
  int16_t zone;
  int16_t net;
  int16_t node;
};

// True when a TextWindow row shows a node: its first character is a digit.
bool IsNodeRow(const char* row);
// The address text of a node row: its leading characters up to the first
// blank (or zero byte), at most 14. out has room for 15 bytes.
void TakeRowAddress(const char* row, char out[15]);
// Zone: the characters before the first ":", or all of the text without one;
// net: after that ":" up to the next "/" (0 without a ":"); node: after that
// "/" (0 without one). Each number takes its characters as value * 10 +
// (code - 48) in 16-bit signed arithmetic; the characters are not validated.
AddressNumbers ReadAddressNumbers(const char* text);
