// The FidoNet address of a node, zone:net/node: its record, its text and
// every reading of a text as an address, each named for what it accepts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The longest text three signed 16-bit numbers give: "-32768:-32768/-32768".
constexpr int kAddressTextChars = 20;
// An address as a box entry, FLOX.CFG's NODE lines, a typed answer and a
// nodelist row hold it: at most 14 characters (a longer one, cut, would name
// another node).
constexpr int kBoxAddressChars = 14;
// A BOSS value's digits (and signs) of the three numbers count together;
// after this many each number ends at once and a number not yet begun stays 0.
constexpr int kBossValueChars = 14;
// The zone put in front of a typed address without one ("2448/229").
constexpr int16_t kAssumedZone = 2;

// A node's address: zone, net and node as signed 16-bit numbers (readings
// wrap as 16-bit arithmetic does), and their text as AddressText makes it.
struct FidoAddress {
  int16_t zone;
  int16_t net;
  int16_t node;
  char text[kAddressTextChars + 1];
};

// The pieces of an address text as the lenient reading splits it: the zone
// before the first ":" (the whole text without one), the net after that ":"
// up to the next "/" (or the end), the node after that "/" to the end. Views
// into the text; net and node are empty where their separator is missing.
struct AddressParts {
  std::string_view zone;
  std::string_view net;
  std::string_view node;
};

// The text zone:net/node in decimal, a "-" before a negative number; the one
// way an address is written.
std::string AddressText(int zone, int net, int node);
// Writes TargetAddress.text from the numbers (the field holds the longest
// text whole) and returns it.
const char* MakeAddressText(int16_t zone, int16_t net, int16_t node);

// Splits an address text (nullptr counts as empty) into its AddressParts.
AddressParts SplitAddressText(const char* text);
// The lenient reading, which any text survives: zone the number at the start
// of the text, net the number after the first ":" (0 without one), node the
// number after the first "/" behind that ":" (0 without one). A number is an
// optional "-" and the digits up to the first other character, taken as
// value * 10 + digit in 16-bit signed arithmetic; "2:2448/4242.1" gives
// 2:2448/4242.
FidoAddress ReadAddressLeniently(const char* text);
// The choice of an address: true when the text stands for exactly its
// numbers: zone, zone:net or zone:net/node, each number an optional "-" and
// one or more digits within -32768 to 32767 (leading zeros allowed), and
// nothing else (no point ".1", no domain "@fidonet", no blank, no letter).
// address gets ReadAddressLeniently either way.
bool ReadExactAddress(const char* text, FidoAddress& address);
// The strict choice for a typed address that FLOX keeps as typed: zone,
// zone:net or zone:net/node, each number one or more digits within 0 to
// 32767 without a leading zero (the text must equal the one the destination
// gets), and nothing else (no sign, no point, no domain, no blank).
bool IsTypedAddress(const char* text);
// The address text for a typed answer: one with a zone (a ":") as it is, any
// other with kAssumedZone in front. False (out empty) when that is no typed
// address (IsTypedAddress) or longer than kBoxAddressChars. out has room for
// kBoxAddressChars + 1 bytes.
bool MakeTypedAddress(const char* answer, char out[kBoxAddressChars + 1]);
// A BOSS value (already cut at its first blank): zone before the first ":",
// net up to the next "/", node after it, each an optional "-" and decimal
// digits, taken in 16-bit signed arithmetic within the kBossValueChars
// budget. False, leaving address alone, when a separator is missing or a
// number is empty or holds anything but digits; never looks past the value.
bool ParseBossValue(std::string_view value, FidoAddress& address);
// A NODE line's address: a BOSS value that fits a box entry's
// kBoxAddressChars whole.
bool IsBoxAddressValue(std::string_view value);
