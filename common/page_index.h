// The page index that both index files begin with (FLOXNODE.IDX and the
// filelist index files): building it by reading a text file once, its bytes
// on disk, and reaching a line through it.
//
// Page part of an index file, binary, little-endian, no padding. DO NOT
// CHANGE: index files written by earlier runs are read back in this layout.
// A list of up to 800 pages (39,950 lines) gives the same bytes as ever; a
// longer one the same layout with more offsets.
//
//   offset  size  field
//        0     2  date of the source file (DOS packed date)
//        2     2  time of the source file (DOS packed time)
//        4     4  size of the source file in bytes
//        8     2  PageCount n (1 to 65535)
//       10     4  LastLine (signed)
//   (FLOXNODE.IDX puts its NetCount here, 2 bytes)
//        .   4*n  PageOffsets[0] ... PageOffsets[n - 1]
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "common/line_reader.h"
#include "common/line_scan.h"
#include "common/types.h"

constexpr size_t kPageHeaderBytes = 14;  // stamp, PageCount, LastLine
// Offsets are stored as signed 32-bit numbers: a line that begins further
// into the file than this ends the index before it.
constexpr int64_t kLargestPageOffset = 0x7FFFFFFF;

// An index of nothing: one page at offset 0, no line to show.
void MakeEmptyPageIndex(PageIndex& pages);

// Called for the reads of a build that IndexPages hands on (see there),
// before the next read: the read's number (from 0), the byte offset at which
// it began, and the line itself. False ends the index before this read, as
// a full index does.
using PageLineVisitor = std::function<bool(int32_t read, int64_t offset, const char* line)>;

// Reads the whole file once: a page offset before every 50th read, LastLine
// the number of reads less 2 (a last line without a line feed is not shown).
// Only reads whose first byte is one of visitFirst (zero-terminated; a read
// that begins with a CR counts too) are taken in for visit; the others are
// skipped unseen, and all of them without visit. The table of offsets grows
// with the file, up to 65535 pages: a file whose 3,276,750th line is not its
// last stops there, the index covering those lines (LastLine 3,276,749). It
// also stops before a read that begins past kLargestPageOffset, and after a
// read that visit refuses (which then counts as the last read, so LastLine
// ends before it). kCutShort when it stopped early (the caller shows "Zu
// viele Einträge!"), kWhole when the whole file was read.
enum class IndexedPart { kWhole, kCutShort };
IndexedPart IndexPages(TextFile& file, PageIndex& pages, const PageLineVisitor& visit = nullptr,
                       const char* visitFirst = "");

// The page part's bytes: stamp, PageCount and LastLine (kPageHeaderBytes) and
// the offsets (4 * PageCount), each appended to out.
void PutPageHeader(std::string& out, const FileStamp& stamp, const PageIndex& pages);
void PutPageOffsets(std::string& out, const PageIndex& pages);

// PageCount and LastLine of an index file's bytes when they begin with a whole
// page header holding the stamp expected (the source's present stamp); false
// otherwise: the index is not current.
bool DecodePageHeader(const std::string& bytes, const FileStamp& expected, uint16_t& pageCount,
                      int32_t& lastLine);
// Decodes PageCount offsets into pages when they are what IndexPages builds
// for a source of sourceSize bytes: PageCount 1 to 65535 and equal to
// (LastLine + 1) / 50 + 1 with LastLine at least -1 (or, for a file cut after
// 65535 pages, LastLine 3,276,749), the first offset 0, the offsets rising
// strictly (every read takes a byte) and none past the source. False,
// leaving pages alone, otherwise.
bool DecodePageOffsets(const unsigned char* in, uint16_t pageCount, int32_t lastLine,
                       uint32_t sourceSize, PageIndex& pages);
// Earlier versions held at most 800 pages and cut a longer text's index
// after its line 39,949, the signature of which is PageCount 800 with LastLine
// 39949. True when pages bears it and the text at path (a resolved path) goes
// on after that line: such an index no longer fits its text and is built
// anew. False otherwise, also when the text cannot be read.
bool CutAtTheOld800Pages(const std::string& path, const PageIndex& pages);
// The most bytes the page part of an index file can have.
constexpr size_t kLargestPagePart = kPageHeaderBytes + 4 * size_t(kMaxPages);

// Reads a whole index file, but at most largest + 1 bytes, so a longer file
// shows as such. False when it is missing, not a regular file or unreadable.
// Opens without blocking, so a FIFO in its place cannot hang the program.
bool ReadIndexFileBytes(const std::string& path, size_t largest, std::string& bytes);

// Which lines SeekToLine reaches: only those whose page the index holds, or
// also those beyond its last page (reached from that page; from the start of
// the file for an index without pages).
enum class PageReach { kIndexedPages, kBeyondLastPage };
// Positions file at line through the page index: seeks to the line's page and
// skips the lines before it. False when line is negative, its page is not
// reachable as reach says, or the file holds fewer lines.
bool SeekToLine(TextFile& file, const PageIndex& pages, int32_t line,
                PageReach reach = PageReach::kIndexedPages);
// How a search through the lines of a list ended, and where.
struct LinesFound {
  LineSearchEnd end;  // kFound, kEnd (also: the text cannot be read), kBrokenOff
  int32_t line;       // the line found; 0 unless end is kFound
};
// The search both long lists share: opens the text at path (a resolved
// path), reaches line `from` through the page index (line 0 for a from below
// 0) and reads on up to LastLine, the last line the views show, handing each
// line the sieve passes to test (see FindTextLine); poll is asked after every
// line without a hit. The file is closed again. kEnd when the text cannot be
// opened, `from` lies beyond LastLine or the text holds fewer lines than the
// index promises.
LinesFound SearchLines(const std::string& path, const PageIndex& pages, int32_t from,
                       const LineSieve& sieve, const LineTest& test, const SearchPoll& poll);
