// The page index of a filelist: the byte offset of every 50th line, built by
// reading the list once and kept in ProgramDirectory as an index file.
#include "filelist/file_list_index.h"

#include <cstring>

#include "common/atomic_file.h"
#include "common/coding.h"
#include "common/line_reader.h"
#include "common/paths.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/terminal.h"

namespace {

constexpr size_t kIndexNameDigits = 8;
constexpr size_t kHeaderBytes = 14;

// Characters an index name may take over from an address text: the digits
// and minus signs of a well-formed address, and letters and "_" from a
// hand-made one. Separators, wildcards, dots, blanks and control codes never
// reach a file name.
bool SafeInFileName(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c == '-' || c == '_';
}

// The bare name of the chosen list, for messages.
std::string ListName() { return NamePart(FileListPath); }

// Reads the whole list once and stores the offset of every 50th line. Stops
// after 800 pages with the too-many message.
void IndexLines(TextFile& file, PageIndex& pages) {
  int32_t reads = 0;
  int pageCount = 0;
  while (!TextFileEndMet(file)) {
    if (pageCount == kMaxPages) {
      MoveCursor(1, 25);
      ShowMessageAndWait(Cp437Text("Zu viele Einträge!"), "");
      break;
    }
    if (reads % kPageLines == 0) pages.PageOffsets[pageCount++] = int32_t(TextFilePosition(file));
    SkipTextLine(file, kListLineChars);
    ++reads;
  }
  pages.PageCount = uint16_t(pageCount);
  pages.LastLine = reads - 2;
}

// An index of nothing: one page at offset 0 and no line to show.
void MakeEmptyIndex(PageIndex& pages) {
  pages.PageCount = 1;
  pages.LastLine = -1;
  pages.PageOffsets[0] = 0;
}

}  // namespace

const char* IndexNameForAddress(const char* addressText) {
  // Zone digits up to the first ":", net digits up to the next "/", node
  // digits up to the end or a further "/"; at most 8 characters in all.
  size_t taken = 0;
  int part = 0;  // 0 zone, 1 net, 2 node
  for (const char* c = addressText; c != nullptr && *c != '\0' && taken < kIndexNameDigits; ++c) {
    if (part == 0 && *c == ':') {
      part = 1;
    } else if (part == 1 && *c == '/') {
      part = 2;
    } else if (part == 2 && *c == '/') {
      break;
    } else if (SafeInFileName(*c)) {
      IndexName[taken++] = *c;
    }
  }
  // A text without a single usable character still names a visible file.
  if (taken == 0) IndexName[taken++] = '0';
  std::memcpy(IndexName + taken, ".IDX", 5);
  return IndexName;
}

std::string EncodeFileListIndex(const FileListIndexRecord& index) {
  std::string bytes;
  bytes.reserve(kHeaderBytes + 4 * size_t(index.pages.PageCount));
  PutU16(bytes, index.stamp.date);
  PutU16(bytes, index.stamp.time);
  PutU32(bytes, index.stamp.size);
  PutU16(bytes, index.pages.PageCount);
  PutU32(bytes, uint32_t(index.pages.LastLine));
  for (int k = 0; k < index.pages.PageCount && k < kMaxPages; ++k) {
    PutU32(bytes, uint32_t(index.pages.PageOffsets[k]));
  }
  return bytes;
}

// The checks follow from how IndexLines builds an index: pages are stored
// before reads 0, 50, 100, ... of R reads in all, and LastLine is R - 2, so
// PageCount is (LastLine + 1) / 50 + 1 with LastLine at least -1 (this holds
// also when the 800-page limit stops the reading at 39951 reads). The first
// page starts at 0; every read takes at least one byte, so the offsets rise
// strictly, and none lies beyond the end of the list.
bool DecodeFileListIndex(const std::string& bytes, const FileStamp& listStamp,
                         FileListIndexRecord& index) {
  if (bytes.size() < kHeaderBytes) return false;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  FileStamp stamp{GetU16(in), GetU16(in + 2), GetU32(in + 4)};
  if (!(stamp == listStamp)) return false;
  uint16_t pageCount = GetU16(in + 8);
  int32_t lastLine = int32_t(GetU32(in + 10));
  if (pageCount < 1 || pageCount > kMaxPages) return false;
  if (bytes.size() != kHeaderBytes + 4 * size_t(pageCount)) return false;
  if (lastLine < -1 || (int64_t(lastLine) + 1) / kPageLines + 1 != pageCount) return false;
  PageIndex pages{};
  pages.PageCount = pageCount;
  pages.LastLine = lastLine;
  int64_t previous = -1;
  for (int k = 0; k < pageCount; ++k) {
    int32_t offset = int32_t(GetU32(in + kHeaderBytes + 4 * size_t(k)));
    if (offset <= previous || offset > int64_t(listStamp.size)) return false;
    if (k == 0 && offset != 0) return false;
    pages.PageOffsets[k] = offset;
    previous = offset;
  }
  index.stamp = stamp;
  index.pages = pages;
  return true;
}

void BuildFileListIndex() {
  FileListIndex.stamp = FileListStamp;
  PageIndex& pages = FileListIndex.pages;
  std::memset(pages.PageOffsets, 0, sizeof pages.PageOffsets);
  TextFile file;
  if (!OpenTextFile(file, ResolvePath(FileListPath))) {
    // Found a moment ago but unreadable: nothing to index, and no index file
    // either, so the next choice tries the list again.
    MakeEmptyIndex(pages);
    MoveCursor(1, 25);
    ShowMessageAndWait(Cp437Text("Fehler beim Öffnen von %s"), ListName().c_str());
    return;
  }
  SetTextColor(7);
  MoveCursor(1, 6);
  WriteText(Cp437Text("Ich lege einen Seitenindex für die Fileliste an, bitte warten..."));
  MoveCursor(1, 25);
  if (TerminalActive()) RefreshTerminal();
  IndexLines(file, pages);
  CloseTextFile(file);

  std::string path = ResolvePath(JoinPath(ProgramDirectory, IndexName));
  if (!ReplaceFileAtomically(path, EncodeFileListIndex(FileListIndex))) {
    ShowMessageAndWait(Cp437Text("Fehler beim Öffnen von %s"), IndexName);
  }
}
