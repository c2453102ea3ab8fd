// The text console: an 80x25 memory screen of cells (character byte in code
// page 437, attribute byte = foreground + 16 x background), windows, colours,
// a cursor and formatted output. Every operation works on the memory screen
// only; the terminal backend (terminal.h) shows it and reaches back only
// through the hooks below. The keyboard is key_source.h. Positions are
// 1-based (column, row) and relative to the current window unless said.
#pragma once

#include <cstdint>
#include <string>

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// The window (1,1)-(80,25), the whole screen; the cursor goes to (1,1).
void SetFullScreenWindow();

// A cell of the screen's layout: the character in the low byte, its
// attribute in the high byte.
constexpr uint16_t MakeCell(uint8_t character, uint8_t attribute) {
  return static_cast<uint16_t>(character | (attribute << 8));
}

// The visible screen: 2000 cells, rows top to bottom, 80 cells each; the low
// byte of a cell is the character, the high byte its attribute.
extern uint16_t ScreenCells[kScreenColumns * kScreenRows];

// Later output and clearing stay inside this rectangle (absolute 1-based
// columns and rows); the cursor goes to the window's (1,1). Invalid
// rectangles are ignored.
void SetWindow(int left, int top, int right, int bottom);
// Fills the window with blanks in the current colours; cursor to (1,1).
void ClearWindow();
// Colour of later output: foreground 0-15, background 0-7.
void SetTextColor(int color);
// The foreground colour later output gets (0-15).
int CurrentTextColor();
void SetBackgroundColor(int color);
// Cursor to (column, row) of the window; a position outside it is ignored.
void MoveCursor(int column, int row);
// Formatted output at the cursor; the only placeholder is %s (a text, "%%"
// gives "%"). In the format, byte 7 sounds the bell, 8 moves one column left
// (not past the window's edge), 10 moves one row down keeping the column, 13
// returns to column 1; every other byte is written and advances the cursor,
// wrapping to the next row; below the last row the window scrolls up one row.
// Every byte of a %s text is written as its glyph, control codes included,
// so a text from a file never rings the bell or moves the cursor.
void WriteText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Cursor position relative to the window, and absolute on the screen.
int CursorColumn();
int CursorRow();
int ScreenCursorColumn();
int ScreenCursorRow();
// Writes one byte at the cursor as its glyph (control codes included) in the
// current colours and advances like WriteText: the echo of typed characters.
void WriteGlyph(uint8_t character);
// Moves the cursor back one place (to the end of the row above from column 1,
// never out of the window) and blanks that cell: erasing an echoed character.
void EraseGlyphBefore();
// True when the cursor stands in the window's last cell, where one more glyph
// would scroll the window.
bool CursorAtWindowEnd();
// How often the bell sounded since ResetConsole, for tests.
int BellsRung();
// A note before a long piece of work ("bitte warten"): text in light grey at
// the start of the window's row, the cursor then at the start of row 25, and
// the terminal brought up to date so the note shows while the work runs.
void ShowWaitNote(int row, const char* text);

// The console reaches the terminal backend through these hooks alone, which
// the backend sets when it starts; until then they do nothing.
// Brings the terminal up to date with the memory screen: after every
// WriteText and before every wait for a key.
extern void (*RefreshTerminalHook)();
// Sounds the terminal's bell.
extern void (*RingTerminalBellHook)();

// Writes one cell of the visible screen directly (absolute 1-based row and
// column); positions outside the screen are ignored.
void PutCell(int row, int column, uint8_t character, uint8_t attribute);

// Clears the whole screen to black, window (1,1)-(80,25), colours 7 on 0,
// cursor (1,1). For start-up and for tests.
void ResetConsole();
// The 80 characters of a screen row (1-based) as CP437 bytes, for tests.
std::string ScreenRowText(int row);
// True when a screen row (1-based) holds only blanks.
bool ScreenRowBlank(int row);
// Starts a message on a row of its own: a line feed when the cursor is past
// column 1 or its row holds text (an answer such as "Ja", a status line).
void BeginOwnRow();
// Character and attribute of one cell (absolute 1-based row and column).
uint8_t ScreenChar(int row, int column);
uint8_t ScreenAttribute(int row, int column);
