// Choosing the filelist of a destination: the box table, every path of the
// dialogue driven by keys, the default list and its fatal ends, and the
// freshness test of the index file with broken and hostile index files.
#include "filelist/file_list_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/coding.h"
#include "common/current_directory.h"
#include "common/dos_path.h"
#include "common/file_stamp.h"
#include "common/forced_end.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "filelist/file_list_index.h"
#include "filelist/file_list_search.h"

namespace {

constexpr time_t kListTime = 760000000;  // 1994, an even second
const char kAddress[] = "2:246/1234";

// Line i is 26 bytes plus the digits of i, so 120 lines make 270 + 2520 + 580 = 3370 bytes. With
// 50 lines to a page they fill three index pages.
std::string NumberedLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "FILE" + std::to_string(i) + ".ZIP   12345  a file\r\n";
  return text;
}

class ChoiceTest : public testing::Test {
 protected:
  // The choice works on globals, so each test starts with its own directory tree, no boxes, no
  // default list and an empty index. A test then adds just the lists and entries it needs.
  void SetUp() override {
    StartFreshIn(dir.path);
    StartDirectory = dir.path;
    StartDrive = StartDirectory.substr(0, 2);
    QueueDirectory = dir.path;
    QueueDrive = StartDrive;
    NodelistPath.clear();
    FileListDirectory = dir.File("lists");
    ASSERT_EQ(mkdir(FileListDirectory.c_str(), 0755), 0);
    DefaultFileList[0] = '\0';
    CopyText(BossAddressText, kAddress, 20);
    BoxCount = 0;
    SelectedList[0] = '\0';
    FileListPath.clear();
    FileListIndex = {};
    IndexName[0] = '\0';
  }
  void TearDown() override { ClearScriptedKeys(); }

  std::string List(const std::string& name) const { return FileListDirectory + "/" + name; }
  // The default time is fixed, so two lists made with the same line count get equal stamps, and an
  // index built for one stays current for the other.
  void MakeList(const std::string& name, int lines, time_t when = kListTime) {
    WriteFileBytes(List(name), NumberedLines(lines));
    SetModifiedTime(List(name), when);
  }
  // Entries are appended, and their order matters: ChooseBoxList stops at the first one with the
  // destination's address.
  void AddBox(const char* address, const char* list) {
    BoxEntry& entry = BoxTable[BoxCount++];
    entry = BoxEntry{};
    CopyText(entry.address, address, 14);
    CopyText(entry.fileList, list, 12);
  }
  // Runs the choice; true when it read the filelist (built the index).
  bool ChooseAndSeeBuild(int expectedResult = 0) {
    // Building the index opens the list as a text file and loading a stored index does not, so a
    // changed counter tells the two apart.
    uint64_t opened = TextFilesOpened;
    EXPECT_EQ(ChooseFileList(kAddress), expectedResult);
    return TextFilesOpened != opened;
  }

  TempDir dir;
};

// ---- the box table

TEST_F(ChoiceTest, BoxListWithCurrentIndexClearsTheScreenAndReadsOnlyTheIndex) {
  MakeList("BOX.LST", 120);
  // An entry for another address comes first, so the search has to compare addresses and not
  // simply take the first entry.
  AddBox("2:2/2", "OTHER.LST");
  AddBox(kAddress, "BOX.LST");
  EXPECT_TRUE(ChooseAndSeeBuild());
  EXPECT_STREQ(SelectedList, "BOX.LST");
  EXPECT_EQ(FileListPath, List("BOX.LST"));
  EXPECT_STREQ(IndexName, "22461234.IDX");
  EXPECT_TRUE(FileExists(dir.File("22461234.IDX")));
  // Kept as a copy because FileListIndex is cleared before the second run; equal values afterwards
  // can then come only from the index file.
  FileListIndexRecord built = FileListIndex;

  ResetConsole();
  WriteText("left over from before");
  FileListIndex = {};
  uint64_t opened = TextFilesOpened, lines = TextLinesRead;
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_EQ(TextFilesOpened, opened);  // the list was not opened
  EXPECT_EQ(TextLinesRead, lines);     // and not a line read
  for (int r = 1; r <= kScreenRows; ++r) EXPECT_EQ(TrimmedRow(r), "") << "row " << r;
  EXPECT_EQ(FileListIndex.stamp, built.stamp);
  EXPECT_EQ(FileListIndex.pages.PageCount, 3);
  EXPECT_EQ(FileListIndex.pages.LastLine, 119);
  EXPECT_EQ(FileListIndex.pages.PageOffsets, built.pages.PageOffsets);
}

TEST_F(ChoiceTest, BoxListThatIsTheDefaultListUsesDefaultIdx) {
  MakeList("ALL.LST", 10);
  // DEFAULT.IDX is picked by comparing the chosen name with the default list's name, so it is used
  // here although the list came from a box entry.
  CopyText(DefaultFileList, "ALL.LST", 12);
  AddBox(kAddress, "ALL.LST");
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_STREQ(IndexName, "DEFAULT.IDX");
  EXPECT_TRUE(FileExists(dir.File("DEFAULT.IDX")));
  EXPECT_FALSE(FileExists(dir.File("22461234.IDX")));
}

TEST_F(ChoiceTest, BoxListNamedByAPatternOpensTheFileFound) {
  MakeList("NODE1234.LST", 75);
  AddBox(kAddress, "NODE*.*");
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  // ChooseBoxList copies the entry's own text into SelectedList, while FindChosenList puts the
  // name found into FileListPath. A pattern typed at the prompt is different: there SelectedList
  // gets the found name too.
  EXPECT_STREQ(SelectedList, "NODE*.*");  // as stored in the entry
  EXPECT_EQ(FileListPath, List("NODE1234.LST"));
  EXPECT_EQ(FileListIndex.pages.LastLine, 74);
}

TEST_F(ChoiceTest, RelativeOrEmptyListDirectoryCountsFromTheCurrentDirectory) {
  KeepCurrentDirectory keep;
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  std::string here = CurrentDirectory();
  WriteFileBytes(dir.File("HERE.LST"), NumberedLines(4));
  MakeList("THERE.LST", 6);
  struct DirectoryCase {
    const char* directory;
    const char* list;
    std::string path;
  };
  // The directory on disk is the lower-case "lists", so these cases also need the path to be
  // resolved without regard to case, and a drive letter without a root to count as relative.
  const DirectoryCase cases[] = {
      {"", "HERE.LST", here + "/HERE.LST"},
      {"LISTS", "THERE.LST", here + "/lists/THERE.LST"},
      {"C:LISTS\\", "THERE.LST", here + "/lists/THERE.LST"},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.directory);
    FileListDirectory = c.directory;
    BoxCount = 0;
    AddBox(kAddress, c.list);
    EXPECT_EQ(ChooseFileList(kAddress), 0);
    EXPECT_EQ(ResolvePath(FileListPath), c.path);
    // The path stays good when another directory is current.
    ASSERT_EQ(chdir("/"), 0);
    // The empty text matches at the line where the search starts, so the result 1 only shows that
    // the list could be read, which needs FileListPath to be independent of the current directory.
    EXPECT_EQ(SearchFileList("", 1), 1);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
  }
}

TEST_F(ChoiceTest, BoxWithoutUsableListAsksAndOnlyTheFirstEntryCounts) {
  struct BoxCase {
    const char* name;
    const char* list;        // the first entry's list
    bool secondEntry;        // a later entry with an existing list
  };
  MakeList("THERE.LST", 5);
  // The second entry names an existing list and must still not be used: ChooseBoxList returns
  // false as soon as the first matching entry has no usable list.
  for (BoxCase c : {BoxCase{"missing list", "GONE.LST", true}, BoxCase{"no list name", "", true},
                    BoxCase{"no entry", nullptr, false}}) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    BoxCount = 0;
    if (c.list != nullptr) AddBox(kAddress, c.list);
    if (c.secondEntry) AddBox(kAddress, "THERE.LST");
    // KEEP.IDX and 4711 are markers: with the answer "Ja", ChooseFileList returns before it names
    // or loads an index, so both have to survive.
    CopyText(IndexName, "KEEP.IDX", 12);
    FileListIndex = {};
    FileListIndex.pages.LastLine = 4711;
    ScriptKeys({Key('j')});
    EXPECT_EQ(ChooseFileList(kAddress), 1);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_STREQ(SelectedList, "");
    EXPECT_STREQ(IndexName, "KEEP.IDX");
    EXPECT_EQ(FileListIndex.pages.LastLine, 4711);
    EXPECT_NE(TrimmedRow(6).find("Soll die Fileliste angefordert werden?"), std::string::npos);
  }
}

// ---- the dialogue

TEST_F(ChoiceTest, AnswerJaInEitherCaseAfterIgnoredKeys) {
  for (char yes : {'j', 'J'}) {
    SCOPED_TRACE(yes);
    ResetConsole();
    CopyText(IndexName, "KEEP.IDX", 12);
    // Keys other than J and N do nothing, also an extended key whose scan
    // code happens to be the code of "J" (74) or "N" (78).
    ScriptKeys({Key('x'), Key('1'), ScanKey(74), ScanKey(78), Key(kKeyEnter), Key(yes)});
    EXPECT_EQ(ChooseFileList(kAddress), 1);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(TrimmedRow(1), "");
    EXPECT_EQ(TrimmedRow(2), Cp437Text("Sie haben 2:246/1234 ausgewählt!"));
    EXPECT_EQ(ScreenAttribute(2, 1), 14);
    EXPECT_EQ(TrimmedRow(3), "");
    EXPECT_EQ(TrimmedRow(4), Cp437Text("Für diese Box ist keine Fileliste vorhanden!"));
    EXPECT_EQ(ScreenAttribute(4, 1), 12);
    EXPECT_EQ(TrimmedRow(5), "");
    // The question has 38 characters and 9 blanks follow, so the answer starts at column 48, whose
    // colour is checked below.
    EXPECT_EQ(TrimmedRow(6), "Soll die Fileliste angefordert werden?         Ja");
    EXPECT_EQ(ScreenAttribute(6, 1), 10);
    EXPECT_EQ(ScreenAttribute(6, 48), 10);
    // Row 8 is where the prompt for a list name would stand; it stays empty because "Ja" ends the
    // dialogue.
    EXPECT_EQ(TrimmedRow(8), "");
    EXPECT_STREQ(SelectedList, "");
    EXPECT_STREQ(IndexName, "KEEP.IDX");
  }
}

TEST_F(ChoiceTest, NeinThenAMissingNameThenAPattern) {
  MakeList("2461OLD.LST", 5, kListTime - 3600);
  MakeList("24611234.LST", 60, kListTime);  // the newest match is found first
  // Three answers in turn: no request, a name that does not exist, then a pattern. After the
  // failed name the window is cleared and the loop in AskForList asks again, so row 2 holds the
  // error and row 8 the new prompt.
  ScriptKeys({Key('n')});
  ScriptText("NOPE.TXT\r");
  ScriptText("2461*.*\r");
  EXPECT_TRUE(ChooseAndSeeBuild());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(TrimmedRow(2), "Die Datei NOPE.TXT gibt es im angegebenen Verzeichnis nicht!");
  EXPECT_EQ(ScreenAttribute(2, 1), 12);
  // The screen keeps the pattern as typed, while SelectedList is replaced by the name of the file
  // found.
  EXPECT_EQ(TrimmedRow(8), "Welche Fileliste soll eingelesen werden?       2461*.*");
  EXPECT_EQ(ScreenAttribute(8, 1), 14);
  EXPECT_STREQ(SelectedList, "24611234.LST");
  EXPECT_EQ(FileListPath, List("24611234.LST"));
  EXPECT_STREQ(IndexName, "22461234.IDX");  // the destination's own index
  EXPECT_EQ(FileListIndex.pages.LastLine, 59);
  FileListIndexRecord onDisk{};
  // Decoding succeeds only for a matching stamp, so this also shows that the index was written for
  // the newer list and not for 2461OLD.LST.
  EXPECT_TRUE(DecodeFileListIndex(ReadFileBytes(dir.File("22461234.IDX")), FileListStamp, onDisk));
}

TEST_F(ChoiceTest, NeinShowsTheNamePromptBelowTheQuestion) {
  MakeList("A.LST", 3);
  // The first round builds the index and the second loads it; the screen checks after the loop see
  // the result of the second.
  for (int round = 0; round < 2; ++round) {  // the second finds the index current
    ResetConsole();
    ScriptKeys({Key('N')});
    ScriptText("A.LST\r");
    EXPECT_EQ(ChooseFileList(kAddress), 0);
    EXPECT_STREQ(SelectedList, "A.LST");
  }
  EXPECT_EQ(TrimmedRow(6), "Soll die Fileliste angefordert werden?         Nein");
  EXPECT_EQ(ScreenAttribute(6, 48), 10);
  // The prompt is written from row 7 with a leading line feed, which leaves this row empty and
  // puts the text in row 8.
  EXPECT_EQ(TrimmedRow(7), "");
  EXPECT_EQ(TrimmedRow(8), "Welche Fileliste soll eingelesen werden?       A.LST");
  EXPECT_EQ(ScreenAttribute(8, 48), 14);
}

TEST_F(ChoiceTest, TheNameIsLimitedTo12CharactersWhileTyping) {
  MakeList("ABCDEFGH.TXT", 3);
  // ReadLine gets a capacity of 13, the zero byte included, so X and Y find no room while Enter
  // still ends the input.
  ScriptKeys({Key('n')});
  ScriptText("ABCDEFGH.TXTXY\r");  // the last two are refused
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_STREQ(SelectedList, "ABCDEFGH.TXT");
  EXPECT_EQ(TrimmedRow(8), "Welche Fileliste soll eingelesen werden?       ABCDEFGH.TXT");
}

TEST_F(ChoiceTest, TheNameTakesNoControlKeyAndNoBlank) {
  MakeList("A.LST", 3);
  for (int code : {1, 3, 9, 10, 26, 127, 32}) {  // 32: the blank
    SCOPED_TRACE(code);
    ResetConsole();
    ScriptKeys({Key('n')});
    ScriptText("wrong");
    ScriptKeys({Key(kKeyEsc), Key('A'), Key(static_cast<char>(code)), Key('.')});
    ScriptText("LST\r");
    EXPECT_EQ(ChooseFileList(kAddress), 0);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    // Each round rings once, for the refused key. Esc drops the "wrong" typed before it without a
    // bell, and the period after the refused key is accepted as usual.
    EXPECT_EQ(BellsRung(), 1);
    EXPECT_STREQ(SelectedList, "A.LST");
    EXPECT_EQ(TrimmedRow(8), "Welche Fileliste soll eingelesen werden?       A.LST");
  }
}

TEST_F(ChoiceTest, TypedDefaultListNameUsesDefaultIdx) {
  MakeList("ALL.LST", 3);
  CopyText(DefaultFileList, "ALL.LST", 12);
  ScriptKeys({Key('n')});
  // The typed name equals the default list's, and ChooseFileList compares names only after the
  // choice, so it makes no difference how the list was reached.
  ScriptText("ALL.LST\r");
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_STREQ(IndexName, "DEFAULT.IDX");
}

TEST_F(ChoiceTest, EmptyNameTakesAUsableDefaultList) {
  MakeList("ALL.LST", 42);
  CopyText(DefaultFileList, "ALL.LST", 12);
  // Enter alone gives an empty name, which AskForList passes on to ChooseDefaultList instead of
  // asking again.
  ScriptKeys({Key('n'), Key(kKeyEnter)});
  EXPECT_EQ(ChooseFileList(kAddress), 0);
  EXPECT_STREQ(SelectedList, "ALL.LST");
  EXPECT_EQ(FileListPath, List("ALL.LST"));
  EXPECT_STREQ(IndexName, "DEFAULT.IDX");
  EXPECT_EQ(FileListIndex.pages.LastLine, 41);
  EXPECT_TRUE(FileExists(dir.File("DEFAULT.IDX")));
}

// Runs the choice in a child with standard output on standard error, so the
// screen that EndProgram prints can be matched.
void ChooseWithScreenOnStderr() {
  // EXPECT_EXIT matches its pattern against standard error only, so the screen text has to be sent
  // there.
  ScreenToStandardError();
  ChooseFileList(kAddress);
}

// Where the save installed for a forced end leaves what the screen showed when
// it ran (the start-up installs the writer of FLOX.CFG there).
std::string savedScreenFile;
// This runs in the child process of the exit test, whose memory the parent cannot see; a file
// carries the screen back to it.
void SaveScreenBeforeForcedEnd() {
  std::string screen;
  for (int r = 1; r <= kScreenRows; ++r) screen += TrimmedRow(r) + "\n";
  WriteFileBytes(savedScreenFile, screen);
}

TEST_F(ChoiceTest, WithoutAUsableDefaultListTheMessageShowsTheSaveRunsAndTheEndHasCode1) {
  struct Case {
    const char* defaultList;
    const char* message;
  } cases[] = {
      {"", "Keine Default-Liste definiert!"},
      {"NOPE.LST", "Default-Liste existiert nicht!"},
  };
  savedScreenFile = dir.File("saved");
  SetSaveBeforeForcedEnd(SaveScreenBeforeForcedEnd);
  for (const Case& c : cases) {
    // Without this, the file saved in the first case could make the check pass in the second even
    // if no save ran.
    unlink(savedScreenFile.c_str());
    CopyText(DefaultFileList, c.defaultList, 12);
    ScriptKeys({Key('n'), Key(kKeyEnter)});
    EXPECT_EXIT(ChooseWithScreenOnStderr(), testing::ExitedWithCode(1), c.message);
    // The save ran, after the message was on the screen.
    EXPECT_NE(ReadFileBytes(savedScreenFile).find(c.message), std::string::npos) << c.message;
  }
  // The hook is global, so it is taken out again; later tests would otherwise write to a directory
  // that belongs to this one.
  SetSaveBeforeForcedEnd(nullptr);
}

// ---- the freshness test

class FreshnessTest : public ChoiceTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because it empties the box table and the index. The tests then
    // start from a current index for 120 lines, with its bytes in good and its decoded form in
    // built.
    ChoiceTest::SetUp();
    MakeList("BOX.LST", 120);
    AddBox(kAddress, "BOX.LST");
    EXPECT_TRUE(ChooseAndSeeBuild());
    good = ReadFileBytes(IndexFile());
    built = FileListIndex;
    // The header takes 14 bytes: the stamp in 0-7, PageCount at 8 and LastLine at 10. Three
    // offsets of 4 bytes follow from 14, which makes 26.
    ASSERT_EQ(good.size(), 14u + 4 * 3);
  }
  std::string IndexFile() const { return dir.File("22461234.IDX"); }
  // The choice with a key waiting that nothing may take: rebuilding is silent.
  bool ChooseSilently() {
    ResetConsole();
    // Any prompt or message wait would consume this key, so finding it still in the queue proves
    // that the choice asked nothing.
    ScriptKeys({Key('#')});
    bool rebuilt = ChooseAndSeeBuild();
    EXPECT_EQ(ScriptedKeysLeft(), 1u);
    ClearScriptedKeys();
    for (int r = 1; r <= kScreenRows; ++r) {
      // Row 6 is left out of the check; text in any other row fails the test.
      if (r != 6) {
        EXPECT_EQ(TrimmedRow(r), "") << "row " << r;
      }
    }
    return rebuilt;
  }

  std::string good;
  FileListIndexRecord built;
};

TEST_F(FreshnessTest, UnchangedListLoadsTheIndex) { EXPECT_FALSE(ChooseSilently()); }

TEST_F(FreshnessTest, ChangedDateTimeOrSizeRebuilds) {
  // The stamp the unchanged list must have. Each change below is meant to alter exactly one of its
  // three fields, and the three ASSERT_EQ on date, time and size confirm that before the result is
  // judged.
  const FileStamp base = MakeFileStamp(kListTime, NumberedLines(120).size());
  struct Change {
    const char* name;
    time_t when;
    int lines;
    bool sameDate, sameTime, sameSize;
  };
  const Change changes[] = {
      {"date", kListTime + 86400, 120, false, true, true},
      {"time", kListTime + 120, 120, true, false, true},
      {"size", kListTime, 121, true, true, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    MakeList("BOX.LST", 120);
    // Brings list and index back to the base state after the previous change. Whether this
    // rebuilds depends on the round, so the result is not used.
    ChooseSilently();
    ASSERT_EQ(FileListIndex.stamp, base);
    MakeList("BOX.LST", c.lines, c.when);
    FileStamp changed = MakeFileStamp(c.when, NumberedLines(c.lines).size());
    ASSERT_EQ(changed.date == base.date, c.sameDate);
    ASSERT_EQ(changed.time == base.time, c.sameTime);
    ASSERT_EQ(changed.size == base.size, c.sameSize);
    EXPECT_TRUE(ChooseSilently());
    EXPECT_EQ(FileListIndex.stamp, changed);
    EXPECT_EQ(FileListIndex.pages.LastLine, c.lines - 1);
    EXPECT_FALSE(ChooseSilently());  // and then it is current
  }
}

TEST_F(FreshnessTest, IndexFileCutAtEveryLengthIsRebuilt) {
  // Runs from the empty file up to 25 of the 26 bytes, so cuts inside the stamp, the counters and
  // each offset are all covered.
  for (size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    WriteFileBytes(IndexFile(), good.substr(0, length));
    EXPECT_TRUE(ChooseSilently());
    EXPECT_EQ(ReadFileBytes(IndexFile()), good);
    EXPECT_EQ(FileListIndex.pages.LastLine, 119);
  }
}

// Sets a 16- or 32-bit little-endian field of an index file image.
void Set16(std::string& bytes, size_t at, uint16_t value) {
  std::string field;
  PutU16(field, value);
  // Two bytes replace two, so the length stays the same and a damaged field can be tested apart
  // from a wrong file size.
  bytes.replace(at, 2, field);
}
void Set32(std::string& bytes, size_t at, uint32_t value) {
  std::string field;
  PutU32(field, value);
  bytes.replace(at, 4, field);
}

TEST_F(FreshnessTest, BrokenOrHostileIndexFilesAreRebuiltSilently) {
  const uint32_t listSize = FileListStamp.size;
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  // The fields hit are PageCount at 8, LastLine at 10 and the offsets at 14, 18 and 22. The page
  // count that fits is (LastLine + 1) / 50 + 1, rounded down in the division, so three pages allow
  // LastLine 99 to 148: 149 would need four pages and 98 only two.
  const Damage damages[] = {
      {"one byte more", [](std::string& b) { b += '\0'; }},
      {"a page more than the file holds", [](std::string& b) { Set16(b, 8, 4); }},
      {"a page less than the file holds", [](std::string& b) { Set16(b, 8, 2); }},
      {"PageCount 0", [](std::string& b) { Set16(b, 8, 0); b.resize(14); }},
      {"PageCount 801 with the bytes it promises",
       [](std::string& b) {
         Set16(b, 8, 801);
         // 801 * 50 - 2 = 40048 is the highest LastLine that fits 801 pages, so header and file
         // length agree with each other and the page count itself is put to the test.
         Set32(b, 10, 801 * 50 - 2);
         b.resize(14);
         for (uint32_t k = 0; k < 801; ++k) PutU32(b, k * 60);
       }},
      {"PageCount 65535", [](std::string& b) { Set16(b, 8, 0xFFFF); }},
      {"LastLine too high for 3 pages", [](std::string& b) { Set32(b, 10, 149); }},
      {"LastLine too low for 3 pages", [](std::string& b) { Set32(b, 10, 98); }},
      {"LastLine -2", [](std::string& b) { Set32(b, 10, uint32_t(-2)); }},
      {"LastLine huge", [](std::string& b) { Set32(b, 10, 0x7FFFFFFF); }},
      {"first offset not 0", [](std::string& b) { Set32(b, 14, 1); }},
      {"offsets falling",
       [](std::string& b) {
         const auto* in = reinterpret_cast<const unsigned char*>(b.data());
         // Both offsets are read before either is written, since the writes go to the same bytes
         // and would otherwise lose one of the values.
         uint32_t second = GetU32(in + 18), third = GetU32(in + 22);
         Set32(b, 18, third);
         Set32(b, 22, second);
       }},
      {"offsets equal", [](std::string& b) { Set32(b, 22, GetU32(
           reinterpret_cast<const unsigned char*>(b.data()) + 18)); }},
      {"offset beyond the list", [listSize](std::string& b) { Set32(b, 22, listSize + 1); }},
      {"negative offset", [](std::string& b) { Set32(b, 22, 0x80000000u); }},
      {"stamp of another list", [](std::string& b) { b[0] = char(b[0] ^ 0x01); }},
      {"size of another list", [](std::string& b) { b[4] = char(b[4] ^ 0x10); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::string bytes = good;
    d.apply(bytes);
    // Guards the table itself: a change that left the bytes as they were would load as a current
    // index and test nothing.
    ASSERT_NE(bytes, good);
    WriteFileBytes(IndexFile(), bytes);
    // Cleared so that the values checked below come from this run and not from the round before.
    FileListIndex = {};
    EXPECT_TRUE(ChooseSilently());
    EXPECT_EQ(ReadFileBytes(IndexFile()), good);
    EXPECT_EQ(FileListIndex.pages.PageCount, 3);
    EXPECT_EQ(FileListIndex.pages.LastLine, 119);
    EXPECT_EQ(FileListIndex.pages.PageOffsets, built.pages.PageOffsets);
  }
}

TEST_F(FreshnessTest, OffsetAtTheVeryEndIsAccepted) {
  // 100 lines: the last page starts just past the last line break.
  WriteFileBytes(List("BOX.LST"), NumberedLines(100));
  SetModifiedTime(List("BOX.LST"), kListTime);
  EXPECT_TRUE(ChooseSilently());
  // 100 lines fill two pages exactly, so the third is empty and its offset equals the list's size,
  // 270 + 2520 = 2790 bytes. Only an offset above the size is refused.
  EXPECT_EQ(FileListIndex.pages.PageOffsets[2], int32_t(FileListStamp.size));
  // The index just written has to load again; a check that wanted offsets below the size would
  // rebuild such a list at every choice.
  EXPECT_FALSE(ChooseSilently());
}

TEST_F(FreshnessTest, IndexThatIsADirectoryOrUnreadableIsRebuiltElsewhereOrReported) {
  // A directory where the index file should be: no index loads from it, the
  // list is indexed in memory, and writing the file fails with the message.
  ASSERT_EQ(unlink(IndexFile().c_str()), 0);
  ASSERT_EQ(mkdir(IndexFile().c_str(), 0755), 0);
  ResetConsole();
  // The message about the file that cannot be written waits for a key; this one answers it and
  // must be used up.
  ScriptKeys({Key(' ')});
  EXPECT_TRUE(ChooseAndSeeBuild());
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  bool reported = false;
  for (int r = 1; r <= kScreenRows; ++r) {
    reported |= TrimmedRow(r) == Cp437Text("Fehler beim Öffnen von 22461234.IDX");
  }
  EXPECT_TRUE(reported);
  // The index in memory is complete although it could not be stored, so the list can be used in
  // this run.
  EXPECT_EQ(FileListIndex.pages.LastLine, 119);
}

}  // namespace
