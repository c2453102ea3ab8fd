// Skipping and searching many lines: a memchr for each line feed over the
// reader's block, a read of its own only where a line is not whole there.
#include "common/line_scan.h"

#include <cstring>
#include <vector>

namespace {

// The bytes of the line at p (room bytes before the block's end or Ctrl-Z)
// when it is one whole read: its line feed within room, and at most maxChars
// characters up to and including it (CRs do not count). 0 when the reader
// must decide: no line feed near enough, or exactly maxChars characters
// before it (the line feed is then a read of its own).
size_t WholeLineBytes(const char* p, size_t room, size_t maxChars) {
  if (room > maxChars + 1) room = maxChars + 1;
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', room));
  if (lf == nullptr) return 0;
  const size_t bytes = size_t(lf - p) + 1;
  // maxChars + 1 bytes hold maxChars + 1 characters unless one is a CR.
  if (bytes > maxChars && std::memchr(p, '\r', bytes) == nullptr) return 0;
  return bytes;
}

// Whole lines from the start of the run, at most want of them, none beginning
// past lastStart (a run offset) or with a flagged first byte; their bytes.
size_t SkipInRun(const TextRun& run, int32_t want, size_t maxChars, int64_t lastStart,
                 const bool* firstBytes, int32_t& lines) {
  size_t pos = 0;
  lines = 0;
  while (lines < want && pos < run.length && int64_t(pos) <= lastStart) {
    if (firstBytes != nullptr && firstBytes[static_cast<unsigned char>(run.bytes[pos])]) break;
    const size_t bytes = WholeLineBytes(run.bytes + pos, run.length - pos, maxChars);
    if (bytes == 0) break;
    pos += bytes;
    ++lines;
  }
  return pos;
}

// Where the sieve's bytes stand next in a run: each is looked for with
// memchr only when the lines have passed it, so every byte of the run is
// looked at at most once for each.
struct SieveCursor {
  size_t nextA = 0;
  size_t nextB = 0;
  bool started = false;
};

size_t FindByte(const TextRun& run, size_t from, unsigned char c) {
  if (from >= run.length) return run.length;
  const void* at = std::memchr(run.bytes + from, c, run.length - from);
  return at != nullptr ? size_t(static_cast<const char*>(at) - run.bytes) : run.length;
}

// The run position of the next byte a or b at or after from; the run's
// length when there is none.
size_t NextSieveByte(const TextRun& run, size_t from, const LineSieve& sieve, SieveCursor& cursor) {
  if (!cursor.started || cursor.nextA < from) cursor.nextA = FindByte(run, from, sieve.a);
  if (sieve.b == sieve.a) {
    cursor.nextB = cursor.nextA;
  } else if (!cursor.started || cursor.nextB < from) {
    cursor.nextB = FindByte(run, from, sieve.b);
  }
  cursor.started = true;
  return cursor.nextA < cursor.nextB ? cursor.nextA : cursor.nextB;
}

// Copies a whole line of the run as the reader gives it: less its CRs,
// zero-terminated. Returns its length. Most lines have no CR but the one
// before their line feed.
int CopyLine(char* out, const char* bytes, size_t count) {
  size_t body = count - 1;  // before the line feed
  if (body > 0 && bytes[body - 1] == '\r') --body;
  if (std::memchr(bytes, '\r', body) == nullptr) {
    std::memcpy(out, bytes, body);
    out[body] = '\n';
    out[body + 1] = '\0';
    return int(body + 1);
  }
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] != '\r') out[n++] = bytes[i];
  }
  out[n] = '\0';
  return int(n);
}

// True when the bytes hold x or y.
bool HoldsEither(const char* bytes, size_t count, unsigned char x, unsigned char y) {
  return std::memchr(bytes, x, count) != nullptr ||
         (y != x && std::memchr(bytes, y, count) != nullptr);
}

bool SieveHolds(const LineSieve& sieve, const char* line, size_t length) {
  if (sieve.every) return true;
  return HoldsEither(line, length, sieve.a, sieve.b) &&
         (!sieve.second || HoldsEither(line, length, sieve.c, sieve.d));
}

// State of a search between its runs.
struct Search {
  TextFile& file;
  int32_t& line;
  int32_t lastLine;
  size_t maxChars;
  const LineSieve& sieve;
  const LineTest& test;
  const SearchPoll& poll;
  std::vector<char> buffer;
};

// How a piece of a search ended: kGoOn when its lines are used up.
enum class Step { kHit, kGoOn, kEnd, kBrokenOff };

// After a line without a hit: the next line's number, and the poll.
Step NextLine(Search& s) {
  ++s.line;
  return s.poll() ? Step::kBrokenOff : Step::kGoOn;
}

// The whole lines of one run, up to lastLine.
Step SearchRun(Search& s, const TextRun& run) {
  size_t pos = 0;
  int32_t lines = 0;
  SieveCursor cursor;
  Step step = Step::kGoOn;
  while (pos < run.length && s.line <= s.lastLine) {
    const size_t bytes = WholeLineBytes(run.bytes + pos, run.length - pos, s.maxChars);
    if (bytes == 0) break;
    const bool look =
        s.sieve.every || (NextSieveByte(run, pos, s.sieve, cursor) < pos + bytes &&
                          (!s.sieve.second ||
                           HoldsEither(run.bytes + pos, bytes, s.sieve.c, s.sieve.d)));
    bool hit = false;
    if (look) {
      const int length = CopyLine(s.buffer.data(), run.bytes + pos, bytes);
      hit = s.test(s.buffer.data(), length, s.line);
    }
    pos += bytes;
    ++lines;
    step = hit ? Step::kHit : NextLine(s);
    if (step != Step::kGoOn) break;
  }
  TakeTextRun(s.file, pos, lines);
  return step;
}

// One line by the reader itself: one that is not whole in the block.
Step SearchOneRead(Search& s) {
  const int length = ReadTextLine(s.file, s.buffer.data(), int(s.maxChars));
  if (length == 0) return Step::kEnd;
  if (SieveHolds(s.sieve, s.buffer.data(), size_t(length)) &&
      s.test(s.buffer.data(), length, s.line)) {
    return Step::kHit;
  }
  return NextLine(s);
}

// How common a byte is in ordinary text (filelists, nodelists), roughly per
// thousand; letters count for both their cases.
int Commonness(unsigned char c) {
  static const int kLetters[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8,  40, 24,
                                   67, 75, 19, 1,  60, 63, 91, 28, 10, 24, 2,  20, 1};
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  if (c >= '0' && c <= '9') return 50;
  if (c == ' ' || c == '\n' || c == '\r') return 1000;
  if (c == '.' || c == ',' || c == '-' || c == '_') return 40;
  return 5;
}

bool SameLetter(unsigned char a, unsigned char b) {
  auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : int(c); };
  return upper(a) == upper(b);
}

}  // namespace

int32_t SkipTextLines(TextFile& file, int32_t count, int maxChars, const SkipStops& stops) {
  int32_t made = 0;
  if (maxChars < 1) maxChars = 1;
  while (made < count && !TextFileEndMet(file)) {
    const TextRun run = PeekTextRun(file);
    int32_t lines = 0;
    const size_t bytes = SkipInRun(run, count - made, size_t(maxChars),
                                   stops.lastStart - TextFilePosition(file), stops.firstBytes,
                                   lines);
    TakeTextRun(file, bytes, lines);
    made += lines;
    if (made == count || TextFilePosition(file) > stops.lastStart) break;
    if (stops.firstBytes != nullptr) break;
    // A line the block does not hold whole: the reader's own way.
    SkipTextLine(file, maxChars);
    ++made;
  }
  return made;
}

LineSearchEnd FindTextLine(TextFile& file, int32_t& line, int32_t lastLine, int maxChars,
                           const LineSieve& sieve, const LineTest& test, const SearchPoll& poll) {
  if (maxChars < 1) maxChars = 1;
  Search s{file, line, lastLine, size_t(maxChars), sieve, test, poll,
           std::vector<char>(size_t(maxChars) + 1, '\0')};
  Step step = Step::kGoOn;
  while (step == Step::kGoOn && line <= lastLine && !TextFileEndMet(file)) {
    step = SearchRun(s, PeekTextRun(file));
    if (step == Step::kGoOn && line <= lastLine) step = SearchOneRead(s);
  }
  if (step == Step::kHit) return LineSearchEnd::kFound;
  return step == Step::kBrokenOff ? LineSearchEnd::kBrokenOff : LineSearchEnd::kEnd;
}

namespace {

// The rarest byte of text that is in neither `never` nor `other` (compared
// without case for letters); -1 when every byte is.
int RarestByte(const char* text, size_t length, const char* never, int other) {
  int rarest = -1;
  int best = 0;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    bool excluded = other >= 0 && SameLetter(c, static_cast<unsigned char>(other));
    for (const char* n = never; *n != '\0' && !excluded; ++n) {
      excluded = SameLetter(c, static_cast<unsigned char>(*n));
    }
    if (excluded) continue;
    const int commonness = Commonness(c);
    if (rarest >= 0 && commonness >= best) continue;
    best = commonness;
    rarest = c;
  }
  return rarest;
}

// The byte and its other case, if it is a letter.
void BothCases(int byte, unsigned char& one, unsigned char& other) {
  one = static_cast<unsigned char>(byte);
  other = one;
  if (one >= 'A' && one <= 'Z') other = static_cast<unsigned char>(one - 'A' + 'a');
  if (one >= 'a' && one <= 'z') other = static_cast<unsigned char>(one - 'a' + 'A');
}

}  // namespace

SearchNeedle MakeSearchNeedle(const char* text) {
  SearchNeedle needle;
  needle.length = CopyText(needle.text, text, sizeof needle.text - 1);
  UpperCaseText(needle.text);
  return needle;
}

bool HoldsNeedle(const char* text, size_t length, const SearchNeedle& needle) {
  if (needle.length == 0) return true;
  if (needle.length > length) return false;
  // Candidates by their first byte, then the rest compared.
  const char* last = text + (length - needle.length);
  for (const char* p = text; p <= last; ++p) {
    p = static_cast<const char*>(std::memchr(p, needle.text[0], size_t(last - p) + 1));
    if (p == nullptr) return false;
    if (std::memcmp(p + 1, needle.text + 1, needle.length - 1) == 0) return true;
  }
  return false;
}

LineSieve RarestByteSieve(const char* text, size_t length, const char* never) {
  LineSieve sieve{0, 0, true};
  const int first = RarestByte(text, length, never, -1);
  if (first < 0) return sieve;
  sieve.every = false;
  BothCases(first, sieve.a, sieve.b);
  const int second = RarestByte(text, length, never, first);
  if (second >= 0) {
    sieve.second = true;
    BothCases(second, sieve.c, sieve.d);
  }
  return sieve;
}
