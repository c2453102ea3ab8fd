// The box name of a node from the nodelist.
#pragma once

// Returns the keyword (padded to 9 columns) and system name of the node with
// this address text, at most 39 characters, or an empty text. The result is
// one static field, overwritten by every call.
const char* LookUpBoxName(const char* addressText);
// Opens the nodelist for a run of lookups (the start-up's loop over the
// BoxTable): until EndBoxNameLookups every LookUpBoxName reads the one open
// file instead of opening and closing its own, and finds nets by a hash of
// the NetTable, which must not change in between. Nothing when there is no
// nodelist; when it cannot be opened, each lookup tries on its own.
void BeginBoxNameLookups();
// Closes the nodelist opened by BeginBoxNameLookups; harmless without one.
void EndBoxNameLookups();
