// Choosing the filelist of a destination: from its box entry, by a name the
// user types, or the default list; then loading or building its page index.
#include "filelist/file_list_choice.h"

#include <cstring>
#include <string_view>

#include "common/directory.h"
#include "common/dos_path.h"
#include "common/file_stamp.h"
#include "common/forced_end.h"
#include "common/globals.h"
#include "common/page_index.h"
#include "common/start_path.h"
#include "common/text.h"
#include "console/archive_message.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/key_wait.h"
#include "console/program_end.h"
#include "filelist/file_list_index.h"

namespace {

bool (*fileListPicker)(const char* addressText) = nullptr;

constexpr int kNameCapacity = 13;  // 12 characters of a DOS file name and the zero byte
constexpr size_t kLongestIndexFile = kPageHeaderBytes + 4 * kMaxPages;

// A fixed text field as a view, never reading past the field.
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

// Searches FileListPath. When a file is found, takes its stamp and makes
// FileListPath name that file (a pattern is replaced by the name found),
// relative to nothing: an empty or relative FileListDirectory counts from
// the start directory, so the list is still found while the request screen
// has the queue directory current.
// An archive is read through its list member, unpacked into FLOXLIST:
// FileListPath and FileListStamp then describe that text.
bool FindChosenList(FoundFile& found) {
  if (!FindFirstFile(ResolvePath(FileListPath), found)) return false;
  FileListStamp = found.stamp;
  std::string directory = DosDirectoryPart(FileListPath);
  directory = directory.empty() ? JoinDosPath(StartDirectory, "") : PathFromStart(directory);
  FileListPath = directory + found.name;
  ListText text;
  if (!FileListText(ResolvePath(FileListPath), found, text)) return false;
  if (text.fromArchive) {
    FileListPath = text.path;
    FileListStamp = text.found.stamp;
  }
  return true;
}

// The list named in the destination's first box entry, when that file exists.
bool ChooseBoxList(std::string_view address) {
  const int count = BoxEntryCount();
  for (int i = 0; i < count; ++i) {
    const BoxEntry& entry = BoxTable[i];
    if (FieldText(entry.address) != address) continue;
    std::string name(FieldText(entry.fileList));
    FileListPath = JoinDosPath(FileListDirectory, name);
    FoundFile found;
    if (name.empty() || !FindChosenList(found)) return false;
    CopyText(SelectedList, name.c_str(), kNameCapacity - 1);
    return true;
  }
  return false;
}

// The forced end when no usable list is left: the message, then what is to be
// saved before a forced end (FLOX.CFG), then exit code 1.
[[noreturn]] void EndWithoutList(const char* message) {
  EndWithMessage("\n%s", message, 1, SaveOnEnd::kSave);
}

// The default list, after an empty name; ends the program when there is none.
void ChooseDefaultList() {
  if (DefaultFileList[0] == '\0') EndWithoutList("Keine Default-Liste definiert!");
  FileListPath = JoinDosPath(FileListDirectory, std::string(FieldText(DefaultFileList)));
  FoundFile found;
  if (!FindChosenList(found)) EndWithoutList("Default-Liste existiert nicht!");
  CopyText(SelectedList, DefaultFileList, kNameCapacity - 1);
}

// Asks for a list name until one names an existing file, or takes the default
// list for an empty name. False, with no list chosen, when the run is to end
// meanwhile (its empty line is no answer).
bool AskForList() {
  for (;;) {
    MoveCursor(1, 7);
    SetTextColor(14);
    WriteText("\nWelche Fileliste soll eingelesen werden?       ");
    // A file name holds no blank; control keys never reach the name.
    ReadLine(SelectedList, kNameCapacity, IsWordCharacter);
    if (EndRequested()) return false;
    if (SelectedList[0] == '\0') {
      ChooseDefaultList();
      return true;
    }
    FileListPath = JoinDosPath(FileListDirectory, SelectedList);
    FoundFile found;
    if (FindChosenList(found)) {
      CopyText(SelectedList, found.name.c_str(), kNameCapacity - 1);
      return true;
    }
    ClearWindow();
    MoveCursor(1, 2);
    SetTextColor(12);
    WriteText("Die Datei %s gibt es im angegebenen Verzeichnis nicht!", SelectedList);
  }
}

// The dialogue for a destination without a usable list; its result is that
// of ChooseFileList.
int AskUser(const char* addressText) {
  ClearWindow();
  MoveCursor(1, 2);
  SetTextColor(14);
  WriteText(Cp437Text("Sie haben %s ausgewählt!\r\n\r\n"), addressText);
  SetTextColor(12);
  WriteText(Cp437Text("Für diese Box ist keine Fileliste vorhanden!\r\n\r\n"));
  SetTextColor(10);
  WriteText("Soll die Fileliste angefordert werden?         ");
  // Esc is no answer here: the question waits for J or N.
  if (AskYesNo(EscAnswer::kIgnored)) {
    WriteText("Ja");
    return kFileListToRequest;
  }
  if (EndRequested()) return kFileListRunEnding;
  WriteText("Nein");
  return AskForList() ? kFileListChosen : kFileListRunEnding;
}

// Loads the index file when it is current and whole; any doubt means false.
bool LoadCurrentIndex() {
  std::string bytes;
  if (!ReadIndexFileBytes(ResolvePath(JoinDosPath(ProgramDirectory, IndexName)), kLongestIndexFile,
                          bytes)) {
    return false;
  }
  return DecodeFileListIndex(bytes, FileListStamp, FileListIndex);
}

// True when a member's name ends like a list: .TXT, .LST, .BBS, .DIR or no
// extension at all.
bool HasListExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return true;
  const std::string extension = name.substr(dot + 1);
  for (const char* list : {"TXT", "LST", "BBS", "DIR"}) {
    if (EqualsIgnoringCase(extension, list)) return true;
  }
  return false;
}

}  // namespace

size_t ChooseFileListMember(const std::vector<ArchiveMember>& members, const std::string&) {
  size_t chosen = members.size();
  for (size_t i = 0; i < members.size(); ++i) {
    if (!HasListExtension(members[i].name)) continue;
    if (chosen == members.size() || members[i].size > members[chosen].size) chosen = i;
  }
  if (chosen != members.size()) return chosen;
  chosen = 0;
  for (size_t i = 1; i < members.size(); ++i) {
    if (members[i].size > members[chosen].size) chosen = i;
  }
  return chosen;
}

bool FileListText(const std::string& path, const FoundFile& found, ListText& text) {
  ArchiveStatus status = TextOfListFile(path, found, ChooseFileListMember, "", text);
  if (status == ArchiveStatus::kOk || status == ArchiveStatus::kNotArchive) return true;
  ShowRefusedArchive(status, found.name);
  return CachedTextExists(found.name, text);
}

void SetFileListPicker(bool (*pick)(const char* addressText)) { fileListPicker = pick; }

int ChooseFileList(const char* addressText) {
  const char* address = addressText != nullptr ? addressText : "";
  SetFullScreenWindow();
  ClearWindow();
  SelectedList[0] = '\0';
  bool chosen = ChooseBoxList(address);
  if (!chosen && fileListPicker != nullptr && fileListPicker(address)) {
    ClearWindow();
    chosen = ChooseBoxList(address);
  }
  if (!chosen) {
    const int answer = AskUser(address);
    if (answer != kFileListChosen) return answer;
  }
  if (FieldText(SelectedList) == FieldText(DefaultFileList)) {
    CopyText(IndexName, "DEFAULT.IDX", sizeof IndexName - 1);
  } else {
    IndexNameForAddress(address);
  }
  if (!LoadCurrentIndex()) BuildFileListIndex();
  return kFileListChosen;
}
