// Nodelist diffs: the commands on small lists, the CRC, the real diff of the
// shared samples (NODELIST.362 + NODEDIFF.003 = NODELIST.003), and the chain
// of diffs in a nodelist directory with diffs that do not fit or break.
#include "nodelist/nodelist_diff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "nodelist/nodelist_directory_fixture.h"
#include "nodelist/nodelist_file.h"

namespace {

// The lines of a text as strings.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitListLines(text)) lines.emplace_back(line);
  return lines;
}

TEST(NodelistDiffTest, Commands) {
  const std::string old = CrLfLines({";A old", "one", "two", "three"});
  const struct {
    std::string diff;
    bool applies;
    std::string result;
  } cases[] = {
      {CrLfLines({";A old", "D1", "A1", ";A new", "C1", "D1", "A2", "zwei", "drei", "C1"}), true,
       CrLfLines({";A new", "one", "zwei", "drei", "three"}) + "\x1A"},
      {CrLfLines({";A old", "C4"}), true, old + "\x1A"},
      {";A old\nC4\n", true, old + "\x1A"},                         // LF line ends
      {CrLfLines({";A other", "C4"}), false, ""},                    // another list's diff
      {CrLfLines({";A old", "C3"}), false, ""},                      // old lines left over
      {CrLfLines({";A old", "C5"}), false, ""},                      // copies past the end
      {CrLfLines({";A old", "D5"}), false, ""},                      // deletes past the end
      {CrLfLines({";A old", "D1", "A2", "x"}), false, ""},           // adds past the end
      {CrLfLines({";A old", "X4"}), false, ""},                      // no command
      {CrLfLines({";A old", "C-1", "C5"}), false, ""},
      {CrLfLines({";A old", "C4x"}), false, ""},
      {CrLfLines({";A old", ""}), false, ""},
      {CrLfLines({";A old", "D4"}), false, ""},                      // nothing left
      {"", false, ""},
  };
  for (const auto& c : cases) {
    std::string result;
    EXPECT_EQ(ApplyNodeDiff(old, c.diff, result), c.applies) << testing::PrintToString(c.diff);
    if (c.applies) {
      EXPECT_EQ(result, c.result);
    }
  }
}

TEST(NodelistDiffTest, CrcOfTheLinesAfterTheFirst) {
  // CRC-16 with polynomial 1021h and start 0 of "123456789" is 31C3h; here
  // the check value's bytes with CR LF make the one line after the first.
  const std::string list = CrLfLines({";A list : 12345", "123456789"}) + "\x1A";
  uint16_t crc = NodelistCrc(list);
  EXPECT_EQ(NodelistCrc(";A other header\n123456789\n"), crc);  // LF ends count as CR LF
  EXPECT_NE(NodelistCrc(CrLfLines({";A list", "123456788"})), crc);
  EXPECT_EQ(HeaderCrc(list), 12345);
  EXPECT_EQ(HeaderCrc(";A list : 02616\r\n"), 2616);
  EXPECT_EQ(HeaderCrc(";A list without a CRC\r\n"), -1);
  EXPECT_EQ(HeaderCrc(";A list : 7x\r\n"), -1);
  EXPECT_EQ(HeaderCrc(";A list : 70000\r\n"), -1);
  EXPECT_EQ(HeaderCrc(""), -1);
}

TEST(NodelistDiffTest, TheSampleDiffGivesTheSampleList) {
  const std::string oldPath = SamplePath("nodelist/NODELIST.362");
  const std::string diffPath = SamplePath("nodelist/NODEDIFF.003");
  const std::string newPath = SamplePath("nodelist/NODELIST.003-LF");
  if (oldPath.empty() || diffPath.empty() || newPath.empty()) FAIL() << kSamplesMissing;
  std::string result;
  ASSERT_TRUE(ApplyNodeDiff(ReadFileBytes(oldPath), ReadFileBytes(diffPath), result));
  EXPECT_TRUE(Lines(result) == Lines(ReadFileBytes(newPath)));
  EXPECT_EQ(HeaderCrc(result), 2616);
  EXPECT_EQ(NodelistCrc(result), 2616);
  EXPECT_EQ(result.back(), '\x1A');
  EXPECT_EQ(result.find('\n'), result.find("\r\n") + 1);  // CR LF line ends
}

class DiffChainTest : public NodelistDirectoryTest {
 protected:
  void SetUp() override {
    NodelistDirectoryTest::SetUp();
    oldList = SamplePath("nodelist/NODELIST.362");
    diff = SamplePath("nodelist/NODEDIFF.003");
    newList = SamplePath("nodelist/NODELIST.003-LF");
    if (oldList.empty() || diff.empty() || newList.empty()) FAIL() << kSamplesMissing;
    WriteFileBytes(dir.File("NODELIST.362"), ReadFileBytes(oldList));
    SetModifiedTime(dir.File("NODELIST.362"), 1545600000);
  }
  // The list in use after the diffs: its text.
  ListText ListInUse() {
    ListText list;
    EXPECT_TRUE(FindNodelistText(dir.File("NODELIST.*"), list));
    ApplyNodeDiffs(dir.File("NODELIST.*"), list);
    return list;
  }
  std::string oldList, diff, newList;
};

TEST_F(DiffChainTest, APlainOrArchivedDiffBringsTheListUpToDate) {
  for (const char* command : {"cp '%s' NODEDIFF.003", "cp '%s' NODEDIFF && zip -q -m NODEDIFF.Z03 NODEDIFF"}) {
    SCOPED_TRACE(command);
    Run("rm -f NODEDIFF.*");
    char line[1024];
    std::snprintf(line, sizeof line, command, diff.c_str());
    Run(line);
    const auto listing = DirectoryContents(dir.path);
    ListText list = ListInUse();
    EXPECT_EQ(list.path, program.File("FLOXLIST/NODELIST.003"));
    EXPECT_TRUE(Lines(ReadFileBytes(list.path)) == Lines(ReadFileBytes(newList)));
    EXPECT_TRUE(KeyWaitSnapshots.empty());
    EXPECT_EQ(DirectoryContents(dir.path), listing);  // nothing written into the nodelist directory

    // The next start finds the built list current and does not write it anew.
    const FileStamp stamp = list.found.stamp;
    SetModifiedTime(list.path, list.found.modified);
    EXPECT_EQ(ListInUse().found.stamp, stamp);
  }
}

TEST_F(DiffChainTest, ADiffOfAnotherListIsLeftAlone) {
  // The diff of next week fits NODELIST.003, not NODELIST.362.
  std::string next = ReadFileBytes(newList);
  next = next.substr(0, next.find('\n')) + "\r\nC1\r\n";
  WriteFileBytes(dir.File("NODEDIFF.010"), next);
  ListText list = ListInUse();
  EXPECT_EQ(list.found.name, "NODELIST.362");
  EXPECT_TRUE(KeyWaitSnapshots.empty());
}

TEST_F(DiffChainTest, ABrokenDiffOrAWrongCrcKeepsTheLastGoodList) {
  std::string broken = ReadFileBytes(diff);
  // A line added by the diff changed: the new list's CRC no longer matches.
  size_t at = broken.find(",XA,") != std::string::npos ? broken.find(",XA,") : broken.size() / 2;
  broken[at + 1] = broken[at + 1] == 'X' ? 'Y' : 'X';
  WriteFileBytes(dir.File("NODEDIFF.003"), broken);
  ListText list = ListInUse();
  EXPECT_EQ(list.found.name, "NODELIST.362");
  ASSERT_EQ(WaitTexts().size(), 1u);
  EXPECT_NE(WaitTexts()[0].find(Cp437Text("Nodediff NODEDIFF.003 ergibt eine Nodeliste mit falscher CRC")),
            std::string::npos);

  // A diff that copies past the end of the list does not apply.
  std::string header = ReadFileBytes(oldList);
  header = header.substr(0, header.find("\r\n"));
  WriteFileBytes(dir.File("NODEDIFF.003"), header + "\r\nC99999\r\n");
  list = ListInUse();
  EXPECT_EQ(list.found.name, "NODELIST.362");
  ASSERT_EQ(WaitTexts().size(), 2u);
  EXPECT_NE(WaitTexts()[1].find(Cp437Text("Nodediff NODEDIFF.003 passt nicht zur Nodeliste")), std::string::npos);
  EXPECT_FALSE(FileExists(program.File("FLOXLIST/NODELIST.003")));
}

}  // namespace

namespace {

TEST_F(DiffChainTest, ANodelistNamedWholeIsPinned) {
  Run("cp '" + diff + "' NODEDIFF.003");
  ListText list;
  ASSERT_TRUE(FindNodelistText(dir.File("NODELIST.362"), list));
  ApplyNodeDiffs(dir.File("NODELIST.362"), list);
  EXPECT_EQ(list.found.name, "NODELIST.362");
  EXPECT_FALSE(FileExists(program.File("FLOXLIST/NODELIST.003")));
}

}  // namespace
