// The page index shared by FLOXNODE.IDX and the filelist index files.
#include "common/page_index.h"

#include <algorithm>
#include <cstring>

#include "common/coding.h"
#include "common/line_scan.h"

void MakeEmptyPageIndex(PageIndex& pages) {
  pages.PageOffsets.assign(1, 0);
  pages.PageCount = 1;
  pages.LastLine = -1;
}

namespace {

// The flags of the first bytes whose reads a build hands to its visitor.
struct FirstByteFlags {
  bool flags[256] = {};
  explicit FirstByteFlags(const char* bytes) {
    for (const char* c = bytes; *c != '\0'; ++c) flags[static_cast<unsigned char>(*c)] = true;
    // A CR is dropped by the read: the line's text begins after it.
    flags[static_cast<unsigned char>('\r')] = true;
  }
};

// A build while it reads.
struct PageBuild {
  TextFile& file;
  const PageLineVisitor& visit;
  int32_t reads = 0;
};

// At a page boundary with 65535 pages stored: a further page is needed
// unless nothing follows. Makes the read that tells; true when the index is
// complete (that read found no line it would show), false when it is full.
bool EndsAtFullTable(PageBuild& b) {
  SkipTextLine(b.file, kListLineChars);
  ++b.reads;
  if (TextFileLastReadEmpty(b.file) || TextFileEndMet(b.file)) return true;
  b.reads = kMaxIndexedLines + 1;  // LastLine: the last line of the last page
  return false;
}

// Reads the visited line that SkipTextLines stopped before; false when the
// visitor refuses it (it still counts as a read).
bool VisitOneRead(PageBuild& b) {
  char line[kListLineChars + 1];
  const int64_t position = TextFilePosition(b.file);
  ReadTextLine(b.file, line, kListLineChars);
  ++b.reads;
  return b.visit(b.reads - 1, position, line);
}

}  // namespace

IndexedPart IndexPages(TextFile& file, PageIndex& pages, const PageLineVisitor& visit,
                       const char* visitFirst) {
  const FirstByteFlags first(visitFirst != nullptr ? visitFirst : "");
  SkipStops stops;
  stops.lastStart = kLargestPageOffset;
  if (visit) stops.firstBytes = first.flags;
  PageBuild b{file, visit};
  pages.PageOffsets.clear();
  bool cut = false;
  while (!cut && !TextFileEndMet(file)) {
    const int64_t position = TextFilePosition(file);
    if (position > kLargestPageOffset) {
      cut = true;
      break;
    }
    if (b.reads % kPageLines == 0) {
      if (pages.PageOffsets.size() == size_t(kMaxPages)) {
        cut = !EndsAtFullTable(b);
        break;
      }
      pages.PageOffsets.push_back(int32_t(position));
    }
    const int32_t toPageEnd = kPageLines - b.reads % kPageLines;
    const int32_t skipped = SkipTextLines(file, toPageEnd, kListLineChars, stops);
    b.reads += skipped;
    if (skipped < toPageEnd && visit && !TextFileEndMet(file) &&
        TextFilePosition(file) <= kLargestPageOffset) {
      cut = !VisitOneRead(b);
    }
  }
  pages.PageCount = uint16_t(pages.PageOffsets.size());
  pages.LastLine = b.reads - 2;
  return cut ? IndexedPart::kCutShort : IndexedPart::kWhole;
}

void PutPageHeader(std::string& out, const FileStamp& stamp, const PageIndex& pages) {
  PutU16(out, stamp.date);
  PutU16(out, stamp.time);
  PutU32(out, stamp.size);
  PutU16(out, pages.PageCount);
  PutU32(out, uint32_t(pages.LastLine));
}

void PutPageOffsets(std::string& out, const PageIndex& pages) {
  const size_t count = std::min<size_t>(pages.PageCount, pages.PageOffsets.size());
  for (size_t k = 0; k < count; ++k) {
    PutU32(out, uint32_t(pages.PageOffsets[k]));
  }
}

bool DecodePageHeader(const std::string& bytes, const FileStamp& expected, uint16_t& pageCount,
                      int32_t& lastLine) {
  if (bytes.size() < kPageHeaderBytes) return false;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const FileStamp stamp{GetU16(in), GetU16(in + 2), GetU32(in + 4)};
  if (!(stamp == expected)) return false;
  pageCount = GetU16(in + 8);
  lastLine = int32_t(GetU32(in + 10));
  return true;
}

namespace {

// The PageCount a build gives for LastLine; 0 for a LastLine no build gives.
int64_t PagesForLastLine(int32_t lastLine) {
  if (lastLine < -1 || lastLine >= kMaxIndexedLines) return 0;
  // A list cut after 65535 pages, or one of exactly 3,276,750 lines: the
  // offset where a 3,276,751st line would begin is not stored.
  if (lastLine == kMaxIndexedLines - 1) return kMaxPages;
  return (int64_t(lastLine) + 1) / kPageLines + 1;
}

}  // namespace

bool DecodePageOffsets(const unsigned char* in, uint16_t pageCount, int32_t lastLine,
                       uint32_t sourceSize, PageIndex& pages) {
  if (pageCount < 1 || PagesForLastLine(lastLine) != pageCount) return false;
  PageIndex decoded{};
  decoded.PageCount = pageCount;
  decoded.LastLine = lastLine;
  decoded.PageOffsets.resize(pageCount);
  int64_t previous = -1;
  for (int k = 0; k < pageCount; ++k) {
    const int32_t offset = int32_t(GetU32(in + 4 * size_t(k)));
    if (offset <= previous || int64_t(offset) > int64_t(sourceSize)) return false;
    if (k == 0 && offset != 0) return false;
    decoded.PageOffsets[size_t(k)] = offset;
    previous = offset;
  }
  pages = std::move(decoded);
  return true;
}

bool CutAtTheOld800Pages(const std::string& path, const PageIndex& pages) {
  constexpr int kOldMaxPages = 800;
  if (pages.PageCount != kOldMaxPages || pages.PageOffsets.size() != size_t(kOldMaxPages) ||
      pages.LastLine != (kOldMaxPages - 1) * kPageLines - 1) {
    return false;
  }
  TextFile file;
  if (!OpenTextFile(file, path)) return false;
  // The last page begins at line 39,950, the first line such an index left
  // out: a whole one there (not the last line without line feed) is more text.
  bool more = SeekTextFile(file, pages.PageOffsets.back()) &&
              SkipTextLine(file, kListLineChars) > 0 && !TextFileEndMet(file);
  return more;
}

bool ReadIndexFileBytes(const std::string& path, size_t largest, std::string& bytes) {
  return ReadRegularFileBytes(path, largest + 1, bytes);
}

bool SeekToLine(TextFile& file, const PageIndex& pages, int32_t line, PageReach reach) {
  if (line < 0) return false;
  const int32_t usablePages =
      int32_t(std::min<size_t>(pages.PageCount, pages.PageOffsets.size()));
  int32_t page = line / kPageLines;
  if (page >= usablePages) {
    if (reach == PageReach::kIndexedPages) return false;
    page = std::max(usablePages - 1, 0);
  }
  if (!SeekTextFile(file, usablePages == 0 ? 0 : pages.PageOffsets[size_t(page)])) return false;
  const int32_t skip = line - page * kPageLines;
  if (skip == 0) return true;
  return SkipTextLines(file, skip, kListLineChars) == skip && !TextFileLastReadEmpty(file);
}

LinesFound SearchLines(const std::string& path, const PageIndex& pages, int32_t from,
                       const LineSieve& sieve, const LineTest& test, const SearchPoll& poll) {
  LinesFound found{LineSearchEnd::kEnd, 0};
  int32_t line = from < 0 ? 0 : from;
  // A start beyond LastLine could hit nothing the views show.
  if (line > pages.LastLine) return found;
  TextFile file;
  if (!OpenTextFile(file, path)) return found;
  if (SeekToLine(file, pages, line)) {
    found.end = FindTextLine(file, line, pages.LastLine, kListLineChars, sieve, test, poll);
    if (found.end == LineSearchEnd::kFound) found.line = line;
  }
  return found;
}
