// Fuzz target: the filelist index loader with the filelist it describes, and
// the search through it. The input is a filelist and an index file; an index
// the loader accepts is consistent with the list, and no search runs outside
// the lines the index covers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/file_stamp.h"
#include "common/fuzz_support.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "console/console.h"
#include "console/key_source.h"
#include "filelist/file_list_index.h"
#include "filelist/file_list_search.h"

// Input: 2 bytes giving the filelist's length, the filelist, then the index
// file's bytes; the first byte of the rest also picks the search text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string list, index;
  if (!SplitListAndIndex(data, size, list, index)) return 0;
  ScriptExhaustedHandler = [] {};
  ResetConsole();
  SetTextBlockSize(kFuzzTextBlockBytes);

  InFuzzDirectory inside;
  ProgramDirectory = "";  // the current directory
  FileListPath = "LIST.TXT";
  WriteFuzzFile(FileListPath, list.data(), list.size());
  FoundFile found;
  Check(FindFirstFile(FileListPath, found));

  // An odd list length puts the list's real stamp into the index, so the
  // loader's checks beyond the stamp are reached.
  if (index.size() >= 8 && (list.size() & 1)) PutRealStamp(index, found);
  FileListIndexRecord record{};
  if (DecodeFileListIndex(index, found.stamp, record)) {
    const PageIndex& pages = record.pages;
    Check(pages.PageCount >= 1 && pages.PageCount <= kMaxPages);
    Check(pages.PageOffsets.size() == size_t(pages.PageCount));  // the table is as long as the index
    Check(pages.PageOffsets[0] == 0);
    for (int k = 1; k < pages.PageCount; ++k) {
      Check(pages.PageOffsets[k] > pages.PageOffsets[k - 1]);
      Check(pages.PageOffsets[k] <= static_cast<int64_t>(list.size()));
    }
    Check(pages.LastLine >= -1);
  } else {
    // What the program does with a bad index: build it from the list.
    FileListStamp = found.stamp;
    std::strcpy(IndexName, "FUZZ.IDX");
    BuildFileListIndex();
    record = FileListIndex;
    Check(DecodeFileListIndex(EncodeFileListIndex(record), found.stamp, record));
  }
  FileListIndex = record;

  const char texts[][8] = {"", "A", "ZIP", "\x84", "  "};
  const char* text = texts[(index.empty() ? 0 : uint8_t(index[0])) % 5];
  int32_t from = 0;
  for (int again = 0; again < 3; ++again) {
    int32_t hit = SearchFileList(text, from);
    Check(hit >= 0 && hit <= std::max(0, FileListIndex.pages.LastLine));
    if (hit == 0) break;
    from = hit + 1;
  }
  // Past the end: no hit, no crash.
  Check(SearchFileList(text, FileListIndex.pages.LastLine + 6) == 0);
  return 0;
}
