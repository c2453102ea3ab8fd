// The inbound pick-up: a list of the inbound's files, and taking one of them
// as the destination's filelist.
#include "screens/inbound_screen.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "common/atomic_file.h"
#include "common/dos_path.h"
#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/list_cache.h"
#include "common/start_path.h"
#include "common/text.h"
#include "console/archive_message.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/messages.h"
#include "filelist/file_list_choice.h"
#include "queue/outbound_path.h"
#include "screens/window_place.h"

namespace {

constexpr int kFirstRow = 3;                  // rows 3 to 24 hold files
constexpr int kListRows = 22;
constexpr uint8_t kTitleAttribute = 0x1F;     // white on blue
constexpr uint8_t kRowAttribute = 0x07;
constexpr uint8_t kCursorAttribute = 0x70;    // black on light grey
constexpr uint8_t kHelpAttribute = 0x1E;      // yellow on blue

// A relative INBOUND counts from the start directory, whichever directory is
// current (the request screen may have the queue directory current).
std::string InboundPath(const std::string& name) {
  return ResolvePath(JoinDosPath(PathFromStart(InboundDirectory), name));
}

// Writes text into a row from column on, at most width characters.
void PutText(int row, int column, const std::string& text, uint8_t attribute, size_t width) {
  for (size_t i = 0; i < width && i < text.size(); ++i) {
    // Each byte fills one cell, so text with umlauts must already be in code page 437. The cast
    // keeps bytes above 127 from turning negative.
    PutCell(row, column + int(i), static_cast<uint8_t>(text[i]), attribute);
  }
}

// A whole row of 80 cells: blanks, then the text.
void PutRow(int row, const std::string& text, uint8_t attribute) {
  // Blanking all 80 cells first removes what a longer text left in the row.
  for (int column = 1; column <= 80; ++column) PutCell(row, column, ' ', attribute);
  PutText(row, 1, text, attribute, 80);
}

// Name, date, time, size and member of a file, in fixed columns.
std::string FileRow(const InboundFile& file) {
  char stamp[32] = "";
  struct tm local;
  // The stamp stays empty when the time cannot be converted; otherwise it is 17 characters long.
  if (localtime_r(&file.modified, &local) != nullptr) strftime(stamp, sizeof stamp, "%d.%m.%Y  %H:%M", &local);
  char size[24];
  std::snprintf(size, sizeof size, "%11" PRId64, file.size);
  std::string member = file.usable ? file.member : "(unbrauchbar)";
  // Cut to 24 and padded to 25, so at least one blank follows even the longest name. With the
  // leading blank, 17 for the stamp, 1 + 11 for the size and 2 + 21 for the member, a row takes 78
  // of the 80 columns.
  std::string name = file.name.substr(0, 24);
  name.resize(25, ' ');
  return name + stamp + " " + size + "  " + member.substr(0, 21);
}

void DrawInbound(const std::vector<InboundFile>& files, int32_t cursor) {
  PutRow(1, " Inbound: " + InboundDirectory, kTitleAttribute);
  PutRow(2, Utf8ToCp437(" Datei                    Datum       Zeit         Größe  Liste im Archiv"),
         kRowAttribute);
  const WindowPlace place = PlaceWindow(int32_t(files.size()) - 1, cursor);
  for (int r = 0; r < kListRows; ++r) {
    size_t index = size_t(place.top + r);
    bool shown = r < 23 && index < files.size();
    uint8_t attribute = shown && int32_t(index) == cursor ? kCursorAttribute : kRowAttribute;
    PutRow(kFirstRow + r, shown ? " " + FileRow(files[index]) : "", attribute);
  }
  PutRow(25, Utf8ToCp437(" Enter: als Fileliste übernehmen    Esc: weiter"), kHelpAttribute);
}

// The box entry of the destination, or nullptr.
BoxEntry* EntryOf(const char* addressText) {
  // The first match wins, as in FindBoxEntry. The result points into BoxTable itself, so writing
  // through it changes the table.
  for (int i = 0; i < BoxEntryCount(); ++i) {
    if (std::strncmp(BoxTable[i].address, addressText, sizeof BoxTable[i].address) == 0) return &BoxTable[i];
  }
  return nullptr;
}

// Puts the text of the inbound file into FILELISTEN under name, atomically.
bool WriteListText(const InboundFile& file, const std::string& name) {
  const std::string source = InboundPath(file.name);
  const std::string target = ResolvePath(JoinDosPath(PathFromStart(FileListDirectory), name));
  std::vector<ArchiveMember> members;
  ArchiveStatus status = ReadArchiveMembers(source, members);
  if (status == ArchiveStatus::kOk) {
    // The member is chosen with the same arguments as in ReadInbound, so an unchanged archive
    // yields the member the list showed.
    status = ExtractArchiveMember(source, ChooseFileListMember(members, ""), target);
  } else if (status == ArchiveStatus::kNotArchive) {
    std::string bytes;
    // A file that is no archive counts as the list itself and is copied unchanged. It is read
    // whole before the target is replaced; a failed read, like a failed replace, ends as
    // kWriteFailed.
    status = ReadWholeRegularFile(source, size_t(kLargestMember), bytes) &&
                     ReplaceFileAtomically(target, bytes)
                 ? ArchiveStatus::kOk
                 : ArchiveStatus::kWriteFailed;
  }
  if (status == ArchiveStatus::kOk) return true;
  if (status == ArchiveStatus::kWriteFailed) {
    MoveCursor(1, 25);
    ShowMessageAndWait(Cp437Text(kWriteFailedFormat), name.c_str());
    SetTextColor(7);
  } else {
    ShowRefusedArchive(status, file.name);
  }
  return false;
}

// Takes the file as the destination's list; false after a message.
bool TakeInboundFile(const InboundFile& file, const char* addressText) {
  const std::string name = InboundListName(addressText);
  BoxEntry* entry = EntryOf(addressText);
  // Checked before anything is written, so a full table leaves no new list file behind. An entry
  // that already exists needs no free slot and passes even then.
  if (name.empty() || (entry == nullptr && BoxEntryCount() >= kMaxBoxEntries)) {
    MoveCursor(1, 25);
    ShowMessageAndWait(Cp437Text(kTooManyEntries), "");
    SetTextColor(7);
    return false;
  }
  // The file comes first and the table second: when writing fails, the box table has not been
  // touched and names no list that was not written.
  if (!WriteListText(file, name)) return false;
  if (entry == nullptr) {
    // The new entry goes into the slot after the last one. BoxCount is raised only after the slot
    // is cleared and has its address.
    entry = &BoxTable[BoxEntryCount()];
    *entry = BoxEntry{};
    CopyText(entry->address, addressText, sizeof entry->address - 1);
    BoxCount = int16_t(BoxEntryCount() + 1);
  }
  // A name made from net and node has 8 + 4 = 12 characters, which is just what the field holds.
  // For an entry that had a name, this writes the same name again.
  CopyText(entry->fileList, name.c_str(), sizeof entry->fileList - 1);
  return true;
}

}  // namespace

std::vector<InboundFile> ReadInbound() {
  std::vector<InboundFile> files;
  if (InboundDirectory.empty()) return files;
  for (const FoundFile& found : FindFiles(InboundPath("*"))) {
    // Nothing here sorts: the order is the one FindFiles delivers, and the limit cuts off its end.
    if (files.size() >= kMostInboundFiles) break;
    // The size stays 0 when stat fails; the file is listed all the same.
    InboundFile file{found.name, found.modified, 0, "", true};
    struct stat info;
    if (stat(InboundPath(found.name).c_str(), &info) == 0) file.size = info.st_size;
    std::vector<ArchiveMember> members;
    ArchiveStatus status = ReadArchiveMembers(InboundPath(found.name), members);
    if (status == ArchiveStatus::kOk) file.member = members[ChooseFileListMember(members, "")].name;
    // A plain file is usable as a list. Any other status marks an archive that the list shows as
    // "(unbrauchbar)" and that Enter does not take.
    file.usable = status == ArchiveStatus::kOk || status == ArchiveStatus::kNotArchive;
    files.push_back(file);
  }
  return files;
}

std::string InboundListName(const char* addressText) {
  BoxEntry* entry = EntryOf(addressText);
  // A name already in the box entry wins, so the pick replaces the list the destination uses
  // instead of adding a second one.
  if (entry != nullptr && entry->fileList[0] != '\0') return entry->fileList;
  int zone = 0, net = 0, node = 0;
  char end = 0;
  // The extra %c catches trailing text: 2:2448/229 gives 3 and is accepted, 2:2448/229.1 gives 4
  // and 2:2448 gives 2, and both are refused.
  if (std::sscanf(addressText, "%d:%d/%d%c", &zone, &net, &node, &end) != 3) return "";
  std::string base;
  // When no base name can be made, the empty result makes TakeInboundFile stop before it writes.
  if (!MakeOutboundBaseName(net, node, base)) return "";
  UpperCaseText(base.data());
  return base + ".LST";
}

bool PickInboundList(const char* addressText) {
  std::vector<InboundFile> files = ReadInbound();
  // Returning here also guarantees that last is at least 0 and that the cursor always has a file
  // to stand on.
  if (files.empty()) return false;
  int32_t cursor = 0;
  const int32_t last = int32_t(files.size()) - 1;
  for (;;) {
    DrawInbound(files, cursor);
    const KeyPair key = ReadKeyPair();
    // Drops keys that piled up during the redraw, so a held key does not keep moving the cursor
    // after its release.
    FlushKeys();
    if (key.character == kKeyEsc) return false;
    if (key.character == kKeyEnter) {
      if (!files[size_t(cursor)].usable) {
        // An unusable file only sounds the bell; the list stays open for another choice.
        WriteText("\a");
        continue;
      }
      // The list is cleared away first, as taking the file may print a message. Whether it
      // succeeds or fails, the pick-up ends here and does not return to the list.
      SetFullScreenWindow();
      ClearWindow();
      return TakeInboundFile(files[size_t(cursor)], addressText);
    }
    // Keys without a character, such as the arrows, are told apart by their scan code. Other
    // characters change nothing and only cause a redraw.
    if (key.character == 0) MoveByKey(key.scan, cursor, last);
  }
}
