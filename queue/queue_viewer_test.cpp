/*
 * Checks the queue viewer at two levels. The line builders are called directly and their text is
 * compared in full, trailing blanks included, while the screen tests put files into a temporary
 * queue directory, run the viewer there and read back rows, colours and cursor. Columns builds the
 * expected text for both. One fixture resets the console, the scripted keys and the directories
 * before a test; the paging fixture extends it, answers key waits and turns the screens recorded
 * at those waits into rows. Console, keys, current directory and QueueDirectory are process-wide,
 * so that setup has to come first.
 */
#include "queue/queue_viewer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/current_directory.h"
#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"

namespace {

// A line of `width` blanks with texts placed at 1-based columns.
std::string Columns(std::vector<std::pair<int, std::string>> fields, size_t width) {
  // The width is a minimum: a text reaching past it lengthens the line. Width 0 therefore gives a
  // line ending with its last text, while 79 gives one padded with blanks to column 79.
  std::string line(width, ' ');
  for (const auto& [column, text] : fields) {
    // Column 1 is index 0. Column 53 with a 12-character file name fills indexes 52 to 63, so the
    // line must hold at least 64 characters before the replacement.
    size_t at = size_t(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  return line;
}

// Packs the time as a DOS directory entry does: 7 bits of years since 1980, 4 of month, 5 of day;
// then 5 of hour, 6 of minute, and the seconds field left 0. 24 December 1991 gives 11*512 + 12*32
// + 24 = 6040, and 14:05 gives 14*2048 + 5*32 = 28832. Years outside 1980 to 2107 do not fit.
FileStamp Stamp(int year, int month, int day, int hour, int minute, uint32_t size) {
  FileStamp stamp;
  stamp.date = uint16_t(((year - 1980) << 9) | (month << 5) | day);
  stamp.time = uint16_t((hour << 11) | (minute << 5));
  stamp.size = size;
  return stamp;
}

// 1991-12-24 14:05:00 UTC.
constexpr time_t kChristmas1991 = 693583500;

// The digits are base 36 with A as 10 and Z as 35: "1UY" is 1*1296 + 30*36 + 34 = 2410. PA7 and
// PA8 straddle the signed 16-bit limit, so the result must be wider than that. Lower case counts
// the same, and one invalid character makes the whole number 0.
TEST(QueueViewerLines, DecodeNumbers) {
  const std::pair<const char*, int> cases[] = {
      {"000", 0},     {"00A", 10},   {"02S", 100}, {"1UY", 2410}, {"PA7", 32767},
      {"PA8", 32768}, {"ZZZ", 46655}, {"1uy", 2410}, {"0A!", 0},   {"-01", 0},
  };
  for (const auto& [digits, value] : cases) EXPECT_EQ(DecodeQueueNumber(digits), value) << digits;
}

// In Q-0021UY.02S the zone is 002, the net 1UY and the node 02S, which gives 2:2410/100. The table
// covers the edges of the size, year and number fields.
TEST(QueueViewerLines, HeaderLine) {
  const std::string deleted = Cp437Text("Gelöscht");
  struct Case {
    std::string name;
    FileStamp stamp;
    std::string line;
  };
  // The size is right-aligned to end at column 50: 1234 starts at 47, and the largest 32-bit size,
  // with ten digits, at 41. The year keeps two digits, so 2107 shows as 07. A line is padded to 79
  // columns, except that the D name's line ends with its deletion mark: 66 columns plus 8 letters
  // make 74.
  const Case cases[] = {
      {"Q-0021UY.02S", Stamp(1991, 12, 24, 14, 5, 1234),
       Columns({{1, "2:2410/100"}, {20, "24.12.91"}, {32, "14:05"}, {47, "1234"},
                {53, "Q-0021UY.02S"}},
               79)},
      {"Q-00102S.010", Stamp(2005, 1, 2, 3, 4, 0),
       Columns({{1, "1:100/36"}, {20, "02.01.05"}, {32, "03:04"}, {50, "0"}, {53, "Q-00102S.010"}},
               79)},
      {"QD00200A.001", Stamp(1980, 1, 1, 0, 0, 4294967295u),
       Columns({{1, "2:10/1"}, {20, "01.01.80"}, {32, "00:00"}, {41, "4294967295"},
                {53, "QD00200A.001"}, {67, deleted}},
               74)},
      {"Q-00ZZZZ.ZZZ", Stamp(2107, 12, 31, 23, 59, 12),
       Columns({{1, "35:46655/46655"}, {20, "31.12.07"}, {32, "23:59"}, {49, "12"},
                {53, "Q-00ZZZZ.ZZZ"}},
               79)},
      {"Q-00#%!.x_y", Stamp(2000, 6, 15, 12, 30, 7),
       Columns({{1, "0:0/0"}, {20, "15.06.00"}, {32, "12:30"}, {50, "7"}, {53, "Q-00#%!.x_y"}},
               79)},
      // Negative numbers: the second character names them (1 zone, 2 net,
      // 4 node), as FLOX writes such a name.
      {"Q100102S.010", Stamp(2005, 1, 2, 3, 4, 5),
       Columns({{1, "-1:100/36"}, {20, "02.01.05"}, {32, "03:04"}, {50, "5"}, {53, "Q100102S.010"}},
               79)},
      {"Q60021UY.02S", Stamp(2005, 1, 2, 3, 4, 5),
       Columns({{1, "2:-2410/-100"}, {20, "02.01.05"}, {32, "03:04"}, {50, "5"},
                {53, "Q60021UY.02S"}},
               79)},
      {"Q7PA8PA8.PA8", Stamp(2005, 1, 2, 3, 4, 5),
       Columns({{1, "-32768:-32768/-32768"}, {20, "02.01.05"}, {32, "03:04"}, {50, "5"},
                {53, "Q7PA8PA8.PA8"}},
               79)},
      {"Q400000.000", Stamp(2005, 1, 2, 3, 4, 5),  // no "-0"
       Columns({{1, "0:0/0"}, {20, "02.01.05"}, {32, "03:04"}, {50, "5"}, {53, "Q400000.000"}},
               79)},
      {"Q800102S.010", Stamp(2005, 1, 2, 3, 4, 5),  // 8 names no sign
       Columns({{1, "1:100/36"}, {20, "02.01.05"}, {32, "03:04"}, {50, "5"}, {53, "Q800102S.010"}},
               79)},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildQueueHeaderLine(c.name, c.stamp), c.line) << c.name;
}

// The priority comes from the first character and the kind from the third; what stands between
// them is not checked, so "NXPX" reads like "N P". Letter case matters here: "i p" shows neither
// word.
TEST(QueueViewerLines, EntryLine) {
  // Everything after the first comma is masked with one asterisk per character, later commas
  // included: "A,B,C" becomes "A,***". The word stops at its first blank, so a leading blank
  // leaves it empty. File-Request, AREAFIX-Request and File-Transfer lines end with the word, or
  // at column 52 without one; the others are padded to 79.
  const std::pair<std::string, std::string> cases[] = {
      {"C F FILES", Columns({{5, "\""}, {20, "Crash    "}, {32, "File-Request"}, {53, "FILES"}}, 57)},
      {"I P", Columns({{5, "\""}, {20, "Immediate"}, {32, "Pollen   "}}, 79)},
      {"H R +ECHO.GER and more",
       Columns({{5, "\""}, {20, "Hold     "}, {32, "AREAFIX-Request"}, {53, "+ECHO.GER"}}, 61)},
      {"N F FILE.ZIP,SECRET",
       Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"}, {53, "FILE.ZIP,******"}}, 67)},
      {"N T C:\\OUT\\A.ZIP",
       Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Transfer"}, {53, "C:\\OUT\\A.ZIP"}}, 64)},
      {"N F A,B,C", Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"}, {53, "A,***"}}, 57)},
      {"I F", Columns({{5, "\""}, {20, "Immediate"}, {32, "File-Request"}}, 52)},
      {"X F  LEADING", Columns({{5, "\""}, {32, "File-Request"}}, 52)},
      {"", Columns({{5, "\""}}, 79)},
      {"X Y Z", Columns({{5, "\""}}, 79)},
      {"C", Columns({{5, "\""}, {20, "Crash    "}}, 79)},
      {"i p", Columns({{5, "\""}}, 79)},
      {"NXPX", Columns({{5, "\""}, {20, "Normal   "}, {32, "Pollen   "}}, 79)},
  };
  for (const auto& [line, entry] : cases) {
    // Pointer and length are passed separately, so the builder gets the line's extent without
    // relying on a terminator.
    EXPECT_EQ(BuildQueueEntryLine(line.data(), line.size()), entry) << line;
  }
}

class QueueViewerTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so no test goes on to list a
  // directory that was not set up.
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    ASSERT_TRUE(UseQueueAndStartDirectories(queue.path, start.path));
  }

  // A queue file with its modification time.
  void Put(const std::string& name, const std::string& content, time_t modified) {
    // The content goes first, because writing sets the modification time to now and would undo the
    // chosen one.
    WriteFileBytes(queue.File(name), content);
    SetModifiedTime(queue.File(name), modified);
  }

  void ExpectHeading() {
    EXPECT_EQ(TrimmedRow(1),
              Cp437Text("E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S"));
    EXPECT_EQ(ScreenAttribute(1, 1), 12);
    // The heading takes rows 1 and 2, the second of them empty, so a listing starts at row 3. The
    // row numbers in the tests below count on that.
    EXPECT_EQ(TrimmedRow(2), "");
  }

  // Members are destroyed in reverse order, so keep goes before the two directories. The order
  // matters because tests leave the process inside queue.
  TempDir queue;
  TempDir start;
  TimeZone utc{"UTC"};
  KeepCurrentDirectory keep;
};

// Only two of the five directory entries may appear. The other two files and the subdirectory are
// all newer than those, so wrongly listing one would push the expected rows down.
TEST_F(QueueViewerTest, ListsEveryQueueFileNewestFirst) {
  // These three lines take 5 + 11 + 14 = 30 bytes with their CR LF, which is the size expected in
  // the header row.
  Put("Q-0021UY.02S", "I P\r\nC F FILES\r\nN F A.ZIP,PW\r\n", kChristmas1991 + 60);
  Put("QD00102S.010", "X Y Z\r\n", kChristmas1991);
  Put("Q-01000A.001", "I P\r\n", kChristmas1991 + 120);  // zone 36
  Put("README", "I P\r\n", kChristmas1991 + 180);
  ASSERT_EQ(mkdir(queue.File("Q-000001.001").c_str(), 0755), 0);
  // Taken before the viewer runs, so the comparison at the end proves that listing leaves the
  // files' bytes as they were.
  std::map<std::string, std::string> before;
  for (const char* name : {"Q-0021UY.02S", "QD00102S.010", "Q-01000A.001", "README"}) {
    before[name] = ReadFileBytes(queue.File(name));
  }

  QueueViewer();

  ExpectHeading();
  const std::vector<std::string> rows = {
      Columns({{1, "2:2410/100"}, {20, "24.12.91"}, {32, "14:06"}, {49, "30"}, {53, "Q-0021UY.02S"}},
              0),
      Columns({{5, "\""}, {20, "Immediate"}, {32, "Pollen"}}, 0),
      Columns({{5, "\""}, {20, "Crash    "}, {32, "File-Request"}, {53, "FILES"}}, 0),
      Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"}, {53, "A.ZIP,**"}}, 0),
      "",
      Columns({{1, "1:100/36"}, {20, "24.12.91"}, {32, "14:05"}, {50, "7"}, {53, "QD00102S.010"},
               {67, Cp437Text("Gelöscht")}},
              0),
      Columns({{5, "\""}}, 0),
      "",
  };
  // Both sides are trimmed since the viewer pads some lines with blanks. Index 0 is screen row 3;
  // the two blocks of header, entry lines and empty row fill rows 3 to 7 and 8 to 10, which leaves
  // the cursor on row 11.
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(Trimmed(ScreenRowText(int(i) + 3)), Trimmed(rows[i])) << "row " << i + 3;
  }
  EXPECT_EQ(TrimmedRow(11), "");
  EXPECT_EQ(ScreenAttribute(3, 1), 14);
  EXPECT_EQ(ScreenAttribute(4, 5), 11);
  EXPECT_EQ(ScreenAttribute(8, 1), 14);
  EXPECT_EQ(ScreenCursorRow(), 11);
  EXPECT_EQ(ScreenCursorColumn(), 1);
  // The viewer leaves the process in the queue directory instead of changing back.
  EXPECT_EQ(CurrentDirectory(), queue.path);
  for (const auto& [name, content] : before) EXPECT_EQ(ReadFileBytes(queue.File(name)), content);
  struct stat st;
  ASSERT_EQ(stat(queue.File("Q-0021UY.02S").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, kChristmas1991 + 60);
}

TEST_F(QueueViewerTest, EmptyQueueShowsOnlyTheHeading) {
  QueueViewer();
  ExpectHeading();
  for (int row = 3; row <= kScreenRows; ++row) EXPECT_EQ(TrimmedRow(row), "");
  EXPECT_EQ(ScreenCursorRow(), 3);
}

// The listing waits on a full screen: a blank answers each wait unless the
// test gives another key.
class QueueViewerPagingTest : public QueueViewerTest {
 protected:
  void SetUp() override {
    // The base setup clears the scripted keys, so the standing answer has to be given after it.
    QueueViewerTest::SetUp();
    AnswerEveryKeyWait(Key(' '));
  }
  // Drops the standing answer, so that it cannot reply to key waits in a later test.
  void TearDown() override { ClearScriptedKeys(); }
  // The screen rows, without their trailing blanks, at each wait so far.
  static std::vector<std::vector<std::string>> Pauses() {
    std::vector<std::vector<std::string>> pauses;
    for (const ScreenSnapshot& s : KeyWaitSnapshots) {
      std::vector<std::string> rows;
      for (int row = 1; row <= kScreenRows; ++row) rows.push_back(Trimmed(RowOf(s, row)));
      pauses.push_back(rows);
    }
    return pauses;
  }
  KeyWaitHarness waits;
};

const char kPausePrompt[] = "Weiter mit beliebiger Taste, Esc beendet";

TEST_F(QueueViewerPagingTest, LongListingPausesWhenTheScreenIsFull) {
  std::string content;
  for (int i = 1; i <= 30; ++i) content += "N F FILE" + std::to_string(i) + ".ZIP\r\n";
  content += std::string(200, 'x') + "\r\n";  // two pieces, two entry lines
  Put("Q-0021UY.02S", content, kChristmas1991);
  QueueViewer();
  const std::vector<std::vector<std::string>> pauses = Pauses();
  // 2 heading rows, the header and 21 entry lines fill rows 1-24; the prompt
  // waits on row 25 before the heading would scroll away.
  ASSERT_EQ(pauses.size(), 1u);
  const std::vector<std::string>& full = pauses[0];
  EXPECT_EQ(full[0], Cp437Text("E I N T R Ä G E   I M   Q U E U E V E R Z E I C H N I S"));
  const std::string size = std::to_string(content.size());
  // Subtracting the number of digits from 51 makes the size end at column 50. The content has 673
  // bytes here, so the size starts at column 48.
  EXPECT_EQ(full[2], Columns({{1, "2:2410/100"}, {20, "24.12.91"}, {32, "14:05"},
                              {51 - int(size.size()), size}, {53, "Q-0021UY.02S"}},
                             0));
  EXPECT_EQ(full[23], Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"}, {53, "FILE21.ZIP"}}, 0));
  EXPECT_EQ(full[24], kPausePrompt);
  // Afterwards the rest: 9 entry lines, 2 for the long line, the empty line.
  EXPECT_EQ(ScreenCursorRow(), 25);
  EXPECT_EQ(TrimmedRow(25), "");  // the prompt is gone
  // The last 12 rows each end with a line feed, so FILE22, written on row 25 after the key, has
  // moved up to row 13. The two pieces of the long line are on rows 22 and 23, and the empty line
  // on row 24.
  EXPECT_EQ(TrimmedRow(23), Columns({{5, "\""}}, 0));
  EXPECT_EQ(TrimmedRow(21),
            Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"}, {53, "FILE30.ZIP"}}, 0));
  EXPECT_EQ(TrimmedRow(13),
            Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"}, {53, "FILE22.ZIP"}}, 0));
  EXPECT_EQ(TrimmedRow(12),
            Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"}, {53, "FILE21.ZIP"}}, 0));
}

// With many entries, every row is on the screen at some wait or at the end:
// none scrolls away unseen. Entry lines of two rows count as two.
TEST_F(QueueViewerPagingTest, NoRowScrollsAwayUnseen) {
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    char name[16];
    // The hexadecimal suffix keeps the names distinct, and its digits are valid in base 36 too. A
    // name is 12 characters plus the terminator, which fits the buffer.
    snprintf(name, sizeof name, "Q-0021UY.%03X", i);
    std::string content = "N F FILE" + std::to_string(i) + ".ZIP\r\n";
    if (i % 7 == 0) content += "N F " + std::string(60, 'L') + std::to_string(i) + "\r\n";  // wraps
    Put(name, content, kChristmas1991 - i * 60);  // listed in this order
    expected.push_back(Trimmed(Columns({{5, "\""}, {20, "Normal   "}, {32, "File-Request"},
                                        {53, "FILE" + std::to_string(i) + ".ZIP"}},
                                       0)));
  }
  QueueViewer();
  const std::vector<std::vector<std::string>> pauses = Pauses();
  // 40 blocks of 3 rows, 6 two-row lines and 2 heading rows make 134 rows. A pause shows 24 of
  // them at most, so at least five waits are needed before the final screen.
  EXPECT_GE(pauses.size(), 5u);
  std::vector<std::vector<std::string>> seen = pauses;
  std::vector<std::string> last;
  for (int row = 1; row <= kScreenRows; ++row) last.push_back(TrimmedRow(row));
  seen.push_back(last);
  for (const std::string& line : expected) {
    bool shown = false;
    for (const auto& screen : seen) {
      // Whole rows are compared, so FILE1.ZIP is not taken as seen just because FILE11.ZIP is on
      // the screen.
      for (const std::string& row : screen) shown |= row == line;
    }
    EXPECT_TRUE(shown) << line;
  }
  for (const auto& screen : pauses) EXPECT_EQ(screen.back(), kPausePrompt);
}

TEST_F(QueueViewerPagingTest, EscAtThePauseEndsTheListing) {
  for (int i = 0; i < 12; ++i) {
    char name[16];
    snprintf(name, sizeof name, "Q-0021UY.%03X", i);
    Put(name, "I P\r\n", kChristmas1991 - i * 60);
  }
  // Replaces the blank that the fixture's setup gave as the standing answer.
  AnswerEveryKeyWait(Key(27));
  QueueViewer();
  const std::vector<std::vector<std::string>> pauses = Pauses();
  // 2 heading rows and 7 blocks of 3 rows, then the eighth header would not fit.
  ASSERT_EQ(pauses.size(), 1u);
  // Element 21 is row 22, the entry line of the seventh block, which occupies rows 21 to 23.
  EXPECT_EQ(pauses[0][21], Trimmed(Columns({{5, "\""}, {20, "Immediate"}, {32, "Pollen"}}, 0)));
  EXPECT_EQ(ScreenCursorRow(), 25);
  EXPECT_EQ(ScreenCursorColumn(), 1);
  EXPECT_EQ(TrimmedRow(25), "");
  EXPECT_EQ(TrimmedRow(1), pauses[0][0]);  // nothing more was listed
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

TEST_F(QueueViewerTest, ControlBytesShowAsGlyphs) {
  // The explicit length of 11 keeps the zero byte from ending the string. The literal is split
  // because "\x00B" would be read as the single byte 0x0B.
  Put("Q-0021UY.02S", std::string("N F A\x07\x08\x00" "B\r\n", 11) + "I P\r\n", kChristmas1991);
  QueueViewer();
  EXPECT_EQ(ScreenChar(4, 53), 'A');
  EXPECT_EQ(ScreenChar(4, 54), 7);
  EXPECT_EQ(ScreenChar(4, 55), 8);
  // A zero byte inside the word is shown like the others and does not cut the line off: the B
  // after it still appears.
  EXPECT_EQ(ScreenChar(4, 56), 0);
  EXPECT_EQ(ScreenChar(4, 57), 'B');
  EXPECT_EQ(BellsRung(), 0);
  EXPECT_EQ(TrimmedRow(5), Columns({{5, "\""}, {20, "Immediate"}, {32, "Pollen"}}, 0));
}

TEST_F(QueueViewerTest, FileThatCannotBeRead) {
  // The mailer may take a file away between the search and the reading.
  FoundFile gone{"Q-0021UY.02S", Stamp(1991, 12, 24, 14, 5, 5), kChristmas1991};
  // The entry is listed by bare name, relative to the current directory. No heading is printed on
  // this path, so the header line is on row 1.
  ASSERT_EQ(chdir(queue.path.c_str()), 0);
  ListQueueEntry(gone);
  EXPECT_EQ(TrimmedRow(1),
            Columns({{1, "2:2410/100"}, {20, "24.12.91"}, {32, "14:05"}, {50, "5"},
                     {53, "Q-0021UY.02S"}},
                    0));
  EXPECT_EQ(TrimmedRow(2), "Datei kann nicht gelesen werden!");
  EXPECT_EQ(ScreenAttribute(2, 1), 12);
  EXPECT_EQ(TrimmedRow(3), "");
  EXPECT_EQ(ScreenCursorRow(), 4);
}

// A FIFO put where a found file was is reported, never waited for.
TEST_F(QueueViewerTest, FifoIsNotRead) {
  ASSERT_EQ(mkfifo(queue.File("Q-0021UY.02S").c_str(), 0644), 0);
  // Held open so that even a blocking open of it would return.
  const int holder = open(queue.File("Q-0021UY.02S").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  FoundFile fifo{"Q-0021UY.02S", Stamp(1991, 12, 24, 14, 5, 0), kChristmas1991};
  ASSERT_EQ(chdir(queue.path.c_str()), 0);
  ListQueueEntry(fifo);
  // Closed only after the listing, since it has to stay open for as long as the viewer might open
  // the FIFO.
  close(holder);
  EXPECT_EQ(TrimmedRow(2), "Datei kann nicht gelesen werden!");
  EXPECT_EQ(ScreenCursorRow(), 4);
}

TEST_F(QueueViewerTest, MissingQueueDirectoryListsNothingElse) {
  QueueDirectory = queue.File("MISSING");
  // A decoy: if a failed change of directory led to a listing of the start directory instead, this
  // file would show up below the message.
  WriteFileBytes(start.File("Q-0021UY.02S"), "I P\r\n");
  QueueViewer();
  ExpectHeading();
  EXPECT_EQ(TrimmedRow(3), Cp437Text("Das Queue-Verzeichnis kann nicht geöffnet werden!"));
  EXPECT_EQ(ScreenAttribute(3, 1), 12);
  EXPECT_EQ(TrimmedRow(4), "");
}

}  // namespace
