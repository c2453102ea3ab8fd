// The request list's help page with and without OUTBOUND: the outbound's one
// priority per node is said below the N key, and what deleting the poll does
// below the Entf key, within the page's rows.
#include "screens/request_help.h"

#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "console/console.h"
#include "console/cp437.h"

namespace {

// Columns 13-78 of a screen row (the key and text columns of the page).
std::string PageRow(int row) { return ScreenRowText(row).substr(12, 66); }

// A page row as key (6 columns and two blanks) and text, filled with blanks.
std::string KeyAndText(const std::string& key, const char* text) {
  std::string row = key;
  row.resize(8, ' ');
  row += Cp437Text(text);
  row.resize(66, ' ');
  return row;
}

TEST(RequestListHelpTest, OutboundLineBelowThePriorityKey) {
  struct Case {
    const char* outbound;
    std::string rows[4];  // screen rows 17 to 20
    std::string belowRemove;  // screen row 14
  };
  const Case cases[] = {
      {"OUTB",
       {KeyAndText("N", "Priorität ändern"),
        KeyAndText("", "im Outbound: je Node eine Priorität, die höchste"),
        KeyAndText("P", "Paßwort setzen/löschen"), KeyAndText("Esc", "zurück zum Hauptmenü")},
       KeyAndText("", "im Outbound: ohne Poll kein Anruf für Normal-Requests")},
      {"",
       {KeyAndText("N", "Priorität ändern"), KeyAndText("P", "Paßwort setzen/löschen"),
        KeyAndText("Esc", "zurück zum Hauptmenü"), KeyAndText("", "")},
       KeyAndText("", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outbound);
    ResetConsole();
    OutboundDirectory = c.outbound;
    ShowRequestListHelp();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PageRow(17 + i), c.rows[i]) << 17 + i;
    EXPECT_EQ(PageRow(12), KeyAndText("Entf", "Cursorzeile 0:     Poll-Eintrag löschen"));
    EXPECT_EQ(PageRow(14), c.belowRemove);
    EXPECT_EQ(ScreenAttribute(18, 21), 0x30);  // black on cyan, as every text
    EXPECT_EQ(ScreenRowText(3).substr(12, 13), "F1      Hilfe");
    EXPECT_EQ(ScreenRowText(23).substr(20, 30), "Weiter mit beliebiger Taste...");
  }
  OutboundDirectory.clear();
}

}  // namespace
