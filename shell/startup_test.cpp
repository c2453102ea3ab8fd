#include "shell/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/current_directory.h"
#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/key_source.h"
#include "filelist/file_list_index.h"
#include "nodelist/node_index.h"
#include "queue/request_list.h"
#include "screens/address_screen.h"
#include "screens/request_screen.h"
#include "shell/main_menu.h"
#include "shell/shell_test_fixture.h"

namespace {
// When set, every new (std::nothrow) of an array fails, as it does when the
// memory is used up.
bool refuseNothrowArrays = false;
}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (refuseNothrowArrays) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

using StartUpTest = ShellSetupTest;

TEST(NetTableTest, WithoutMemoryTheProgramEndsWithCodeZero) {
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        ResetConsole();
        delete[] NodeIndex.NetTable;
        NodeIndex.NetTable = nullptr;
        refuseNothrowArrays = true;
        ObtainNetTable();
      },
      ::testing::ExitedWithCode(0), "^\nNicht gen.+gend Speicherplatz vorhanden!\n");
}

TEST(VideoTest, MonochromeChoosesItsPollRowAttribute) {
  setenv("NO_COLOR", "1", 1);
  ChooseVideo();
  EXPECT_TRUE(MonochromeVideo);
  EXPECT_EQ(PollRowAttribute, 0x70);
  unsetenv("NO_COLOR");
  ChooseVideo();
  EXPECT_FALSE(MonochromeVideo);
  EXPECT_EQ(PollRowAttribute, 0x3C);
}

TEST_F(StartUpTest, BringsEverySettingIntoUse) {
  strcpy(FileSearchText, "OLD SEARCH");
  StartFlox();
  EXPECT_EQ(ProgramDirectory, dir.path + "/");
  EXPECT_EQ(StartDirectory, dir.path);
  EXPECT_STREQ(TargetAddress.text, "2:2490/100");
  EXPECT_STREQ(BossAddressText, "2:2490/100");
  EXPECT_TRUE(NodelistAvailable);
  EXPECT_EQ(std::string(NodelistTitle), TitleRow("NODELIST.001", "2:2490/100"));
  EXPECT_EQ(std::string(BoxListTitle), TitleRow("Fido-Adressen, Boxnamen und Filelisten", "2:2490/100"));
  EXPECT_STREQ(QueueEntryName, "Q-0021X6.02S");
  EXPECT_STREQ(SelectedList, "A.LST");
  ASSERT_EQ(BoxCount, 4);
  EXPECT_STREQ(BoxTable[0].boxName, "Host     Net Auenland");
  EXPECT_STREQ(BoxTable[1].boxName, "Hub      Filebox Hub");
  EXPECT_STREQ(BoxTable[2].boxName, "         Datenmuehle");
  EXPECT_STREQ(BoxTable[3].boxName, "Pvt      Eulenkeller");
  EXPECT_STREQ(FileSearchText, "");
  EXPECT_TRUE(FindFiles(dir.File("QUEUE/*.*")).empty());
  EXPECT_EQ(CurrentDirectory(), dir.path);
  EXPECT_EQ(ScreenRowText(ScreenCursorRow()).substr(0, 32), "Lese Boxnamen in Tabelle ein... ");
  EXPECT_EQ(ScreenAttribute(ScreenCursorRow(), 1), 7);
}

TEST_F(StartUpTest, WithoutNodelistTheNamesAndTheTitleStayEmpty) {
  unlink(dir.File("NODELIST.001").c_str());
  StartFlox();
  EXPECT_FALSE(NodelistAvailable);
  EXPECT_EQ(std::string(NodelistTitle), TitleRow("", "2:2490/100"));
  for (int i = 0; i < BoxCount; ++i) EXPECT_STREQ(BoxTable[i].boxName, "");
}

TEST_F(StartUpTest, AnsweringJaQueuesTheFilelistAndLooksUpNamesFromTheStartDirectory) {
  WriteConfig("BOSS 2:2490/7");
  ScriptKeys({Key('j')});
  StartFlox();
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_STREQ(SelectedList, "");
  const std::string queued = ReadFileBytes(dir.File("QUEUE/Q-0021X6.007"));
  EXPECT_NE(queued.find("FILES"), std::string::npos) << queued;
  EXPECT_EQ(CurrentDirectory(), dir.path);
  // The relative nodelist path is found only from the start directory.
  EXPECT_STREQ(BoxTable[2].boxName, "         Datenmuehle");
}

// The end of the run at the filelist questions of the start-up is no answer:
// nothing is queued, no list is chosen (not the default one), no index is
// built, and the start-up stops there.
TEST_F(StartUpTest, EndOfRunAtTheFilelistQuestionsChoosesNothing) {
  const std::vector<std::vector<KeyPair>> answers = {
      {kEndKey},                            // at "Soll die Fileliste angefordert werden?"
      {Key('n'), Key('x'), kEndKey},        // at the list name, half typed
  };
  for (const auto& keys : answers) {
    ClearScriptedKeys();
    WriteConfig("BOSS 2:2490/7\r\nDEFAULT B.LST");
    for (KeyPair key : keys) ScriptKeys({key});
    StartFlox();
    EXPECT_TRUE(EndRequested());
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_STREQ(SelectedList, "");
    EXPECT_EQ(DirectoryContents(dir.File("QUEUE")).size(), 0u);
    for (const auto& file : DirectoryContents(dir.path)) {
      const std::string& name = file.first;
      const bool index = name.size() > 4 && name.substr(name.size() - 4) == ".IDX";
      EXPECT_TRUE(!index || name == "FLOXNODE.IDX") << name;
    }
  }
  ClearScriptedKeys();
}

TEST_F(StartUpTest, AnAddressLongerThanItsFieldsIsKeptWhole) {
  WriteConfig("BOSS 12345:12345/12345");
  ScriptKeys({Key('j')});
  StartFlox();
  EXPECT_STREQ(TargetAddress.text, "12345:12345/1234");
  EXPECT_STREQ(BossAddressText, "12345:12345/1234");
  EXPECT_EQ(std::string(BoxListTitle).substr(65), "12345:12345/123");
}

TEST(StartDirectoryTest, ANameWithABackslashGetsItsOwnFloxCfgBack) {
  ResetConsole();
  ClearScriptedKeys();
  unsetenv("COMSPEC");
  ObtainNetTable();
  TempDir dir;
  // "bs\x" is one directory; bs/x another, where a DOS reading of the
  // start directory's name would lead.
  const std::string start = dir.File("bs\\x");
  for (const std::string& d : {start, start + "/QUEUE", dir.File("bs"), dir.File("bs/x")})
    ASSERT_EQ(mkdir(d.c_str(), 0755), 0) << d;
  WriteFileBytes(start + "/FLOX.CFG", "BOSS 2:2490/7\r\nD'BRIDGE-QUEUE QUEUE\r\nNODE 2:2490/7\r\n");
  KeepCurrentDirectory startedIn;
  ASSERT_EQ(chdir(start.c_str()), 0);
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        ScriptKeys({Key('j')});  // request the filelist: the queue directory becomes current
        StartUp("./flox");
        if (CurrentDirectory() != start) _exit(3);
        ScriptKeys({Key('3'), Key(' '), Key('e')});  // the queue viewer, then the end
        MainMenuLoop();
      },
      ::testing::ExitedWithCode(0), "Schreibe Konfiguration");
  EXPECT_EQ(ReadFileBytes(start + "/FLOX.CFG"),
            "BOSS           2:2490/7\r\nD'Bridge-Queue QUEUE\r\nNODE           2:2490/7 \r\n");
  EXPECT_FALSE(FileExists(start + "/QUEUE/FLOX.CFG"));
  EXPECT_FALSE(FileExists(dir.File("bs/x/FLOX.CFG")));
  EXPECT_TRUE(FileExists(start + "/QUEUE/Q-0021X6.007"));
}

// The start-up makes the filelist choice's forced end write FLOX.CFG anew
// (in the writer's spelling) before the program ends with code 1.
TEST_F(StartUpTest, WithoutAUsableDefaultListFloxCfgIsWrittenAndTheEndHasCodeOne) {
  struct Case {
    const char* settings;
    const char* message;
    const char* written;
  } cases[] = {
      {"BOSS 2:2490/7", "Keine Default-Liste definiert!", "Filelisten     FILES\r\n"},
      {"BOSS 2:2490/7\r\nDEFAULT NOPE.LST", "Default-Liste existiert nicht!",
       "DEFAULT        NOPE.LST\r\n"},
  };
  for (const Case& c : cases) {
    WriteConfig(c.settings);
    EXPECT_EXIT(
        {
          ScreenToStandardError();
          ScriptKeys({Key('n'), Key(kKeyEnter)});  // no request, then an empty name
          StartFlox();
        },
        ::testing::ExitedWithCode(1), c.message);
    const std::string config = ReadFileBytes(dir.File("FLOX.CFG"));
    EXPECT_NE(config.find(c.written), std::string::npos) << config;
  }
}

TEST_F(StartUpTest, NoFloxCfgEndsWithCodeOne) {
  unlink(dir.File("FLOX.CFG").c_str());
  EXPECT_EXIT(StartFlox(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
