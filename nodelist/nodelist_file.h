// Which file the NODELIST pattern names. A nodelist directory holds the
// nodelist (NODELIST.362) beside its archives (NODELIST.Z62, a ZIP) and the
// difference files, and NODELIST.* matches them all.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/list_cache.h"

// The member of a nodelist archive that holds the list: the first whose name
// matches the pattern's name part (NODELIST.362 for NODELIST.*), else the
// largest (the first of equals).
size_t ChooseNodelistMember(const std::vector<ArchiveMember>& members, const std::string& pattern);
// The text of the list a pattern names: its matches from the newest on, a
// plain list as it is and an archive through its nodelist member (unpacked
// into FLOXLIST); ARC and ARJ archives are passed over. An archive that is
// refused shows its message in light red with a key wait and the next older
// match is tried. False when no match gives a list.
bool FindNodelistText(const std::string& pattern, ListText& text);
