// Searching the chosen filelist: start through the page index, continuing
// after a hit, the 80-column cut, letter case, keys during the search, the
// lines the index covers, and the file closed on every way out.
#include "filelist/file_list_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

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
#include "filelist/file_list_index.h"

namespace {

// A filelist of n lines "FILEi.ZIP  description", with some lines replaced.
class SearchTest : public testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir.path);
    CopyText(IndexName, "SEARCH.IDX", 12);
  }
  void TearDown() override { ClearScriptedKeys(); }

  void UseLines(int n, const std::vector<std::pair<int, std::string>>& special,
                const std::string& tail = "") {
    std::vector<std::string> lines(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) lines[size_t(i)] = "FILE" + std::to_string(i) + ".ZIP  plain text";
    for (const auto& [at, text] : special) lines[size_t(at)] = text;
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    UseContent(content + tail);
  }
  void UseContent(const std::string& content) {
    WriteFileBytes(dir.File("LIST.TXT"), content);
    ASSERT_NO_FATAL_FAILURE(ChooseFileList(dir.File("LIST.TXT")));
    BuildFileListIndex();
  }
  // A search from the line, or with again set from the line after it (F3).
  int32_t Search(const char* text, int32_t from, int again) {
    return SearchFileList(text, from + again);
  }

  TempDir dir;
};

TEST_F(SearchTest, NewAndContinuedSearches) {
  UseLines(200, {{0, "ZERO.ZIP  needle"},
                 {57, "HIT.ZIP  needle and needle"},
                 {58, "NEXT.ZIP NEEDLE"},
                 {150, "LAST.ZIP  NeEdLe"}});
  struct SearchCase {
    const char* name;
    const char* text;
    int32_t from;
    int again;
    int32_t hit;
  };
  const SearchCase cases[] = {
      {"hit on the first line", "NEEDLE", 0, 0, 0},
      {"hit on the start line of a new search", "NEEDLE", 57, 0, 57},
      {"from inside a page", "NEEDLE", 1, 0, 57},
      {"again after a hit: a second hit in the line is skipped", "NEEDLE", 57, 1, 58},
      {"again from a page boundary", "NEEDLE", 100, 1, 150},
      {"again after the last hit: none", "NEEDLE", 150, 1, 0},
      {"no hit until the end", "NOWHERE", 0, 0, 0},
      {"again after a failed search starts at line 1", "ZERO.ZIP", 0, 1, 0},
      {"an empty text is in every line", "", 123, 0, 123},
      {"an empty text again", "", 123, 1, 124},
      {"lower-case search text", "next.zip", 0, 0, 58},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Search(c.text, c.from, c.again), c.hit);
  }
}

TEST_F(SearchTest, OnlyTheFirst80CharactersCount) {
  std::string at80 = std::string(74, '.') + "NEEDLE";          // ends in column 80
  std::string after80 = std::string(75, '.') + "NEEDLE";       // crosses column 80
  std::string far = std::string(100, '.') + "NEEDLE";
  std::string wrapped = std::string(158, '.') + "xyNEEDLE";    // second read of the line
  UseLines(10, {{2, after80}, {3, far}, {5, at80}, {7, wrapped}});
  EXPECT_EQ(Search("NEEDLE", 0, 0), 5);
  EXPECT_EQ(Search("NEEDLE", 5, 1), 8);  // line 8 is the rest of line 7's text
  EXPECT_EQ(Search("NEEDLE", 8, 1), 0);
}

TEST_F(SearchTest, LineFeedWithinTheShownPartBelongsToTheLine) {
  UseLines(3, {{1, "ABC"}});
  EXPECT_EQ(Search("ABC\n", 0, 0), 1);
  UseLines(3, {{1, std::string(80, 'A')}});
  EXPECT_EQ(Search("A\n", 0, 0), 0);  // the line feed is the 81st character
}

TEST_F(SearchTest, CaseOfAToZOnly) {
  std::string line = Cp437Text("DATEI für alle  ärger");
  UseLines(5, {{3, line}});
  struct CaseCase {
    const char* text;  // UTF-8, converted to CP437
    int32_t hit;
  };
  const CaseCase cases[] = {
      {"datei", 3}, {"DATEI FüR", 3}, {"dAtEi", 3},
      {"FÜR", 0},    // Ü is not ü
      {"ÄRGER", 0},  // Ä is not ä
      {"äRGER", 3},
  };
  for (const CaseCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Search(Cp437Text(c.text), 0, 0), c.hit);
  }
}

TEST_F(SearchTest, HitsBeyondLine32767AndStartThroughTheIndex) {
  UseLines(33000, {{32800, "BIG.ZIP  far down"}, {32950, "BIG.ZIP  further"}});
  uint64_t before = TextLinesRead;
  EXPECT_EQ(Search("BIG.ZIP", 0, 0), 32800);
  EXPECT_EQ(TextLinesRead - before, 32801u);
  before = TextLinesRead;
  EXPECT_EQ(Search("BIG.ZIP", 32800, 1), 32950);
  // 0 lines to reach 32800 (a page start), the hit's line, then 32801..32950.
  EXPECT_EQ(TextLinesRead - before, 1u + 150u);
  before = TextLinesRead;
  EXPECT_EQ(Search("BIG.ZIP", 32849, 0), 32950);
  EXPECT_EQ(TextLinesRead - before, 49u + (32950 - 32849 + 1));
}

TEST_F(SearchTest, HitsAfterLastLineCountAsNone) {
  // The last line without a line feed is not among the lines shown.
  UseLines(20, {}, "TAIL.ZIP  unshown");
  EXPECT_EQ(FileListIndex.pages.LastLine, 19);
  EXPECT_EQ(Search("TAIL.ZIP", 0, 0), 0);
  // Lines beyond the first 3,276,750 (65535 pages) are not indexed; those
  // after line 39,949 are.
  std::string content;
  content.reserve(3276760u * 3 + 64);
  for (int32_t i = 0; i < 3276760; ++i) {
    content += i == 39951 ? "EARLY.ZIP\r\n" : i == 3276749 ? "EDGE.ZIP\r\n"
               : i == 3276755 ? "BEYOND.ZIP\r\n" : "x\r\n";
  }
  ScriptKeys({Key(' ')});  // for the too-many message
  UseContent(content);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(Search("EARLY.ZIP", 0, 0), 39951);
  EXPECT_EQ(Search("EDGE.ZIP", 3276700, 0), 3276749);
  EXPECT_EQ(Search("EDGE.ZIP", 0, 0), 3276749);
  EXPECT_EQ(Search("BEYOND.ZIP", 3276700, 0), 0);
  EXPECT_EQ(Search("EDGE.ZIP", 3276749, 1), 0);
}

// A search that finds nothing rings the bell (and still gives 0); a hit,
// also one in line 0, and Esc do not.
TEST_F(SearchTest, NothingFoundRingsTheBell) {
  UseLines(300, {{0, "FIRST.ZIP"}, {100, "HIT.ZIP"}});
  struct BellCase {
    const char* name;
    const char* text;
    int32_t from;
    int again;
    std::vector<KeyPair> keys;
    int32_t hit;
    int bells;
  };
  const BellCase cases[] = {
      {"a hit", "HIT.ZIP", 0, 0, {}, 100, 0},
      {"a hit in line 0", "FIRST.ZIP", 0, 0, {}, 0, 0},
      {"no hit", "NOWHERE", 0, 0, {}, 0, 1},
      {"no further hit", "HIT.ZIP", 100, 1, {}, 0, 1},
      {"a start after the last line", "HIT.ZIP", 299, 1, {}, 0, 1},
      {"Esc", "NOWHERE", 0, 0, {Key(kKeyEsc)}, 0, 0},
  };
  for (const BellCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    for (KeyPair k : c.keys) ScriptKeys({k});
    EXPECT_EQ(Search(c.text, c.from, c.again), c.hit);
    EXPECT_EQ(BellsRung(), c.bells);
  }
  ResetConsole();
  FileListPath += ".GONE";
  EXPECT_EQ(Search("HIT.ZIP", 0, 0), 0);
  EXPECT_EQ(BellsRung(), 1) << "a list that cannot be read finds nothing";
}

TEST_F(SearchTest, KeysDuringTheSearch) {
  UseLines(1000, {{500, "HIT.ZIP"}});
  struct KeyCase {
    const char* name;
    std::vector<KeyPair> scripted;   // keys arriving one at a time
    std::vector<KeyPair> typedAhead; // keys already typed when the search looks
    int32_t hit;
    uint64_t linesRead;
  };
  const KeyCase cases[] = {
      {"Esc stops at once", {Key(kKeyEsc)}, {}, 0, 1},
      {"another key is swallowed", {Key('x')}, {}, 500, 501},
      {"an extended key is swallowed", {ScanKey(kScanF3)}, {}, 500, 501},
      {"Esc after another key stops at the next line", {Key('x'), Key(kKeyEsc)}, {}, 0, 2},
      {"keys typed ahead of the first are dropped, Esc too", {}, {Key('x'), Key(kKeyEsc)}, 500,
       501},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScriptedKeys();
    for (KeyPair k : c.scripted) ScriptKeys({k});
    for (KeyPair k : c.typedAhead) TypeAheadKeys({k});
    uint64_t before = TextLinesRead;
    EXPECT_EQ(Search("HIT.ZIP", 0, 0), c.hit);
    EXPECT_EQ(TextLinesRead - before, c.linesRead);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_FALSE(KeyWaiting());
  }
}

TEST_F(SearchTest, NothingToSearch) {
  struct NothingCase {
    const char* name;
    std::function<void()> prepare;
    int32_t from;
  };
  const NothingCase cases[] = {
      {"list cannot be opened", [] { FileListPath += ".GONE"; }, 0},
      {"start beyond LastLine", [] {}, 120},
      {"start far beyond the index", [] {}, 0x7FFFFFFF},
      {"no index yet", [] { FileListIndex = {}; }, 0},
      {"index of a longer list", [] { WriteFileBytes(FileListPath, "HIT.ZIP\r\n"); }, 60},
  };
  for (const NothingCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseLines(120, {{10, "HIT.ZIP"}, {70, "HIT.ZIP"}});
    c.prepare();
    EXPECT_EQ(Search("HIT.ZIP", c.from, 0), 0);
  }
  // A negative start counts as line 0.
  UseLines(120, {{10, "HIT.ZIP"}});
  EXPECT_EQ(Search("HIT.ZIP", -5, 0), 10);
}

TEST_F(SearchTest, TheFileIsClosedOnEveryWayOut) {
  UseLines(300, {{100, "HIT.ZIP"}});
  int open = OpenDescriptors();
  EXPECT_EQ(Search("HIT.ZIP", 0, 0), 100);  // hit
  EXPECT_EQ(OpenDescriptors(), open);
  EXPECT_EQ(Search("HIT.ZIP", 100, 1), 0);  // end of the list
  EXPECT_EQ(OpenDescriptors(), open);
  ScriptKeys({Key(kKeyEsc)});
  EXPECT_EQ(Search("HIT.ZIP", 0, 0), 0);  // Esc
  EXPECT_EQ(OpenDescriptors(), open);
  EXPECT_EQ(Search("HIT.ZIP", 5000, 0), 0);  // outside the index
  EXPECT_EQ(OpenDescriptors(), open);
}

}  // namespace
