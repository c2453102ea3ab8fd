// Helpers for the fuzz targets: a scratch directory in memory for the files a
// target writes and reads, so that a run costs no disk traffic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/file_stamp.h"

// A property every input must keep: a run that breaks it aborts, which the
// fuzzer reports with the input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// Puts the file's real stamp (date, time, size: the first 8 bytes of both
// index files) over the start of a fuzzed index of at least 8 bytes, so the
// loader's checks beyond the stamp are reached.
void PutRealStamp(std::string& index, const FoundFile& found);

// Splits an input of a list target: 2 bytes giving the list's length (low
// byte first, cut to what follows), the list, then the index file's bytes.
// False when the input is shorter than the 2 bytes.
bool SplitListAndIndex(const uint8_t* data, size_t size, std::string& list, std::string& index);

// The block size the targets read text files with (64 KiB in the program):
// inputs longer than a block put block borders inside their lines, and every
// file opened clears less memory.
constexpr size_t kFuzzTextBlockBytes = 4096;

// The process's scratch directory, ending in "/": made on the first call under
// /dev/shm (under /tmp where there is no /dev/shm) and removed with all it
// holds when the process exits. Aborts when it cannot be made.
const std::string& FuzzDirectory();

// While it lives, the scratch directory is the current one: a run names its
// files without a directory, and each lookup of a name walks one component
// instead of a long path. The directory the target was started in comes back
// afterwards; libFuzzer's artifacts still go there (see fuzz_support.cpp).
struct InFuzzDirectory {
  InFuzzDirectory();
  ~InFuzzDirectory();
  InFuzzDirectory(const InFuzzDirectory&) = delete;
  InFuzzDirectory& operator=(const InFuzzDirectory&) = delete;
};

// Makes the file at path hold exactly the given bytes; aborts when that fails.
void WriteFuzzFile(const std::string& path, const void* data, size_t size);
