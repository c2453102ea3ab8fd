// The inbound pick-up headless: the list of the inbound newest first with the
// member an archive would give, the name the list gets, and Enter taking a
// ZIP's list into FILELISTEN under the box entry's name or a new one.
#include "screens/inbound_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "common/globals.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/key_source.h"

namespace {

// Each test works in a temporary directory of its own, with the global paths pointed at
// subdirectories of it. BoxCount goes back to zero, so a box entry from one test is not found by
// the next.
class InboundScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir.path);
    StartDirectory = dir.path;
    InboundDirectory = dir.File("in");
    FileListDirectory = dir.File("FILES");
    ASSERT_EQ(mkdir(InboundDirectory.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(FileListDirectory.c_str(), 0755), 0);
    BoxCount = 0;
  }
  // Scripted keys and InboundDirectory are global and outlive the fixture, so both are emptied
  // here before dir goes away.
  void TearDown() override {
    ClearScriptedKeys();
    InboundDirectory.clear();
  }
  void Run(const std::string& command) {
    ASSERT_EQ(std::system(("cd '" + InboundDirectory + "' && { " + command + "; } >/dev/null 2>&1").c_str()), 0)
        << command;
  }
  // The slot is reset first, so no field of an earlier entry shows through. The copies stop at 14
  // characters of address and 12 of list name.
  void AddBox(const char* address, const char* list) {
    BoxTable[BoxCount] = BoxEntry{};
    CopyText(BoxTable[BoxCount].address, address, 14);
    CopyText(BoxTable[BoxCount].fileList, list, 12);
    ++BoxCount;
  }
  TempDir dir;
};

TEST_F(InboundScreenTest, TheListNameFromTheBoxEntryOrTheAddress) {
  AddBox("2:2448/1", "NODE1.LST");
  AddBox("2:2448/2", "");
  EXPECT_EQ(InboundListName("2:2448/1"), "NODE1.LST");
  // An empty list name falls back to net and node as four hex digits each: 2448 is 0990 and 2 is
  // 0002. In the next case 229 is 00E5.
  EXPECT_EQ(InboundListName("2:2448/2"), "09900002.LST");
  EXPECT_EQ(InboundListName("2:2448/229"), "099000E5.LST");
  EXPECT_EQ(InboundListName("2:2448"), "");
  // Net 99999 is above FFFF and does not fit four hex digits, so there is no name.
  EXPECT_EQ(InboundListName("2:99999/1"), "");
}

TEST_F(InboundScreenTest, NewestFirstWithTheMemberOfAnArchive) {
  WriteFileBytes(dir.File("in/ALLFILES.TXT"), "A.ZIP  1  a\r\n");
  WriteFileBytes(dir.File("in/LOGO.GIF"), std::string(5000, 'g'));
  // With -m the two files move into CATBOX.ZIP and no longer count as inbound files of their own.
  // LOGO.GIF is the larger member, so size alone cannot pick the list. -P encrypts LOCKED.ZIP,
  // which is listed but not usable.
  Run("zip -q -m CATBOX.ZIP LOGO.GIF ALLFILES.TXT && zip -q -P x LOCKED.ZIP CATBOX.ZIP");
  WriteFileBytes(dir.File("in/0000FFFF.PKT"), "packet");
  // The files are made within moments of each other, so set times fix the order.
  SetModifiedTime(dir.File("in/CATBOX.ZIP"), 1766000000);
  SetModifiedTime(dir.File("in/LOCKED.ZIP"), 1765000000);
  SetModifiedTime(dir.File("in/0000FFFF.PKT"), 1764000000);
  std::vector<InboundFile> files = ReadInbound();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].name, "CATBOX.ZIP");
  EXPECT_EQ(files[0].member, "ALLFILES.TXT");
  EXPECT_TRUE(files[0].usable);
  EXPECT_EQ(files[1].name, "LOCKED.ZIP");
  EXPECT_FALSE(files[1].usable);
  EXPECT_EQ(files[2].name, "0000FFFF.PKT");
  EXPECT_EQ(files[2].member, "");
  EXPECT_EQ(files[2].size, 6);

  InboundDirectory.clear();
  EXPECT_TRUE(ReadInbound().empty());
}

TEST_F(InboundScreenTest, EnterTakesTheListAndEscTakesNothing) {
  WriteFileBytes(dir.File("in/ALLFILES.TXT"), "A.ZIP  1  a\r\n");
  Run("zip -q -m CATBOX.ZIP ALLFILES.TXT");
  const std::string archive = ReadFileBytes(dir.File("in/CATBOX.ZIP"));
  ScriptKeys({Key(27)});
  EXPECT_FALSE(PickInboundList("2:2448/229"));
  EXPECT_EQ(BoxCount, 0);
  EXPECT_NE(ScreenText().find(" Inbound: " + InboundDirectory), std::string::npos);

  ScriptKeys({Key(13)});
  EXPECT_TRUE(PickInboundList("2:2448/229"));
  ASSERT_EQ(BoxCount, 1);
  EXPECT_STREQ(BoxTable[0].address, "2:2448/229");
  EXPECT_STREQ(BoxTable[0].fileList, "099000E5.LST");
  EXPECT_EQ(ReadFileBytes(dir.File("FILES/099000E5.LST")), "A.ZIP  1  a\r\n");
  EXPECT_EQ(ReadFileBytes(dir.File("in/CATBOX.ZIP")), archive);  // the inbound stays

  // A box entry with a name keeps it; its list is replaced.
  WriteFileBytes(dir.File("in/NEW.LST"), "B.ZIP  2  b\r\n");
  // This time lies well past the archive's, so NEW.LST is the first row and the one Enter takes.
  SetModifiedTime(dir.File("in/NEW.LST"), 1900000000);
  AddBox("2:2448/1", "NODE1.LST");
  ScriptKeys({Key(13)});
  EXPECT_TRUE(PickInboundList("2:2448/1"));
  // One entry came from the pick above and one from AddBox; this pick adds none.
  EXPECT_EQ(BoxCount, 2);
  EXPECT_STREQ(BoxTable[1].fileList, "NODE1.LST");
  EXPECT_EQ(ReadFileBytes(dir.File("FILES/NODE1.LST")), "B.ZIP  2  b\r\n");
}

}  // namespace
