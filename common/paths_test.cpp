/*
 * Checks joining, resolving, matching, searching and stamping, mostly through tables whose rows
 * hold an input and the exact result wanted. Where real entries are needed they are built in a
 * temporary directory and often asked for in DOS spelling through DosPath, so ResolvePath has to
 * find its way back to the names on disk. StartDirectory and ProgramDirectory are program-wide
 * values that change how ResolvePath reads a path, so a test that sets them restores or clears
 * them at its end. The current directory and the time zone belong to the whole process as well,
 * and tests that depend on them set them before they compare anything.
 */
#include "common/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/globals.h"
#include "common/test_support.h"

namespace {

// The DOS spelling of an absolute Linux path: a drive and backslashes.
std::string DosPath(const std::string& path) {
  // "/tmp/Fido" becomes "C:\tmp\Fido"; ResolvePath drops the drive and splits at the backslashes,
  // which leads back to the same directory.
  std::string dos = "C:" + path;
  for (char& c : dos) {
    if (c == '/') c = '\\';
  }
  return dos;
}

// Makes one level only, so a parent must be made before its child. A failed ASSERT_EQ returns from
// this helper alone; the calling test runs on.
void MakeDirectory(const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path; }

}  // namespace

// JoinPath translates nothing: a DOS directory gets a "/" and keeps its backslashes, since
// ResolvePath splits at both. After "C:" no separator is added, because "C:/FLOX.CFG" would mean
// the root and not the current directory.
TEST(Paths, JoinDirectoryAndName) {
  struct Case {
    const char* directory;
    const char* name;
    const char* joined;
  } cases[] = {
      {"", "FLOX.CFG", "FLOX.CFG"},
      {"/home/fido", "FLOX.CFG", "/home/fido/FLOX.CFG"},
      {"/home/fido/", "FLOX.CFG", "/home/fido/FLOX.CFG"},
      {"C:\\FIDO\\FILES", "FILES.BBS", "C:\\FIDO\\FILES/FILES.BBS"},
      {"C:\\FIDO\\FILES\\", "FILES.BBS", "C:\\FIDO\\FILES\\FILES.BBS"},
      {"C:", "FLOX.CFG", "C:FLOX.CFG"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.directory, c.name), c.joined) << c.directory;
}

// Both functions cut behind the same last separator, so directory and name put together give the
// path again, also when one of them is empty.
TEST(Paths, DirectoryAndNameParts) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
  } cases[] = {
      {"FLOX.CFG", "", "FLOX.CFG"},
      {"./flox", "./", "flox"},
      {"/opt/fido/flox", "/opt/fido/", "flox"},
      {"C:\\FIDO\\FLOX.EXE", "C:\\FIDO\\", "FLOX.EXE"},
      {"C:FLOX.EXE", "C:", "FLOX.EXE"},
      {"/home/fido/nodelist/", "/home/fido/nodelist/", ""},
      {"/a\\b/c", "/a\\b/", "c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryPart(c.path), c.directory) << c.path;
    EXPECT_EQ(NamePart(c.path), c.name) << c.path;
  }
}

TEST(Paths, ResolveMatchesComponentsWithoutCase) {
  TempDir dir;
  MakeDirectory(dir.File("Fido"));
  MakeDirectory(dir.File("fIDO"));  // later in name order than "Fido"
  MakeDirectory(dir.File("Fido/Files"));
  WriteFileBytes(dir.File("Fido/Files/nodelist.123"), "x");
  // Three spellings side by side need a file system that tells case apart; elsewhere the second
  // mkdir would fail. They show that the choice follows byte order and not the order in which the
  // directory lists its entries.
  MakeDirectory(dir.File("DATA"));
  MakeDirectory(dir.File("Data"));
  MakeDirectory(dir.File("data"));
  WriteFileBytes(dir.File("flox.cfg"), "x");
  WriteFileBytes(dir.File("\x84rger"), "x");  // CP437 a-umlaut

  const std::string base = DosPath(dir.path);
  // For "\FiDo" no exact entry exists, and of "Fido" and "fIDO" the first wins because "F" is the
  // smaller byte. "." and ".." are copied without a lookup and not folded away. Once "NEW" matches
  // nothing the search stops, so the "FIDO" below it keeps its capitals although a "Fido" exists
  // one level higher.
  struct Case {
    std::string in;
    std::string out;  // relative to dir
  } cases[] = {
      {"\\FIDO\\FILES\\NODELIST.123", "/Fido/Files/nodelist.123"},
      {"/fido/files/NODELIST.123", "/Fido/Files/nodelist.123"},
      {"\\Fido\\Files", "/Fido/Files"},
      {"\\fIDO", "/fIDO"},                    // the exact name beats the first in name order
      {"\\FiDo", "/Fido"},                    // else the first in name order
      {"\\data", "/data"},                    // exact
      {"\\DATA", "/DATA"},                    // exact
      {"\\dAtA", "/DATA"},                    // "DATA" < "Data" < "data"
      {"\\FLOX.CFG", "/flox.cfg"},            // an existing file in other case is the one used
      {"\\FLOXNODE.IDX", "/FLOXNODE.IDX"},    // a new file keeps the program's spelling
      {"\\NEW\\FIDO\\X", "/NEW/FIDO/X"},      // below a missing component nothing matches
      {"\\FIDO\\\\FILES\\\\", "/Fido/Files/"},  // doubled separators, trailing one kept
      {"\\FIDO\\.\\..\\FIDO", "/Fido/./../Fido"},
      {"\\\x84RGER", "/\x84rger"},            // a-z without case, the umlaut byte exact
      {"\\\x8ERGER", "/\x8ERGER"},            // no case folding beyond a-z
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolvePath(base + c.in), dir.path + c.out) << c.in;
  }
}

TEST(Paths, ResolveRootsDrivesAndRelativePaths) {
  TempDir dir;
  MakeDirectory(dir.File("Queue"));
  KeepCurrentDirectory keep;
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  EXPECT_EQ(ResolvePath("QUEUE\\Q-00102S.010"), "Queue/Q-00102S.010");
  // Without a separator behind the drive the rest stays relative, and the lookup for its first
  // component lists the current directory.
  EXPECT_EQ(ResolvePath("C:QUEUE"), "Queue");
  EXPECT_EQ(ResolvePath(".\\QUEUE"), "./Queue");
  EXPECT_EQ(ResolvePath("C:\\"), "/");
  EXPECT_EQ(ResolvePath("/"), "/");
  EXPECT_EQ(ResolvePath("C:"), ".");
  EXPECT_EQ(ResolvePath(""), "");
  // Relies on the machine's root directory holding "tmp" and no entry "TMP", which would win as
  // the exact name.
  EXPECT_EQ(ResolvePath("D:\\TMP"), "/tmp");
}

TEST(Paths, ChangeDirectoryResolves) {
  TempDir dir;
  MakeDirectory(dir.File("Queue"));
  KeepCurrentDirectory keep;
  ASSERT_TRUE(ChangeDirectory(DosPath(dir.path) + "\\QUEUE"));
  // getcwd reports a path free of symbolic links, so this comparison needs a temporary directory
  // whose path holds none.
  EXPECT_EQ(CurrentDirectory(), dir.File("Queue"));
  EXPECT_FALSE(ChangeDirectory(DosPath(dir.path) + "\\MISSING"));
  EXPECT_EQ(CurrentDirectory(), dir.File("Queue"));
  // Refused before ResolvePath is asked.
  EXPECT_FALSE(ChangeDirectory(""));
}

// An interpreter (COMSPEC) that leaves a file behind when it runs, so a test
// sees that the drive change never runs it.
struct RecordingInterpreter {
  explicit RecordingInterpreter(const TempDir& dir) : record(dir.File("record")) {
    const std::string script = dir.File("recorder");
    WriteFileBytes(script, "#!/bin/sh\necho \"$@\" > '" + record + "'\n");
    // Without the execute bit an attempt to run the script would fail and leave no record, and the
    // tests would pass for the wrong reason.
    chmod(script.c_str(), 0755);
    setenv("COMSPEC", script.c_str(), 1);
  }
  ~RecordingInterpreter() { unsetenv("COMSPEC"); }
  std::string record;
};

TEST(Paths, SelectDriveRunsNothing) {
  TempDir dir;
  RecordingInterpreter interpreter(dir);
  SelectDrive("C:");
  EXPECT_FALSE(FileExists(interpreter.record));
}

TEST(Paths, RestoreStartDirectoryMakesItCurrent) {
  TempDir dir;
  RecordingInterpreter interpreter(dir);
  KeepCurrentDirectory keep;
  const std::string savedStart = StartDirectory, savedDrive = StartDrive;
  StartDirectory = dir.path;
  // For a Linux path these two characters are no drive, for example "/t" of "/tmp"; SelectDrive
  // ignores its argument, so any text will do.
  StartDrive = StartDirectory.substr(0, 2);
  // Moves away first, so that the restore has something to change.
  ASSERT_TRUE(ChangeDirectory("/"));
  RestoreStartDirectory();
  EXPECT_EQ(CurrentDirectory(), dir.path);
  EXPECT_FALSE(FileExists(interpreter.record));

  // A start directory that is gone: nothing is said, nothing changes.
  StartDirectory = dir.File("gone");
  RestoreStartDirectory();
  EXPECT_EQ(CurrentDirectory(), dir.path);
  StartDirectory = savedStart;
  StartDrive = savedDrive;
}

// Sets the directories the system gave the program while it lives.
struct GivenDirectories {
  GivenDirectories(const std::string& start, const std::string& program) {
    StartDirectory = start;
    ProgramDirectory = program;
  }
  // Empty values are skipped by SystemPartLength, so after this every path is read as a DOS path
  // again.
  ~GivenDirectories() {
    StartDirectory.clear();
    ProgramDirectory.clear();
  }
};

TEST(Paths, DirectoriesTheSystemGaveAreUsedAsTheyAre) {
  TempDir dir;
  // "bs\x" is one name; bs/x a directory that the DOS reading would find.
  MakeDirectory(dir.File("bs\\x"));
  MakeDirectory(dir.File("bs"));
  // The decoy: if the start directory were split at its backslash, the lookup would succeed here
  // and lead to the wrong place without an error.
  MakeDirectory(dir.File("bs/x"));
  MakeDirectory(dir.File("bs\\x/Queue"));
  MakeDirectory(dir.File("p\\q"));
  WriteFileBytes(dir.File("bs\\x/flox.cfg"), "x");
  const std::string start = dir.File("bs\\x");
  // The final "/" is cut off before the prefix is compared, so ProgramDirectory may be set with or
  // without it.
  const std::string program = dir.File("p\\q") + "/";
  GivenDirectories given(start, program);
  // "bs\xy" begins with the text of the start directory, but the next character is "y" and no
  // separator, so nothing is taken as given: it splits into "bs" and "xy", and the missing "xy"
  // keeps its spelling. "BS\X" fails the prefix test because that one respects case.
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {start, start},
      {start + "/", start + "/"},
      {start + "/FLOX.CFG", start + "/flox.cfg"},            // the name is still matched
      {start + "/QUEUE\\NEW", start + "/Queue/NEW"},        // and a DOS rest resolved
      {start + "\\QUEUE", start + "/Queue"},
      {program + "FLOXNODE.IDX", program + "FLOXNODE.IDX"},
      {program, program},
      {dir.File("bs\\xy"), dir.File("bs/xy")},              // not the start directory
      {dir.File("BS\\X"), dir.File("bs/x")},                // a configured DOS path
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.in), c.out) << c.in;

  KeepCurrentDirectory keep;
  ASSERT_TRUE(ChangeDirectory(start));
  // The success of the change proves little by itself, as bs/x exists too; the name shows which
  // one was entered.
  EXPECT_EQ(CurrentDirectory(), start);
}

// "ABCABD" against "*AB?" shows the return to the star: the first try uses up the pattern at "ABC"
// with "ABD" left over, so the star takes one character more each time until "ABD" fits the end.
// "*." does not find "FILES", since only ".*" may stand for a missing dot.
TEST(Paths, MatchesDosPatterns) {
  // The literals "\x84" "B" are split because B is a hex digit and would otherwise join the
  // escape. The long row of stars would keep a matcher that retries every star busy for very long;
  // this one goes back to the last star only.
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"NODELIST.362", "NODELIST.*", true},   {"nodelist.362", "NODELIST.*", true},
      {"NODELIST", "NODELIST.*", true},       {"NODELISTX", "NODELIST.*", false},
      {"NODEDIFF.003", "NODELIST.*", false},  {"README", "*.*", true},
      {"a.b.c", "*.*", true},                 {".profile", "*.*", true},
      {"", "*", true},                        {"FILES.BBS", "*.BBS", true},
      {"FILES.BBSX", "*.BBS", false},         {"FILES.BB", "*.BBS", false},
      {"Q-00102S.010", "Q-?????S.0??", true}, {"Q-0010S.010", "Q-?????S.0??", false},
      {"Q-00102S.010", "q-*", true},          {"ABC", "A?C", true},
      {"AC", "A?C", false},                   {"AXXC", "A*C", true},
      {"AXXCD", "A*C", false},                {"ABCABD", "*AB?", true},
      {"\x84" "B", "\x8E" "B", false},        {"\x84" "B", "?B", true},
      {"NODELIST.", "NODELIST.", true},       {"NODELIST", "NODELIST", true},
      {"FILES", "*.", false},                 {"X", "", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*c", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
  }
}

TEST(Paths, FindFilesNewestFirstSkippingHiddenAndDirectories) {
  TempDir dir;
  MakeDirectory(dir.File("Nodelist"));
  const std::string n = dir.File("Nodelist/");
  WriteFileBytes(n + "nodelist.100", "old");
  WriteFileBytes(n + "NODELIST.200", "newest, tied");
  WriteFileBytes(n + "NODELIST.150", "newest, tied, earlier in name order");
  WriteFileBytes(n + "NODELIST", "no extension");
  WriteFileBytes(n + ".NODELIST.999", "hidden");
  MakeDirectory(n + "NODELIST.300");  // a directory never counts
  WriteFileBytes(n + "NODEDIFF.200", "other");
  // Set after the files are written, since writing sets the time anew. The hidden file, the
  // directory and NODEDIFF.200 get the latest time, so one that slipped through would head the
  // list.
  SetModifiedTime(n + "nodelist.100", 1000000000);
  SetModifiedTime(n + "NODELIST.200", 1100000000);
  SetModifiedTime(n + "NODELIST.150", 1100000000);
  SetModifiedTime(n + "NODELIST", 900000000);
  SetModifiedTime(n + ".NODELIST.999", 1200000000);
  SetModifiedTime(n + "NODELIST.300", 1200000000);
  SetModifiedTime(n + "NODEDIFF.200", 1200000000);

  std::vector<FoundFile> found = FindFiles(DosPath(dir.path) + "\\NODELIST\\NODELIST.*");
  std::vector<std::string> names;
  for (const FoundFile& f : found) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"NODELIST.150", "NODELIST.200", "nodelist.100",
                                             "NODELIST"}));
  // Must stop the test here, because the lines below index into found.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].modified, 1100000000);
  // 35 is the length of the text written to NODELIST.150, which wins the tie by name.
  EXPECT_EQ(found[0].stamp, MakeFileStamp(1100000000, 35));
  EXPECT_EQ(found[2].stamp.size, 3u);

  FoundFile first;
  ASSERT_TRUE(FindFirstFile(n + "*.*", first));
  EXPECT_EQ(first.name, "NODEDIFF.200");
  EXPECT_EQ(FindFiles(n + "*.*").size(), 5u);  // NODELIST without a dot too
  EXPECT_FALSE(FindFirstFile(n + "*.ZIP", first));
  EXPECT_TRUE(FindFiles(dir.File("MISSING/*.*")).empty());
  EXPECT_TRUE(FindFiles(n + "NODELIST.200/*").empty());  // a file as directory
}

TEST(Paths, FindFilesInTheCurrentDirectory) {
  TempDir dir;
  WriteFileBytes(dir.File("flox.cfg"), "x");
  KeepCurrentDirectory keep;
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  FoundFile found;
  // Without a directory part the search opens "."; the name reported is the entry's own and not
  // the spelling asked for.
  ASSERT_TRUE(FindFirstFile("FLOX.CFG", found));
  EXPECT_EQ(found.name, "flox.cfg");
}

TEST(Paths, PicksTheExactNameElseTheFirstInAnyCase) {
  // The other spelling comes first in the list and in byte order, yet the exact name found later
  // still wins.
  EXPECT_EQ(PickEntryName({"09900001.REQ", "09900001.req"}, "09900001.req"), "09900001.req");
  // "R" is a smaller byte than "r", so the second entry replaces the first.
  EXPECT_EQ(PickEntryName({"09900001.rEq", "09900001.REQ"}, "09900001.req"), "09900001.REQ");
  EXPECT_EQ(PickEntryName({"09900002.req", "09900001.reqx"}, "09900001.req"), "");
  EXPECT_EQ(PickEntryName({}, "x"), "");
}

TEST(Paths, FileStampOfKnownTimes) {
  // The rows are written in UTC while MakeFileStamp converts to local time, so the zone has to be
  // fixed first.
  TimeZone utc("UTC");
  // The date packs years since 1980, month and day: 2024 gives 44. The time keeps seconds in steps
  // of two, so 31 is stored as 15 and 59 as 29.
  struct Case {
    time_t when;
    uint16_t date;
    uint16_t time;
  } cases[] = {
      {1710510331, (44 << 9) | (3 << 5) | 15, (13 << 11) | (45 << 5) | 15},  // 2024-03-15 13:45:31
      {315532800, (0 << 9) | (1 << 5) | 1, 0},                               // 1980-01-01 00:00:00
      {315532799, (0 << 9) | (1 << 5) | 1, 0},                               // a second earlier
      {0, (0 << 9) | (1 << 5) | 1, 0},                                       // 1970
      {-86400, (0 << 9) | (1 << 5) | 1, 0},                                  // before 1970
      {946684799, (19 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},  // 1999-12-31 23:59:59
      {4102444800, (120 << 9) | (1 << 5) | 1, 0},                            // 2100-01-01
  };
  for (const Case& c : cases) {
    FileStamp stamp = MakeFileStamp(c.when, 1234);
    EXPECT_EQ(stamp.date, c.date) << c.when;
    EXPECT_EQ(stamp.time, c.time) << c.when;
    EXPECT_EQ(stamp.size, 1234u);
  }
  EXPECT_EQ(MakeFileStamp(1710510331, 0x100000005ull).size, 5u);  // low 32 bits
}

TEST(Paths, FileStampUsesLocalTime) {
  // In a POSIX zone text the sign is reversed: "CET-1" is one hour ahead of UTC. No summer time is
  // named, so the offset holds all year.
  TimeZone berlin("CET-1");
  FileStamp stamp = MakeFileStamp(1710510331, 0);  // 13:45:31 UTC
  EXPECT_EQ(stamp.time, (14 << 11) | (45 << 5) | 15);
  FileStamp midnight = MakeFileStamp(315532800 - 3600, 0);  // 1980-01-01 00:00 in CET
  EXPECT_EQ(midnight.date, (0 << 9) | (1 << 5) | 1);
  EXPECT_EQ(midnight.time, 0);
}
