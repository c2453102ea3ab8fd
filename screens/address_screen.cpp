// The address screen: choose the destination from the box table or the
// nodelist, and keep the box table.
#include "screens/address_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/address.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "nodelist/node_index.h"
#include "nodelist/node_line.h"
#include "screens/address_choice.h"
#include "screens/address_help.h"
#include "screens/address_prompt.h"
#include "screens/address_view.h"
#include "screens/box_list.h"
#include "screens/text_window.h"
#include "screens/view_renderers.h"
#include "screens/window_place.h"

int NodeDisplayMode;
char NodeSearchText[81];
int32_t NodeSearchHit;
char NodelistTitle[81];
char BoxListTitle[81];

namespace {

constexpr int kDisplayModes = 4;
constexpr uint8_t kMarkedFieldAttribute = 0x3E;  // yellow on cyan: the filelist column
constexpr uint8_t kBoxRow0Attribute = 0x70;      // black on light grey
constexpr int kBoxNumberOffset = 1;              // the counter shows the entry number from 1
constexpr int kNoteColumns = 74;

enum class AddressView { kBoxList, kNodelist };

struct AddressScreenState {
  AddressView view;
  int32_t boxCursor;    // 0 to the entry count; the count is the empty row
  int32_t boxTop;
  int32_t nodeCursor;   // 0 to LastLine; -1 ends the screen
  int32_t nodeTop;
  bool chosen;          // Enter chose an address: the screen ends at once
  std::string note;     // shown in light red over the status row until the next key
  char boxListRows[kBoxListRows][81];
};

AddressScreenState state;

const AddressQuestion kSearchQuestion = {
    .text = "Suchen: ", .rowAttribute = 0x4E, .clearRow = true, .textColumn = 1,
    .inputColumn = 11, .inputForeground = 14, .inputBackground = 4};
const AddressQuestion kNodeFileListQuestion = {
    .text = "Fileliste:", .rowAttribute = 0x4E, .clearRow = true, .textColumn = 1,
    .inputColumn = 13, .inputForeground = 14, .inputBackground = 1,
    .accepts = IsWordCharacter};
const AddressQuestion kBoxFileListQuestion = {
    .text = "Fileliste: ", .rowAttribute = 0x1E, .clearRow = true, .textColumn = 1,
    .inputColumn = 13, .inputForeground = 14, .inputBackground = 1,
    .accepts = IsWordCharacter};
// Every printable key is taken as typed; Enter then refuses what is no address.
const AddressQuestion kNewAddressQuestion = {
    .text = "Zieladresse: ", .rowAttribute = 0x1E, .clearRow = true, .textColumn = 1,
    .inputColumn = 16, .inputForeground = 14, .inputBackground = 1};
const AddressQuestion kNewFileListQuestion = {
    .text = "Fileliste: ", .rowAttribute = 0x1E, .clearRow = false, .textColumn = 41,
    .inputColumn = 56, .inputForeground = 14, .inputBackground = 1,
    .accepts = IsWordCharacter};

// The last line of the nodelist that the index covers.
int32_t LastNodelistLine() { return NodeIndex.NodelistPages.LastLine; }

// Every setting of the screen as it is on each opening.
void OpenAddressScreen() {
  state.view = AddressView::kBoxList;
  state.boxCursor = 0;
  state.boxTop = 0;
  state.nodeCursor = 0;
  state.nodeTop = 0;
  state.chosen = false;
  state.note.clear();
  ListViewCursorRow = 0;
  FileViewCursorRow = 0;
  NodeDisplayMode = 0;
  NodeSearchText[0] = '\0';
  NodeSearchHit = 0;
  BlankTextWindow();
}

// The note for a nodelist that cannot be shown, naming its bare file name.
std::string NodelistNote(NodeRowsResult result) {
  const char* format = result == NodeRowsResult::kCannotOpen ? "Fehler beim Öffnen von "
                                                             : "Fehler beim Lesen von ";
  std::string note = Cp437Text(format);
  note += DosNamePart(NodelistFile);
  if (note.size() > kNoteColumns) note.resize(kNoteColumns);
  return note;
}

// Places both windows, fills the current view's rows and renders both views;
// shows the current one.
void DrawAddressScreen() {
  MoveCursor(1, kScreenRows);
  const WindowPlace node = PlaceWindow(LastNodelistLine(), state.nodeCursor);
  state.nodeTop = node.top;
  FileViewCursorRow = node.row;
  const WindowPlace box = PlaceWindow(BoxEntryCount(), state.boxCursor);
  state.boxTop = box.top;
  ListViewCursorRow = box.row;

  std::string nodelistNote;
  if (state.view == AddressView::kNodelist) {
    const NodeRowsResult result = FillNodeRows(state.nodeTop, NodeDisplayMode);
    if (result != NodeRowsResult::kFilled) nodelistNote = NodelistNote(result);
  }
  SortBoxTable();
  BuildBoxListRows(state.boxListRows, state.boxTop);

  // Only a node row has a filelist column; a comment row that merely begins
  // with a digit shows nothing marked.
  const uint8_t marked = IsNodeRow(TextWindow[FileViewCursorRow]) ? kMarkedFieldAttribute
                                                                   : kBodyAttribute;
  // The search text shows while its last hit is a line after the first.
  RenderFileView(state.nodeCursor, NodelistTitle, marked, NodeSearchHit != 0, NodeSearchText);
  RenderListView(state.boxCursor, BoxListTitle, state.boxListRows, kBoxRow0Attribute,
                 kBoxNumberOffset);
  ShowCells(state.view == AddressView::kNodelist ? FileViewCells : ListViewCells);

  if (!state.note.empty()) {
    ShowAddressNote(state.note.c_str());
    state.note.clear();
  } else if (!nodelistNote.empty()) {
    ShowAddressNote(nodelistNote.c_str());
  }
}

// Reports an address that cannot be chosen or kept, as every failure the
// program goes on after: the status row is blanked and the message starts
// there.
void ReportInvalidAddress(const char* text) {
  ShowStatusRowMessage(Cp437Text("Ungültige Adresse: %s"), text);
}

// Takes an address text as the new destination; the screen ends. A text that
// is not an address of its numbers alone (a point, a domain, letters) would
// name another node: it is reported and the destination stays as it was.
void ChooseAddress(const char* addressText) {
  char text[kBoxAddressChars + 1];
  CopyText(text, addressText, kBoxAddressChars);
  FidoAddress numbers;
  if (!ReadExactAddress(text, numbers)) {
    ReportInvalidAddress(text);
    return;
  }
  TargetAddress.zone = numbers.zone;
  TargetAddress.net = numbers.net;
  TargetAddress.node = numbers.node;
  state.chosen = true;
}

// The note when a new entry finds the table full.
void NoteTableFull() { state.note = Cp437Text("Zu viele Einträge!"); }

// ---- The box list

// Einf on an entry: a new filelist name for it.
void ChangeBoxFileList() {
  char answer[kAnswerCapacity];
  AskAddressQuestion(kBoxFileListQuestion, answer);
  if (answer[0] != '\0') SetBoxFileList(state.boxCursor, answer);
}

// Einf on the empty row: a new entry from an address and a filelist name.
void AddTypedBoxEntry() {
  if (BoxEntryCount() >= kMaxBoxEntries) {
    NoteTableFull();
    return;
  }
  char answer[kAnswerCapacity];
  char address[kBoxAddressChars + 1];
  // An answer that is no address is refused whole and asked for again: a
  // part of it would name another node.
  for (;;) {
    AskAddressQuestion(kNewAddressQuestion, answer);
    if (answer[0] == '\0') return;
    if (MakeTypedAddress(answer, address)) break;
    ReportInvalidAddress(answer);
    if (EndRequested()) return;
    DrawAddressScreen();
  }
  AskAddressQuestion(kNewFileListQuestion, answer);
  if (answer[0] == '\0') return;
  AddBoxEntry(address, answer);
}

// Acts on one key of the box list.
void ActOnBoxListKey(KeyPair key) {
  const int count = BoxEntryCount();
  const bool onEntry = state.boxCursor < count;
  switch (key.character) {
    case kKeyEnter:
      if (onEntry) ChooseAddress(BoxTable[state.boxCursor].address);
      return;
    case kKeyEsc: state.nodeCursor = -1; return;
    case 0: break;
    default: return;
  }
  switch (key.scan) {
    case kScanF1: ShowBoxListHelp(); break;
    case kScanF6:
      if (NodelistAvailable)
        state.view = AddressView::kNodelist;
      else
        state.boxCursor = 0;
      break;
    case kScanInsert:
      if (onEntry)
        ChangeBoxFileList();
      else
        AddTypedBoxEntry();
      break;
    case kScanDelete: if (onEntry) RemoveBoxEntry(state.boxCursor); break;
    default: MoveByKey(key.scan, state.boxCursor, count); break;
  }
}

// ---- The nodelist view

// The TextWindow row under the nodelist cursor.
const char* CursorNodeRow() { return TextWindow[FileViewCursorRow]; }

// Keeps a search's result as the last hit (0: none) and moves the nodelist
// cursor there, kept within the lines shown.
void GoToNodeSearchHit(int32_t hit) {
  NodeSearchHit = hit;
  state.nodeCursor = std::clamp<int32_t>(NodeSearchHit, 0, std::max<int32_t>(LastNodelistLine(), 0));
}

// F, S: a new search from the first line.
void SearchNewText() {
  NodeSearchHit = 0;
  char answer[kAnswerCapacity];
  AskAddressQuestion(kSearchQuestion, answer);
  if (EndRequested()) return;
  CopyText(NodeSearchText, answer, sizeof NodeSearchText - 1);
  UpperCaseText(NodeSearchText);
  GoToNodeSearchHit(SearchNodelist(NodeSearchText, NodeDisplayMode, 0));
}

// F3: the search goes on after the last hit.
void SearchOn() {
  if (NodeSearchHit == 0 || NodeSearchHit >= LastNodelistLine()) return;
  GoToNodeSearchHit(SearchNodelist(NodeSearchText, NodeDisplayMode, NodeSearchHit + 1));
}

// Einf on a node row: the node's entry gets a filelist name (and is made
// when it does not exist yet); its box name is looked up again.
void GiveNodeFileList() {
  char address[kBoxAddressChars + 1];
  TakeRowAddress(CursorNodeRow(), address);
  int index = FindBoxEntry(address);
  if (index < 0 && BoxEntryCount() >= kMaxBoxEntries) {
    NoteTableFull();
    return;
  }
  char answer[kAnswerCapacity];
  AskAddressQuestion(kNodeFileListQuestion, answer);
  if (answer[0] == '\0') return;
  if (index < 0) {
    AddBoxEntry(address, answer);
    return;
  }
  SetBoxFileList(index, answer);
  LookUpBoxEntryName(index);
}

// Entf on a node row: the node's entry leaves the box table.
void RemoveNodeEntry() {
  char address[kBoxAddressChars + 1];
  TakeRowAddress(CursorNodeRow(), address);
  RemoveBoxEntry(FindBoxEntry(address));
}

// Acts on one key of the nodelist view.
void ActOnNodelistKey(KeyPair key) {
  const bool onNode = IsNodeRow(CursorNodeRow());
  switch (key.character) {
    case kKeyEnter:
      if (onNode) {
        char address[kBoxAddressChars + 1];
        TakeRowAddress(CursorNodeRow(), address);
        ChooseAddress(address);
      }
      return;
    case kKeyEsc: state.nodeCursor = -1; return;
    case 'F': case 'S': case 'f': case 's': SearchNewText(); return;
    case 0: break;
    default: return;
  }
  switch (key.scan) {
    case kScanF1: ShowNodelistHelp(); break;
    case kScanF3: SearchOn(); break;
    case kScanF6: state.view = AddressView::kBoxList; break;
    case kScanF7: NodeDisplayMode = (NodeDisplayMode + 1) % kDisplayModes; break;
    case kScanInsert: if (onNode) GiveNodeFileList(); break;
    case kScanDelete: if (onNode) RemoveNodeEntry(); break;
    default: MoveByKey(key.scan, state.nodeCursor, LastNodelistLine()); break;
  }
}

}  // namespace

void AddressScreen() {
  OpenAddressScreen();
  while (state.nodeCursor >= 0) {
    DrawAddressScreen();
    const KeyPair key = ReadKeyPair();
    if (state.view == AddressView::kBoxList)
      ActOnBoxListKey(key);
    else
      ActOnNodelistKey(key);
    // The end of the run leaves at once, as Esc does, without drawing again.
    if (state.chosen || EndRequested()) return;
    FlushKeys();
  }
}
