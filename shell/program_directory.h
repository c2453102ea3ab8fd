// Where FLOX.CFG and the index files live.
#pragma once

#include <string>

// The directory part of the program's own path (argv[0]): everything up to
// and including its last "/"; empty when it has none (started through PATH)
// or when there is no path at all.
std::string ProgramDirectoryOf(const char* programPath);
