#include "queue/dbridge_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/current_directory.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "queue/queue.h"
#include "queue/request_list.h"
#include "queue/request_list_fixture.h"

namespace {

int CountOnScreen(const std::string& what) {
  std::string screen = ScreenText();
  int count = 0;
  for (size_t at = screen.find(what); at != std::string::npos; at = screen.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// n request lines "N F FILEnn.ZIP" with CR LF.
std::string RequestLines(int first, int count, const char* letter = "N") {
  std::string lines;
  for (int i = first; i < first + count; ++i) {
    char name[32];
    snprintf(name, sizeof name, "%s F FILE%02d.ZIP\r\n", letter, i);
    lines += name;
  }
  return lines;
}

// Every test works in a queue directory and a start directory of its own,
// and gets the current directory back afterwards.
class QueueEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    ASSERT_TRUE(UseQueueAndStartDirectories(queue.path, start.path));
    MakeQueueEntryName(2, 2410, 100);
    BlankRequestList();
    RequestCount = 0;
    KeptQueueLines.clear();
  }
  void TearDown() override { ClearScriptedKeys(); }

  std::string QueueFile() const { return queue.File(QueueEntryName); }

  // Reads the file as the request screen does.
  void Load() {
    BlankRequestList();
    RequestCount = int16_t(ReadQueueEntry());
  }

  // Reads and writes back the file; returns what it then holds.
  std::string RoundTrip(const std::string& content) {
    WriteFileBytes(QueueFile(), content);
    Load();
    EXPECT_EQ(WriteQueueEntry(), 0);
    return ReadFileBytes(QueueFile());
  }

  TempDir queue;
  TempDir start;
  KeepCurrentDirectory keep;
};

TEST(QueueEntryName, DigitsAndExamples) {
  struct Case {
    int zone, net, node;
    const char* name;
  };
  const Case cases[] = {
      {1, 100, 36, "Q-00102S.010"},
      {2, 10, 1, "Q-00200A.001"},
      {3, 32767, 0, "Q-003PA7.000"},
      {2, 2410, 100, "Q-0021UY.02S"},
      {0, 0, 0, "Q-000000.000"},
      {35, 36, 1295, "Q-00Z010.0ZZ"},
      {1296, 9, 10, "Q-100009.00A"},
      // Negative numbers: the magnitude, and the second character tells
      // which numbers are negative (1 zone, 2 net, 4 node).
      {-1, 100, 36, "Q100102S.010"},
      {2, -2410, 100, "Q20021UY.02S"},
      {2, 2410, -100, "Q40021UY.02S"},
      {-2, -10, -1, "Q700200A.001"},
      {-32768, -32768, -32768, "Q7PA8PA8.PA8"},
      {0, -32768, 32767, "Q2000PA8.PA7"},
  };
  for (const Case& c : cases) {
    MakeQueueEntryName(int16_t(c.zone), int16_t(c.net), int16_t(c.node));
    EXPECT_STREQ(QueueEntryName, c.name) << c.zone << ":" << c.net << "/" << c.node;
  }
}

// Every 16-bit value of each number gives a name of its own: valid 12
// characters, and "Q-" exactly when no number is negative.
TEST(QueueEntryName, EveryValueHasItsOwnName) {
  for (int field = 0; field < 3; ++field) {
    std::set<std::string> names;
    for (int value = -32768; value <= 32767; ++value) {
      int16_t numbers[3] = {7, 7, 7};
      numbers[field] = int16_t(value);
      MakeQueueEntryName(numbers[0], numbers[1], numbers[2]);
      std::string name = QueueEntryName;
      ASSERT_EQ(name.size(), 12u) << value;
      EXPECT_EQ(name[1] == '-', value >= 0) << name;
      for (int i = 2; i < 12; ++i) {
        char c = name[i];
        if (i == 8) {
          ASSERT_EQ(c, '.') << name;
        } else {
          ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << name;
        }
      }
      names.insert(name);
    }
    EXPECT_EQ(names.size(), 65536u) << "field " << field;
  }
}

TEST_F(QueueEntryTest, ReadFillsPollAndRequestRows) {
  WriteFileBytes(QueueFile(), "C F FOO.ZIP,PW\r\nI P\r\nX Y Z\r\nH F BAR.*\r\nN F BAZ.LZH\r\n");
  Load();
  EXPECT_EQ(RequestCount, 3);
  EXPECT_EQ(std::string(RequestList[0]), RequestRow("Pollen", "Immediate"));
  EXPECT_EQ(std::string(RequestList[1]), RequestRow("FOO.ZIP,PW", "Crash    "));
  EXPECT_EQ(std::string(RequestList[2]), RequestRow("BAR.*", "Normal   "));
  EXPECT_EQ(std::string(RequestList[3]), RequestRow("BAZ.LZH", "Normal   "));
  EXPECT_EQ(std::string(RequestList[4]), BlankRow());
  EXPECT_EQ(KeptQueueLines, std::vector<std::string>{"X Y Z\n"});
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(QueueEntryTest, NoFileLeavesTheListBlank) {
  KeptQueueLines = {"stale\n"};
  Load();
  EXPECT_EQ(RequestCount, 0);
  for (int row = 0; row < kRequestRows; ++row) EXPECT_EQ(std::string(RequestList[row]), BlankRow());
  EXPECT_TRUE(KeptQueueLines.empty());
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(QueueEntryTest, RoundTrips) {
  const std::string line200 = std::string(200, 'x');
  std::string line200F = line200;
  line200F[151] = 'F';  // its second piece would read as a request line
  std::string line200P = "I P" + std::string(197, 'y');
  const std::string word29(29, 'W'), word30(30, 'W');
  struct Case {
    const char* what;
    std::string in, out;
  };
  const Case cases[] = {
      {"only kept lines, byte for byte", "; note\r\nX Y Z\r\n\r\nAB\r\n%\x01\xff\r\n",
       "; note\r\nX Y Z\r\n\r\nAB\r\n%\x01\xff\r\n"},
      {"a last line without line end", "I P\r\nXYZ", "I P\r\nXYZ"},
      {"a 200-character kept line", line200 + "\r\n", line200 + "\r\n"},
      {"a kept line whose second piece has F third", line200F + "\r\nI P\r\n",
       "I P\r\n" + line200F + "\r\n"},
      {"a long poll line", line200P + "\r\nQ\r\n", "I P\r\nQ\r\n"},
      {"two poll lines: the last decides", "C P\r\nN F A.ZIP\r\nI P\r\n", "I P\r\nN F A.ZIP\r\n"},
      {"H becomes N", "H F FOO.ZIP\r\nH P\r\n", "N P\r\nN F FOO.ZIP\r\n"},
      {"poll, requests, kept lines", "XYZ\r\nI F A.ZIP\r\nC P\r\nC F B.ZIP\r\n",
       "C P\r\nI F A.ZIP\r\nC F B.ZIP\r\nXYZ\r\n"},
      {"LF line ends become CR LF", "I P\nN F A.ZIP\nXYZ\n", "I P\r\nN F A.ZIP\r\nXYZ\r\n"},
      {"a password", "N F FILE.ZIP,SECRET\r\n", "N F FILE.ZIP,SECRET\r\n"},
      {"text after the request word", "N F A.ZIP more text\r\n", "N F A.ZIP\r\n"},
      {"a 29-character word is a request", "C F " + word29 + "\r\n", "C F " + word29 + "\r\n"},
      {"a 30-character word is kept", "I P\r\nC F " + word30 + "\r\nN F A.ZIP\r\n",
       "I P\r\nN F A.ZIP\r\nC F " + word30 + "\r\n"},
      {"an empty request word is kept", "I F \r\nI F\r\nN F A.ZIP\r\n",
       "N F A.ZIP\r\nI F \r\nI F\r\n"},
      {"letters are compared with case", "i p\r\nn f a.zip\r\n", "i p\r\nn f a.zip\r\n"},
      {"Ctrl-Z ends the text", "I P\r\nXYZ\r\n\x1a" "after", "I P\r\nXYZ\r\n"},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundTrip(c.in), c.out) << c.what;
  }
}

TEST_F(QueueEntryTest, LongLineIsKeptInPieces) {
  WriteFileBytes(QueueFile(), std::string(200, 'x') + "\r\n");
  Load();
  ASSERT_EQ(KeptQueueLines.size(), 2u);
  EXPECT_EQ(KeptQueueLines[0], std::string(149, 'x'));
  EXPECT_EQ(KeptQueueLines[1], std::string(51, 'x') + "\n");
}

TEST_F(QueueEntryTest, RequestsBeyondTheListSurvive) {
  const std::string content =
      "I P\r\n" + RequestLines(1, 25) + "C P\r\n" + std::string(300, 'k') + "\r\nXYZ\r\n";
  WriteFileBytes(QueueFile(), content);
  ScriptKeys({Key(' ')});
  Load();
  EXPECT_EQ(RequestCount, 22);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(CountOnScreen(Cp437Text("Zu viele Einträge!")), 1);
  EXPECT_EQ(CountOnScreen("Weiter mit Taste..."), 1);
  std::string shown = Cp437Text("Zu viele Einträge!");
  EXPECT_EQ(ScreenRowText(1).substr(0, shown.size()), shown);
  EXPECT_EQ(ScreenAttribute(1, 1), 12);
  EXPECT_EQ(ScreenRowText(2).substr(0, 19), "Weiter mit Taste...");
  EXPECT_EQ(std::string(RequestList[22]), RequestRow("FILE22.ZIP", "Normal   "));
  ASSERT_GE(KeptQueueLines.size(), 4u);
  EXPECT_EQ(KeptQueueLines[0], "N F FILE23.ZIP\n");
  EXPECT_EQ(KeptQueueLines[3], "C P\n");
  ASSERT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ReadFileBytes(QueueFile()), content);
}

TEST_F(QueueEntryTest, ManyKeptLinesAreWrittenBackWhole) {
  std::string content = "N F A.ZIP\r\n";
  for (int i = 0; i < 500; ++i) content += "X Y line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(RoundTrip(content), content);
  EXPECT_EQ(KeptQueueLines.size(), 500u);
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(QueueEntryTest, WriterTakesLettersAndStopsAtTheFirstBlankRow) {
  SetRequestRow(0, RequestRow("Pollen", "Crash    "));
  SetRequestRow(1, RequestRow("A.ZIP,PW", "Immediate"));
  SetRequestRow(2, RequestRow("B.ZIP", "Crash    "));
  SetRequestRow(3, RequestRow("C.ZIP", "Normal   "));
  SetRequestRow(4, RequestRow("D.ZIP", "?????????"));
  SetRequestRow(6, RequestRow("NEVER.ZIP", "Immediate"));
  RequestCount = 6;
  KeptQueueLines = {"piece without end ", "and its rest\n", "last"};
  ASSERT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ReadFileBytes(QueueFile()),
            "C P\r\nI F A.ZIP,PW\r\nC F B.ZIP\r\nN F C.ZIP\r\nN F D.ZIP\r\n"
            "piece without end and its rest\r\nlast");
  EXPECT_EQ(std::string(RequestList[6]), RequestRow("NEVER.ZIP", "Immediate"));
}

TEST_F(QueueEntryTest, NoPollWithoutPAtColumnZero) {
  SetRequestRow(0, RequestRow("", "Immediate"));
  SetRequestRow(1, RequestRow("A.ZIP", "Immediate"));
  ASSERT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ReadFileBytes(QueueFile()), "I F A.ZIP\r\n");
}

TEST_F(QueueEntryTest, ExistingFileInOtherCaseIsReadAndReplaced) {
  const std::string lower = queue.File("q-0021uy.02s");
  WriteFileBytes(lower, "C P\r\n");
  Load();
  EXPECT_EQ(std::string(RequestList[0]), RequestRow("Pollen", "Crash    "));
  SetRequestRow(1, RequestRow("A.ZIP", "Immediate"));
  ASSERT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ReadFileBytes(lower), "C P\r\nI F A.ZIP\r\n");
  EXPECT_EQ(DirectoryEntries(queue.path), std::set<std::string>{"q-0021uy.02s"});
}

TEST_F(QueueEntryTest, WriteKeepsPermissionBits) {
  WriteFileBytes(QueueFile(), "I P\r\n");
  ASSERT_EQ(chmod(QueueFile().c_str(), 0600), 0);
  SetRequestRow(1, RequestRow("A.ZIP,PW", "Immediate"));
  ASSERT_EQ(WriteQueueEntry(), 0);
  struct stat st;
  ASSERT_EQ(stat(QueueFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The rows of a failed write from row `first` on: "Fehler beim Öffnen von"
// and the whole path (as many rows as it takes), the cause, the question and
// the answer, all in light red.
void ExpectWriteFailure(int first, const std::string& path, const char* cause, const char* answer,
                        const char* failed = "Fehler beim Öffnen von ") {
  auto padded = [](const std::string& line) {
    std::string text = line;
    text.resize((text.size() / 80 + 1) * 80, ' ');
    return text;
  };
  const std::string want = padded(Cp437Text(failed) + path) +
                           padded(Cp437Text(cause)) +
                           padded(std::string("Nochmal versuchen? (J/N) ") + answer);
  EXPECT_EQ(ScreenText().substr(size_t(first - 1) * 80, want.size()), want);
  EXPECT_EQ(ScreenAttribute(first, 1), 12);
  EXPECT_EQ(ScreenAttribute(first + int(want.size() / 80) - 1, 1), 12);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

TEST_F(QueueEntryTest, FailedWriteLeavesTheOldFile) {
  const std::string old = "I P\r\nN F OLD.ZIP\r\n";
  WriteFileBytes(QueueFile(), old);
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  KeptQueueLines.assign(10, std::string(100, 'k') + "\n");
  ScriptKeys({Key(' '), ScanKey(kScanF1), Key('n')});  // only J, N or Esc answer
  int result;
  {
    FileSizeLimit limit(64);  // every write past 64 bytes fails, as on a full disk
    result = WriteQueueEntry();
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadFileBytes(QueueFile()), old);
  EXPECT_EQ(DirectoryEntries(queue.path), std::set<std::string>{"Q-0021UY.02S"});
  ExpectWriteFailure(1, QueueFile(), "Die Datei überschreitet die erlaubte Dateigröße.", "Nein");
  EXPECT_EQ(std::string(RequestList[1]), RequestRow("NEW.ZIP", "Immediate"));
  EXPECT_EQ(KeptQueueLines.size(), 10u);
}

TEST_F(QueueEntryTest, WriteIntoADirectoryNameFails) {
  ASSERT_EQ(mkdir(QueueFile().c_str(), 0755), 0);
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  ScriptKeys({Key(kKeyEsc)});
  EXPECT_EQ(WriteQueueEntry(), 1);
  EXPECT_EQ(DirectoryEntries(queue.path), std::set<std::string>{"Q-0021UY.02S"});
  EXPECT_TRUE(DirectoryEntries(QueueFile()).empty());
  // What stands there cannot be read, so nothing is merged into it.
  ExpectWriteFailure(1, QueueFile(), "Unter diesem Namen steht ein Verzeichnis.", "Nein",
                     "Fehler beim Lesen von ");
}

// A queue directory that cannot be entered is a failure, not a reason to
// write into whatever directory is current.
TEST_F(QueueEntryTest, UnreachableQueueDirectory) {
  WriteFileBytes(queue.File("PLAIN"), "x");
  QueueDirectory = queue.File("PLAIN") + "/SUB";
  WriteFileBytes(start.File("Q-0021UY.02S"), "N F OTHER.ZIP\r\n");
  ScriptKeys({Key(' ')});
  Load();
  EXPECT_EQ(RequestCount, 0);
  EXPECT_TRUE(KeptQueueLines.empty());
  EXPECT_FALSE(QueueEntryUnreadable());  // no directory, so no entry
  // Said at entry, with the whole path, so an empty list is not taken for
  // an empty queue.
  const std::string missing = "Queue-Verzeichnis nicht gefunden: " + queue.File("PLAIN/SUB");
  EXPECT_EQ(ScreenText().substr(0, missing.size()), missing);
  EXPECT_EQ(ScreenAttribute(1, 1), 12);
  EXPECT_EQ(CountOnScreen("Weiter mit Taste..."), 1);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  ResetConsole();
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  ScriptKeys({Key('N')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  ExpectWriteFailure(1, queue.File("PLAIN/SUB/Q-0021UY.02S"),
                     "Ein Teil des Pfades ist kein Verzeichnis.", "Nein");
  RemoveQueueEntry();
  EXPECT_EQ(ReadFileBytes(start.File("Q-0021UY.02S")), "N F OTHER.ZIP\r\n");
  EXPECT_EQ(DirectoryEntries(start.path), std::set<std::string>{"Q-0021UY.02S"});
}

TEST_F(QueueEntryTest, RetryWritesOnceTheCauseIsGone) {
  const std::string retryDirectory = queue.File("LATER");
  QueueDirectory = retryDirectory;
  SetRequestRow(0, RequestRow("Pollen", "Crash    "));
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  int result;
  {
    KeyWaitHarness waits;
    // J tries again: the user made the missing queue directory meanwhile.
    AtKeyWait([&retryDirectory] {
      ASSERT_EQ(mkdir(retryDirectory.c_str(), 0755), 0);
      ScriptKeys({Key('j')});
    });
    result = WriteQueueEntry();
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFileBytes(queue.File("LATER/Q-0021UY.02S")), "C P\r\nI F NEW.ZIP\r\n");
  ExpectWriteFailure(1, queue.File("LATER/Q-0021UY.02S"), "Das Verzeichnis gibt es nicht.", "Ja");
  EXPECT_EQ(ScreenCursorRow(), 4);  // nothing more was said
}

TEST_F(QueueEntryTest, RetryThatFailsAgainAsksAgain) {
  QueueDirectory = queue.File("NEVER");
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  ScriptKeys({Key('J'), Key('n')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  const std::string path = queue.File("NEVER/Q-0021UY.02S");
  const int rows = int((23 + path.size()) / 80) + 3;
  ExpectWriteFailure(1, path, "Das Verzeichnis gibt es nicht.", "Ja");
  ExpectWriteFailure(1 + rows, path, "Das Verzeichnis gibt es nicht.", "Nein");
  EXPECT_FALSE(FileExists(queue.File("NEVER")));
}

// The message never stands glued after an answer or over a status line: it
// begins on a row of its own, scrolling the screen when the row is the last.
TEST_F(QueueEntryTest, FailureMessageStandsOnARowOfItsOwn) {
  QueueDirectory = queue.File("NEVER");
  const std::string path = queue.File("NEVER/Q-0021UY.02S");
  const char* cause = "Das Verzeichnis gibt es nicht.";
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));

  MoveCursor(1, 6);
  WriteText("Soll die Fileliste angefordert werden?         Ja");
  ScriptKeys({Key('n')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  EXPECT_EQ(TrimmedRow(6), "Soll die Fileliste angefordert werden?         Ja");
  ExpectWriteFailure(7, path, cause, "Nein");

  ResetConsole();
  MoveCursor(1, 25);
  WriteText("                    F\x81r Hilfe <F1> dr\x81\x63ken");
  MoveCursor(1, 25);
  ScriptKeys({Key('n')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  // The last line break leaves the cursor on an empty bottom row.
  const int rows = int((23 + path.size()) / 80) + 3;
  EXPECT_EQ(TrimmedRow(24 - rows), "                    F\x81r Hilfe <F1> dr\x81\x63ken");
  ExpectWriteFailure(25 - rows, path, cause, "Nein");
  EXPECT_EQ(TrimmedRow(25), "");
}
// A visit of an entry that exists but cannot be read: reads it as the request
// screen does, then tries all that would replace or remove it (the screen's
// write and removal on leaving, the filelist request). Returns what went
// wrong, or "" when the file was reported twice and left alone.
std::string VisitUnreadableEntry(const std::string& path) {
  ResetConsole();
  ScriptKeys({Key(' '), Key(' ')});  // the key wait of each message
  BlankRequestList();
  if (ReadQueueEntry() != 0) return "request rows placed";
  if (!QueueEntryUnreadable()) return "taken for no entry";
  for (int row = 0; row < kRequestRows; ++row) {
    if (std::string(RequestList[row]) != BlankRow()) return "rows filled";
  }
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  if (WriteQueueEntry() != 1) return "written on leaving";
  RemoveQueueEntry();
  if (WriteFileListRequest() != 1) return "filelist request written";
  if (CountOnScreen("Fehler beim Lesen von " + path) != 2) return "not reported twice";
  if (CountOnScreen("Weiter mit Taste...") != 2) return "no key wait";
  if (ScriptedKeysLeft() != 0) return "a key wait missing";
  if (ScreenAttribute(1, 1) != 12) return "not in light red";
  return "";
}

// The same as the unprivileged user nobody, in a child process.
std::string VisitUnreadableEntryAsNobody(const std::string& path) {
  const int code = ExitCodeAsNobody([&path] {
    std::string wrong = VisitUnreadableEntry(path);
    if (!wrong.empty()) fprintf(stderr, "as nobody: %s\n", wrong.c_str());
    return wrong.empty() ? 0 : 1;
  });
  if (code < 0) return "cannot act as nobody";
  return code == 0 ? "" : "see the child's message";
}

struct FileShape {
  mode_t type;
  off_t size;
  std::string bytes;  // for a regular file
};
FileShape ShapeOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {0, 0, ""};
  return {st.st_mode & S_IFMT, st.st_size, S_ISREG(st.st_mode) ? ReadFileBytes(path) : ""};
}

enum class Unreadable { kFifo, kDirectory, kTooLarge, kPrivate };

// The queue entry as a file that exists but cannot be read: the visit must
// report it and leave it as it was.
class UnreadableEntryTest : public QueueEntryTest {
 protected:
  // Plants an entry of the kind, visits the request list and checks that the
  // entry is still there, unchanged; then removes it.
  void PlantAndVisit(const char* what, Unreadable kind) {
    const std::string tooLarge = std::string((1 << 20) - 2, 'X') + "\r\n" + "N F A.ZIP\r\n";
    int holder = -1;  // keeps the FIFO open, so no open of it can wait
    switch (kind) {
      case Unreadable::kFifo:
        ASSERT_EQ(mkfifo(QueueFile().c_str(), 0666), 0);
        holder = open(QueueFile().c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(holder, 0);
        break;
      case Unreadable::kDirectory: ASSERT_EQ(mkdir(QueueFile().c_str(), 0755), 0); break;
      case Unreadable::kTooLarge: WriteFileBytes(QueueFile(), tooLarge); break;
      case Unreadable::kPrivate:
        WriteFileBytes(QueueFile(), "C P\r\nN F SECRET.ZIP,PW\r\n");
        ASSERT_EQ(chmod(QueueFile().c_str(), 0600), 0);
        // Nobody may enter both directories and write the queue directory,
        // so only the file itself stands in the way.
        ASSERT_EQ(chmod(queue.path.c_str(), 0777), 0);
        ASSERT_EQ(chmod(start.path.c_str(), 0755), 0);
        break;
    }
    const FileShape before = ShapeOf(QueueFile());
    std::string wrong = kind == Unreadable::kPrivate ? VisitUnreadableEntryAsNobody(QueueFile())
                                                     : VisitUnreadableEntry(QueueFile());
    EXPECT_EQ(wrong, "") << what;
    const FileShape after = ShapeOf(QueueFile());
    EXPECT_EQ(after.type, before.type) << what;
    EXPECT_EQ(after.size, before.size) << what;
    EXPECT_EQ(after.bytes, before.bytes) << what;
    EXPECT_EQ(DirectoryEntries(queue.path), std::set<std::string>{"Q-0021UY.02S"}) << what;
    if (holder >= 0) close(holder);
    if (kind == Unreadable::kDirectory) {
      rmdir(QueueFile().c_str());
    } else {
      unlink(QueueFile().c_str());
    }
  }
};

// Only a missing file is no entry: one that exists but cannot be read is
// reported and never replaced or removed on that account.
TEST_F(UnreadableEntryTest, IsReportedAndLeftAlone) {
  PlantAndVisit("a FIFO", Unreadable::kFifo);
  PlantAndVisit("a directory", Unreadable::kDirectory);
  PlantAndVisit("larger than 1 MiB", Unreadable::kTooLarge);
  // Once the file reads again, it is written as usual.
  ClearScriptedKeys();
  WriteFileBytes(QueueFile(), "N F A.ZIP\r\n");
  Load();
  EXPECT_FALSE(QueueEntryUnreadable());
  SetRequestRow(2, RequestRow("B.ZIP", "Crash    "));
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ReadFileBytes(QueueFile()), "N F A.ZIP\r\nC F B.ZIP\r\n");
}

TEST_F(UnreadableEntryTest, PrivateToRootWhenReadAsNobody) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  PlantAndVisit("root's mode 600 file, read as nobody", Unreadable::kPrivate);
}

// 1 MiB is the largest queue entry read; it comes back byte for byte.
TEST_F(QueueEntryTest, EntryOfOneMebibyteIsRead) {
  std::string content = "I P\r\n";
  while (content.size() < (1 << 20) - 11) content += "X line\r\n";
  content.resize((1 << 20) - 11, 'y');
  content += "\r\nN F A.ZIP";
  ASSERT_EQ(content.size(), size_t(1) << 20);
  Load();  // nothing yet
  WriteFileBytes(QueueFile(), content);
  Load();
  EXPECT_FALSE(QueueEntryUnreadable());
  EXPECT_EQ(RequestCount, 1);
  ASSERT_EQ(WriteQueueEntry(), 0);
  // Poll, request, then every kept line as it was.
  EXPECT_EQ(ReadFileBytes(QueueFile()),
            "I P\r\nN F A.ZIP\r\n" + content.substr(5, content.size() - 5 - 9));
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(QueueEntryTest, RemoveDeletesOnlyTheQueueEntry) {
  WriteFileBytes(QueueFile(), "I P\r\n");
  WriteFileBytes(queue.File("Q-00102S.010"), "I P\r\n");
  RemoveQueueEntry();
  EXPECT_EQ(DirectoryEntries(queue.path), std::set<std::string>{"Q-00102S.010"});
  RemoveQueueEntry();  // nothing left to delete: no message
  WriteFileBytes(queue.File("q-0021uy.02s"), "I P\r\n");
  RemoveQueueEntry();
  EXPECT_EQ(DirectoryEntries(queue.path), std::set<std::string>{"Q-00102S.010"});
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(QueueEntryTest, QueueDirectoryBecomesCurrent) {
  EXPECT_TRUE(EnterQueueDirectory());
  EXPECT_EQ(CurrentDirectory(), queue.path);
  // A relative setting counts from the start directory, however often.
  ASSERT_EQ(mkdir(start.File("queue").c_str(), 0755), 0);
  QueueDirectory = "QUEUE";
  EXPECT_TRUE(EnterQueueDirectory());
  EXPECT_TRUE(EnterQueueDirectory());
  EXPECT_EQ(CurrentDirectory(), start.File("queue"));
  SetRequestRow(1, RequestRow("A.ZIP", "Immediate"));
  ASSERT_EQ(WriteQueueEntry(), 0);
  EXPECT_TRUE(FileExists(start.File("queue/Q-0021UY.02S")));
  // A DOS spelling with drive and backslashes.
  std::string dos = "C:" + queue.path;
  for (char& c : dos) c = c == '/' ? '\\' : c;
  QueueDirectory = dos;
  EXPECT_TRUE(EnterQueueDirectory());
  EXPECT_EQ(CurrentDirectory(), queue.path);
}

// Leaving the request screen while another program changed the file: the
// file as read at entry, the file when leaving (none: the mailer deleted it),
// the list the user left, and what the file then holds (none: no file).
TEST_F(QueueEntryTest, MergeOnLeaving) {
  const char* kNone = nullptr;
  struct Case {
    const char* what;
    const char* entry;
    const char* now;
    std::string poll;
    std::vector<std::string> rows;
    const char* written;
  };
  const Case cases[] = {
      {"lines appended meanwhile stay", "C P\r\nN F A.ZIP\r\n",
       "C P\r\nN F A.ZIP\r\nN F B.ZIP\r\nX Y kept\r\n", RequestRow("Pollen", "Crash    "),
       {RequestRow("A.ZIP", "Normal   "), RequestRow("C.ZIP", "Immediate")},
       "C P\r\nN F A.ZIP\r\nI F C.ZIP\r\nN F B.ZIP\r\nX Y kept\r\n"},
      {"deleted by the mailer: only the visit's additions", "C P\r\nN F A.ZIP\r\nX Y k\r\n",
       kNone, RequestRow("Pollen", "Crash    "),
       {RequestRow("A.ZIP", "Normal   "), RequestRow("C.ZIP", "Immediate")}, "I F C.ZIP\r\n"},
      {"deleted by the mailer, nothing added: no file", "C P\r\nN F A.ZIP\r\n", kNone,
       RequestRow("Pollen", "Crash    "), {RequestRow("A.ZIP", "Normal   ")}, kNone},
      {"a request the mailer sent is not written back", "N F A.ZIP\r\nN F B.ZIP\r\n",
       "N F B.ZIP\r\n", BlankRow(), {RequestRow("A.ZIP", "Normal   "), RequestRow("B.ZIP", "Normal   ")},
       "N F B.ZIP\r\n"},
      {"the user's removal and priority change apply", "I P\r\nN F A.ZIP\r\nN F B.ZIP\r\n",
       "I P\r\nN F A.ZIP\r\nN F B.ZIP\r\nN F D.ZIP\r\n", BlankRow(),
       {RequestRow("B.ZIP", "Crash    ")}, "C F B.ZIP\r\nN F D.ZIP\r\n"},
      {"a file made meanwhile (no file at entry) keeps its lines", kNone,
       "H P\r\nN F A.ZIP\r\n", BlankRow(), {RequestRow("C.ZIP", "Immediate")},
       "N P\r\nI F C.ZIP\r\nN F A.ZIP\r\n"},
  };
  for (const Case& c : cases) {
    unlink(QueueFile().c_str());
    if (c.entry != kNone) WriteFileBytes(QueueFile(), c.entry);
    Load();
    unlink(QueueFile().c_str());
    if (c.now != kNone) WriteFileBytes(QueueFile(), c.now);
    BlankRequestList();
    SetRequestRow(0, c.poll);
    for (size_t i = 0; i < c.rows.size(); ++i) SetRequestRow(int(i) + 1, c.rows[i]);
    RequestCount = int16_t(c.rows.size());
    EXPECT_EQ(WriteQueueEntry(), 0) << c.what;
    if (c.written == kNone) {
      EXPECT_FALSE(FileExists(QueueFile())) << c.what;
    } else {
      EXPECT_EQ(ReadFileBytes(QueueFile()), c.written) << c.what;
    }
  }
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

// The queue directory is missing when the list opens and back when it is
// left: the entry there keeps its lines, and gets the one typed.
TEST_F(QueueEntryTest, QueueDirectoryMissingAtEntry) {
  const std::string away = start.File("AWAY");
  WriteFileBytes(QueueFile(), "C P\r\nN F A.ZIP\r\nN F B.ZIP,PW\r\nI F FILES\r\nX Y z\r\n");
  ASSERT_EQ(rename(queue.path.c_str(), away.c_str()), 0);
  ScriptKeys({Key(' ')});
  Load();
  EXPECT_EQ(RequestCount, 0);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(ScreenText().find("Queue-Verzeichnis nicht gefunden: " + queue.path), 0u);
  ASSERT_EQ(rename(away.c_str(), queue.path.c_str()), 0);
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  ASSERT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ReadFileBytes(QueueFile()),
            "C P\r\nI F NEW.ZIP\r\nN F A.ZIP\r\nN F B.ZIP,PW\r\nI F FILES\r\nX Y z\r\n");
}

TEST_F(QueueEntryTest, FileListRequest) {
  struct Case {
    const char* what;
    std::string before, after;
  };
  const Case cases[] = {
      {"no file", "", "I F FILES\r\n"},
      {"poll, requests and kept lines stay", "C P\r\nN F A.ZIP,PW\r\n; note\r\nXYZ",
       "C P\r\nN F A.ZIP,PW\r\nI F FILES\r\n; note\r\nXYZ"},
      {"an existing FILES request is raised", "C F FILES\r\nN F A.ZIP\r\n",
       "I F FILES\r\nN F A.ZIP\r\n"},
      {"also one with a password", "N P\r\nN F FILES,PW\r\n", "N P\r\nI F FILES,PW\r\n"},
      {"FILES.ZIP is another file", "N F FILES.ZIP\r\n", "N F FILES.ZIP\r\nI F FILES\r\n"},
      {"a full list takes it as the first line after the requests",
       "I P\r\n" + RequestLines(1, 22) + "XYZ\r\n",
       "I P\r\n" + RequestLines(1, 22) + "I F FILES\r\nXYZ\r\n"},
  };
  for (const Case& c : cases) {
    unlink(QueueFile().c_str());
    if (!c.before.empty()) WriteFileBytes(QueueFile(), c.before);
    KeptQueueLines = {"left over\n"};
    EXPECT_EQ(WriteFileListRequest(), 0) << c.what;
    EXPECT_EQ(ReadFileBytes(QueueFile()), c.after) << c.what;
  }
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(QueueEntryTest, FileListRequestBeyondAFullList) {
  // The FILES line that did not fit is raised where it stands, not repeated.
  const std::string before = RequestLines(1, 22) + "C F FILES\r\nXYZ\r\n";
  WriteFileBytes(QueueFile(), before);
  ScriptKeys({Key(' ')});
  EXPECT_EQ(WriteFileListRequest(), 0);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(CountOnScreen(Cp437Text("Zu viele Einträge!")), 1);
  EXPECT_EQ(ReadFileBytes(QueueFile()), RequestLines(1, 22) + "I F FILES\r\nXYZ\r\n");
}

TEST_F(QueueEntryTest, FileListRequestThatCannotBeWritten) {
  const std::string old = "N F A.ZIP\r\n";
  WriteFileBytes(QueueFile(), old);
  KeptQueueLines.clear();
  ScriptKeys({Key('n')});
  int result;
  {
    FileSizeLimit limit(4);
    result = WriteFileListRequest();
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadFileBytes(QueueFile()), old);
  ExpectWriteFailure(1, QueueFile(), "Die Datei überschreitet die erlaubte Dateigröße.", "Nein");
}

}  // namespace
