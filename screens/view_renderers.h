// The two full-screen views both interactive screens are made of: a FileView
// over a long text and a ListView over a short list.
#pragma once

#include <cstdint>

// The 80x25 cells of each view, filled by its renderer, and the row (0-22)
// of each view's cursor, which the screens set before they render.
extern uint16_t FileViewCells[2000];
extern uint16_t ListViewCells[2000];
extern int FileViewCursorRow;
extern int ListViewCursorRow;

// Black on light grey: the body rows of both views; as the marked attribute
// of RenderFileView it marks nothing.
constexpr uint8_t kBodyAttribute = 0x70;

// Fills FileViewCells: title row, TextWindow rows, the current row's marks and
// the status line (its number is currentLine + 1), which names searchText
// when showSearch is set and says how to get help otherwise.
void RenderFileView(int32_t currentLine, const char* title, uint8_t markedAttribute,
                    bool showSearch, const char* searchText);
// Fills ListViewCells: title row, the 23 list rows (row 0 in row0Attribute),
// the cursor row and the status line (its number is number + numberOffset).
void RenderListView(int32_t number, const char* title, const char rows[23][81],
                    uint8_t row0Attribute, int numberOffset);
// Copies all 2000 cells of a buffer onto the visible screen.
void ShowCells(const uint16_t* cells);
// Paints a prompt over columns 1-74 of screen row 25 in an attribute;
// columns 75-80 stay as they are.
void ShowPrompt(const char* text, uint8_t attribute);
// Reports a failure the screen goes on after, over the status row: row 25
// blanked, then ShowMessageAndWait from its column 1 (light red, "Weiter mit
// Taste...", a key), and the text colour back to light grey. The next pass
// redraws the screen.
void ShowStatusRowMessage(const char* format, const char* value);
