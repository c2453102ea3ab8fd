// The message for an archive FLOX refuses to use.
#pragma once

#include <string>

#include "common/archive_reader.h"

// From the start of row 25: why the archive (its bare name) is not used, in
// light red, "Weiter mit Taste...", a wait for any key, then light grey.
void ShowRefusedArchive(ArchiveStatus status, const std::string& name);
