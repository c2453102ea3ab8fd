// The ncursesw backend: shows the memory screen in the terminal's top-left
// 80x25 corner, reads the keyboard into the console's typed-ahead queue, and
// restores the terminal on every way out.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/terminal.h"
#include "console/terminal_keys.h"
#include "console/terminal_rows.h"

namespace {

bool started = false;    // between StartTerminal and EndProgram
bool suspended = false;  // a child process has the terminal
bool localeChosen = false;
bool utf8Locale = false;
ColorDepth depth = ColorDepth::kMonochrome;
SCREEN* terminalScreen = nullptr;

// What the terminal shows now, to send only what changed.
uint16_t shownCells[kScreenColumns * kScreenRows];
bool shownValid = false;
bool showingMessage = false;
int shownCursorRow = -1, shownCursorColumn = -1;
int shownFirstRow = 0;   // the memory screen's row (0-based) on the terminal's first
std::string shownTitle;  // the title last sent for row 1 on a 24-line terminal
bool titleSent = false;

// Set by the signal handlers; the key wait acts on them. SIGTERM and SIGHUP
// end the run as E does (the keyboard gives the end indication, the screens
// leave and the main menu saves); SIGINT and SIGQUIT end it at once, with
// nothing written.
volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t interruptSignal = 0;
// How long ncurses waits for the rest of an escape sequence (ncurses' own
// default of one second would make Esc feel dead).
constexpr int kEscapeDelayMilliseconds = 25;
// How long one wait for a key lasts before the signal flag is looked at.
constexpr int kKeyWaitMilliseconds = 150;

// A look for keys without waiting is made once per line of a search, so it
// must cost next to nothing: the keyboard is asked at most every few
// milliseconds (a system call costs more than reading a line), and ncurses
// (which also notices resizes) only when bytes came or a while has passed.
constexpr auto kKeyboardLookInterval = std::chrono::milliseconds(5);
constexpr auto kQuietLookInterval = std::chrono::milliseconds(100);
std::chrono::steady_clock::time_point lastKeyboardLook;
std::chrono::steady_clock::time_point lastFullLook;

void OnEndSignal(int signalNumber) { endSignal = signalNumber; }
void OnInterruptSignal(int signalNumber) { interruptSignal = signalNumber; }

// True when the keyboard has sent bytes that nobody has read yet.
bool InputPending() {
  struct pollfd input {};
  input.fd = STDIN_FILENO;
  input.events = POLLIN;
  return poll(&input, 1, 0) > 0;
}

// True when the terminal is gone (its other end closed): reads then only
// ever find the end of input. A hang-up the program never heard as SIGHUP
// (it went to a shell started from menu 4) shows this way.
bool TerminalHungUp() {
  struct pollfd input {};
  input.fd = STDIN_FILENO;
  input.events = POLLIN;
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void ChooseLocale() {
  if (localeChosen) return;
  localeChosen = true;
  std::setlocale(LC_ALL, "");
  // Numbers keep their C form whatever the user's language.
  std::setlocale(LC_NUMERIC, "C");
  const char* codeset = nl_langinfo(CODESET);
  utf8Locale = codeset != nullptr &&
               (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

// The screen fits from 24 lines on: on exactly 24 its first row (titles
// only) goes into the terminal's title instead.
bool ScreenFits() { return COLS >= kScreenColumns && LINES >= kScreenRows - 1; }

// Colour pair of a look. Eight colours use pairs 0-63 with pair 0 (the
// terminal's default pair) as light grey on black; sixteen use 1-128.
short PairOf(const CellLook& look) {
  if (depth == ColorDepth::kSixteenColors) {
    return static_cast<short>(1 + look.foreground + 16 * look.background);
  }
  return static_cast<short>((look.foreground ^ 7) + 8 * look.background);
}

void SetUpColors() {
  const char* noColor = std::getenv("NO_COLOR");
  if ((noColor != nullptr && noColor[0] != '\0') || !has_colors()) {
    depth = ColorDepth::kMonochrome;
    return;
  }
  start_color();
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    depth = ColorDepth::kSixteenColors;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    depth = ColorDepth::kEightColors;
  } else {
    depth = ColorDepth::kMonochrome;
    return;
  }
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int attribute = 0; attribute < 128; ++attribute) {
    CellLook look = LookOfAttribute(attribute, depth);
    short pair = PairOf(look);
    if (pair != 0) init_pair(pair, static_cast<short>(look.foreground), static_cast<short>(look.background));
  }
}

// The character a cell shows: the glyph itself in a UTF-8 locale, else the
// line-drawing set or plain ASCII. Blanks are plain spaces.
void MakeCharacter(uint8_t byte, cchar_t* out, attr_t attributes, short pair) {
  wchar_t text[2] = {L' ', L'\0'};
  if (byte == 0x00 || byte == 0xFF) {
    text[0] = L' ';
  } else if (utf8Locale) {
    text[0] = static_cast<wchar_t>(Cp437ToUnicode(byte));
  } else if (char key = Cp437LineDrawingKey(byte); key != 0) {
    chtype drawn = NCURSES_ACS(static_cast<unsigned char>(key));
    text[0] = static_cast<wchar_t>(drawn & A_CHARTEXT);
    attributes |= drawn & (A_ATTRIBUTES & ~A_COLOR);
  } else {
    text[0] = static_cast<wchar_t>(Cp437AsciiFallback(byte));
  }
  setcchar(out, text, attributes, pair, nullptr);
}

// The ncurses character that shows a cell of the memory screen.
void DrawCell(uint16_t cell, cchar_t* out) {
  CellLook look = LookOfAttribute(cell >> 8, depth);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  short pair = depth == ColorDepth::kMonochrome ? 0 : PairOf(look);
  MakeCharacter(static_cast<uint8_t>(cell & 0xFF), out, attributes, pair);
}

// Draws a row of the memory screen on the terminal's line; without UTF-8
// the umlauts take two letters (LayOutPlainRow).
void DrawRow(int line, const uint16_t* cells) {
  uint16_t plain[kScreenColumns];
  int columnOf[kScreenColumns];
  if (!utf8Locale) {
    LayOutPlainRow(cells, plain, columnOf);
    cells = plain;
  }
  cchar_t drawn[kScreenColumns];
  for (int column = 0; column < kScreenColumns; ++column) DrawCell(cells[column], &drawn[column]);
  mvwadd_wchnstr(stdscr, line, 0, drawn, kScreenColumns);
}

// The terminal column where a cell of a memory screen row shows.
int ShownColumn(const uint16_t* cells, int column) {
  if (utf8Locale) return column;
  uint16_t plain[kScreenColumns];
  int columnOf[kScreenColumns];
  LayOutPlainRow(cells, plain, columnOf);
  return columnOf[column] < kScreenColumns ? columnOf[column] : kScreenColumns - 1;
}

// Writes bytes straight to the terminal (after ncurses has sent its own).
void WriteToTerminal(const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t got = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;  // a terminal that takes no title is no failure
    written += static_cast<size_t>(got);
  }
}

// On 24 lines the memory screen's first row goes into the terminal's title,
// where the terminal takes one (terminfo's status line, or xterm's sequence).
void ShowTitle(const uint16_t* cells) {
  const std::string title = TitleText(cells, utf8Locale);
  if (titleSent && title == shownTitle) return;
  shownTitle = title;
  titleSent = true;
  // tigetstr gives (char*)-1 for a name that is no string capability.
  const auto usable = [](const char* capability) {
    return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
  };
  std::string toStatusLine;
  const char* fromStatusLine = nullptr;
  if (tigetflag(const_cast<char*>("hs")) > 0) {
    const char* start = tigetstr(const_cast<char*>("tsl"));
    const char* end = tigetstr(const_cast<char*>("fsl"));
    if (usable(start)) {
      const char* expanded = tiparm(start, 0);  // the status line's column 0
      if (expanded != nullptr) toStatusLine = expanded;
    }
    if (usable(end)) fromStatusLine = end;
  }
  const char* term = std::getenv("TERM");
  WriteToTerminal(
      TitleSequence(term != nullptr ? term : "", toStatusLine.c_str(), fromStatusLine, title));
}

// Splits text into lines of at most width bytes, breaking at blanks where it can.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t position = 0;
  while (position < text.size()) {
    size_t end = text.find(' ', position);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(position, end - position);
    position = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (static_cast<int>(line.size()) > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ShowTooSmallMessage() {
  werase(stdscr);
  const std::string message = utf8Locale ? TooSmallMessage(COLS, LINES)
                                         : Cp437PlainText(TooSmallMessage(COLS, LINES));
  std::vector<std::string> lines = WrapWords(message, COLS > 0 ? COLS : 1);
  for (int row = 0; row < static_cast<int>(lines.size()) && row < LINES; ++row) {
    for (int column = 0; column < static_cast<int>(lines[row].size()); ++column) {
      cchar_t drawn;
      DrawCell(MakeCell(static_cast<uint8_t>(lines[row][column]), 0x07), &drawn);
      mvwadd_wchnstr(stdscr, row, column, &drawn, 1);
    }
  }
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  showingMessage = true;
  shownValid = false;
}

void ShowScreen() {
  const int firstRow = FirstShownRow(LINES);
  if (showingMessage || firstRow != shownFirstRow) {
    werase(stdscr);
    curs_set(1);
    showingMessage = false;
    shownValid = false;
    shownFirstRow = firstRow;
  }
  bool changed = false;
  bool titleChanged = false;
  for (int row = 0; row < kScreenRows; ++row) {
    const uint16_t* cells = &ScreenCells[row * kScreenColumns];
    uint16_t* shown = &shownCells[row * kScreenColumns];
    if (shownValid && std::memcmp(cells, shown, sizeof(uint16_t) * kScreenColumns) == 0) continue;
    if (row >= firstRow) DrawRow(row - firstRow, cells);
    if (row < firstRow) titleChanged = true;
    std::memcpy(shown, cells, sizeof(uint16_t) * kScreenColumns);
    changed = true;
  }
  shownValid = true;
  // A cursor on the row left out stands at the top.
  const int cursorRow = ScreenCursorRow() - 1 < firstRow ? 0 : ScreenCursorRow() - 1 - firstRow;
  const int cursorColumn =
      ShownColumn(&ScreenCells[(cursorRow + firstRow) * kScreenColumns], ScreenCursorColumn() - 1);
  if (changed || cursorRow != shownCursorRow || cursorColumn != shownCursorColumn) {
    shownCursorRow = cursorRow;
    shownCursorColumn = cursorColumn;
    wmove(stdscr, cursorRow, cursorColumn);
    wnoutrefresh(stdscr);
    doupdate();
  }
  if (firstRow > 0 && (titleChanged || !titleSent)) ShowTitle(&ScreenCells[0]);
}

// After a resize everything is drawn anew, at the new size.
void ForgetShownScreen() {
  shownValid = false;
  titleSent = false;
  shownCursorRow = shownCursorColumn = -1;
  showingMessage = true;  // makes ShowScreen clear the old picture first
}

// Acts on a signal that came: an interrupt ends the program here, between
// two reads of the keyboard, where nothing is being written; an end signal
// becomes the keyboard's end indication.
void ActOnSignals() {
  if (interruptSignal != 0) EndProgram(128 + interruptSignal);
  if (endSignal != 0) RequestEnd(endSignal);
}

void InstallHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
  sigaction(signalNumber, &action, nullptr);
}

void InstallSignalHandlers() {
  InstallHandler(SIGTERM, OnEndSignal);
  InstallHandler(SIGHUP, OnEndSignal);
  InstallHandler(SIGINT, OnInterruptSignal);
  InstallHandler(SIGQUIT, OnInterruptSignal);
}

// Leaves full-screen mode if a way out skips EndProgram.
void RestoreAtExit() {
  if (started && !suspended) endwin();
}

// Stands for a key code among the characters after ESC: never part of a key.
constexpr char32_t kKeyCodeAfterEscape = 0xFFFF;

// Queues a key, unless the screen cannot be seen: keys typed then would act
// blindly and are dropped.
void QueueKey(KeyPair key, bool* gotKey) {
  if (!ScreenFits()) return;
  TypeAheadKeys({key});
  *gotKey = true;
}

// ncurses gave ESC: what followed it within the escape delay (already in
// ncurses' buffer, or arriving a byte at a time) is read up to the end of the
// sequence, and the whole stands for one key or none (MapEscapeSequence), so
// an undecoded sequence never arrives as Esc and characters. A second ESC
// ends the first (Esc pressed twice) and starts anew.
void ReadAfterEscape(bool* gotKey) {
  for (bool anotherEscape = true; anotherEscape;) {
    anotherEscape = false;
    std::u32string after;
    while (EscapeSequenceOpen(after)) {
      // ncurses waited the escape delay before it gave ESC: the first byte
      // after it is there already or not at all.
      wtimeout(stdscr, after.empty() ? 0 : kEscapeDelayMilliseconds);
      wint_t code = 0;
      const int status = wget_wch(stdscr, &code);
      if (status == ERR) break;
      if (status == KEY_CODE_YES) {
        if (code == KEY_RESIZE) {
          ForgetShownScreen();
          RefreshTerminal();
        }
        after += kKeyCodeAfterEscape;
        break;
      }
      if (code == kKeyEsc) {
        anotherEscape = true;
        break;
      }
      after += static_cast<char32_t>(code);
    }
    KeyPair key{};
    if (MapEscapeSequence(after, &key)) QueueKey(key, gotKey);
  }
}

// Takes one input from ncurses (waiting up to timeout ms; 0 = just look).
// True when there was an input; resizes are handled here.
bool ReadOneInput(int timeout, bool* gotKey) {
  wtimeout(stdscr, timeout);
  wint_t code = 0;
  int status = wget_wch(stdscr, &code);
  if (status == ERR) return false;
  if (status == KEY_CODE_YES && code == KEY_RESIZE) {
    ForgetShownScreen();
    RefreshTerminal();
    return true;
  }
  if (status != KEY_CODE_YES && code == kKeyEsc) {
    ReadAfterEscape(gotKey);
    return true;
  }
  KeyPair key{};
  if (MapTerminalKey(status == KEY_CODE_YES, static_cast<unsigned>(code), &key)) {
    QueueKey(key, gotKey);
  }
  return true;
}

// Makes every key work whatever the TERM entry lists.
void RegisterKnownSequences() {
  for (const TerminalSequence& sequence : KnownKeySequences()) {
    define_key(sequence.text, sequence.keyCode);
  }
}

// Prints text on a standard stream and flushes it. An error is not looked at:
// this output goes to the user's terminal as FLOX leaves it or the screen
// makes way for a shell, and nowhere is left to report a failure.
void PrintAndFlush(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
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

// Sounds the terminal's bell while full-screen mode is active.
void RingTerminalBell() {
  if (TerminalActive()) beep();
}

// Brings the terminal up to date and moves the keys it has into the
// keyboard's typed-ahead queue, waiting for at least one when wait is set.
// The wait ends without a key when the run is to end (SIGTERM, SIGHUP, a
// terminal that went away); SIGINT and SIGQUIT end the program here. False
// when the backend does not run.
bool ReadTerminalKeys(bool wait) {
  if (!started) return false;
  if (suspended) ResumeTerminal();
  ActOnSignals();
  RefreshTerminal();
  bool gotKey = false;
  const auto now = std::chrono::steady_clock::now();
  if (wait) {
    while (!gotKey && !EndRequested()) {
      if (!ReadOneInput(kKeyWaitMilliseconds, &gotKey) && TerminalHungUp()) {
        RequestEnd(SIGHUP);
      }
      ActOnSignals();
    }
    if (EndRequested()) return true;
  } else if (now - lastKeyboardLook < kKeyboardLookInterval) {
    return true;
  } else {
    lastKeyboardLook = now;
    if (!InputPending() && now - lastFullLook < kQuietLookInterval) return true;
  }
  // Take everything else typed, so that ncurses holds nothing back that the
  // quick look above could miss.
  while (!EndRequested() && ReadOneInput(0, &gotKey)) ActOnSignals();
  lastFullLook = std::chrono::steady_clock::now();
  ActOnSignals();
  return true;
}

// The same without waiting, but sure to take everything the keyboard has sent.
void TakeAllTerminalKeys() {
  lastKeyboardLook = lastFullLook = std::chrono::steady_clock::time_point();
  ReadTerminalKeys(false);
}

}  // namespace

void StartTerminal() {
  if (started) return;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    // Nothing was shown yet, so there is no screen to leave behind.
    PrintAndFlush(stderr, "FLOX braucht ein Terminal (Standardeingabe und -ausgabe).\n");
    std::exit(1);
  }
  ChooseLocale();
  terminalScreen = newterm(nullptr, stdout, stdin);
  if (terminalScreen == nullptr) {
    const char* name = std::getenv("TERM");
    std::fprintf(stderr, "FLOX kann das Terminal \"%s\" nicht benutzen.\n", name ? name : "");
    std::exit(1);
  }
  set_term(terminalScreen);
  raw();  // Ctrl-C, Ctrl-Z and Ctrl-S are ordinary keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMilliseconds);  // Esc acts at once
  RegisterKnownSequences();
  SetUpColors();
  InstallSignalHandlers();
  std::atexit(RestoreAtExit);
  RefreshTerminalHook = RefreshTerminal;
  RingTerminalBellHook = RingTerminalBell;
  ReadTerminalKeysHook = ReadTerminalKeys;
  TakeAllTerminalKeysHook = TakeAllTerminalKeys;
  started = true;
  suspended = false;
  ForgetShownScreen();
  RefreshTerminal();
}

bool TerminalActive() { return started && !suspended; }

bool TerminalIsMonochrome() {
  if (started) return depth == ColorDepth::kMonochrome;
  const char* noColor = std::getenv("NO_COLOR");
  return noColor != nullptr && noColor[0] != '\0';
}

void RefreshTerminal() {
  if (!TerminalActive()) return;
  if (ScreenFits()) {
    ShowScreen();
  } else if (!showingMessage || !shownValid) {
    ShowTooSmallMessage();
    shownValid = true;  // the message for this size stands
  }
}

void SuspendTerminal() {
  if (!TerminalActive()) return;
  RefreshTerminal();
  def_prog_mode();
  endwin();
  suspended = true;
  // Leaving full-screen mode shows the terminal's normal screen; the screen
  // the child starts under stays in view above it, as it did on the PC.
  PrintAndFlush(stdout, FinalScreenText(utf8Locale));
}

void ResumeTerminal() {
  if (!started || !suspended) return;
  reset_prog_mode();
  suspended = false;
  // The terminal may have changed size while the child had it.
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  ForgetShownScreen();
  RefreshTerminal();
}

std::string TooSmallMessage(int columns, int rows) {
  return Utf8ToCp437("Bitte das Terminal auf mindestens 80x24 Zeichen vergrößern (jetzt ") +
         std::to_string(columns) + "x" + std::to_string(rows) + ").";
}

std::string FinalScreenText(bool utf8) {
  std::string text;
  for (int row = 1; row <= ScreenCursorRow(); ++row) {
    std::string line;
    size_t kept = 0;  // length up to the last cell that is not blank
    for (int column = 1; column <= kScreenColumns; ++column) {
      uint8_t byte = ScreenChar(row, column);
      if (byte == 0x00 || byte == 0xFF || byte == ' ') {
        line += ' ';
        continue;
      }
      if (utf8) {
        AppendUtf8(Cp437ToUnicode(byte), &line);
      } else {
        line += Cp437AsciiSpelling(byte);
      }
      kept = line.size();
    }
    line.resize(kept);
    text += line;
    text += '\n';
  }
  return text;
}

void EndProgram(int exitCode) {
  if (started && !suspended) endwin();
  started = false;
  suspended = false;
  ChooseLocale();
  PrintAndFlush(stdout, FinalScreenText(utf8Locale));
  std::exit(exitCode);
}
