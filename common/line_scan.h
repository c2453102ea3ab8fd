// Reading many lines at once, at the speed of the disk cache: skipping lines
// and searching them, with exactly the reads of the one line reader (at most
// maxChars characters a read, CR dropped, Ctrl-Z ends the text), so line
// numbers and offsets come out as ReadTextLine would give them. Whole lines
// are found in the reader's block with memchr and never copied; only the
// lines a caller looks at are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "common/line_reader.h"
#include "common/text.h"

// Where SkipTextLines stops early.
struct SkipStops {
  // Before a read that would begin past this byte offset.
  int64_t lastStart = INT64_MAX;
  // 256 flags by byte value, or nullptr: before a read whose first byte is
  // flagged, and before any read that is not whole in the block already
  // read; the caller reads such a line itself.
  const bool* firstBytes = nullptr;
};

// Makes up to count reads as SkipTextLine would, one after another, and
// returns how many it made. The read that meets the end of the text ends the
// run (it counts, also when it found nothing: TextFileLastReadEmpty tells);
// so do the stops. Each read that found something counts in TextLinesRead.
int32_t SkipTextLines(TextFile& file, int32_t count, int maxChars, const SkipStops& stops = {});

// Which lines a search hands to its test: only those whose bytes hold `a` or
// `b` (a letter in both cases, or one byte twice) and, when `second` is set,
// also `c` or `d`, since the text searched for cannot stand in the others;
// with every set, all lines.
struct LineSieve {
  unsigned char a;       // the byte looked for first
  unsigned char b;       // its other case (a again for a byte without case)
  bool every;            // no sieve: every line is tested
  bool second = false;   // c and d are looked for too
  unsigned char c = 0;   // the second byte
  unsigned char d = 0;   // its other case
};
// A line as the reader gives it (length characters, zero-terminated, in a
// buffer of at least maxChars + 1 bytes that the test may change) and its
// number; true when it is the line searched for.
using LineTest = std::function<bool(char* line, int length, int32_t number)>;
// Asked after every line without a hit; true breaks the search off.
using SearchPoll = std::function<bool()>;

// How FindTextLine ended.
enum class LineSearchEnd { kFound, kEnd, kBrokenOff };
// Reads on from the current position, the next read being line `line`, up to
// line lastLine: kFound with line set to the first line the test accepts
// (the file then stands after it); kEnd when lastLine or the text came first;
// kBrokenOff when poll said so. Lines the sieve passes over still count and
// are still followed by the poll.
LineSearchEnd FindTextLine(TextFile& file, int32_t& line, int32_t lastLine, int maxChars,
                           const LineSieve& sieve, const LineTest& test, const SearchPoll& poll);

// The one case-blind matcher of the searches: the text searched for is
// upper-cased (a-z) once, each line tested is upper-cased in place, then the
// needle is looked for byte for byte.
struct SearchNeedle {
  char text[kListLineChars + 1];  // upper-cased, zero-terminated
  size_t length;
};
// The needle for a zero-terminated text (its first kListLineChars characters).
SearchNeedle MakeSearchNeedle(const char* text);
// Upper-cases a-z in the first count bytes of a buffer, zero bytes and what
// follows them too. Inline, so a count known when compiling makes a loop of
// fixed length that runs in wide steps.
inline void UpperCaseBytes(char* bytes, int count) {
  for (int i = 0; i < count; ++i) bytes[i] = UpperCaseAtoZ(bytes[i]);
}
// True when the needle stands within the first length bytes of text, which
// are upper-cased already; an empty needle stands in every text.
bool HoldsNeedle(const char* text, size_t length, const SearchNeedle& needle);

// The bytes of text (length bytes) that a case-blind search best looks for
// first: the one rarest in ordinary text (a and b, a letter in both cases)
// and the next rarest other one (c and d, when there is one), neither of
// them one of the bytes in `never` (zero-terminated; bytes a line may show
// without holding them). every is set when no byte is left.
LineSieve RarestByteSieve(const char* text, size_t length, const char* never = "");
