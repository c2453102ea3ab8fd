// Reading a chosen address.
#include "screens/address_choice.h"

#include "nodelist/node_line.h"

// Tests whether a nodelist row shows a node, and copies out the address text at its start.
bool IsNodeRow(const char* row) { return row[0] >= '0' && row[0] <= '9' && !IsCommentRow(row); }

void TakeRowAddress(const char* row, char out[kBoxAddressChars + 1]) {
  int length = 0;
  // The length test comes first, so row[kBoxAddressChars] is not read.
  while (length < kBoxAddressChars && row[length] != ' ' && row[length] != '\0') {
    out[length] = row[length];
    ++length;
  }
  out[length] = '\0';
}
