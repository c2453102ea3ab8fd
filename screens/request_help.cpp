// The help pages of the request screen's FileView and ListView.
#include "screens/request_help.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "common/globals.h"
#include "queue/queue.h"
#include "screens/help_page.h"

namespace {

// The FileView's keys; the arrows are the CP437 glyphs 0x19 and 0x18.
const HelpLine kFileListLines[] = {
    {"F1", "Hilfe"},
    {"Enter", "File auswählen"},
    {"Pos1", "zurück zum Anfang der Fileliste"},
    {"Ende", "zum Ende der Fileliste"},
    {"↓", "eine Zeile vor"},
    {"↑", "eine Zeile zurück"},
    {"Bild↓", "eine Bildschirmseite vor"},
    {"Bild↑", "eine Bildschirmseite zurück"},
    {"F,S", "Suchen nach Text"},
    {"F3", "weiter suchen"},
    {"F6", "auf Requestbildschirm umschalten"},
    {"Esc", "zurück zum Hauptmenü"},
};

const HelpLine kRequestListLines[] = {
    {"F1", "Hilfe"},
    {"↓", "Cursor eine Zeile vor"},
    {"↑", "Cursor eine Zeile zurück"},
    {"", ""},
    {"F6", "auf Filelistenbildschirm umschalten"},
    {"", ""},
    {"Einf", "Cursorzeile 0:     Poll-Eintrag erzeugen"},
    {"", "ab Cursorzeile 1:  Requesteintrag erzeugen"},
    {"", ""},
    {"Entf", "Cursorzeile 0:     Poll-Eintrag löschen"},
    {"", "ab Cursorzeile 1:  Requesteintrag löschen"},
    {"", ""},
    {"Pos1", "zum 1. Requesteintrag"},
    {"Ende", "zum Ende der Liste"},
    {"N", "Priorität ändern"},
    {"P", "Paßwort setzen/löschen"},
    {"Esc", "zurück zum Hauptmenü"},
};

// With OUTBOUND set, below the N key: the outbound keeps one priority per
// node, the strongest of the poll and the requests.
const HelpLine kOutboundPriorityLine = {"", "im Outbound: je Node eine Priorität, die höchste"};
// With OUTBOUND set, in the empty row below the Entf key: the poll is the
// node's call; without it Normal requests wait for the next session.
const HelpLine kOutboundPollLine = {"", "im Outbound: ohne Poll kein Anruf für Normal-Requests"};

const HelpPage kFileListPage = {
    .background = 4,
    .keyLeft = 15, .keyRight = 20, .top = 5, .bottom = 20, .keyColor = 14,
    .textLeft = 23, .textRight = 78, .textColor = 11,
    .moreLeft = 23, .moreRight = 53, .moreRow = 23,
    .lines = kFileListLines, .lineCount = sizeof kFileListLines / sizeof kFileListLines[0]};

const HelpPage kRequestListPage = {
    .background = 3,
    .keyLeft = 13, .keyRight = 18, .top = 3, .bottom = 20, .keyColor = 15,
    .textLeft = 21, .textRight = 78, .textColor = 0,
    .moreLeft = 21, .moreRight = 51, .moreRow = 23,
    .lines = kRequestListLines,
    .lineCount = sizeof kRequestListLines / sizeof kRequestListLines[0]};

// With INBOUND set, below F6: F9 takes a newer list from the inbound.
const HelpLine kInboundLine = {"F9", "neuere Fileliste aus dem Inbound"};

// The line of lines whose key is key; lines.end() when there is none.
std::vector<HelpLine>::iterator LineOfKey(std::vector<HelpLine>& lines, std::string_view key) {
  return std::find_if(lines.begin(), lines.end(),
                      [key](const HelpLine& line) { return std::string_view(line.key) == key; });
}

// The line after the one of key (the end when key has none).
std::vector<HelpLine>::iterator AfterKey(std::vector<HelpLine>& lines, std::string_view key) {
  auto at = LineOfKey(lines, key);
  return at == lines.end() ? at : at + 1;
}

// Shows page with lines in place of its own.
void ShowPageWith(HelpPage page, const std::vector<HelpLine>& lines) {
  page.lines = lines.data();
  page.lineCount = int(lines.size());
  ShowHelpPage(page);
}

}  // namespace

void ShowFileListHelp() {
  if (InboundDirectory.empty()) return ShowHelpPage(kFileListPage);
  std::vector<HelpLine> lines(std::begin(kFileListLines), std::end(kFileListLines));
  lines.insert(AfterKey(lines, "F6"), kInboundLine);
  ShowPageWith(kFileListPage, lines);
}

void ShowRequestListHelp() {
  if (ActiveQueueFormat() != QueueFormat::kOutbound) return ShowHelpPage(kRequestListPage);
  std::vector<HelpLine> lines(std::begin(kRequestListLines), std::end(kRequestListLines));
  auto remove = LineOfKey(lines, "Entf");
  if (lines.end() - remove > 2) remove[2] = kOutboundPollLine;
  lines.insert(AfterKey(lines, "N"), kOutboundPriorityLine);
  ShowPageWith(kRequestListPage, lines);
}
