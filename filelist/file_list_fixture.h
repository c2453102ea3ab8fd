// What the tests of the filelist share: a filelist chosen with the stamp the
// directory search reports for it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "common/file_stamp.h"
#include "filelist/file_list_index.h"

// Makes the file at path the FileListPath, with the FileListStamp the
// directory search reports for it (a failure when the search misses it).
inline void ChooseFileList(const std::string& path) {
  FileListPath = path;
  FoundFile found;
  ASSERT_TRUE(FindFirstFile(path, found));
  FileListStamp = found.stamp;
}
