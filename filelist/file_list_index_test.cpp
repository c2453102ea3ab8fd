// The page index of a filelist: index names, the builder's edge cases, the
// index file's layout and the builder's failures.
#include "filelist/file_list_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/coding.h"
#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "filelist/file_list_fixture.h"

namespace {

// n copies of a line.
std::string Lines(int n, const std::string& line) {
  std::string text;
  text.reserve(size_t(n) * line.size());
  for (int i = 0; i < n; ++i) text += line;
  return text;
}

// A filelist in a temporary directory, chosen as the program's choice would
// (FileListPath, FileListStamp, IndexName), with the index files beside it.
class IndexTest : public testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir.path);
    FileListIndex = {};
    CopyText(IndexName, "22461234.IDX", 12);
  }
  void TearDown() override { ClearScriptedKeys(); }

  // Writes the list and takes its stamp as the directory search reports it.
  void UseList(const std::string& content) {
    WriteFileBytes(dir.File("LIST.TXT"), content);
    ASSERT_NO_FATAL_FAILURE(ChooseFileList(dir.File("LIST.TXT")));
  }
  std::string IndexFile() const { return dir.File(IndexName); }

  TempDir dir;
};

struct IndexCase {
  const char* name;
  std::string content;
  int pageCount;
  int lastLine;
  std::vector<int32_t> offsets;  // all PageCount entries
};

std::vector<IndexCase> IndexCases() {
  std::string a160(160, 'A');
  std::string a200(200, 'B');
  return {
      {"empty list", "", 1, -1, {0}},
      {"49 lines", Lines(49, "x\r\n"), 1, 48, {0}},
      {"50 lines", Lines(50, "x\r\n"), 2, 49, {0, 150}},
      {"51 lines", Lines(51, "x\r\n"), 2, 50, {0, 150}},
      {"50 lines with LF only", Lines(50, "x\n"), 2, 49, {0, 100}},
      {"last line without line feed", "one\r\ntwo\r\nthree", 1, 1, {0}},
      {"100 lines, the last without line feed", Lines(99, "ab\r\n") + "ab", 2, 98, {0, 200}},
      {"lines of exactly 160 characters", Lines(50, a160 + "\r\n"), 3, 99, {0, 25 * 162, 50 * 162}},
      {"lines of 159 characters", Lines(50, std::string(159, 'C') + "\r\n"), 2, 49, {0, 50 * 161}},
      {"lines over 160 characters", Lines(50, a200 + "\r\n"), 3, 99, {0, 25 * 202, 50 * 202}},
      {"a line of 400 characters", std::string(400, 'D') + "\r\n", 1, 2, {0}},
      {"Ctrl-Z ends the list", Lines(60, "x\r\n") + "\x1A" + Lines(60, "y\r\n"), 2, 59, {0, 150}},
      {"Ctrl-Z within a line", "a\r\nb\x1A" "c\r\n", 1, 0, {0}},
      {"carriage returns count as bytes", Lines(50, "x\r\r\n") + "y\r\n", 2, 50, {0, 200}},
  };
}

TEST_F(IndexTest, EdgeCasesOfTheLineCount) {
  for (const IndexCase& c : IndexCases()) {
    SCOPED_TRACE(c.name);
    UseList(c.content);
    ScriptKeys({Key('#')});  // must stay unread: no message waits here
    BuildFileListIndex();
    EXPECT_EQ(ScriptedKeysLeft(), 1u);
    ClearScriptedKeys();
    EXPECT_EQ(FileListIndex.pages.PageCount, c.pageCount);
    EXPECT_EQ(FileListIndex.pages.LastLine, c.lastLine);
    EXPECT_EQ(FileListIndex.pages.PageOffsets, c.offsets);
    EXPECT_EQ(FileListIndex.stamp, FileListStamp);

    std::string bytes = ReadFileBytes(IndexFile());
    ASSERT_EQ(bytes.size(), 14 + 4 * c.offsets.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(GetU16(in), FileListStamp.date);
    EXPECT_EQ(GetU16(in + 2), FileListStamp.time);
    EXPECT_EQ(GetU32(in + 4), FileListStamp.size);
    EXPECT_EQ(GetU16(in + 8), c.pageCount);
    EXPECT_EQ(int32_t(GetU32(in + 10)), c.lastLine);
    for (size_t k = 0; k < c.offsets.size(); ++k) {
      EXPECT_EQ(int32_t(GetU32(in + 14 + 4 * k)), c.offsets[k]) << "page " << k;
    }
  }
}

TEST_F(IndexTest, EmptyListGivesAnEighteenByteFileFieldByField) {
  UseList("");
  FileListStamp = FileStamp{0x1234, 0xABCD, 0};  // as the directory search reported it
  BuildFileListIndex();
  EXPECT_EQ(ReadFileBytes(IndexFile()),
            std::string("\x34\x12\xCD\xAB\0\0\0\0\x01\0\xFF\xFF\xFF\xFF\0\0\0\0", 18));
}

TEST_F(IndexTest, ShowsTheWaitMessageWhileBuilding) {
  UseList(Lines(10, "FILE.ZIP   Beschreibung\r\n"));
  BuildFileListIndex();
  std::string wait = Cp437Text("Ich lege einen Seitenindex für die Fileliste an, bitte warten...");
  EXPECT_EQ(TrimmedRow(6), wait);
  EXPECT_EQ(ScreenAttribute(6, 1), 7);
  EXPECT_EQ(ScreenCursorColumn(), 1);
  EXPECT_EQ(ScreenCursorRow(), 25);
}

// Generated lists of "NAME.ZIP" lines of varying length, and what the index
// of each must hold: the offsets of every 50th line by an independent count
// (every line ends with CR LF and has far fewer than 160 characters).
std::string GeneratedList(int lines, std::vector<int64_t>& starts) {
  std::string text;
  text.reserve(size_t(lines) * 12);
  starts.clear();
  for (int i = 0; i < lines; ++i) {
    starts.push_back(int64_t(text.size()));
    text += "F" + std::to_string(i % 997) + ".ZIP\r\n";
  }
  starts.push_back(int64_t(text.size()));  // where a further line would begin
  return text;
}

// The index file as it is written for a list of at most 800 pages: stamp,
// PageCount, LastLine and PageCount offsets, little-endian, field by field.
std::string ExpectedIndexFile(const FileStamp& stamp, int lines,
                              const std::vector<int64_t>& starts) {
  const int pages = lines / 50 + 1;
  std::string bytes;
  PutU16(bytes, stamp.date);
  PutU16(bytes, stamp.time);
  PutU32(bytes, stamp.size);
  PutU16(bytes, uint16_t(pages));
  PutU32(bytes, uint32_t(lines - 1));
  for (int k = 0; k < pages; ++k) PutU32(bytes, uint32_t(starts[size_t(k) * 50]));
  return bytes;
}

TEST_F(IndexTest, ListsBeyond800PagesAreIndexedWhole) {
  struct LimitCase {
    int lines;
    int pageCount;
  };
  for (LimitCase c : {LimitCase{39950, 800}, LimitCase{39951, 800}, LimitCase{100000, 2001}}) {
    SCOPED_TRACE(c.lines);
    ResetConsole();
    std::vector<int64_t> starts;
    UseList(GeneratedList(c.lines, starts));
    ScriptKeys({Key('#')});  // must stay unread: no message waits here
    BuildFileListIndex();
    EXPECT_EQ(ScriptedKeysLeft(), 1u);
    ClearScriptedKeys();
    EXPECT_EQ(RowHolding(Cp437Text("Zu viele Einträge!")), 0);
    EXPECT_EQ(FileListIndex.pages.PageCount, c.pageCount);
    EXPECT_EQ(FileListIndex.pages.LastLine, c.lines - 1);
    ASSERT_EQ(FileListIndex.pages.PageOffsets.size(), size_t(c.pageCount));
    EXPECT_EQ(FileListIndex.pages.PageOffsets.back(), starts[size_t(c.pageCount - 1) * 50]);
    // The same layout for every length, so up to 800 pages the very bytes
    // written before the table grew.
    const std::string bytes = ReadFileBytes(IndexFile());
    EXPECT_EQ(bytes, ExpectedIndexFile(FileListStamp, c.lines, starts));
    FileListIndexRecord loaded{};
    EXPECT_TRUE(DecodeFileListIndex(bytes, FileListStamp, loaded));
    EXPECT_EQ(loaded.pages.LastLine, c.lines - 1);
    EXPECT_EQ(loaded.pages.PageOffsets, FileListIndex.pages.PageOffsets);
  }
}

// An index file that an earlier version cut after 800 pages (the first
// 39,950 lines of a longer list) is current by its stamp, yet the list goes
// on after it: it is refused, so the list is indexed whole. The same bytes of
// a list that ends there are taken.
TEST_F(IndexTest, AnIndexCutAt800PagesByAnEarlierVersionIsRefused) {
  struct CutCase {
    const char* name;
    int lines;
    const char* tail;
    bool taken;
  };
  const CutCase cases[] = {
      {"the list goes on", 41000, "", false},
      {"one line more", 39951, "", false},
      {"the list ends there", 39950, "", true},
      {"only a last line without line feed follows", 39950, "UNSHOWN.ZIP", true},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int64_t> starts;
    UseList(GeneratedList(c.lines, starts) + c.tail);
    const std::string old = ExpectedIndexFile(FileListStamp, 39950, starts);
    FileListIndexRecord loaded{};
    EXPECT_EQ(DecodeFileListIndex(old, FileListStamp, loaded), c.taken);
  }
}

TEST_F(IndexTest, The65535PageLimit) {
  struct LimitCase {
    int lines;
    bool message;
  };
  for (LimitCase c : {LimitCase{3276750, false}, LimitCase{3276751, true}}) {
    SCOPED_TRACE(c.lines);
    ResetConsole();
    UseList(Lines(c.lines, "F\r\n"));
    ScriptKeys({Key('#')});  // one key: a second wait would find none
    BuildFileListIndex();
    EXPECT_EQ(ScriptedKeysLeft(), c.message ? 0u : 1u);
    ClearScriptedKeys();
    EXPECT_EQ(RowHolding(Cp437Text("Zu viele Einträge!")) != 0, c.message);
    EXPECT_EQ(RowHolding("Weiter mit Taste...") != 0, c.message);
    if (c.message) {
      EXPECT_EQ(ScreenAttribute(RowHolding(Cp437Text("Zu viele Einträge!")), 1), 12);
    }
    EXPECT_EQ(FileListIndex.pages.PageCount, 65535);
    EXPECT_EQ(FileListIndex.pages.LastLine, 3276749);
    EXPECT_EQ(FileListIndex.pages.PageOffsets.back(), 65534 * 150);
    // The index of the first 3,276,750 lines is written and loads as a whole one.
    const std::string bytes = ReadFileBytes(IndexFile());
    EXPECT_EQ(bytes.size(), 14u + 4u * 65535u);
    FileListIndexRecord loaded{};
    EXPECT_TRUE(DecodeFileListIndex(bytes, FileListStamp, loaded));
    EXPECT_EQ(loaded.pages.LastLine, 3276749);
    EXPECT_EQ(loaded.pages.PageCount, 65535);
  }
}

TEST_F(IndexTest, IndexFileThatCannotBeCreatedIsReportedAndTheIndexStays) {
  UseList(Lines(120, "FILE.ZIP  text\r\n"));
  WriteFileBytes(dir.File("plain"), "a file where a directory should be");
  ProgramDirectory = dir.File("plain") + "/";
  ScriptKeys({Key(' ')});
  BuildFileListIndex();
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  int row = RowHolding(Cp437Text("Fehler beim Öffnen von 22461234.IDX"));
  ASSERT_NE(row, 0);
  EXPECT_EQ(TrimmedRow(row), Cp437Text("Fehler beim Öffnen von 22461234.IDX"));
  EXPECT_EQ(ScreenAttribute(row, 1), 12);
  EXPECT_EQ(TrimmedRow(row + 1), "Weiter mit Taste...");
  EXPECT_EQ(FileListIndex.pages.PageCount, 3);
  EXPECT_EQ(FileListIndex.pages.LastLine, 119);
  EXPECT_EQ(FileListIndex.pages.PageOffsets[2], 100 * 16);
  EXPECT_FALSE(FileExists(dir.File("22461234.IDX")));
}

TEST_F(IndexTest, ListThatCannotBeOpenedLeavesAnEmptyIndexAndNoFile) {
  UseList(Lines(120, "FILE.ZIP  text\r\n"));
  WriteFileBytes(IndexFile(), "old index, kept");
  FileListIndex.pages.PageCount = 7;
  FileListIndex.pages.LastLine = 333;
  FileListIndex.pages.PageOffsets.assign(7, 99);
  FileListPath = dir.File("GONE.TXT");  // vanished since the directory search
  ScriptKeys({Key(' ')});
  BuildFileListIndex();
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  int row = RowHolding(Cp437Text("Fehler beim Öffnen von GONE.TXT"));
  ASSERT_NE(row, 0);
  EXPECT_EQ(ScreenAttribute(row, 1), 12);
  EXPECT_EQ(TrimmedRow(row + 1), "Weiter mit Taste...");
  EXPECT_EQ(RowHolding("bitte warten"), 0);
  EXPECT_EQ(FileListIndex.pages.PageCount, 1);
  EXPECT_EQ(FileListIndex.pages.LastLine, -1);
  EXPECT_EQ(FileListIndex.pages.PageOffsets, std::vector<int32_t>{0});
  EXPECT_EQ(ReadFileBytes(IndexFile()), "old index, kept");
}

TEST(IndexName, FromAddressTexts) {
  struct NameCase {
    const char* address;
    const char* name;
  };
  const NameCase cases[] = {
      {"2:246/1234", "22461234.IDX"},
      {"2:2410/12", "2241012.IDX"},
      {"21:2410/123", "21241012.IDX"},
      {"1:1/0", "110.IDX"},
      {"2:246/12345", "22461234.IDX"},  // cut after 8 characters
      {"1:2/3/4", "123.IDX"},            // node digits end at a further "/"
      {"-32768:-32768/-32768", "-32768-3.IDX"},
      // Hostile texts: nothing but safe characters reach the name.
      {"2:24\\6/1:2", "224612.IDX"},
      {"..\\..:..\\x/..y", "xy.IDX"},
      {"C:\\FIDO/..", "CFIDO.IDX"},
      {"2:246/1*?\x1B\n", "22461.IDX"},
      {"2 :2 4 6/ 1", "22461.IDX"},
      {"", "0.IDX"},
      {":/", "0.IDX"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_STREQ(IndexNameForAddress(c.address), c.name);
    EXPECT_STREQ(IndexName, c.name);
  }
}

}  // namespace
