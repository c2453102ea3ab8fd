// Lines of the listings of menu 3, paged.
#include "queue/listing.h"

#include <cstdio>

#include "console/console.h"
#include "console/key_source.h"
#include "console/key_wait.h"

namespace {

constexpr char kPausePrompt[] = "Weiter mit beliebiger Taste, Esc beendet";
constexpr int kRowsPerPage = kScreenRows - 1;  // the bottom row is left for the prompt

// The state of the listing being shown.
struct Listing {
  bool paging = false;     // set only while a listing runs
  int rowsSincePause = 0;  // rows written since the user last saw the screen
  bool stopped = false;    // the user ended the listing with Esc
};
Listing listing;

// Rows that a line of `length` characters and its line break take.
int RowsOf(size_t length) { return int(length / kScreenColumns) + 1; }

// Shows the prompt on the cursor's row and waits for a key (an extended key
// is taken whole); the prompt is blanked again. False for Esc.
bool PauseListing() {
  const int row = CursorRow();
  SetTextColor(7);
  WriteText("%s", kPausePrompt);
  const int key = WaitForAnyKey();
  MoveCursor(1, row);
  WriteText("%s", std::string(sizeof kPausePrompt - 1, ' ').c_str());
  MoveCursor(1, row);
  return key != kKeyEsc;
}

// Makes room for `rows` more rows: while the screen holds rows the user has
// not seen, the listing pauses before one would scroll off the top. False
// once the user has ended the listing.
bool MakeRoom(int rows) {
  if (!listing.paging) return true;
  if (listing.stopped) return false;
  if (listing.rowsSincePause + rows > kRowsPerPage) {
    if (!PauseListing()) {
      listing.stopped = true;
      return false;
    }
    listing.rowsSincePause = 0;
  }
  listing.rowsSincePause += rows;
  return true;
}

}  // namespace

void PutField(std::string& line, size_t column, const std::string& text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

std::string TwoDigits(int value) {
  char text[8];
  snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

void PutStampFields(std::string& line, const FileStamp& stamp) {
  const int day = stamp.date & 0x1F;
  const int month = (stamp.date >> 5) & 0x0F;
  const int year = 1980 + (stamp.date >> 9);
  PutField(line, kListingDate, TwoDigits(day) + "." + TwoDigits(month) + "." + TwoDigits(year));
  const int hour = stamp.time >> 11;
  const int minute = (stamp.time >> 5) & 0x3F;
  PutField(line, kListingTime, TwoDigits(hour) + ":" + TwoDigits(minute));
}

std::string EntryLineStart(const char* priorityWord, const char* kindWord) {
  std::string entry(kListingWidth, ' ');
  entry[kListingDitto] = '"';
  if (priorityWord != nullptr) PutField(entry, kListingPriority, priorityWord);
  if (kindWord != nullptr) PutField(entry, kListingKind, kindWord);
  return entry;
}

std::string WithParameter(std::string entry, const std::string& parameter) {
  entry.resize(kListingName);
  return entry + parameter;
}

void BeginPagedListing(int rowsShown) { listing = Listing{true, rowsShown, false}; }

void EndPagedListing() { listing.paging = false; }

bool ListingStopped() { return listing.stopped; }

bool ShowListingLine(const std::string& line, int color) {
  if (!MakeRoom(RowsOf(line.size()))) return false;
  SetTextColor(color);
  for (char c : line) WriteGlyph(static_cast<uint8_t>(c));
  WriteText("\r\n");
  return true;
}

bool ShowListingGap() {
  if (!MakeRoom(1)) return false;
  WriteText("\n");
  return true;
}
