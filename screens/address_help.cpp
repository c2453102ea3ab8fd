// The help pages of the address screen's two views.
#include "screens/address_help.h"

#include "console/key_wait.h"
#include "screens/help_page.h"

namespace {

// Holds the texts and layouts of two help pages and shows either one until a key is pressed. A
// page joins its line table with colours and columns, and its show function hands it to the page
// renderer before waiting. A line with an empty key continues the text above it; one with both
// parts empty leaves a gap.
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

// The 18 lines fill rows 3 to 20 exactly, so another line needs a larger bottom, which must stay
// above moreRow.
const HelpPage kBoxListPage = {
    .background = 3,
    .keyLeft = 10, .keyRight = 15, .top = 3, .bottom = 20, .keyColor = 15,
    .textLeft = 18, .textRight = 78, .textColor = 0,
    .moreLeft = 18, .moreRight = 48, .moreRow = 23,
    .lines = kBoxListLines, .lineCount = sizeof kBoxListLines / sizeof kBoxListLines[0]};

// The 14 lines run from row 4 to row 17, which leaves four rows free before bottom.
const HelpPage kNodelistPage = {
    .background = 1,
    .keyLeft = 15, .keyRight = 20, .top = 4, .bottom = 21, .keyColor = 14,
    .textLeft = 23, .textRight = 78, .textColor = 11,
    .moreLeft = 23, .moreRight = 53, .moreRow = 22,
    .lines = kNodelistLines, .lineCount = sizeof kNodelistLines / sizeof kNodelistLines[0]};

}  // namespace

void ShowBoxListHelp() {
  ShowHelpPage(kBoxListPage);
  WaitForAnyKey();
}

void ShowNodelistHelp() {
  ShowHelpPage(kNodelistPage);
  WaitForAnyKey();
}
