// Shared record types: the file stamp of a directory entry and the page index
// of a long text file.
#pragma once

#include <cstdint>
#include <vector>

// Date, time and size of a file as the directory search reports them.
// date: bits 15-9 year - 1980, 8-5 month, 4-0 day; time: bits 15-11 hour,
// 10-5 minute, 4-0 seconds / 2; size: low 32 bits of the size in bytes.
struct FileStamp {
  uint16_t date;
  uint16_t time;
  uint32_t size;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

constexpr int kPageLines = 50;     // lines per page of a page index
// The largest PageCount the 16-bit field holds: an index covers at most
// 65535 pages of 50 lines, 3,276,750 lines.
constexpr int kMaxPages = 65535;
constexpr int32_t kMaxIndexedLines = kMaxPages * kPageLines;

// Random access to the lines of a text file: line L is reached by seeking to
// PageOffsets[L / 50] and reading past L % 50 lines.
struct PageIndex {
  uint16_t PageCount;                // 1 to 65535 after a build
  int32_t LastLine;                  // the last line the views show
  std::vector<int32_t> PageOffsets;  // PageCount entries: grows with the list
};
