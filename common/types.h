// Shared record types: the file stamp of a directory entry and the page index
// of a long text file.
#pragma once

#include <cstdint>

// Date, time and size of a file as the directory search reports them.
// date: bits 15-9 year - 1980, 8-5 month, 4-0 day; time: bits 15-11 hour,
// 10-5 minute, 4-0 seconds / 2; size: low 32 bits of the size in bytes.
struct FileStamp {
  uint16_t date;
  uint16_t time;
  uint32_t size;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

constexpr int kPageLines = 50;   // lines per page of a page index
constexpr int kMaxPages = 800;   // so an index covers at most 39950 lines

// Random access to the lines of a text file: line L is reached by seeking to
// PageOffsets[L / 50] and reading past L % 50 lines.
struct PageIndex {
  uint16_t PageCount;            // 1 to 800 after a build
  int32_t LastLine;              // the last line the views show
  int32_t PageOffsets[kMaxPages];
};
