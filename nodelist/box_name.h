// The box name of a node from the nodelist.
#pragma once

// Returns the keyword (padded to 9 columns) and system name of the node with
// this address text, at most 39 characters, or an empty text. The result is
// one static field, overwritten by every call.
const char* LookUpBoxName(const char* addressText);
