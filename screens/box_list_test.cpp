// The box table operations of the address screen.
#include "screens/box_list.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/test_support.h"
#include "common/text.h"
#include "nodelist/node_index.h"
#include "nodelist/node_index_fixture.h"

namespace {

// BoxTable and BoxCount are globals shared by the tests, so each test starts from an emptied table
// and without a nodelist.
class BoxListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BoxCount = 0;
    // Slots beyond the count are cleared too, because FindAndRemove checks that the slot freed by
    // a removal is empty.
    for (auto& entry : BoxTable) entry = BoxEntry{};
    NodelistAvailable = false;
  }

  // Writes straight into the table instead of calling AddBoxEntry, so texts are stored as given,
  // with no upper-casing and no name lookup. It does not check for a full table: the caller must
  // keep BoxCount below kMaxBoxEntries.
  static void Add(const char* address, const char* fileList, const char* boxName = "") {
    BoxEntry& entry = BoxTable[BoxCount++];
    CopyText(entry.address, address, sizeof entry.address - 1);
    CopyText(entry.fileList, fileList, sizeof entry.fileList - 1);
    CopyText(entry.boxName, boxName, sizeof entry.boxName - 1);
  }

  EmptyNodeIndex index_;
};

TEST_F(BoxListTest, SortsByAddressBytesAndKeepsEqualAddressesInOrder) {
  Add("2:246/200", "FIRST");
  // Bytes decide, not numbers: 2:2410/1 comes before 2:246/200 because '1' is less than '6' at the
  // fifth character, and 2:24/1 comes before both because '/' is less than any digit.
  Add("2:2410/1", "B");
  Add("2:246/200", "SECOND");
  Add("\x84:1/1", "UMLAUT");  // a byte above 127 sorts after every digit
  Add("1:105/42", "C");
  Add("2:24/1", "D");
  SortBoxTable();
  const char* addresses[] = {"1:105/42", "2:24/1", "2:2410/1", "2:246/200", "2:246/200", "\x84:1/1"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(BoxTable[i].address, addresses[i]) << i;
  EXPECT_STREQ(BoxTable[3].fileList, "FIRST");
  EXPECT_STREQ(BoxTable[4].fileList, "SECOND");
}

TEST_F(BoxListTest, SortsOnlyTheEntriesInUse) {
  Add("2:2/2", "A");
  Add("2:1/1", "B");
  // This address would sort to the front, so it would land in slot 0 if the sort ran past
  // BoxCount.
  std::strcpy(BoxTable[2].address, "0:0/0");  // beyond the count: not an entry
  SortBoxTable();
  EXPECT_STREQ(BoxTable[0].address, "2:1/1");
  EXPECT_STREQ(BoxTable[2].address, "0:0/0");
}

TEST_F(BoxListTest, RowsPlaceAddressBoxNameAndFileListInTheirColumns) {
  // The name's nine leading blanks are part of the field. It starts at offset 13, so the visible
  // text begins at offset 13 + 9 = 22.
  Add("2:246/12", "FILES.LST", "         Example Box");
  Add("2:24680/12345", "X", "Host     Net");   // 13 characters
  Add("2:24680/123456", "Y", "Hub      Long");  // 14 characters move the name by one
  // The longest name fills offsets 13 to 51. Five blanks remain before the filelist name at offset
  // 57, so full fields never touch there.
  Add("1:1/1", "ABCDEFGHIJKL", std::string(39, 'N').c_str());
  char rows[kBoxListRows][81];
  BuildBoxListRows(rows, 0);
  const std::string want0 = "2:246/12              Example Box" + std::string(24, ' ') + "FILES.LST" +
                            std::string(14, ' ');
  EXPECT_EQ(std::string(rows[0]), want0);
  EXPECT_EQ(std::string(rows[1], 13), "2:24680/12345");
  EXPECT_EQ(std::string(rows[1] + 13, 12), "Host     Net");
  EXPECT_EQ(std::string(rows[2], 14), "2:24680/123456");
  EXPECT_EQ(std::string(rows[2] + 14, 13), "Hub      Long");  // from column 15, no blank between
  EXPECT_EQ(std::string(rows[3] + 13, 39), std::string(39, 'N'));
  EXPECT_EQ(std::string(rows[3] + 52, 5), "     ");
  EXPECT_EQ(std::string(rows[3] + 57, 12), "ABCDEFGHIJKL");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::strlen(rows[i]), 80u) << i;
  for (int i = 4; i < kBoxListRows; ++i) EXPECT_EQ(std::string(rows[i]), std::string(80, ' ')) << i;
}

TEST_F(BoxListTest, RowsStartAtTheWindowTop) {
  for (int i = 0; i < 30; ++i) Add(("2:1/" + std::to_string(10 + i)).c_str(), "F");
  char rows[kBoxListRows][81];
  // With 30 entries and top 8, rows 0 to 21 show entries 8 to 29; row 22 would need entry 30.
  BuildBoxListRows(rows, 8);
  EXPECT_EQ(std::string(rows[0], 7), "2:1/18 ");
  EXPECT_EQ(std::string(rows[21], 7), "2:1/39 ");
  EXPECT_EQ(std::string(rows[22]), std::string(80, ' '));  // the empty row after the last entry
}

// A typed address is kept as typed (zone 2 in front when it has no zone) or
// refused whole (nullptr): never cut or cleaned into the address of another
// node.
TEST_F(BoxListTest, AddCutsAndUpperCasesTheFileListAndRefusesAFullTable) {
  EXPECT_EQ(AddBoxEntry("2:246/100", "files.lst"), 0);
  // The first 12 characters are kept, which here drops the whole extension.
  EXPECT_EQ(AddBoxEntry("2:246/101", "verylongname.txt"), 1);
  EXPECT_STREQ(BoxTable[0].fileList, "FILES.LST");
  EXPECT_STREQ(BoxTable[1].fileList, "VERYLONGNAME");
  EXPECT_STREQ(BoxTable[1].boxName, "");  // no nodelist: no name
  EXPECT_EQ(BoxCount, 2);

  while (BoxCount < kMaxBoxEntries) Add("3:1/1", "F");
  // The refusal must leave both the count and the last slot untouched.
  EXPECT_EQ(AddBoxEntry("2:1/1", "new"), -1);
  EXPECT_EQ(BoxCount, kMaxBoxEntries);
  EXPECT_STREQ(BoxTable[kMaxBoxEntries - 1].address, "3:1/1");
}

TEST_F(BoxListTest, UmlautsStayAsTheyAreInAFileListName) {
  // The comma expression adds the entry first and then yields its index 0. Only a-z are
  // upper-cased, so the byte 0x84 stays while the letters around it change.
  SetBoxFileList((Add("2:1/1", "OLD"), 0), "m\x84rz.lst");
  EXPECT_STREQ(BoxTable[0].fileList, "M\x84RZ.LST");
}

TEST_F(BoxListTest, FindAndRemove) {
  Add("2:1/1", "A");
  Add("2:1/2", "B");
  Add("2:1/3", "C");
  Add("2:1/2", "D");
  EXPECT_EQ(FindBoxEntry("2:1/2"), 1);
  // The whole text must match: neither a longer text that starts with a stored address nor a
  // shorter beginning of one is found.
  EXPECT_EQ(FindBoxEntry("2:1/22"), -1);
  EXPECT_EQ(FindBoxEntry("2:1/"), -1);
  // C and D move up to slots 1 and 2, and slot 3 is cleared. The second 2:1/2 is then the first
  // match, at index 2.
  RemoveBoxEntry(1);
  EXPECT_EQ(BoxCount, 3);
  EXPECT_STREQ(BoxTable[1].fileList, "C");
  EXPECT_STREQ(BoxTable[2].fileList, "D");
  EXPECT_STREQ(BoxTable[3].address, "");
  EXPECT_EQ(FindBoxEntry("2:1/2"), 2);
  RemoveBoxEntry(-1);  // no entry: nothing
  // With three entries left, index 3 is the first one past the end.
  RemoveBoxEntry(3);
  EXPECT_EQ(BoxCount, 3);
}

}  // namespace
