// Filelists in archives: a ZIP in FILELISTEN is read through its text member,
// unpacked into FLOXLIST, indexed and searched like a plain list; a broken
// new archive leaves the list unpacked before in use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "filelist/file_list_choice.h"
#include "filelist/file_list_index.h"
#include "filelist/file_list_search.h"

namespace {

const char kAddress[] = "2:246/1234";

// Numbering starts at 0, so line i names word + i, and n lines give an index whose LastLine is n -
// 1.
std::string NumberedLines(int n, const char* word) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::string(word) + std::to_string(i) + ".ZIP   12345  a file\r\n";
  return text;
}

class ArchiveListTest : public testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir.path);
    // A refused archive's message waits for a key; this answer lets the test run on, and
    // KeyWaitSnapshots holds the screen as it stood at each wait.
    AnswerEveryKeyWait(Key(' '));
    StartDirectory = dir.path;
    StartDrive = StartDirectory.substr(0, 2);
    FileListDirectory = dir.File("lists");
    ASSERT_EQ(mkdir(FileListDirectory.c_str(), 0755), 0);
    DefaultFileList[0] = '\0';
    BoxCount = 1;
    BoxTable[0] = BoxEntry{};
    CopyText(BoxTable[0].address, kAddress, 14);
    CopyText(BoxTable[0].fileList, "CATBOX.ZIP", 12);
    FileListIndex = {};
  }
  void TearDown() override { ClearScriptedKeys(); }
  void Run(const std::string& command) {
    // The braces put the whole command behind the cd and the redirection. A failing ASSERT returns
    // only from this helper, not from the test that called it.
    ASSERT_EQ(std::system(("cd '" + FileListDirectory + "' && { " + command + "; } >/dev/null 2>&1").c_str()), 0)
        << command;
  }
  TempDir dir;
  KeyWaitHarness waits;
};

TEST_F(ArchiveListTest, AZipInFilelistenIsReadThroughItsTextMember) {
  WriteFileBytes(FileListDirectory + "/ALLFILES.TXT", NumberedLines(120, "CAT"));
  // The 120 lines come to 3250 bytes, so choosing by size alone would take the picture; the
  // extension has to decide.
  WriteFileBytes(FileListDirectory + "/LOGO.GIF", std::string(20000, 'g'));  // larger, but no list
  Run("zip -q -m CATBOX.ZIP LOGO.GIF ALLFILES.TXT");
  // Taken after zip -m has moved both inputs into the archive, so that any file unpacked beside it
  // later would change the listing.
  const auto listing = DirectoryContents(FileListDirectory);
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_STREQ(SelectedList, "CATBOX.ZIP");
  EXPECT_EQ(FileListPath, dir.File("FLOXLIST/CATBOX.ZIP"));
  EXPECT_TRUE(ReadFileBytes(FileListPath) == NumberedLines(120, "CAT"));
  EXPECT_EQ(FileListIndex.pages.LastLine, 119);
  EXPECT_EQ(DirectoryContents(FileListDirectory), listing);  // the archive stays as it was
  EXPECT_TRUE(KeyWaitSnapshots.empty());
  EXPECT_EQ(SearchFileList("CAT77.ZIP", 0), 77);

  // A broken archive in its place: the message, and the list unpacked
  // before stays in use.
  WriteFileBytes(FileListDirectory + "/CATBOX.ZIP", ReadFileBytes(FileListDirectory + "/CATBOX.ZIP").substr(0, 300));
  // A ZIP keeps its directory at the end, which the cut to 300 bytes removes. FileListText then
  // shows the refusal and falls back on the text in FLOXLIST, so the choice still succeeds with
  // 120 lines.
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_EQ(FileListPath, dir.File("FLOXLIST/CATBOX.ZIP"));
  EXPECT_EQ(FileListIndex.pages.LastLine, 119);
  ASSERT_EQ(KeyWaitSnapshots.size(), 1u);
  std::string shown;
  // Rows are joined with a blank so that a message wrapped between two words is still found.
  for (int row = 1; row <= kScreenRows; ++row) shown += Trimmed(RowOf(KeyWaitSnapshots[0], row)) + " ";
  EXPECT_NE(shown.find(Cp437Text("Archiv CATBOX.ZIP beschädigt oder unvollständig, übergangen.")), std::string::npos)
      << shown;
}

TEST_F(ArchiveListTest, ANewArchiveIsUnpackedAndIndexedAgain) {
  WriteFileBytes(FileListDirectory + "/FILES.BBS", NumberedLines(10, "OLD"));
  Run("zip -q -m CATBOX.ZIP FILES.BBS");
  // Fixed times 100 seconds apart give the two archives different stamps, however quickly the test
  // makes them.
  SetModifiedTime(FileListDirectory + "/CATBOX.ZIP", 760000000);
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_EQ(FileListIndex.pages.LastLine, 9);
  WriteFileBytes(FileListDirectory + "/FILES.BBS", NumberedLines(60, "NEW"));
  // The old archive goes first because 7z a would otherwise update it instead of starting a new
  // one.
  Run("rm CATBOX.ZIP && 7z a -bd -sdel -tzip CATBOX.ZIP FILES.BBS");
  SetModifiedTime(FileListDirectory + "/CATBOX.ZIP", 760000100);
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_EQ(FileListIndex.pages.LastLine, 59);
  EXPECT_TRUE(ReadFileBytes(FileListPath) == NumberedLines(60, "NEW"));
}

TEST_F(ArchiveListTest, AnEncryptedArchiveWithoutAnOldListAsksAsForAMissingList) {
  WriteFileBytes(FileListDirectory + "/ALLFILES.TXT", NumberedLines(10, "CAT"));
  // With the member encrypted and nothing unpacked earlier, FileListText returns false,
  // ChooseBoxList fails, and the dialogue opens as if the list were missing.
  Run("zip -q -m -P secret CATBOX.ZIP ALLFILES.TXT");
  Feed({Key(' '), Key('j')});  // the message, then the question
  EXPECT_EQ(ChooseFileList(kAddress), 1);
  EXPECT_FALSE(FileExists(dir.File("FLOXLIST/CATBOX.ZIP")));
}

TEST(FileListMemberTest, TheListMemberTable) {
  const struct {
    std::vector<ArchiveMember> members;
    size_t chosen;
  } cases[] = {
      {{{"LOGO.GIF", 10}}, 0},                                          // the only member
      {{{"LOGO.GIF", 900}, {"FILES.BBS", 5}, {"ALL.TXT", 50}}, 2},      // the largest list
      {{{"README", 30}, {"ALL.LST", 20}}, 0},                           // no extension counts
      {{{"a.dir", 3}, {"B.EXE", 99}}, 0},                               // in any case
      {{{"X.GIF", 10}, {"Y.EXE", 20}, {"Z.COM", 20}}, 1},               // else the largest
  };
  // Rows give the index expected. README (30) beats ALL.LST (20) since a name without a dot counts
  // as a list; a.dir (3) beats B.EXE (99); of two members of 20 bytes the first wins, because only
  // a strictly larger size replaces the choice.
  for (const auto& c : cases) EXPECT_EQ(ChooseFileListMember(c.members, ""), c.chosen);
}

}  // namespace
