#include "common/dos_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "common/current_directory.h"
#include "common/globals.h"
#include "common/test_support.h"

TEST(DosPath, JoinDirectoryAndName) {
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
  for (const Case& c : cases) EXPECT_EQ(JoinDosPath(c.directory, c.name), c.joined) << c.directory;
}

TEST(DosPath, DirectoryAndNameParts) {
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
    EXPECT_EQ(DosDirectoryPart(c.path), c.directory) << c.path;
    EXPECT_EQ(DosNamePart(c.path), c.name) << c.path;
  }
}

TEST(DosPath, ResolveMatchesComponentsWithoutCase) {
  TempDir dir;
  MakeDirectory(dir.File("Fido"));
  MakeDirectory(dir.File("fIDO"));  // later in name order than "Fido"
  MakeDirectory(dir.File("Fido/Files"));
  WriteFileBytes(dir.File("Fido/Files/nodelist.123"), "x");
  MakeDirectory(dir.File("DATA"));
  MakeDirectory(dir.File("Data"));
  MakeDirectory(dir.File("data"));
  WriteFileBytes(dir.File("flox.cfg"), "x");
  WriteFileBytes(dir.File("\x84rger"), "x");  // CP437 a-umlaut

  const std::string base = DosSpelling(dir.path);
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

TEST(DosPath, ResolveRootsDrivesAndRelativePaths) {
  TempDir dir;
  MakeDirectory(dir.File("Queue"));
  KeepCurrentDirectory keep;
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  EXPECT_EQ(ResolvePath("QUEUE\\Q-00102S.010"), "Queue/Q-00102S.010");
  EXPECT_EQ(ResolvePath("C:QUEUE"), "Queue");
  EXPECT_EQ(ResolvePath(".\\QUEUE"), "./Queue");
  EXPECT_EQ(ResolvePath("C:\\"), "/");
  EXPECT_EQ(ResolvePath("/"), "/");
  EXPECT_EQ(ResolvePath("C:"), ".");
  EXPECT_EQ(ResolvePath(""), "");
  EXPECT_EQ(ResolvePath("D:\\TMP"), "/tmp");
}

// Sets the directories the system gave the program while it lives.
struct GivenDirectories {
  GivenDirectories(const std::string& start, const std::string& program) {
    StartDirectory = start;
    ProgramDirectory = program;
  }
  ~GivenDirectories() {
    StartDirectory.clear();
    ProgramDirectory.clear();
  }
};

TEST(DosPath, DirectoriesTheSystemGaveAreUsedAsTheyAre) {
  TempDir dir;
  // "bs\x" is one name; bs/x a directory that the DOS reading would find.
  MakeDirectory(dir.File("bs\\x"));
  MakeDirectory(dir.File("bs"));
  MakeDirectory(dir.File("bs/x"));
  MakeDirectory(dir.File("bs\\x/Queue"));
  MakeDirectory(dir.File("p\\q"));
  WriteFileBytes(dir.File("bs\\x/flox.cfg"), "x");
  const std::string start = dir.File("bs\\x");
  const std::string program = dir.File("p\\q") + "/";
  GivenDirectories given(start, program);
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
  EXPECT_EQ(CurrentDirectory(), start);
}
