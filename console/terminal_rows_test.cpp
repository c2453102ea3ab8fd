// The rows a terminal shows, the title taken from row 1, and rows as a
// terminal without UTF-8 shows them.
#include "console/terminal_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

// A row of kScreenColumns cells: the UTF-8 text in the attribute, then blanks
// in the attribute filler.
std::vector<uint16_t> Row(const char* utf8, uint8_t attribute = 0x07, uint8_t filler = 0x07) {
  const std::string text = Utf8ToCp437(utf8);
  std::vector<uint16_t> cells(kScreenColumns, MakeCell(' ', filler));
  for (size_t i = 0; i < text.size() && i < cells.size(); ++i) {
    cells[i] = MakeCell(static_cast<uint8_t>(text[i]), attribute);
  }
  return cells;
}

std::string TextOf(const uint16_t* cells) {
  std::string text;
  for (int i = 0; i < kScreenColumns; ++i) text += static_cast<char>(cells[i] & 0xFF);
  return text;
}

TEST(TerminalRowsTest, TwentyFourLinesShowRowsTwoToTwentyFive) {
  EXPECT_EQ(FirstShownRow(24), 1);
  EXPECT_EQ(FirstShownRow(25), 0);
  EXPECT_EQ(FirstShownRow(60), 0);
}

TEST(TerminalRowsTest, PlainRowsSpellUmlautsAndKeepTheColumnsAfterThem) {
  const struct {
    const char* utf8;
    const char* shown;  // the row's start as shown
    int column;         // where the cell at column 79 (0-based) of the text shows
    const char* trace;
  } cases[] = {
      // The letter added takes a blank of the run after the word.
      {"1) Zieladresse ändern", "1) Zieladresse aendern ", 79, "menu"},
      // Two umlauts, the number at column 75 stays there.
      {"                    Für Hilfe <F1> drücken                                 123",
       "                    Fuer Hilfe <F1> druecken                               123", 79,
       "status row"},
      // A single blank between words is kept; the run after them gives way.
      {"Hinzufügen: abc", "Hinzufuegen: abc ", 79, "prompt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace);
    const std::vector<uint16_t> cells = Row(c.utf8);
    uint16_t out[kScreenColumns];
    int columnOf[kScreenColumns];
    LayOutPlainRow(cells.data(), out, columnOf);
    const std::string shown = TextOf(out);
    EXPECT_EQ(shown.substr(0, std::string(c.shown).size()), c.shown);
    EXPECT_EQ(columnOf[kScreenColumns - 1], c.column);
    // Every later column of a laid-out row is the text's own.
    for (int i = 60; i < kScreenColumns; ++i) EXPECT_EQ(out[i], cells[i]) << i;
  }
}

TEST(TerminalRowsTest, PlainRowsMoveTheCursorColumnWithTheText) {
  // "Hinzufügen: ab" with the cursor after b (column 14, 0-based): shown one
  // column further right, where the blank after "ab" stands.
  const std::vector<uint16_t> cells = Row("Hinzufügen: ab");
  uint16_t out[kScreenColumns];
  int columnOf[kScreenColumns];
  LayOutPlainRow(cells.data(), out, columnOf);
  EXPECT_EQ(columnOf[0], 0);
  EXPECT_EQ(columnOf[6], 6);    // ü
  EXPECT_EQ(columnOf[7], 8);    // g
  EXPECT_EQ(columnOf[13], 14);  // b
  EXPECT_EQ(columnOf[14], 15);  // the cursor's blank
  EXPECT_EQ(columnOf[16], 16);  // the blank after it gave way
  EXPECT_EQ(TextOf(out).substr(0, 17), "Hinzufuegen: ab  ");
}

TEST(TerminalRowsTest, PlainRowsKeepAttributesAndCutWhatFindsNoRoom) {
  // A bar in reverse colours ending in blanks of its own colour, then black:
  // the letter added takes a blank of the bar, the black part stays put.
  std::vector<uint16_t> cells = Row("", 0x07, 0x07);
  const std::string bar = Utf8ToCp437("Löschen  ");
  for (size_t i = 0; i < bar.size(); ++i) cells[i] = MakeCell(static_cast<uint8_t>(bar[i]), 0x70);
  uint16_t out[kScreenColumns];
  int columnOf[kScreenColumns];
  LayOutPlainRow(cells.data(), out, columnOf);
  EXPECT_EQ(TextOf(out).substr(0, 10), "Loeschen  ");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i] >> 8, 0x70) << i;
  EXPECT_EQ(out[9] >> 8, 0x07);

  // A full row of umlauts: no blank gives way, the end is cut.
  std::vector<uint16_t> full(kScreenColumns, MakeCell(0x84, 0x1E));
  LayOutPlainRow(full.data(), out, columnOf);
  std::string spelt;
  for (int i = 0; i < 40; ++i) spelt += "ae";
  EXPECT_EQ(TextOf(out), spelt);
  EXPECT_EQ(columnOf[39], 78);
  EXPECT_EQ(columnOf[40], kScreenColumns);
  EXPECT_EQ(out[79], MakeCell('e', 0x1E));

  // Line drawing stays a CP437 byte for the terminal's line-drawing set.
  const std::vector<uint16_t> box = Row("┌─┐");
  LayOutPlainRow(box.data(), out, columnOf);
  EXPECT_EQ(out[0], box[0]);
  EXPECT_EQ(out[1], box[1]);
}

TEST(TerminalRowsTest, TitleIsTheRowsTextWithoutControlCodes) {
  const struct {
    std::vector<uint16_t> cells;
    bool utf8;
    std::string title;
  } cases[] = {
      {Row("Zieladresse: 2:2490/100  ALLFILES.TXT                                      0"), true,
       "Zieladresse: 2:2490/100  ALLFILES.TXT  0"},
      {Row("   Fido-Adressen, Boxnamen und Filelisten        Zieladresse: 2:2490/100"), true,
       "Fido-Adressen, Boxnamen und Filelisten  Zieladresse: 2:2490/100"},
      {Row("Größe ändern"), true, "Größe ändern"},
      {Row("Größe ändern"), false, "Groesse aendern"},
      {Row("\x1b]0;evil\x07 ¢"), true, "←]0;evil• ¢"},  // control bytes as glyphs
      {Row("\x1b]0;evil\x07"), false, "<]0;evil*"},
      {Row(""), true, "FLOX"},  // the main menu, the address screen's first list
      {Row("E I N T R Ä G E   I M   Q U E U E"), false, "E I N T R Ae G E  I M  Q U E U E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string title = TitleText(c.cells.data(), c.utf8);
    EXPECT_EQ(title, c.title);
    for (char byte : title) {
      const auto u = static_cast<unsigned char>(byte);
      EXPECT_FALSE(u < 0x20 || u == 0x7F) << int(u);
    }
  }
}

TEST(TerminalRowsTest, TitleSequenceByTerminal) {
  const struct {
    const char* term;
    const char* toStatusLine;
    const char* fromStatusLine;
    std::string sequence;
  } cases[] = {
      {"xterm-256color", nullptr, nullptr, "\x1b]2;T\x07"},
      {"xterm", "", "", "\x1b]2;T\x07"},
      {"screen", nullptr, nullptr, "\x1b]2;T\x07"},
      {"screen-256color", nullptr, nullptr, "\x1b]2;T\x07"},
      {"tmux-256color", "\x1b]0;", "\x07", "\x1b]0;T\x07"},  // terminfo's own strings
      {"rxvt-unicode", nullptr, nullptr, "\x1b]2;T\x07"},
      {"putty", nullptr, nullptr, "\x1b]2;T\x07"},
      {"sun", "\x1b]l", "\x1b\\", "\x1b]lT\x1b\\"},
      {"linux", nullptr, nullptr, ""},
      {"vt100", nullptr, nullptr, ""},
      {"dumb", nullptr, nullptr, ""},
      {"", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(TitleSequence(c.term, c.toStatusLine, c.fromStatusLine, "T"), c.sequence);
  }
}

}  // namespace
