// The page index of a filelist: the byte offset of every 50th line, built by
// reading the list once and kept in ProgramDirectory as an index file.
#include "filelist/file_list_index.h"

#include <cstring>

#include "common/address.h"
#include "common/atomic_file.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/page_index.h"
#include "common/start_path.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/messages.h"

char SelectedList[13];
std::string FileListPath;
FileStamp FileListStamp;
char IndexName[13];
FileListIndexRecord FileListIndex;

namespace {

constexpr size_t kIndexNameDigits = 8;

// Characters an index name may take over from an address text: the digits
// and minus signs of a well-formed address, and letters and "_" from a
// hand-made one. Separators, wildcards, dots, blanks and control codes never
// reach a file name.
bool SafeInFileName(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c == '-' || c == '_';
}

// The bare name of the chosen list, for messages.
std::string ListName() { return DosNamePart(FileListPath); }

// Reads the whole list once and stores the offset of every 50th line. Stops
// after 65535 pages (3,276,750 lines) or 2 GiB with the too-many message.
void IndexLines(TextFile& file, PageIndex& pages) {
  if (IndexPages(file, pages) == IndexedPart::kCutShort) ShowTooManyEntries();
}

}  // namespace

void ForgetChosenFileList() {
  FileListPath.clear();
  FileListIndex = FileListIndexRecord{};
  MakeEmptyPageIndex(FileListIndex.pages);
}

const char* IndexNameForAddress(const char* addressText) {
  // Zone, net and node as the address splits, the node up to a further "/";
  // at most 8 characters in all.
  const AddressParts parts = SplitAddressText(addressText);
  const std::string_view pieces[] = {parts.zone, parts.net, parts.node.substr(0, parts.node.find('/'))};
  size_t taken = 0;
  for (std::string_view piece : pieces) {
    for (char c : piece) {
      if (taken < kIndexNameDigits && SafeInFileName(c)) IndexName[taken++] = c;
    }
  }
  // A text without a single usable character still names a visible file.
  if (taken == 0) IndexName[taken++] = '0';
  std::memcpy(IndexName + taken, ".IDX", 5);
  return IndexName;
}

std::string EncodeFileListIndex(const FileListIndexRecord& index) {
  std::string bytes;
  bytes.reserve(kPageHeaderBytes + 4 * size_t(index.pages.PageCount));
  PutPageHeader(bytes, index.stamp, index.pages);
  PutPageOffsets(bytes, index.pages);
  return bytes;
}

bool DecodeFileListIndex(const std::string& bytes, const FileStamp& listStamp,
                         FileListIndexRecord& index) {
  uint16_t pageCount;
  int32_t lastLine;
  if (!DecodePageHeader(bytes, listStamp, pageCount, lastLine)) return false;
  if (bytes.size() != kPageHeaderBytes + 4 * size_t(pageCount)) return false;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  PageIndex pages;
  if (!DecodePageOffsets(in + kPageHeaderBytes, pageCount, lastLine, listStamp.size, pages)) {
    return false;
  }
  if (CutAtTheOld800Pages(ResolvePath(PathFromStart(FileListPath)), pages)) return false;
  index.stamp = listStamp;
  index.pages = pages;
  return true;
}

void BuildFileListIndex() {
  FileListIndex.stamp = FileListStamp;
  PageIndex& pages = FileListIndex.pages;
  MakeEmptyPageIndex(pages);
  TextFile file;
  if (!OpenTextFile(file, ResolvePath(FileListPath))) {
    // Found a moment ago but unreadable: nothing to index, and no index file
    // either, so the next choice tries the list again.
    MoveCursor(1, 25);
    ShowMessageAndWait(Cp437Text(kOpenFailedFormat), ListName().c_str());
    return;
  }
  ShowWaitNote(6, Cp437Text("Ich lege einen Seitenindex für die Fileliste an, bitte warten..."));
  IndexLines(file, pages);

  std::string path = ResolvePath(JoinDosPath(ProgramDirectory, IndexName));
  if (!ReplaceFileAtomically(path, EncodeFileListIndex(FileListIndex))) {
    ShowMessageAndWait(Cp437Text(kOpenFailedFormat), IndexName);
  }
}
