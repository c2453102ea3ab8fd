#include "config/configuration.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/paths.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"

namespace {

class ConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    ProgramDirectory = dir.path + "/";
    BossAddressText[0] = '\0';
    OutboundDirectory.clear();
  }

  void WriteConfig(const std::string& bytes) { WriteFileBytes(dir.File("FLOX.CFG"), bytes); }

  // Reads a FLOX.CFG of the given bytes.
  void Read(const std::string& bytes) {
    WriteConfig(bytes);
    ReadConfiguration();
  }

  // BossAddressText as the start-up makes it from the TargetAddress.
  void TakeBossFromTarget() {
    snprintf(BossAddressText, sizeof BossAddressText, "%d:%d/%d", TargetAddress.zone,
             TargetAddress.net, TargetAddress.node);
  }

  // Settings of a user who keeps everything in /home/fido.
  void SetPlainSettings() {
    StartDirectory = "/home/fido";
    StartDrive = "/h";
    FileListDirectory = StartDirectory;
    QueueDirectory = StartDirectory;
    QueueDrive = StartDrive;
    NodelistPath.clear();
    DefaultFileList[0] = '\0';
    strcpy(BossAddressText, kDefaultAddressText);
    BoxCount = 0;
    ConfigurationReadingCut = false;
  }

  void AddBox(const char* address, const char* fileList) {
    strcpy(BoxTable[BoxCount].address, address);
    strcpy(BoxTable[BoxCount].fileList, fileList);
    strcpy(BoxTable[BoxCount].boxName, "never written");
    ++BoxCount;
  }

  std::string Written() { return ReadFileBytes(dir.File("FLOX.CFG")); }

  // Writes FLOX.CFG as the end of a run does, BOSS taken from the
  // TargetAddress, and returns its bytes.
  std::string WriteBack() {
    TakeBossFromTarget();
    WriteConfiguration();
    return Written();
  }

  TempDir dir;
};

std::string NodeLines(int count) {
  std::string lines;
  char line[64];
  for (int i = 0; i < count; ++i) {
    snprintf(line, sizeof line, "NODE 2:2410/%d L%d.TXT\r\n", i, i);
    lines += line;
  }
  return lines;
}

struct ExampleLine {
  const char* line;
  int zone, net, node;
  const char* defaultList;
  const char* nodelist;
  int boxes;
  const char* address;
  const char* fileList;
};

TEST_F(ConfigurationTest, ExampleLinesSetTheirSettings) {
  const int z = kDefaultZone, n = kDefaultNet, o = kDefaultNode;
  const ExampleLine examples[] = {
      {"boss 2:2410/100", 2, 2410, 100, "", "", 0, "", ""},
      {"Boss2:2410/100", 2, 2410, 100, "", "", 0, "", ""},
      {"BOSS    2:2410/100", 2, 2410, 100, "", "", 0, "", ""},
      {" BOSS 2:2410/100", z, n, o, "", "", 0, "", ""},
      {"BOSS 2:2410/0100", 2, 2410, 100, "", "", 0, "", ""},
      {"BOSS 1:2/3 and more", 1, 2, 3, "", "", 0, "", ""},
      {"default files.txt", z, n, o, "FILES.TXT", "", 0, "", ""},
      {"DEFAULT", z, n, o, "", "", 0, "", ""},
      {"DEFAULT verylongname.text", z, n, o, "VERYLONGNAME", "", 0, "", ""},
      {"DEFAULT\tFILES.TXT", z, n, o, "\tFILES.TXT", "", 0, "", ""},
      {"NODELIST C:\\NL\\NODELIST.* old list", z, n, o, "", "C:\\NL\\NODELIST.*", 0, "", ""},
      {"NODELIST C:\\NL\\NODELIST.123", z, n, o, "", "C:\\NL\\NODELIST.123", 0, "", ""},
      {"NODE", z, n, o, "", "", 0, "", ""},
      {"NODE2:2410/100", z, n, o, "", "", 0, "", ""},
      {"NODE 2:2410/100", z, n, o, "", "", 1, "2:2410/100", ""},
      {"NODE   2:2410/100    FILES.LST", z, n, o, "", "", 1, "2:2410/100", "FILES.LST"},
      {"node 2:2410/100 files.lst old box", z, n, o, "", "", 1, "2:2410/100", "FILES.LST"},
      {"NODE 2:2410/123456789 A.LST", z, n, o, "", "", 1, "2:2410/1234567", "A.LST"},
      {"NODE 2:2410/1 LONGFILENAME.LST", z, n, o, "", "", 1, "2:2410/1", "LONGFILENAME"},
      {";BOSS 2:2410/100", z, n, o, "", "", 0, "", ""},
      {"; NODE 2:2410/100", z, n, o, "", "", 0, "", ""},
      {"BOSSY", z, n, o, "", "", 0, "", ""},
  };
  for (const ExampleLine& example : examples) {
    SCOPED_TRACE(example.line);
    // "BOSSY" is malformed: its message waits for a key.
    ScriptKeys({Key(' ')});
    Read(std::string(example.line) + "\r\n");
    ClearScriptedKeys();
    EXPECT_EQ(TargetAddress.zone, example.zone);
    EXPECT_EQ(TargetAddress.net, example.net);
    EXPECT_EQ(TargetAddress.node, example.node);
    EXPECT_STREQ(DefaultFileList, example.defaultList);
    EXPECT_EQ(NodelistPath, example.nodelist);
    ASSERT_EQ(BoxCount, example.boxes);
    if (example.boxes == 1) {
      EXPECT_STREQ(BoxTable[0].address, example.address);
      EXPECT_STREQ(BoxTable[0].fileList, example.fileList);
    }
  }
}

TEST_F(ConfigurationTest, DefaultsComeFromTheStartDirectory) {
  Read("; nothing but a comment\r\n");
  EXPECT_EQ(StartDirectory, CurrentDirectory());
  EXPECT_EQ(StartDrive, StartDirectory.substr(0, 2));
  EXPECT_EQ(FileListDirectory, StartDirectory);
  EXPECT_EQ(QueueDirectory, StartDirectory);
  EXPECT_EQ(QueueDrive, StartDrive);
  EXPECT_EQ(ScreenRowText(2).substr(0, 21), "Lese Konfiguration...");
  EXPECT_EQ(ScreenAttribute(2, 1), 10);
}

TEST_F(ConfigurationTest, DirectoriesAreTakenWholeAndInCapitals) {
  std::string longDirectory = "/srv/" + std::string(120, 'x');
  Read("Filelisten c:\\fido\\files\r\n"
       "D'Bridge-Queue d:\\db\\queue\r\n"
       "FILELISTEN " + longDirectory + "\r\n");
  EXPECT_EQ(FileListDirectory, "/SRV/" + std::string(120, 'X'));
  EXPECT_EQ(QueueDirectory, "D:\\DB\\QUEUE");
  EXPECT_EQ(QueueDrive, "D:");
}

TEST_F(ConfigurationTest, LaterKeysWinAndEveryNodeLineAppends) {
  Read("BOSS 1:1/1\r\nNODE 2:2/2 A\r\nBOSS 3:3/3\r\nNODE 2:2/2 B\r\n");
  EXPECT_EQ(TargetAddress.zone, 3);
  ASSERT_EQ(BoxCount, 2);
  EXPECT_STREQ(BoxTable[0].fileList, "A");
  EXPECT_STREQ(BoxTable[1].fileList, "B");
}

TEST_F(ConfigurationTest, LongLinesAreReadWhole) {
  // Blanks up to column 149, then what would once have been a line of its own.
  std::string first = "DEFAULT A.TXT";
  first.resize(149, ' ');
  Read(first + "BOSS 3:4/5\r\nNODE 1:1/1\r\n");
  EXPECT_STREQ(DefaultFileList, "A.TXT");
  EXPECT_EQ(TargetAddress.zone, kDefaultZone);
  EXPECT_EQ(TargetAddress.net, kDefaultNet);
  EXPECT_EQ(BoxCount, 1);

  // A long comment cannot smuggle a key in after column 149 either.
  for (size_t at : {148u, 149u, 150u, 298u, 4095u, 4096u, 4097u}) {
    std::string comment = ";";
    comment.resize(at, 'x');
    Read(comment + "NODELIST /NL/NODELIST.*\r\n" + comment + "BOSS 3:4/5\r\nDEFAULT B.TXT\r\n");
    EXPECT_EQ(NodelistPath, "") << at;
    EXPECT_EQ(TargetAddress.zone, kDefaultZone) << at;
    EXPECT_STREQ(DefaultFileList, "B.TXT") << at;
  }

  // A hand-written directory of 137 characters with its line end: whole.
  const std::string directory = "/srv/" + std::string(132, 'd');
  Read("FILELISTEN " + directory + "\r\n");
  EXPECT_EQ(FileListDirectory, "/SRV/" + std::string(132, 'D'));
}

TEST_F(ConfigurationTest, ValuesOfAnyLengthSurviveWriteAndRead) {
  // Each length once for every directory key, so the written line's length
  // passes 149 (key field of 15 and the value) at several places.
  for (size_t length : {1u, 120u, 133u, 134u, 135u, 137u, 140u, 141u, 149u, 150u, 300u,
                        1000u, 1001u, 4095u, 4096u, 4097u, 20000u}) {
    SCOPED_TRACE(length);
    SetPlainSettings();
    FileListDirectory = "/F" + std::string(length - 1, 'F');
    QueueDirectory = "Q:" + std::string(length - 1, 'Q');
    NodelistPath = "/N/" + std::string(length - 1, 'N') + ".*";
    OutboundDirectory = "/O" + std::string(length - 1, 'O');
    AddBox("2:2410/1", "A.LST");
    const std::string files = FileListDirectory, queue = QueueDirectory, nodelist = NodelistPath,
                      outbound = OutboundDirectory;
    WriteConfiguration();
    const std::string written = Written();
    ReadConfiguration();
    EXPECT_EQ(FileListDirectory, files);
    EXPECT_EQ(QueueDirectory, queue);
    EXPECT_EQ(QueueDrive, "Q:");
    EXPECT_EQ(NodelistPath, nodelist);
    EXPECT_EQ(OutboundDirectory, outbound);
    ASSERT_EQ(BoxCount, 1);
    EXPECT_STREQ(BoxTable[0].fileList, "A.LST");
    // A second start and end writes the same file again.
    TakeBossFromTarget();
    WriteConfiguration();
    EXPECT_EQ(Written(), written);
  }
}

TEST_F(ConfigurationTest, HugeLineIsPassedOverWithItsMessage) {
  const std::string huge(8 << 20, 'X');
  ScriptKeys({Key(' ')});
  Read("DEFAULT A.TXT\r\nFILELISTEN /" + huge + "\r\n;" + huge + "BOSS 1:1/1\r\n" + huge +
       "\r\nBOSS 3:4/5\r\nNODE 1:1/1 B.TXT");
  EXPECT_EQ(ScriptedKeysLeft(), 0u);  // one message: the key line, not the comment
  EXPECT_EQ(FileListDirectory, StartDirectory);
  EXPECT_STREQ(DefaultFileList, "A.TXT");
  EXPECT_EQ(TargetAddress.zone, 3);
  ASSERT_EQ(BoxCount, 1);
  EXPECT_STREQ(BoxTable[0].fileList, "B.TXT");
  EXPECT_EQ(ScreenRowText(3).substr(0, 49),
            Cp437Text("Zu lange Zeile in FLOX.CFG übergangen: FILELISTEN"));
  EXPECT_EQ(ScreenAttribute(3, 1), 12);
  EXPECT_EQ(ScreenRowText(4).substr(0, 19), "Weiter mit Taste...");

  // The same without any line end: read to its end, reported, nothing taken.
  ScriptKeys({Key(' ')});
  Read("NODE 1:1/1\r\nNODELIST " + huge);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(NodelistPath, "");
  EXPECT_EQ(BoxCount, 1);
}

TEST_F(ConfigurationTest, LastLineWithoutLineBreakAndCtrlZ) {
  Read("NODE 1:1/1 A.TXT\r\nNODE 2:2/2 B.TXT");
  ASSERT_EQ(BoxCount, 2);
  EXPECT_STREQ(BoxTable[1].fileList, "B.TXT");

  Read("NODE 1:1/1\r\n\x1aNODE 2:2/2\r\n");
  EXPECT_EQ(BoxCount, 1);
}

TEST_F(ConfigurationTest, MalformedBossIsReportedAndPassedOver) {
  ScriptKeys({Key(' ')});
  Read("BOSS 3:4/5\r\nBOSS 2:2410\r\nDEFAULT X.TXT\r\n");
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(TargetAddress.zone, 3);
  EXPECT_EQ(TargetAddress.net, 4);
  EXPECT_EQ(TargetAddress.node, 5);
  EXPECT_STREQ(DefaultFileList, "X.TXT");
  EXPECT_EQ(ScreenRowText(3).substr(0, 37), Cp437Text("Ungültige Adresse hinter BOSS: 2:2410"));
  EXPECT_EQ(ScreenAttribute(3, 1), 12);
  EXPECT_EQ(ScreenRowText(4).substr(0, 19), "Weiter mit Taste...");
}

// Every message waits through the one failure path: an extended key is taken
// whole, so its scan code never answers the next message.
TEST_F(ConfigurationTest, ExtendedKeyAtAMessageLeavesNothingBehind) {
  ScriptKeys({ScanKey(kScanDown), Key(' ')});
  Read("BOSS 2:2410\r\nBOSS 1/2\r\n");
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(ScreenRowText(6).substr(0, 34), Cp437Text("Ungültige Adresse hinter BOSS: 1/2"));

  ScriptKeys({ScanKey(kScanUp)});
  Read(NodeLines(201));
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_FALSE(KeyWaiting());
}

// A hand-edited FLOX.CFG may hold any byte: in a message it shows as its
// glyph and never rings the bell or moves the cursor.
TEST_F(ConfigurationTest, ControlBytesOfAValueShowAsGlyphs) {
  ScriptKeys({Key(' ')});
  Read("BOSS 2:24\a\b10\r\n");
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(ScreenRowText(3).substr(0, 40),
            Cp437Text("Ungültige Adresse hinter BOSS: 2:24\a\b10 "));
  EXPECT_EQ(ScreenRowText(4).substr(0, 19), "Weiter mit Taste...");
  EXPECT_EQ(BellsRung(), 0);
}

TEST_F(ConfigurationTest, OtherCaseFileNameIsReadAndReplaced) {
  WriteFileBytes(dir.File("flox.cfg"), "NODE 1:1/1 A.TXT\r\n");
  ReadConfiguration();
  EXPECT_EQ(BoxCount, 1);
  TakeBossFromTarget();
  WriteConfiguration();
  EXPECT_FALSE(FileExists(dir.File("FLOX.CFG")));
  EXPECT_EQ(ReadFileBytes(dir.File("flox.cfg")), "NODE           1:1/1 A.TXT\r\n");
}

TEST_F(ConfigurationTest, MissingFileEndsWithItsMessage) {
  // The message names the directory looked in (one in which a regular
  // expression finds nothing to read as its own).
  ProgramDirectory = "/home/fido/Flox_Einstellungen/";
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        ReadConfiguration();
      },
      ::testing::ExitedWithCode(1),
      "Lese Konfiguration\\.\\.\\.Die Datei FLOX\\.CFG gibt es im angegebenen Verzeichnis nicht\n!\n"
      "Verzeichnis: /home/fido/Flox_Einstellungen/\n$");
}

TEST_F(ConfigurationTest, WriterLeavesOutWhatEqualsTheDefaults) {
  SetPlainSettings();
  WriteConfiguration();
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(ScreenRowText(2).substr(0, 25), "Schreibe Konfiguration...");
  EXPECT_EQ(ScreenAttribute(2, 1), 7);
}

TEST_F(ConfigurationTest, WriterEmitsItsTableInOrder) {
  SetPlainSettings();
  AddBox("2:2410/100", "2410100.LST");
  AddBox("2:2410/7", "");
  strcpy(DefaultFileList, "ALL.TXT");
  NodelistPath = "NL\\NODELIST.*";
  QueueDirectory = "/home/fido/queue";
  FileListDirectory = "/home/FIDO";  // differs in case only: still written
  strcpy(BossAddressText, "2:2410/100");
  WriteConfiguration();
  EXPECT_EQ(Written(),
            "BOSS           2:2410/100\r\n"
            "Filelisten     /home/FIDO\r\n"
            "D'Bridge-Queue /home/fido/queue\r\n"
            "NODELIST       NL\\NODELIST.*\r\n"
            "DEFAULT        ALL.TXT\r\n"
            "NODE           2:2410/100 2410100.LST\r\n"
            "NODE           2:2410/7 \r\n");
}

TEST_F(ConfigurationTest, WrittenFileReadsBackToTheSameSettings) {
  Read("boss 2:2410/0100\r\n"
       "; a comment that is not kept\r\n"
       "filelisten files\r\n"
       "d'bridge-queue queue\r\n"
       "nodelist nodelist.*\r\n"
       "default all.txt\r\n"
       "node 2:2410/100 a.lst\r\n"
       "node 2:2410/7\r\n");
  TakeBossFromTarget();
  WriteConfiguration();
  const std::string written = Written();
  EXPECT_EQ(written,
            "BOSS           2:2410/100\r\n"
            "Filelisten     FILES\r\n"
            "D'Bridge-Queue QUEUE\r\n"
            "NODELIST       NODELIST.*\r\n"
            "DEFAULT        ALL.TXT\r\n"
            "NODE           2:2410/100 A.LST\r\n"
            "NODE           2:2410/7 \r\n");
  ReadConfiguration();
  TakeBossFromTarget();
  WriteConfiguration();
  EXPECT_EQ(Written(), written);
}

TEST_F(ConfigurationTest, TwoHundredEntriesAtMost) {
  Read(NodeLines(200));
  EXPECT_EQ(BoxCount, 200);
  EXPECT_FALSE(ConfigurationReadingCut);
  TakeBossFromTarget();
  WriteConfiguration();
  EXPECT_FALSE(FileExists(dir.File("FLOX.BAK")));
}

TEST_F(ConfigurationTest, TheTwoHundredFirstNodeEndsTheReadingAndTheOldFileIsKept) {
  const std::string old = NodeLines(201) + "BOSS 3:3/3\r\nNODELIST X.*\r\n";
  ScriptKeys({Key('x')});
  Read(old);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  ASSERT_EQ(BoxCount, 200);
  EXPECT_STREQ(BoxTable[199].address, "2:2410/199");
  EXPECT_EQ(TargetAddress.zone, kDefaultZone);
  EXPECT_EQ(NodelistPath, "");
  EXPECT_EQ(ScreenRowText(2).substr(0, 39), Cp437Text("Lese Konfiguration...Zu viele Einträge!"));
  EXPECT_EQ(ScreenAttribute(2, 22), 12);
  EXPECT_EQ(ScreenRowText(3).substr(0, 19), "Weiter mit Taste...");

  TakeBossFromTarget();
  WriteConfiguration();
  EXPECT_EQ(ReadFileBytes(dir.File("FLOX.BAK")), old);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    expected += "NODE           2:2410/" + std::to_string(i) + " L" + std::to_string(i) + ".TXT\r\n";
  }
  EXPECT_EQ(Written(), expected);

  // A second write must not replace the kept file with the cut table.
  WriteConfiguration();
  EXPECT_EQ(ReadFileBytes(dir.File("FLOX.BAK")), old);
}

TEST_F(ConfigurationTest, FailedWriteEndsWithCodeOneAndKeepsTheOldFile) {
  const std::string old = "BOSS 1:1/1\r\n";
  WriteConfig(old);
  SetPlainSettings();
  for (int i = 0; i < 150; ++i) AddBox("2:2410/1", "FILES.TXT");
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        FileSizeLimit limit(2048);  // a longer write fails instead of killing
        WriteConfiguration();
      },
      ::testing::ExitedWithCode(1), "Fehler beim .+ffnen von FLOX\\.CFG");
  EXPECT_EQ(Written(), old);
  EXPECT_FALSE(FileExists(dir.File("FLOX.BAK")));
}

TEST_F(ConfigurationTest, UnwritableDirectoryEndsWithCodeOne) {
  WriteFileBytes(dir.File("plain"), "a file, not a directory");
  ProgramDirectory = dir.File("plain") + "/";
  SetPlainSettings();
  strcpy(DefaultFileList, "A.TXT");
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        WriteConfiguration();
      },
      ::testing::ExitedWithCode(1), "Fehler beim .+ffnen von FLOX\\.CFG");
}

TEST_F(ConfigurationTest, FailedBackupEndsWithCodeOneAndKeepsTheOldFile) {
  const std::string old = NodeLines(201);
  ScriptKeys({Key(' ')});
  Read(old);
  ASSERT_TRUE(ConfigurationReadingCut);
  ASSERT_EQ(mkdir(dir.File("FLOX.BAK").c_str(), 0755), 0);
  WriteFileBytes(dir.File("FLOX.BAK/inside"), "x");
  TakeBossFromTarget();
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        WriteConfiguration();
      },
      ::testing::ExitedWithCode(1), "Fehler beim .+ffnen von FLOX\\.CFG");
  EXPECT_EQ(Written(), old);
}

// The OUTBOUND key: read like the other directory keys, written after
// D'Bridge-Queue when set, and absent from the file when not.
TEST_F(ConfigurationTest, OutboundLinesAndTheirValue) {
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

TEST_F(ConfigurationTest, OutboundWrittenAfterTheQueueAndReadBackTheSame) {
  // OUTBOUND anywhere in the file comes back right after D'Bridge-Queue, in
  // the same field of 15 characters, and the file reads back to itself.
  Read("node 2:2448/1 files.lst\r\n"
       "outbound ../binkd/outb\r\n"
       "boss 2:2448/1\r\n"
       "filelisten files\r\n"
       "d'bridge-queue queue\r\n"
       "nodelist nodelist.*\r\n"
       "default all.txt\r\n");
  const std::string written = WriteBack();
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
  EXPECT_EQ(WriteBack(), written);

  // Without a D'Bridge-Queue line it follows Filelisten.
  Read("outbound outb\r\nfilelisten files\r\n");
  EXPECT_EQ(WriteBack(), "Filelisten     FILES\r\nOUTBOUND       OUTB\r\n");
}

TEST_F(ConfigurationTest, WithoutOutboundTheFileIsWrittenAsBefore) {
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
  EXPECT_EQ(WriteBack(), withoutOutbound);
}

}  // namespace
