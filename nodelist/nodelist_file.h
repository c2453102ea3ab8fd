// Which file the NODELIST pattern names. A nodelist directory holds the
// nodelist (NODELIST.362) beside its archives (NODELIST.Z62, a ZIP) and the
// difference files, and NODELIST.* matches them all.
#pragma once

#include <cstddef>
#include <string>

#include "common/paths.h"

// True when the bytes begin with the signature of an archive: ZIP, ARC, ARJ,
// LHA, RAR, 7z or gzip.
bool BeginsLikeArchive(const unsigned char* bytes, size_t length);
// Directory search for the pattern that passes over archives: the most
// recently modified matching file that does not begin like an archive.
// False when there is none.
bool FindNodelistFile(const std::string& pattern, FoundFile& found);
