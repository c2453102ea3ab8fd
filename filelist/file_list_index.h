// The page index of the chosen filelist and its index file.
#pragma once

// Sets IndexName from an address text (zone, net and node digits joined, at
// most 8, and ".IDX") and returns it.
const char* IndexNameForAddress(const char* addressText);
// Builds FileListIndex from FileListPath and writes ProgramDirectory +
// IndexName. Shows its own messages.
void BuildFileListIndex();
