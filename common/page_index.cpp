// The page index shared by FLOXNODE.IDX and the filelist index files.
#include "common/page_index.h"

#include <algorithm>
#include <cstring>

#include "common/coding.h"

void MakeEmptyPageIndex(PageIndex& pages) {
  std::memset(pages.PageOffsets, 0, sizeof pages.PageOffsets);
  pages.PageCount = 1;
  pages.LastLine = -1;
}

bool IndexPages(TextFile& file, PageIndex& pages, const PageLineVisitor& visit) {
  char line[kListLineChars + 1];
  int32_t reads = 0;
  int pageCount = 0;
  bool cut = false;
  while (!TextFileEndMet(file)) {
    const int64_t position = TextFilePosition(file);
    if (pageCount == kMaxPages || position > kLargestPageOffset) {
      cut = true;
      break;
    }
    if (reads % kPageLines == 0) pages.PageOffsets[pageCount++] = int32_t(position);
    if (visit) {
      ReadTextLine(file, line, kListLineChars);
    } else {
      SkipTextLine(file, kListLineChars);
    }
    ++reads;
    // A refused read still counts, so LastLine (reads - 2) ends before it.
    if (visit && !visit(reads - 1, position, line)) {
      cut = true;
      break;
    }
  }
  pages.PageCount = uint16_t(pageCount);
  pages.LastLine = reads - 2;
  return cut;
}

void PutPageHeader(std::string& out, const FileStamp& stamp, const PageIndex& pages) {
  PutU16(out, stamp.date);
  PutU16(out, stamp.time);
  PutU32(out, stamp.size);
  PutU16(out, pages.PageCount);
  PutU32(out, uint32_t(pages.LastLine));
}

void PutPageOffsets(std::string& out, const PageIndex& pages) {
  for (int k = 0; k < pages.PageCount && k < kMaxPages; ++k) {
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

bool DecodePageOffsets(const unsigned char* in, uint16_t pageCount, int32_t lastLine,
                       uint32_t sourceSize, PageIndex& pages) {
  if (pageCount < 1 || pageCount > kMaxPages) return false;
  if (lastLine < -1 || (int64_t(lastLine) + 1) / kPageLines + 1 != pageCount) return false;
  PageIndex decoded{};
  decoded.PageCount = pageCount;
  decoded.LastLine = lastLine;
  int64_t previous = -1;
  for (int k = 0; k < pageCount; ++k) {
    const int32_t offset = int32_t(GetU32(in + 4 * size_t(k)));
    if (offset <= previous || int64_t(offset) > int64_t(sourceSize)) return false;
    if (k == 0 && offset != 0) return false;
    decoded.PageOffsets[k] = offset;
    previous = offset;
  }
  pages = decoded;
  return true;
}

bool ReadIndexFileBytes(const std::string& path, size_t largest, std::string& bytes) {
  return ReadRegularFileBytes(path, largest + 1, bytes);
}

bool SeekToLine(TextFile& file, const PageIndex& pages, int32_t line, PageReach reach) {
  if (line < 0) return false;
  const int usablePages = std::clamp<int>(pages.PageCount, 0, kMaxPages);
  int32_t page = line / kPageLines;
  if (page >= usablePages) {
    if (reach == PageReach::kIndexedPages) return false;
    page = std::max(usablePages - 1, 0);
  }
  if (!SeekTextFile(file, usablePages == 0 ? 0 : pages.PageOffsets[page])) return false;
  for (int32_t skip = line - page * kPageLines; skip > 0; --skip) {
    if (SkipTextLine(file, kListLineChars) == 0) return false;
  }
  return true;
}

bool SeekSearchStart(TextFile& file, const PageIndex& pages, int32_t hit, bool again,
                     int32_t& line) {
  line = hit < 0 ? 0 : hit;
  if (line > pages.LastLine || !SeekToLine(file, pages, line)) return false;
  if (again) {
    if (SkipTextLine(file, kListLineChars) == 0) return false;
    ++line;
  }
  return true;
}
