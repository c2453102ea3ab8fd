// The menu's queue work with OUTBOUND in FLOX.CFG and without it: the same
// keys reach the outbound or the D'Bridge queue directory, never both.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "filelist/file_list_index.h"
#include "queue/request_list.h"
#include "shell/main_menu.h"
#include "shell/shell_test_fixture.h"

namespace {

using Contents = std::map<std::string, std::string>;

// The fixture's FLOX.CFG (boss 2:2490/100, queue directory QUEUE), with an
// OUTBOUND line "outbound outb" (the directory on disk is "outb") or without.
class OutboundMenuTest : public ShellSetupTest {
 protected:
  void SetUp() override {
    ShellSetupTest::SetUp();
    mkdir(dir.File("outb").c_str(), 0755);
  }
  void TearDown() override {
    OutboundDirectory.clear();
    ShellSetupTest::TearDown();
  }

  void Start(bool outbound, const std::string& boss = "BOSS 2:2490/100") {
    WriteConfig(outbound ? "outbound outb\r\n" + boss : boss);
    StartFlox();
    ResetConsole();
  }

  Contents Outbound() { return DirectoryContents(dir.File("outb")); }
  Contents Queue() { return DirectoryContents(dir.File("QUEUE")); }
  // Empties the outbound and the queue directory for the next case.
  void EmptyBoth() {
    for (const auto& file : Outbound()) unlink(dir.File("outb/" + file.first).c_str());
    for (const auto& file : Queue()) unlink(dir.File("QUEUE/" + file.first).c_str());
  }
};

TEST_F(OutboundMenuTest, RequestScreenWritesWhereTheSettingPoints) {
  struct Case {
    bool outbound;
    const char* entryName;
    Contents outb;
    Contents queue;
  };
  const Case cases[] = {
      {true, "09ba0064.req", {{"09ba0064.req", "ONE.ZIP\r\n"}, {"09ba0064.ilo", ""}}, {}},
      {false, "Q-0021X6.02S", {}, {{"Q-0021X6.02S", "I F ONE.ZIP\r\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outbound ? "OUTBOUND set" : "OUTBOUND unset");
    Start(c.outbound);
    EXPECT_STREQ(QueueEntryName, c.entryName);
    // Menu 2: Enter takes ONE.ZIP (Immediate), F6 shows the request list with
    // the entry's name in its title, Esc writes.
    ScriptKeys({Key('2'), Key(kKeyEnter), ScanKey(kScanF6), Key(kKeyEsc)});
    EXPECT_TRUE(MainMenuStep());
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_NE(ScreenRowText(1).find(std::string("Queue-Eintrag: ") + c.entryName),
              std::string::npos)
        << ScreenRowText(1);
    EXPECT_EQ(Outbound(), c.outb);
    EXPECT_EQ(Queue(), c.queue);
    EXPECT_EQ(CurrentDirectory(), dir.path);
    EmptyBoth();
  }
}

TEST_F(OutboundMenuTest, RequestScreenReadsTheNodesOutboundFiles) {
  // A request with its password and a Crash poll (the empty .clo) wait for
  // the node; Enter takes ONE.ZIP as Immediate, which becomes the node's one
  // flavour.
  WriteFileBytes(dir.File("outb/09ba0064.req"), "OLD.ZIP !PW\r\n");
  WriteFileBytes(dir.File("outb/09ba0064.clo"), "");
  Start(true);
  ScriptKeys({Key('2'), Key(kKeyEnter), Key(kKeyEsc)});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(Outbound(),
            (Contents{{"09ba0064.req", "OLD.ZIP !PW\r\nONE.ZIP\r\n"}, {"09ba0064.ilo", ""}}));
  EXPECT_EQ(Queue(), Contents());
}

TEST_F(OutboundMenuTest, LeavingWithNothingRemovesTheNodesOutboundFiles) {
  WriteFileBytes(dir.File("outb/09ba0064.req"), "ONE.ZIP\r\n");
  WriteFileBytes(dir.File("outb/09ba0064.ilo"), "");
  WriteFileBytes(dir.File("QUEUE/Q-0021X6.02S"), "I F ONE.ZIP\r\n");
  Start(true);
  // The list shows the request and, for the empty .ilo, the poll read from
  // the outbound; Entf deletes both.
  ScriptKeys({Key('2'), ScanKey(kScanF6), ScanKey(kScanDelete), ScanKey(kScanUp),
              ScanKey(kScanDelete), Key(kKeyEsc)});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(Outbound(), Contents());
  // The D'Bridge queue is not used, so its entry stays as it was.
  EXPECT_EQ(Queue(), (Contents{{"Q-0021X6.02S", "I F ONE.ZIP\r\n"}}));
}

TEST_F(OutboundMenuTest, FilelistRequestAtStartUp) {
  std::string full;  // 22 requests: the request list is full
  for (int i = 1; i <= 22; ++i) full += "F" + std::to_string(i) + ".ZIP\r\n";
  struct Case {
    bool outbound;
    std::string oldRequest;  // the .req of 2:2490/7 before
    Contents outb;
    Contents queue;
  };
  const Case cases[] = {
      {true,
       "OLD.ZIP !PW\r\n",
       {{"09ba0007.req", "OLD.ZIP !PW\r\nFILES\r\n"}, {"09ba0007.ilo", ""}, {"09ba0002.req", "X\r\n"}},
       {}},
      {true,
       full,
       {{"09ba0007.req", full + "FILES\r\n"}, {"09ba0007.ilo", ""}, {"09ba0002.req", "X\r\n"}},
       {}},
      {false,
       "OLD.ZIP !PW\r\n",
       {{"09ba0007.req", "OLD.ZIP !PW\r\n"}, {"09ba0002.req", "X\r\n"}},
       {{"Q-0021X6.007", "I F FILES\r\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outbound ? "OUTBOUND set" : "OUTBOUND unset");
    // 2:2490/7 has no filelist: J at start-up asks it for FILES, merged into
    // what its .req holds; another node's .req stays as it is.
    WriteFileBytes(dir.File("outb/09ba0007.req"), c.oldRequest);
    WriteFileBytes(dir.File("outb/09ba0002.req"), "X\r\n");
    ScriptKeys({Key('j')});
    Start(c.outbound, "BOSS 2:2490/7");
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(Outbound(), c.outb);
    EXPECT_EQ(Queue(), c.queue);
    EmptyBoth();
  }
}

TEST_F(OutboundMenuTest, ANewDestinationGetsItsOutboundNameAndFilesRequest) {
  Start(true);
  // The fourth box is 2:2490/7, which has no filelist: J requests it.
  ScriptKeys({Key('1'), ScanKey(kScanDown), ScanKey(kScanDown), ScanKey(kScanDown),
              Key(kKeyEnter), Key('j')});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_STREQ(TargetAddress.text, "2:2490/7");
  EXPECT_STREQ(QueueEntryName, "09ba0007.req");
  EXPECT_EQ(Outbound(), (Contents{{"09ba0007.req", "FILES\r\n"}, {"09ba0007.ilo", ""}}));
  EXPECT_EQ(Queue(), Contents());
}

// After "Ja" for a destination that has no filelist, menu 2 shows an empty
// list, not the one of the destination before: Enter takes nothing, and the
// node's entry stays the filelist request alone. Both queue formats.
TEST_F(OutboundMenuTest, AfterJaTheRequestScreenShowsNoOtherNodesList) {
  for (bool outbound : {false, true}) {
    SCOPED_TRACE(outbound ? "outbound" : "queue directory");
    EmptyBoth();
    Start(outbound);
    ASSERT_STREQ(SelectedList, "A.LST");
    // The nodelist's Zone row, 2:2/0, has no box entry and no list.
    ScriptKeys({Key('1'), ScanKey(kScanF6), ScanKey(kScanDown), Key(kKeyEnter), Key('j')});
    EXPECT_TRUE(MainMenuStep());
    ASSERT_STREQ(TargetAddress.text, "2:2/0");
    const Contents afterJa = outbound ? Outbound() : Queue();
    ASSERT_EQ(afterJa.size(), outbound ? 2u : 1u);
    ScriptKeys({Key('2'), Key(kKeyEnter), ScanKey(kScanDown), Key(kKeyEnter), Key(kKeyEsc)});
    EXPECT_TRUE(MainMenuStep());
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(ScreenRowText(2), std::string(80, ' '));
    EXPECT_EQ(ScreenRowText(1).substr(0, 40), "Zieladresse: 2:2/0" + std::string(22, ' '));
    EXPECT_EQ(outbound ? Outbound() : Queue(), afterJa);
  }
}

TEST_F(OutboundMenuTest, QueueListingShowsTheOutboundOrTheQueueDirectory) {
  WriteFileBytes(dir.File("outb/09ba0064.req"), "ONE.ZIP !GEHEIM\r\n");
  WriteFileBytes(dir.File("outb/09ba0064.clo"), "");
  WriteFileBytes(dir.File("QUEUE/Q-0021X6.007"), "I F QUEUED.ZIP\r\n");
  for (bool outbound : {true, false}) {
    SCOPED_TRACE(outbound ? "OUTBOUND set" : "OUTBOUND unset");
    Start(outbound);
    ScriptKeys({Key('3'), Key(' ')});
    EXPECT_TRUE(MainMenuStep());
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    const std::string screen = ScreenText();
    const std::string outboundHeading = Cp437Text("E I N T R Ä G E   I M   O U T B O U N D");
    const std::string queueHeading =
        Cp437Text("E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S");
    EXPECT_EQ(screen.find(outboundHeading) != std::string::npos, outbound) << screen;
    EXPECT_EQ(screen.find("ONE.ZIP !******") != std::string::npos, outbound) << screen;
    EXPECT_EQ(screen.find(queueHeading) != std::string::npos, !outbound) << screen;
    EXPECT_EQ(screen.find("QUEUED.ZIP") != std::string::npos, !outbound) << screen;
    EXPECT_EQ(screen.find("GEHEIM"), std::string::npos);
  }
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST_F(OutboundMenuTest, APasswordStaysAsTypedInTheOutboundAndIsKeptFromOthers) {
  struct Case {
    bool outbound;
    const char* entry;    // the entry's path below the start directory
    const char* content;  // what it holds afterwards
  };
  // D'Bridge takes the password in capitals; a request processor on Linux
  // compares it exactly, so the outbound keeps it as typed.
  const Case cases[] = {
      {true, "outb/09ba0064.req", "ONE.ZIP !GeHeim\r\nTWO.ZIP !Pw2\r\n"},
      {false, "QUEUE/Q-0021X6.02S", "I F ONE.ZIP,GEHEIM\r\nI F TWO.ZIP,PW2\r\n"},
  };
  const mode_t mask = umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outbound ? "OUTBOUND set" : "OUTBOUND unset");
    Start(c.outbound);
    // Enter takes ONE.ZIP; in the list P sets its password, Einf adds a
    // typed request with its own.
    ScriptKeys({Key('2'), Key(kKeyEnter), ScanKey(kScanF6), Key('p'), Key('G'), Key('e'),
                Key('H'), Key('e'), Key('i'), Key('m'), Key(kKeyEnter), ScanKey(kScanDown),
                ScanKey(kScanInsert), Key('t'), Key('w'), Key('o'), Key('.'), Key('z'), Key('i'),
                Key('p'), Key(','), Key('P'), Key('w'), Key('2'), Key(kKeyEnter), Key(kKeyEsc)});
    EXPECT_TRUE(MainMenuStep());
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File(c.entry)), c.content);
    // Owner and group read and write; other users of the machine nothing.
    EXPECT_EQ(ModeOf(dir.File(c.entry)), 0640u);
    EmptyBoth();
  }
  umask(mask);
}

TEST_F(OutboundMenuTest, TheMenuSaysOutboundWhereRequestsGoThere) {
  for (bool outbound : {true, false}) {
    SCOPED_TRACE(outbound ? "OUTBOUND set" : "OUTBOUND unset");
    Start(outbound);
    DrawMainMenu();
    const std::string where =
        outbound ? "ins Outbound        Version 3.5" : "in D'Bridge         Version 3.5";
    const std::string choice = outbound ? "3) Outbound ansehen" : "3) Queue-Verzeichnis ansehen";
    EXPECT_EQ(ScreenRowText(10).substr(21, 31), "Filerequest aus einer Fileliste");
    EXPECT_EQ(ScreenRowText(11), std::string(21, ' ') + where + std::string(28, ' '));
    EXPECT_EQ(ScreenRowText(18),
              std::string(24, ' ') + choice + std::string(56 - choice.size(), ' '));
    EXPECT_EQ(ScreenAttribute(18, 25), 11);
  }
}

TEST_F(OutboundMenuTest, TheTitleNamesTheRequestFileAsItIsOnDisk) {
  WriteFileBytes(dir.File("outb/09BA0064.REQ"), "OLD.ZIP\r\n");
  Start(true);
  EXPECT_STREQ(QueueEntryName, "09ba0064.req");  // before the visit: the name FLOX would make
  ScriptKeys({Key('2'), Key(kKeyEnter), ScanKey(kScanF6), Key(kKeyEsc)});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_NE(ScreenRowText(1).find("Queue-Eintrag: 09BA0064.REQ"), std::string::npos)
      << ScreenRowText(1);
  EXPECT_EQ(Outbound(),
            (Contents{{"09BA0064.REQ", "OLD.ZIP\r\nONE.ZIP\r\n"}, {"09ba0064.ilo", ""}}));
  // Once the file is gone, the title names the file FLOX will make.
  EmptyBoth();
  ResetConsole();
  ScriptKeys({Key('2'), ScanKey(kScanF6), Key(kKeyEsc)});
  EXPECT_TRUE(MainMenuStep());
  EXPECT_NE(ScreenRowText(1).find("Queue-Eintrag: 09ba0064.req"), std::string::npos)
      << ScreenRowText(1);
}

}  // namespace
