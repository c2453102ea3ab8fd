/*
 * Runs nodelists through LoadNodeIndex and BuildNodeIndex and compares three results: the global
 * NodeIndex, the bytes of FLOXNODE.IDX and the text on the test screen. A test writes a nodelist
 * into a temporary directory with a fixed modification time, loads it, and then often loads again
 * to see whether the stored index is taken or built anew. The wait note on the screen tells the
 * two apart, so the console has to be reset between loads. Messages that wait for a key need that
 * key scripted before the load. The damaged index files all derive from one good index, and sample
 * nodelists are checked against a separate scan.
 */
#include "nodelist/node_index.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/coding.h"
#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "nodelist/box_name.h"
#include "nodelist/node_index_fixture.h"

namespace {

// The same words BuildNodeIndex shows. The screen holds code page 437, so comparisons pass this
// text through Cp437Text first; the umlaut would not match otherwise.
const char kWaitMessage[] = "Ich lege einen Seitenindex für die Nodeliste an, bitte warten...";

// One expected NetRecord without its offset. The text is a borrowed pointer, so the string behind
// it has to outlive the comparison.
struct ExpectedNet {
  int32_t line;
  const char* text;
};

// The members live for a whole test, while SetUp may run several times within it. LoadNodeIndex
// finds the table of index_ in place, so EnsureNetTable does not fall back on the static spare
// one.
class NodeIndexTest : public ::testing::Test {
 protected:
  // Table tests also call this by hand before each case. It brings the globals back to the start
  // but leaves dir_ and the nodelists in it, so a case overwrites NODELIST.001 or removes what it
  // must not find.
  void SetUp() override {
    StartFreshIn(dir_.path);
    NoNodelistYet(dir_.path + "/NODELIST.*");
    BoxCount = 0;
    // Cases of a table share the directory; equal stamps must not meet an
    // index of an earlier case.
    remove(IndexFile().c_str());
  }

  // Writes the nodelist (an old stamp unless told) and loads its index.
  void Load(const std::string& content, const std::string& name = "NODELIST.001") {
    WriteNodelist(content, name);
    LoadNodeIndex();
  }
  // The fixed default time makes the stamp depend on the size alone: writing the same content
  // again leaves an existing index current.
  void WriteNodelist(const std::string& content, const std::string& name = "NODELIST.001",
                     time_t when = 1000000000) {
    WriteFileBytes(dir_.File(name), content);
    // Has to follow the write, which would set the modification time to the present.
    SetModifiedTime(dir_.File(name), when);
  }
  std::string IndexFile() const { return dir_.File("FLOXNODE.IDX"); }
  // BuildNodeIndex puts its wait note in row 8, and a load from the index file shows none. The
  // note stays on the screen, so without ResetConsole before a second load this would still report
  // the first build.
  bool Rebuilt() const { return RowHolding(Cp437Text(kWaitMessage)) == 8; }

  // The count is asserted before the loop so that no record past the expected ones is read. A
  // failed ASSERT leaves this helper only; the calling test goes on.
  void ExpectNets(const std::vector<ExpectedNet>& nets) {
    ASSERT_EQ(NodeIndex.NetCount, nets.size());
    for (size_t i = 0; i < nets.size(); ++i) {
      EXPECT_EQ(NodeIndex.NetTable[i].line, nets[i].line) << "record " << i;
      EXPECT_STREQ(NodeIndex.NetTable[i].net, nets[i].text) << "record " << i;
    }
  }

  TempDir dir_;
  // Declared after dir_, so it is destroyed first; its destructor empties NodeIndex before the
  // table is freed.
  EmptyNodeIndex index_;
};

// ---- Keywords, numbers and net texts

struct KeywordCase {
  // Shown by SCOPED_TRACE when the case fails.
  const char* name;
  std::string nodelist;
  std::vector<ExpectedNet> nets;
};

TEST_F(NodeIndexTest, KeywordLinesMakeNetRecords) {
  // Of the refused numbers, 40000 has five digits but exceeds 32767, and 123456 is refused at its
  // sixth digit. A bad Host leaves the zone alone, so Host,246 after six of them still gives
  // "2:246/". For the length, "99:32767/" has 9 characters and fits with its zero byte, while
  // "100:32767/" has 10 and becomes empty.
  const KeywordCase cases[] = {
      {"zone region host",
       CrLfLines({";A header", "Zone,2,Europe,x", "Region,24,Germany,x", "Host,241,Net,x", ",1,Node,x"}),
       {{1, "2:2/"}, {2, "2:24/"}, {3, "2:241/"}}},
      {"any letter case", CrLfLines({"zone,2,a", "ZONE,3,b", "hOsT,5,c", "region,7,d"}),
       {{0, "2:2/"}, {1, "3:3/"}, {2, "3:5/"}, {3, "3:7/"}}},
      {"leading blank, comment and other keywords count not",
       CrLfLines({"Zone,2,a", " Host,241,b", ";Host,242,c", "Hub,30,d", "Pvt,3,e", "Hostel,9,f",
              ",Host,4,g", "Host241,h"}),
       {{0, "2:2/"}}},
      {"a host before any zone has zone 0", CrLfLines({";A", "Host,241,x", "Zone,2,y", "Host,246,z"}),
       {{1, "0:241/"}, {2, "2:2/"}, {3, "2:246/"}}},
      {"no net lines at all", CrLfLines({";A header", ",1,Node,x", "Hub,2,Hub,x"}), {}},
      {"number without a comma ends with the line",
       CrLfLines({"Zone,2", "Host,241"}) + "Host,242", {{0, "2:2/"}, {1, "2:241/"}, {2, "2:242/"}}},
      {"numbers that give no address make a record with no text",
       CrLfLines({"Zone,2,a", "Host,24x,b", "Host,,c", "Host,-5,d", "Host,123456,e", "Host,40000,f",
              "Host,2 4,g", "Host,246,h"}),
       {{0, "2:2/"}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, "2:246/"}}},
      {"a zone without address leaves its hosts without one",
       CrLfLines({"Zone,x,a", "Host,5,b", "Zone,3,c", "Host,5,d"}),
       {{0, ""}, {1, ""}, {2, "3:3/"}, {3, "3:5/"}}},
      {"texts longer than nine characters are not cut",
       CrLfLines({"Zone,99,a", "Host,32767,b", "Zone,100,c", "Host,32767,d", "Host,9999,e"}),
       {{0, "99:99/"}, {1, "99:32767/"}, {2, "100:100/"}, {3, ""}, {4, "100:9999/"}}},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Load(c.nodelist);
    ExpectNets(c.nets);
    EXPECT_TRUE(NodelistAvailable);
  }
}

// The result is also the index of the comma, from which RecordNet finds the number one character
// on. "Zones,1" matches all four letters and fails at the "s"; "Zone" fails because a zero byte
// stands where the comma is needed.
TEST(NetKeywordLength, OnlyZoneRegionHostFollowedByAComma) {
  EXPECT_EQ(NetKeywordLength("Zone,1"), 4);
  EXPECT_EQ(NetKeywordLength("HOST,1"), 4);
  EXPECT_EQ(NetKeywordLength("region,1"), 6);
  EXPECT_EQ(NetKeywordLength("Zone"), 0);
  EXPECT_EQ(NetKeywordLength("Zones,1"), 0);
  EXPECT_EQ(NetKeywordLength(" Zone,1"), 0);
  EXPECT_EQ(NetKeywordLength(""), 0);
  EXPECT_EQ(NetKeywordLength("Hub,1"), 0);
}

// The expected offsets come from searching the text itself. The node line between the two nets
// makes sure that an offset is taken per line and not per record.
TEST_F(NodeIndexTest, RecordsHoldTheOffsetOfTheirLine) {
  std::string nodelist = CrLfLines({";A header", "Zone,2,Europe,x", ",1,Node,x", "Host,241,Net,x"});
  Load(nodelist);
  ASSERT_EQ(NodeIndex.NetCount, 2);
  EXPECT_EQ(size_t(NodeIndex.NetTable[0].offset), nodelist.find("Zone"));
  EXPECT_EQ(size_t(NodeIndex.NetTable[1].offset), nodelist.find("Host"));
}

// ---- Pages and LastLine

TEST_F(NodeIndexTest, PagesAndLastLineFollowTheReads) {
  // LastLine is the number of reads less 2, and a page opens before reads 0, 50, 100 and so on.
  // Fifty lines take 51 reads, the last of which finds the end: it opens page 2, and LastLine is
  // 51 - 2 = 49. Forty-nine lines take 50 reads and stay on one page. An empty file takes one
  // read, hence -1.
  struct Case {
    const char* name;
    std::string nodelist;
    uint16_t pageCount;
    int32_t lastLine;
  };
  std::string fifty, fortyNine, long200;
  for (int i = 0; i < 50; ++i) fifty += ",1,x\r\n";
  for (int i = 0; i < 49; ++i) fortyNine += ",1,x\r\n";
  // 203 characters before the line end, more than one read of 160 takes, so this line counts as
  // two. With the second line and the read at the end that makes 4 reads and LastLine 2.
  long200 = ",1," + std::string(200, 'x') + "\r\n";
  const Case cases[] = {
      {"empty", "", 1, -1},
      {"one line", ",1,x\r\n", 1, 0},
      {"49 lines", fortyNine, 1, 48},
      {"50 lines", fifty, 2, 49},
      {"50 lines and Ctrl-Z", fifty + "\x1a", 2, 49},
      {"a line over 160 characters is two reads", long200 + ",2,y\r\n", 1, 2},
      {"a last line without line feed is not shown", ",1,x\r\n,2,y", 1, 0},
      {"line feeds only", ",1,x\n,2,y\n", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for the last two two-line cases above all: ",1,x\r\n,2,y" and ",1,x\n,2,y\n" are both
    // 10 bytes long and get the same time, so their stamps are equal. An index left from the first
    // would be taken for the second and give LastLine 0 instead of 1.
    SetUp();
    Load(c.nodelist);
    EXPECT_EQ(NodeIndex.NodelistPages.PageCount, c.pageCount);
    EXPECT_EQ(NodeIndex.NodelistPages.LastLine, c.lastLine);
    EXPECT_EQ(NodeIndex.NodelistPages.PageOffsets[0], 0);
  }
}

TEST_F(NodeIndexTest, PageOffsetsPointAtEvery50thLine) {
  std::string nodelist;
  std::vector<size_t> starts;
  for (int i = 0; i < 120; ++i) {
    // Taken before the line is appended, so starts[i] is the offset at which line i begins.
    starts.push_back(nodelist.size());
    nodelist += "," + std::to_string(i) + ",Node_" + std::string(size_t(i % 7), 'x') + "\r\n";
  }
  Load(nodelist);
  ASSERT_EQ(NodeIndex.NodelistPages.PageCount, 3);
  EXPECT_EQ(NodeIndex.NodelistPages.LastLine, 119);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(size_t(NodeIndex.NodelistPages.PageOffsets[k]), starts[50 * k]);
}

// 16 header bytes, one page offset of 4 bytes and no record make 20. PageCount is 1 even here,
// because the page at offset 0 opens before the first read.
TEST_F(NodeIndexTest, EmptyNodelistGivesA20ByteIndex) {
  Load("");
  EXPECT_TRUE(NodelistAvailable);
  EXPECT_EQ(NodeIndex.NodelistPages.PageCount, 1);
  EXPECT_EQ(NodeIndex.NodelistPages.PageOffsets[0], 0);
  EXPECT_EQ(NodeIndex.NodelistPages.LastLine, -1);
  EXPECT_EQ(NodeIndex.NetCount, 0);
  std::string bytes = ReadFileBytes(IndexFile());
  ASSERT_EQ(bytes.size(), 20u);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  EXPECT_EQ(GetU16(in + 8), 1);
  EXPECT_EQ(int32_t(GetU32(in + 10)), -1);
  EXPECT_EQ(GetU16(in + 14), 0);
  EXPECT_EQ(GetU32(in + 16), 0u);
}

// Puts the expected file together from the layout without the encoder under test: 16 + 4 * 1 + 18
// * 2 = 56 bytes. A change of field order or width fails here even if the program could still read
// its own files back.
TEST_F(NodeIndexTest, IndexFileIsWrittenFieldByField) {
  std::string nodelist = CrLfLines({"Zone,2,a", ",1,b", "Host,241,c"});
  WriteNodelist(nodelist);
  struct stat st;
  ASSERT_EQ(stat(dir_.File("NODELIST.001").c_str(), &st), 0);
  LoadNodeIndex();
  FileStamp stamp = MakeFileStamp(st.st_mtime, uint64_t(st.st_size));
  std::string expected;
  PutU16(expected, stamp.date);
  PutU16(expected, stamp.time);
  PutU32(expected, stamp.size);
  PutU16(expected, 1);   // PageCount
  PutU32(expected, 2);   // LastLine
  PutU16(expected, 2);   // NetCount
  PutU32(expected, 0);   // PageOffsets[0]
  PutU32(expected, 0);
  // The length has to be given, since a string built from the literal alone would end at the first
  // zero byte. Four characters and six zeros fill the 10-byte field; "2:241/" below takes six and
  // four.
  expected += std::string("2:2/\0\0\0\0\0\0", 10);
  PutU32(expected, 0);
  PutU32(expected, 2);
  expected += std::string("2:241/\0\0\0\0", 10);
  PutU32(expected, uint32_t(nodelist.find("Host")));
  EXPECT_EQ(ReadFileBytes(IndexFile()), expected);
}

// ---- Finding the nodelist

TEST_F(NodeIndexTest, PatternFindsTheNewestNodelist) {
  // The three files are one day apart. NODEDIFF.124 is the newest but does not match NODELIST.*,
  // so NODELIST.123 has to win.
  WriteNodelist(CrLfLines({"Zone,1,a"}), "NODELIST.122", 1000000000);
  WriteNodelist(CrLfLines({"Zone,2,a"}), "NODELIST.123", 1000086400);
  WriteNodelist(CrLfLines({"Zone,3,a"}), "NODEDIFF.124", 1000172800);
  LoadNodeIndex();
  EXPECT_TRUE(NodelistAvailable);
  EXPECT_EQ(NodelistFile, dir_.path + "/NODELIST.123");
  ExpectNets({{0, "2:2/"}});
}

TEST_F(NodeIndexTest, PatternPassesOverTheNewerBrokenZip) {
  WriteNodelist(CrLfLines({"Zone,1,a"}), "NODELIST.355", 1545000000);
  WriteNodelist(CrLfLines({"Zone,2,a"}), "NODELIST.362", 1545600000);
  // The explicit length of 22 keeps the zero bytes: 10 bytes that begin like a ZIP entry, then the
  // 12 characters of the name. The archive breaks off there, so it cannot be unpacked although it
  // is the newest match.
  WriteNodelist(std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00NODELIST.362", 22), "NODELIST.Z62",
                1545700000);
  ScriptKeys({Key(' ')});  // the message about the broken ZIP waits for a key
  LoadNodeIndex();
  EXPECT_TRUE(NodelistAvailable);
  EXPECT_EQ(NodelistFile, dir_.path + "/NODELIST.362");
  ExpectNets({{0, "2:2/"}});

  // With nothing but the archive there is no nodelist.
  SetUp();
  remove(dir_.File("NODELIST.355").c_str());
  remove(dir_.File("NODELIST.362").c_str());
  ScriptKeys({Key(' ')});
  LoadNodeIndex();
  EXPECT_FALSE(NodelistAvailable);
  EXPECT_EQ(NodeIndex.NetCount, 0);
}

TEST_F(NodeIndexTest, TheIndexOfAZippedNodelistCoversItsUnpackedCopy) {
  WriteNodelist(CrLfLines({"Zone,1,a"}), "NODELIST.355", 1545000000);
  WriteFileBytes(dir_.File("NODELIST.362"), CrLfLines({";A list", "Zone,2,a", "Host,24,b"}));
  // The -m option moves the file into the archive, so no plain NODELIST.362 is left to be found.
  // The quotes keep a directory name with blanks in one piece.
  ASSERT_EQ(std::system(("cd '" + dir_.path + "' && zip -q -m NODELIST.Z62 NODELIST.362 >/dev/null").c_str()), 0);
  SetModifiedTime(dir_.File("NODELIST.Z62"), 1545600000);
  LoadNodeIndex();
  EXPECT_TRUE(NodelistAvailable);
  // The path names the unpacked copy below ProgramDirectory, which keeps the archive's own file
  // name.
  EXPECT_EQ(NodelistFile, ProgramDirectory + "FLOXLIST/NODELIST.Z62");
  ExpectNets({{1, "2:2/"}, {2, "2:24/"}});
}

// The lower-case pattern still finds the file. NodelistFile takes the directory part as typed,
// backslash included, and the name as it stands on disk.
TEST_F(NodeIndexTest, DosStylePathKeepsItsDirectoryPart) {
  WriteNodelist(CrLfLines({"Zone,2,a"}), "NODELIST.123");
  NodelistPath = dir_.path + "\\nodelist.*";
  LoadNodeIndex();
  EXPECT_TRUE(NodelistAvailable);
  EXPECT_EQ(NodelistFile, dir_.path + "\\NODELIST.123");
  ExpectNets({{0, "2:2/"}});
}

// The three paths are an empty one, at which LoadNodeIndex returns at once, a directory without a
// match, and a directory that does not exist.
TEST_F(NodeIndexTest, NoNodelistLeavesEverythingEmptyAndSilent) {
  for (const std::string& path : {std::string(), dir_.path + "/NODELIST.*", dir_.path + "/NOWHERE/X"}) {
    SetUp();
    NodelistPath = path;
    // LoadNodeIndex has to empty the index before its early returns; otherwise these 7 nets of a
    // former nodelist would survive.
    NodeIndex.NetCount = 7;  // left over from an earlier load
    LoadNodeIndex();
    EXPECT_FALSE(NodelistAvailable);
    EXPECT_EQ(NodeIndex.NetCount, 0);
    EXPECT_FALSE(FileExists(IndexFile()));
    EXPECT_EQ(RowHolding(Cp437Text(kWaitMessage)), 0);
    EXPECT_STREQ(LookUpBoxName("2:2/0"), "");
  }
}

// ---- Loading, and rebuilding a stale or broken index

TEST_F(NodeIndexTest, CurrentIndexIsLoadedWithoutReadingTheNodelist) {
  Load(CrLfLines({"Zone,2,a", ",1,b", "Host,241,c"}));
  // Without a build here the absence of the note after the second load would prove nothing.
  ASSERT_TRUE(Rebuilt());
  std::string written = ReadFileBytes(IndexFile());
  ResetConsole();
  NodeIndex.NetCount = 0;
  NodelistAvailable = false;
  // Building opens the nodelist through OpenTextFile, so an unchanged count after the load shows
  // that the records came from the index file alone.
  uint64_t opened = TextFilesOpened;
  LoadNodeIndex();
  EXPECT_EQ(RowHolding(Cp437Text(kWaitMessage)), 0);
  EXPECT_EQ(TextFilesOpened, opened);
  EXPECT_TRUE(NodelistAvailable);
  ExpectNets({{0, "2:2/"}, {2, "2:241/"}});
  EXPECT_EQ(NodeIndex.NodelistPages.LastLine, 2);
  EXPECT_EQ(ReadFileBytes(IndexFile()), written);
}

// Each change is measured against the index left by the one before, and each alters one stamp
// field.
TEST_F(NodeIndexTest, ChangedStampRebuilds) {
  std::string nodelist = CrLfLines({"Zone,2,a", ",1,b"});
  Load(nodelist);
  struct Change {
    const char* name;
    std::string content;
    time_t when;
  };
  // 100 seconds are well above the two-second steps of a DOS time. A further 86400 seconds keep
  // the time of day and move the date; the last entry keeps that time and adds 12 bytes.
  const Change changes[] = {
      {"time", nodelist, 1000000100},
      {"date", nodelist, 1000000100 + 86400},
      {"size", nodelist + "Host,241,c\r\n", 1000000100 + 86400},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ResetConsole();
    WriteNodelist(change.content, "NODELIST.001", change.when);
    LoadNodeIndex();
    EXPECT_TRUE(Rebuilt());
    std::string bytes = ReadFileBytes(IndexFile());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(GetU16(in), NodeIndex.stamp.date);
    EXPECT_EQ(GetU16(in + 2), NodeIndex.stamp.time);
    EXPECT_EQ(GetU32(in + 4), change.content.size());
    // The second load shows that the new stamp was written to the file, not just held in memory.
    ResetConsole();
    LoadNodeIndex();
    EXPECT_EQ(RowHolding(Cp437Text(kWaitMessage)), 0) << "the rebuilt index is current";
  }
  ExpectNets({{0, "2:2/"}, {2, "2:241/"}});
}

// Offsets into a good index of the nodelist below: header 16, 3 pages at
// 16, 20, 24, then 2 records of 18 bytes at 28 and 46.
class HostileIndexTest : public NodeIndexTest {
 protected:
  void SetUp() override {
    NodeIndexTest::SetUp();
    for (int i = 0; i < 120; ++i) {
      if (i == 10) {
        nodelist_ += "Zone,2,Europe,x\r\n";
      } else if (i == 60) {
        nodelist_ += "Host,241,Net,x\r\n";
      } else {
        nodelist_ += "," + std::to_string(i) + ",Node,x\r\n";
      }
    }
    Load(nodelist_);
    good_ = ReadFileBytes(IndexFile());
    // If this fails, the test body does not run; the byte positions used in the cases hold for
    // this layout of 64 bytes.
    ASSERT_EQ(good_.size(), 16u + 3 * 4 + 2 * 18);
  }
  // Writes the bytes as FLOXNODE.IDX and loads; true when it was rebuilt
  // into the good index.
  bool RebuildsFrom(const std::string& bytes) {
    WriteFileBytes(IndexFile(), bytes);
    ResetConsole();
    // Keeps the count of an earlier load from satisfying the check below.
    NodeIndex.NetCount = 0;
    LoadNodeIndex();
    bool rebuilt = Rebuilt();
    // Holds whether the index was loaded or rebuilt. The nodelist and its stamp stay the same, so
    // a rebuild has to give the same bytes again.
    EXPECT_EQ(ReadFileBytes(IndexFile()), good_);
    EXPECT_EQ(NodeIndex.NetCount, 2);
    EXPECT_EQ(NodeIndex.NodelistPages.LastLine, 119);
    EXPECT_STREQ(NodeIndex.NetTable[1].net, "2:241/");
    return rebuilt;
  }
  // The good index with the 4- or 2-byte field at offset at set to value.
  std::string With32(size_t at, uint32_t value) const {
    std::string field;
    PutU32(field, value);
    return WithField(at, field);
  }
  std::string With16(size_t at, uint16_t value) const {
    std::string field;
    PutU16(field, value);
    return WithField(at, field);
  }
  // The good index with field written over its bytes from offset at.
  std::string WithField(size_t at, const std::string& field) const {
    std::string bytes = good_;
    // The field replaces as many bytes as it has, so the file length stays right and the refusal
    // has to come from the value.
    bytes.replace(at, field.size(), field);
    return bytes;
  }
  std::string nodelist_;
  std::string good_;
};

// The counterpart to the cases below: if good bytes were refused too, those cases would pass
// without testing their field.
TEST_F(HostileIndexTest, TheGoodIndexIsLoaded) { EXPECT_FALSE(RebuildsFrom(good_)); }

// The cases that alter a count to an impossible value also adjust the file length to it. The size
// check then passes, and the limit itself has to refuse the index.
TEST_F(HostileIndexTest, EveryBadFieldRebuilds) {
  const uint32_t size = uint32_t(nodelist_.size());
  const uint32_t pageOne = GetU32(reinterpret_cast<const unsigned char*>(good_.data()) + 20);
  std::string noZero = good_;
  // Record 0 begins at byte 28 and its text 4 bytes later. The ten characters fill the field and
  // leave no room for the ending zero.
  noZero.replace(28 + 4, 10, "2:2/123456");
  std::string badText = good_;
  badText.replace(28 + 4, 10, std::string("2:2x\0\0\0\0\0\0", 10));
  std::string tooManyNets = With16(14, 1001);
  // 1001 - 2 = 999 further records of 18 bytes.
  tooManyNets += std::string(18 * 999, '\0');
  std::string tooManyPages = With16(8, 801);
  // 801 - 3 = 798 further offsets, put in after the three real ones, which end at byte 28.
  tooManyPages.insert(28, std::string(4 * 798, '\x7f'));
  std::string noPages = With16(8, 0);
  // Takes out the three offsets, 12 bytes, so that a count of 0 fits the file.
  noPages.erase(16, 12);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"date", With16(0, uint16_t(GetU16(reinterpret_cast<const unsigned char*>(good_.data())) + 1))},
      {"size", With32(4, size + 1)},
      {"PageCount 0", noPages},
      {"PageCount 801 over the offsets of 3 pages", tooManyPages},
      {"PageCount not fitting the file", With16(8, 2)},
      {"NetCount above 1000", tooManyNets},
      {"NetCount not fitting the file", With16(14, 3)},
      {"LastLine beyond the pages", With32(10, 150)},
      {"LastLine before the last page", With32(10, 98)},
      {"LastLine below -1", With32(10, uint32_t(-2))},
      {"first offset not 0", With32(16, 1)},
      {"offsets not rising", With32(24, 0)},
      {"offset beyond the nodelist", With32(24, size + 1)},
      {"negative offset", With32(20, 0x80000000u)},
      {"record line beyond LastLine + 1", With32(46, 121)},
      {"record lines not rising", With32(46, 10)},
      {"negative record line", With32(28, uint32_t(-1))},
      {"record offset beyond the nodelist", With32(46 + 14, size)},
      {"record offsets not rising", With32(46 + 14, 0)},
      {"record offset outside its page", With32(28 + 14, pageOne)},
      {"net text without its zero byte", noZero},
      {"net text of another form", badText},
      {"one byte more", good_ + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(RebuildsFrom(c.bytes));
  }
}

// Below 16 bytes the header is incomplete. From 16 on, the two counts call for exactly 64 bytes,
// so each shorter file is refused before any offset or record is read.
TEST_F(HostileIndexTest, TruncatedAtEveryLengthRebuilds) {
  for (size_t length = 0; length < good_.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_TRUE(RebuildsFrom(good_.substr(0, length)));
  }
}

// A directory in the place of the index can neither be read as one nor replaced by a file. The
// build therefore runs, reports the failed write and waits for the scripted key, and the index in
// memory stays whole.
TEST_F(HostileIndexTest, IndexThatIsADirectoryIsRebuiltInMemory) {
  ASSERT_EQ(remove(IndexFile().c_str()), 0);
  ASSERT_EQ(mkdir(IndexFile().c_str(), 0755), 0);
  ResetConsole();
  NodeIndex.NetCount = 0;
  ScriptKeys({Key(' ')});
  LoadNodeIndex();
  EXPECT_NE(RowHolding(Cp437Text(kWaitMessage)), 0);
  EXPECT_NE(RowHolding(Cp437Text("Fehler beim Öffnen von FLOXNODE.IDX")), 0);
  EXPECT_EQ(NodeIndex.NetCount, 2);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

// ---- Failures while building

TEST_F(NodeIndexTest, IndexThatCannotBeCreatedIsReportedAndTheMemoryIndexServes) {
  // A plain file used as a directory makes the creation fail whatever rights the user running the
  // test has.
  WriteFileBytes(dir_.File("PLAIN"), "x");
  ProgramDirectory = dir_.File("PLAIN") + "/";
  ScriptKeys({Key('x')});
  Load(CrLfLines({"Zone,2,a", "Host,241,b", ",12,Example_Box,c"}));
  EXPECT_NE(RowHolding(Cp437Text(kWaitMessage)), 0);
  int row = RowHolding(Cp437Text("Fehler beim Öffnen von FLOXNODE.IDX"));
  ASSERT_NE(row, 0);
  EXPECT_EQ(ScreenAttribute(row, 1), 12);
  EXPECT_EQ(RowHolding(Cp437Text("Weiter mit Taste...")), row + 1);
  EXPECT_EQ(ScriptedKeysLeft(), 0u) << "waits for a key";
  EXPECT_TRUE(NodelistAvailable);
  ExpectNets({{0, "2:2/"}, {1, "2:241/"}});
  // The lookup works from the index in memory, as no file could be written; the underscore of the
  // nodelist is shown as a blank.
  EXPECT_STREQ(LookUpBoxName("2:241/12"), "         Example Box");
}

// The first load fills the index, so the empty values at the end show that BuildNodeIndex cleared
// it before it tried to open the file.
TEST_F(NodeIndexTest, NodelistThatCannotBeOpenedGivesAnEmptyIndex) {
  Load(CrLfLines({"Zone,2,a", ",1,b"}));
  ResetConsole();
  // Set by hand and followed by BuildNodeIndex directly, because LoadNodeIndex would search again
  // and find NODELIST.001.
  NodelistFile = dir_.File("GONE.001");
  ScriptKeys({Key('x')});
  BuildNodeIndex();
  EXPECT_NE(RowHolding(Cp437Text("Fehler beim Öffnen von GONE.001")), 0);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(NodeIndex.NodelistPages.PageCount, 1);
  EXPECT_EQ(NodeIndex.NodelistPages.LastLine, -1);
  EXPECT_EQ(NodeIndex.NetCount, 0);
}

TEST_F(NodeIndexTest, WaitMessageStandsInRow8InLightGrey) {
  Load(CrLfLines({"Zone,2,a"}));
  std::string row = ScreenRowText(8);
  // Compares just the start of the row, since the row text may go on after the note.
  EXPECT_EQ(row.substr(0, strlen(Cp437Text(kWaitMessage))), Cp437Text(kWaitMessage));
  EXPECT_EQ(ScreenAttribute(8, 1), 7);
  EXPECT_EQ(ScreenCursorRow(), 25);
  EXPECT_EQ(ScreenCursorColumn(), 1);
}

// ---- The limits: 65535 pages and 1000 nets

TEST_F(NodeIndexTest, PageLimit) {
  // 65535 pages of 50 lines are 3,276,750 lines. Exactly that many fit without a message; one more
  // brings the message and leaves PageCount and LastLine as they were. 41000 lines give 41000 / 50
  // + 1 = 821 pages.
  struct Case {
    int lines;
    bool message;
    uint16_t pageCount;
    int32_t lastLine;
  };
  const Case cases[] = {{39950, false, 800, 39949},          {39951, false, 800, 39950},
                        {41000, false, 821, 40999},          {3276750, false, 65535, 3276749},
                        {3276751, true, 65535, 3276749}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    SetUp();
    std::string nodelist = "Zone,2,a\r\n";
    nodelist.reserve(size_t(c.lines) * 6);
    for (int i = 1; i < c.lines; ++i) nodelist += ",1,x\r\n";
    // Only a case with a message gets a key. The check for keys left over then fails if the
    // message did not wait.
    if (c.message) ScriptKeys({Key('x')});
    Load(nodelist);
    EXPECT_EQ(RowHolding(Cp437Text("Zu viele Einträge!")) != 0, c.message);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(NodeIndex.NodelistPages.PageCount, c.pageCount);
    EXPECT_EQ(NodeIndex.NodelistPages.LastLine, c.lastLine);
    EXPECT_EQ(NodeIndex.NodelistPages.PageOffsets.back(), 10 + 6 * (50 * (c.pageCount - 1) - 1));
    ResetConsole();
    LoadNodeIndex();
    EXPECT_EQ(RowHolding(Cp437Text(kWaitMessage)), 0) << "the index is written and used like a complete one";
    EXPECT_EQ(NodeIndex.NodelistPages.LastLine, c.lastLine);
  }
}

// FLOXNODE.IDX as an earlier version wrote it for a longer nodelist: cut
// after 800 pages, current by its stamp. The nodelist goes on after it, so
// the index is built anew, whole.
TEST_F(NodeIndexTest, AnIndexCutAt800PagesByAnEarlierVersionIsBuiltAnew) {
  std::string nodelist = "Zone,2,a\r\n";
  for (int i = 1; i < 41000; ++i) nodelist += ",1,x\r\n";
  WriteNodelist(nodelist);
  FoundFile found;
  // The stamp is taken from the nodelist just written, so the index below is current and fits in
  // every field. What remains to refuse it is that the nodelist goes on after page 800.
  ASSERT_TRUE(FindFirstFile(dir_.File("NODELIST.001"), found));
  std::string old;
  PutU16(old, found.stamp.date);
  PutU16(old, found.stamp.time);
  PutU32(old, found.stamp.size);
  PutU16(old, 800);
  PutU32(old, 39949);
  PutU16(old, 1);
  // Page 0 is set apart because the formula counts from the 10-byte first line and would give 10 -
  // 6 = 4 for it.
  for (int k = 0; k < 800; ++k) PutU32(old, k == 0 ? 0 : uint32_t(10 + 6 * (50 * k - 1)));
  PutU32(old, 0);
  old.append("2:2/\0\0\0\0\0\0", 10);
  PutU32(old, 0);
  WriteFileBytes(IndexFile(), old);
  LoadNodeIndex();
  EXPECT_TRUE(Rebuilt());
  EXPECT_EQ(NodeIndex.NodelistPages.LastLine, 40999);
  EXPECT_EQ(NodeIndex.NodelistPages.PageCount, 821);
  EXPECT_NE(ReadFileBytes(IndexFile()), old);
}

// Nets whose lines lie past line 39,950 are recorded like the first ones, in
// the index file too, and their nodes have their names.
TEST_F(NodeIndexTest, NetsOfALongNodelist) {
  std::string nodelist = "Zone,2,Europe,x\r\n";
  std::vector<ExpectedNet> nets = {{0, "2:2/"}};
  std::vector<std::string> texts;
  int line = 1;
  for (int net = 100; line < 60000; ++net) {
    texts.push_back("2:" + std::to_string(net) + "/");
    // The text stays null for now: texts still grows, and moving its strings would leave pointers
    // taken here dangling.
    nets.push_back({line, nullptr});
    nodelist += "Host," + std::to_string(net) + ",Net_" + std::to_string(net) + ",x\r\n";
    ++line;
    for (int node = 1; node <= 999; ++node, ++line) {
      nodelist += "," + std::to_string(node) + ",Box_" + std::to_string(net) + "_" +
                  std::to_string(node) + ",x\r\n";
    }
  }
  // Now texts no longer changes. nets[0] is the zone with its literal text, so the hosts are
  // shifted by one.
  for (size_t i = 1; i < nets.size(); ++i) nets[i].text = texts[i - 1].c_str();
  Load(nodelist);
  EXPECT_EQ(RowHolding(Cp437Text("Zu viele Einträge!")), 0);
  EXPECT_EQ(NodeIndex.NodelistPages.LastLine, line - 1);
  ExpectNets(nets);
  EXPECT_STREQ(LookUpBoxName("2:159/999"), "         Box 159 999");  // the last line
  EXPECT_STREQ(LookUpBoxName("2:140/1"), "         Box 140 1");      // line 40,002
  // Node 0 is the net's own Host line.
  EXPECT_STREQ(LookUpBoxName("2:139/0"), "Host     Net 139");        // line 39,001
  ResetConsole();
  LoadNodeIndex();
  EXPECT_EQ(RowHolding(Cp437Text(kWaitMessage)), 0);
  ExpectNets(nets);
  EXPECT_STREQ(LookUpBoxName("2:159/998"), "         Box 159 998");
}

TEST_F(NodeIndexTest, NetTableNeverOverflows) {
  std::string nodelist;
  for (int net = 1; net <= 1002; ++net) nodelist += "Host," + std::to_string(net) + ",n\r\n,1,x\r\n";
  ScriptKeys({Key('x')});
  Load(nodelist);
  EXPECT_NE(RowHolding(Cp437Text("Zu viele Einträge!")), 0);
  EXPECT_EQ(NodeIndex.NetCount, 1000);
  EXPECT_STREQ(NodeIndex.NetTable[999].net, "0:1000/");
  // The index ends before the first net it could not record.
  EXPECT_EQ(NodeIndex.NodelistPages.LastLine, 1999);
  EXPECT_STREQ(LookUpBoxName("0:1000/1"), "         x");
  // The lookup in the last recorded net stops at the next net's line.
  EXPECT_STREQ(LookUpBoxName("0:1000/1001"), "");
  ResetConsole();
  // No key is scripted here: the shortened index is accepted like a complete one, without the
  // note.
  LoadNodeIndex();
  EXPECT_EQ(RowHolding(Cp437Text(kWaitMessage)), 0);
  EXPECT_EQ(NodeIndex.NetCount, 1000);
}

// ---- Real nodelists

struct ScannedNodelist {
  int64_t reads = 0;          // reads of at most 160 characters
  bool endsWithLineFeed = true;
  std::vector<std::string> nets;   // "zone:net/" per net line, in order
  // Runs parallel to nets: entry i of both belongs to the same line.
  std::vector<size_t> netOffsets;
};

// An independent count: lines split at LF, CR dropped, Ctrl-Z ends the text.
ScannedNodelist ScanNodelist(const std::string& bytes) {
  ScannedNodelist scan;
  // Without a Ctrl-Z find gives npos, and substr then takes the whole text.
  std::string text = bytes.substr(0, bytes.find('\x1a'));
  size_t start = 0;
  long zone = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    bool feed = end != std::string::npos;
    if (!feed) end = text.size();
    std::string line = text.substr(start, end - start);
    std::string chars;
    for (char c : line) {
      if (c != '\r') chars += c;
    }
    // The line feed counts toward the 160 characters of a read, the carriage return does not. An
    // empty line thus has length 1 and still costs a read.
    size_t length = chars.size() + (feed ? 1 : 0);
    // Rounds up: 160 characters give 319 / 160 = 1 read, 161 give 320 / 160 = 2.
    scan.reads += int64_t((length + 159) / 160);
    std::string upper;
    // toupper is undefined for negative values, which a plain char above 127 can have; hence the
    // cast.
    for (char c : chars) upper += char(toupper(static_cast<unsigned char>(c)));
    for (const char* keyword : {"ZONE,", "REGION,", "HOST,"}) {
      if (upper.rfind(keyword, 0) != 0) continue;
      // Takes the leading digits and throws when there are none, so the scan suits nodelists whose
      // net lines carry proper numbers.
      long number = std::stol(chars.substr(strlen(keyword)));
      if (keyword[0] == 'Z') zone = number;
      scan.nets.push_back(std::to_string(zone) + ":" + std::to_string(number) + "/");
      scan.netOffsets.push_back(start);
    }
    scan.endsWithLineFeed = feed;
    // Without a line feed end is the text size, so start passes it and the loop ends.
    start = end + 1;
  }
  return scan;
}

TEST_F(NodeIndexTest, RealNodelists) {
  bool any = false;
  for (const char* name : {"NODELIST.362", "NODELIST.003-LF", "NODELIST.122",
                           "NODELIST.067-Z2DAILY-2025", "RETROX.070"}) {
    std::string path = SamplePath(std::string("nodelist/") + name);
    if (path.empty()) continue;
    any = true;
    SCOPED_TRACE(name);
    SetUp();
    std::string bytes = ReadFileBytes(path);
    ScannedNodelist scan = ScanNodelist(bytes);
    // Stored under a name that matches NODELIST.*, since some samples are called otherwise.
    Load(bytes, "NODELIST.001");
    ASSERT_EQ(NodeIndex.NetCount, scan.nets.size());
    for (size_t i = 0; i < scan.nets.size(); ++i) {
      ASSERT_STREQ(NodeIndex.NetTable[i].net, scan.nets[i].c_str()) << i;
      ASSERT_EQ(size_t(NodeIndex.NetTable[i].offset), scan.netOffsets[i]) << i;
    }
    // Every line ends with a line feed (then one more read finds nothing).
    ASSERT_TRUE(scan.endsWithLineFeed);
    // The scan leaves out the final read that finds the end, so the program makes scan.reads + 1
    // of them, and less 2 that is scan.reads - 1. That final read has the number scan.reads and
    // lies on page scan.reads / 50, hence the + 1 for the count below.
    EXPECT_EQ(NodeIndex.NodelistPages.LastLine, scan.reads - 1);
    EXPECT_EQ(NodeIndex.NodelistPages.PageCount, scan.reads / 50 + 1);
    ResetConsole();
    LoadNodeIndex();
    EXPECT_EQ(RowHolding(Cp437Text(kWaitMessage)), 0);
    EXPECT_EQ(NodeIndex.NetCount, scan.nets.size());
  }
  if (!any) END_WITHOUT_SAMPLES();
}

// A plain TEST, because the NodeIndexTest fixture would already hold an EmptyNodeIndex of its own.
TEST(NodeIndexFixture, EmptyNodeIndexHasATableOfItsOwn) {
  // A leftover count, which the constructor has to clear.
  NodeIndex.NetCount = 7;
  {
    EmptyNodeIndex index;
    EXPECT_EQ(NodeIndex.NetCount, 0);
    ASSERT_EQ(NodeIndex.NetTable, index.table.get());
    NodeIndex.NetTable[kMaxNetRecords - 1].line = 5;  // the whole table is there
    EXPECT_EQ(index.table[kMaxNetRecords - 1].line, 5);
    NodeIndex.NetCount = 1;
  }
  EXPECT_EQ(NodeIndex.NetTable, nullptr) << "left pointing into the freed table";
  EXPECT_EQ(NodeIndex.NetCount, 0);
}

}  // namespace
