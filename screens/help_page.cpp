// Drawing a help page.
#include "screens/help_page.h"

#include "console/console.h"
#include "console/cp437.h"

namespace {

// Prints one text per window line, from the top of the current window.
void PrintColumn(const HelpPage& page, bool keys) {
  for (int i = 0; i < page.lineCount; ++i) {
    const char* text = keys ? page.lines[i].key : page.lines[i].text;
    // An empty text leaves its row as it is, but still counts, so key and text with the same index
    // stay on one row.
    if (text[0] == '\0') continue;
    MoveCursor(1, i + 1);
    // The text goes in as an argument, so a percent sign in it is printed, not read as a format.
    WriteText("%s", Cp437Text(text));
  }
}

}  // namespace

void ShowHelpPage(const HelpPage& page) {
  SetFullScreenWindow();
  SetBackgroundColor(page.background);
  ClearWindow();

  SetWindow(page.keyLeft, page.top, page.keyRight, page.bottom);
  SetTextColor(page.keyColor);
  PrintColumn(page, true);

  SetWindow(page.textLeft, page.top, page.textRight, page.bottom);
  SetTextColor(page.textColor);
  // Clearing affects only the current window, so the key column drawn before stays.
  ClearWindow();
  PrintColumn(page, false);

  SetWindow(page.moreLeft, page.moreRow, page.moreRight, page.moreRow);
  WriteText("%s", Cp437Text("Weiter mit beliebiger Taste..."));

  SetFullScreenWindow();
  SetTextColor(7);
  SetBackgroundColor(0);
}
