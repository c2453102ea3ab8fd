// The help pages of the address screen's two views.
#include "screens/address_help.h"

#include "console/console.h"
#include "console/cp437.h"

namespace {

// One line of a help page: the key name and its text (either may be empty).
struct HelpLine {
  const char* key;
  const char* text;
};

// Colours and windows of a help page (1-based screen columns and rows).
struct HelpPage {
  int background;
  int keyLeft, keyRight, top, bottom, keyColor;
  int textLeft, textRight, textColor;
  int moreLeft, moreRight, moreRow;
  const HelpLine* lines;
  int lineCount;
};

const HelpLine kBoxListLines[] = {
    {"F1", "Hilfe"},
    {"↓", "Cursor eine Zeile vor"},
    {"↑", "Cursor eine Zeile zurück"},
    {"", ""},
    {"F6", "auf Nodelistenbildschirm umschalten"},
    {"", "(nur wirksam, wenn Nodeliste in"},
    {"", "Konfigurationsdatei eingetragen)"},
    {"", ""},
    {"Einf", "Cursor auf vorhandener Adresse: Neue Fileliste eintragen"},
    {"", "Cursor auf leerer Zeile:  Neue Zieladresse und Fileliste"},
    {"", ""},
    {"Entf", "Eintrag löschen"},
    {"Enter", "Zieladresse auswählen"},
    {"Pos1", "zurück zum Anfang der Liste"},
    {"Ende", "zum Ende der Liste"},
    {"Bild↓", "eine Bildschirmseite vor"},
    {"Bild↑", "eine Bildschirmseite zurück"},
    {"Esc", "zurück zum Hauptmenü"},
};

const HelpLine kNodelistLines[] = {
    {"F1", "Hilfe"},
    {"", ""},
    {"Einf", "Fileliste eintragen"},
    {"Entf", "Fileliste löschen"},
    {"Enter", "Zieladresse auswählen"},
    {"Pos1", "zurück zum Anfang der Nodeliste"},
    {"Ende", "zum Ende der Nodeliste"},
    {"↓", "eine Zeile vor"},
    {"↑", "eine Zeile zurück"},
    {"Bild↓", "eine Bildschirmseite vor"},
    {"Bild↑", "eine Bildschirmseite zurück"},
    {"F,S", "Suchen nach Text"},
    {"F3", "weiter suchen"},
    {"Esc", "zurück zum Hauptmenü"},
};

const HelpPage kBoxListPage = {
    .background = 3,
    .keyLeft = 10, .keyRight = 15, .top = 3, .bottom = 20, .keyColor = 15,
    .textLeft = 18, .textRight = 78, .textColor = 0,
    .moreLeft = 18, .moreRight = 48, .moreRow = 23,
    .lines = kBoxListLines, .lineCount = sizeof kBoxListLines / sizeof kBoxListLines[0]};

const HelpPage kNodelistPage = {
    .background = 1,
    .keyLeft = 15, .keyRight = 20, .top = 4, .bottom = 21, .keyColor = 14,
    .textLeft = 23, .textRight = 78, .textColor = 11,
    .moreLeft = 23, .moreRight = 53, .moreRow = 22,
    .lines = kNodelistLines, .lineCount = sizeof kNodelistLines / sizeof kNodelistLines[0]};

// Prints one text per window line, from the top of the current window.
void PrintColumn(const HelpPage& page, bool keys) {
  for (int i = 0; i < page.lineCount; ++i) {
    const char* text = keys ? page.lines[i].key : page.lines[i].text;
    if (text[0] == '\0') continue;
    MoveCursor(1, i + 1);
    WriteText("%s", Cp437Text(text));
  }
}

// Draws a help page in its five steps and waits for any key.
void ShowHelpPage(const HelpPage& page) {
  SetWindow(1, 1, kScreenColumns, kScreenRows);
  SetBackgroundColor(page.background);
  ClearWindow();

  SetWindow(page.keyLeft, page.top, page.keyRight, page.bottom);
  SetTextColor(page.keyColor);
  PrintColumn(page, true);

  SetWindow(page.textLeft, page.top, page.textRight, page.bottom);
  SetTextColor(page.textColor);
  ClearWindow();
  PrintColumn(page, false);

  SetWindow(page.moreLeft, page.moreRow, page.moreRight, page.moreRow);
  WriteText("%s", Cp437Text("Weiter mit beliebiger Taste..."));

  SetWindow(1, 1, kScreenColumns, kScreenRows);
  SetTextColor(7);
  SetBackgroundColor(0);
  ReadKeyPair();
}

}  // namespace

void ShowBoxListHelp() { ShowHelpPage(kBoxListPage); }

void ShowNodelistHelp() { ShowHelpPage(kNodelistPage); }
