// Archives made by the Debian tools (zip, 7z, lha, gzip, tar), read whole and
// bounded: good ones of every format, and encrypted, cut, path-taking,
// link-holding and oversized ones, which must be refused whole.
#include "common/archive_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/linux_path.h"
#include "common/test_support.h"

namespace {

const std::string kList = "FILE1.ZIP   1234  first file\r\nFILE2.ZIP   5678  second file\r\n";

class ArchiveReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(dir.File("ALLFILES.TXT"), kList);
    WriteFileBytes(dir.File("README"), "read me\n");
  }
  // Runs a shell command in the test's directory; fails the test when it fails.
  void Run(const std::string& command) {
    ASSERT_EQ(std::system(("cd '" + dir.path + "' && { " + command + "; } >/dev/null 2>&1").c_str()), 0) << command;
  }
  ArchiveStatus Members(const std::string& name, std::vector<ArchiveMember>& members) {
    return ReadArchiveMembers(dir.File(name), members);
  }
  TempDir dir;
};

TEST_F(ArchiveReaderTest, EveryFormatGivesItsMembersAndTheirBytes) {
  const struct {
    const char* command;
    const char* archive;
    std::vector<std::string> names;
  } cases[] = {
      {"zip -q CATBOX.ZIP ALLFILES.TXT README", "CATBOX.ZIP", {"ALLFILES.TXT", "README"}},
      {"7z a -bd CATBOX.7Z ALLFILES.TXT", "CATBOX.7Z", {"ALLFILES.TXT"}},
      {"lha aq CATBOX.LZH ALLFILES.TXT", "CATBOX.LZH", {"ALLFILES.TXT"}},
      {"tar -cf CATBOX.TAR ALLFILES.TXT README", "CATBOX.TAR", {"ALLFILES.TXT", "README"}},
      {"tar -czf CATBOX.TGZ ALLFILES.TXT", "CATBOX.TGZ", {"ALLFILES.TXT"}},
      {"gzip -c ALLFILES.TXT > CATBOX.GZ", "CATBOX.GZ", {"ALLFILES.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Run(c.command);
    std::vector<ArchiveMember> members;
    ASSERT_EQ(Members(c.archive, members), ArchiveStatus::kOk);
    ASSERT_EQ(members.size(), c.names.size());
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i].name, c.names[i]);
    EXPECT_EQ(members[0].size, int64_t(kList.size()));
    ASSERT_EQ(ExtractArchiveMember(dir.File(c.archive), 0, dir.File("OUT")), ArchiveStatus::kOk);
    EXPECT_EQ(ReadFileBytes(dir.File("OUT")), kList);
  }
}

TEST_F(ArchiveReaderTest, TheWantedMemberOfSeveral) {
  Run("zip -q CATBOX.ZIP README ALLFILES.TXT");
  ASSERT_EQ(ExtractArchiveMember(dir.File("CATBOX.ZIP"), 1, dir.File("OUT")), ArchiveStatus::kOk);
  EXPECT_EQ(ReadFileBytes(dir.File("OUT")), kList);
  ASSERT_EQ(ExtractArchiveMember(dir.File("CATBOX.ZIP"), 0, dir.File("OUT")), ArchiveStatus::kOk);
  EXPECT_EQ(ReadFileBytes(dir.File("OUT")), "read me\n");
}

TEST_F(ArchiveReaderTest, PlainFilesAreNoArchives) {
  WriteFileBytes(dir.File("EMPTY"), "");
  WriteFileBytes(dir.File("BINARY"), std::string("\x00\x01\x02\xFF binary \x1A", 13));
  for (const char* name : {"ALLFILES.TXT", "EMPTY", "BINARY"}) {
    std::vector<ArchiveMember> members;
    EXPECT_EQ(Members(name, members), ArchiveStatus::kNotArchive) << name;
    EXPECT_TRUE(members.empty());
  }
  // An archive without members is refused too.
  WriteFileBytes(dir.File("EMPTY.ZIP"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  std::vector<ArchiveMember> members;
  EXPECT_EQ(Members("EMPTY.ZIP", members), ArchiveStatus::kNoMember);
  EXPECT_EQ(Members("MISSING.ZIP", members), ArchiveStatus::kCannotOpen);
  EXPECT_EQ(ReadArchiveMembers(dir.path, members), ArchiveStatus::kCannotOpen);  // a directory
}

// Every refused archive leaves the target as it was: nothing of it is used.
void ExpectRefused(const std::string& archive, ArchiveStatus expected, const std::string& target) {
  std::vector<ArchiveMember> members;
  EXPECT_EQ(ReadArchiveMembers(archive, members), expected) << archive;
  EXPECT_TRUE(members.empty());
  WriteFileBytes(target, "old list\r\n");
  EXPECT_EQ(ExtractArchiveMember(archive, 0, target), expected) << archive;
  EXPECT_TRUE(ReadFileBytes(target) == "old list\r\n") << archive << ": the target was changed";
  for (const std::string& name : DirectoryEntries(LinuxDirectoryPart(target))) {
    EXPECT_NE(name.rfind(".flox-", 0), 0u) << "a temporary file is left: " << name;
  }
}

TEST_F(ArchiveReaderTest, HostileArchivesAreRefusedWhole) {
  Run("zip -q -P secret LOCKED.ZIP ALLFILES.TXT");
  Run("7z a -bd -psecret LOCKED.7Z ALLFILES.TXT");
  Run("7z a -bd -psecret -mhe=on HIDDEN.7Z ALLFILES.TXT");
  Run("mkdir -p sub && cp README sub/ && zip -q -r PATH.ZIP ALLFILES.TXT sub/README");
  Run("tar -cPf DOTDOT.TAR ALLFILES.TXT ../$(basename \"$PWD\")/README");
  Run("ln -s /etc/passwd LINK && tar -cf LINK.TAR ALLFILES.TXT LINK");
  Run("zip -q -y LINK.ZIP ALLFILES.TXT LINK");
  Run("ln ALLFILES.TXT HARD && tar -cf HARD.TAR ALLFILES.TXT HARD");
  Run("tar -cf DIR.TAR ALLFILES.TXT sub");
  const struct {
    const char* archive;
    ArchiveStatus status;
  } cases[] = {
      {"LOCKED.ZIP", ArchiveStatus::kEncrypted},   {"LOCKED.7Z", ArchiveStatus::kEncrypted},
      {"HIDDEN.7Z", ArchiveStatus::kEncrypted},    {"PATH.ZIP", ArchiveStatus::kPathInName},
      {"DOTDOT.TAR", ArchiveStatus::kPathInName},  {"LINK.TAR", ArchiveStatus::kNotPlainFile},
      {"LINK.ZIP", ArchiveStatus::kNotPlainFile},  {"HARD.TAR", ArchiveStatus::kNotPlainFile},
      {"DIR.TAR", ArchiveStatus::kPathInName},     // a directory: "sub/"
  };
  for (const auto& c : cases) ExpectRefused(dir.File(c.archive), c.status, dir.File("OUT"));
}

TEST_F(ArchiveReaderTest, CutOrDamagedArchivesAreRefused) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "FILE" + std::to_string(i * 7919 % 10007) + ".ZIP  some words\r\n";
  WriteFileBytes(dir.File("BIG.TXT"), text);
  Run("zip -q BIG.ZIP BIG.TXT README && 7z a -bd BIG.7Z BIG.TXT && tar -czf BIG.TGZ BIG.TXT");
  for (const char* name : {"BIG.ZIP", "BIG.7Z", "BIG.TGZ"}) {
    SCOPED_TRACE(name);
    const std::string whole = ReadFileBytes(dir.File(name));
    // Cut in the middle of the packed data.
    WriteFileBytes(dir.File("CUT"), whole.substr(0, whole.size() / 2));
    ExpectRefused(dir.File("CUT"), ArchiveStatus::kDamaged, dir.File("OUT"));
    // A byte of the packed data changed: ZIP and 7z check their CRC. (A
    // gzip stream's CRC is not checked by libarchive, so .tgz is left out.)
    if (std::string(name) == "BIG.TGZ") continue;
    std::string flipped = whole;
    flipped[whole.size() / 3] = char(flipped[whole.size() / 3] ^ 0x55);
    WriteFileBytes(dir.File("FLIPPED"), flipped);
    ExpectRefused(dir.File("FLIPPED"), ArchiveStatus::kDamaged, dir.File("OUT"));
  }
}

TEST_F(ArchiveReaderTest, AMemberOverTheBoundIsRefused) {
  // A sparse file of 513 MiB: tar names its size in the header; gzip does not,
  // so there the bytes read are counted.
  Run("truncate -s 513M HUGE && tar -cSf HUGE.TAR ALLFILES.TXT HUGE && rm HUGE");
  ExpectRefused(dir.File("HUGE.TAR"), ArchiveStatus::kTooLarge, dir.File("OUT"));
  Run("head -c 537919488 /dev/zero | tr '\\0' A | gzip -1 > HUGE.GZ");
  ExpectRefused(dir.File("HUGE.GZ"), ArchiveStatus::kTooLarge, dir.File("OUT"));
}

}  // namespace
