// The text console: an 80x25 memory screen of cells (character byte in code
// page 437, attribute byte = foreground + 16 x background), windows, colours,
// a cursor, formatted output and keyboard input. Every operation works on the
// memory screen only; the terminal backend (terminal.h) shows it. Positions
// are 1-based (column, row) and relative to the current window unless said.
#pragma once

#include <cstdint>
#include <string>

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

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
void SetBackgroundColor(int color);
// Cursor to (column, row) of the window; a position outside it is ignored.
void MoveCursor(int column, int row);
// Formatted output at the cursor; the only placeholder is %s (a text, "%%"
// gives "%"). Byte 7 sounds the bell, 8 moves one column left (not past the
// window's edge), 10 moves one row down keeping the column, 13 returns to
// column 1; every other byte is written and advances the cursor, wrapping to
// the next row; below the last row the window scrolls up one row.
void WriteText(const char* format, ...);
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

// Keys: an ordinary key has its character code and scan code 0 here; an
// extended key has character code 0 and its PC scan code.
struct KeyPair {
  uint8_t character;
  uint8_t scan;
  friend bool operator==(const KeyPair&, const KeyPair&) = default;
};
constexpr uint8_t kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63,
                  kScanF6 = 64, kScanF7 = 65, kScanF8 = 66, kScanF9 = 67, kScanF10 = 68,
                  kScanHome = 71, kScanUp = 72, kScanPageUp = 73, kScanLeft = 75,
                  kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPageDown = 81,
                  kScanInsert = 82, kScanDelete = 83;
constexpr uint8_t kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27;

// Waits for one key, no echo: an ordinary key gives its character code; an
// extended key gives 0, and the next call its scan code.
int ReadKey();
// Waits for one key and gives character code and scan code together.
KeyPair ReadKeyPair();
// True when a key is waiting; does not take it and does not wait.
bool KeyWaiting();
// Discards every key typed ahead.
void FlushKeys();
// The line inputs below share one rule for what is typed: Enter (13) ends the
// line, Backspace (8) erases the last character on screen and in the text,
// Esc empties what was typed so far (as the DOS line input did), and every
// other control code (0-31, 127: Ctrl-Z, Tab, ...) rings the bell and is never
// stored. A printable character is stored only while room is left in text
// and on the screen, and the line's filter (if any) accepts it; otherwise the
// bell rings. Room on the screen: on the screen's last row the typed line
// stays within columns 1-74 (columns 75-80 hold the status number); anywhere
// it never fills the window's last cell, so the window never scrolls.
//
// Which printable characters a line takes; nullptr takes every one.
using TypedCharacterFilter = bool (*)(uint8_t character);
// The last screen column typed input reaches on the screen's last row.
constexpr int kLastInputColumn = 74;
// Filter for one-word answers (a FLOX.CFG value ends at its first blank, a
// request word too): every character but the blank.
bool IsWordCharacter(uint8_t character);
// Echoed input of at most capacity - 1 characters into text (zero-terminated)
// by the rule above; Left erases like Backspace, other extended keys do
// nothing.
void ReadLine(char* text, int capacity, TypedCharacterFilter accepts = nullptr);
// The same, echoed as typed or with one asterisk per character when masked;
// every extended key does nothing.
void ReadStandardLine(char* text, int capacity, bool masked,
                      TypedCharacterFilter accepts = nullptr);
// The message of a failure the program goes on after: in light red at the
// cursor, format with value for its %s, a line break, "Weiter mit Taste...",
// a line break, then a wait for any key (an extended key is taken whole).
void ShowMessageAndWait(const char* format, const char* value);
// Writes one cell of the visible screen directly (absolute 1-based row and
// column); positions outside the screen are ignored.
void PutCell(int row, int column, uint8_t character, uint8_t attribute);

// Clears the whole screen to black, window (1,1)-(80,25), colours 7 on 0,
// cursor (1,1). For start-up and for tests.
void ResetConsole();
// The 80 characters of a screen row (1-based) as CP437 bytes, for tests.
std::string ScreenRowText(int row);
// Character and attribute of one cell (absolute 1-based row and column).
uint8_t ScreenChar(int row, int column);
uint8_t ScreenAttribute(int row, int column);
