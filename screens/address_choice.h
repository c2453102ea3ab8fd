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

// True when a TextWindow row shows a node: a data row (not a comment row of
// the nodelist, whatever it begins with) whose first character is a digit.
bool IsNodeRow(const char* row);
// The address text of a node row: its leading characters up to the first
// blank (or zero byte), at most 14. out has room for 15 bytes.
void TakeRowAddress(const char* row, char out[15]);
// Zone: the number at the start of the text; net: the number after the first
// ":" (0 without one); node: the number after the first "/" behind that ":"
// (0 without one). A number is an optional leading "-" and the digits up to
// the first other character, taken as value * 10 + digit in 16-bit signed
// arithmetic; so "2:2448/4242.1" gives 2, 2448 and 4242.
AddressNumbers ReadAddressNumbers(const char* text);
// True when the text is an address that stands for exactly its numbers:
// zone, zone:net or zone:net/node, each number an optional "-" and one or
// more digits within -32768 to 32767, and nothing else (no point ".1", no
// domain "@fidonet", no blank, no letter). numbers gets ReadAddressNumbers.
bool ReadValidAddress(const char* text, AddressNumbers& numbers);
// True when a typed text is an address FLOX can keep as typed: zone,
// zone:net or zone:net/node, each number one or more digits 0-9 within 0 to
// 32767 without a leading zero (the text must equal the one the destination
// gets), and nothing else (no sign, no point, no domain, no blank).
bool IsTypedAddress(const char* text);
