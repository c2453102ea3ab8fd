// The help pages of the request screen's FileView and ListView.
#include "screens/request_help.h"

#include "console/console.h"
#include "console/cp437.h"

namespace {

struct HelpEntry {
  int row;            // screen row
  const char* key;    // nullptr: no key on this row
  const char* text;   // nullptr: an empty row
};

constexpr int kBlack = 0, kCyan = 3, kRed = 4, kLightGrey = 7, kLightCyan = 11, kYellow = 14,
              kWhite = 15;

// The FileView's keys; the arrows are the CP437 glyphs 0x19 and 0x18.
constexpr HelpEntry kFileListHelp[] = {
    {5, "F1", "Hilfe"},
    {6, "Enter", "File auswählen"},
    {7, "Pos1", "zurück zum Anfang der Fileliste"},
    {8, "Ende", "zum Ende der Fileliste"},
    {9, "↓", "eine Zeile vor"},
    {10, "↑", "eine Zeile zurück"},
    {11, "Bild↓", "eine Bildschirmseite vor"},
    {12, "Bild↑", "eine Bildschirmseite zurück"},
    {13, "F,S", "Suchen nach Text"},
    {14, "F3", "weiter suchen"},
    {15, "F6", "auf Requestbildschirm umschalten"},
    {16, "Esc", "zurück zum Hauptmenü"},
};

constexpr HelpEntry kRequestListHelp[] = {
    {3, "F1", "Hilfe"},
    {4, "↓", "Cursor eine Zeile vor"},
    {5, "↑", "Cursor eine Zeile zurück"},
    {7, "F6", "auf Filelistenbildschirm umschalten"},
    {9, "Einf", "Cursorzeile 0:     Poll-Eintrag erzeugen"},
    {10, nullptr, "ab Cursorzeile 1:  Requesteintrag erzeugen"},
    {12, "Entf", "Cursorzeile 0:     Poll-Eintrag löschen"},
    {13, nullptr, "ab Cursorzeile 1:  Requesteintrag löschen"},
    {15, "Pos1", "zum 1. Requesteintrag"},
    {16, "Ende", "zum Ende der Liste"},
    {17, "N", "Priorität ändern"},
    {18, "P", "Paßwort setzen/löschen"},
    {19, "Esc", "zurück zum Hauptmenü"},
};

struct HelpLayout {
  int background;
  int keyLeft, keyRight, keyColor;
  int textLeft, textColor;
  int top;            // first screen row of both columns
  int continueLeft;   // where "Weiter mit beliebiger Taste..." stands on row 23
};

template <size_t N>
void ShowHelpPage(const HelpLayout& layout, const HelpEntry (&entries)[N]) {
  constexpr int kBottom = 20;
  SetWindow(1, 1, 80, 25);
  SetBackgroundColor(layout.background);
  ClearWindow();

  SetWindow(layout.keyLeft, layout.top, layout.keyRight, kBottom);
  SetTextColor(layout.keyColor);
  for (const HelpEntry& entry : entries) {
    if (entry.key == nullptr) continue;
    MoveCursor(1, entry.row - layout.top + 1);
    WriteText("%s", Cp437Text(entry.key));
  }

  SetWindow(layout.textLeft, layout.top, 78, kBottom);
  SetTextColor(layout.textColor);
  ClearWindow();
  for (const HelpEntry& entry : entries) {
    MoveCursor(1, entry.row - layout.top + 1);
    WriteText("%s", Cp437Text(entry.text));
  }

  constexpr int kContinueRow = 23;
  SetWindow(layout.continueLeft, kContinueRow, layout.continueLeft + 30, kContinueRow);
  WriteText("%s", Cp437Text("Weiter mit beliebiger Taste..."));

  SetWindow(1, 1, 80, 25);
  SetTextColor(kLightGrey);
  SetBackgroundColor(kBlack);
}

}  // namespace

void ShowFileListHelp() {
  ShowHelpPage({kRed, 15, 20, kYellow, 23, kLightCyan, 5, 23}, kFileListHelp);
}

void ShowRequestListHelp() {
  ShowHelpPage({kCyan, 13, 18, kWhite, 21, kBlack, 3, 21}, kRequestListHelp);
}
