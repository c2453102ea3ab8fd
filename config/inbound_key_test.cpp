// The key INBOUND: read in any letter case, its value kept as written (a
// Linux path), and written back as it was read; without it, FLOX.CFG is
// written as before.
#include <gtest/gtest.h>

#include <string>

#include "common/address.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "common/text.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/key_source.h"

namespace {

class InboundKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir.path);
    OutboundDirectory.clear();
  }
  // Reads FLOX.CFG of the given bytes and writes it back; the bytes written.
  std::string ReadAndWriteBack(const std::string& bytes) {
    WriteFileBytes(dir.File("FLOX.CFG"), bytes);
    ReadConfiguration();
    CopyText(BossAddressText,
             AddressText(TargetAddress.zone, TargetAddress.net, TargetAddress.node).c_str(),
             kAddressTextChars);
    WriteConfiguration();
    return ReadFileBytes(dir.File("FLOX.CFG"));
  }
  TempDir dir;
};

TEST_F(InboundKeyTest, TheValueKeepsItsLetterCase) {
  const struct {
    std::string line;
    std::string inbound;
    std::string writtenLine;  // the line as FLOX.CFG holds it afterwards
  } cases[] = {
      {"INBOUND /home/Fido/In", "/home/Fido/In", "INBOUND        /home/Fido/In"},
      {"inbound    /home/fido/in  old one", "/home/fido/in", "INBOUND        /home/fido/in  old one"},
      {"Inbound\t../in", "../in", "INBOUND        ../in"},
      {";INBOUND /home/fido/in", "", ";INBOUND /home/fido/in"},  // a comment, kept
  };
  for (const auto& c : cases) {
    std::string written = ReadAndWriteBack("BOSS 2:2448/229\r\n" + c.line + "\r\nNODE 2:2448/229 A.LST\r\n");
    EXPECT_EQ(InboundDirectory, c.inbound) << c.line;
    const std::string expected = "BOSS           2:2448/229\r\n" + c.writtenLine +
                                 "\r\nNODE           2:2448/229 A.LST\r\n";
    EXPECT_EQ(written, expected) << c.line;
  }
}

// Without an INBOUND line nothing about INBOUND is written.
TEST_F(InboundKeyTest, NoLineNoKey) {
  const std::string written = ReadAndWriteBack("BOSS 2:2448/229\r\nNODE 2:2448/229 A.LST\r\n");
  EXPECT_EQ(InboundDirectory, "");
  EXPECT_EQ(written, "BOSS           2:2448/229\r\nNODE           2:2448/229 A.LST\r\n");
}

TEST_F(InboundKeyTest, PathsKeepTheirCaseNamesAreUpperCased) {
  ReadAndWriteBack("Inbound /home/fido/in\r\nfilelisten /home/fido/files\r\nDEFAULT all.txt\r\n");
  EXPECT_EQ(InboundDirectory, "/home/fido/in");
  EXPECT_EQ(FileListDirectory, "/home/fido/files");
  EXPECT_STREQ(DefaultFileList, "ALL.TXT");
}

}  // namespace
