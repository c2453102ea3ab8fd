// What both listings of menu 3 (the queue directory and the outbound) share:
// fixed columns in a line, and writing lines that pause when the screen is
// full ("Weiter mit beliebiger Taste, Esc beendet"), so no row scrolls off the
// top before the user has seen it.
#pragma once

#include <cstddef>
#include <string>

// Puts text into line from a 0-based column on, widening the line with blanks.
void PutField(std::string& line, size_t column, const std::string& text);
// The last two digits of a number, with a leading zero ("07").
std::string TwoDigits(int value);

// Starts a paged listing below `rowsShown` rows already on the screen.
void BeginPagedListing(int rowsShown);
// Ends it: later lines no longer pause.
void EndPagedListing();
// True once the user has ended the listing with Esc at a pause.
bool ListingStopped();
// Writes a line built from file and directory bytes in a colour, each byte as
// its glyph (so a control byte never acts), then a line break; pauses first
// when the line would push an unseen row off the screen. False when the
// listing has ended.
bool ShowListingLine(const std::string& line, int color);
// An empty row between entries; false when the listing has ended.
bool ShowListingGap();
