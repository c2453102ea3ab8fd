/*
 * Checks the way from a filelist row or a typed word to a row of the RequestList, and the edits
 * made there. The first two tests need no shared state: one cuts a name out of a row, the other
 * decides whether such a word can be a file. The rest work on the global RequestList and
 * RequestCount, which the fixture blanks before each test. They compare whole 80-column rows, so a
 * stray character in any column fails. Passwords are expected in capitals, which holds only while
 * no outbound is active.
 */
#include "screens/request_list_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "common/test_support.h"
#include "queue/request_list.h"
#include "queue/request_list_fixture.h"

namespace {

TEST(FileNameOfRowTest, BothFilelistStyles) {
  struct Case {
    // A std::string rather than a char pointer, since one case begins with a NUL byte that would
    // end a C string.
    std::string row;
    bool taken;
    const char* name;
  };
  const Case cases[] = {
      {"ZIPFILE.ZIP     12345  text", true, "ZIPFILE.ZIP"},
      {"ZIPFILE .ZIP    12345  fixed columns", true, "ZIPFILE.ZIP"},
      {"ZIPFILE  ZIP    12345  no dot in 12 columns", true, "ZIPFILE"},
      {"README", true, "README"},
      {"ABCDEFGHIJKLMNOP", true, "ABCDEFGHIJKL"},        // at most 12 columns
      {"LONGNAMEX.ZIPX  1", true, "LONGNAMEX.ZI"},       // extension cut at column 11
      {"A.B.C", true, "A.B.C"},
      {".PROFILE", true, ".PROFILE"},
      {"FOO BAR.TXT", true, "FOO.TXT"},                  // a "." later in the 12 columns
      {"FOO         .TXT", true, "FOO"},                 // a "." after column 11
      {"NAME\tX.TXT", true, "NAME.TXT"},                // a tab ends a word like a blank
      {" LEADING.ZIP", false, ""},
      {"\xC4\xC4\xC4 Area \xC4\xC4\xC4", false, ""},
      {"\x80XYZ", false, ""},
      {"\tTAB.ZIP", false, ""},
      {std::string("\0ZERO", 5), false, ""},
  };
  for (const Case& k : cases) {
    std::string row = k.row;
    // FileNameOfRow looks for a "." through all 12 columns even after the word has ended, so a
    // short row such as README must be filled up before it is read.
    row.resize(80, ' ');
    // The marker shows that a refused row leaves the caller's buffer alone.
    char name[13] = "untouched";
    EXPECT_EQ(FileNameOfRow(row.data(), name), k.taken) << k.row;
    EXPECT_STREQ(name, k.taken ? k.name : "untouched") << k.row;
  }
}

// One letter or digit is enough, as in "-1-", but one forbidden character refuses the word
// whatever else it holds. 0x9A counts as a letter of code page 437.
TEST(FileNameOfRowTest, OnlyWordsThatCanBeFileNames) {
  const struct {
    const char* word;
    bool name;
  } cases[] = {
      {"ZIPFILE.ZIP", true},  {"README", true},        {"A", true},
      {"7", true},            {"-1-", true},           {".PROFILE", true},
      {"FILE_2.LZH", true},   {"M\x9aLLER.TXT", true}, {"\x9a", true},      // Ü
      {"------------", false}, {"============", false}, {"...", false},
      {"*", false},           {"-.-", false},          {"", false},
      {"path:", false},       {"C:FILES", false},      {"PUB\\FILE", false},
      {"PUB/FILE", false},    {"<DIR>", false},        {"A>B", false},
      {"A|B", false},         {"\"QUOTED\"", false},   {"A\"B", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CanBeFileName(c.word), c.name) << c.word;
}

class RequestListEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int r = 0; r < kRequestRows; ++r) SetRequestRow(r, BlankRow());
    RequestCount = 0;
  }
  static std::string Row(int r) { return std::string(RequestList[r], 80); }
};

// The cases build on each other in one row: a key that is not taken must leave the word of the
// case before it. So X still shows Crash, and 13 and 27 still show Normal.
TEST_F(RequestListEditTest, PriorityKeys) {
  SetPollEntry();
  struct Case {
    // An int, so that 0x87 arrives as 135 and is refused for being above 127.
    int key;
    const char* word;
  };
  const Case cases[] = {{'c', "Crash    "}, {'X', "Crash    "}, {'N', "Normal   "}, {13, "Normal   "},
                        {27, "Normal   "}, {'i', "Immediate"}, {0, "Immediate"}, {'C', "Crash    "},
                        {'n', "Normal   "}, {0x87, "Normal   "}, {'I', "Immediate"}};
  for (const Case& k : cases) {
    SetPriorityForKey(0, k.key);
    EXPECT_EQ(Row(0), RequestRow("Pollen", k.word)) << k.key;
  }
  SetPollEntry();
  EXPECT_EQ(Row(0), RequestRow("Pollen", "Immediate"));
}

TEST_F(RequestListEditTest, PasswordsFitBeforeColumn29) {
  AddTypedRequest("abcdefghijklmnopqrstuvwxyz");  // 26 characters
  // The name ends at column 26, and 26 + 3 reaches 29, so the password is refused before the row
  // is touched. With two letters the comma takes column 26 and the password 27 and 28, which just
  // fits.
  EXPECT_FALSE(SetRequestPassword(1, "XYZ"));
  EXPECT_EQ(Row(1), RequestRow("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Immediate"));
  EXPECT_TRUE(SetRequestPassword(1, "xy"));
  EXPECT_EQ(Row(1), RequestRow("ABCDEFGHIJKLMNOPQRSTUVWXYZ,XY", "Immediate"));
  // An empty password takes the comma away too.
  EXPECT_TRUE(SetRequestPassword(1, ""));
  EXPECT_EQ(Row(1), RequestRow("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Immediate"));
  // A longer text is cut to 16 before it is checked.
  AddTypedRequest("a.zip");
  // Cut to 16, the password ends at column 21; uncut, 5 + 100 would be refused.
  EXPECT_TRUE(SetRequestPassword(2, std::string(100, 'p').c_str()));
  EXPECT_EQ(Row(2), RequestRow("A.ZIP," + std::string(16, 'P'), "Immediate"));
  char shown[23][81];
  MaskPasswords(shown);
  EXPECT_EQ(std::string(shown[2], 80), RequestRow("A.ZIP," + std::string(16, '*'), "Immediate"));
  // Row 1 has no comma by now and is shown as it is.
  EXPECT_EQ(std::string(shown[1], 80), Row(1));
}

TEST_F(RequestListEditTest, MaskingCoversEverythingAfterTheCommaUpToColumn29) {
  struct Case {
    const char* typed;  // as typed at "Hinzufügen:"
    const char* shown;  // the request word as the ListView shows it
  };
  // The first comma after the name starts the password, and later commas are masked with it:
  // "a,b,c d" keeps "A," and hides the rest except the blank.
  const Case cases[] = {
      {"a.zip,pw", "A.ZIP,**"},
      {"foo,ab cd", "FOO,** **"},  // a blank in the password hides nothing behind it
      {"a,b,c d", "A,*** *"},
      {"abcdefghijklmnopqrstuvwxyz,xy", "ABCDEFGHIJKLMNOPQRSTUVWXYZ,**"},  // to column 28
      {"f,123456789012345678901234567890", "F,***************************"},  // cut at 29
      {"no.pass", "NO.PASS"},
      {"foo bar,x", "FOO BAR,X"},  // the file gets FOO: no password there
  };
  for (const Case& c : cases) {
    // Requests are appended, so without a fresh list the second case would land in row 2 while row
    // 1 is checked.
    SetUp();
    ASSERT_TRUE(AddTypedRequest(c.typed));
    SetPollEntry();
    char shown[23][81];
    MaskPasswords(shown);
    EXPECT_EQ(std::string(shown[1], 80), RequestRow(c.shown, "Immediate")) << c.typed;
    // Masking starts at row 1; the poll row is copied unchanged.
    EXPECT_EQ(std::string(shown[0], 80), Row(0));
  }
}

// Row 0 belongs to the poll entry, which leaves 22 of the 23 rows for requests.
TEST_F(RequestListEditTest, TwentyTwoRowsAtMost) {
  for (int n = 0; n < 22; ++n) EXPECT_TRUE(AddTypedRequest(("F" + std::to_string(n)).c_str()));
  EXPECT_FALSE(AddTypedRequest("ONE.MORE"));
  EXPECT_FALSE(AddFileRequest("ONE.MORE"));
  EXPECT_EQ(RequestCount, 22);
  // The last row has none below it to move up, so it is only blanked and the count drops.
  EXPECT_EQ(DeleteListRow(22), 1);
  EXPECT_EQ(RequestCount, 21);
  EXPECT_EQ(Row(22), std::string(80, ' '));
  // The row is blank now: deleting it again returns 0 and must not lower the count. Row 0 never
  // counts as a request.
  EXPECT_EQ(DeleteListRow(22), 0);
  EXPECT_EQ(DeleteListRow(0), 0);
  EXPECT_EQ(RequestCount, 21);
}

}  // namespace
