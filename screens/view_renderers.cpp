// The FileView and ListView renderers. Each fills its own buffer of 80x25
// cells completely on every call; the screens then copy the buffer of the view
// the user sees onto the visible screen with ShowCells.
#include "screens/view_renderers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "screens/text_window.h"

uint16_t FileViewCells[2000];
uint16_t ListViewCells[2000];
int FileViewCursorRow;
int ListViewCursorRow;

namespace {

constexpr int kColumns = 80;
constexpr int kListRows = 23;                    // the rows of a ListView
constexpr uint8_t kFileViewBarAttribute = 0x4E;  // yellow on red
constexpr uint8_t kFileNameAttribute = 0x1B;     // light cyan on blue
constexpr uint8_t kListViewBarAttribute = 0x1E;  // yellow on blue
constexpr uint8_t kListCursorAttribute = 0x4E;
constexpr int kFileNameColumns = 12;             // the file-name part of a filelist line
constexpr int kMarkedFirstColumn = 66;           // the marked field: columns 66-79
constexpr int kMarkedTestColumn = 67;
constexpr int kStatusTextColumn = 21;            // 1-based
constexpr int kStatusNumberColumn = 75;          // 1-based

// Sets the attribute of cells [first, first + count) of a row (0-based row and column).
void PaintAttribute(uint16_t* cells, int row, int first, int count, uint8_t attribute) {
  for (int c = first; c < first + count && c < kColumns; ++c) {
    uint16_t& cell = cells[row * kColumns + c];
    cell = MakeCell(static_cast<uint8_t>(cell & 0xFF), attribute);
  }
}

// Fills a row with a text of at most 80 characters, stopping at its zero byte
// and padding with blanks.
void FillRowFromText(uint16_t* cells, int row, const char* text, uint8_t attribute) {
  int c = 0;
  for (; c < kColumns && text[c] != '\0'; ++c)
    cells[row * kColumns + c] = MakeCell(static_cast<uint8_t>(text[c]), attribute);
  for (; c < kColumns; ++c) cells[row * kColumns + c] = MakeCell(' ', attribute);
}

// Fills a row with exactly 80 bytes as they are stored.
void FillRowFromBytes(uint16_t* cells, int row, const char* bytes, uint8_t attribute) {
  for (int c = 0; c < kColumns; ++c)
    cells[row * kColumns + c] = MakeCell(static_cast<uint8_t>(bytes[c]), attribute);
}

// Screen row 25: 20 blanks, the status text from column 21, the number at
// column 75 or directly after a text that reaches past column 74, blanks to
// column 80; whatever would fall after column 80 is dropped. A number of
// seven digits (line 1,000,000 and on) starts early enough to end in column
// 80, where the text leaves room for it.
void FillStatusLine(uint16_t* cells, const char* statusText, int64_t number, uint8_t attribute) {
  uint16_t* line = cells + (kScreenRows - 1) * kColumns;
  for (int c = 0; c < kColumns; ++c) line[c] = MakeCell(' ', attribute);
  int column = kStatusTextColumn;
  for (const char* p = statusText; *p != '\0'; ++p, ++column)
    if (column <= kColumns) line[column - 1] = MakeCell(static_cast<uint8_t>(*p), attribute);
  char digits[24];
  const int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(number));
  const int numberColumn = std::min(kStatusNumberColumn, kColumns + 1 - length);
  if (column < numberColumn) column = numberColumn;
  for (const char* p = digits; *p != '\0'; ++p, ++column)
    if (column <= kColumns) line[column - 1] = MakeCell(static_cast<uint8_t>(*p), attribute);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void RenderFileView(int32_t currentLine, const char* title, uint8_t markedAttribute,
                    bool showSearch, const char* searchText) {
  FillRowFromText(FileViewCells, 0, title, kFileViewBarAttribute);
  for (int r = 0; r < kTextWindowRows; ++r)
    FillRowFromBytes(FileViewCells, r + 1, TextWindow[r], kBodyAttribute);

  const int cursorRow = FileViewCursorRow;
  if (cursorRow >= 0 && cursorRow < kTextWindowRows) {
    PaintAttribute(FileViewCells, cursorRow + 1, 0, kFileNameColumns, kFileNameAttribute);
    const char* current = TextWindow[cursorRow];
    if (IsDigit(current[0]) && current[kMarkedTestColumn] != ' ')
      PaintAttribute(FileViewCells, cursorRow + 1, kMarkedFirstColumn,
                     kColumns - kMarkedFirstColumn, markedAttribute);
  }

  std::string status;
  if (showSearch) {
    status = Cp437Text("Suchen nach \"");
    status += searchText;
    status += Cp437Text("\" mit <F3>");
  } else {
    status = Cp437Text("Für Hilfe <F1> drücken");
  }
  FillStatusLine(FileViewCells, status.c_str(), int64_t{currentLine} + 1, kFileViewBarAttribute);
}

void RenderListView(int32_t number, const char* title, const char rows[23][81],
                    uint8_t row0Attribute, int numberOffset) {
  FillRowFromText(ListViewCells, 0, title, kListViewBarAttribute);
  FillRowFromText(ListViewCells, 1, rows[0], row0Attribute);
  for (int r = 1; r < kListRows; ++r) FillRowFromText(ListViewCells, r + 1, rows[r], kBodyAttribute);

  const int cursorRow = ListViewCursorRow;
  if (cursorRow >= 0 && cursorRow < kListRows)
    PaintAttribute(ListViewCells, cursorRow + 1, 0, kColumns, kListCursorAttribute);

  FillStatusLine(ListViewCells, Cp437Text("Für Hilfe <F1> drücken"), int64_t{number} + numberOffset,
                 kListViewBarAttribute);
}

void ShowCells(const uint16_t* cells) {
  std::memcpy(ScreenCells, cells, sizeof(uint16_t) * kScreenColumns * kScreenRows);
}

void ShowPrompt(const char* text, uint8_t attribute) {
  constexpr int kPromptColumns = kStatusNumberColumn - 1;  // columns 1-74
  for (int c = 1; c <= kPromptColumns; ++c) PutCell(kScreenRows, c, ' ', attribute);
  for (int c = 1; c <= kPromptColumns && text[c - 1] != '\0'; ++c)
    PutCell(kScreenRows, c, static_cast<uint8_t>(text[c - 1]), attribute);
}

void ShowStatusRowMessage(const char* format, const char* value) {
  for (int column = 1; column <= kScreenColumns; ++column) PutCell(kScreenRows, column, ' ', 0x07);
  MoveCursor(1, kScreenRows);
  ShowMessageAndWait(format, value);
  SetTextColor(7);
}
