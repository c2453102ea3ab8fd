#include "common/page_index.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "common/coding.h"
#include "common/test_support.h"

namespace {

// The offsets part of an index file.
std::string Offsets(std::initializer_list<uint32_t> offsets) {
  std::string bytes;
  for (uint32_t offset : offsets) PutU32(bytes, offset);
  return bytes;
}

TEST(PageIndexCodec, DecodesOnlyWhatABuildCanGive) {
  struct Case {
    const char* what;
    uint16_t pageCount;
    int32_t lastLine;
    std::string offsets;
    bool sound;
  };
  const Case cases[] = {
      {"one page, no line", 1, -1, Offsets({0}), true},
      {"two pages", 2, 60, Offsets({0, 500}), true},
      {"offset at the very end of the source", 2, 49, Offsets({0, 1000}), true},
      {"no page", 0, -1, "", false},
      {"801 pages", 801, 40000, std::string(4 * 801, '\0'), false},
      {"LastLine below -1", 1, -2, Offsets({0}), false},
      {"PageCount not from LastLine", 1, 60, Offsets({0}), false},
      {"first page not at 0", 1, 10, Offsets({4}), false},
      {"offsets not rising", 2, 60, Offsets({0, 0}), false},
      {"offset past the source", 2, 60, Offsets({0, 1001}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageIndex pages{};
    pages.PageCount = 77;
    const auto* in = reinterpret_cast<const unsigned char*>(c.offsets.data());
    EXPECT_EQ(DecodePageOffsets(in, c.pageCount, c.lastLine, 1000, pages), c.sound);
    if (c.sound) {
      EXPECT_EQ(pages.PageCount, c.pageCount);
      EXPECT_EQ(pages.LastLine, c.lastLine);
    } else {
      EXPECT_EQ(pages.PageCount, 77) << "a refused index leaves the record alone";
    }
  }
}

TEST(PageIndexCodec, HeaderRoundTrip) {
  PageIndex pages{};
  pages.PageCount = 2;
  pages.LastLine = 51;
  pages.PageOffsets[1] = 0x12345678;
  std::string bytes;
  PutPageHeader(bytes, FileStamp{0x5A21, 0x8C40, 0xDEADBEEF}, pages);
  ASSERT_EQ(bytes.size(), kPageHeaderBytes);
  EXPECT_EQ(bytes, std::string("\x21\x5A\x40\x8C\xEF\xBE\xAD\xDE\x02\x00\x33\x00\x00\x00", 14));
  PutPageOffsets(bytes, pages);
  EXPECT_EQ(bytes.substr(kPageHeaderBytes), Offsets({0, 0x12345678}));
  uint16_t pageCount = 0;
  int32_t lastLine = 0;
  ASSERT_TRUE(DecodePageHeader(bytes, FileStamp{0x5A21, 0x8C40, 0xDEADBEEF}, pageCount, lastLine));
  EXPECT_EQ(pageCount, 2);
  EXPECT_EQ(lastLine, 51);
  EXPECT_FALSE(DecodePageHeader(bytes, FileStamp{0x5A21, 0x8C40, 0xDEADBEEE}, pageCount, lastLine))
      << "another stamp: the source changed";
  EXPECT_FALSE(DecodePageHeader(bytes.substr(0, kPageHeaderBytes - 1),
                                FileStamp{0x5A21, 0x8C40, 0xDEADBEEF}, pageCount, lastLine));
}

// 120 lines "L000" ... "L119", indexed; then lines reached both ways.
TEST(PageIndexBuild, PagesVisitsAndReach) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 120; ++i) text += "L" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") +
                                        std::to_string(i) + "\r\n";
  WriteFileBytes(dir.File("list"), text);
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("list")));
  PageIndex pages{};
  int visits = 0;
  EXPECT_FALSE(IndexPages(file, pages, [&](int32_t read, int64_t offset, const char* line) {
    EXPECT_EQ(offset, int64_t(read) * 6);
    EXPECT_EQ(line[1], char('0' + read / 100));
    ++visits;
    return true;
  }));
  EXPECT_EQ(visits, 121);  // the last read finds nothing after the last line feed
  EXPECT_EQ(pages.PageCount, 3);
  EXPECT_EQ(pages.LastLine, 119);
  EXPECT_EQ(pages.PageOffsets[2], 600);

  char line[kListLineChars + 1];
  ASSERT_TRUE(SeekToLine(file, pages, 107));
  ReadTextLine(file, line, kListLineChars);
  EXPECT_STREQ(line, "L107\n");
  pages.PageCount = 2;  // the index stops before line 100
  EXPECT_FALSE(SeekToLine(file, pages, 107));
  ASSERT_TRUE(SeekToLine(file, pages, 107, PageReach::kBeyondLastPage));
  ReadTextLine(file, line, kListLineChars);
  EXPECT_STREQ(line, "L107\n");
  EXPECT_FALSE(SeekToLine(file, pages, 200, PageReach::kBeyondLastPage));
  EXPECT_FALSE(SeekToLine(file, pages, -1, PageReach::kBeyondLastPage));

  // A refused read ends the index before that line.
  ASSERT_TRUE(SeekTextFile(file, 0));
  PageIndex cut{};
  EXPECT_TRUE(
      IndexPages(file, cut, [](int32_t read, int64_t, const char*) { return read != 60; }));
  EXPECT_EQ(cut.LastLine, 59);
  EXPECT_EQ(cut.PageCount, 2);
  CloseTextFile(file);
}

TEST(PageIndexFile, BoundedRegularFilesOnly) {
  TempDir dir;
  std::string bytes;
  WriteFileBytes(dir.File("small"), "12345");
  EXPECT_TRUE(ReadIndexFileBytes(dir.File("small"), 10, bytes));
  EXPECT_EQ(bytes, "12345");
  WriteFileBytes(dir.File("long"), std::string(50, 'x'));
  EXPECT_TRUE(ReadIndexFileBytes(dir.File("long"), 10, bytes));
  EXPECT_EQ(bytes.size(), 11u) << "one byte more than the largest shows the file is too long";
  EXPECT_FALSE(ReadIndexFileBytes(dir.File("missing"), 10, bytes));
  EXPECT_FALSE(ReadIndexFileBytes(dir.path, 10, bytes)) << "a directory";
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(ReadIndexFileBytes(dir.File("fifo"), 10, bytes)) << "a FIFO neither hangs nor counts";
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
