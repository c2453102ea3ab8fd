// The key INBOUND: read in any letter case, its value kept as written (a
// Linux path), and written back as it was read; without it, FLOX.CFG is
// written as before.
#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "common/test_support.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/key_source.h"

namespace {

class InboundKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    ProgramDirectory = dir.path + "/";
    OutboundDirectory.clear();
  }
  // Reads FLOX.CFG of the given bytes and writes it back; the bytes written.
  std::string ReadAndWriteBack(const std::string& bytes) {
    WriteFileBytes(dir.File("FLOX.CFG"), bytes);
    ReadConfiguration();
    snprintf(BossAddressText, sizeof BossAddressText, "%d:%d/%d", TargetAddress.zone, TargetAddress.net,
             TargetAddress.node);
    WriteConfiguration();
    return ReadFileBytes(dir.File("FLOX.CFG"));
  }
  TempDir dir;
};

TEST_F(InboundKeyTest, TheValueKeepsItsLetterCase) {
  const struct {
    std::string line;
    std::string inbound;
  } cases[] = {
      {"INBOUND /home/Fido/In", "/home/Fido/In"},
      {"inbound    /home/fido/in  old one", "/home/fido/in"},
      {"Inbound../in", "../in"},
      {"INBOUND", ""},
      {" INBOUND /home/fido/in", ""},   // not at the start of the line
      {";INBOUND /home/fido/in", ""},   // a comment
  };
  for (const auto& c : cases) {
    std::string written = ReadAndWriteBack("BOSS 2:2448/229\r\n" + c.line + "\r\nNODE 2:2448/229 A.LST\r\n");
    EXPECT_EQ(InboundDirectory, c.inbound) << c.line;
    std::string expected = "BOSS           2:2448/229\r\n";
    if (!c.inbound.empty()) expected += "INBOUND        " + c.inbound + "\r\n";
    expected += "NODE           2:2448/229 A.LST\r\n";
    EXPECT_EQ(written, expected) << c.line;
  }
}

TEST_F(InboundKeyTest, TheOtherValuesStayInCapitals) {
  ReadAndWriteBack("Inbound /home/fido/in\r\nfilelisten /home/fido/files\r\n");
  EXPECT_EQ(InboundDirectory, "/home/fido/in");
  EXPECT_EQ(FileListDirectory, "/HOME/FIDO/FILES");
}

}  // namespace
