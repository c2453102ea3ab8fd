#include "nodelist/nodelist_file.h"

#include <string>

#include <gtest/gtest.h>

#include "common/test_support.h"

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

class NodelistPatternTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes, time_t when) {
    WriteFileBytes(dir.File(name), bytes);
    SetModifiedTime(dir.File(name), when);
  }
  // The name FindNodelistFile reports for the pattern, or "" when none.
  std::string Found(const std::string& pattern) {
    FoundFile found;
    return FindNodelistFile(dir.File(pattern), found) ? found.name : std::string();
  }
  TempDir dir;
};

const std::string kPlainList = ";A FidoNet Nodelist\r\nZone,2,Europe,Town,Sysop,-Unpublished-,300,CM\r\n";
const std::string kZip = std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + "NODELIST.362";
const std::string kArj = std::string("\x60\xEA\x2A\x00\x1E\x07\x01\x00", 8);

TEST_F(NodelistPatternTest, TheNewestMatchThatIsNoArchiveWins) {
  // A nodelist directory as it is: last week's list, this week's list and
  // this week's list as a ZIP, which is the newest file.
  Write("NODELIST.355", kPlainList, 1545000000);
  Write("NODELIST.362", kPlainList, 1545600000);
  Write("NODELIST.Z62", kZip, 1545700000);
  Write("NODEDIFF.A69", kArj, 1546200000);
  EXPECT_EQ(Found("NODELIST.*"), "NODELIST.362");
  EXPECT_EQ(Found("nodelist.z*"), "");          // nothing but archives
  EXPECT_EQ(Found("NODE*.*"), "NODELIST.362");  // the newer ARJ is passed over too
  EXPECT_EQ(Found("NODELIST.362"), "NODELIST.362");

  // Archives of every kind are passed over, however new.
  const std::string archives[] = {std::string("\x1A\x08", 2), std::string("\x25\x9B-lh5-", 7),
                                  std::string("Rar!\x1A\x07\x00", 7),
                                  std::string("7z\xBC\xAF\x27\x1C", 6), std::string("\x1F\x8B\x08", 3)};
  time_t when = 1546300000;
  for (const std::string& archive : archives) {
    Write("NODELIST.A62", archive, when++);
    EXPECT_EQ(Found("NODELIST.*"), "NODELIST.362") << testing::PrintToString(archive);
  }

  // A newer plain list wins over all of them.
  Write("NODELIST.004", kPlainList, when);
  EXPECT_EQ(Found("NODELIST.*"), "NODELIST.004");
}

TEST_F(NodelistPatternTest, AnEmptyFileIsNoArchive) {
  Write("NODELIST.362", kPlainList, 1545600000);
  Write("NODELIST.369", "", 1546200000);
  EXPECT_EQ(Found("NODELIST.*"), "NODELIST.369");
}

}  // namespace
