// The bulk readers against the one line reader: on texts full of the cases
// that decide a read (CR anywhere, lines of 159 to 161 characters, Ctrl-Z,
// a last line without line feed) and with block borders everywhere, skipping
// and searching must land exactly where reads one at a time land.
#include "common/line_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/test_support.h"

namespace {

// A deterministic text of lines made to meet the reader's rules.
std::string HostileText(uint32_t seed, size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t kind = (seed >> 8) % 12;
    const size_t length = kind < 3 ? 158 + (seed >> 12) % 5 : (seed >> 12) % 40;
    std::string line(length, 'a' + char((seed >> 16) % 26));
    if (kind == 3 && !line.empty()) line[line.size() / 2] = '\r';  // a CR inside
    if (kind == 4) line += std::string(330, 'q');                   // three reads
    if (kind == 5) line += "Zq";                                    // the byte searched for
    if (kind == 6) line = "zone," + line;
    text += line;
    text += (kind == 7 || kind == 0) ? "\r\n" : "\n";
  }
  return text;
}

// The line starts and texts of every read, one read at a time.
struct Reads {
  std::vector<int64_t> starts;
  std::vector<std::string> texts;
  std::vector<bool> emptyEnd;  // the read found nothing
};

Reads ReadOneByOne(const std::string& path, int maxChars) {
  Reads reads;
  TextFile file;
  EXPECT_TRUE(OpenTextFile(file, path));
  std::vector<char> line(size_t(maxChars) + 1);
  while (!TextFileEndMet(file)) {
    reads.starts.push_back(TextFilePosition(file));
    const int n = ReadTextLine(file, line.data(), maxChars);
    reads.texts.emplace_back(line.data(), size_t(n));
    reads.emptyEnd.push_back(n == 0);
  }
  CloseTextFile(file);
  return reads;
}

struct ScanCase {
  const char* name;
  std::string text;
};

std::vector<ScanCase> ScanCases() {
  return {
      {"hostile lines, last one with a line feed", HostileText(7, 400)},
      {"hostile lines, last one without", HostileText(11, 300) + "tail without feed"},
      {"Ctrl-Z in the middle", HostileText(3, 200) + "ab\x1A" + HostileText(5, 50)},
      {"CR before the Ctrl-Z", HostileText(9, 100) + "x\r\x1A"},
      {"159 characters and CR LF", std::string(159, 'b') + "\r\n" + std::string(160, 'c') + "\r\n"},
      {"one line of 2000 characters", std::string(2000, 'd') + "\n"},
      {"empty", ""},
  };
}

class LineScanTest : public testing::TestWithParam<size_t> {
 protected:
  void SetUp() override { SetTextBlockSize(GetParam()); }
  void TearDown() override { SetTextBlockSize(0); }
  TempDir dir;
};

TEST_P(LineScanTest, SkipsLandWhereReadsOneByOneLand) {
  for (const ScanCase& c : ScanCases()) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir.File("t"), c.text);
    const Reads reads = ReadOneByOne(dir.File("t"), kListLineChars);
    const int32_t total = int32_t(reads.starts.size());
    for (int32_t step : {1, 7, 50, total + 3}) {
      SCOPED_TRACE(step);
      TextFile file;
      ASSERT_TRUE(OpenTextFile(file, dir.File("t")));
      int32_t at = 0;
      uint64_t before = TextLinesRead;
      while (!TextFileEndMet(file)) {
        const int32_t made = SkipTextLines(file, step, kListLineChars);
        at += made;
        ASSERT_TRUE(made == step || TextFileEndMet(file));
        if (at < total) {
          ASSERT_EQ(TextFilePosition(file), reads.starts[size_t(at)]);
        }
      }
      EXPECT_EQ(at, total) << "the read that meets the end counts";
      EXPECT_EQ(TextFileLastReadEmpty(file), reads.emptyEnd.back());
      int64_t found = 0;
      for (bool empty : reads.emptyEnd) found += empty ? 0 : 1;
      EXPECT_EQ(int64_t(TextLinesRead - before), found);
      CloseTextFile(file);
    }
  }
}

TEST_P(LineScanTest, StopsBeforeALimitOrAFlaggedLine) {
  const std::string text = HostileText(21, 300);
  WriteFileBytes(dir.File("t"), text);
  const Reads reads = ReadOneByOne(dir.File("t"), kListLineChars);
  // A byte limit: no read that begins past it.
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("t")));
  SkipStops stops;
  stops.lastStart = reads.starts[150] - 1;
  EXPECT_EQ(SkipTextLines(file, 1000, kListLineChars, stops), 150);
  EXPECT_EQ(TextFilePosition(file), reads.starts[150]);
  // Flagged first bytes: never past a "zone," line unseen.
  ASSERT_TRUE(SeekTextFile(file, 0));
  bool flags[256] = {};
  flags[static_cast<unsigned char>('z')] = true;
  SkipStops zones;
  zones.firstBytes = flags;
  size_t next = 0;
  while (!TextFileEndMet(file)) {
    const int64_t from = TextFilePosition(file);
    while (next < reads.starts.size() && reads.starts[next] < from) ++next;
    SkipTextLines(file, 1000, kListLineChars, zones);
    for (size_t r = next; r < reads.starts.size() && reads.starts[r] < TextFilePosition(file); ++r) {
      ASSERT_NE(reads.texts[r].rfind("zone,", 0), 0u) << "read " << r << " passed unseen";
    }
    char line[kListLineChars + 1];
    ReadTextLine(file, line, kListLineChars);  // what the caller does with it
  }
  CloseTextFile(file);
}

TEST_P(LineScanTest, SearchesFindWhatReadsOneByOneFind) {
  for (const ScanCase& c : ScanCases()) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir.File("t"), c.text);
    const Reads reads = ReadOneByOne(dir.File("t"), kListLineChars);
    // Lines that hold "ZQ" in any case, by the reads one at a time.
    std::vector<int32_t> expected;
    for (size_t r = 0; r < reads.texts.size(); ++r) {
      std::string upper = reads.texts[r];
      for (char& ch : upper) ch = char(toupper(static_cast<unsigned char>(ch)));
      if (upper.find("ZQ") != std::string::npos) expected.push_back(int32_t(r));
    }
    const int32_t lastLine = int32_t(reads.texts.size()) - 2;
    for (bool every : {false, true}) {
      SCOPED_TRACE(every ? "every line tested" : "lines sieved");
      LineSieve sieve = RarestByteSieve("ZQ", 2);
      ASSERT_FALSE(sieve.every);
      EXPECT_EQ(sieve.a, 'Z') << "Z is the rarest of the two in ordinary text";
      EXPECT_EQ(sieve.b, 'z');
      sieve.every = every;
      TextFile file;
      ASSERT_TRUE(OpenTextFile(file, dir.File("t")));
      std::vector<int32_t> found;
      int32_t line = 0;
      int polls = 0;
      int tests = 0;
      auto test = [&](char* text, int length, int32_t number) {
        ++tests;
        EXPECT_EQ(std::string(text, size_t(length)), reads.texts[size_t(number)]);
        for (int i = 0; i < length; ++i) {
          text[i] = char(toupper(static_cast<unsigned char>(text[i])));
        }
        return strstr(text, "ZQ") != nullptr;
      };
      auto poll = [&] { ++polls; return false; };
      while (FindTextLine(file, line, lastLine, kListLineChars, sieve, test, poll) ==
             LineSearchEnd::kFound) {
        found.push_back(line);
        ++line;
      }
      std::vector<int32_t> shown;
      for (int32_t hit : expected) {
        if (hit <= lastLine) shown.push_back(hit);
      }
      EXPECT_EQ(found, shown);
      EXPECT_EQ(polls, lastLine + 1 - int32_t(found.size())) << "one poll after each line without a hit";
      if (!every && !c.text.empty()) {
        EXPECT_LT(tests, lastLine + 1) << "the sieve passes lines over";
      }
      CloseTextFile(file);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, LineScanTest, testing::Values(size_t(0), size_t(7), size_t(161),
                                                                   size_t(4096)));

TEST(LineScan, PollBreaksOffAndTheLineCountStays) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  WriteFileBytes(dir.File("t"), text);
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("t")));
  int32_t line = 0;
  int polls = 0;
  LineSieve every{0, 0, true};
  auto never = [](char*, int, int32_t) { return false; };
  EXPECT_EQ(FindTextLine(file, line, 99, kListLineChars, every, never, [&] { return ++polls == 5; }),
            LineSearchEnd::kBrokenOff);
  EXPECT_EQ(line, 5);
  EXPECT_EQ(TextFilePosition(file), 5 * 8);
  CloseTextFile(file);
}

TEST(LineScan, RarestByteSieve) {
  struct SieveCase {
    const char* text;
    const char* never;
    bool every;
    int a, b;  // the rarest byte in both cases
    int c;     // the next rarest, 0 for none
  };
  const SieveCase cases[] = {
      {"ZQXJ NOWHERE", "", false, 'Z', 'z', 'Q'},  // the first of the rarest, then the next
      {"2:24/", "", false, ':', ':', '/'},          // bytes without case
      {"2:24/", " 0123456789:/?", true, 0, 0, 0},
      {"HOST", "h", false, 'S', 's', 'O'},          // H left out in both cases
      {"AAa", "", false, 'A', 'a', 0},              // one letter: no second byte
      {"", "", true, 0, 0, 0},
      {"\x84", "", false, 0x84, 0x84, 0},            // an umlaut matches only itself
  };
  for (const SieveCase& c : cases) {
    SCOPED_TRACE(c.text);
    const LineSieve sieve = RarestByteSieve(c.text, strlen(c.text), c.never);
    EXPECT_EQ(sieve.every, c.every);
    if (c.every) continue;
    EXPECT_EQ(sieve.a, c.a);
    EXPECT_EQ(sieve.b, c.b);
    EXPECT_EQ(sieve.second, c.c != 0);
    if (c.c != 0) {
      EXPECT_EQ(sieve.c, c.c);
    }
  }
}

// The one case-blind matcher: the needle upper-cased once, the text
// upper-cased in place before, the needle looked for within the length given.
TEST(LineScan, CaseBlindMatcher) {
  struct Case {
    std::string needle;
    std::string text;
    size_t length;  // the part of the text searched
    bool holds;
  };
  const Case cases[] = {
      {"needle", "A NEEDLE HERE", 13, true},
      {"NeEdLe", "a needle here", 13, true},
      {"", "anything", 8, true},
      {"", "", 0, true},
      {"HERE", "A NEEDLE HERE", 13, true},         // at the very end
      {"HERE", "A NEEDLE HERE", 12, false},        // cut by the length
      {"A N", "A NEEDLE HERE", 3, true},           // the whole searched part
      {"NEEDLES", "A NEEDLE HERE", 13, false},
      {"EEDLE", "NNNEEEDLE EEDL", 14, true},       // candidates that fail first
      {"xyz", "XY", 2, false},                     // longer than the text
      {"\x84rger", "\x84RGER", 5, true},           // only a-z change case
      {"\x8e" "RGER", "\x84RGER", 5, false},
      {"a\nb", "A\nB", 3, true},                   // a line feed is a byte as any
      {std::string(160, 'q'), std::string(160, 'Q'), 160, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.needle.substr(0, 20) + " in " + c.text.substr(0, 20));
    const SearchNeedle needle = MakeSearchNeedle(c.needle.c_str());
    EXPECT_EQ(needle.length, c.needle.size());
    std::string text = c.text + std::string(kListLineChars, '\0');
    UpperCaseBytes(text.data(), kListLineChars);
    EXPECT_EQ(HoldsNeedle(text.data(), c.length, needle), c.holds);
  }
  // A needle longer than a line is cut to kListLineChars characters.
  const std::string longer(200, 'z');
  EXPECT_EQ(MakeSearchNeedle(longer.c_str()).length, size_t(kListLineChars));
}

}  // namespace
