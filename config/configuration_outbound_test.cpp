// The OUTBOUND key of FLOX.CFG: read like the other directory keys, written
// after D'Bridge-Queue when set, and absent from the file when not.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/test_support.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/key_source.h"

namespace {

class OutboundConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    ProgramDirectory = dir.path + "/";
    BossAddressText[0] = '\0';
  }
  void TearDown() override { OutboundDirectory.clear(); }

  void Read(const std::string& bytes) {
    WriteFileBytes(dir.File("FLOX.CFG"), bytes);
    ReadConfiguration();
  }
  // Writes FLOX.CFG with BOSS as the start-up makes it from the TargetAddress.
  std::string Write() {
    snprintf(BossAddressText, sizeof BossAddressText, "%d:%d/%d", TargetAddress.zone,
             TargetAddress.net, TargetAddress.node);
    WriteConfiguration();
    return ReadFileBytes(dir.File("FLOX.CFG"));
  }

  TempDir dir;
};

TEST_F(OutboundConfigurationTest, LinesAndTheirValue) {
  struct Case {
    const char* lines;
    const char* outbound;
  };
  const Case cases[] = {
      {"outbound /home/fido/outb\r\n", "/HOME/FIDO/OUTB"},
      {"Outbound    outb   the mailer's outbound\r\n", "OUTB"},
      {"OUTBOUNDC:\\FIDO\\OUTB\r\n", "C:\\FIDO\\OUTB"},
      {"OUTBOUND\r\n", ""},
      {"OUTBOUND    \r\n", ""},
      {";OUTBOUND outb\r\n", ""},
      {" OUTBOUND outb\r\n", ""},
      {"OUTBOUND first\r\nOUTBOUND second\r\n", "SECOND"},
      {"OUTBOUND outb\r\nOUTBOUND\r\n", ""},
      {"d'bridge-queue queue\r\n", ""},
  };
  for (const Case& c : cases) {
    OutboundDirectory = "LEFT OVER";
    Read(c.lines);
    EXPECT_EQ(OutboundDirectory, c.outbound) << c.lines;
  }
}

TEST_F(OutboundConfigurationTest, WrittenAfterTheQueueAndReadBackTheSame) {
  // OUTBOUND anywhere in the file comes back right after D'Bridge-Queue, in
  // the same field of 15 characters, and the file reads back to itself.
  Read("node 2:2448/1 files.lst\r\n"
       "outbound ../binkd/outb\r\n"
       "boss 2:2448/1\r\n"
       "filelisten files\r\n"
       "d'bridge-queue queue\r\n"
       "nodelist nodelist.*\r\n"
       "default all.txt\r\n");
  const std::string written = Write();
  EXPECT_EQ(written,
            "BOSS           2:2448/1\r\n"
            "Filelisten     FILES\r\n"
            "D'Bridge-Queue QUEUE\r\n"
            "OUTBOUND       ../BINKD/OUTB\r\n"
            "NODELIST       NODELIST.*\r\n"
            "DEFAULT        ALL.TXT\r\n"
            "NODE           2:2448/1 FILES.LST\r\n");
  ReadConfiguration();
  EXPECT_EQ(OutboundDirectory, "../BINKD/OUTB");
  EXPECT_EQ(Write(), written);

  // Without a D'Bridge-Queue line it follows Filelisten.
  Read("outbound outb\r\nfilelisten files\r\n");
  EXPECT_EQ(Write(), "Filelisten     FILES\r\nOUTBOUND       OUTB\r\n");
}

TEST_F(OutboundConfigurationTest, WithoutOutboundTheFileIsWrittenAsBefore) {
  // A FLOX.CFG without OUTBOUND, read after one with it, is written byte for
  // byte as it always was.
  const std::string withoutOutbound =
      "BOSS           2:2410/100\r\n"
      "Filelisten     FILES\r\n"
      "D'Bridge-Queue QUEUE\r\n"
      "NODELIST       NODELIST.*\r\n"
      "DEFAULT        ALL.TXT\r\n"
      "NODE           2:2410/100 A.LST\r\n"
      "NODE           2:2410/7 \r\n";
  Read("OUTBOUND outb\r\n" + withoutOutbound);
  ASSERT_EQ(OutboundDirectory, "OUTB");
  Read(withoutOutbound);
  EXPECT_EQ(OutboundDirectory, "");
  EXPECT_EQ(Write(), withoutOutbound);
}

}  // namespace
