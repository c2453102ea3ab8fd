// The real filelists of the samples: each is indexed, every page start and the
// last line are reached through the index, and searches agree with a simple
// byte-by-byte model of the line rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/key_source.h"
#include "filelist/file_list_fixture.h"
#include "filelist/file_list_index.h"
#include "filelist/file_list_search.h"

namespace {

struct ModelRead {
  size_t start;      // byte offset where the read begins
  std::string text;  // what it yields (CR dropped, LF kept)
};

// One read after another, byte by byte: at most 160 characters, up to and
// including a line feed; CR dropped; Ctrl-Z or the end of the bytes ends the
// text. The read that meets the end is the last one.
std::vector<ModelRead> ModelReads(const std::string& bytes) {
  std::vector<ModelRead> reads;
  size_t pos = 0;
  bool end = false;
  while (!end) {
    ModelRead read{pos, ""};
    while (read.text.size() < 160) {
      if (pos == bytes.size() || bytes[pos] == '\x1A') {
        end = true;
        break;
      }
      char c = bytes[pos++];
      if (c == '\r') continue;
      read.text += c;
      if (c == '\n') break;
    }
    reads.push_back(read);
  }
  return reads;
}

// The first line from `from` to lastLine whose shown part holds text; 0 if none.
int32_t ModelSearch(const std::vector<ModelRead>& reads, int32_t lastLine, const std::string& text,
                    int32_t from) {
  for (int32_t line = from; line <= lastLine; ++line) {
    std::string shown = reads[size_t(line)].text.substr(0, 80);
    for (char& c : shown) c = UpperCaseAtoZ(c);
    if (shown.find(text) != std::string::npos) return line;
  }
  return 0;
}

// Up to 10 characters from the middle of a line's shown part, upper-cased.
std::string TextFrom(const std::string& line) {
  std::string shown = line.substr(0, std::min<size_t>(80, line.find('\n')));
  size_t at = shown.size() / 3;
  std::string text = shown.substr(at, 10);
  for (char& c : text) c = UpperCaseAtoZ(c);
  return text;
}

std::vector<std::string> SampleLists() {
  std::vector<std::string> paths;
  std::string directory = SamplePath("filelists");
  if (directory.empty()) return paths;
  for (const std::string& name : DirectoryEntries(directory)) {
    if (name[0] != '.') paths.push_back(directory + "/" + name);
  }
  return paths;
}

TEST(SampleFileLists, IndexReachAndSearch) {
  std::vector<std::string> lists = SampleLists();
  if (lists.empty()) END_WITHOUT_SAMPLES();
  TempDir dir;
  ProgramDirectory = dir.path + "/";
  for (const std::string& path : lists) {
    SCOPED_TRACE(path);
    ResetConsole();
    ClearScriptedKeys();
    std::string bytes = ReadFileBytes(path);
    std::vector<ModelRead> reads = ModelReads(bytes);
    size_t readCount = reads.size();
    bool tooMany = readCount - 1 > size_t(kMaxIndexedLines);
    if (tooMany) readCount = size_t(kMaxIndexedLines) + 1;
    int32_t lastLine = int32_t(readCount) - 2;

    ASSERT_NO_FATAL_FAILURE(ChooseFileList(path));
    IndexNameForAddress("2:246/1");
    if (tooMany) ScriptKeys({Key(' ')});
    BuildFileListIndex();
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    const PageIndex& pages = FileListIndex.pages;
    ASSERT_EQ(pages.LastLine, lastLine);
    ASSERT_EQ(pages.PageCount, (readCount - 1) / 50 + 1);
    FileListIndexRecord loaded{};
    EXPECT_TRUE(DecodeFileListIndex(ReadFileBytes(dir.File(IndexName)), FileListStamp, loaded));

    // Every page starts where its line starts, and the last line is reached.
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, path));
    char line[161];
    for (int k = 0; k < pages.PageCount; ++k) {
      ASSERT_EQ(pages.PageOffsets[k], int32_t(reads[size_t(k) * 50].start)) << "page " << k;
      ASSERT_TRUE(SeekTextFile(file, pages.PageOffsets[k]));
      ReadTextLine(file, line, 160);
      ASSERT_EQ(std::string(line), reads[size_t(k) * 50].text) << "page " << k;
    }
    if (lastLine >= 0) {
      ASSERT_TRUE(SeekTextFile(file, pages.PageOffsets[lastLine / 50]));
      for (int skip = lastLine % 50; skip > 0; --skip) ReadTextLine(file, line, 160);
      ReadTextLine(file, line, 160);
      EXPECT_EQ(std::string(line), reads[size_t(lastLine)].text);
    }
    CloseTextFile(file);

    // Searches from several starts agree with the model.
    if (lastLine < 0) continue;
    std::vector<std::string> texts = {TextFrom(reads[size_t(lastLine)].text),
                                      TextFrom(reads[size_t(lastLine) / 2].text), "ZQXJ NOWHERE",
                                      ".ZIP", "A"};
    for (const std::string& text : texts) {
      for (int32_t from : {int32_t(0), lastLine / 3, lastLine / 2 + 7, lastLine}) {
        if (from > lastLine) continue;
        for (int again : {0, 1}) {
          SCOPED_TRACE(text + " from " + std::to_string(from) + " again " + std::to_string(again));
          EXPECT_EQ(SearchFileList(text.c_str(), from + again),
                    ModelSearch(reads, lastLine, text, from + again));
        }
      }
    }
  }
}

}  // namespace
