/*
 * Tests DOS pattern matching, directory search and the packing of times and sizes into stamps. The
 * pattern cases use strings alone, while the search tests build small directories with set
 * modification times, so the expected order doesn't depend on when the test runs. The stamp tests
 * choose a time zone before packing, because the same second gives different date and time fields
 * in different zones. The search test also compares a found file's stamp with one made directly
 * from its time and size.
 */
#include "common/file_stamp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_support.h"

// The bytes 0x84 and 0x8E must not match each other, since only a-z ignores case, yet ? takes
// either as one character. Their literals are split before "B" because B is a hex digit and would
// otherwise become part of the escape. The last case has many stars and no final c, so a matcher
// that tries every split of the a's would take very long to answer false.
TEST(FileStamp, MatchesDosPatterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"NODELIST.362", "NODELIST.*", true},   {"nodelist.362", "NODELIST.*", true},
      {"NODELIST", "NODELIST.*", true},       {"NODELISTX", "NODELIST.*", false},
      {"NODEDIFF.003", "NODELIST.*", false},  {"README", "*.*", true},
      {"a.b.c", "*.*", true},                 {".profile", "*.*", true},
      {"", "*", true},                        {"FILES.BBS", "*.BBS", true},
      {"FILES.BBSX", "*.BBS", false},         {"FILES.BB", "*.BBS", false},
      {"Q-00102S.010", "Q-?????S.0??", true}, {"Q-0010S.010", "Q-?????S.0??", false},
      {"Q-00102S.010", "q-*", true},          {"ABC", "A?C", true},
      {"AC", "A?C", false},                   {"AXXC", "A*C", true},
      {"AXXCD", "A*C", false},                {"ABCABD", "*AB?", true},
      {"\x84" "B", "\x8E" "B", false},        {"\x84" "B", "?B", true},
      {"NODELIST.", "NODELIST.", true},       {"NODELIST", "NODELIST", true},
      {"FILES", "*.", false},                 {"X", "", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*c", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
  }
}

TEST(FileStamp, FindFilesNewestFirstSkippingHiddenAndDirectories) {
  TempDir dir;
  MakeDirectory(dir.File("Nodelist"));
  const std::string n = dir.File("Nodelist/");
  WriteFileBytes(n + "nodelist.100", "old");
  WriteFileBytes(n + "NODELIST.200", "newest, tied");
  WriteFileBytes(n + "NODELIST.150", "newest, tied, earlier in name order");
  WriteFileBytes(n + "NODELIST", "no extension");
  WriteFileBytes(n + ".NODELIST.999", "hidden");
  MakeDirectory(n + "NODELIST.300");  // a directory never counts
  WriteFileBytes(n + "NODEDIFF.200", "other");
  // Times are set after all the writes, since writing a file changes its modification time. The
  // hidden file and the directory share the newest time, so either would show up near the front if
  // it were not skipped.
  SetModifiedTime(n + "nodelist.100", 1000000000);
  SetModifiedTime(n + "NODELIST.200", 1100000000);
  SetModifiedTime(n + "NODELIST.150", 1100000000);
  SetModifiedTime(n + "NODELIST", 900000000);
  SetModifiedTime(n + ".NODELIST.999", 1200000000);
  SetModifiedTime(n + "NODELIST.300", 1200000000);
  SetModifiedTime(n + "NODEDIFF.200", 1200000000);

  std::vector<FoundFile> found = FindFiles(DosSpelling(dir.path) + "\\NODELIST\\NODELIST.*");
  std::vector<std::string> names;
  for (const FoundFile& f : found) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"NODELIST.150", "NODELIST.200", "nodelist.100",
                                             "NODELIST"}));
  // Stops the test here on a wrong count, before found[0] and found[2] are indexed.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].modified, 1100000000);
  // 35 is the length in bytes of the text written to NODELIST.150, which wins the tie with
  // NODELIST.200 by name.
  EXPECT_EQ(found[0].stamp, MakeFileStamp(1100000000, 35));
  EXPECT_EQ(found[2].stamp.size, 3u);

  FoundFile first;
  ASSERT_TRUE(FindFirstFile(n + "*.*", first));
  EXPECT_EQ(first.name, "NODEDIFF.200");
  EXPECT_EQ(FindFiles(n + "*.*").size(), 5u);  // NODELIST without a dot too
  EXPECT_FALSE(FindFirstFile(n + "*.ZIP", first));
  EXPECT_TRUE(FindFiles(dir.File("MISSING/*.*")).empty());
  EXPECT_TRUE(FindFiles(n + "NODELIST.200/*").empty());  // a file as directory
}

TEST(FileStamp, FindFilesInTheCurrentDirectory) {
  TempDir dir;
  WriteFileBytes(dir.File("flox.cfg"), "x");
  // Declared after dir, so it is destroyed before dir: locals go in reverse order.
  KeepCurrentDirectory keep;
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  FoundFile found;
  ASSERT_TRUE(FindFirstFile("FLOX.CFG", found));
  EXPECT_EQ(found.name, "flox.cfg");
}

// The date holds year - 1980, month and day from bits 9, 5 and 0; the time holds hour, minute and
// half the seconds from bits 11, 5 and 0. So 2024 gives 44, and second 31 gives 15, losing the odd
// second.
TEST(FileStamp, FileStampOfKnownTimes) {
  TimeZone utc("UTC");
  struct Case {
    time_t when;
    uint16_t date;
    uint16_t time;
  } cases[] = {
      {1710510331, (44 << 9) | (3 << 5) | 15, (13 << 11) | (45 << 5) | 15},  // 2024-03-15 13:45:31
      {315532800, (0 << 9) | (1 << 5) | 1, 0},                               // 1980-01-01 00:00:00
      {315532799, (0 << 9) | (1 << 5) | 1, 0},                               // a second earlier
      {0, (0 << 9) | (1 << 5) | 1, 0},                                       // 1970
      {-86400, (0 << 9) | (1 << 5) | 1, 0},                                  // before 1970
      {946684799, (19 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},  // 1999-12-31 23:59:59
      {4102444800, (120 << 9) | (1 << 5) | 1, 0},                            // 2100-01-01
  };
  for (const Case& c : cases) {
    FileStamp stamp = MakeFileStamp(c.when, 1234);
    EXPECT_EQ(stamp.date, c.date) << c.when;
    EXPECT_EQ(stamp.time, c.time) << c.when;
    EXPECT_EQ(stamp.size, 1234u);
  }
  EXPECT_EQ(MakeFileStamp(1710510331, 0x100000005ull).size, 5u);  // low 32 bits
}

TEST(FileStamp, FileStampUsesLocalTime) {
  // In a POSIX zone string the sign counts westward, so CET-1 is one hour ahead of UTC and 13:45
  // becomes 14:45.
  TimeZone berlin("CET-1");
  FileStamp stamp = MakeFileStamp(1710510331, 0);  // 13:45:31 UTC
  EXPECT_EQ(stamp.time, (14 << 11) | (45 << 5) | 15);
  FileStamp midnight = MakeFileStamp(315532800 - 3600, 0);  // 1980-01-01 00:00 in CET
  EXPECT_EQ(midnight.date, (0 << 9) | (1 << 5) | 1);
  EXPECT_EQ(midnight.time, 0);
}
