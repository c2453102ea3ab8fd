// Keyboard input: the typed-ahead queue (filled by the terminal), the scripted
// queue of the tests, and the reading operations built on them.
#include "console/key_source.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "console/console.h"
#include "console/cp437.h"
#include "console/messages.h"

namespace {

std::deque<KeyPair> typedAhead;
std::deque<KeyPair> scripted;
// The scan code ReadKey owes after it gave 0 for an extended key; -1 if none.
int pendingScan = -1;
// The signal the end of the run was asked for with; 0 while none was.
int endSignal = 0;

void ReportExhaustedScript() {
  std::fputs("no scripted key left\n", stderr);
  std::abort();
}

bool NoTerminalKeys(bool) { return false; }
void NoTerminalKeysToTake() {}

// A key taken from a queue; the end indication among them asks for the end.
KeyPair Taken(std::deque<KeyPair>& queue) {
  const KeyPair key = queue.front();
  queue.pop_front();
  if (IsEndKey(key)) RequestEnd(SIGTERM);
  return EndRequested() ? kEndKey : key;
}

// The next key: typed-ahead first, then the terminal (waiting) or the script;
// the end indication once the end of the run was asked for.
KeyPair TakeKey() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (EndRequested()) return kEndKey;
    if (typedAhead.empty()) {
      ReadTerminalKeysHook(true);
    } else {
      RefreshTerminalHook();
    }
    if (EndRequested()) return kEndKey;
    if (!typedAhead.empty()) return Taken(typedAhead);
    if (!scripted.empty()) return Taken(scripted);
    ScriptExhaustedHandler();
  }
  return EndRequested() ? kEndKey : Key(kKeyEsc);
}

void EraseTyped(int* length) {
  if (*length == 0) return;
  --*length;
  EraseGlyphBefore();
}

// How one line input treats what the shared rule leaves open.
struct LineRules {
  bool masked;                  // echo "*" for every character
  bool leftErases;              // Left erases like Backspace
  TypedCharacterFilter accepts;  // nullptr: every printable character
};

// Control codes never enter a typed line: they would reach a file.
bool IsControlCode(uint8_t character) { return character < 32 || character == 127; }

// True when one more echoed character keeps the line on its row: within
// columns 1-74 on the screen's last row, and never in the window's last cell.
bool RoomOnScreen() {
  if (ScreenCursorRow() == kScreenRows && ScreenCursorColumn() > kLastInputColumn) return false;
  return !CursorAtWindowEnd();
}

// The bell as text: byte 7 through the window, which rings and counts it.
void WriteBellCode() { WriteText("\a"); }

// Stores and echoes one typed character, or rings the bell when the rules
// refuse it or no room is left.
void TypeCharacter(uint8_t character, char* text, int capacity, int* length,
                   const LineRules& rules) {
  const bool accepted = !IsControlCode(character) &&
                        (rules.accepts == nullptr || rules.accepts(character));
  if (!accepted || *length >= capacity - 1 || !RoomOnScreen()) {
    WriteBellCode();
    return;
  }
  text[(*length)++] = static_cast<char>(character);
  WriteGlyph(rules.masked ? '*' : character);
}

void ReadTypedLine(char* text, int capacity, const LineRules& rules) {
  if (text == nullptr || capacity <= 0) return;
  int length = 0;
  for (;;) {
    const KeyPair key = ReadKeyPair();
    if (IsEndKey(key)) {
      length = 0;
      break;
    }
    if (key.character == 0) {
      if (rules.leftErases && key.scan == kScanLeft) EraseTyped(&length);
    } else if (key.character == kKeyEnter) {
      break;
    } else if (key.character == kKeyBackspace) {
      EraseTyped(&length);
    } else if (key.character == kKeyEsc) {
      while (length > 0) EraseTyped(&length);
    } else {
      TypeCharacter(key.character, text, capacity, &length, rules);
    }
  }
  text[length] = '\0';
}

}  // namespace

void (*ScriptExhaustedHandler)() = ReportExhaustedScript;
bool (*ReadTerminalKeysHook)(bool wait) = NoTerminalKeys;
void (*TakeAllTerminalKeysHook)() = NoTerminalKeysToTake;

void ScriptKeys(std::initializer_list<KeyPair> keys) {
  scripted.insert(scripted.end(), keys.begin(), keys.end());
}

void ScriptText(const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) scripted.push_back(Key(*p));
}

void ClearScriptedKeys() {
  scripted.clear();
  typedAhead.clear();
  pendingScan = -1;
  endSignal = 0;
}

void RequestEnd(int signalNumber) {
  if (endSignal == 0) endSignal = signalNumber != 0 ? signalNumber : SIGTERM;
  typedAhead.clear();
  pendingScan = -1;
}

bool EndRequested() { return endSignal != 0; }

int EndSignal() { return endSignal; }

size_t ScriptedKeysLeft() { return scripted.size(); }

void TypeAheadKeys(std::initializer_list<KeyPair> keys) {
  typedAhead.insert(typedAhead.end(), keys.begin(), keys.end());
}

int ReadKey() {
  if (EndRequested()) return kEndKey.character;
  if (pendingScan >= 0) {
    int scan = pendingScan;
    pendingScan = -1;
    return scan;
  }
  KeyPair key = TakeKey();
  if (key.character != 0) return key.character;
  pendingScan = key.scan;
  return 0;
}

KeyPair ReadKeyPair() {
  if (EndRequested()) return kEndKey;
  if (pendingScan >= 0) {
    KeyPair key = ScanKey(static_cast<uint8_t>(pendingScan));
    pendingScan = -1;
    return key;
  }
  return TakeKey();
}

bool KeyWaiting() {
  if (EndRequested() || pendingScan >= 0 || !typedAhead.empty()) return true;
  if (ReadTerminalKeysHook(false)) return EndRequested() || !typedAhead.empty();
  return !scripted.empty();
}

void FlushKeys() {
  pendingScan = -1;
  TakeAllTerminalKeysHook();
  typedAhead.clear();
}

bool IsWordCharacter(uint8_t character) { return character != ' '; }

void ReadLine(char* text, int capacity, TypedCharacterFilter accepts) {
  ReadTypedLine(text, capacity, LineRules{false, true, accepts});
}

void ReadStandardLine(char* text, int capacity, bool masked, TypedCharacterFilter accepts) {
  ReadTypedLine(text, capacity, LineRules{masked, false, accepts});
}

void ShowMessageAndWait(const char* format, const char* value) {
  const int callerColor = CurrentTextColor();
  SetTextColor(12);
  WriteText(format, value);
  WriteText("\r\n");
  WriteText("Weiter mit Taste...\r\n");
  ReadKeyPair();
  SetTextColor(callerColor);
}

void ShowTooManyEntries() {
  MoveCursor(1, kScreenRows);
  ShowMessageAndWait(Cp437Text(kTooManyEntries), "");
}
