/*
 * Builds small outbounds in a temporary directory, lists them and compares the scan result, the
 * finished lines and the rows on the screen with fixed expectations. The fixture lays out nodes in
 * three zones, with near misses beside them that have to stay unlisted. It sets the globals that
 * OutboundViewer reads, so they must be in place before the listing runs. File times are set by
 * hand because they decide both the order of the nodes and the dates shown. The last two tests
 * bring their own files and cover points, .hld and .try.
 */
#include "queue/outbound_viewer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "queue/outbound_entry.h"

namespace {

// 24 December 1991, 14:05 UTC and one day later.
constexpr time_t kChristmas = 693583500;
constexpr time_t kDay = 86400;

// Every file under a directory (one level of subdirectories) with content and
// time, to see that the listing changes nothing.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  DIR* handle = opendir(root.c_str());
  // A directory that cannot be opened gives an empty map, so comparing two snapshots proves
  // something only while the root exists.
  if (handle == nullptr) return files;
  while (const dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    // Without this the recursion below would enter the directory itself and its parent again.
    if (name == "." || name == "..") continue;
    std::string path = root + "/" + name;
    struct stat st;
    stat(path.c_str(), &st);
    if (S_ISDIR(st.st_mode)) {
      // The prefix makes keys relative to the outermost root, such as outb.001/sub/00010001.req. A
      // directory has no entry of its own, so an empty one does not show in the comparison.
      for (const auto& inner : Snapshot(path)) files[name + "/" + inner.first] = inner.second;
    } else {
      // With the time appended, a file rewritten with the same bytes still differs, provided its
      // time in whole seconds changed.
      files[name] = ReadFileBytes(path) + "@" + std::to_string(st.st_mtime);
    }
  }
  closedir(handle);
  return files;
}

class OutboundViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    StartDirectory = root.path;
    OutboundDirectory = "OUTB";  // the real name on disk is outb
    strcpy(BossAddressText, "2:2448/1");
    // A parent has to come before what lies in it. The suffix of a zone directory is hexadecimal:
    // outb.001 is zone 1 and OUTB.00A is zone 10, while outb.xyz and other.002 are no zones of
    // outb. The point directory stays empty and so adds no node.
    for (const char* dir : {"outb", "outb.001", "OUTB.00A", "outb.xyz", "outb.001/sub",
                            "outb/12345678.pnt", "other.002"}) {
      ASSERT_EQ(mkdir(root.File(dir).c_str(), 0755), 0);
    }
    Put("outb/09900001.req", "FIRST.ZIP\r\nSECOND.ZIP !GEHEIM\r\nOLD.ZIP !PW +123\r\n", 2);
    // A day older than the .req, so the node's newest time must come from the .req.
    Put("outb/09900001.ilo", "", 1);
    // Carries the node's base name, but KindOfName gives 0 for .bsy, so it is not among the node's
    // files.
    Put("outb/09900001.bsy", "4711\n", 2);
    // Lists two files: the ^ line and the # line behind its blank count, the ~ line and the empty
    // line do not.
    Put("outb.001/00640024.CLO", "^/spool/a.pkt\r\n~/spool/b.pkt\r\n\r\n #/spool/c.tic\r\n", 1);
    Put("OUTB.00A/ffff0000.hlo", "", 0);
    // Not empty, yet it lists no file. This separates the word, chosen by size, from the number,
    // which counts entries.
    Put("OUTB.00A/ffff0000.flo", "!comment only\r\n", 0);
    // Not a node's file: other names, other directories.
    Put("outb/readme.txt", "x", 3);
    // The g is no hex digit, and the next name has nine digits before its dot. Day 3 is later than
    // the time of any valid node here, so a name accepted by mistake would appear at the top.
    Put("outb/0990000g.req", "X\r\n", 3);
    Put("outb/099000011.req", "X\r\n", 3);
    Put("outb.xyz/00010001.req", "X\r\n", 3);
    Put("other.002/00010001.req", "X\r\n", 3);
    Put("outb.001/sub/00010001.req", "X\r\n", 3);
  }
  // The global outlives the fixture and would otherwise still name this outbound in the next test.
  void TearDown() override { OutboundDirectory.clear(); }

  // The directory must exist already. The time is set after the content, since writing moves it to
  // the present.
  void Put(const std::string& name, const std::string& content, int days) {
    WriteFileBytes(root.File(name), content);
    SetModifiedTime(root.File(name), kChristmas + days * kDay);
  }

  TempDir root;
  // Times are shown in local time, so 14:05 is right only while the zone is UTC.
  TimeZone utc{"UTC"};
};

TEST_F(OutboundViewerTest, FindsEveryNodeInEveryZone) {
  OutboundScan scan = ScanOutbound(root.File("outb"), 2);
  EXPECT_TRUE(scan.readable);
  EXPECT_TRUE(scan.unreadable.empty());
  ASSERT_EQ(scan.nodes.size(), 3u);
  // Base name 09900001 is net 0x0990 = 2448 and node 0x0001 = 1. The zone is the 2 passed in, as
  // the outbound's own name holds none.
  const ListedNode& first = scan.nodes[0];
  EXPECT_EQ(first.zone, 2);
  EXPECT_EQ(first.net, 2448);
  EXPECT_EQ(first.node, 1);
  EXPECT_EQ(first.newest, kChristmas + 2 * kDay);
  ASSERT_EQ(first.files.size(), 2u);
  // By name .ilo sorts before .req; the rank of -1 for a .req puts it in front.
  EXPECT_EQ(first.files[0].name, "09900001.req");
  EXPECT_EQ(first.files[1].name, "09900001.ilo");
  EXPECT_EQ(NodeFlavourLetter(first), 'I');
  EXPECT_EQ(scan.nodes[1].zone, 1);
  // 00640024 is 0x0064 = 100 and 0x0024 = 36.
  EXPECT_EQ(scan.nodes[1].net, 100);
  EXPECT_EQ(scan.nodes[1].node, 36);
  EXPECT_EQ(NodeFlavourLetter(scan.nodes[1]), 'C');
  EXPECT_EQ(scan.nodes[2].zone, 10);
  EXPECT_EQ(scan.nodes[2].net, 65535);
  EXPECT_EQ(scan.nodes[2].node, 0);
  ASSERT_EQ(scan.nodes[2].files.size(), 2u);
  EXPECT_EQ(scan.nodes[2].files[0].name, "ffff0000.flo") << "stronger flow files first";
  EXPECT_EQ(NodeFlavourLetter(scan.nodes[2]), 'F');
}

TEST_F(OutboundViewerTest, ListsInTheColumnsOfTheQueueListing) {
  const auto before = Snapshot(root.path);
  OutboundViewer();
  EXPECT_EQ(Snapshot(root.path), before) << "the listing changes nothing on disk";
  EXPECT_EQ(TrimmedRow(1), Cp437Text("E I N T R Ä G E   I M   O U T B O U N D"));
  EXPECT_EQ(ScreenAttribute(1, 1), 12);
  EXPECT_EQ(TrimmedRow(2), "");
  // Day 2 after 24 December gives 26.12.91. The flavour word fills columns 42 to 50; shorter words
  // such as Crash start in the same column because they carry trailing blanks.
  EXPECT_EQ(TrimmedRow(3), "2:2448/1           26.12.91    14:05     Immediate  09900001");
  EXPECT_EQ(ScreenAttribute(3, 1), 14);
  EXPECT_EQ(TrimmedRow(4), "    \"              Immediate   File-Request         FIRST.ZIP");
  EXPECT_EQ(ScreenAttribute(4, 5), 11);
  // One asterisk stands for each character of the password, and what follows it, such as +123 in
  // the next row, stays readable.
  EXPECT_EQ(TrimmedRow(5),
            "    \"              Immediate   File-Request         SECOND.ZIP !******");
  EXPECT_EQ(TrimmedRow(6), "    \"              Immediate   File-Request         OLD.ZIP !** +123");
  EXPECT_EQ(TrimmedRow(7),
            "    \"              Immediate   Pollen               09900001.ilo, 0 Dateien");
  EXPECT_EQ(TrimmedRow(8), "");
  EXPECT_EQ(TrimmedRow(9), "1:100/36           25.12.91    14:05     Crash      00640024");
  EXPECT_EQ(TrimmedRow(10),
            "    \"              Crash       File-Transfer        00640024.CLO, 2 Dateien");
  EXPECT_EQ(TrimmedRow(11), "");
  EXPECT_EQ(TrimmedRow(12), "10:65535/0         24.12.91    14:05     Normal     ffff0000");
  // The size is not 0, so the word is File-Transfer although no file is counted; the empty .hlo
  // below it is a poll.
  EXPECT_EQ(TrimmedRow(13),
            "    \"              Normal      File-Transfer        ffff0000.flo, 0 Dateien");
  EXPECT_EQ(TrimmedRow(14),
            "    \"              Hold        Pollen               ffff0000.hlo, 0 Dateien");
  EXPECT_EQ(TrimmedRow(15), "");
  EXPECT_EQ(TrimmedRow(16), "");
  EXPECT_EQ(ScreenText().find("GEHEIM"), std::string::npos);
}

TEST_F(OutboundViewerTest, CountsFlowFileEntries) {
  struct Case {
    const char* text;
    int count;
  };
  // A last line without a line end still counts, and a ~ is recognised behind blanks as well.
  const Case cases[] = {{"", 0},
                        {"a\r\n", 1},
                        {"a", 1},
                        {"^a\r\n#b\r\n@c\r\n", 3},
                        {"~sent\r\n!comment\r\n  \r\n\r\n", 0},
                        {"  ~sent\r\n\tfile\n", 1}};
  for (const Case& c : cases) EXPECT_EQ(CountFlowFileEntries(c.text), c.count) << c.text;
}

// A flow file is read as every text file: a line longer than one read of the
// line reader counts once, and a CR before a name does not hide it.
TEST_F(OutboundViewerTest, FlowFileWithLongLinesCountsEachLineOnce) {
  const std::string longPath = "^/spool/" + std::string(400, 'p') + ".pkt";
  // The two unmarked paths count. The rest of the ~ line must not: lineStart stays false from one
  // piece to the next, so its later pieces are not taken for new entries.
  Put("outb.001/00640024.CLO", longPath + "\r\n\r\n\r" + longPath + "\r\n~" + longPath + "\r\n", 1);
  OutboundViewer();
  EXPECT_NE(ScreenText().find("00640024.CLO, 2 Dateien"), std::string::npos) << ScreenText();
}

TEST_F(OutboundViewerTest, OutboundThatCannotBeRead) {
  OutboundDirectory = "MISSING";
  OutboundViewer();
  // 52 is the length of the message in CP437, where the ö is a single byte.
  EXPECT_EQ(ScreenRowText(3).substr(0, 52),
            Cp437Text("Das Outbound-Verzeichnis kann nicht geöffnet werden!"));
  // The zone directories on disk are named after outb, not MISSING, so no node follows the
  // message.
  EXPECT_EQ(ScreenRowText(4), std::string(80, ' '));
}

TEST_F(OutboundViewerTest, RequestFileThatCannotBeRead) {
  // Larger than any request file FLOX reads.
  Put("outb/12345678.req", std::string(2 << 20, 'x'), 9);
  OutboundViewer();
  // 0x1234 is 4660 and 0x5678 is 22136. The scan looks only at name, type and time, so a .req that
  // cannot be read still puts its node in the listing.
  EXPECT_EQ(ScreenRowText(3).substr(0, 14), "2:4660/22136  ") << "the newest node first";
  // Row 4: the node has no flow file, so the .req waits for the next session.
  EXPECT_EQ(ScreenRowText(5).substr(0, 32), "Datei kann nicht gelesen werden!");
  EXPECT_EQ(ScreenAttribute(5, 1), 12);
}

}  // namespace

namespace {

// A long outbound pauses like the queue listing: every row is seen at a wait
// or at the end, and Esc at a wait ends the listing.
TEST_F(OutboundViewerTest, LongListingPausesAndEscEndsIt) {
  std::string requests;
  for (int i = 1; i <= 30; ++i) requests += "FILE" + std::to_string(i) + ".ZIP\r\n";
  Put("outb/09900001.req", requests, 5);
  KeyWaitHarness waits;
  AnswerEveryKeyWait(Key(' '));
  OutboundViewer();
  ASSERT_GE(KeyWaitSnapshots.size(), 1u);
  const ScreenSnapshot& first = KeyWaitSnapshots[0];
  EXPECT_EQ(Trimmed(RowOf(first, 25)), "Weiter mit beliebiger Taste, Esc beendet");
  EXPECT_EQ(Trimmed(RowOf(first, 1)), Cp437Text("E I N T R Ä G E   I M   O U T B O U N D"));
  // Rows 1-24 hold the heading, its empty row, the header and 21 requests.
  EXPECT_NE(RowOf(first, 24).find("FILE21.ZIP"), std::string::npos);
  // Rows that scroll away between two waits survive only in the snapshots, and the last rows only
  // on the final screen, so both are searched.
  std::string seen;
  for (const ScreenSnapshot& s : KeyWaitSnapshots) {
    for (int row = 1; row <= kScreenRows; ++row) seen += RowOf(s, row) + "\n";
  }
  for (int row = 1; row <= kScreenRows; ++row) seen += ScreenRowText(row) + "\n";
  for (int i = 1; i <= 30; ++i) {
    EXPECT_NE(seen.find("FILE" + std::to_string(i) + ".ZIP "), std::string::npos) << i;
  }

  ClearScriptedKeys();
  ResetConsole();
  // The snapshots of the first run are still in the list, so the second run is measured by how
  // many it adds.
  const size_t before = KeyWaitSnapshots.size();
  AnswerEveryKeyWait(Key(kKeyEsc));
  OutboundViewer();
  EXPECT_EQ(KeyWaitSnapshots.size(), before + 1) << "Esc at the first wait ends the listing";
  // FILE22.ZIP would be the first row after the pause.
  EXPECT_EQ(ScreenText().find("FILE22.ZIP"), std::string::npos);
  ClearScriptedKeys();
}

}  // namespace

namespace {

// What binkd makes beside the requests: point directories, .hld and .try.
TEST(OutboundViewerBinkdFiles, PointsHoldsTriesAndRequestsWaitingForASession) {
  ResetConsole();
  TempDir root;
  TimeZone utc{"UTC"};
  StartDirectory = root.path;
  OutboundDirectory = "outb";
  strcpy(BossAddressText, "2:2448/1");
  for (const char* dir : {"outb", "outb/09900001.pnt", "outb.001", "outb.001/00640024.PNT"}) {
    ASSERT_EQ(mkdir(root.File(dir).c_str(), 0755), 0);
  }
  const std::string longName = "A_VERY_LONG_REQUEST_NAME_THAT_GOES_ON_AND_ON_FOREVER.ZIP";
  // OutboundViewer compares with the real clock, so the time must lie far ahead for the line to
  // come without "(abgelaufen)".
  const time_t kHoldUntil = 4070908800;  // 1 January 2099, 00:00 UTC
  // The explicit length 5 keeps the zero bytes, which would otherwise end the string early. The
  // length byte 0x1b is 27, the number of characters in the text.
  const std::string tryBytes = std::string("\x02\x00\x03\x00\x1b", 5) + "connect: Connection refused";
  const std::pair<const char*, std::string> files[] = {
      {"outb/09900001.pnt/00000007.req", "POINT.ZIP !Geheim\r\n"},
      {"outb/09900001.pnt/00000007.CLO", ""},
      {"outb.001/00640024.PNT/0000000a.ilo", ""},
      {"outb/09900001.req", "FIRST.ZIP\r\n" + longName + "\r\n"},
      {"outb/09900001.hld", std::to_string(kHoldUntil)},
      {"outb/09900001.try", tryBytes},
      {"outb/00010002.try", tryBytes},  // nothing to send: not listed
      {"outb/00010002.hld", "0"},
  };
  for (const auto& file : files) {
    WriteFileBytes(root.File(file.first), file.second);
    const std::string name = file.first;
    // Gives the point under .pnt day 3, the one under .PNT day 2 and the node itself day 1, which
    // fixes the order of the three blocks.
    const int day = name.find(".pnt/") != std::string::npos ? 3 : name.find(".PNT/") != std::string::npos ? 2 : 1;
    SetModifiedTime(root.File(file.first), kChristmas + day * kDay);
  }
  OutboundViewer();
  OutboundDirectory.clear();
  // The point's .CLO does not count for its node, so 2:2448/1 has no flavour and its request lines
  // leave that column blank. The long name starts at column 53 and is cut at 79, which leaves 27
  // characters.
  const char* rows[] = {
      "2:2448/1.7         27.12.91    14:05     Crash      09900001.pnt/00000007",
      "    \"              Crash       File-Request         POINT.ZIP !******",
      "    \"              Crash       Pollen               00000007.CLO, 0 Dateien",
      "",
      "1:100/36.10        26.12.91    14:05     Immediate  00640024.PNT/0000000a",
      "    \"              Immediate   Pollen               0000000a.ilo, 0 Dateien",
      "",
      "2:2448/1           25.12.91    14:05    ohne Anruf  09900001",
      "    \"              Wartet auf die nächste Sitzung mit dem Node (kein Anruf)",
      "    \"                          File-Request         FIRST.ZIP",
      "    \"                          File-Request         A_VERY_LONG_REQUEST_NAME_TH",
      "    \"              Keine Anrufe bis 01.01.99 00:00",
      "    \"              Letzter Versuch: connect: Connection refused",
      "",
      "",
  };
  // The listing starts at row 3, below the heading and its empty row.
  for (int i = 0; i < int(std::size(rows)); ++i) {
    EXPECT_EQ(TrimmedRow(3 + i), Cp437Text(rows[i])) << "row " << 3 + i;
  }
  EXPECT_EQ(ScreenText().find("Geheim"), std::string::npos);
  EXPECT_EQ(ScreenText().find("1:1/2"), std::string::npos) << "a node without work is not listed";
}

TEST(OutboundViewerBinkdFiles, HoldAndTryLinesFromWhatTheFilesHold) {
  TimeZone utc{"UTC"};
  const time_t now = kChristmas + kDay;
  // Now is 25 December 14:05. 693583500 is a day earlier and has expired; 693756300 is a day later
  // and has not. Leading blanks are skipped, and without a digit there is no time to show.
  const std::pair<std::string, const char*> holds[] = {
      {"693583500\n", "Keine Anrufe bis 24.12.91 14:05 (abgelaufen)"},
      {"  693756300", "Keine Anrufe bis 26.12.91 14:05"},
      {"", "Keine Anrufe (Zeitpunkt nicht lesbar)"},
      {"bald", "Keine Anrufe (Zeitpunkt nicht lesbar)"},
  };
  for (const auto& c : holds) {
    EXPECT_EQ(Trimmed(BuildHoldLine(c.first, now)), std::string("    \"              ") + c.second)
        << c.first;
  }
  // The fifth byte limits the text: 3 cuts "cut here" to "cut", while 0x40 = 64 is more than the
  // five characters present and yields just those. Fewer than five bytes cannot hold the counters
  // and the length.
  const std::pair<std::string, const char*> tries[] = {
      {std::string("\x01\x00\x00\x00\x02", 5) + "OK", "Letzter Versuch: OK"},
      {std::string("\x00\x00\x01\x00\x40", 5) + "short", "Letzter Versuch: short"},
      {std::string("\x00\x00\x01\x00\x03", 5) + "cut here", "Letzter Versuch: cut"},
      {std::string("\x01\x00", 2), "Letzter Versuch: (nicht lesbar)"},
  };
  for (const auto& c : tries) {
    EXPECT_EQ(Trimmed(BuildTryLine(c.first)), std::string("    \"              ") + c.second);
  }
}

}  // namespace
