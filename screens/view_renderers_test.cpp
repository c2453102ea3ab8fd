/*
 * Pins down which characters and attributes the renderers put into the 80x25 cells of each view,
 * and what a prompt leaves of the status row. The tests put their input into the globals the
 * renderers read, TextWindow and the cursor rows, or pass RequestList as the list rows, then
 * render and read the buffer back. Cell rows and columns count from 1 and window rows from 0, so
 * below the title row, window row r is screen row r + 2. The globals outlive a test, so the
 * fixture resets them before each one.
 */
#include "screens/view_renderers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "queue/request_list.h"
#include "screens/text_window.h"

namespace {

// Overwrites the whole row, so nothing of an earlier text stays behind a shorter one. The last
// byte becomes a blank as well, not a zero: the FileView copies exactly 80 bytes and needs no
// terminator.
void SetWindowRow(int row, const std::string& text) {
  std::memset(TextWindow[row], ' ', kTextWindowWidth);
  std::memcpy(TextWindow[row], text.data(), std::min(text.size(), size_t(kTextWindowWidth)));
}
std::string Title(char fill) { return std::string(80, fill); }

class ViewRenderersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    for (int r = 0; r < kTextWindowRows; ++r) SetWindowRow(r, "");
    for (int r = 0; r < kRequestRows; ++r) {
      // The ListView stops at a row's zero byte. With 80 blanks before it, a test can copy a short
      // name over the start of a row without ending it.
      std::memset(RequestList[r], ' ', 80);
      RequestList[r][80] = '\0';
    }
    FileViewCursorRow = 0;
    ListViewCursorRow = 1;
  }
};

TEST_F(ViewRenderersTest, FileViewLayoutAndAttributes) {
  SetWindowRow(0, "FIRST.ZIP     1234  First line of the list");
  SetWindowRow(3, "CURRENT.ARJ   5678  The current line");
  SetWindowRow(22, std::string(100, 'x'));  // only columns 0-79 show
  TextWindow[5][0] = '\x1b';                // control bytes are shown as stored
  FileViewCursorRow = 3;
  const std::string title = Title('T');
  RenderFileView(41, title.c_str(), 0x70, false, "");

  EXPECT_EQ(CellRowText(FileViewCells, 1), title);
  EXPECT_EQ(CellRowText(FileViewCells, 2), Padded("FIRST.ZIP     1234  First line of the list"));
  EXPECT_EQ(CellRowText(FileViewCells, 24), std::string(80, 'x'));
  EXPECT_EQ(CellChar(FileViewCells, 7, 1), 0x1b);
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(CellAttr(FileViewCells, 1, c), 0x4E) << c;
    EXPECT_EQ(CellAttr(FileViewCells, 2, c), 0x70) << c;
    // Window row 3 is screen row 5. Its line starts with a letter, so beyond the 12 file-name
    // columns it keeps the body attribute.
    EXPECT_EQ(CellAttr(FileViewCells, 5, c), c <= 12 ? 0x1B : 0x70) << c;
    EXPECT_EQ(CellAttr(FileViewCells, 25, c), 0x4E) << c;
  }
  const std::string status = Cp437Text("Für Hilfe <F1> drücken");
  EXPECT_EQ(CellRowText(FileViewCells, 25),
            std::string(20, ' ') + status + std::string(74 - 20 - status.size(), ' ') + "42    ");
}

TEST_F(ViewRenderersTest, FileViewLineZeroShowsOne) {
  RenderFileView(0, Title(' ').c_str(), 0x70, false, "");
  EXPECT_EQ(CellChar(FileViewCells, 25, 75), '1');
  EXPECT_EQ(CellChar(FileViewCells, 25, 76), ' ');
  RenderFileView(39949, Title(' ').c_str(), 0x70, false, "");
  EXPECT_EQ(CellRowText(FileViewCells, 25).substr(74), "39950 ");
}

// Line numbers of seven digits are shown whole: they end in column 80.
TEST_F(ViewRenderersTest, SevenDigitLineNumbersEndInColumn80) {
  // The number starts at column 75 or at 81 minus its length, whichever is less: six digits start
  // at 75, seven at 74. A search text adds 23 characters around it, so 30 letters from column 21
  // end in column 73 and 32 end in column 75.
  struct Case {
    int32_t line;
    const char* search;
    std::string tail;  // from column 71
  };
  const Case cases[] = {
      {999998, "", "    999999"},
      {999999, "", "   1000000"},
      {3276749, "", "   3276750"},
      // The text ends in column 73: the number directly after it.
      {3276749, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "F3>3276750"},
      // The text ends in column 75: the number after it, cut at column 80.
      {3276749, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456", " <F3>32767"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RenderFileView(c.line, Title(' ').c_str(), 0x70, c.search[0] != '\0', c.search);
    EXPECT_EQ(CellRowText(FileViewCells, 25).substr(70), c.tail);
  }
}

// The marked attribute needs a digit at offset 0 and a non-blank at offset 67 of the current row.
// It then covers offsets 66-79, which are columns 67-80 here.
TEST_F(ViewRenderersTest, MarkedFieldRule) {
  struct Case {
    const char* name;
    std::string line;
    bool marked;
  };
  std::string digitLine = Padded("12345 some node line");
  // Offset 67 is the second character of the marked field, the one the renderer tests.
  digitLine[67] = 'X';
  std::string blank67 = digitLine;
  blank67[67] = ' ';
  std::string letterLine = digitLine;
  letterLine[0] = 'A';
  std::string nineLine = digitLine;
  nineLine[0] = '9';
  const Case cases[] = {
      {"digit and column 67 set", digitLine, true},
      {"nine and column 67 set", nineLine, true},
      {"column 67 blank", blank67, false},
      {"starts with a letter", letterLine, false},
  };
  for (const Case& k : cases) {
    SetWindowRow(7, k.line);
    SetWindowRow(8, digitLine);  // not the current row: never marked
    FileViewCursorRow = 7;
    RenderFileView(7, Title(' ').c_str(), 0x3E, false, "");
    // Starts behind the 12 file-name columns, which have their own attribute whether or not the
    // line is marked.
    for (int c = 13; c <= 80; ++c) {
      const uint8_t expected = (k.marked && c >= 67) ? 0x3E : 0x70;
      EXPECT_EQ(CellAttr(FileViewCells, 9, c), expected) << k.name << " column " << c;
      EXPECT_EQ(CellAttr(FileViewCells, 10, c), 0x70) << k.name << " column " << c;
    }
    EXPECT_EQ(CellAttr(FileViewCells, 9, 1), 0x1B) << k.name;
  }
}

TEST_F(ViewRenderersTest, SearchTextAndItsNumber) {
  struct Case {
    size_t length;
    int numberColumn;
  };
  // "Suchen nach "" + text + "" mit <F3>" takes 23 + length columns from 21.
  const Case cases[] = {{0, 75}, {5, 75}, {31, 75}, {32, 76}, {35, 79}, {37, 81}, {80, 124}};
  for (const Case& k : cases) {
    const std::string text(k.length, 'Q');
    RenderFileView(122, Title(' ').c_str(), 0x70, true, text.c_str());
    const std::string expected = std::string(20, ' ') + "Suchen nach \"" + text + "\" mit <F3>";
    std::string row = Padded(expected);
    if (k.numberColumn <= 80) {
      row = Padded(expected, k.numberColumn - 1) + "123";
      row = Padded(row);
    }
    EXPECT_EQ(CellRowText(FileViewCells, 25), row) << k.length;
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(CellAttr(FileViewCells, 25, c), 0x4E);
  }
}

TEST_F(ViewRenderersTest, SearchFlagZeroIgnoresText) {
  RenderFileView(0, Title(' ').c_str(), 0x70, false, "LEFT OVER");
  // The help text takes 22 cells, as each umlaut is a single byte in code page 437.
  EXPECT_EQ(CellRowText(FileViewCells, 25).substr(20, 22), Cp437Text("Für Hilfe <F1> drücken"));
}

TEST_F(ViewRenderersTest, ListViewCursorAndRowZero) {
  std::memcpy(RequestList[0], "Pollen   ", 9);
  std::memcpy(RequestList[1], "FOO.ZIP", 7);
  const std::string title = Title('L');

  // List row 3 is screen row 5, so row 0 on screen row 2 shows its own attribute here.
  ListViewCursorRow = 3;
  RenderListView(3, title.c_str(), RequestList, 0x3C, 0);
  EXPECT_EQ(CellRowText(ListViewCells, 1), title);
  EXPECT_EQ(CellRowText(ListViewCells, 2), Padded("Pollen"));
  EXPECT_EQ(CellRowText(ListViewCells, 3), Padded("FOO.ZIP"));
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(CellAttr(ListViewCells, 1, c), 0x1E);
    EXPECT_EQ(CellAttr(ListViewCells, 2, c), 0x3C);
    EXPECT_EQ(CellAttr(ListViewCells, 3, c), 0x70);
    EXPECT_EQ(CellAttr(ListViewCells, 5, c), 0x4E);
    EXPECT_EQ(CellAttr(ListViewCells, 24, c), 0x70);
    EXPECT_EQ(CellAttr(ListViewCells, 25, c), 0x1E);
  }
  const std::string status = Cp437Text("Für Hilfe <F1> drücken");
  EXPECT_EQ(CellRowText(ListViewCells, 25), Padded(std::string(20, ' ') + status, 74) + "3     ");

  // With the cursor on row 0 its attribute replaces row0Attribute, because the cursor row is
  // painted last.
  ListViewCursorRow = 0;
  RenderListView(0, title.c_str(), RequestList, 0x3C, 0);
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(CellAttr(ListViewCells, 2, c), 0x4E);
    EXPECT_EQ(CellAttr(ListViewCells, 5, c), 0x70);
  }
  EXPECT_EQ(CellRowText(ListViewCells, 25).substr(74), "0     ");

  // Row 22 is the last list row, directly above the status line. The offset of 1 turns 199 into
  // 200.
  ListViewCursorRow = 22;
  RenderListView(199, title.c_str(), RequestList, 0x70, 1);
  EXPECT_EQ(CellRowText(ListViewCells, 25).substr(74), "200   ");
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(CellAttr(ListViewCells, 24, c), 0x4E);
}

TEST_F(ViewRenderersTest, ShowCellsAndPromptKeepNumber) {
  RenderFileView(12344, Title('T').c_str(), 0x70, false, "");
  ShowCells(FileViewCells);
  EXPECT_EQ(std::memcmp(ScreenCells, FileViewCells, sizeof FileViewCells), 0);

  ShowPrompt("Suchen: ", 0x1E);
  // The prompt goes onto the visible screen after the copy and stops at column 74, so the number
  // from column 75 on keeps its digits and its 0x4E attribute.
  EXPECT_EQ(ScreenRowText(25), Padded("Suchen: ", 74) + "12345 ");
  for (int c = 1; c <= 74; ++c) EXPECT_EQ(ScreenAttribute(25, c), 0x1E) << c;
  for (int c = 75; c <= 80; ++c) EXPECT_EQ(ScreenAttribute(25, c), 0x4E) << c;
  EXPECT_EQ(ScreenRowText(24), CellRowText(FileViewCells, 24));

  // A prompt never reaches the number, however long it is.
  ShowPrompt(std::string(90, 'P').c_str(), 0x4E);
  EXPECT_EQ(ScreenRowText(25), std::string(74, 'P') + "12345 ");
}

}  // namespace
