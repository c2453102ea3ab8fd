/*
 * Checks the page index on three levels: its bytes on disk, its build from a text, and the seeks
 * and searches that go through it. The build tests write a text whose line lengths are known,
 * index it, and compare PageCount, LastLine and offsets with numbers worked out by hand; the test
 * of the full table also sends the index through its byte form and seeks with the copy read back.
 * A text that ends in a line feed costs one more read, which comes back empty, so n lines give n +
 * 1 reads and LastLine n - 1.
 */
#include "common/page_index.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/coding.h"
#include "common/line_scan.h"
#include "common/test_support.h"

namespace {

// The offsets part of an index file.
std::string Offsets(std::initializer_list<uint32_t> offsets) {
  // PutU32 is also what PutPageOffsets uses, so the tables made here have the byte layout of an
  // index file.
  std::string bytes;
  for (uint32_t offset : offsets) PutU32(bytes, offset);
  return bytes;
}

// Offsets 0, step, 2 * step, ... for count pages.
std::string RisingOffsets(size_t count, uint32_t step) {
  std::string bytes;
  for (size_t k = 0; k < count; ++k) PutU32(bytes, uint32_t(k) * step);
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
  constexpr uint32_t kBig = 0x7FFFFFFF;  // a source large enough for every offset below
  // PageCount has to be (LastLine + 1) / 50 + 1 in whole numbers: LastLine 60 gives 61 / 50 + 1 =
  // 2, and 39949 gives 39,950 / 50 + 1 = 800. For LastLine 3,276,749 the formula would give 65536,
  // which a 2-byte count cannot hold, so that one value goes with 65535 pages.
  const Case cases[] = {
      {"one page, no line", 1, -1, Offsets({0}), true},
      {"two pages", 2, 60, Offsets({0, 500}), true},
      {"offset at the very end of the source", 2, 49, Offsets({0, 1000}), true},
      {"800 pages, 39,950 lines", 800, 39949, RisingOffsets(800, 100), true},
      {"801 pages, as a longer list gives them", 801, 40000, RisingOffsets(801, 100), true},
      {"65535 pages of a list of 3,276,749 lines", 65535, 3276748, RisingOffsets(65535, 100), true},
      {"65535 pages, 3,276,750 lines: no offset after the last line", 65535, 3276749,
       RisingOffsets(65535, 100), true},
      {"LastLine past 65535 pages", 65535, 3276750, RisingOffsets(65535, 100), false},
      {"65534 pages for the longest LastLine", 65534, 3276749, RisingOffsets(65534, 100), false},
      {"no page", 0, -1, "", false},
      {"LastLine below -1", 1, -2, Offsets({0}), false},
      {"PageCount not from LastLine", 1, 60, Offsets({0}), false},
      {"first page not at 0", 1, 10, Offsets({4}), false},
      {"offsets not rising", 2, 60, Offsets({0, 0}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageIndex pages{};
    // 77 is the PageCount of no case, so a refused decode that wrote to the record would show.
    pages.PageCount = 77;
    const auto* in = reinterpret_cast<const unsigned char*>(c.offsets.data());
    // The small source puts the offset 1000 exactly on the limit, which is still allowed. The long
    // tables climb to 65534 * 100 = 6,553,400 and need the large one.
    const uint32_t source = c.pageCount > 2 ? kBig : 1000;
    EXPECT_EQ(DecodePageOffsets(in, c.pageCount, c.lastLine, source, pages), c.sound);
    if (c.sound) {
      EXPECT_EQ(pages.PageCount, c.pageCount);
      EXPECT_EQ(pages.LastLine, c.lastLine);
      ASSERT_EQ(pages.PageOffsets.size(), size_t(c.pageCount)) << "the table is as long as the list";
      EXPECT_EQ(pages.PageOffsets.back(), int32_t(GetU32(in + 4 * (size_t(c.pageCount) - 1))));
    } else {
      EXPECT_EQ(pages.PageCount, 77) << "a refused index leaves the record alone";
    }
  }
  // PageCount 2 agrees with LastLine 60 and the offsets rise, so the source size alone can refuse
  // this table: 1001 is one byte past 1000.
  PageIndex pages{};
  const std::string two = Offsets({0, 1001});
  EXPECT_FALSE(DecodePageOffsets(reinterpret_cast<const unsigned char*>(two.data()), 2, 60, 1000,
                                 pages))
      << "an offset past the source";
}

TEST(PageIndexCodec, HeaderRoundTrip) {
  PageIndex pages{};
  pages.PageCount = 2;
  pages.LastLine = 51;
  pages.PageOffsets = {0, 0x12345678};
  std::string bytes;
  PutPageHeader(bytes, FileStamp{0x5A21, 0x8C40, 0xDEADBEEF}, pages);
  ASSERT_EQ(bytes.size(), kPageHeaderBytes);
  // The length 14 is given because the literal holds zero bytes, at which a plain conversion would
  // end the string. LastLine 51 shows as 33 00 00 00, low byte first.
  EXPECT_EQ(bytes, std::string("\x21\x5A\x40\x8C\xEF\xBE\xAD\xDE\x02\x00\x33\x00\x00\x00", 14));
  PutPageOffsets(bytes, pages);
  EXPECT_EQ(bytes.substr(kPageHeaderBytes), Offsets({0, 0x12345678}));
  uint16_t pageCount = 0;
  int32_t lastLine = 0;
  // The offsets already follow the header in bytes; the header decode asks for at least 14 bytes
  // and ignores what comes after them.
  ASSERT_TRUE(DecodePageHeader(bytes, FileStamp{0x5A21, 0x8C40, 0xDEADBEEF}, pageCount, lastLine));
  EXPECT_EQ(pageCount, 2);
  EXPECT_EQ(lastLine, 51);
  // The size differs by one while date and time agree, so the size by itself must make the stamp
  // another one.
  EXPECT_FALSE(DecodePageHeader(bytes, FileStamp{0x5A21, 0x8C40, 0xDEADBEEE}, pageCount, lastLine))
      << "another stamp: the source changed";
  // With 13 bytes the stamp and PageCount are whole, but LastLine lacks its last byte.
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
  auto visit = [&](int32_t read, int64_t offset, const char* line) {
    EXPECT_EQ(offset, int64_t(read) * 6);
    // Read 120 is the empty one at byte 720, after the last line; it has no digit to compare.
    if (read < 120) {
      EXPECT_EQ(line[1], char('0' + read / 100));
    }
    ++visits;
    return true;
  };
  EXPECT_EQ(IndexPages(file, pages, visit, "L"), IndexedPart::kWhole);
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
  // IndexPages reads from where the file stands, which is why it was set back to 0 first. The
  // refused read 60 is still counted: 61 reads less 2 give LastLine 59.
  PageIndex cut{};
  EXPECT_EQ(
      IndexPages(file, cut, [](int32_t read, int64_t, const char*) { return read != 60; }, "L"),
      IndexedPart::kCutShort);
  EXPECT_EQ(cut.LastLine, 59);
  EXPECT_EQ(cut.PageCount, 2);
  CloseTextFile(file);
}

// Only reads that begin with one of the bytes named are visited (a CR before
// them counts as nothing), and each with its own number and offset.
TEST(PageIndexBuild, VisitsOnlyTheLinesAsked) {
  TempDir dir;
  std::string text;
  std::vector<int32_t> wanted;
  for (int i = 0; i < 500; ++i) {
    const bool net = i % 37 == 5;
    const bool afterCr = i % 91 == 3;
    if (net || afterCr) wanted.push_back(i);
    // The two patterns mix line lengths, CR LF with a bare line feed, and upper with lower case.
    // Where both apply to a line, the one with the CR in front wins.
    text += afterCr ? "\rHost,1\r\n" : net ? (i % 2 ? "host,2\r\n" : "Zone,3\n") : ",4,x\r\n";
  }
  WriteFileBytes(dir.File("list"), text);
  // The index must come out the same for both sizes. Even the shortest line here, with 6 bytes, is
  // longer than 5.
  for (size_t block : {size_t(0), size_t(5)}) {
    SCOPED_TRACE(block);
    SetTextBlockSize(block);
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, dir.File("list")));
    PageIndex pages{};
    std::vector<int32_t> seen;
    EXPECT_EQ(IndexPages(file, pages, [&](int32_t read, int64_t, const char* line) {
      // The empty read at the end is visited too; looking at the first character keeps it out of
      // seen. A line behind a CR arrives without it and so begins with H.
      if (line[0] == 'H' || line[0] == 'h' || line[0] == 'Z') seen.push_back(read);
      return true;
    }, "ZzRrHh"), IndexedPart::kWhole);
    EXPECT_EQ(seen, wanted);
    EXPECT_EQ(pages.LastLine, 499);
    EXPECT_EQ(pages.PageCount, 11);
    CloseTextFile(file);
  }
  // The size belongs to no single file, so the 5 of the last round is taken back before other
  // tests run.
  SetTextBlockSize(0);
}

// Lines of "x" and a line feed, and the cap of 65535 pages: 3,276,750 lines
// fit whole, one more does not (the index then covers those 3,276,750).
TEST(PageIndexBuild, The65535PageTable) {
  TempDir dir;
  struct Case {
    int32_t lines;
    const char* tail;  // after the lines
    bool cut;
    uint16_t pageCount;
    int32_t lastLine;
  };
  // With 65535 offsets stored, one more read decides. After 3,276,750 lines it finds nothing, or a
  // last line without line feed, and the index is whole; a further "x" with its line feed means
  // the index is cut. In both outcomes LastLine is 3,276,749.
  const Case cases[] = {
      {3276749, "", false, 65535, 3276748},
      {3276750, "", false, 65535, 3276749},
      {3276750, "unshown", false, 65535, 3276749},  // a last line without line feed
      {3276751, "", true, 65535, 3276749},
      {3276800, "", true, 65535, 3276749},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    std::string text;
    text.reserve(size_t(c.lines) * 2 + 8);
    for (int32_t i = 0; i < c.lines; ++i) text += "x\n";
    text += c.tail;
    WriteFileBytes(dir.File("list"), text);
    // Gives back the more than 6 MB of text before the file is indexed; clear() would keep the
    // buffer.
    text = std::string();
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, dir.File("list")));
    PageIndex pages{};
    EXPECT_EQ(IndexPages(file, pages) == IndexedPart::kCutShort, c.cut);
    EXPECT_EQ(pages.PageCount, c.pageCount);
    EXPECT_EQ(pages.LastLine, c.lastLine);
    ASSERT_EQ(pages.PageOffsets.size(), size_t(c.pageCount));
    EXPECT_EQ(pages.PageOffsets.back(), 2 * 50 * (c.pageCount - 1));
    // What is written reads back, and reaches the last line shown.
    std::string bytes;
    PutPageHeader(bytes, FileStamp{1, 2, 3}, pages);
    PutPageOffsets(bytes, pages);
    PageIndex loaded{};
    ASSERT_TRUE(DecodePageOffsets(reinterpret_cast<const unsigned char*>(bytes.data()) +
                                      kPageHeaderBytes,
                                  pages.PageCount, pages.LastLine, uint32_t(2 * c.lines), loaded));
    ASSERT_TRUE(SeekToLine(file, loaded, c.lastLine));
    EXPECT_EQ(TextFilePosition(file), 2 * int64_t(c.lastLine));
    CloseTextFile(file);
  }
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
  // Nobody writes to this FIFO, so an open that blocks would wait here without end.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(ReadIndexFileBytes(dir.File("fifo"), 10, bytes)) << "a FIFO neither hangs nor counts";
  // The long file had left 11 bytes in the string; after the failed reads none of them may remain.
  EXPECT_TRUE(bytes.empty());
}

// The search loop both long lists share, as one table: where it starts, the
// lines it hands on (only up to LastLine), what ends it, and the file closed
// on every way out.
TEST(SearchLines, StartsThroughThePagesAndEndsAtLastLine) {
  TempDir dir;
  // 130 lines "L<n>", a hit word in lines 3, 60 and 129; a last line without
  // line feed that is no shown line.
  std::string text;
  for (int i = 0; i < 130; ++i) {
    text += "L" + std::to_string(i) + (i == 3 || i == 60 || i == 129 ? " HIT" : "") + "\r\n";
  }
  // It holds the hit word so that a search running past LastLine would find it and fail the case
  // that starts at 130.
  text += "L130 HIT";
  WriteFileBytes(dir.File("list"), text);
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("list")));
  PageIndex pages{};
  ASSERT_EQ(IndexPages(file, pages), IndexedPart::kWhole);
  CloseTextFile(file);
  ASSERT_EQ(pages.LastLine, 129);

  const LineSieve every = RarestByteSieve("", 0);
  const LineSieve sieveH = RarestByteSieve("HIT", 3);
  struct Case {
    const char* name;
    std::string path;
    int32_t from;
    // Held by reference, so both sieves have to be declared before the table and outlive it.
    const LineSieve& sieve;
    int pollsBeforeEsc;       // -1: the poll never breaks off
    LineSearchEnd end;
    int32_t line;
    std::vector<int32_t> tested;  // the line numbers handed to the test
  };
  const std::string list = dir.File("list");
  const Case cases[] = {
      {"from the first line", list, 0, every, -1, LineSearchEnd::kFound, 3, {0, 1, 2, 3}},
      {"a start below 0 is line 0", list, -5, every, -1, LineSearchEnd::kFound, 3, {0, 1, 2, 3}},
      {"the start line itself", list, 60, every, -1, LineSearchEnd::kFound, 60, {60}},
      {"after a hit (F3)", list, 61, sieveH, -1, LineSearchEnd::kFound, 129, {129}},
      {"the sieve passes lines over", list, 0, sieveH, -1, LineSearchEnd::kFound, 3, {3}},
      {"LastLine is the last line looked at", list, 130, every, -1, LineSearchEnd::kEnd, 0, {}},
      {"a start far beyond", list, 5000000, every, -1, LineSearchEnd::kEnd, 0, {}},
      {"the poll breaks off", list, 0, every, 2, LineSearchEnd::kBrokenOff, 0, {0, 1, 2}},
      {"a text that cannot be opened", dir.File("gone"), 0, every, -1, LineSearchEnd::kEnd, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> tested;
    auto test = [&](char* line, int, int32_t number) {
      tested.push_back(number);
      return std::strstr(line, "HIT") != nullptr;
    };
    int polls = 0;
    auto poll = [&] { return c.pollsBeforeEsc >= 0 && ++polls > c.pollsBeforeEsc; };
    // Counted before and after the search, so a file left open shows on any of the ways out, also
    // where none was opened.
    const int descriptors = OpenDescriptors();
    const LinesFound found = SearchLines(c.path, pages, c.from, c.sieve, test, poll);
    EXPECT_EQ(found.end, c.end);
    EXPECT_EQ(found.line, c.line);
    EXPECT_EQ(tested, c.tested);
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }

  // The text shorter than its index: the lines promised are missing.
  WriteFileBytes(list, text.substr(0, text.find("L100")));
  EXPECT_EQ(SearchLines(list, pages, 110, every, [](char*, int, int32_t) { return true; },
                        [] { return false; }).end,
            LineSearchEnd::kEnd);
  EXPECT_EQ(SearchLines(list, pages, 70, every, [](char* line, int, int32_t) {
              return std::strstr(line, "HIT") != nullptr;
            }, [] { return false; }).end,
            LineSearchEnd::kEnd);
}

}  // namespace
