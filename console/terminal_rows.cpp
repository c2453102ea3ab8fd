// Which rows a terminal shows, the title row, and rows in plain ASCII.
#include "console/terminal_rows.h"

#include "console/cp437.h"

namespace {

bool IsBlank(uint16_t cell) {
  const uint8_t byte = cell & 0xFF;
  return byte == ' ' || byte == 0x00 || byte == 0xFF;
}

// True when cell i is a blank that a letter added before it may take: the
// row's last cell, or one followed by a blank of the same attribute.
bool GivesWay(const uint16_t* cells, int i) {
  if (!IsBlank(cells[i])) return false;
  if (i + 1 == kScreenColumns) return true;
  return IsBlank(cells[i + 1]) && (cells[i + 1] >> 8) == (cells[i] >> 8);
}

void AppendUtf8(char32_t codePoint, std::string* out) {
  if (codePoint < 0x80) {
    *out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out += static_cast<char>(0xC0 | (codePoint >> 6));
    *out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | (codePoint >> 12));
    *out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Names of terminals that take xterm's title sequence (a TERM that begins
// with one of them: xterm-256color, screen.xterm, tmux-256color, ...).
constexpr std::string_view kXtermLikeNames[] = {"xterm",   "rxvt",  "urxvt",     "screen",
                                                "tmux",    "putty", "gnome",     "konsole",
                                                "vte",     "kitty", "alacritty", "foot"};

}  // namespace

int FirstShownRow(int lines) { return lines == kScreenRows - 1 ? 1 : 0; }

void LayOutPlainRow(const uint16_t* cells, uint16_t* out, int* columnOf) {
  int column = 0;
  int owed = 0;  // letters added that no blank has made room for yet
  for (int i = 0; i < kScreenColumns; ++i) {
    if (owed > 0 && GivesWay(cells, i)) {
      --owed;
      columnOf[i] = column < kScreenColumns ? column : kScreenColumns;
      continue;
    }
    columnOf[i] = column < kScreenColumns ? column : kScreenColumns;
    const std::string_view spelling = Cp437AsciiSpelling(static_cast<uint8_t>(cells[i] & 0xFF));
    if (spelling.size() == 1) {
      if (column < kScreenColumns) out[column] = cells[i];
      ++column;
      continue;
    }
    for (char letter : spelling) {
      if (column < kScreenColumns) out[column] = MakeCell(static_cast<uint8_t>(letter), cells[i] >> 8);
      ++column;
    }
    owed += static_cast<int>(spelling.size()) - 1;
  }
  // Every letter added moved the end of the row by one and every blank given
  // way moved it back, so all kScreenColumns cells of out are written.
}

std::string TitleText(const uint16_t* cells, bool utf8) {
  int first = 0, last = kScreenColumns - 1;
  while (first <= last && IsBlank(cells[first])) ++first;
  while (last >= first && IsBlank(cells[last])) --last;
  std::string title;
  int blanks = 0;
  for (int i = first; i <= last; ++i) {
    if (IsBlank(cells[i])) {
      if (++blanks <= 2) title += ' ';
      continue;
    }
    blanks = 0;
    const uint8_t byte = cells[i] & 0xFF;
    if (utf8) {
      AppendUtf8(Cp437ToUnicode(byte), &title);
    } else {
      title += Cp437AsciiSpelling(byte);
    }
  }
  return title.empty() ? std::string("FLOX") : title;
}

bool XtermLikeTerminal(std::string_view term) {
  for (std::string_view name : kXtermLikeNames) {
    if (term.substr(0, name.size()) == name) return true;
  }
  return false;
}

std::string TitleSequence(std::string_view term, const char* toStatusLine,
                          const char* fromStatusLine, std::string_view title) {
  if (toStatusLine != nullptr && toStatusLine[0] != '\0') {
    return std::string(toStatusLine) + std::string(title) + (fromStatusLine ? fromStatusLine : "");
  }
  if (XtermLikeTerminal(term)) return "\x1b]2;" + std::string(title) + "\x07";
  return std::string();
}
