// What both listings of menu 3 (the queue directory and the outbound) share:
// fixed columns in a line, and writing lines that pause when the screen is
// full ("Weiter mit beliebiger Taste, Esc beendet"), so no row scrolls off the
// top before the user has seen it.
#pragma once

#include <cstddef>
#include <string>

#include "common/types.h"

// The columns of a listing line, 0-based (the screen counts them from 1).
constexpr size_t kListingWidth = 79;     // a header or entry line without its parameter
constexpr size_t kListingDitto = 4;      // an entry line's ditto mark
constexpr size_t kListingDate = 19;      // a header's date dd.mm.yy
constexpr size_t kListingTime = 31;      // a header's time hh:mm
constexpr size_t kListingPriority = 19;  // an entry line's priority word
constexpr size_t kListingKind = 31;      // an entry line's kind word
constexpr size_t kListingFieldEnd = 50;  // a header's size or flavour word ends before it
constexpr size_t kListingName = 52;      // a header's file name, an entry line's parameter

// Words both listings show (the priority words are in priority.h).
constexpr char kFileRequestWord[] = "File-Request";
constexpr char kFileTransferWord[] = "File-Transfer";

// Puts text into line from a 0-based column on, widening the line with blanks.
void PutField(std::string& line, size_t column, const std::string& text);
// The last two digits of a number, with a leading zero ("07").
std::string TwoDigits(int value);

// Puts the stamp's date (dd.mm.yy) and time (hh:mm) into a header line.
void PutStampFields(std::string& line, const FileStamp& stamp);
// The start of an entry line: blanks, the ditto mark and, each when given,
// the priority word and the kind word.
std::string EntryLineStart(const char* priorityWord, const char* kindWord);
// An entry line ended by its parameter, which begins at kListingName.
std::string WithParameter(std::string entry, const std::string& parameter);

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
