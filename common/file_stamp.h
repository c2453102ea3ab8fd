// DOS file stamps, and the files a DOS pattern finds with their stamps.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "common/types.h"

// DOS packed stamp of a modification time (local time; before 1980 counts as
// 1 January 1980 00:00) and a size (low 32 bits).
FileStamp MakeFileStamp(time_t modified, uint64_t size);

// A file a directory search found.
struct FoundFile {
  std::string name;    // the file's real name, no directory
  FileStamp stamp;
  time_t modified;     // modification time, seconds
};
// True when a file name matches a DOS pattern: * any run, ? one character,
// "*.*" every name (also without a dot), a-z without case.
bool MatchesDosPattern(const std::string& name, const std::string& pattern);
// Directory search: the regular, not hidden (no leading ".") files in the
// pattern's directory whose names match its last component, most recently
// modified first, name order breaking a tie. An empty list when nothing
// matches or the directory cannot be read.
std::vector<FoundFile> FindFiles(const std::string& pattern);
// The first file FindFiles reports; false when there is none.
bool FindFirstFile(const std::string& pattern, FoundFile& found);
