#include "nodelist/node_line.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/key_source.h"
#include "nodelist/node_index.h"
#include "nodelist/node_index_fixture.h"

namespace {

struct Net {
  int32_t line;
  const char* text;
};

// A NodeRow built from its parts, for comparison: address from 0, keyword
// from 13, the slots from 22, 80, 122 and 164, the filelist name from 67.
std::string DataRow(const std::string& address, const std::string& keyword,
                    const std::vector<std::string>& slots, const std::string& fileList = "") {
  std::string row(206, ' ');
  row.replace(0, address.size(), address);
  row.replace(13, keyword.size(), keyword);
  const size_t columns[4] = {22, 80, 122, 164};
  for (size_t i = 0; i < 4; ++i) row.replace(columns[i], slots[i].size(), slots[i]);
  row.replace(67, fileList.size(), fileList);
  return row;
}

std::string CommentRow(const std::string& text) {
  std::string row = text;
  row.resize(80, ' ');
  return row;
}

// The display mode the searches use.
int searchMode = 0;

class NodeLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    BoxCount = 0;
    searchMode = 0;
  }
  void SetNets(std::initializer_list<Net> nets) {
    int i = 0;
    for (const Net& net : nets) {
      NodeIndex.NetTable[i] = NetRecord{};
      NodeIndex.NetTable[i].line = net.line;
      CopyText(NodeIndex.NetTable[i].net, net.text, sizeof NodeIndex.NetTable[i].net - 1);
      ++i;
    }
    NodeIndex.NetCount = uint16_t(i);
  }
  void AddBox(const char* address, const char* fileList) {
    BoxEntry& entry = BoxTable[BoxCount++];
    entry = BoxEntry{};
    CopyText(entry.address, address, sizeof entry.address - 1);
    CopyText(entry.fileList, fileList, sizeof entry.fileList - 1);
  }
  // The row for a line held in a buffer of exactly its size, so that a read
  // past its end is caught by the address sanitizer; also checks that the
  // line is left as it was and that the row is ended where it should be.
  std::string Row(const std::string& line, int32_t lineNumber, int mode) {
    std::unique_ptr<char[]> exact(new char[line.size() + 1]);
    memcpy(exact.get(), line.c_str(), line.size() + 1);
    const char* row = FormatNodeLine(exact.get(), lineNumber, mode);
    EXPECT_EQ(std::string(exact.get()), line) << "the line is not altered";
    EXPECT_EQ(row[206], '\0');
    return std::string(row);
  }
  EmptyNodeIndex index_;
};

const char kExample[] = ",246,Some_BBS,Some_Town,Sysop_Name,49-30-999,300,XA";

TEST_F(NodeLineTest, ExampleLineInTheFourModes) {
  SetNets({{0, "2:24/"}});
  const std::vector<std::string> slots[4] = {
      {"Some BBS", "Some Town", "Sysop Name", "49-30-999,300,XA"},
      {"Some Town", "Sysop Name", "49-30-999,300,XA", "Some BBS"},
      {"Sysop Name", "49-30-999,300,XA", "Some BBS", "Some Town"},
      {"49-30-999,300,XA", "Some BBS", "Some Town", "Sysop Name"},
  };
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Row(kExample, 5, mode), DataRow("2:24/246", "", slots[mode]));
    // The line feed that ends a line as it is read does not show.
    EXPECT_EQ(Row(std::string(kExample) + "\n", 5, mode), DataRow("2:24/246", "", slots[mode]));
  }
}

TEST_F(NodeLineTest, NetLinesShowNodeZeroOfTheirOwnNet) {
  SetNets({{0, "2:2/"}, {3, "2:24/"}, {4, "2:241/"}});
  const std::vector<std::string> slots = {"Some Net", "Town", "Sysop", "1-2,300"};
  EXPECT_EQ(Row("Host,24,Some_Net,Town,Sysop,1-2,300", 3, 0), DataRow("2:24/0", "Host", slots));
  EXPECT_EQ(Row("Zone,2,Some_Net,Town,Sysop,1-2,300", 0, 0), DataRow("2:2/0", "Zone", slots));
  // The search hands in upper-cased lines.
  EXPECT_EQ(Row("REGION,241,SOME_NET,TOWN,SYSOP,1-2,300", 4, 0),
            DataRow("2:241/0", "REGION", {"SOME NET", "TOWN", "SYSOP", "1-2,300"}));
  // Other keywords are shown, not interpreted; a longer one is cut to 6.
  EXPECT_EQ(Row("Hub,30,Some_Net,Town,Sysop,1-2,300", 5, 0), DataRow("2:241/30", "Hub", slots));
  EXPECT_EQ(Row("Hostile,31,Some_Net,Town,Sysop,1-2,300", 5, 0),
            DataRow("2:241/31", "Hostil", slots));
}

TEST_F(NodeLineTest, TheNetIsTheLastRecordAtOrBeforeTheLine) {
  SetNets({{3, "1:1/"}, {10, "2:2/"}, {20, "2:24/"}});
  struct Case {
    int32_t line;
    const char* address;
  };
  for (const Case& c : {Case{3, "1:1/7"}, Case{9, "1:1/7"}, Case{10, "2:2/7"}, Case{19, "2:2/7"},
                        Case{20, "2:24/7"}, Case{90000, "2:24/7"}, Case{2, "?:?/7"}}) {
    EXPECT_EQ(Row(",7,Name", c.line, 0).substr(0, 13), CommentRow(c.address).substr(0, 13))
        << c.line;
  }
  SetNets({});
  EXPECT_EQ(Row(",7,Name", 5, 0).substr(0, 5), "?:?/7");
  SetNets({{0, "2:2/"}, {4, ""}, {8, "2:8/"}});  // a net line without a usable number
  EXPECT_EQ(Row(",7,Name", 5, 0).substr(0, 5), "?:?/7");
  EXPECT_EQ(Row("Host,x,Name", 4, 0).substr(0, 5), "?:?/0");
  EXPECT_EQ(Row(",7,Name", 8, 0).substr(0, 6), "2:8/7 ");
}

TEST_F(NodeLineTest, CommentRows) {
  SetNets({{0, "2:24/"}});
  std::string longComment = ";S " + std::string(90, 'x') + "_y";
  struct Case {
    std::string line;
    std::string row;
  };
  const Case cases[] = {
      {longComment, longComment.substr(0, 80)},
      {";A Fido_Net,1,2\n", CommentRow(";A Fido_Net,1,2")},
      {" Host,24,Leading_Blank", CommentRow(" Host,24,Leading_Blank")},
      {"", CommentRow("")},
      {"\n", CommentRow("")},
      {"no comma in this line\n", CommentRow("no comma in this line")},
      {"12345 stray text\n", CommentRow("12345 stray text")},  // a digit makes no node
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::unique_ptr<char[]> exact(new char[c.line.size() + 1]);
    memcpy(exact.get(), c.line.c_str(), c.line.size() + 1);
    const char* row = FormatNodeLine(exact.get(), 3, 1);
    EXPECT_EQ(std::string(row), c.row);
    EXPECT_EQ(std::string(row + 81, 125), std::string(125, ' '));
    EXPECT_EQ(row[206], '\0');
    EXPECT_TRUE(IsCommentRow(row));
  }
  for (const char* data : {",246,Box", "Host,24,Net", "12345 stray text,with a comma", ","}) {
    EXPECT_FALSE(IsCommentRow(FormatNodeLine(data, 3, 0))) << data;
  }
}

TEST_F(NodeLineTest, FileListNameOfTheFirstEqualBoxEntry) {
  SetNets({{0, "2:24/"}});
  const std::vector<std::string> slots = {"Some BBS", "Some Town", "Sysop Name", "49-30-999,300,XA"};
  AddBox("2:24/245", "OTHER.TXT");
  AddBox("2:24/246", "ABCDEFGH.TXT");
  AddBox("2:24/246", "SECOND.TXT");
  EXPECT_EQ(Row(kExample, 1, 0), DataRow("2:24/246", "", slots, "ABCDEFGH.TXT"));
  BoxTable[1] = BoxTable[2];
  BoxCount = 2;
  EXPECT_EQ(Row(kExample, 1, 0), DataRow("2:24/246", "", slots, "SECOND.TXT"));
  BoxCount = 1;  // the entry deleted
  EXPECT_EQ(Row(kExample, 1, 0), DataRow("2:24/246", "", slots));
  AddBox("2:24/0", "NET24.TXT");
  EXPECT_EQ(Row("Host,24,Some_BBS,Some_Town,Sysop_Name,49-30-999,300,XA", 0, 0),
            DataRow("2:24/0", "Host", slots, "NET24.TXT"));
}

TEST_F(NodeLineTest, UnderscoresTurnIntoBlanksOnlyInTheSlots) {
  SetNets({{0, "2:24/"}});
  AddBox("2:24/7", "N_7.TXT");
  EXPECT_EQ(Row("P_t,7,A_B,C_D,E_F,G_H", 1, 0),
            DataRow("2:24/7", "P_t", {"A B", "C D", "E F", "G H"}, "N_7.TXT"));
}

TEST_F(NodeLineTest, LongFieldsAreCut) {
  SetNets({{0, "2:24/"}});
  std::string name(50, 'N');
  std::string rest(60, 'R');
  EXPECT_EQ(Row(",1," + name + ",L,S," + rest, 1, 0),
            DataRow("2:24/1", "", {name.substr(0, 42), "L", "S", rest.substr(0, 42)}));
  // An address of 15 characters runs into 13 and 14; a keyword overwrites it.
  EXPECT_EQ(Row(",1234567890123,N,L,S,R", 1, 0),
            DataRow("2:24/1234567890", "", {"N", "L", "S", "R"}));
  EXPECT_EQ(Row("Pvt,1234567890123,N,L,S,R", 1, 0).substr(0, 22), "2:24/12345678Pvt      ");
}

TEST_F(NodeLineTest, ShortLinesReadNothingBeyondTheirEnd) {
  SetNets({{0, "2:24/"}});
  struct Case {
    const char* line;
    std::string row;
  };
  const Case cases[] = {
      {",", DataRow("2:24/", "", {"", "", "", ""})},
      {",1", DataRow("2:24/1", "", {"", "", "", ""})},
      {",1,", DataRow("2:24/1", "", {"", "", "", ""})},
      {",1,N", DataRow("2:24/1", "", {"N", "", "", ""})},
      {",1,N,L,S", DataRow("2:24/1", "", {"N", "L", "S", ""})},
      {",1,N,L,S,\n", DataRow("2:24/1", "", {"N", "L", "S", ""})},
      {"Host,", DataRow("2:24/0", "Host", {"", "", "", ""})},
      {"Host,24", DataRow("2:24/0", "Host", {"", "", "", ""})},
      {"Hub,", DataRow("2:24/", "Hub", {"", "", "", ""})},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.line, 1, 0), c.row) << c.line;
}

TEST_F(NodeLineTest, LineOver160CharactersIsTwoRows) {
  TempDir dir;
  std::string head = ",246,Some_BBS,Some_Town,Sysop_Name,";
  std::string line = head + std::string(160 - head.size(), '9') + ",300,XA\r\n";
  WriteFileBytes(dir.File("NODELIST"), line);
  SetNets({{0, "2:24/"}});
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("NODELIST")));
  char read[kListLineChars + 1];
  ASSERT_EQ(ReadTextLine(file, read, kListLineChars), 160);
  EXPECT_EQ(Row(read, 0, 3).substr(0, 64),
            DataRow("2:24/246", "", {std::string(42, '9'), "", "", ""}).substr(0, 64));
  ASSERT_EQ(ReadTextLine(file, read, kListLineChars), 8);
  EXPECT_EQ(Row(read, 1, 0), DataRow("2:24/300", "", {"XA", "", "", ""}));
  CloseTextFile(file);
}

// ---- The search

// A search of the nodelist view: the text, the line it starts from, again (1:
// continue after a hit there) and the line it should hit (0: none).
struct SearchCase {
  const char* text;
  int32_t from;
  int again;
  int32_t hit;
};

// Searches the nodelist for the text in searchMode from the line, or with
// again set from the line after it (F3); returns the line hit.
int32_t Search(const char* text, int32_t from, int again) {
  return SearchNodelist(text, searchMode, from + again);
}

class SearchTest : public NodeLineTest {
 protected:
  void SetUp() override {
    NodeLineTest::SetUp();
    ProgramDirectory = dir_.path + "/";
    NoNodelistYet(dir_.path + "/NODELIST.*");
    for (int i = 0; i <= 120; ++i) {
      std::string n = std::to_string(i);
      switch (i) {
        case 0: nodelist_ += ";A header"; break;
        case 1: nodelist_ += "Zone,2,Europe,Brussels,Zone_Sysop,32-1,9600,CM"; break;
        case 60: nodelist_ += "Host,24,Some_Net,Berlin,Host_Sysop,49-30-1,9600"; break;
        case 61: nodelist_ += kExample; break;
        case 90: nodelist_ += ";S a comment in the middle, " + std::string(70, '-') + "beyond 80"; break;
        case 100: nodelist_ += ",100,Some_BBS_Two,Other_Town,Sysop,49-30-998,300"; break;
        case 120: nodelist_ += ",999,Last_Box,Far_Town,Last_Sysop,1-2-3,300"; break;
        default: nodelist_ += "," + n + ",Box_" + n + ",Town_" + n + ",Sysop_" + n + ",1-2-" + n + ",9600";
      }
      nodelist_ += "\r\n";
    }
    WriteFileBytes(dir_.File("NODELIST.001"), nodelist_);
    LoadNodeIndex();
    ASSERT_EQ(NodeIndex.NodelistPages.LastLine, 120);
  }
  TempDir dir_;
  std::string nodelist_;
};

TEST_F(SearchTest, Hits) {
  const SearchCase cases[] = {
      {"2:24/", 0, 0, 60},            // the HOST row, 2:24/0
      {"2:24/", 60, 1, 61},           // again after a hit
      {"SOME BBS", 0, 0, 61},         // underscores shown as blanks
      {"SOME BBS", 61, 1, 100},
      {"SOME BBS", 100, 1, 0},
      {"some town", 0, 0, 61},        // a-z either way
      {"LAST SYSOP", 0, 0, 120},      // the last line
      {"LAST SYSOP", 120, 1, 0},      // again after a hit in the last line
      {"LAST SYSOP", 120, 0, 120},
      {"2:24/246", 0, 0, 61},
      {"49-30-999,300,XA", 0, 0, 61}, // the rest of the line, commas and all
      {"A COMMENT IN THE MIDDLE", 0, 0, 90},
      {"BEYOND 80", 0, 0, 0},         // comments are searched in their first 80
      {"2:2/5 ", 75, 0, 0},           // the start line is reached through the pages
      {"2:24/99 ", 75, 0, 99},
      {"", 7, 0, 7},                  // an empty text is in every row
      {"", 7, 1, 8},
      {"NOWHERE", 0, 0, 0},
      {"2:24/", 121, 0, 0},           // a start beyond the last line
      {"2:24/", 5000000, 0, 0},
  };
  int descriptors = OpenDescriptors();
  for (const SearchCase& c : cases) {
    EXPECT_EQ(Search(c.text, c.from, c.again), c.hit) << c.text << " from " << c.from;
  }
  EXPECT_EQ(OpenDescriptors(), descriptors) << "the nodelist is closed on every way out";
}

TEST_F(SearchTest, TheSameLinesInEveryMode) {
  for (int mode = 0; mode < 4; ++mode) {
    searchMode = mode;
    EXPECT_EQ(Search("SYSOP NAME", 0, 0), 61) << mode;
    EXPECT_EQ(Search("FAR TOWN", 0, 0), 120) << mode;
  }
}

TEST_F(SearchTest, FindsFileListNames) {
  AddBox("2:24/100", "N100.TXT");
  AddBox("2:24/246", "FIRST.TXT");
  AddBox("2:24/246", "SECOND.TXT");  // the first entry of an address counts
  for (int i = 0; i < 150; ++i) AddBox(("3:3/" + std::to_string(i)).c_str(), "OTHER.TXT");
  EXPECT_EQ(Search("N100.TXT", 0, 0), 100);
  EXPECT_EQ(Search("FIRST.TXT", 0, 0), 61);
  EXPECT_EQ(Search("SECOND.TXT", 0, 0), 0);
  EXPECT_EQ(Search("OTHER.TXT", 0, 0), 0);
  BoxCount = 0;
  EXPECT_EQ(Search("N100.TXT", 0, 0), 0);
  // After a search the rows follow the BoxTable as it is then.
  AddBox("2:24/246", "LATER.TXT");
  EXPECT_EQ(std::string(FormatNodeLine(kExample, 61, 0)).substr(67, 12), "LATER.TXT   ");
}

TEST_F(SearchTest, LineWithAZeroByte) {
  std::string bytes = nodelist_;
  bytes.insert(bytes.find("Far_Town"), std::string("\0", 1));
  WriteFileBytes(dir_.File("NODELIST.001"), bytes);
  EXPECT_EQ(Search("LAST BOX", 0, 0), 120);   // before the zero byte
  EXPECT_EQ(Search("LAST SYSOP", 0, 0), 0);   // the line ends there
}

TEST_F(SearchTest, ReachesItsStartWithOneSeekAndFewReads) {
  uint64_t lines = TextLinesRead;
  EXPECT_EQ(Search("SOME BBS", 99, 0), 100);
  EXPECT_EQ(TextLinesRead - lines, 49u + 2u) << "49 lines from page 1 to line 99, then 99 and 100";
}

TEST_F(SearchTest, EscStopsOtherKeysAreSwallowed) {
  ScriptKeys({Key(kKeyEsc)});
  uint64_t lines = TextLinesRead;
  EXPECT_EQ(Search("LAST SYSOP", 0, 0), 0);
  EXPECT_EQ(TextLinesRead - lines, 1u) << "stopped after the first line without a hit";
  EXPECT_EQ(ScriptedKeysLeft(), 0u);

  ScriptKeys({Key('x'), ScanKey(kScanF1), Key('q')});
  EXPECT_EQ(Search("LAST SYSOP", 0, 0), 120);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);

  // Keys typed ahead behind another key are dropped, Esc among them.
  TypeAheadKeys({Key('x'), Key(kKeyEsc)});
  EXPECT_EQ(Search("LAST SYSOP", 0, 0), 120);
  EXPECT_FALSE(KeyWaiting());

  // No key is taken on the line of the hit.
  ScriptKeys({Key(kKeyEsc)});
  EXPECT_EQ(Search("A HEADER", 0, 0), 0);
  EXPECT_EQ(ScriptedKeysLeft(), 1u);
  ClearScriptedKeys();
}

TEST_F(SearchTest, NoNodelistFindsNothing) {
  NodelistAvailable = false;
  EXPECT_EQ(Search("2:24/", 0, 0), 0);
  NodelistAvailable = true;
  ASSERT_EQ(remove(dir_.File("NODELIST.001").c_str()), 0);
  int descriptors = OpenDescriptors();
  EXPECT_EQ(Search("2:24/", 0, 0), 0);
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(SearchTest, NodelistShorterThanItsIndex) {
  WriteFileBytes(dir_.File("NODELIST.001"), nodelist_.substr(0, nodelist_.find(kExample)));
  EXPECT_EQ(Search("SOME BBS", 0, 0), 0);
  EXPECT_EQ(Search("2:24/", 100, 0), 0);
}

TEST(RealNodelistSearch, KnownLinesOfNodelist362) {
  std::string path = SamplePath("nodelist/NODELIST.362");
  if (path.empty()) END_WITHOUT_SAMPLES();
  TempDir dir;
  EmptyNodeIndex index;
  StartFreshIn(dir.path);
  NoNodelistYet(path);
  BoxCount = 0;
  searchMode = 0;
  LoadNodeIndex();
  ASSERT_TRUE(NodelistAvailable);
  const SearchCase cases[] = {
      {"1:2410/", 0, 0, 2559},      // Host,2410 in zone 1
      {"1:2410/", 2559, 1, 2560},
      {"NEC 2410", 0, 0, 2560},
      {"2:2410/", 0, 0, 14999},     // Host,2410 in zone 2
      {"KARSTEN EBELING", 0, 0, 14188},  // a ring node in 2:24/
      {"KARSTEN EBELING", 14188, 1, 14999},
      {"DETI'S_BBS", 0, 0, 34899},  // a comment row keeps its underscores
      {"DETI'S_BBS", 34899, 1, 34900},
      {"NO SUCH TEXT ANYWHERE", 0, 0, 0},
  };
  for (const SearchCase& c : cases) EXPECT_EQ(Search(c.text, c.from, c.again), c.hit) << c.text;
  NodelistPath.clear();
}

}  // namespace
