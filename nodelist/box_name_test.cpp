/*
 * Looks up node names by address text in a small handmade nodelist and in real samples, and
 * compares them with fixed texts or with a separate scan of the same bytes. Each test first calls
 * Load, which writes a nodelist and has its index made, since the lookups work from the global
 * NodeIndex. Most cases run both ways: with each lookup opening its own nodelist, and between
 * BeginBoxNameLookups and EndBoxNameLookups with one held open. TextFilesOpened and TextLinesRead
 * are running counters, so tests take their value beforehand and check the difference.
 */
#include "nodelist/box_name.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/key_source.h"
#include "nodelist/node_index.h"
#include "nodelist/node_index_fixture.h"

namespace {

class BoxNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir_.path);
    NoNodelistYet(dir_.path + "/NODELIST.*");
  }
  // Can be called repeatedly in one test, as the loops over block fills and samples do. The last
  // content written is then the one indexed.
  void Load(const std::string& content) {
    // Goes before LoadNodeIndex, so that no index file left by an earlier Load in the same
    // directory can stand in for one made from the new content.
    remove(dir_.File("FLOXNODE.IDX").c_str());
    // The name has to fit the pattern NODELIST.* that SetUp hands to NoNodelistYet.
    WriteFileBytes(dir_.File("NODELIST.001"), content);
    LoadNodeIndex();
    ASSERT_TRUE(NodelistAvailable);
  }
  TempDir dir_;
  EmptyNodeIndex index_;
};

// Number 31 stands only on a line led by a semicolon and on one led by a blank, so finding it
// would mean such lines are not skipped. Net 246 is listed twice, with node 77 only in the second
// listing. Net 300 comes last and so has no following net to bound it.
const std::string kNodelist = CrLfLines({
    ";A header",
    "Zone,2,Europe,Brussels,Sysop,32-1-2,9600,CM",
    "Host,246,Net_246_Host,Town,Sysop,49-1-2,9600,CM",
    ",12,Example_Box,Town,Sysop,49-1-3,9600",
    "Hub,30,Hub_Thirty,Town,Sysop,49-1-4,9600",
    ";S ,31,Commented_Out,Town",
    " ,31,Leading_Blank,Town",
    ",32,A_System_Name_Of_More_Than_Thirty_Characters,Town",
    ",33,Name_Without_Comma",
    ",34",
    "Pvt,35,Private_Box,Town,Sysop,-Unpublished-,9600",
    "Downxyz,37,Long_Keyword,Town",
    ",36,Last_Of_246,Town,Sysop,49-1-5,9600",
    "Host,247,Net_247,Town,Sysop,49-2-1,9600",
    ",1,First_Of_247,Town,Sysop,49-2-2,9600",
    "Host,246,Second_Listing,Town,Sysop,49-3-1,9600",
    ",77,Only_In_Second_Listing,Town",
    "Host,300,Last_Net,Town,Sysop,49-4-1,9600",
    ",1,Node_Of_The_Last_Net,Town",
});

struct Case {
  const char* address;
  const char* name;
};

// An expected name is the keyword cut to 6 characters and padded to 9 columns, then at most 30
// characters of the name: "Downxyz" becomes "Downxy" and three blanks. Node 34 has no name field
// and still gives the nine blanks, unlike a node not found, which gives an empty text. Numbers are
// compared as text, so 012 is not 12, and nets are compared whole, so "2:24/" does not match
// "2:246/". The node 1234567 has 7 characters, one over the limit, and is refused before any net
// is searched.
const Case kCases[] = {
    {"2:246/12", "         Example Box"},
    {"2:246/0", "Host     Net 246 Host"},
    {"2:246/30", "Hub      Hub Thirty"},
    {"2:999/1", ""},
    {"2:2/0", "Zone     Europe"},
    {"2:246/31", ""},                                     // comment and blank-led lines
    {"2:246/32", "         A System Name Of More Than Thi"},  // cut to 30
    {"2:246/33", "         Name Without Comma"},
    {"2:246/34", "         "},
    {"2:246/35", "Pvt      Private Box"},
    {"2:246/37", "Downxy   Long Keyword"},
    {"2:246/36", "         Last Of 246"},  // the line right before the next Host
    {"2:247/1", "         First Of 247"},
    {"2:247/0", "Host     Net 247"},
    {"2:300/1", "         Node Of The Last Net"},
    {"2:246/77", ""},  // only the first listing of a net is searched
    {"2:246/12.1", ""},
    {"2:246/012", ""},
    {"2:246/1234567", ""},
    {"2:246/", ""},
    {"2:246", ""},
    {"2:24/12", ""},
    {"12:246/12", ""},
    {"", ""},
};

TEST_F(BoxNameTest, Examples) {
  Load(kNodelist);
  int descriptors = OpenDescriptors();
  for (const Case& c : kCases) {
    EXPECT_STREQ(LookUpBoxName(c.address), c.name) << c.address;
  }
  EXPECT_EQ(OpenDescriptors(), descriptors) << "the nodelist is closed on every way out";
}

TEST_F(BoxNameTest, HeldNodelistGivesTheSameNamesAndOpensOnce) {
  Load(kNodelist);
  for (size_t blockBytes : {size_t(0), size_t(7)}) {  // tiny blocks: borders inside lines
    SCOPED_TRACE(blockBytes);
    SetTextBlockSize(blockBytes);
    int descriptors = OpenDescriptors();
    uint64_t opened = TextFilesOpened;
    BeginBoxNameLookups();
    EXPECT_EQ(OpenDescriptors(), descriptors + 1);
    // Twice over, forwards and backwards, so the lookups seek both ways.
    for (int round = 0; round < 2; ++round) {
      for (const Case& c : kCases) EXPECT_STREQ(LookUpBoxName(c.address), c.name) << c.address;
      // The test looks at i before lowering it, so the body sees the last index down to 0 and the
      // unsigned i ends the loop without another pass. With 24 cases, two directions and two
      // rounds, 96 lookups share the one opening.
      for (size_t i = std::size(kCases); i-- > 0;) {
        EXPECT_STREQ(LookUpBoxName(kCases[i].address), kCases[i].name) << kCases[i].address;
      }
    }
    EXPECT_EQ(TextFilesOpened - opened, 1u) << "one opening for every lookup in between";
    EndBoxNameLookups();
    SetTextBlockSize(0);
    EXPECT_EQ(OpenDescriptors(), descriptors) << "no file stays open after the lookups";
    opened = TextFilesOpened;
    // EndBoxNameLookups has cleared what the held reader was opened for, so this lookup goes back
    // to its own reader and closes it again.
    EXPECT_STREQ(LookUpBoxName("2:246/12"), "         Example Box");
    EXPECT_EQ(TextFilesOpened - opened, 1u) << "afterwards a lookup opens its own";
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
}

TEST_F(BoxNameTest, HeldAndOwnLookupsAgreeOnAnOddNetTable) {
  Load(kNodelist);
  // The first Host 246 record loses its zero byte (all 10 bytes used): no
  // address can match it, so both ways go on to the second listing of 246.
  ASSERT_STREQ(NodeIndex.NetTable[1].net, "2:246/");
  // With all ten bytes filled, the bounded length in NetText comes to 10, one over the 9 allowed,
  // and the record is passed over.
  std::memcpy(NodeIndex.NetTable[1].net, "2:246/ABCD", 10);
  std::vector<std::string> own;
  // Each result is copied into a string, because every lookup overwrites the one static field. The
  // names are not checked against kCases here: with the first listing of 246 out of reach, its
  // nodes come out differently.
  for (const Case& c : kCases) own.push_back(LookUpBoxName(c.address));
  EXPECT_EQ(std::string(LookUpBoxName("2:246/77")), "         Only In Second Listing");
  BeginBoxNameLookups();
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(LookUpBoxName(kCases[i].address), own[i]) << kCases[i].address;
  }
  EXPECT_EQ(std::string(LookUpBoxName("2:246/77")), "         Only In Second Listing");
  // This text equals the ten bytes of the damaged record, yet it must not match them.
  EXPECT_EQ(std::string(LookUpBoxName("2:246/ABCD")), "");
  EndBoxNameLookups();
}

TEST_F(BoxNameTest, HeldLookupsWithoutANodelist) {
  Load(kNodelist);
  int descriptors = OpenDescriptors();
  NodelistAvailable = false;
  // With NodelistAvailable false it returns before opening anything, so the descriptor count stays
  // the same.
  BeginBoxNameLookups();
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_STREQ(LookUpBoxName("2:246/12"), "");
  EndBoxNameLookups();
  NodelistAvailable = true;
  // The nodelist vanished after the index was loaded: nothing is held, every
  // lookup tries on its own and finds nothing.
  ASSERT_EQ(remove(dir_.File("NODELIST.001").c_str()), 0);
  BeginBoxNameLookups();
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_STREQ(LookUpBoxName("2:246/12"), "");
  EXPECT_STREQ(LookUpBoxName("2:247/0"), "");
  EndBoxNameLookups();
  EndBoxNameLookups();  // harmless twice
  EXPECT_EQ(OpenDescriptors(), descriptors);
  // Begun twice: the second opening replaces the first.
  WriteFileBytes(dir_.File("NODELIST.001"), kNodelist);
  BeginBoxNameLookups();
  // It ends the first run before opening again, which is why only one more descriptor is open than
  // at the start.
  BeginBoxNameLookups();
  EXPECT_EQ(OpenDescriptors(), descriptors + 1);
  EXPECT_STREQ(LookUpBoxName("2:246/12"), "         Example Box");
  EndBoxNameLookups();
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(BoxNameTest, ReadsOnlyTheLinesOfTheNet) {
  Load(kNodelist);
  uint64_t opened = TextFilesOpened;
  uint64_t lines = TextLinesRead;
  EXPECT_STREQ(LookUpBoxName("2:247/1"), "         First Of 247");
  EXPECT_EQ(TextFilesOpened - opened, 1u);
  EXPECT_EQ(TextLinesRead - lines, 2u) << "the Host line and the node's line";
  lines = TextLinesRead;
  EXPECT_STREQ(LookUpBoxName("2:246/99"), "");
  // Comment lines and blank-led lines count too, since they are read before they are skipped. The
  // last line of net 246 ends exactly at the net's end and still belongs to it, so it takes the
  // read of the next Host line to pass that end and stop.
  EXPECT_EQ(TextLinesRead - lines, 12u) << "the Host line, its 10 lines and the next Host line";
  lines = TextLinesRead;
  EXPECT_STREQ(LookUpBoxName("2:998/99"), "");
  EXPECT_EQ(TextLinesRead, lines) << "an unknown net reads nothing";
}

TEST_F(BoxNameTest, LastNetEnds30000BytesAfterItsFirstLine) {
  // The node line ends at 30000 + extra bytes after the Host line's start.
  for (int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    std::string nodelist = ";A header\r\n";
    size_t start = nodelist.size();
    nodelist += "Host,300,Last_Net,Town\r\n";
    const std::string node = ",5,Inside,Town\r\n";
    // The filler needed to put the end of the node line exactly 30000 + extra bytes after start.
    // With extra 0 that is 11 + 30000 - 16 - 35 = 29960 bytes: 11 for the header, 16 for the node
    // line, 35 for the header and Host line already there.
    size_t fill = start + 30000 + size_t(extra) - node.size() - nodelist.size();
    while (fill > 0) {
      size_t length = fill > 100 ? 100 : fill;
      // A filler line needs at least 3 bytes, for its semicolon, CR and LF, so a rest of 1 or 2
      // could not be filled. Taking 3 less leaves enough: 101 is split into 97 and 4, not 100 and
      // 1.
      if (fill - length > 0 && fill - length < 3) length -= 3;
      nodelist += ";" + std::string(length - 3, 'x') + "\r\n";
      fill -= length;
    }
    nodelist += node;
    ASSERT_EQ(nodelist.size(), start + 30000 + size_t(extra));
    nodelist += ",6,Beyond,Town\r\n";
    Load(nodelist);
    EXPECT_STREQ(LookUpBoxName("2:300/5"), "");  // no zone line: the net is 0:300/
    // With extra 0 the read ends exactly at the net's end and counts; one byte further and the
    // line is no longer the net's.
    EXPECT_STREQ(LookUpBoxName("0:300/5"), extra == 0 ? "         Inside" : "");
    EXPECT_STREQ(LookUpBoxName("0:300/6"), "");
  }
}

TEST_F(BoxNameTest, NoNodelistNoName) {
  Load(kNodelist);
  NodelistAvailable = false;
  EXPECT_STREQ(LookUpBoxName("2:246/12"), "");
  NodelistAvailable = true;
  ASSERT_EQ(remove(dir_.File("NODELIST.001").c_str()), 0);
  int descriptors = OpenDescriptors();
  // The index is still loaded, so the net is found and it is the opening that fails. The name
  // stays empty and no descriptor is left behind.
  EXPECT_STREQ(LookUpBoxName("2:246/12"), "");
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(BoxNameTest, NodelistShorterThanItsIndex) {
  Load(kNodelist);
  // The nodelist shrinks during the run; the index still has the old offsets.
  WriteFileBytes(dir_.File("NODELIST.001"), CrLfLines({";A header", "Zone,2,Europe"}));
  EXPECT_STREQ(LookUpBoxName("2:300/1"), "");
  // Node 0 takes the line at the net's offset without comparing its number, and the Zone line kept
  // its place behind the unchanged header.
  EXPECT_STREQ(LookUpBoxName("2:2/0"), "Zone     Europe");
}

// ---- Real nodelists

struct KnownNode {
  std::string address;
  std::string name;  // as the lookup gives it
};

// An independent reading of a real nodelist: for each net (first listing
// only) the names of its nodes in order, as the lookup shows them.
std::map<std::string, std::vector<KnownNode>> ScanNets(const std::string& bytes,
                                                       std::vector<std::string>& order) {
  std::map<std::string, std::vector<KnownNode>> nets;
  // The text ends at the first Ctrl-Z; without one, find gives npos and substr keeps all the
  // bytes.
  std::string text = bytes.substr(0, bytes.find('\x1a'));
  // Zone 0 holds until the first Zone line, matching the net text 0:300/ that a nodelist without a
  // Zone line gets.
  std::string zone = "0", current;
  // Starts false so that lines before the first net line are left out.
  bool firstListing = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a line feed ends with the text; start then lies past the size and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == ' ') continue;
    std::vector<std::string> fields;
    size_t from = 0;
    // Only keyword, number and name are needed, so what follows the third comma is never split.
    for (int i = 0; i < 3; ++i) {
      size_t comma = line.find(',', from);
      fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    // Lines without a name field are left out of the comparison, though a lookup would give their
    // keyword columns alone.
    if (fields.size() < 3) continue;
    std::string keyword = fields[0];
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 127 may have.
    for (char& c : keyword) c = char(toupper(static_cast<unsigned char>(c)));
    bool netLine = keyword == "ZONE" || keyword == "REGION" || keyword == "HOST";
    if (keyword == "ZONE") zone = fields[1];
    if (netLine) {
      current = zone + ":" + fields[1] + "/";
      // Must be asked before the push_back below, which creates the entry for the net line itself.
      // A later listing of the same net then finds it there, and its lines are skipped.
      firstListing = nets.count(current) == 0;
      if (firstListing) order.push_back(current);
    }
    if (!firstListing) continue;
    std::string name = fields[0].substr(0, 6);
    name.resize(9, ' ');
    // Nine keyword columns and 30 characters make the 39 that a lookup gives at most.
    for (char c : fields[2].substr(0, 30)) name += c == '_' ? ' ' : c;
    nets[current].push_back({current + (netLine ? "0" : fields[1]), name});
  }
  return nets;
}

TEST_F(BoxNameTest, RealNodelists) {
  bool any = false;
  for (const char* sample : {"NODELIST.362", "NODELIST.122", "NODELIST.067-Z2DAILY-2025"}) {
    std::string path = SamplePath(std::string("nodelist/") + sample);
    if (path.empty()) continue;
    any = true;
    SCOPED_TRACE(sample);
    std::string bytes = ReadFileBytes(path);
    Load(bytes);
    std::vector<std::string> order;
    auto nets = ScanNets(bytes, order);
    // Also keeps order.size() - 2 below from wrapping around, and the five chosen nets apart.
    ASSERT_GT(order.size(), 10u);
    // Nets at the start, in the middle and at the end, with the first node,
    // the last node and a node in the middle of each.
    std::vector<KnownNode> chosen;
    for (size_t n : {size_t(0), size_t(1), order.size() / 2, order.size() - 2, order.size() - 1}) {
      const std::vector<KnownNode>& nodes = nets[order[n]];
      // Every net holds at least its own net line, so nodes.size() - 1 cannot wrap. In a net of
      // one node, index 1 is dropped by the check below and node 0 is simply chosen three times.
      for (size_t k : {size_t(0), size_t(1), nodes.size() / 2, nodes.size() - 1}) {
        if (k < nodes.size()) chosen.push_back(nodes[k]);
      }
    }
    for (const KnownNode& node : chosen) {
      EXPECT_EQ(LookUpBoxName(node.address.c_str()), node.name) << node.address;
    }
    // The same through the held nodelist, as the start-up looks them up.
    BeginBoxNameLookups();
    for (const KnownNode& node : chosen) {
      EXPECT_EQ(LookUpBoxName(node.address.c_str()), node.name) << node.address << ", held";
    }
    EndBoxNameLookups();
  }
  // Ends this way only when not one sample was found; a single one is enough for the test to
  // count.
  if (!any) END_WITHOUT_SAMPLES();
}

TEST_F(BoxNameTest, HeldAndOwnLookupsAgreeOnAWholeRealNodelist) {
  std::string path = SamplePath("nodelist/NODELIST.362");
  if (path.empty()) END_WITHOUT_SAMPLES();
  std::string bytes = ReadFileBytes(path);
  Load(bytes);
  std::vector<std::string> order;
  auto nets = ScanNets(bytes, order);
  // Every 7th node of the whole nodelist, in a jumping order (from the ends
  // towards the middle), plus nodes that are not there.
  std::vector<std::string> all;
  for (const std::string& net : order) {
    for (const KnownNode& node : nets[net]) all.push_back(node.address);
  }
  std::vector<std::string> addresses;
  for (size_t i = 0, j = all.size() - 1; i < j; i += 7, j -= 7) {
    addresses.push_back(all[i]);
    addresses.push_back(all[j]);
    // A digit appended to a real address mostly names no node, but may hit one by chance or grow
    // past 6 characters. The two ways of lookup only have to agree, whatever comes out.
    addresses.push_back(all[i] + "9");
  }
  std::vector<std::string> own;
  for (const std::string& address : addresses) own.push_back(LookUpBoxName(address.c_str()));
  // Taken after the first pass, whose lookups open the nodelist themselves and must not be
  // counted.
  uint64_t opened = TextFilesOpened;
  BeginBoxNameLookups();
  // Differences are counted and checked once at the end, not reported address by address.
  size_t differ = 0;
  size_t named = 0;
  for (size_t i = 0; i < addresses.size(); ++i) {
    std::string held = LookUpBoxName(addresses[i].c_str());
    if (held != own[i]) ++differ;
    if (!held.empty()) ++named;
  }
  EndBoxNameLookups();
  EXPECT_EQ(TextFilesOpened - opened, 1u);
  EXPECT_EQ(differ, 0u);
  // Two of every three addresses come from the scan, so well over half should have a name. Without
  // this check, two passes that found nothing would agree as well.
  EXPECT_GT(named, addresses.size() / 2);
}

TEST_F(BoxNameTest, KnownNodesOfNodelist362) {
  std::string path = SamplePath("nodelist/NODELIST.362");
  if (path.empty()) END_WITHOUT_SAMPLES();
  Load(ReadFileBytes(path));
  // Net 2410 is listed in zone 1 (Detroit) and in zone 2 (Berlin).
  EXPECT_STREQ(LookUpBoxName("1:2410/0"), "Host     detroit / wayne county");
  EXPECT_STREQ(LookUpBoxName("1:2410/10"), "         NEC 2410");
  EXPECT_STREQ(LookUpBoxName("1:2410/1000"), "Hub      REDFORD");
  EXPECT_STREQ(LookUpBoxName("2:2410/1"), "         NC");
  EXPECT_STREQ(LookUpBoxName("2:2410/100"), "Hub      Public Domain Kiste 1");
  EXPECT_STREQ(LookUpBoxName("1:1/0"), "Zone     North America");
  // The zone is part of the net text, so net 2410 of another zone must not answer for this one.
  EXPECT_STREQ(LookUpBoxName("3:2410/1"), "");
}

}  // namespace
