// The memory screen: cells, window, colours, cursor and formatted output.
#include "console/console.h"

#include <cstdarg>

// Keeps a text screen in memory as an array of cells, character in the low byte and colour
// attribute in the high byte. Output goes through WriteText to WriteGlyph, which stores a cell at
// the cursor in the current colours, wraps at the window's right edge and scrolls the window when
// its last row is full. Window edges are absolute, the cursor is relative to the window, and both
// count from 1. The terminal is reached only through two hooks, which do nothing until they are
// replaced.
uint16_t ScreenCells[kScreenColumns * kScreenRows];

namespace {

void DoNothing() {}

// The window in absolute 1-based screen positions.
int windowLeft = 1, windowTop = 1, windowRight = kScreenColumns, windowBottom = kScreenRows;
int foreground = 7, background = 0;
// The cursor relative to the window, 1-based.
int cursorColumn = 1, cursorRow = 1;
int bellsRung = 0;

// Both edges belong to the window, so columns 10 to 20 are 11 wide.
int WindowWidth() { return windowRight - windowLeft + 1; }
int WindowHeight() { return windowBottom - windowTop + 1; }
// Light grey on blue, 7 + 16 * 1, gives 23 (0x17). The setters' masks keep the sum below 128.
uint8_t CurrentAttribute() { return static_cast<uint8_t>(foreground + 16 * background); }

// Takes absolute positions and checks no range, so callers must pass a row and column on the
// screen.
uint16_t& CellAt(int row, int column) {
  return ScreenCells[(row - 1) * kScreenColumns + (column - 1)];
}

// Moves the window's rows up by one and blanks its last row.
void ScrollWindowUp() {
  // Goes from the top down so that each row is read before it is overwritten.
  for (int row = windowTop; row < windowBottom; ++row) {
    for (int column = windowLeft; column <= windowRight; ++column) {
      CellAt(row, column) = CellAt(row + 1, column);
    }
  }
  const uint16_t blank = MakeCell(' ', CurrentAttribute());
  for (int column = windowLeft; column <= windowRight; ++column) {
    CellAt(windowBottom, column) = blank;
  }
}

void NextRow() {
  if (cursorRow < WindowHeight()) {
    ++cursorRow;
  } else {
    ScrollWindowUp();
  }
}

void RingBell() {
  ++bellsRung;
  RingTerminalBellHook();
}

// Writes one byte of a format, acting on the four control codes.
void OutputByte(uint8_t byte) {
  switch (byte) {
    case 7:
      RingBell();
      return;
    case 8:
      if (cursorColumn > 1) --cursorColumn;
      return;
    case 10:
      NextRow();
      return;
    case 13:
      cursorColumn = 1;
      return;
    default:
      WriteGlyph(byte);
  }
}

// Writes the text a %s stands for, every byte as its glyph.
void OutputValue(const char* text) {
  // A null value prints nothing.
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) WriteGlyph(static_cast<uint8_t>(*p));
}

// Sets up the blank screen before anything else runs.
struct InitialScreen {
  InitialScreen() { ResetConsole(); }
} initialScreen;

}  // namespace

// Called without a null check, so a replacement must be a real function.
void (*RefreshTerminalHook)() = DoNothing;
void (*RingTerminalBellHook)() = DoNothing;

void SetWindow(int left, int top, int right, int bottom) {
  // A window that is off the screen or inverted is ignored whole; the old window and cursor stay.
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows) return;
  if (left > right || top > bottom) return;
  windowLeft = left;
  windowTop = top;
  windowRight = right;
  windowBottom = bottom;
  cursorColumn = 1;
  cursorRow = 1;
}

void SetFullScreenWindow() { SetWindow(1, 1, kScreenColumns, kScreenRows); }

void ClearWindow() {
  const uint16_t blank = MakeCell(' ', CurrentAttribute());
  for (int row = windowTop; row <= windowBottom; ++row) {
    for (int column = windowLeft; column <= windowRight; ++column) CellAt(row, column) = blank;
  }
  cursorColumn = 1;
  cursorRow = 1;
}

void SetTextColor(int color) { foreground = color & 0x0F; }

int CurrentTextColor() { return foreground; }

void SetBackgroundColor(int color) { background = color & 0x07; }

void MoveCursor(int column, int row) {
  // A position outside the window is ignored, not clamped.
  if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
  cursorColumn = column;
  cursorRow = row;
}

// Control codes act only in the format itself; in a %s value, bytes such as 7 or 13 are drawn as
// glyphs. Each %s takes one const char* argument, %% writes one percent sign, and any other % is
// written as it stands.
void WriteText(const char* format, ...) {
  if (format == nullptr) return;
  va_list values;
  va_start(values, format);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p == '%' && p[1] == 's') {
      OutputValue(va_arg(values, const char*));
      ++p;
    } else if (*p == '%' && p[1] == '%') {
      OutputByte('%');
      ++p;
    } else {
      OutputByte(static_cast<uint8_t>(*p));
    }
  }
  va_end(values);
  // The PC showed every write at once; long work after a message ("bitte
  // warten") must not leave the terminal behind.
  RefreshTerminalHook();
}

void ShowWaitNote(int row, const char* text) {
  SetTextColor(7);
  MoveCursor(1, row);
  // Passed as a value, so a percent sign in the text is not read as a format.
  WriteText("%s", text);
  MoveCursor(1, kScreenRows);
  // WriteText refreshed before the cursor moved; this shows its final place.
  RefreshTerminalHook();
}

int CursorColumn() { return cursorColumn; }
int CursorRow() { return cursorRow; }
int ScreenCursorColumn() { return windowLeft + cursorColumn - 1; }
int ScreenCursorRow() { return windowTop + cursorRow - 1; }

void WriteGlyph(uint8_t character) {
  CellAt(ScreenCursorRow(), ScreenCursorColumn()) = MakeCell(character, CurrentAttribute());
  // Wraps at once after the last column, so a glyph in the window's last cell already scrolls it.
  if (cursorColumn < WindowWidth()) {
    ++cursorColumn;
  } else {
    cursorColumn = 1;
    NextRow();
  }
}

void EraseGlyphBefore() {
  // From column 1 it steps back to the end of the row above, undoing WriteGlyph's wrap; in the top
  // left corner nothing is erased.
  if (cursorColumn > 1) {
    --cursorColumn;
  } else if (cursorRow > 1) {
    --cursorRow;
    cursorColumn = WindowWidth();
  } else {
    return;
  }
  CellAt(ScreenCursorRow(), ScreenCursorColumn()) = MakeCell(' ', CurrentAttribute());
}

bool CursorAtWindowEnd() { return cursorColumn == WindowWidth() && cursorRow == WindowHeight(); }

int BellsRung() { return bellsRung; }

// Ignores the window and leaves cursor and current colours alone.
void PutCell(int row, int column, uint8_t character, uint8_t attribute) {
  if (row < 1 || column < 1 || row > kScreenRows || column > kScreenColumns) return;
  CellAt(row, column) = MakeCell(character, attribute);
}

// Leaves the hooks as they are and does not refresh the terminal.
void ResetConsole() {
  for (uint16_t& cell : ScreenCells) cell = MakeCell(' ', 0x07);
  windowLeft = 1;
  windowTop = 1;
  windowRight = kScreenColumns;
  windowBottom = kScreenRows;
  foreground = 7;
  background = 0;
  cursorColumn = 1;
  cursorRow = 1;
  bellsRung = 0;
}

std::string ScreenRowText(int row) {
  std::string text;
  if (row < 1 || row > kScreenRows) return text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text += static_cast<char>(CellAt(row, column) & 0xFF);
  }
  return text;
}

bool ScreenRowBlank(int row) { return ScreenRowText(row).find_first_not_of(' ') == std::string::npos; }

void BeginOwnRow() {
  // Looks at the whole screen row, even outside the window; a blank row with the cursor in column
  // 1 is used as it is.
  if (CursorColumn() != 1 || !ScreenRowBlank(ScreenCursorRow())) WriteText("\r\n");
}

uint8_t ScreenChar(int row, int column) {
  if (row < 1 || column < 1 || row > kScreenRows || column > kScreenColumns) return 0;
  return static_cast<uint8_t>(CellAt(row, column) & 0xFF);
}

uint8_t ScreenAttribute(int row, int column) {
  if (row < 1 || column < 1 || row > kScreenRows || column > kScreenColumns) return 0;
  return static_cast<uint8_t>(CellAt(row, column) >> 8);
}
