// Directory listings and the names in them, matched without case as DOS
// matched them.
#pragma once

#include <string>
#include <vector>

// The names in a directory ("" is the current one), "." and ".." left out,
// hidden ones included, into names; false (names empty) when it cannot be read.
bool ListDirectory(const std::string& directory, std::vector<std::string>& names);
// True when path names a directory (links followed).
bool IsDirectory(const std::string& path);
// True when both names are equal with the letters a-z compared without case.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
// The entry of a directory listing that stands for a wanted name: the exact
// name first, else the first in byte order that equals it when a-z are
// compared without case; empty when none does.
std::string PickEntryName(const std::vector<std::string>& entries, const std::string& wanted);
