// Menu key 2: the request screen. A FileView over the chosen filelist, where
// Enter takes the file of the current line, and a ListView over the
// RequestList, where priorities, passwords and the poll entry are set; F6
// switches between them. The node's queue entry file is read on entry and
// written back (or removed) on Esc.
#include "screens/request_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/globals.h"
#include "common/text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/key_wait.h"
#include "filelist/file_list_choice.h"
#include "filelist/file_list_index.h"
#include "filelist/file_list_search.h"
#include "queue/queue.h"
#include "queue/request_list.h"
#include "queue/request_row.h"
#include "screens/inbound_screen.h"
#include "screens/request_help.h"
#include "screens/request_list_edit.h"
#include "screens/request_window.h"
#include "screens/text_window.h"
#include "screens/view_renderers.h"
#include "screens/window_place.h"

char FileSearchText[81];
bool FileSearchFlag;
int32_t FileSearchHit;
uint8_t PollRowAttribute = 0x3C;

namespace {

constexpr uint8_t kFileViewPromptAttribute = 0x4E;
constexpr uint8_t kListViewPromptAttribute = 0x1E;
constexpr int kLastListRow = kRequestRows - 1;  // 22
constexpr int kSearchCapacity = 81;             // 80 characters
constexpr int kTypedLineCapacity = 161;         // 160 characters

struct ScreenState {
  int32_t currentLine;   // -1 ends the key loop
  bool loaded;           // the TextWindow holds the lines from loadedTop on
  int32_t loadedTop;
  bool listShown;        // the ListView is the one on the screen
  char selectedFile[13];
};
ScreenState state;

// The last line of the filelist that the index covers.
int32_t LastFileListLine() { return FileListIndex.pages.LastLine; }

// Keeps a search's result as the last hit and moves the current line there:
// a hit after the last line, which the window cannot show, counts as no hit (0).
void GoToFileSearchHit(int32_t hit) {
  if (hit < 0 || hit > LastFileListLine()) hit = 0;
  FileSearchHit = hit;
  state.currentLine = hit;
}

void BlankRows() {
  BlankTextWindow();
  for (int r = 0; r < kRequestRows; ++r) {
    std::memset(RequestList[r], ' ', 80);
    RequestList[r][80] = '\0';
  }
}

void EnterScreen() {
  BlankRows();
  SetFullScreenWindow();
  MoveCursor(1, 25);
  RequestCount = static_cast<int16_t>(std::clamp(ReadQueueEntry(), 0, kMaxRequests));
  state.currentLine = 0;
  state.loaded = false;
  state.loadedTop = 0;
  state.listShown = false;
  state.selectedFile[0] = '\0';
  FileSearchHit = 0;
  ListViewCursorRow = 1;
}

// Places the window, reloads the TextWindow when its top moved, and draws
// both views; shows the one the user sees.
void DrawPass() {
  MoveCursor(1, 25);
  const WindowPlace place = PlaceWindow(LastFileListLine(), state.currentLine);
  FileViewCursorRow = place.row;
  if (!state.loaded || place.top != state.loadedTop) {
    LoadTextWindow(place.top);
    state.loaded = true;
    state.loadedTop = place.top;
  }
  char fileTitle[81];
  char listTitle[81];
  BuildFileViewTitle(fileTitle, state.selectedFile);
  BuildListViewTitle(listTitle);
  SortRequestRows();
  char shownRows[kRequestRows][81];
  MaskPasswords(shownRows);
  RenderFileView(state.currentLine, fileTitle, kBodyAttribute, FileSearchFlag, FileSearchText);
  RenderListView(ListViewCursorRow, listTitle, shownRows, PollRowAttribute, 0);
  ShowCells(state.listShown ? ListViewCells : FileViewCells);
}

// ---- FileView

void TakeFile() {
  if (RequestCount >= kMaxRequests) return;
  char name[13];
  if (!FileNameOfRow(TextWindow[FileViewCursorRow], name)) return;
  if (!CanBeFileName(name)) {
    WriteText("\a");  // a ruler or a heading, no file
    return;
  }
  std::memcpy(state.selectedFile, name, sizeof name);
  AddFileRequest(name);
}

void NewSearch() {
  FileSearchHit = 0;
  ShowPrompt("Suchen: ", kFileViewPromptAttribute);
  MoveCursor(11, 25);
  SetTextColor(14);
  SetBackgroundColor(4);
  char typed[kSearchCapacity] = "";
  ReadLine(typed, kSearchCapacity);
  SetBackgroundColor(0);
  if (EndRequested()) return;
  CopyText(FileSearchText, typed, sizeof FileSearchText - 1);
  UpperCaseText(FileSearchText);
  const int32_t hit = SearchFileList(FileSearchText, 0);
  FileSearchFlag = true;
  GoToFileSearchHit(hit);
}

// F9: a newer list from the inbound replaces the destination's list, whose
// index is then built anew.
void ReplaceFromInbound() {
  if (PickInboundList(TargetAddress.text)) {
    ChooseFileList(TargetAddress.text);
    state.currentLine = 0;
    FileSearchHit = 0;
  }
  state.loaded = false;
}

void HandleFileViewKey(KeyPair key) {
  switch (key.character) {
    case 0: break;
    case kKeyEnter: TakeFile(); return;
    case kKeyEsc: state.currentLine = -1; return;
    case 'F': case 'S': case 'f': case 's': NewSearch(); return;
    default: return;
  }
  switch (key.scan) {
    case kScanF1:
      ShowFileListHelp();
      WaitForAnyKey();
      break;
    case kScanF3:
      if (FileSearchFlag) GoToFileSearchHit(SearchFileList(FileSearchText, FileSearchHit + 1));
      break;
    case kScanF6: state.listShown = true; break;
    case kScanF9:
      if (!InboundDirectory.empty()) ReplaceFromInbound();
      break;
    default: MoveByKey(key.scan, state.currentLine, LastFileListLine()); break;
  }
}

// ---- ListView

bool CursorRowBlank() { return IsBlankRequestRow(RequestList[ListViewCursorRow]); }

// Prompts over the ListView echo in the prompt's own colours.
void UseListPromptColors() {
  SetTextColor(14);
  SetBackgroundColor(1);
}
void UseNormalColors() {
  SetTextColor(7);
  SetBackgroundColor(0);
}

void PriorityPrompt() {
  ShowPrompt(Cp437Text("Neue Priorität (Normal/Crash/Immediate): "), kListViewPromptAttribute);
  MoveCursor(43, 25);
  SetPriorityForKey(ListViewCursorRow, WaitForAnyKey());
}

// Says why a password was refused: the request word, password included,
// must end before column 29, where the priority begins.
void ReportPasswordDoesNotFit() {
  char name[kRequestWordEnd + 1];
  const int room = PasswordRoom(ListViewCursorRow);
  const int nameEnd = kRequestWordEnd - 1 - room;
  std::memcpy(name, RequestList[ListViewCursorRow], nameEnd);
  name[nameEnd] = '\0';
  if (room <= 0) {
    ShowStatusRowMessage(Cp437Text("Kein Platz für ein Passwort hinter %s"), name);
    return;
  }
  const std::string format = Cp437Text("Passwort zu lang: hinter %s passen höchstens ") +
                             std::to_string(room) + " Zeichen";
  ShowStatusRowMessage(format.c_str(), name);
}

void PasswordPrompt() {
  ShowPrompt("Bitte Passwort eingeben: ", kListViewPromptAttribute);
  MoveCursor(26, 25);
  UseListPromptColors();
  char typed[kTypedLineCapacity] = "";
  // A request word ends at its first blank: a blank would cut the password.
  ReadStandardLine(typed, kTypedLineCapacity, true, IsWordCharacter);
  UseNormalColors();
  // At the end of the run the line is empty but no answer: the password stays.
  if (EndRequested()) return;
  // A password that would run into the priority word is refused, with a word.
  if (!SetRequestPassword(ListViewCursorRow, typed)) ReportPasswordDoesNotFit();
}

void AddPrompt() {
  ShowPrompt(Cp437Text("Hinzufügen: "), kListViewPromptAttribute);
  MoveCursor(13, 25);
  UseListPromptColors();
  char typed[kTypedLineCapacity] = "";
  // A request word ends at its first blank: a blank would name another file.
  ReadStandardLine(typed, kTypedLineCapacity, false, IsWordCharacter);
  UseNormalColors();
  AddTypedRequest(typed);
}

void MoveListCursor(uint8_t scan) {
  int& row = ListViewCursorRow;
  switch (scan) {
    case kScanHome: row = 1; break;
    case kScanUp: row = std::max(row - 1, 0); break;
    case kScanEnd: row = std::min(RequestCount + 1, kLastListRow); break;
    case kScanDown:
      if (row < kLastListRow && row <= RequestCount) ++row;
      break;
    default: break;
  }
}

void HandleListViewKey(KeyPair key) {
  switch (key.character) {
    case 0: break;
    case kKeyEsc: state.currentLine = -1; return;
    case 'N': case 'n':
      if (!CursorRowBlank()) PriorityPrompt();
      return;
    case 'P': case 'p':
      if (ListViewCursorRow >= 1 && !CursorRowBlank()) PasswordPrompt();
      return;
    default: return;
  }
  switch (key.scan) {
    case kScanF1:
      ShowRequestListHelp();
      WaitForAnyKey();
      break;
    case kScanF6: state.listShown = false; break;
    case kScanInsert:
      if (ListViewCursorRow == 0) SetPollEntry();
      else if (RequestCount < kMaxRequests) AddPrompt();
      break;
    case kScanDelete:
      if (DeleteListRow(ListViewCursorRow) != 0) state.selectedFile[0] = '\0';
      break;
    default: MoveListCursor(key.scan); break;
  }
}

void LeaveScreen() {
  const bool pollEntry = !IsBlankRequestRow(RequestList[0]);
  if (RequestCount != 0 || pollEntry || !KeptQueueLines.empty()) {
    WriteQueueEntry();
  } else {
    RemoveQueueEntry();
  }
}

}  // namespace

void RequestScreen() {
  EnterScreen();
  while (state.currentLine >= 0) {
    DrawPass();
    const KeyPair key = ReadKeyPair();
    if (state.listShown) {
      HandleListViewKey(key);
    } else {
      HandleFileViewKey(key);
    }
    // The end of the run (in this key's wait or a prompt's) leaves at once,
    // as Esc does, without drawing again.
    if (EndRequested()) state.currentLine = -1;
    FlushKeys();
  }
  LeaveScreen();
}
