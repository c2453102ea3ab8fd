// The memory screen: output, control codes, windows, colours and cells.
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "console/key_source.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
  }
};

// The first n characters of a screen row.
std::string RowStart(int row, int n) { return ScreenRowText(row).substr(0, n); }

TEST_F(ConsoleTest, ResetGivesBlankScreenInLightGreyOnBlack) {
  WriteText("xyz");
  SetWindow(3, 3, 10, 10);
  SetTextColor(14);
  ResetConsole();
  EXPECT_EQ(ScreenRowText(1), std::string(80, ' '));
  EXPECT_EQ(ScreenAttribute(25, 80), 0x07);
  EXPECT_EQ(ScreenCursorColumn(), 1);
  EXPECT_EQ(ScreenCursorRow(), 1);
  WriteText("a");
  EXPECT_EQ(ScreenAttribute(1, 1), 0x07);
}

TEST_F(ConsoleTest, BeginOwnRowLeavesARowThatHoldsText) {
  EXPECT_TRUE(ScreenRowBlank(1));
  BeginOwnRow();  // column 1 of a blank row: stays
  EXPECT_EQ(ScreenCursorRow(), 1);
  WriteText("Ja");
  EXPECT_FALSE(ScreenRowBlank(1));
  BeginOwnRow();  // after text: the next row
  EXPECT_EQ(ScreenCursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
  MoveCursor(1, 1);  // column 1, but the row holds text
  BeginOwnRow();
  EXPECT_EQ(ScreenCursorRow(), 2);
  WriteText("  ");  // blanks only, past column 1
  BeginOwnRow();
  EXPECT_EQ(ScreenCursorRow(), 3);
}

TEST_F(ConsoleTest, ControlCodes) {
  struct Case {
    const char* text;
    int column, row;       // cursor afterwards
    const char* row1;      // first 6 characters of rows 1 and 2
    const char* row2;
    int bells;
  } cases[] = {
      {"abc", 4, 1, "abc   ", "      ", 0},
      {"ab\acd", 5, 1, "abcd  ", "      ", 1},
      {"abc\bX", 4, 1, "abX   ", "      ", 0},
      {"\b\bX", 2, 1, "X     ", "      ", 0},           // never past the left edge
      {"abc\nX", 5, 2, "abc   ", "   X  ", 0},          // line feed keeps the column
      {"abc\rX", 2, 1, "Xbc   ", "      ", 0},
      {"ab\r\ncd", 3, 2, "ab    ", "cd    ", 0},
      {"100%% %x", 8, 1, "100% %", "      ", 0},       // only %s is a placeholder
      {"\x1b\x01\x7f", 4, 1, "\x1b\x01\x7f   ", "      ", 0},  // other codes are glyphs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetConsole();
    // Each case is a format on purpose, taken from the table.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    WriteText(c.text);
#pragma GCC diagnostic pop
    EXPECT_EQ(CursorColumn(), c.column);
    EXPECT_EQ(CursorRow(), c.row);
    EXPECT_EQ(RowStart(1, 6), c.row1);
    EXPECT_EQ(RowStart(2, 6), c.row2);
    EXPECT_EQ(BellsRung(), c.bells);
  }
}

TEST_F(ConsoleTest, PlaceholderTakesTextsInOrder) {
  WriteText("%s=%s!", "Box", "2:244/1");
  EXPECT_EQ(RowStart(1, 13), "Box=2:244/1! ");
}

// A substituted text may come from a file (an address in a hand-edited
// FLOX.CFG): its bytes show as glyphs, while the format's own control codes
// keep acting around it.
TEST_F(ConsoleTest, PlaceholderTextShowsControlBytesAsGlyphs) {
  WriteText("[%s]\a\r\n%s", "a\r\nb\a\bc", "\x1b\x0a\x0d\x07\x08%s");
  EXPECT_EQ(RowStart(1, 10), "[a\r\nb\a\bc] ");
  EXPECT_EQ(RowStart(2, 8), "\x1b\x0a\x0d\x07\x08%s ");
  EXPECT_EQ(BellsRung(), 1);  // the format's bell alone
  EXPECT_EQ(CursorColumn(), 8);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(ScreenAttribute(1, 3), 0x07);
}

TEST_F(ConsoleTest, WrapsAndScrollsInsideTheWindow) {
  // Frame the window with marks that must survive the scrolling.
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 8; ++column) PutCell(row, column, '#', 0x07);
  }
  SetWindow(3, 2, 6, 4);  // 4 columns, 3 rows
  SetTextColor(14);
  SetBackgroundColor(1);
  ClearWindow();
  WriteText("abcdefghijklmn");  // 14 characters: rows "abcd" "efgh" "ijkl" then "mn" scrolls
  EXPECT_EQ(RowStart(1, 8), "########");
  EXPECT_EQ(RowStart(2, 8), "##efgh##");
  EXPECT_EQ(RowStart(3, 8), "##ijkl##");
  EXPECT_EQ(RowStart(4, 8), "##mn  ##");
  EXPECT_EQ(RowStart(5, 8), "########");
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(ScreenCursorColumn(), 5);
  EXPECT_EQ(ScreenCursorRow(), 4);
  // The row scrolled in is blank in the current colours.
  EXPECT_EQ(ScreenAttribute(4, 6), 0x1E);
  EXPECT_EQ(ScreenAttribute(2, 2), 0x07);
}

TEST_F(ConsoleTest, FullLastCellScrollsAtOnce) {
  SetWindow(1, 1, 3, 2);
  WriteText("abc");
  EXPECT_EQ(CursorRow(), 2);
  WriteText("def");  // the last cell written: the cursor moves below, the window scrolls
  EXPECT_EQ(RowStart(1, 4), "def ");
  EXPECT_EQ(RowStart(2, 4), "    ");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, LineFeedAtBottomScrolls) {
  SetWindow(2, 1, 5, 2);
  WriteText("ab\r\ncd\r\nef");
  EXPECT_EQ(RowStart(1, 6), " cd   ");
  EXPECT_EQ(RowStart(2, 6), " ef   ");
}

TEST_F(ConsoleTest, ColoursOfWrittenAndClearedCells) {
  SetTextColor(12);
  SetBackgroundColor(4);
  WriteText("A");
  SetTextColor(0x1F);  // only 0-15 count
  SetBackgroundColor(9);  // only 0-7 count
  WriteText("B");
  EXPECT_EQ(ScreenAttribute(1, 1), 12 + 16 * 4);
  EXPECT_EQ(ScreenAttribute(1, 2), 15 + 16 * 1);
  SetWindow(10, 10, 12, 11);
  SetBackgroundColor(7);
  SetTextColor(0);
  ClearWindow();
  EXPECT_EQ(ScreenAttribute(10, 10), 0x70);
  EXPECT_EQ(ScreenAttribute(11, 12), 0x70);
  EXPECT_EQ(ScreenAttribute(11, 13), 0x07);
  EXPECT_EQ(ScreenAttribute(12, 12), 0x07);
}

TEST_F(ConsoleTest, InvalidWindowIsIgnored) {
  SetWindow(5, 5, 20, 10);
  MoveCursor(3, 2);
  const int bad[][4] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
                        {10, 1, 9, 25}, {1, 10, 80, 9}};
  for (const auto& w : bad) SetWindow(w[0], w[1], w[2], w[3]);
  EXPECT_EQ(ScreenCursorColumn(), 7);
  EXPECT_EQ(ScreenCursorRow(), 6);
  SetWindow(80, 25, 80, 25);  // a single cell is a valid window
  EXPECT_EQ(ScreenCursorColumn(), 80);
  EXPECT_EQ(ScreenCursorRow(), 25);
}

TEST_F(ConsoleTest, MoveCursorOutsideTheWindowIsIgnored) {
  SetWindow(11, 6, 20, 10);  // 10 x 5
  MoveCursor(10, 5);
  EXPECT_EQ(ScreenCursorColumn(), 20);
  EXPECT_EQ(ScreenCursorRow(), 10);
  const int outside[][2] = {{0, 1}, {1, 0}, {11, 1}, {1, 6}, {-3, 2}};
  for (const auto& p : outside) MoveCursor(p[0], p[1]);
  EXPECT_EQ(CursorColumn(), 10);
  EXPECT_EQ(CursorRow(), 5);
  MoveCursor(2, 3);
  WriteText("x");
  EXPECT_EQ(ScreenChar(8, 12), 'x');
}

TEST_F(ConsoleTest, PutCellIsAbsoluteAndIgnoresTheWindow) {
  SetWindow(10, 10, 20, 20);
  PutCell(25, 80, 0xDB, 0x4E);
  PutCell(1, 1, 'Q', 0x1F);
  PutCell(0, 5, 'X', 0x1F);
  PutCell(26, 5, 'X', 0x1F);
  PutCell(5, 81, 'X', 0x1F);
  EXPECT_EQ(ScreenChar(25, 80), 0xDB);
  EXPECT_EQ(ScreenAttribute(25, 80), 0x4E);
  EXPECT_EQ(ScreenCells[0], 'Q' | 0x1F00);
  EXPECT_EQ(ScreenRowText(5), std::string(80, ' '));
  EXPECT_EQ(ScreenCursorColumn(), 10);  // PutCell leaves the cursor alone
}

int refreshes = 0;
int terminalBells = 0;
void CountRefresh() { ++refreshes; }
void CountBell() { ++terminalBells; }

// The console reaches the terminal only through the hooks a backend sets:
// every WriteText brings the terminal up to date, and a bell in a format
// sounds there too.
TEST_F(ConsoleTest, OutputReachesTheTerminalThroughItsHooks) {
  auto savedRefresh = RefreshTerminalHook;
  auto savedBell = RingTerminalBellHook;
  RefreshTerminalHook = CountRefresh;
  RingTerminalBellHook = CountBell;
  refreshes = terminalBells = 0;
  WriteText("a\a");
  WriteText("%s", "\a");
  PutCell(1, 5, 'x', 0x07);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(terminalBells, 1);
  EXPECT_EQ(BellsRung(), 1);
  RefreshTerminalHook = savedRefresh;
  RingTerminalBellHook = savedBell;
}

TEST_F(ConsoleTest, FullScreenWindowAndCellLayout) {
  SetWindow(10, 10, 12, 11);
  MoveCursor(2, 2);
  SetFullScreenWindow();
  EXPECT_EQ(ScreenCursorColumn(), 1);
  EXPECT_EQ(ScreenCursorRow(), 1);
  SetTextColor(14);
  SetBackgroundColor(1);
  ClearWindow();
  EXPECT_EQ(ScreenCells[0], MakeCell(' ', 0x1E));
  EXPECT_EQ(ScreenCells[kScreenColumns * kScreenRows - 1], MakeCell(' ', 0x1E));
  EXPECT_EQ(MakeCell(0xDB, 0x4E), 0x4EDB);
}

TEST_F(ConsoleTest, EraseGlyphBeforeWalksBackOverARowBreak) {
  SetWindow(1, 1, 3, 3);
  WriteText("abcd");
  EraseGlyphBefore();
  EraseGlyphBefore();
  EXPECT_EQ(RowStart(1, 3), "ab ");
  EXPECT_EQ(RowStart(2, 3), "   ");
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 1);
  MoveCursor(1, 1);
  EraseGlyphBefore();  // nothing before the window's first cell
  EXPECT_EQ(RowStart(1, 1), "a");
}

}  // namespace
