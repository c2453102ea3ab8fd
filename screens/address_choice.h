// Reading a chosen address: the address text of a nodelist row (its readings
// as numbers are in common/address.h).
#pragma once

#include "common/address.h"

// True when a TextWindow row shows a node: a data row (not a comment row of
// the nodelist, whatever it begins with) whose first character is a digit.
bool IsNodeRow(const char* row);
// The address text of a node row: its leading characters up to the first
// blank (or zero byte), at most kBoxAddressChars. out has room for
// kBoxAddressChars + 1 bytes.
void TakeRowAddress(const char* row, char out[kBoxAddressChars + 1]);
