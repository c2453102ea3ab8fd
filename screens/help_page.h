// The help pages of both screens: a page of key names and their texts in two
// columns over a coloured screen, and "Weiter mit beliebiger Taste...".
#pragma once

// One row of a help page: the key name and its text (either may be empty).
struct HelpLine {
  const char* key;
  const char* text;
};

// Colours and windows of a help page (1-based screen columns and rows); line
// i of lines stands on row top + i.
struct HelpPage {
  int background;
  int keyLeft, keyRight, top, bottom, keyColor;
  int textLeft, textRight, textColor;
  int moreLeft, moreRight, moreRow;
  const HelpLine* lines;
  int lineCount;
};

// Draws a help page (the whole screen) and leaves the window on the whole
// screen in light grey on black; the caller waits for the key.
void ShowHelpPage(const HelpPage& page);
