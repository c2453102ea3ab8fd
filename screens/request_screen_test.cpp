#include "screens/request_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "filelist/file_list_index.h"
#include "queue/queue.h"
#include "queue/request_list.h"
#include "screens/request_window.h"
#include "screens/text_window.h"

namespace {

// The status number at column 75 and after (from column 74 when it has seven
// digits).
std::string StatusNumber(const ScreenSnapshot& s) {
  const std::string row = RowOf(s, 25);
  const bool sevenDigits = row[73] >= '0' && row[73] <= '9' && row[72] == ' ';
  std::string tail = row.substr(sevenDigits ? 73 : 74);
  return tail.substr(0, tail.find(' '));
}
// Screen row (2-24) of the FileView's current line: the one whose first cell
// is light cyan on blue.
int CursorScreenRow(const ScreenSnapshot& s) {
  for (int r = 2; r <= 24; ++r)
    if (AttrOf(s, r, 1) == 0x1B) return r;
  return -1;
}
std::string ListLine(int n) {
  char text[64];
  std::snprintf(text, sizeof text, "FILE%05d.ZIP   %6d  line %d", n, n * 7, n);
  return text;
}

// The text with a-z turned into A-Z.
std::string Uppercased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

class RequestScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir.path);
    StartDirectory = dir.path;
    StartDrive = "";
    QueueDirectory = dir.path + "/QUEUE";
    QueueDrive = "";
    ASSERT_EQ(mkdir(QueueDirectory.c_str(), 0755), 0);
    FileListDirectory = dir.path;
    TargetAddress = {2, 2410, 100, "2:2410/100"};
    MakeQueueEntryName(2, 2410, 100);
    queuePath = QueueDirectory + "/" + QueueEntryName;
    std::strcpy(SelectedList, "FILES.TXT");
    std::strcpy(IndexName, "TEST.IDX");
    FileListPath = dir.File("FILES.TXT");
    FileListStamp = {0, 0, 0};
    FileSearchText[0] = '\0';
    FileSearchFlag = false;
    FileSearchHit = 0;
    KeptQueueLines.clear();
    PollRowAttribute = 0x3C;
  }
  void TearDown() override { ClearScriptedKeys(); }

  // Writes the filelist (lines ended by CR LF) and builds its page index.
  void UseFileList(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteFileBytes(FileListPath, text);
    BuildFileListIndex();
    ResetConsole();
  }
  void UseNumberedList(int count) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) lines.push_back(ListLine(n));
    UseFileList(lines);
  }
  void Run() {
    RequestScreen();
    EXPECT_EQ(KeyWaitStepsLeft(), 0u) << "keys were not asked for";
  }
  std::string QueueFile() { return FileExists(queuePath) ? ReadFileBytes(queuePath) : "<none>"; }

  TempDir dir;
  KeepCurrentDirectory keep;
  KeyWaitHarness waits;
  std::string queuePath;
};

TEST_F(RequestScreenTest, ShortListNeverScrolls) {
  UseFileList({"A.ZIP  first", "B.ZIP  second", "C.ZIP  third", "D.ZIP  fourth", "E.ZIP  fifth"});
  Feed({kDown, kDown, kDown, kDown, kDown, kDown, kPageDown, kUp, kEnd, kPageUp, kEsc});
  Run();
  const int expectedLine[] = {0, 1, 2, 3, 4, 4, 4, 4, 3, 4, 0};
  ASSERT_EQ(KeyWaitSnapshots.size(), std::size(expectedLine));
  for (size_t i = 0; i < KeyWaitSnapshots.size(); ++i) {
    const ScreenSnapshot& s = KeyWaitSnapshots[i];
    EXPECT_EQ(CursorScreenRow(s), expectedLine[i] + 2) << i;
    EXPECT_EQ(StatusNumber(s), std::to_string(expectedLine[i] + 1)) << i;
    EXPECT_EQ(RowOf(s, 2), Padded("A.ZIP  first")) << i;
    EXPECT_EQ(RowOf(s, 6), Padded("E.ZIP  fifth")) << i;
    for (int r = 7; r <= 24; ++r) EXPECT_EQ(RowOf(s, r), std::string(80, ' ')) << i << " row " << r;
  }
  // The list was loaded before the first key and never again.
  EXPECT_EQ(KeyWaitSnapshots.back().linesRead - KeyWaitSnapshots.front().linesRead, 0u);
  EXPECT_EQ(QueueFile(), "<none>");
}

TEST_F(RequestScreenTest, EndAndHomeInALongList) {
  UseNumberedList(100);
  Feed({kEnd, kHome, kPageDown, kPageDown, kUp, kEsc});
  Run();
  ASSERT_EQ(KeyWaitSnapshots.size(), 6u);
  // After Ende: the last line on the bottom row.
  EXPECT_EQ(CursorScreenRow(KeyWaitSnapshots[1]), 24);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 24), Padded(ListLine(99)));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 2), Padded(ListLine(77)));
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[1]), "100");
  // After Pos1: line 0 on the top row.
  EXPECT_EQ(CursorScreenRow(KeyWaitSnapshots[2]), 2);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[2], 2), Padded(ListLine(0)));
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[2]), "1");
  // Bild-ab: line 23 on the middle row, the window from line 12.
  EXPECT_EQ(CursorScreenRow(KeyWaitSnapshots[3]), 13);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[3], 2), Padded(ListLine(12)));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[3], 13), Padded(ListLine(23)));
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[4]), "47");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[5]), "46");
  EXPECT_EQ(CursorScreenRow(KeyWaitSnapshots[5]), 13);
}

TEST_F(RequestScreenTest, EmptyListKeepsLineZero) {
  UseFileList({});
  ASSERT_EQ(FileListIndex.pages.LastLine, -1);
  Feed({kDown, kEnd, kPageDown, kUp, kPageUp, kHome, kEnter, kEsc});
  Run();
  for (const ScreenSnapshot& s : KeyWaitSnapshots) {
    EXPECT_EQ(StatusNumber(s), "1");
    EXPECT_EQ(CursorScreenRow(s), 2);
    EXPECT_EQ(RowOf(s, 2), std::string(80, ' '));
  }
  EXPECT_EQ(QueueFile(), "<none>");
}

TEST_F(RequestScreenTest, MissingFileListShowsBlankRows) {
  UseNumberedList(30);
  std::remove(FileListPath.c_str());
  Feed({kDown, kEnter, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 3), std::string(80, ' '));
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[1]), "2");
  EXPECT_EQ(QueueFile(), "<none>");
}

TEST_F(RequestScreenTest, TitlesOfBothViews) {
  UseFileList({"ONE.ZIP"});
  Feed({kEnter, kF6, kEsc});
  Run();
  std::string fileTitle = Padded("Zieladresse: 2:2410/100");
  fileTitle.replace(25, 9, "FILES.TXT");
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 1), fileTitle.substr(0, 75) + "0    ");
  fileTitle.replace(40, 19, Cp437Text("Ausgewählt: ONE.ZIP"));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 1), fileTitle.substr(0, 75) + "1    ");
  std::string listTitle = Padded("Zieladresse: 2:2410/100");
  listTitle.replace(25, 27, std::string("Queue-Eintrag: ") + QueueEntryName);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[2], 1), listTitle.substr(0, 75) + "1    ");
  EXPECT_EQ(AttrOf(KeyWaitSnapshots[2], 1, 1), 0x1E);
  // The ListView's status number is the cursor row.
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[2]), "1");
}

TEST_F(RequestScreenTest, LongFieldsPushTheNextOnes) {
  TargetAddress = {-32768, -32768, -32768, "-32768:-32768/-32768"};
  std::strcpy(SelectedList, "ABCDEFGH.TXT");
  RequestCount = 7;
  char title[81];
  BuildFileViewTitle(title, "LONGNAME.ZIP");
  EXPECT_EQ(std::string(title),
            Padded(std::string(Cp437Text("Zieladresse: -32768:-32768/-32768ABCDEFGH.TXT")) +
                   Cp437Text("Ausgewählt: LONGNAME.ZIP") + "      7"));
  BuildFileViewTitle(title, "");
  EXPECT_EQ(std::string(title).substr(45), Padded("").substr(45, 30) + "7    ");
}

TEST_F(RequestScreenTest, EnterTakesOnlyFileRows) {
  UseFileList({" indented.zip  not a file row", "\xC4\xC4\xC4\xC4 Upload area \xC4\xC4\xC4\xC4",
               "\tTABBED.ZIP", "GOOD.ZIP     1234 a good file"});
  Feed({kEnter, kDown, kEnter, kDown, kEnter, kDown, kEnter, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[6], 1).substr(40, 10), "          ");
  EXPECT_EQ(RowOf(KeyWaitSnapshots[7], 1).substr(40, 20), Cp437Text("Ausgewählt: GOOD.ZIP"));
  EXPECT_EQ(QueueFile(), "I F GOOD.ZIP\r\n");
}

TEST_F(RequestScreenTest, EnterOnARulerOrAHeadingRingsTheBell) {
  UseFileList({"------------ ---------- ------", "path: /pub/files", "Files:", "C:\\FILES",
               "***  Area  ***", "GOOD.ZIP     1234 a good file"});
  const int bells = BellsRung();
  Feed({kEnter, kDown, kEnter, kDown, kEnter, kDown, kEnter, kDown, kEnter, kEsc});
  Run();
  EXPECT_EQ(BellsRung() - bells, 5);
  EXPECT_EQ(RowOf(KeyWaitSnapshots.back(), 1).substr(40, 12), "            ");  // nothing selected
  EXPECT_EQ(QueueFile(), "<none>");

  KeyWaitSnapshots.clear();
  const int before = BellsRung();
  Feed({kEnd, kEnter, kEsc});
  Run();
  EXPECT_EQ(BellsRung(), before);
  EXPECT_EQ(QueueFile(), "I F GOOD.ZIP\r\n");
}

TEST_F(RequestScreenTest, TakingTwiceAndThePrefixRule) {
  UseFileList({"B.ZIP", "A.ZIP", "FOOBAR.ZIP", "FOO"});
  // B twice: once. A after B: added (sorts first). A again: not the last
  // row, so added a second time. FOOBAR.ZIP, then FOO: refused, FOO being the
  // beginning of the last row.
  Feed({kEnter, kEnter, kDown, kEnter, kEnter, kDown, kEnter, kDown, kEnter, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[2], 1).substr(75, 1), "1");
  EXPECT_EQ(RowOf(KeyWaitSnapshots.back(), 1).substr(40, 16), Cp437Text("Ausgewählt: FOO "));
  EXPECT_EQ(QueueFile(), "I F A.ZIP\r\nI F A.ZIP\r\nI F B.ZIP\r\nI F FOOBAR.ZIP\r\n");
}

TEST_F(RequestScreenTest, FixedColumnNameAndExtension) {
  UseFileList({"ZIPFILE .ZIP  1234  fixed columns", "README   TXT  no dot: first word"});
  Feed({kEnter, kDown, kEnter, kEsc});
  Run();
  EXPECT_EQ(QueueFile(), "I F README\r\nI F ZIPFILE.ZIP\r\n");
}

TEST_F(RequestScreenTest, SearchAndContinue) {
  UseFileList({"ALPHA.ZIP  one", "BETA.ZIP   two", "GAMMA.ZIP  beta again", "DELTA.ZIP  four"});
  Feed({Key('f')});
  FeedText("beta");
  Feed({kEnter, kF3, kF3, kEsc});
  Run();
  // The prompt while typing: yellow on red over columns 1-74, number kept.
  const ScreenSnapshot& typing = KeyWaitSnapshots[2];
  EXPECT_EQ(RowOf(typing, 25).substr(0, 11), "Suchen:   b");
  EXPECT_EQ(AttrOf(typing, 25, 1), 0x4E);
  EXPECT_EQ(AttrOf(typing, 25, 11), 0x4E);
  EXPECT_EQ(StatusNumber(typing), "1");
  // Hit in line 1, F3 finds line 2, F3 again nothing: line 0.
  const ScreenSnapshot& hit = KeyWaitSnapshots[6];
  EXPECT_EQ(StatusNumber(hit), "2");
  EXPECT_EQ(RowOf(hit, 25).substr(20, 30), "Suchen nach \"BETA\" mit <F3>   ");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[7]), "3");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[8]), "1");
  EXPECT_TRUE(FileSearchFlag);
  EXPECT_STREQ(FileSearchText, "BETA");
  EXPECT_EQ(BellsRung(), 1) << "the F3 that found nothing said so";
}

TEST_F(RequestScreenTest, EmptySearchTextMatchesEveryLine) {
  UseFileList({"ALPHA.ZIP", "BETA.ZIP", "GAMMA.ZIP"});
  Feed({kDown, kDown, Key('S'), kEnter, kF3, kF3, kEsc});
  Run();
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[2]), "3");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[4]), "1");
  EXPECT_EQ(RowOf(KeyWaitSnapshots[4], 25).substr(20, 24), "Suchen nach \"\" mit <F3> ");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[5]), "2");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[6]), "3");
}

// The last line has no line break, so the index does not show it: a hit
// there counts as no hit and the view stays within the lines it shows.
TEST_F(RequestScreenTest, SearchHitAfterTheLastShownLine) {
  WriteFileBytes(FileListPath, "ALPHA.ZIP\r\nBETA.ZIP\r\nGAMMA.ZIP\r\nTARGET.ZIP");
  BuildFileListIndex();
  ResetConsole();
  ASSERT_EQ(FileListIndex.pages.LastLine, 2);
  Feed({kDown, Key('f')});
  FeedText("target");
  Feed({kEnter, kEsc});
  Run();
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots.back()), "1");
  EXPECT_EQ(CursorScreenRow(KeyWaitSnapshots.back()), 2);
  EXPECT_EQ(FileSearchHit, 0);
  EXPECT_EQ(BellsRung(), 1);
}

// Lists longer than 800 pages are shown and searched whole, up to 65535
// pages: Ende reaches the last line the index holds, with its number, and a
// search finds it; a search without a hit goes to line 0 and rings the bell.
TEST_F(RequestScreenTest, LongListsShowAndFindTheirLastLine) {
  struct LongCase {
    int lines;
    int32_t lastShown;
  };
  for (LongCase c : {LongCase{39951, 39950}, LongCase{100000, 99999}, LongCase{3276751, 3276749}}) {
    SCOPED_TRACE(c.lines);
    // Short lines, and numbered file lines at the end.
    std::string text;
    text.reserve(size_t(c.lines) * 3 + 40 * 30);
    for (int n = 0; n < c.lines - 30; ++n) text += "x\r\n";
    for (int n = c.lines - 30; n < c.lines; ++n) text += ListLine(n) + "\r\n";
    WriteFileBytes(FileListPath, text);
    text = std::string();
    if (c.lines > 3276750) ScriptKeys({Key(' ')});  // "Zu viele Einträge!"
    BuildFileListIndex();
    ClearScriptedKeys();
    ResetConsole();
    ASSERT_EQ(FileListIndex.pages.LastLine, c.lastShown);
    KeyWaitSnapshots.clear();
    const std::string hit = "file" + std::to_string(c.lastShown) + ".zip";
    Feed({kEnd, Key('f')});
    FeedText(hit);
    Feed({kEnter, kHome, Key('f')});
    FeedText("nowhere");
    Feed({kEnter, kEsc});
    Run();
    const size_t atEnd = 1, atHit = 3 + hit.size(), atMiss = atHit + 10;
    ASSERT_EQ(KeyWaitSnapshots.size(), atMiss + 1);
    for (size_t at : {atEnd, atHit}) {
      SCOPED_TRACE(at);
      const ScreenSnapshot& s = KeyWaitSnapshots[at];
      EXPECT_EQ(StatusNumber(s), std::to_string(c.lastShown + 1));
      EXPECT_EQ(CursorScreenRow(s), 24);
      EXPECT_EQ(RowOf(s, 24), Padded(ListLine(c.lastShown)));
      EXPECT_EQ(RowOf(s, 2), Padded(ListLine(c.lastShown - 22)));
    }
    EXPECT_EQ(StatusNumber(KeyWaitSnapshots[atMiss]), "1");
    EXPECT_EQ(RowOf(KeyWaitSnapshots[atMiss], 2), Padded("x"));
    EXPECT_EQ(BellsRung(), 1) << "only the search that found nothing rang";
  }
}

// A list path relative to the start directory still names the list while
// the queue directory is current.
TEST_F(RequestScreenTest, RelativeListPathFollowsTheStartDirectory) {
  UseFileList({"ALPHA.ZIP", "BETA.ZIP", "GAMMA.ZIP"});
  FileListPath = "FILES.TXT";
  Feed({Key('f')});
  FeedText("gamma");
  Feed({kEnter, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 2), Padded("ALPHA.ZIP"));
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots.back()), "3");
  EXPECT_EQ(FileListPath, "FILES.TXT");
}

TEST_F(RequestScreenTest, SearchTextSurvivesVisitsAndF3WithoutSearchDoesNothing) {
  UseFileList({"ALPHA.ZIP", "BETA.ZIP", "GAMMA.ZIP", "BETA2.ZIP"});
  Feed({kF3, kEsc});
  Run();
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[1]), "1");
  EXPECT_FALSE(FileSearchFlag);

  KeyWaitSnapshots.clear();
  Feed({Key('s')});
  FeedText("BETA");
  Feed({kEnter, kEsc});
  Run();
  KeyWaitSnapshots.clear();
  // A second visit shows the old text and F3 searches from line 1.
  Feed({kF3, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 25).substr(20, 18), "Suchen nach \"BETA\"");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[1]), "2");
}

TEST_F(RequestScreenTest, PriorityPasswordAndPoll) {
  UseFileList({"FOO.ZIP", "BAR.ZIP"});
  Feed({kEnter, kDown, kEnter, kF6,
        Key('n'), Key('c'),              // row 1 (BAR.ZIP): Crash
        kDown, Key('p')});
  FeedText("secret");
  Feed({kEnter, kUp, kUp, kInsert,          // poll entry
        Key('N'), Key('n'),              // poll: Normal
        kEsc});
  Run();
  // The prompts: yellow on blue, the status number kept.
  const ScreenSnapshot& priorityPrompt = KeyWaitSnapshots[5];
  EXPECT_EQ(RowOf(priorityPrompt, 25).substr(0, 41), Cp437Text("Neue Priorität (Normal/Crash/Immediate): "));
  EXPECT_EQ(AttrOf(priorityPrompt, 25, 1), 0x1E);
  EXPECT_EQ(StatusNumber(priorityPrompt), "1");
  const ScreenSnapshot& typed = KeyWaitSnapshots[14];
  EXPECT_EQ(RowOf(typed, 25).substr(0, 31), "Bitte Passwort eingeben: ******");
  // The row shows asterisks, the file gets the password.
  const ScreenSnapshot& after = KeyWaitSnapshots[15];
  EXPECT_EQ(RowOf(after, 3), RequestRow("BAR.ZIP", "Crash"));
  EXPECT_EQ(RowOf(after, 4), RequestRow("FOO.ZIP,******", "Immediate"));
  EXPECT_EQ(StatusNumber(after), "2");
  const ScreenSnapshot& poll = KeyWaitSnapshots[18];
  EXPECT_EQ(RowOf(poll, 2), RequestRow("Pollen", "Immediate"));
  EXPECT_EQ(AttrOf(poll, 2, 1), 0x4E);   // the cursor is on row 0
  EXPECT_EQ(AttrOf(KeyWaitSnapshots[15], 2, 1), 0x3C);
  EXPECT_EQ(QueueFile(), "N P\r\nC F BAR.ZIP\r\nI F FOO.ZIP,SECRET\r\n");
}

TEST_F(RequestScreenTest, PasswordRemovedReplacedAndRefused) {
  WriteFileBytes(queuePath, "I F SHORT.ZIP,OLD\r\nN F ABCDEFGHIJKLMNOPQRSTUV.ZIP\r\n");
  UseFileList({});
  const int bells = BellsRung();
  // The 26-character name leaves room for a comma and two characters.
  Feed({kF6, Key('p')});
  FeedText("012");                          // would reach column 29: refused
  Feed({kEnter, Key(' '), Key('p')});       // a key for the message
  FeedText("01");
  Feed({kEnter, kDown, Key('p')});
  FeedText("a23456789012345678");           // cut to 16
  Feed({kEnter, Key('p'), kEnter, kEsc});   // removed again
  Run();
  ASSERT_EQ(KeyWaitSnapshots.size(), 35u);
  EXPECT_EQ(BellsRung() - bells, 0);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 4), RequestRow("SHORT.ZIP,***", "Immediate"));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[6], 23),
            Padded(Cp437Text("Passwort zu lang: hinter ABCDEFGHIJKLMNOPQRSTUV.ZIP passen höchstens 2 Zeichen")));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[7], 3), RequestRow("ABCDEFGHIJKLMNOPQRSTUV.ZIP", "Normal"));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[11], 3), RequestRow("ABCDEFGHIJKLMNOPQRSTUV.ZIP,**", "Normal"));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[32], 4), RequestRow("SHORT.ZIP,****************", "Immediate"));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[34], 4), RequestRow("SHORT.ZIP", "Immediate"));
  EXPECT_EQ(QueueFile(), "N F ABCDEFGHIJKLMNOPQRSTUV.ZIP,01\r\nI F SHORT.ZIP\r\n");
}

TEST_F(RequestScreenTest, TwentyTwoRequests) {
  std::string queue;
  for (int n = 1; n <= 22; ++n) queue += "I F R" + std::to_string(100 + n) + ".ZIP\r\n";
  WriteFileBytes(queuePath, queue);
  UseFileList({"AAA.ZIP"});
  Feed({kEnter, kF6, kInsert,  // Einf on row 1: no prompt with 22 requests
        kEnd, kDown, kUp, kHome, kUp, kInsert, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 1).substr(40, 20), std::string(20, ' '));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 1).substr(75, 5), "22   ");
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[4]), "22");  // Ende stops at row 22
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[5]), "22");  // and so does the down key
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots[8]), "0");
  EXPECT_EQ(QueueFile(), "I P\r\n" + queue);
}

// A typed request name takes no blank (the bell), as the password does: the
// row shows what the entry gets.
TEST_F(RequestScreenTest, TypedRequestTakesNoBlank) {
  UseFileList({});
  const int bells = BellsRung();
  Feed({kF6, kInsert});
  FeedText("a b");
  Feed({kEnter, kInsert});
  FeedText("my file.zip");
  Feed({kEnter, kInsert});
  FeedText("   ");                          // blanks only: nothing
  Feed({kEnter, kInsert});
  FeedText("  lead.zip");                   // leading blanks refused too
  Feed({kEnter, kInsert});
  FeedText(std::string(40, 'x'));           // cut to 29 characters
  Feed({kEnter, kEsc});
  Run();
  EXPECT_EQ(BellsRung() - bells, 1 + 1 + 3 + 2);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[5], 25).substr(0, 15), Cp437Text("Hinzufügen: ab "));
  const ScreenSnapshot& last = KeyWaitSnapshots.back();
  EXPECT_EQ(RowOf(last, 3), RequestRow("AB", "Immediate"));
  EXPECT_EQ(RowOf(last, 4), RequestRow("LEAD.ZIP", "Immediate"));
  EXPECT_EQ(RowOf(last, 5), RequestRow("MYFILE.ZIP", "Immediate"));
  EXPECT_EQ(RowOf(last, 6), Padded(std::string(29, 'X') + " Immediate"));
  EXPECT_EQ(QueueFile(), "I F AB\r\nI F LEAD.ZIP\r\nI F MYFILE.ZIP\r\nI F " + std::string(29, 'X') + "\r\n");
}

TEST_F(RequestScreenTest, DeletingEverythingRemovesTheFile) {
  WriteFileBytes(queuePath, "C P\r\nN F ONLY.ZIP\r\n");
  UseFileList({"ONLY.ZIP"});
  Feed({kEnter, kF6, kDelete, kUp, kDelete, kF6, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 1).substr(40, 20), Cp437Text("Ausgewählt: ONLY.ZIP"));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[2], 2), RequestRow("Pollen", "Crash"));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[3], 3), std::string(80, ' '));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[5], 2), std::string(80, ' '));
  // Deleting a request empties the taken file name.
  EXPECT_EQ(RowOf(KeyWaitSnapshots[6], 1).substr(40, 20), std::string(20, ' '));
  EXPECT_EQ(QueueFile(), "<none>");
}

TEST_F(RequestScreenTest, KeptLinesKeepTheFile) {
  WriteFileBytes(queuePath, "I F GONE.ZIP\r\nXYZ kept line\r\n");
  UseFileList({});
  Feed({kF6, kDelete, kEsc});
  Run();
  EXPECT_EQ(QueueFile(), "XYZ kept line\r\n");
}

// A queue entry that exists but cannot be read (here a FIFO) is reported on
// entry and neither written nor removed when the user leaves.
TEST_F(RequestScreenTest, UnreadableEntryIsLeftAlone) {
  ASSERT_EQ(mkfifo(queuePath.c_str(), 0644), 0);
  const int holder = open(queuePath.c_str(), O_RDWR | O_NONBLOCK);  // no open of it may wait
  ASSERT_GE(holder, 0);
  UseFileList({"NEW.ZIP"});
  Feed({Key(' '), kEnter, kEsc});
  Run();
  close(holder);
  ASSERT_EQ(KeyWaitSnapshots.size(), 3u);
  // The whole path, the cause, the key wait, each on a row of its own.
  const std::string said = "Fehler beim Lesen von " + queuePath;
  ASSERT_LE(said.size(), 80u);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 22), Padded(said));
  EXPECT_EQ(AttrOf(KeyWaitSnapshots[0], 22, 1), 12);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 23),
            Padded(Cp437Text("Unter diesem Namen steht keine gewöhnliche Datei.")));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 24), Padded("Weiter mit Taste..."));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[2], 1).substr(75, 1), "1");  // the file was taken
  struct stat st;
  ASSERT_EQ(lstat(queuePath.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A write that fails on leaving names the whole path and the cause on rows of
// their own below the status line, and asks again until the user says N.
TEST_F(RequestScreenTest, FailedWriteOnLeavingAsksToTryAgain) {
  UseFileList({"NEW.ZIP"});
  Feed({kEnter});
  // The queue directory goes while the screen is open.
  AtKeyWait([] {
    ASSERT_EQ(rmdir(QueueDirectory.c_str()), 0);
    ScriptKeys({kEsc});
  });
  Feed({Key('x'), Key('j'), Key('n')});
  Run();
  ASSERT_EQ(KeyWaitSnapshots.size(), 5u);
  const std::string path = Cp437Text("Fehler beim Öffnen von ") + queuePath;
  ASSERT_LE(path.size(), 80u);
  const std::string cause = Cp437Text("Das Verzeichnis gibt es nicht.");
  const std::string status = RowOf(KeyWaitSnapshots[1], 25);
  // At the question: the status line moved up, the message below it, the
  // question on the bottom row.
  const ScreenSnapshot& asked = KeyWaitSnapshots[2];
  EXPECT_EQ(RowOf(asked, 22), status);
  EXPECT_EQ(RowOf(asked, 23), Padded(path));
  EXPECT_EQ(AttrOf(asked, 23, 1), 12);
  EXPECT_EQ(RowOf(asked, 24), Padded(cause));
  EXPECT_EQ(RowOf(asked, 25), Padded("Nochmal versuchen? (J/N) "));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[3], 25), RowOf(asked, 25));  // other keys do not answer
  // J tried again, failed again and asks once more.
  const ScreenSnapshot& again = KeyWaitSnapshots[4];
  EXPECT_EQ(RowOf(again, 22), Padded("Nochmal versuchen? (J/N) Ja"));
  EXPECT_EQ(RowOf(again, 23), Padded(path));
  EXPECT_EQ(RowOf(again, 24), Padded(cause));
  EXPECT_EQ(RowOf(again, 25), Padded("Nochmal versuchen? (J/N) "));
  EXPECT_EQ(RowOf(KeyWaitSnapshots[0], 1).substr(0, 13), "Zieladresse: ");
  EXPECT_FALSE(FileExists(QueueDirectory));
}

TEST_F(RequestScreenTest, DeleteMovesRowsUp) {
  WriteFileBytes(queuePath, "I F A.ZIP\r\nI F B.ZIP\r\nI F C.ZIP\r\n");
  UseFileList({});
  Feed({kF6, kDown, kDelete, kDelete, kDelete, kEsc});
  Run();
  EXPECT_EQ(RowOf(KeyWaitSnapshots[3], 3).substr(0, 5), "A.ZIP");
  EXPECT_EQ(RowOf(KeyWaitSnapshots[3], 4).substr(0, 5), "C.ZIP");
  EXPECT_EQ(RowOf(KeyWaitSnapshots[3], 5), std::string(80, ' '));
  EXPECT_EQ(QueueFile(), "I F A.ZIP\r\n");
}

TEST_F(RequestScreenTest, ListCursorStopsOnTheFirstFreeRow) {
  WriteFileBytes(queuePath, "I F A.ZIP\r\nI F B.ZIP\r\n");
  UseFileList({});
  Feed({kF6, kDown, kDown, kDown, kUp, kUp, kUp, kUp, kEnd, kHome, kEsc});
  Run();
  const char* expected[] = {"1", "1", "2", "3", "3", "2", "1", "0", "0", "3", "1"};
  ASSERT_EQ(KeyWaitSnapshots.size(), std::size(expected));
  for (size_t i = 1; i < KeyWaitSnapshots.size(); ++i) EXPECT_EQ(StatusNumber(KeyWaitSnapshots[i]), expected[i]) << i;
}

TEST_F(RequestScreenTest, HelpPages) {
  UseFileList({"A.ZIP"});
  Feed({kF1, Key('x'), kF6, kF1, ScanKey(kScanF10), kEsc});
  Run();
  const ScreenSnapshot& fileHelp = KeyWaitSnapshots[1];
  EXPECT_EQ(RowOf(fileHelp, 5).substr(14, 40), Padded("F1      Hilfe").substr(0, 40));
  EXPECT_EQ(RowOf(fileHelp, 9).substr(14, 22), std::string("\x19") + "       eine Zeile vor");
  EXPECT_EQ(RowOf(fileHelp, 12).substr(14, 35),
            std::string("Bild\x18   ") + Cp437Text("eine Bildschirmseite zurück"));
  EXPECT_EQ(RowOf(fileHelp, 16).substr(22, 20), Cp437Text("zurück zum Hauptmenü"));
  EXPECT_EQ(RowOf(fileHelp, 23).substr(22, 30), "Weiter mit beliebiger Taste...");
  EXPECT_EQ(AttrOf(fileHelp, 5, 15), 0x4E);   // yellow on red
  EXPECT_EQ(AttrOf(fileHelp, 5, 23), 0x4B);   // light cyan on red
  EXPECT_EQ(AttrOf(fileHelp, 1, 1) >> 4, 4);
  EXPECT_EQ(AttrOf(fileHelp, 23, 23), 0x4B);

  const ScreenSnapshot& listHelp = KeyWaitSnapshots[4];
  EXPECT_EQ(RowOf(listHelp, 3).substr(12, 13), "F1      Hilfe");
  EXPECT_EQ(RowOf(listHelp, 10).substr(12, 50),
            Padded("        ab Cursorzeile 1:  Requesteintrag erzeugen").substr(0, 50));
  EXPECT_EQ(RowOf(listHelp, 18).substr(12, 30), Padded(Cp437Text("P       Paßwort setzen/löschen")).substr(0, 30));
  EXPECT_EQ(RowOf(listHelp, 23).substr(20, 30), "Weiter mit beliebiger Taste...");
  EXPECT_EQ(AttrOf(listHelp, 3, 13), 0x3F);   // white on cyan
  EXPECT_EQ(AttrOf(listHelp, 3, 21), 0x30);   // black on cyan
  EXPECT_EQ(AttrOf(listHelp, 23, 21), 0x30);
  // The next pass draws the view again.
  EXPECT_EQ(AttrOf(KeyWaitSnapshots[5], 1, 1), 0x1E);
}

TEST_F(RequestScreenTest, TooManyQueueLinesAreReportedAtTheBottom) {
  std::string queue;
  for (int n = 1; n <= 23; ++n) queue += "I F R" + std::to_string(100 + n) + ".ZIP\r\n";
  WriteFileBytes(queuePath, queue);
  UseFileList({});
  Feed({Key(' '), kEsc});
  Run();
  std::string bottom;
  for (int r = 20; r <= 25; ++r) bottom += RowOf(KeyWaitSnapshots[0], r);
  EXPECT_NE(bottom.find(Cp437Text("Zu viele Einträge!")), std::string::npos);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[1], 1).substr(75, 2), "22");
}

// ---- The window over the filelist

TEST_F(RequestScreenTest, WindowRowsFromHostileLines) {
  std::string longLine(200, 'L');
  longLine[159] = 'X';
  longLine[160] = 'Y';
  UseFileList({"TAB\tAND\x1b[31mESC", longLine, std::string(79, 'a') + "bc", "after"});
  // 200 characters are two lines of the list: 160, then 40.
  ASSERT_EQ(FileListIndex.pages.LastLine, 4);
  for (int r = 0; r < kTextWindowRows; ++r) std::memset(TextWindow[r], ' ', 80);
  LoadTextWindow(0);
  EXPECT_EQ(std::string(TextWindow[0], 80), Padded("TAB\tAND\x1b[31mESC"));
  EXPECT_EQ(std::string(TextWindow[1], 80), std::string(80, 'L'));
  EXPECT_EQ(std::string(TextWindow[2], 80), Padded("Y" + std::string(39, 'L')));
  EXPECT_EQ(std::string(TextWindow[3], 80), std::string(79, 'a') + "b");
  EXPECT_EQ(std::string(TextWindow[4], 80), Padded("after"));
  EXPECT_EQ(std::string(TextWindow[5], 80), std::string(80, ' '));
}

TEST_F(RequestScreenTest, WindowTopBeyondTheIndexIsReachedFromItsLastPage) {
  UseNumberedList(120);
  // An index that holds fewer pages than the list; the entries after its
  // PageCount are not offsets of this list.
  FileListIndex.pages.PageCount = 1;
  FileListIndex.pages.PageOffsets[1] = 0x7FFFFFF0;
  FileListIndex.pages.PageOffsets[2] = 17;
  LoadTextWindow(97);
  EXPECT_EQ(std::string(TextWindow[0], 80), Padded(ListLine(97)));
  EXPECT_EQ(std::string(TextWindow[22], 80), Padded(ListLine(119)));
  FileListIndex.pages.PageCount = 0;
  LoadTextWindow(3);
  EXPECT_EQ(std::string(TextWindow[0], 80), Padded(ListLine(3)));
}

// Any line of a list of 39950 lines is reached with at most 49 lines skipped
// and 23 shown; a move inside the window reads nothing.
TEST_F(RequestScreenTest, LinesReadForAMove) {
  UseNumberedList(39950);
  ASSERT_EQ(FileListIndex.pages.LastLine, 39949);
  ASSERT_EQ(FileListIndex.pages.PageCount, 800);

  for (int32_t top : {0, 49, 50, 99, 12345, 20049, 39899, 39927}) {
    const uint64_t before = TextLinesRead;
    LoadTextWindow(top);
    EXPECT_EQ(TextLinesRead - before, uint64_t(top % 50 + 23)) << top;
    EXPECT_EQ(std::string(TextWindow[0], 80), Padded(ListLine(top))) << top;
    EXPECT_EQ(std::string(TextWindow[22], 80), Padded(ListLine(top + 22))) << top;
  }

  Feed({kEnd, kUp, kUp, kUp, kPageUp, kHome, kDown, kDown, kPageDown, kDown, kEsc});
  Run();
  std::vector<uint64_t> reads;
  for (size_t i = 1; i < KeyWaitSnapshots.size(); ++i)
    reads.push_back(KeyWaitSnapshots[i].linesRead - KeyWaitSnapshots[i - 1].linesRead);
  // Ende: top 39927 (27 skipped); three moves up inside the window; Bild-auf
  // to line 39923, top 39912 (12 skipped); Pos1; two moves down in the
  // window; Bild-ab to line 25, top 14; one more down: top 15.
  const std::vector<uint64_t> expected = {27 + 23, 0, 0, 0, 12 + 23, 23, 0, 0, 14 + 23, 15 + 23};
  EXPECT_EQ(reads, expected);
  for (uint64_t n : reads) EXPECT_LE(n, 49u + 23u);
}

// Rows are sorted by unsigned bytes, so an umlaut sorts after Z.
TEST_F(RequestScreenTest, RowsSortAsUnsignedBytes) {
  WriteFileBytes(queuePath, "I F \x84RGER.ZIP\r\nI F ZEBRA.ZIP\r\nI F APFEL.ZIP\r\nI F Zebra.ZIP\r\n");
  UseFileList({});
  Feed({kEsc});
  Run();
  EXPECT_EQ(QueueFile(), "I F APFEL.ZIP\r\nI F ZEBRA.ZIP\r\nI F Zebra.ZIP\r\nI F \x84RGER.ZIP\r\n");
}

// A password that does not fit before column 29 is refused with a message in
// light red and a key wait, and the row stays as it was.
TEST_F(RequestScreenTest, PasswordThatDoesNotFitIsReported) {
  const struct {
    std::string name;
    const char* typed;
    const char* message;  // nullptr: the password is set
  } cases[] = {
      {std::string(12, 'A'), "abcdefghijklmnop", nullptr},  // 12 + "," + 16: up to column 28
      {std::string(12, 'A'), "abcdefghijklmnopq", nullptr},  // cut to 16 first
      {std::string(26, 'B'), "012", "Passwort zu lang: hinter BBBBBBBBBBBBBBBBBBBBBBBBBB passen höchstens 2 Zeichen"},
      {std::string(27, 'C'), "abcdefghijklmnopq", "Passwort zu lang: hinter CCCCCCCCCCCCCCCCCCCCCCCCCCC passen höchstens 1 Zeichen"},
      {std::string(28, 'D'), "x", "Kein Platz für ein Passwort hinter DDDDDDDDDDDDDDDDDDDDDDDDDDDD"},
      {std::string(29, 'E'), "x", "Kein Platz für ein Passwort hinter EEEEEEEEEEEEEEEEEEEEEEEEEEEEE"},
  };
  UseFileList({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string entry = "N F " + c.name + "\r\n";
    WriteFileBytes(queuePath, entry);
    KeyWaitSnapshots.clear();
    const int bells = BellsRung();
    Feed({kF6, Key('p')});
    FeedText(c.typed);
    Feed({kEnter});
    if (c.message != nullptr) Feed({Key(' ')});
    Feed({kEsc});
    Run();
    EXPECT_EQ(BellsRung() - bells, 0);
    const size_t typed = std::strlen(c.typed);
    if (c.message == nullptr) {
      EXPECT_EQ(QueueFile(), "N F " + c.name + "," + Uppercased(std::string(c.typed).substr(0, 16)) + "\r\n");
      continue;
    }
    ASSERT_EQ(KeyWaitSnapshots.size(), typed + 5);
    const ScreenSnapshot& shown = KeyWaitSnapshots[typed + 3];
    EXPECT_EQ(RowOf(shown, 23), Padded(Cp437Text(c.message)));
    EXPECT_EQ(AttrOf(shown, 23, 1), 12);
    EXPECT_EQ(RowOf(shown, 24), Padded("Weiter mit Taste..."));
    EXPECT_EQ(RowOf(KeyWaitSnapshots.back(), 3), RequestRow(c.name.substr(0, 29), "Normal"));
    EXPECT_EQ(QueueFile(), entry);
  }
}

// The end of the run (SIGHUP, SIGTERM) in any wait of the screen: the screen
// leaves as on Esc and writes the entry with what was done, never with what
// was half typed at a prompt.
TEST_F(RequestScreenTest, EndOfRunWritesTheEntryAsEscDoes) {
  const std::string taken = "I F NEW.ZIP\r\nI F OLD.ZIP,PW\r\n";
  const struct {
    const char* name;
    std::vector<KeyPair> keys;  // the end follows them
    std::string entry;          // the entry written
  } cases[] = {
      {"file view", {kEnter}, taken},
      {"list view", {kEnter, kF6}, taken},
      {"password prompt", {kEnter, kF6, kDown, Key('p'), Key('x'), Key('y')}, taken},
      {"add prompt", {kEnter, kF6, kInsert, Key('h'), Key('a')}, taken},
      {"priority prompt", {kEnter, kF6, Key('n')}, taken},
      {"search prompt", {kEnter, Key('s'), Key('n')}, taken},
      {"help page", {kEnter, kF6, kF1}, taken},
      {"nothing done", {}, "I F OLD.ZIP,PW\r\n"},
  };
  UseFileList({"NEW.ZIP   a new file"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScriptedKeys();
    WriteFileBytes(queuePath, "I F OLD.ZIP,PW\r\n");
    for (KeyPair key : c.keys) Feed({key});
    Feed({kEndKey});
    Run();
    EXPECT_TRUE(EndRequested());
    EXPECT_EQ(QueueFile(), c.entry);
    EXPECT_STREQ(FileSearchText, "");
    EXPECT_FALSE(FileSearchFlag);
  }
  ClearScriptedKeys();
}

// The end of the run at the question after a failed write: no retry, the
// screen leaves and nothing is written.
TEST_F(RequestScreenTest, EndOfRunAtTheRetryQuestionLeaves) {
  UseFileList({"NEW.ZIP"});
  ASSERT_EQ(rmdir(QueueDirectory.c_str()), 0);
  // A key for the missing directory's message at entry, then the file, Esc,
  // and the end arriving at the retry question.
  Feed({Key(' '), kEnter, kEsc, kEndKey});
  Run();
  EXPECT_EQ(QueueFile(), "<none>");
  ClearScriptedKeys();
}

}  // namespace

// A list cut short after it was indexed: the rows it no longer has show
// blank, never the lines of the window loaded before as if they stood there.
TEST_F(RequestScreenTest, ListCutShortShowsNoStaleRows) {
  UseNumberedList(200);
  WriteFileBytes(FileListPath, ListLine(0) + "\r\n" + ListLine(1) + "\r\n");
  Feed({kEnd, kEsc});
  Run();
  EXPECT_EQ(StatusNumber(KeyWaitSnapshots.back()), "200");
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(RowOf(KeyWaitSnapshots.back(), row), Padded("")) << row;
}

// No control key typed at a prompt reaches the queue entry file or the search
// text: each rings the bell, Esc empties what was typed before it.
TEST_F(RequestScreenTest, ControlKeysNeverReachTheQueueEntryOrTheSearch) {
  for (int code : {1, 3, 9, 10, 26, 127}) {
    SCOPED_TRACE(code);
    std::remove(queuePath.c_str());
    UseFileList({"FOO.ZIP"});
    KeyWaitSnapshots.clear();
    const KeyPair control = Key(static_cast<char>(code));
    const int bells = BellsRung();
    Feed({kF6, kInsert});
    FeedText("old");
    Feed({kEsc, Key('a'), Key('b'), control});
    FeedText("c.zip");
    Feed({kEnter, Key('p'), Key('x'), kEsc, Key('p'), control, Key('w'), kEnter, kF6, Key('s')});
    Feed({Key('z'), kEsc, Key('f'), control, Key('o'), kEnter, kEsc});
    Run();
    EXPECT_EQ(BellsRung() - bells, 3);
    EXPECT_EQ(QueueFile(), "I F ABC.ZIP,PW\r\n");
    EXPECT_STREQ(FileSearchText, "FO");
  }
}

// A password is written as it was typed: a blank is refused with the bell.
TEST_F(RequestScreenTest, PasswordTakesNoBlank) {
  WriteFileBytes(queuePath, "I F FOO.ZIP\r\n");
  UseFileList({});
  const int bells = BellsRung();
  Feed({kF6, Key('p')});
  FeedText("ab cd");
  Feed({kEnter, kEsc});
  Run();
  EXPECT_EQ(BellsRung() - bells, 1);
  EXPECT_EQ(RowOf(KeyWaitSnapshots[7], 25).substr(0, 30), "Bitte Passwort eingeben: **** ");
  EXPECT_EQ(RowOf(KeyWaitSnapshots.back(), 3), RequestRow("FOO.ZIP,****", "Immediate"));
  EXPECT_EQ(QueueFile(), "I F FOO.ZIP,ABCD\r\n");
}

// Typed input stops at column 74 at every prompt: the status number in
// columns 75-80 stays and the screen does not scroll.
TEST_F(RequestScreenTest, TypedLinesStopAtColumn74) {
  UseFileList({"FOO.ZIP"});
  const int bells = BellsRung();
  Feed({Key('s')});
  FeedText(std::string(70, 'q'));  // from column 11: 64 fit
  Feed({kEnter, kF6, kInsert});
  FeedText(std::string(70, 'x'));  // from column 13: 62 fit
  Feed({kEnter, Key('p')});
  FeedText(std::string(60, 'y'));  // from column 26: 49 fit
  Feed({kEnter, Key(' '), kEsc});  // no room for it: a message and its key
  Run();
  // And the search for the q's that found nothing.
  EXPECT_EQ(BellsRung() - bells, 6 + 8 + 11 + 1);
  const ScreenSnapshot& search = KeyWaitSnapshots[1 + 70];
  EXPECT_EQ(RowOf(search, 25), "Suchen:   " + std::string(64, 'q') + "1     ");
  EXPECT_EQ(RowOf(search, 1).substr(0, 13), "Zieladresse: ");
  const ScreenSnapshot& add = KeyWaitSnapshots[1 + 71 + 2 + 70];
  EXPECT_EQ(RowOf(add, 25), Cp437Text("Hinzufügen: ") + std::string(62, 'x') + "1     ");
  const ScreenSnapshot& password = KeyWaitSnapshots[1 + 71 + 2 + 71 + 1 + 60];
  EXPECT_EQ(RowOf(password, 25), "Bitte Passwort eingeben: " + std::string(49, '*') + "1     ");
  EXPECT_EQ(std::string(FileSearchText), std::string(64, 'Q'));
  EXPECT_EQ(QueueFile(), "I F " + std::string(29, 'X') + "\r\n");
}
