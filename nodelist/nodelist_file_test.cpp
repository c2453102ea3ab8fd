#include "nodelist/nodelist_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "nodelist/nodelist_directory_fixture.h"

namespace {

bool LooksLikeArchive(const std::string& bytes) {
  return BeginsLikeArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(NodelistFileTest, ArchiveSignatures) {
  const struct {
    std::string bytes;
    bool archive;
  } cases[] = {
      {std::string("PK\x03\x04\x14\x00\x00\x00", 8), true},  // ZIP
      {std::string("PK\x05\x06\x00\x00", 6), true},          // ZIP without members
      {std::string("PK\x07\x08", 4), true},                  // ZIP, split
      {std::string("\x1A\x08NODELIST", 10), true},           // ARC, method 8
      {std::string("\x1A\x01", 2), true},                    // ARC, stored
      {std::string("\x60\xEA\x2A\x00", 4), true},            // ARJ
      {std::string("\x25\x9B-lh5-", 7), true},               // LHA
      {std::string("\x25\x9B-lz4-", 7), true},               // LArc in LHA form
      {std::string("Rar!\x1A\x07\x00", 7), true},            // RAR 1.5
      {std::string("Rar!\x1A\x07\x01\x00", 8), true},        // RAR 5
      {std::string("7z\xBC\xAF\x27\x1C\x00\x04", 8), true},  // 7z
      {std::string("\x1F\x8B\x08\x00", 4), true},            // gzip
      {";A Nodelist for Friday, December 28, 2018\r\n", false},
      {"Zone,1,North_America,Pasadena_CA,Sysop,1-800-555-1212,300,CM\r\n", false},
      {",2,Node,Town,Sysop,-Unpublished-,300,CM", false},
      {"PK is a plain text", false},
      {std::string("PK\x03", 3), false},         // too short for a ZIP
      {std::string("\x1A", 1), false},           // Ctrl-Z alone: an empty text
      {std::string("\x1A\x00", 2), false},       // ARC's end marker without a member
      {std::string("\x1A;A", 3), false},
      {std::string("\x1F", 1), false},
      {"-lh5-xx", false},                        // the method must stand at offset 2
      {"ab-lh5x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LooksLikeArchive(c.bytes), c.archive) << testing::PrintToString(c.bytes);
  }
}

class NodelistPatternTest : public NodelistDirectoryTest {
 protected:
  void Write(const std::string& name, const std::string& bytes, time_t when) {
    WriteFileBytes(dir.File(name), bytes);
    SetModifiedTime(dir.File(name), when);
  }
  // The name of the file the text of the pattern's list comes from ("" when
  // none): the list itself, or the archive it was unpacked from.
  std::string Found(const std::string& pattern) {
    ListText text;
    if (!FindNodelistText(dir.File(pattern), text)) return "";
    return text.found.name;
  }
};

const std::string kPlainList = ";A FidoNet Nodelist\r\nZone,2,Europe,Town,Sysop,-Unpublished-,300,CM\r\n";
const std::string kNewList = ";A FidoNet Nodelist, the new one\r\nZone,2,Europe,Town,Sysop,-Unpublished-,300,CM\r\n"
                             "Host,24,Germany,Town,Sysop,-Unpublished-,300,CM\r\n";
const std::string kZip = std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + "NODELIST.362";
const std::string kArj = std::string("\x60\xEA\x2A\x00\x1E\x07\x01\x00", 8);

TEST_F(NodelistPatternTest, BrokenArchivesArePassedOverWithAMessage) {
  // A nodelist directory as it is: last week's list, this week's list and
  // a broken ZIP, which is the newest file.
  Write("NODELIST.355", kPlainList, 1545000000);
  Write("NODELIST.362", kPlainList, 1545600000);
  Write("NODELIST.Z62", kZip, 1545700000);
  Write("NODEDIFF.A69", kArj, 1546200000);
  EXPECT_EQ(Found("NODELIST.*"), "NODELIST.362");
  ASSERT_EQ(WaitTexts().size(), 1u);
  EXPECT_NE(WaitTexts()[0].find(Cp437Text("Archiv NODELIST.Z62 beschädigt oder unvollständig, übergangen.")),
            std::string::npos) << WaitTexts()[0];
  EXPECT_EQ(Found("nodelist.z*"), "");          // nothing but a broken archive
  EXPECT_EQ(Found("NODE*.*"), "NODELIST.362");  // the newer ARJ is passed over silently
  EXPECT_EQ(Found("NODELIST.362"), "NODELIST.362");
  EXPECT_EQ(WaitTexts().size(), 3u);            // one message for each look at the ZIP

  // Broken archives of every kind are passed over, however new; ARC, which
  // FLOX cannot read, without a word.
  const struct {
    std::string bytes;
    bool message;
  } archives[] = {{std::string("\x1A\x08", 2), false},
                  {std::string("\x25\x9B-lh5-", 7), true},
                  {std::string("Rar!\x1A\x07\x00", 7), true},
                  {std::string("7z\xBC\xAF\x27\x1C", 6), true},
                  {std::string("\x1F\x8B\x08", 3), true}};
  time_t when = 1546300000;
  for (const auto& archive : archives) {
    std::remove(dir.File("NODELIST.Z62").c_str());
    size_t before = WaitTexts().size();
    Write("NODELIST.A62", archive.bytes, when++);
    EXPECT_EQ(Found("NODELIST.*"), "NODELIST.362") << testing::PrintToString(archive.bytes);
    EXPECT_EQ(WaitTexts().size(), before + (archive.message ? 1 : 0)) << testing::PrintToString(archive.bytes);
  }

  // A newer plain list wins over all of them.
  Write("NODELIST.004", kPlainList, when);
  EXPECT_EQ(Found("NODELIST.*"), "NODELIST.004");
}

TEST_F(NodelistPatternTest, AnEmptyFileIsNoArchive) {
  Write("NODELIST.362", kPlainList, 1545600000);
  Write("NODELIST.369", "", 1546200000);
  EXPECT_EQ(Found("NODELIST.*"), "NODELIST.369");
  EXPECT_TRUE(KeyWaitSnapshots.empty());
}

TEST_F(NodelistPatternTest, ANewerZipIsReadThroughItsNodelistMember) {
  Write("NODELIST.355", kPlainList, 1545000000);
  // The ZIP holds a read-me larger than the list and the list under the
  // pattern's name.
  WriteFileBytes(dir.File("README.TXT"), std::string(4000, 'r'));
  WriteFileBytes(dir.File("NODELIST.362"), kNewList);
  Run("zip -q NODELIST.Z62 README.TXT NODELIST.362 && rm README.TXT NODELIST.362");
  SetModifiedTime(dir.File("NODELIST.Z62"), 1545600000);
  const auto listing = DirectoryContents(dir.path);

  ListText text;
  ASSERT_TRUE(FindNodelistText(dir.File("NODELIST.*"), text));
  EXPECT_EQ(text.path, program.File("FLOXLIST/NODELIST.Z62"));
  EXPECT_EQ(text.member, "NODELIST.362");
  EXPECT_TRUE(ReadFileBytes(text.path) == kNewList);
  EXPECT_EQ(DirectoryContents(dir.path), listing);  // nothing written beside the archive
  EXPECT_TRUE(KeyWaitSnapshots.empty());

  // Unchanged, the unpacked copy is used again as it is (a copy changed
  // behind FLOX's back with its stamp kept shows that it is not unpacked anew).
  std::string marked = kNewList;
  marked[0] = '#';
  WriteFileBytes(text.path, marked);
  SetModifiedTime(text.path, text.found.modified);
  ListText again;
  ASSERT_TRUE(FindNodelistText(dir.File("NODELIST.*"), again));
  EXPECT_EQ(again.path, text.path);
  EXPECT_TRUE(ReadFileBytes(again.path) == marked);

  // A new archive under the same name is unpacked again; without a member of
  // the pattern's name its largest member counts.
  WriteFileBytes(dir.File("README.TXT"), std::string(4000, 'r'));
  WriteFileBytes(dir.File("OTHER.TXT"), kPlainList);
  Run("rm NODELIST.Z62 && zip -q NODELIST.Z62 OTHER.TXT README.TXT && rm OTHER.TXT README.TXT");
  SetModifiedTime(dir.File("NODELIST.Z62"), 1545700000);
  ASSERT_TRUE(FindNodelistText(dir.File("NODELIST.*"), text));
  EXPECT_EQ(text.member, "README.TXT");
  EXPECT_TRUE(ReadFileBytes(text.path) == std::string(4000, 'r'));
}

TEST_F(NodelistPatternTest, AHostileArchiveLeavesTheOldListInUse) {
  Write("NODELIST.355", kPlainList, 1545000000);
  WriteFileBytes(dir.File("NODELIST.362"), kNewList);
  Run("mkdir sub && cp NODELIST.362 sub/ && zip -q -r NODELIST.Z62 sub && rm -r sub NODELIST.362");
  Run("cp NODELIST.355 N && zip -q -P secret NODELIST.Z63 N && rm N");
  SetModifiedTime(dir.File("NODELIST.Z62"), 1545600000);
  SetModifiedTime(dir.File("NODELIST.Z63"), 1545700000);
  ListText text;
  ASSERT_TRUE(FindNodelistText(dir.File("NODELIST.*"), text));
  EXPECT_EQ(text.found.name, "NODELIST.355");
  EXPECT_FALSE(text.fromArchive);
  const std::vector<std::string> waits = WaitTexts();
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_NE(waits[0].find(Cp437Text("Archiv NODELIST.Z63 verschlüsselt, übergangen.")), std::string::npos);
  EXPECT_NE(waits[1].find(Cp437Text("Archiv NODELIST.Z62 enthält Namen mit Pfad, übergangen.")), std::string::npos);
  EXPECT_FALSE(FileExists(program.File("FLOXLIST/NODELIST.Z62")));
  EXPECT_FALSE(FileExists(program.File("FLOXLIST/NODELIST.Z63")));
}

TEST_F(NodelistPatternTest, TheNodelistMemberTable) {
  const struct {
    std::vector<ArchiveMember> members;
    size_t chosen;
  } cases[] = {
      {{{"README", 10}, {"NODELIST.362", 5}}, 1},
      {{{"nodelist.362", 5}, {"NODELIST.363", 50}}, 0},  // the first match, in any case
      {{{"README", 10}, {"NL.362", 50}, {"X", 50}}, 1},  // the largest, the first of equals
      {{{"ONLY", 0}}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseNodelistMember(c.members, "/nl/NODELIST.*"), c.chosen);
}

}  // namespace
