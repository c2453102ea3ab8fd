#include "config/configuration.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/address.h"
#include "common/current_directory.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"

namespace {

class ConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir.path);
    BossAddressText[0] = '\0';
    OutboundDirectory.clear();
    OutboundZone = 0;
  }

  void WriteConfig(const std::string& bytes) { WriteFileBytes(dir.File("FLOX.CFG"), bytes); }

  // Reads a FLOX.CFG of the given bytes.
  void Read(const std::string& bytes) {
    WriteConfig(bytes);
    ReadConfiguration();
  }

  // BossAddressText as the start-up makes it from the TargetAddress.
  void TakeBossFromTarget() {
    CopyText(BossAddressText,
             AddressText(TargetAddress.zone, TargetAddress.net, TargetAddress.node).c_str(),
             kAddressTextChars);
  }

  // Settings of a user who keeps everything in /home/fido, from an empty
  // FLOX.CFG.
  void SetPlainSettings() {
    Read("");
    ResetConsole();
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
  bool reported;  // named as a line FLOX does not understand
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
      {"boss 2:2410/100", false, 2, 2410, 100, "", "", 0, "", ""},
      {"Boss2:2410/100", false, 2, 2410, 100, "", "", 0, "", ""},
      {"BOSS    2:2410/100", false, 2, 2410, 100, "", "", 0, "", ""},
      {"BOSS\t2:2448/200", false, 2, 2448, 200, "", "", 0, "", ""},
      {"BOSS \t 2:2448/200\t", false, 2, 2448, 200, "", "", 0, "", ""},
      {" BOSS 2:2410/100", true, z, n, o, "", "", 0, "", ""},
      {"\tBOSS 2:2410/100", true, z, n, o, "", "", 0, "", ""},
      {"BOSS 2:2410/0100", false, 2, 2410, 100, "", "", 0, "", ""},
      {"BOSS 1:2/3 and more", false, 1, 2, 3, "", "", 0, "", ""},
      {"BOSS 2:2410", true, z, n, o, "", "", 0, "", ""},
      {"BOSS", true, z, n, o, "", "", 0, "", ""},
      {"default files.txt", false, z, n, o, "FILES.TXT", "", 0, "", ""},
      {"DEFAULT", false, z, n, o, "", "", 0, "", ""},
      {"DEFAULT verylongname.text", true, z, n, o, "", "", 0, "", ""},
      {"DEFAULT TWELVECHARS.", false, z, n, o, "TWELVECHARS.", "", 0, "", ""},
      {"DEFAULT\tFILES.TXT", false, z, n, o, "FILES.TXT", "", 0, "", ""},
      {"NODELIST C:\\NL\\NODELIST.* old list", false, z, n, o, "", "C:\\NL\\NODELIST.*", 0, "", ""},
      {"NODELIST C:\\NL\\NODELIST.123", false, z, n, o, "", "C:\\NL\\NODELIST.123", 0, "", ""},
      {"nodelist\t/home/fido/nodelist/NODELIST.*", false, z, n, o, "", "/home/fido/nodelist/NODELIST.*", 0, "", ""},
      {"NODLIST /home/fido/nodelist/NODELIST.*", true, z, n, o, "", "", 0, "", ""},
      {"NODE", true, z, n, o, "", "", 0, "", ""},
      {"NODE2:2410/100", true, z, n, o, "", "", 0, "", ""},
      {"NODE 2:2410/100", false, z, n, o, "", "", 1, "2:2410/100", ""},
      {"NODE   2:2410/100    FILES.LST", false, z, n, o, "", "", 1, "2:2410/100", "FILES.LST"},
      {"NODE\t2:2448/1\tnode1.lst", false, z, n, o, "", "", 1, "2:2448/1", "NODE1.LST"},
      {"NODE 2:2448/1 NODE1.LST\t", false, z, n, o, "", "", 1, "2:2448/1", "NODE1.LST"},
      {"node 2:2410/100 files.lst old box", false, z, n, o, "", "", 1, "2:2410/100", "FILES.LST"},
      {"NODE 2:2410/123456789 A.LST", true, z, n, o, "", "", 0, "", ""},
      {"NODE 2:2410/1 LONGFILENAME.LST", true, z, n, o, "", "", 0, "", ""},
      {"NODE 2:2410/100,FILES.LST", true, z, n, o, "", "", 0, "", ""},
      {"NODE 2:2448/229.7 POINT.LST", true, z, n, o, "", "", 0, "", ""},
      {"NODE FILES.LST", true, z, n, o, "", "", 0, "", ""},
      {";BOSS 2:2410/100", false, z, n, o, "", "", 0, "", ""},
      {"; NODE 2:2410/100", false, z, n, o, "", "", 0, "", ""},
      {"", false, z, n, o, "", "", 0, "", ""},
      {" \t ", false, z, n, o, "", "", 0, "", ""},
      {"BOSSY", true, z, n, o, "", "", 0, "", ""},
      {"FILELISTE /home/fido/files", true, z, n, o, "", "", 0, "", ""},
  };
  for (const ExampleLine& example : examples) {
    SCOPED_TRACE(example.line);
    ResetConsole();
    ScriptKeys({Key(' ')});  // the key wait after a line that is named
    Read(std::string(example.line) + "\r\n");
    EXPECT_EQ(ScriptedKeysLeft(), example.reported ? 0u : 1u);
    if (example.reported) {
      EXPECT_EQ(Trimmed(ScreenRowText(3)),
                std::string("FLOX.CFG Zeile 1 nicht verstanden: ") + example.line);
      EXPECT_EQ(ScreenAttribute(3, 1), 12);
    }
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

// Paths are Linux paths: taken whole and in the letter case they were
// written in (the resolver still finds them whatever their case).
TEST_F(ConfigurationTest, DirectoriesAreTakenWholeAndAsWritten) {
  std::string longDirectory = "/srv/" + std::string(120, 'x');
  Read("Filelisten c:\\fido\\files\r\n"
       "D'Bridge-Queue\td:\\db\\Queue\r\n"
       "OUTBOUND /var/spool/ftn/outb\r\n"
       "NODELIST /home/fido/nodelist/nodelist.*\r\n"
       "FILELISTEN " + longDirectory + "\r\n");
  EXPECT_EQ(FileListDirectory, longDirectory);
  EXPECT_EQ(QueueDirectory, "d:\\db\\Queue");
  EXPECT_EQ(QueueDrive, "d:");
  EXPECT_EQ(OutboundDirectory, "/var/spool/ftn/outb");
  EXPECT_EQ(NodelistPath, "/home/fido/nodelist/nodelist.*");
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
  EXPECT_EQ(FileListDirectory, directory);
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
  const std::string old = "DEFAULT A.TXT\r\nFILELISTEN /" + huge + "\r\n;" + huge + "BOSS 1:1/1\r\n" +
                          huge + "\r\nBOSS 3:4/5\r\nNODE 1:1/1 B.TXT";
  ScriptKeys({Key(' ')});
  Read(old);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);  // one key wait for both lines named
  EXPECT_EQ(FileListDirectory, StartDirectory);
  EXPECT_STREQ(DefaultFileList, "A.TXT");
  EXPECT_EQ(TargetAddress.zone, 3);
  ASSERT_EQ(BoxCount, 1);
  EXPECT_STREQ(BoxTable[0].fileList, "B.TXT");
  EXPECT_EQ(ScreenRowText(3).substr(0, 49),
            Cp437Text("Zu lange Zeile in FLOX.CFG übergangen: FILELISTEN"));
  EXPECT_EQ(ScreenAttribute(3, 1), 12);
  // The line of no key: its number and its beginning.
  EXPECT_EQ(ScreenRowText(4), "FLOX.CFG Zeile 4 nicht verstanden: " + std::string(45, 'X'));
  EXPECT_EQ(Trimmed(ScreenRowText(6)), std::string(35, 'X') + "...");
  EXPECT_EQ(ScreenRowText(7).substr(0, 19), "Weiter mit Taste...");
  // Written back, the long lines stand whole where they stood.
  TakeBossFromTarget();
  WriteConfiguration();
  EXPECT_EQ(Written(), "DEFAULT        A.TXT\r\nFILELISTEN /" + huge + "\r\n;" + huge +
                           "BOSS 1:1/1\r\n" + huge +
                           "\r\nBOSS           3:4/5\r\nNODE           1:1/1 B.TXT\r\n");

  // The same without any line end: read to its end, reported, nothing taken.
  ScriptKeys({Key(' ')});
  Read("NODE 1:1/1\r\nNODELIST " + huge);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(NodelistPath, "");
  EXPECT_EQ(BoxCount, 1);
}

// 65,536 characters are the longest line looked at: a key line of exactly
// that length is taken whole, one a character longer is passed over.
TEST_F(ConfigurationTest, LongestLineIsTakenAndOneCharacterMoreIsPassedOver) {
  const std::string key = "FILELISTEN /";
  const std::string longest = key + std::string(65536 - key.size(), 'L');
  ASSERT_EQ(longest.size(), 65536u);
  Read(longest + "\r\nDEFAULT A.TXT\r\n");
  EXPECT_EQ(FileListDirectory, longest.substr(key.size() - 1));
  EXPECT_STREQ(DefaultFileList, "A.TXT");
  EXPECT_EQ(ScreenText().find("FLOX.CFG"), std::string::npos) << "nothing named";

  ResetConsole();
  ScriptKeys({Key(' ')});
  Read(longest + "L\r\nDEFAULT B.TXT\r\n");
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(FileListDirectory, StartDirectory);
  EXPECT_STREQ(DefaultFileList, "B.TXT");
  EXPECT_EQ(ScreenRowText(3).substr(0, 49),
            Cp437Text("Zu lange Zeile in FLOX.CFG übergangen: FILELISTEN"));
  EXPECT_EQ(ScreenAttribute(3, 1), 12);
  // Written back, both lines stand as they were.
  EXPECT_EQ(WriteBack(), longest + "L\r\nDEFAULT        B.TXT\r\n");
}

TEST_F(ConfigurationTest, LastLineWithoutLineBreakAndCtrlZ) {
  Read("NODE 1:1/1 A.TXT\r\nNODE 2:2/2 B.TXT");
  ASSERT_EQ(BoxCount, 2);
  EXPECT_STREQ(BoxTable[1].fileList, "B.TXT");

  Read("NODE 1:1/1\r\n\x1aNODE 2:2/2\r\n");
  EXPECT_EQ(BoxCount, 1);

  // A UTF-8 byte order mark before the first line, as some editors write it.
  Read("\xEF\xBB\xBF" "BOSS 2:2448/200\r\nNODE 1:1/1\r\n");
  EXPECT_EQ(TargetAddress.net, 2448);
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
  EXPECT_EQ(Trimmed(ScreenRowText(3)), "FLOX.CFG Zeile 2 nicht verstanden: BOSS 2:2410");
  EXPECT_EQ(ScreenAttribute(3, 1), 12);
  EXPECT_EQ(ScreenRowText(4).substr(0, 19), "Weiter mit Taste...");
  // The line that was used gets the value; the other stays as it was.
  EXPECT_EQ(WriteBack(), "BOSS           3:4/5\r\nBOSS 2:2410\r\nDEFAULT        X.TXT\r\n");
}

// Every message waits through the one failure path: an extended key is taken
// whole, so its scan code never answers the next message.
TEST_F(ConfigurationTest, ExtendedKeyAtAMessageLeavesNothingBehind) {
  ScriptKeys({ScanKey(kScanDown)});
  Read("BOSS 2:2410\r\nBOSS 1/2\r\n");
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(Trimmed(ScreenRowText(3)), "FLOX.CFG Zeile 1 nicht verstanden: BOSS 2:2410");
  EXPECT_EQ(Trimmed(ScreenRowText(4)), "FLOX.CFG Zeile 2 nicht verstanden: BOSS 1/2");
  EXPECT_EQ(ScreenAttribute(4, 1), 12);
  EXPECT_EQ(ScreenRowText(5).substr(0, 19), "Weiter mit Taste...");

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
  EXPECT_EQ(ScreenRowText(3).substr(0, 49),
            Cp437Text("FLOX.CFG Zeile 1 nicht verstanden: BOSS 2:24\a\b10 "));
  EXPECT_EQ(ScreenRowText(4).substr(0, 19), "Weiter mit Taste...");
  EXPECT_EQ(BellsRung(), 0);
}

// A value with a control byte in it (a NUL above all, which would cut a name
// short where it is stored, so that the next start read the word after it as
// the value) names no file or directory: the line is reported and kept as it
// was, the setting stays as before.
TEST_F(ConfigurationTest, ValuesWithControlBytesAreReportedAndKept) {
  using namespace std::string_literals;
  const std::string lines[] = {
      "DEFAULT \0\0\0\0 NODELIST.*"s,
      "DEFAULT AB\x1b.TXT"s,
      "NODELIST NODE\0LIST.*"s,
      "FILELISTEN FI\x01LES"s,
      "D'BRIDGE-QUEUE QU\x7f"s,
      "OUTBOUND ou\0tb 2"s,
      "NODE 2:2410/5 A\0.LST"s,
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.size());
    ResetConsole();
    ScriptKeys({Key(' ')});
    const std::string text = "DEFAULT X.TXT\r\n" + line + "\r\n";
    Read(text);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(ScreenAttribute(3, 1), 12);
    EXPECT_STREQ(DefaultFileList, "X.TXT");
    EXPECT_EQ(NodelistPath, "");
    EXPECT_EQ(OutboundDirectory, "");
    EXPECT_EQ(BoxCount, 0);
    EXPECT_EQ(WriteBack(), "DEFAULT        X.TXT\r\n" + line + "\r\n");
  }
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
       "; a comment that is kept\r\n"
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
            "; a comment that is kept\r\n"
            "Filelisten     files\r\n"
            "D'Bridge-Queue queue\r\n"
            "NODELIST       nodelist.*\r\n"
            "DEFAULT        ALL.TXT\r\n"
            "NODE           2:2410/100 A.LST\r\n"
            "NODE           2:2410/7 \r\n");
  ReadConfiguration();
  TakeBossFromTarget();
  WriteConfiguration();
  EXPECT_EQ(Written(), written);
}

// A FLOX.CFG as a user writes it by hand: TABs, comments, blank lines, an
// unknown key, a NODE line FLOX cannot use, lower-case paths, a DEFAULT name
// that is too long. The start names the two lines; the end writes back every
// line in its place, the keys FLOX uses with their values (the paths as
// written, the box table as the address screen left it).
TEST_F(ConfigurationTest, HandWrittenFileKeepsEveryLineInItsPlace) {
  const std::string handWritten =
      "; FLOX.CFG of 2:2448/4000\n"
      "\n"
      "BOSS\t2:2448/200\t; my boss\r\n"
      "Filelisten\t/home/fido/files\r\n"
      "NODLIST /home/fido/nodelist/NODELIST.*\r\n"
      "nodelist /home/fido/nodelist/NODELIST.*\r\n"
      "DEFAULT allfiles-of-2448.txt\r\n"
      "   \r\n"
      "; the boxes\r\n"
      "NODE\t2:2448/200\tALLFILES.TXT\t; the boss\r\n"
      "NODE 2:2448/1,NODE1.LST\r\n"
      "NODE 2:2448/7 seven.lst\r\n"
      "; end";
  ScriptKeys({Key(' ')});
  Read(handWritten);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(Trimmed(ScreenRowText(3)),
            "FLOX.CFG Zeile 5 nicht verstanden: NODLIST /home/fido/nodelist/NODELIST.*");
  EXPECT_EQ(Trimmed(ScreenRowText(4)), "FLOX.CFG Zeile 7 nicht verstanden: DEFAULT allfiles-of-2448.txt");
  EXPECT_EQ(Trimmed(ScreenRowText(5)),
            "FLOX.CFG Zeile 11 nicht verstanden: NODE 2:2448/1,NODE1.LST");
  EXPECT_EQ(ScreenRowText(6).substr(0, 19), "Weiter mit Taste...");
  EXPECT_EQ(TargetAddress.net, 2448);
  EXPECT_EQ(FileListDirectory, "/home/fido/files");
  EXPECT_EQ(NodelistPath, "/home/fido/nodelist/NODELIST.*");
  EXPECT_STREQ(DefaultFileList, "");
  ASSERT_EQ(BoxCount, 2);

  // The user adds a box in the address screen, which sorts the table.
  AddBox("2:2448/100", "HUNDRED.LST");
  std::swap(BoxTable[1], BoxTable[2]);
  const std::string written = WriteBack();
  EXPECT_EQ(written,
            "; FLOX.CFG of 2:2448/4000\r\n"
            "\r\n"
            "BOSS           2:2448/200\t; my boss\r\n"
            "Filelisten     /home/fido/files\r\n"
            "NODLIST /home/fido/nodelist/NODELIST.*\r\n"
            "NODELIST       /home/fido/nodelist/NODELIST.*\r\n"
            "DEFAULT allfiles-of-2448.txt\r\n"
            "   \r\n"
            "; the boxes\r\n"
            "NODE           2:2448/200 ALLFILES.TXT\t; the boss\r\n"
            "NODE 2:2448/1,NODE1.LST\r\n"
            "NODE           2:2448/100 HUNDRED.LST\r\n"
            "NODE           2:2448/7 SEVEN.LST\r\n"
            "; end\r\n");
  // Any number of starts and ends: the same file.
  ScriptKeys({Key(' ')});
  ReadConfiguration();
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(WriteBack(), written);

  // A box deleted: its line goes, the other lines stay.
  ScriptKeys({Key(' ')});
  ReadConfiguration();
  BoxTable[0] = BoxTable[1];
  BoxTable[1] = BoxTable[2];
  BoxCount = 2;
  const std::string shorter = WriteBack();
  EXPECT_NE(shorter.find("\t; my boss\r\nFilelisten"), std::string::npos) << shorter;
  EXPECT_NE(shorter.find("; the boxes\r\n"
                         "NODE           2:2448/100 HUNDRED.LST\r\n"
                         "NODE 2:2448/1,NODE1.LST\r\n"
                         "NODE           2:2448/7 SEVEN.LST\r\n"
                         "; end\r\n"),
            std::string::npos)
      << shorter;
}

// However many lines FLOX cannot use, the first twenty are named and the rest
// counted, all with one key wait; each stays in the file.
TEST_F(ConfigurationTest, ManyUnusableLinesAreCounted) {
  std::string lines;
  for (int i = 1; i <= 1000; ++i) lines += "BOSS x" + std::to_string(i) + "\r\n";
  ScriptKeys({Key(' ')});
  Read(lines);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(Trimmed(ScreenRowText(4)), "FLOX.CFG Zeile 2 nicht verstanden: BOSS x2");
  const std::string screen = ScreenText();
  EXPECT_NE(screen.find("FLOX.CFG Zeile 20 nicht verstanden: BOSS x20"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Zeile 21 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("FLOX.CFG: 980 weitere Zeilen nicht verstanden"), std::string::npos) << screen;
  EXPECT_EQ(WriteBack(), lines);
}

// Keys that stood in no line come at the end in the writer's order; a key
// given twice keeps both lines, and the later one, which counts, gets the
// value.
TEST_F(ConfigurationTest, NewKeysAtTheEndAndRepeatedKeys) {
  Read("; only a comment\r\nNODELIST /a/NODELIST.*\r\nNODELIST /b/NODELIST.*\r\n");
  EXPECT_EQ(NodelistPath, "/b/NODELIST.*");
  strcpy(DefaultFileList, "ALL.TXT");
  AddBox("2:2410/1", "ONE.LST");
  strcpy(BossAddressText, "2:2448/1");
  WriteConfiguration();
  EXPECT_EQ(Written(),
            "; only a comment\r\n"
            "NODELIST /a/NODELIST.*\r\n"
            "NODELIST       /b/NODELIST.*\r\n"
            "BOSS           2:2448/1\r\n"
            "DEFAULT        ALL.TXT\r\n"
            "NODE           2:2410/1 ONE.LST\r\n");

  // A line that stood keeps its key even with the default value: a later
  // start from another directory still finds the filelists there.
  Read("FILELISTEN " + CurrentDirectory() + "\r\nDEFAULT\r\n");
  EXPECT_EQ(WriteBack(), "Filelisten     " + CurrentDirectory() + "\r\nDEFAULT\r\n");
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
  const std::string old = NodeLines(201) + "BOSS 3:3/3\r\n; after the boxes\r\nNODELIST X.*\r\n";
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
  // The 200 boxes; the key lines after the 201st box had no effect and go
  // (FLOX.BAK keeps them), the other lines stay.
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    expected += "NODE           2:2410/" + std::to_string(i) + " L" + std::to_string(i) + ".TXT\r\n";
  }
  EXPECT_EQ(Written(), expected + "; after the boxes\r\n");

  // A second write must not replace the kept file with the cut table.
  WriteConfiguration();
  EXPECT_EQ(ReadFileBytes(dir.File("FLOX.BAK")), old);
}

// A FLOX.CFG that cannot be written: the whole path, the cause and the
// question; N ends with exit code 1 and the old file as it was.
TEST_F(ConfigurationTest, FailedWriteAsksAndNEndsWithCodeOne) {
  const std::string old = "BOSS 1:1/1\r\n";
  SetPlainSettings();
  WriteConfig(old);
  for (int i = 0; i < 150; ++i) AddBox("2:2410/1", "FILES.TXT");
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        FileSizeLimit limit(2048);  // a longer write fails instead of killing
        ScriptKeys({Key('x'), Key('n')});  // only J or N answers
        WriteConfiguration();
      },
      ::testing::ExitedWithCode(1),
      "Fehler beim .+ffnen von " + dir.path + "/FLOX\\.CFG\n.+\nNochmal versuchen\\? \\(J/N\\) Nein");
  EXPECT_EQ(Written(), old);
  EXPECT_FALSE(FileExists(dir.File("FLOX.BAK")));
}

// J tries again: what stood in the way is gone by then, and the file is
// written.
std::string blockingDirectory;
void RemoveBlockAndAnswerJ() {
  unlink((blockingDirectory + "/inside").c_str());
  rmdir(blockingDirectory.c_str());
  ScriptKeys({Key('j')});
}

TEST_F(ConfigurationTest, FailedWriteIsTriedAgainOnJ) {
  Read("; kept\r\nDEFAULT all.txt\r\n");
  TakeBossFromTarget();
  // A directory with something in it stands where FLOX.CFG was.
  unlink(dir.File("FLOX.CFG").c_str());
  ASSERT_EQ(mkdir(dir.File("FLOX.CFG").c_str(), 0755), 0);
  WriteFileBytes(dir.File("FLOX.CFG/inside"), "x");
  blockingDirectory = dir.File("FLOX.CFG");
  void (*before)() = ScriptExhaustedHandler;
  ScriptExhaustedHandler = RemoveBlockAndAnswerJ;
  MoveCursor(1, 25);
  WriteConfiguration();
  ScriptExhaustedHandler = before;
  EXPECT_EQ(Written(), "; kept\r\nDEFAULT        ALL.TXT\r\n");
  const std::string screen = ScreenText();
  EXPECT_NE(screen.find(Cp437Text("Fehler beim Öffnen von ") + dir.path + "/FLOX.CFG"),
            std::string::npos) << screen;
  EXPECT_NE(screen.find("Nochmal versuchen? (J/N) Ja"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Schreibe Konfiguration..."), std::string::npos) << screen;
}

TEST_F(ConfigurationTest, UnwritableDirectoryEndsWithCodeOne) {
  WriteFileBytes(dir.File("plain"), "a file, not a directory");
  SetPlainSettings();
  ProgramDirectory = dir.File("plain") + "/";
  strcpy(DefaultFileList, "A.TXT");
  EXPECT_EXIT(
      {
        ScreenToStandardError();
        ScriptKeys({Key('n')});
        WriteConfiguration();
      },
      ::testing::ExitedWithCode(1), "Fehler beim .+ffnen von .*plain/FLOX\\.CFG\n.+\nNochmal");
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
        ScriptKeys({Key('n')});
        WriteConfiguration();
      },
      ::testing::ExitedWithCode(1), "Fehler beim .+ffnen von .*/FLOX\\.BAK\n");
  EXPECT_EQ(Written(), old);
}

// The OUTBOUND key: a path as written, then binkd's zone for it when the next
// word begins with a digit.
TEST_F(ConfigurationTest, OutboundLinesAndTheirValue) {
  struct Case {
    const char* lines;
    const char* outbound;
    int zone;
    bool reported;
  };
  const Case cases[] = {
      {"outbound /home/fido/outb\r\n", "/home/fido/outb", 0, false},
      {"Outbound    outb   the mailer's outbound\r\n", "outb", 0, false},
      {"OUTBOUNDC:\\FIDO\\OUTB\r\n", "C:\\FIDO\\OUTB", 0, false},
      {"OUTBOUND /home/fido/outb 2\r\n", "/home/fido/outb", 2, false},
      {"OUTBOUND\t/var/spool/ftn/outb\t21\t; binkd's domain\r\n", "/var/spool/ftn/outb", 21, false},
      {"OUTBOUND outb 32767\r\n", "outb", 32767, false},
      {"OUTBOUND outb 0\r\n", "", 0, true},
      {"OUTBOUND outb 32768\r\n", "", 0, true},
      {"OUTBOUND outb 2x\r\n", "", 0, true},
      {"OUTBOUND outb 2 old\r\n", "outb", 2, false},
      {"OUTBOUND\r\n", "", 0, false},
      {"OUTBOUND    \r\n", "", 0, false},
      {";OUTBOUND outb\r\n", "", 0, false},
      {" OUTBOUND outb\r\n", "", 0, true},
      {"OUTBOUND first 3\r\nOUTBOUND second\r\n", "second", 0, false},
      {"OUTBOUND outb\r\nOUTBOUND\r\n", "", 0, false},
      {"d'bridge-queue queue\r\n", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    OutboundDirectory = "LEFT OVER";
    OutboundZone = 9;
    ScriptKeys({Key(' ')});
    Read(c.lines);
    EXPECT_EQ(ScriptedKeysLeft(), c.reported ? 0u : 1u);
    ClearScriptedKeys();
    EXPECT_EQ(OutboundDirectory, c.outbound);
    EXPECT_EQ(OutboundZone, c.zone);
  }
}

TEST_F(ConfigurationTest, OutboundWrittenBackAsRead) {
  // OUTBOUND keeps its place, its letter case and its zone, and the file
  // reads back to itself.
  Read("node 2:2448/1 files.lst\r\n"
       "outbound ../binkd/Outb 2\r\n"
       "boss 21:2448/1\r\n");
  const std::string written = WriteBack();
  EXPECT_EQ(written,
            "NODE           2:2448/1 FILES.LST\r\n"
            "OUTBOUND       ../binkd/Outb 2\r\n"
            "BOSS           21:2448/1\r\n");
  ReadConfiguration();
  EXPECT_EQ(OutboundDirectory, "../binkd/Outb");
  EXPECT_EQ(OutboundZone, 2);
  EXPECT_EQ(WriteBack(), written);

  // A new OUTBOUND follows D'Bridge-Queue (or Filelisten) at the end.
  Read("; mine\r\n");
  FileListDirectory = "files";
  OutboundDirectory = "outb";
  EXPECT_EQ(WriteBack(), "; mine\r\nFilelisten     files\r\nOUTBOUND       outb\r\n");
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
  Read("OUTBOUND outb 3\r\n" + withoutOutbound);
  ASSERT_EQ(OutboundDirectory, "outb");
  Read(withoutOutbound);
  EXPECT_EQ(OutboundDirectory, "");
  EXPECT_EQ(OutboundZone, 0);
  EXPECT_EQ(WriteBack(), withoutOutbound);
}

}  // namespace
