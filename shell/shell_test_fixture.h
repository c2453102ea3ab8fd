// A small FLOX setup in a temporary directory for the start-up and main-menu
// tests: FLOX.CFG, a nodelist, two filelists and an empty queue directory. The
// directory is the current one while a test runs, as it is for a user who
// starts ./flox there.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/current_directory.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/key_source.h"
#include "shell/startup.h"

class ShellSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    unsetenv("COMSPEC");
    ObtainNetTable();
    mkdir(dir.File("FILES").c_str(), 0755);
    mkdir(dir.File("QUEUE").c_str(), 0755);
    WriteFileBytes(dir.File("NODELIST.001"),
                   ";A a nodelist for the tests\r\n"
                   "Zone,2,Zone_Two,Town,Sysop,-Unpublished-,300,CM\r\n"
                   "Host,2490,Net_Auenland,Town,Sysop,-Unpublished-,300,CM\r\n"
                   ",2,Datenmuehle,Town,Sysop,-Unpublished-,300,CM\r\n"
                   "Pvt,7,Eulenkeller,Town,Sysop,-Unpublished-,300,CM\r\n"
                   "Hub,100,Filebox_Hub,Town,Sysop,-Unpublished-,300,CM\r\n\x1a");
    WriteFileBytes(dir.File("FILES/A.LST"), "ONE.ZIP   100  first file\r\nTWO.ZIP   200  second file\r\n");
    WriteFileBytes(dir.File("FILES/B.LST"), "THREE.ZIP 300  third file\r\n");
    WriteConfig("BOSS 2:2490/100");
    ASSERT_TRUE(ChangeDirectory(dir.path));
  }

  void TearDown() override { unsetenv("COMSPEC"); }

  // FLOX.CFG with this BOSS line and the fixture's other settings and boxes
  // (in the order of their address texts, the order the box list shows).
  void WriteConfig(const std::string& bossLine) {
    WriteFileBytes(dir.File("FLOX.CFG"), bossLine +
                                             "\r\n"
                                             "FILELISTEN FILES\r\n"
                                             "D'BRIDGE-QUEUE QUEUE\r\n"
                                             "NODELIST NODELIST.*\r\n"
                                             "NODE 2:2490/0 MISSING.LST\r\n"
                                             "NODE 2:2490/100 A.LST\r\n"
                                             "NODE 2:2490/2 B.LST\r\n"
                                             "NODE 2:2490/7\r\n");
  }

  void StartFlox() { StartUp((dir.path + "/flox").c_str()); }

  TempDir dir;
  KeepCurrentDirectory keep;
};

// A title row as the start-up builds it.
inline std::string TitleRow(const std::string& name, const std::string& address) {
  std::string row(80, ' ');
  row.replace(0, name.size(), name);
  row.replace(52, 13, "Zieladresse: ");
  row.replace(65, address.size(), address);
  return row;
}
