/*
 * Checks the line reader against tables of expected reads, against a plain byte-by-byte model and
 * against real nodelists. Typically a test writes a text into a temporary directory, opens it as a
 * TextFile and compares the text, end flag and file position of its reads, often seeking back to
 * read again. The block size is shared by the whole program and takes effect only for files opened
 * afterwards, so a BlockSize object has to exist before the open; it puts the default back when it
 * dies. The counters of lines and opens are shared too, so tests compare values taken before and
 * after. Generated texts start from fixed seeds, so a failure repeats.
 */
#include "common/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/test_support.h"

namespace {

// Steps seed along one fixed pseudo-random sequence, so that the generated
// texts are the same on every run.
void NextSeed(uint32_t& seed) { seed = seed * 1103515245 + 12345; }

// One read: the text it gives, the end flag and the position after it.
struct Read {
  // Without its CRs, and with the line feed only when that fitted within the limit.
  std::string text;
  // True only when the read ran into the end of the text; a read that stops because it is full
  // leaves it false, even on the file's last byte.
  bool end;
  // Counts bytes of the file, dropped CRs included: "abc\r\n" gives four characters but moves the
  // position to 5.
  int64_t position;
};

// A text, a read limit and the reads expected from the start of the file, in order. The list may
// stop before the end of the text, as "long line in pieces" does after three reads.
struct ReaderCase {
  const char* name;
  std::string bytes;
  int maxChars;
  std::vector<Read> reads;
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

std::vector<ReaderCase> ReaderCases() {
  const std::string a160 = Repeat('A', 160);
  const std::string a80 = Repeat('A', 80);
  // A line that fills the limit leaves its line feed to a read of its own: 160 characters and CR
  // LF give a read ending at 160, then "\n" ending at 162. A Ctrl-Z is never passed, so the
  // position stays on it however often the read is repeated. The literals are split after \x1A
  // because the hex escape would otherwise swallow the letters c, d, e and f that follow. The text
  // with a NUL is built with an explicit length, since a plain C string would end at that byte.
  return {
      {"empty file", "", 160, {{"", true, 0}, {"", true, 0}}},
      {"CR LF lines", "abc\r\ndef\r\n", 160,
       {{"abc\n", false, 5}, {"def\n", false, 10}, {"", true, 10}}},
      {"LF lines", "abc\ndef\n", 160, {{"abc\n", false, 4}, {"def\n", false, 8}, {"", true, 8}}},
      {"last line without LF", "abc\r\nxy", 160,
       {{"abc\n", false, 5}, {"xy", true, 7}, {"", true, 7}}},
      {"empty lines", "\r\n\n", 160, {{"\n", false, 2}, {"\n", false, 3}, {"", true, 3}}},
      {"exactly 160 then LF", a160 + "\nB\n", 160,
       {{a160, false, 160}, {"\n", false, 161}, {"B\n", false, 163}, {"", true, 163}}},
      {"exactly 160 then CR LF", a160 + "\r\n", 160,
       {{a160, false, 160}, {"\n", false, 162}, {"", true, 162}}},
      {"exactly 160 at the end", a160, 160, {{a160, false, 160}, {"", true, 160}}},
      {"159 then CR LF fits", Repeat('A', 159) + "\r\n", 160,
       {{Repeat('A', 159) + "\n", false, 161}, {"", true, 161}}},
      {"long line in pieces", Repeat('A', 200) + "\r\nC\r\n", 160,
       {{a160, false, 160}, {Repeat('A', 40) + "\n", false, 202}, {"C\n", false, 205}}},
      {"CR does not count", a80 + "\r" + a80 + "\n", 160,
       {{a160, false, 161}, {"\n", false, 162}, {"", true, 162}}},
      {"CR inside a line dropped", "a\rb\r\r\n", 160, {{"ab\n", false, 6}, {"", true, 6}}},
      {"CR at the very end", "abc\r", 160, {{"abc", true, 4}}},
      {"Ctrl-Z ends the text", "abc\r\n\x1A" "def\r\n", 160,
       {{"abc\n", false, 5}, {"", true, 5}, {"", true, 5}}},
      {"Ctrl-Z inside a line", "ab\x1A" "cd\n", 160, {{"ab", true, 2}, {"", true, 2}}},
      {"Ctrl-Z after CR", "ab\r\x1A\n", 160, {{"ab", true, 3}}},
      {"short limit", Repeat('B', 149) + "\r\n" + Repeat('C', 150) + "\r\n", 149,
       {{Repeat('B', 149), false, 149},
        {"\n", false, 151},
        {Repeat('C', 149), false, 300},
        {"C\n", false, 303},
        {"", true, 303}}},
      {"8-bit bytes and NUL stay", std::string("\x84\x00\xff\r\n", 5), 160,
       {{std::string("\x84\x00\xff\n", 4), false, 5}}},
  };
}

// Opens the file anew and makes the listed reads one after the other, so each expectation depends
// on the reads before it. A failed ASSERT leaves only this function; the caller goes on with its
// next case.
void CheckReads(const ReaderCase& c, const std::string& path) {
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, path)) << c.name;
  // Opening never sets the end flag, not even for an empty file; it takes a read to find the end.
  EXPECT_FALSE(TextFileEndMet(file));
  for (size_t i = 0; i < c.reads.size(); ++i) {
    // Exactly the room the reader asks for, maxChars characters and the terminator. The '#'
    // filling makes sure that a zero found after the text was written by this read.
    std::vector<char> out(size_t(c.maxChars) + 1, '#');
    int n = ReadTextLine(file, out.data(), c.maxChars);
    const Read& want = c.reads[i];
    // Built from the returned length, not from the terminator, so that a NUL inside the line is
    // compared as well.
    EXPECT_EQ(std::string(out.data(), size_t(n)), want.text) << c.name << ", read " << i;
    EXPECT_EQ(out[size_t(n)], '\0') << c.name << ", read " << i;
    EXPECT_EQ(TextFileEndMet(file), want.end) << c.name << ", read " << i;
    EXPECT_EQ(TextFilePosition(file), want.position) << c.name << ", read " << i;
  }
  CloseTextFile(file);
}

// Resets the block size when a test ends, whatever happened.
struct BlockSize {
  explicit BlockSize(size_t bytes) { SetTextBlockSize(bytes); }
  // 0 stands for the default size, so tests that follow do not inherit a tiny block.
  ~BlockSize() { SetTextBlockSize(0); }
};

}  // namespace

// Runs the whole table at each block size. With one-byte blocks every CR LF pair is split, and 159
// and 161 put the border just beside the limit of 160 characters. What the reads give must not
// depend on the block size.
TEST(LineReader, ReadsLinesAtEveryBlockSize) {
  TempDir dir;
  for (size_t blockBytes : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(5), size_t(7),
                            size_t(64), size_t(159), size_t(161)}) {
    // Set before CheckReads opens the file, because a file already open is not affected.
    BlockSize size(blockBytes);
    for (const ReaderCase& c : ReaderCases()) {
      SCOPED_TRACE("block size " + std::to_string(blockBytes));
      WriteFileBytes(dir.File("T.TXT"), c.bytes);
      CheckReads(c, dir.File("T.TXT"));
    }
  }
}

// A plain model of the reader: one byte at a time.
std::vector<std::string> ModelReads(const std::string& bytes, int maxChars) {
  // The limit is tested before a byte is taken, so a full line stops in front of its line feed.
  // With a limit of 160, 200 letters and a line feed give reads of 160 and 41 characters. A Ctrl-Z
  // is not taken either and ends all further reads.
  std::vector<std::string> reads;
  size_t i = 0;
  for (;;) {
    std::string line;
    while (int(line.size()) < maxChars && i < bytes.size() && bytes[i] != '\x1A') {
      char c = bytes[i++];
      // The CR is used up without adding to the line, so it does not count against the limit.
      if (c == '\r') continue;
      line.push_back(c);
      if (c == '\n') break;
    }
    // Even a blank line holds its line feed, so an empty result can only mean that the text is
    // used up.
    if (line.empty()) return reads;
    reads.push_back(line);
  }
}

TEST(LineReader, FileLargerThanTheBlockReadsLikeTheModel) {
  // Lines of every length from 0 to 400 with CR LF, LF alone and stray CRs, so
  // that the 64 KiB block border falls inside lines and inside CR LF pairs.
  std::string bytes;
  uint32_t seed = 12345;
  // 300000 bytes need five blocks of 64 KiB, so even the default size crosses several borders.
  while (bytes.size() < 300000) {
    NextSeed(seed);
    size_t length = (seed >> 8) % 401;
    bytes += Repeat(char('a' + (seed >> 4) % 26), length);
    if ((seed >> 20) % 7 == 0) bytes += "\r";
    bytes += (seed >> 24) % 3 == 0 ? "\n" : "\r\n";
  }
  // Ends the text without a line feed, so the last read that finds something is also one that runs
  // into the end.
  bytes += "tail without line feed";
  TempDir dir;
  WriteFileBytes(dir.File("BIG.TXT"), bytes);
  for (size_t blockBytes : {size_t(0), size_t(4093)}) {
    BlockSize size(blockBytes);
    for (int maxChars : {kListLineChars, kShortLineChars}) {
      std::vector<std::string> want = ModelReads(bytes, maxChars);
      TextFile file;
      ASSERT_TRUE(OpenTextFile(file, dir.File("BIG.TXT")));
      char out[kListLineChars + 1];
      size_t count = 0;
      // One flag for the whole file gives a single failure message where a shifted line would
      // otherwise cause thousands.
      bool same = true;
      while (int n = ReadTextLine(file, out, maxChars)) {
        // The count is compared first, so that surplus reads count as a difference and never index
        // past the model's list.
        if (count >= want.size() || want[count] != std::string(out, size_t(n))) same = false;
        ++count;
      }
      EXPECT_TRUE(same) << "block " << blockBytes << ", limit " << maxChars;
      EXPECT_EQ(count, want.size());
      EXPECT_TRUE(TextFileEndMet(file));
      // There is no Ctrl-Z in this text, so the reader must have used up every byte, CRs included.
      EXPECT_EQ(TextFilePosition(file), int64_t(bytes.size()));
      CloseTextFile(file);
    }
  }
}

TEST(LineReader, CtrlZAnywhereInALargeBlock) {
  // The block is searched for Ctrl-Z a few kilobytes at a time: a Ctrl-Z just
  // before, at and after those borders, deep in the block and in a later
  // block ends the text exactly where the model says, also after seeks back.
  std::string lines;
  uint32_t seed = 99;
  // Lines of 40 to 179 letters, some over the limit of 160. 150000 bytes reach into a third block
  // of 64 KiB.
  while (lines.size() < 150000) {
    NextSeed(seed);
    lines += Repeat(char('a' + (seed >> 4) % 26), 40 + (seed >> 8) % 140) + "\r\n";
  }
  TempDir dir;
  // 65535 is the last byte of the first default block and 65536 the first of the second. At offset
  // 0 the text is empty, and the model expects no reads at all.
  for (size_t at : {size_t(0), size_t(100), size_t(4095), size_t(4096), size_t(4097), size_t(8191),
                    size_t(8192), size_t(30001), size_t(65535), size_t(65536), size_t(100000)}) {
    SCOPED_TRACE("Ctrl-Z at " + std::to_string(at));
    std::string bytes = lines;
    // Overwrites a byte instead of inserting one, so the other bytes keep their offsets; what is
    // replaced may be a letter, a CR or a line feed.
    bytes[at] = '\x1A';
    WriteFileBytes(dir.File("Z.TXT"), bytes);
    const std::vector<std::string> want = ModelReads(bytes, kListLineChars);
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, dir.File("Z.TXT")));
    char out[kListLineChars + 1];
    std::vector<int64_t> positions;
    size_t count = 0;
    bool same = true;
    for (;;) {
      // Recorded before every read, also the last one that finds nothing, so there is one position
      // more than there are reads. The check of positions[k + 1] below needs that extra entry when
      // k is the last read.
      positions.push_back(TextFilePosition(file));
      int n = ReadTextLine(file, out, kListLineChars);
      if (n == 0) break;
      if (count >= want.size() || want[count] != std::string(out, size_t(n))) same = false;
      ++count;
    }
    EXPECT_TRUE(same);
    EXPECT_EQ(count, want.size());
    EXPECT_TRUE(TextFileEndMet(file));
    // The reader stops on the Ctrl-Z itself, not after it.
    EXPECT_EQ(TextFilePosition(file), int64_t(at));
    // A middle, the first and the last read, each reached by a seek after the end was met, so the
    // seek has to make the text before the Ctrl-Z readable again. With no reads at all, every k is
    // passed over.
    for (size_t k : {count / 2, size_t(0), count > 0 ? count - 1 : 0}) {
      if (k >= count) continue;
      ASSERT_TRUE(SeekTextFile(file, positions[k]));
      int n = SkipTextLine(file, kListLineChars);
      EXPECT_EQ(n, int(want[k].size())) << "skip after a seek to read " << k;
      EXPECT_EQ(TextFilePosition(file), positions[k + 1]);
    }
    CloseTextFile(file);
  }
}

TEST(LineReader, PositionsStartTheirLines) {
  // Every position reported before a read, seeked to again later, gives the
  // same read: what a page index relies on.
  std::string bytes;
  // Numbers of up to four digits and up to 169 letters make some lines longer than 160 characters.
  // Those take two reads, so positions in the middle of a line are recorded too.
  for (int i = 0; i < 3000; ++i) bytes += "Line " + std::to_string(i) + Repeat('x', size_t(i % 170)) + "\r\n";
  TempDir dir;
  WriteFileBytes(dir.File("L.TXT"), bytes);
  BlockSize size(1000);
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("L.TXT")));
  std::vector<int64_t> positions;
  std::vector<std::string> reads;
  char out[kListLineChars + 1];
  for (;;) {
    int64_t at = TextFilePosition(file);
    int n = ReadTextLine(file, out, kListLineChars);
    if (n == 0) break;
    positions.push_back(at);
    reads.emplace_back(out, size_t(n));
  }
  // The test comes before the decrement, so the unsigned k runs from the last read down to 0 and
  // the loop ends without using a wrapped value.
  for (size_t k = reads.size(); k-- > 0;) {  // backwards: mostly outside the block
    ASSERT_TRUE(SeekTextFile(file, positions[k]));
    int n = ReadTextLine(file, out, kListLineChars);
    ASSERT_EQ(std::string(out, size_t(n)), reads[k]) << "read " << k;
  }
  CloseTextFile(file);
}

TEST(LineReader, SeekInsideAndOutside) {
  TempDir dir;
  const std::string bytes = "first\r\nsecond\r\n";  // 15 bytes
  WriteFileBytes(dir.File("S.TXT"), bytes);
  for (size_t blockBytes : {size_t(0), size_t(4)}) {
    BlockSize size(blockBytes);
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, dir.File("S.TXT")));
    // "first" starts at 0 with its CR at 5 and line feed at 6; "second" starts at 7 with its CR at
    // 13 and line feed at 14.
    EXPECT_EQ(TextFileSize(file), 15);
    char out[kListLineChars + 1];
    EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 6);
    // Offset 9 is the 'c' of "second", so the read gives four letters and the line feed.
    ASSERT_TRUE(SeekTextFile(file, 9));  // just past what has been read
    EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 5);
    EXPECT_STREQ(out, "cond\n");
    // Reads to the end first, so that the refused seeks below have a set end flag to leave alone.
    while (ReadTextLine(file, out, kListLineChars) > 0) {
    }
    ASSERT_TRUE(TextFileEndMet(file));

    EXPECT_FALSE(SeekTextFile(file, -1));
    // One past the size of 15; the size itself is accepted further down.
    EXPECT_FALSE(SeekTextFile(file, 16));
    EXPECT_TRUE(TextFileEndMet(file)) << "a refused seek changes nothing";
    EXPECT_EQ(TextFilePosition(file), 15);

    ASSERT_TRUE(SeekTextFile(file, 7));
    EXPECT_FALSE(TextFileEndMet(file));
    EXPECT_EQ(TextFilePosition(file), 7);
    EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 7);
    EXPECT_STREQ(out, "second\n");

    // Offset 2 is the 'r' of "first"; a seek need not go to the start of a line.
    ASSERT_TRUE(SeekTextFile(file, 2));
    EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 4);
    EXPECT_STREQ(out, "rst\n");

    ASSERT_TRUE(SeekTextFile(file, 6));  // between CR and LF
    EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 1);
    EXPECT_STREQ(out, "\n");

    ASSERT_TRUE(SeekTextFile(file, 15));  // the end itself is allowed
    // An accepted seek clears the flag even when it goes to the end; the next read, finding
    // nothing, sets it again.
    EXPECT_FALSE(TextFileEndMet(file));
    EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 0);
    EXPECT_TRUE(TextFileEndMet(file));
    CloseTextFile(file);
  }
}

TEST(LineReader, ReadsAtItsOwnPositionWhateverTheDescriptorSays) {
  // Each block is read at the reader's own offset, so whatever moves the
  // descriptor's offset in between changes nothing, and a seek needs no
  // system call of its own.
  TempDir dir;
  WriteFileBytes(dir.File("P.TXT"), "alpha\r\nbeta\r\ngamma\r\ndelta\r\n");
  // With blocks of four bytes a single line takes several block reads, so the descriptor's offset
  // is disturbed while the text is still only partly in memory.
  BlockSize size(4);
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("P.TXT")));
  char out[kListLineChars + 1];
  // The lines take 7, 6, 7 and 7 bytes, 27 in all. A reader that relied on the descriptor's offset
  // would now find nothing.
  ASSERT_EQ(lseek(file.fd, 0, SEEK_END), 27);
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 6);
  EXPECT_STREQ(out, "alpha\n");
  ASSERT_EQ(lseek(file.fd, 3, SEEK_SET), 3);
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 5);
  EXPECT_STREQ(out, "beta\n");
  // 7 + 6 + 7 = 20 is where "delta" starts.
  ASSERT_TRUE(SeekTextFile(file, 20));  // outside the block
  ASSERT_EQ(lseek(file.fd, 0, SEEK_SET), 0);
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 6);
  EXPECT_STREQ(out, "delta\n");
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 0);
  EXPECT_TRUE(TextFileEndMet(file));
  EXPECT_EQ(TextFilePosition(file), 27);
  CloseTextFile(file);
}

TEST(LineReader, SizeIsTakenWhenTheFileIsOpened) {
  TempDir dir;
  WriteFileBytes(dir.File("G.TXT"), "first\r\nsecond\r\n");  // 15 bytes
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("G.TXT")));
  // The file grows by 7 bytes through a stream of its own while the reader holds it open. The
  // close flushes them, so the file really has 22 bytes when the size is checked.
  FILE* grow = std::fopen(dir.File("G.TXT").c_str(), "ab");
  ASSERT_NE(grow, nullptr);
  std::fputs("third\r\n", grow);
  std::fclose(grow);
  EXPECT_EQ(TextFileSize(file), 15);
  // Offset 16 exists in the grown file but lies past the 15 bytes known to the reader.
  EXPECT_FALSE(SeekTextFile(file, 16)) << "the seek bound is the size at opening";
  EXPECT_TRUE(SeekTextFile(file, 15));
  CloseTextFile(file);
  EXPECT_EQ(TextFileSize(file), 0);
  // A new open takes the size again, so the same seek to 16 now succeeds.
  ASSERT_TRUE(OpenTextFile(file, dir.File("G.TXT")));
  EXPECT_EQ(TextFileSize(file), 22);
  EXPECT_TRUE(SeekTextFile(file, 16));
  CloseTextFile(file);
}

TEST(LineReader, LimitedBlockReadsGiveTheSameLines) {
  // Lines of 0 to 250 characters with CR LF, LF alone and stray CRs: small
  // read limits put the block borders everywhere, also after seeks.
  std::string bytes;
  uint32_t seed = 4242;
  while (bytes.size() < 40000) {
    NextSeed(seed);
    bytes += Repeat(char('a' + (seed >> 4) % 26), (seed >> 8) % 251);
    if ((seed >> 20) % 5 == 0) bytes += "\r";
    bytes += (seed >> 24) % 3 == 0 ? "\n" : "\r\n";
  }
  TempDir dir;
  WriteFileBytes(dir.File("LIM.TXT"), bytes);
  const std::vector<std::string> want = ModelReads(bytes, kListLineChars);
  for (size_t limit : {size_t(1), size_t(3), size_t(161), size_t(4096), size_t(0)}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, dir.File("LIM.TXT")));
    // The limit belongs to this one file and acts on the block reads that follow, so it is set
    // after the open and before the first read.
    LimitTextReads(file, limit);
    char out[kListLineChars + 1];
    std::vector<int64_t> positions;
    size_t count = 0;
    bool same = true;
    bool withinLimit = true;
    for (;;) {
      positions.push_back(TextFilePosition(file));
      int n = ReadTextLine(file, out, kListLineChars);
      if (n == 0) break;
      if (count >= want.size() || want[count] != std::string(out, size_t(n))) same = false;
      // blockLen shows how much the latest block read brought in. A limit of 0 means whole blocks,
      // so there is nothing to hold it to.
      if (limit != 0 && file.blockLen > limit) withinLimit = false;
      ++count;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(withinLimit);
    EXPECT_EQ(count, want.size());
    EXPECT_EQ(TextFilePosition(file), int64_t(bytes.size()));
    // A line takes at most 253 bytes here, so 40000 bytes give well over a hundred reads and these
    // indexes need no check, unlike in the Ctrl-Z test.
    for (size_t k : {count / 2, size_t(1), count - 1, size_t(0)}) {
      ASSERT_TRUE(SeekTextFile(file, positions[k]));
      int n = ReadTextLine(file, out, kListLineChars);
      EXPECT_EQ(std::string(out, size_t(n)), want[k]) << "after a seek to read " << k;
    }
    CloseTextFile(file);
  }
}

TEST(LineReader, SeekBeforeCtrlZReadsAgain) {
  TempDir dir;
  // The Ctrl-Z is byte 5. The 't' after it is no hex digit, so this literal need not be split.
  WriteFileBytes(dir.File("Z.TXT"), "one\r\n\x1Atrailing garbage");
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("Z.TXT")));
  char out[kListLineChars + 1];
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 4);
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 0);
  EXPECT_TRUE(TextFileEndMet(file));
  EXPECT_TRUE(file.ctrlZ);
  ASSERT_TRUE(SeekTextFile(file, 0));
  // The seek itself clears the mark, before any read.
  EXPECT_FALSE(file.ctrlZ);
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 4);
  EXPECT_STREQ(out, "one\n");
  // The read stops at the line feed in front of the Ctrl-Z, so the end has not been met again.
  EXPECT_FALSE(TextFileEndMet(file));
  CloseTextFile(file);
}

TEST(LineReader, CountsLinesAndOpens) {
  TempDir dir;
  WriteFileBytes(dir.File("C.TXT"), Repeat('x', 170) + "\r\nshort\r\n\r\nlast");
  // The counters run for the whole program and other tests add to them, so only the differences
  // say anything.
  uint64_t lines = TextLinesRead;
  uint64_t opens = TextFilesOpened;
  TextFile file;
  ASSERT_TRUE(OpenTextFile(file, dir.File("C.TXT")));
  char out[kListLineChars + 1];
  while (ReadTextLine(file, out, kListLineChars) > 0) {
  }
  ReadTextLine(file, out, kListLineChars);  // reads at the end count nothing
  CloseTextFile(file);
  EXPECT_EQ(TextLinesRead - lines, 5u);  // 160 + "xxxxxxxxxx\n", "short\n", "\n", "last"
  EXPECT_EQ(TextFilesOpened - opens, 1u);
}

TEST(LineReader, OpenFailures) {
  TempDir dir;
  uint64_t opens = TextFilesOpened;
  TextFile file;
  EXPECT_FALSE(OpenTextFile(file, dir.File("MISSING.TXT")));
  EXPECT_FALSE(OpenTextFile(file, dir.path));  // a directory is no text file
  // Only opens that succeed are counted.
  EXPECT_EQ(TextFilesOpened, opens);
  char out[kListLineChars + 1];
  // A file that is not open reads like one at its end: no characters and the end flag set.
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 0);
  EXPECT_TRUE(TextFileEndMet(file));
  CloseTextFile(file);
  CloseTextFile(file);  // harmless twice
}

TEST(LineReader, RegularFilesOnly) {
  TempDir dir;
  WriteFileBytes(dir.File("five"), "12345");
  // Nobody writes to this FIFO, so an open for reading that blocks would never return.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  // One row serves two functions that differ on a file larger than largest: ReadRegularFileBytes
  // gives its first bytes and succeeds, OpenRegularTextFile refuses it. With "12345" and 3, the
  // first gives "123" and the second EFBIG.
  struct Case {
    std::string path;
    size_t largest;
    bool read;
    std::string bytes;
    int openError;  // errno of OpenRegularTextFile with largest, 0 when it opens
  };
  const Case cases[] = {
      {dir.File("five"), 10, true, "12345", 0},
      {dir.File("five"), 5, true, "12345", 0},
      {dir.File("five"), 3, true, "123", EFBIG},  // the read stops at the largest
      {dir.File("missing"), 10, false, "", ENOENT},
      {dir.path, 10, false, "", EISDIR},
      {dir.File("fifo"), 10, false, "", EINVAL},  // neither hangs nor counts
  };
  for (const Case& c : cases) {
    // Old content shows that a failed read empties the string and a successful one replaces it.
    std::string bytes = "old";
    EXPECT_EQ(ReadRegularFileBytes(c.path, c.largest, bytes), c.read) << c.path;
    EXPECT_EQ(bytes, c.bytes) << c.path;
    TextFile file;
    // Cleared first, so that an error left over from the read above cannot pass for the one
    // expected here.
    errno = 0;
    EXPECT_EQ(OpenRegularTextFile(file, c.path, int64_t(c.largest)), c.openError == 0) << c.path;
    EXPECT_EQ(c.openError == 0 ? 0 : errno, c.openError) << c.path;
    // A refused file must not stay open: the descriptor is -1 after every failure.
    EXPECT_EQ(file.fd >= 0, c.openError == 0) << c.path;
    CloseTextFile(file);
  }
}

TEST(LineReader, WholeFilesWithinTheirLargestSize) {
  TempDir dir;
  WriteFileBytes(dir.File("five"), "12345");
  WriteFileBytes(dir.File("empty"), "");
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t largest;
    std::string bytes;
    int error;  // errno when the read fails, 0 when it succeeds
  };
  // The limit itself is still allowed: five bytes pass with 5 and fail with 4. SIZE_MAX is the
  // limit to which nothing can be added without wrapping around to 0, and an empty file fits even
  // a limit of 0.
  const Case cases[] = {
      {dir.File("five"), 6, "12345", 0},
      {dir.File("five"), 5, "12345", 0},  // exactly the largest
      {dir.File("five"), 4, "", EFBIG},   // a byte more than the largest
      {dir.File("five"), SIZE_MAX, "12345", 0},
      {dir.File("empty"), 0, "", 0},
      {dir.File("missing"), 10, "", ENOENT},
      {dir.path, 10, "", EISDIR},
      {dir.File("fifo"), 10, "", EINVAL},  // neither hangs nor counts
  };
  for (const Case& c : cases) {
    std::string bytes = "old";
    errno = 0;
    EXPECT_EQ(ReadWholeRegularFile(c.path, c.largest, bytes), c.error == 0) << c.path << " " << c.largest;
    EXPECT_EQ(c.error == 0 ? 0 : errno, c.error) << c.path << " " << c.largest;
    // A file that is too large gives no bytes at all, where ReadRegularFileBytes would give its
    // start.
    EXPECT_EQ(bytes, c.bytes) << c.path << " " << c.largest;
  }
}

TEST(LineReader, TextFileOwnsItsDescriptor) {
  TempDir dir;
  WriteFileBytes(dir.File("A.TXT"), "a1\r\na2\r\n");
  char out[kListLineChars + 1];
  int fd = -1;
  {
    TextFile first;
    ASSERT_TRUE(OpenTextFile(first, dir.File("A.TXT")));
    ReadTextLine(first, out, kListLineChars);
    // Kept as a plain number, so the descriptor can still be asked about after every TextFile that
    // held it is gone.
    fd = first.fd;
    TextFile moved = std::move(first);
    EXPECT_EQ(first.fd, -1);  // NOLINT: the moved-from file holds nothing
    EXPECT_EQ(moved.fd, fd);
    // The move takes the position and the block along: reading goes on with the second line, not
    // from the start.
    EXPECT_EQ(ReadTextLine(moved, out, kListLineChars), 3);
    EXPECT_STREQ(out, "a2\n");
    TextFile assigned;
    ASSERT_TRUE(OpenTextFile(assigned, dir.File("A.TXT")));
    const int replaced = assigned.fd;
    assigned = std::move(moved);
    // fcntl fails on a closed descriptor. Nothing is opened between the assignment and this check,
    // so the number cannot have been given to another file.
    EXPECT_EQ(fcntl(replaced, F_GETFD), -1) << "the file assigned over is closed";
    EXPECT_EQ(fcntl(fd, F_GETFD) >= 0, true) << "the moved file stays open";
  }
  // All three objects have ended here. The two moved from no longer owned the descriptor, so the
  // last owner, assigned, closed it.
  EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "closed at the end of its life";
}

TEST(LineReader, ReopenStartsAfresh) {
  TempDir dir;
  WriteFileBytes(dir.File("A.TXT"), "a1\r\na2\r\n");
  WriteFileBytes(dir.File("B.TXT"), "b1\r\n");
  TextFile file;
  char out[kListLineChars + 1];
  ASSERT_TRUE(OpenTextFile(file, dir.File("A.TXT")));
  ReadTextLine(file, out, kListLineChars);
  // Opened again without a close while part of A.TXT has been read. Position and block must both
  // start anew, or "a2" would come out in place of "b1".
  ASSERT_TRUE(OpenTextFile(file, dir.File("B.TXT")));
  EXPECT_EQ(TextFilePosition(file), 0);
  EXPECT_EQ(ReadTextLine(file, out, kListLineChars), 3);
  EXPECT_STREQ(out, "b1\n");
  CloseTextFile(file);
}

TEST(LineReader, RealNodelists) {
  struct Sample {
    const char* path;
    size_t lines;     // line feeds in the file
    bool ctrlZAtEnd;  // a Ctrl-Z after the last line
  } samples[] = {
      {"nodelist/NODELIST.362", 34904, false},
      {"nodelist/NODELIST.003-LF", 34788, true},
      {"nodelist/NODELIST.122", 3587, true},
  };
  for (const Sample& s : samples) {
    std::string path = SamplePath(s.path);
    if (path.empty()) END_WITHOUT_SAMPLES();
    TextFile file;
    ASSERT_TRUE(OpenTextFile(file, path));
    char out[kListLineChars + 1];
    size_t lines = 0;
    size_t reads = 0;
    while (int n = ReadTextLine(file, out, kListLineChars)) {
      ++reads;
      // The loop runs only while n is at least 1, so n - 1 is a valid index.
      if (out[n - 1] == '\n') ++lines;
      ASSERT_EQ(strchr(out, '\r'), nullptr);
    }
    EXPECT_EQ(lines, s.lines) << s.path;
    // With the check before it, this means that every read ended in a line feed: a line cut at the
    // limit would add a read without one.
    EXPECT_EQ(reads, s.lines) << s.path << ": no line over 160 characters";
    int64_t size = TextFileSize(file);
    // The Ctrl-Z is the file's last byte and is not passed, so the position ends one short of the
    // size.
    EXPECT_EQ(TextFilePosition(file), s.ctrlZAtEnd ? size - 1 : size) << s.path;
    CloseTextFile(file);
  }
}

TEST(LineReader, SkipAgreesWithReadEverywhere) {
  // Skipping a line must leave the reader exactly where reading it would:
  // same length, same position, same end flag, also around stray CRs, a
  // Ctrl-Z in the middle of the text and the block borders.
  std::string bytes;
  uint32_t seed = 777;
  while (bytes.size() < 200000) {
    NextSeed(seed);
    // Up to 329 letters: with a limit of 160 or 149 the longest lines take three reads, so
    // skipping has to stop at the limit just as reading does.
    size_t length = (seed >> 8) % 330;
    bytes += Repeat(char('a' + (seed >> 4) % 26), length);
    // Puts the CR in the middle of the line just added, where it takes a byte of the file but no
    // place in the limit.
    if ((seed >> 20) % 9 == 0) bytes.insert(bytes.size() - length / 2, "\r");
    bytes += (seed >> 24) % 3 == 0 ? "\n" : "\r\n";
  }
  // The Ctrl-Z lands in the third default block, with text behind it that neither file may reach.
  bytes.insert(150001, "\x1A");
  TempDir dir;
  WriteFileBytes(dir.File("SKIP.TXT"), bytes);
  for (size_t blockBytes : {size_t(0), size_t(4093), size_t(97)}) {
    BlockSize size(blockBytes);
    for (int maxChars : {kListLineChars, kShortLineChars}) {
      // Two files on the same text, each with its own position and block, so that neither call can
      // affect the other.
      TextFile reading, skipping;
      ASSERT_TRUE(OpenTextFile(reading, dir.File("SKIP.TXT")));
      ASSERT_TRUE(OpenTextFile(skipping, dir.File("SKIP.TXT")));
      char out[kListLineChars + 1];
      bool same = true;
      int lines = 0;
      for (;;) {
        int read = ReadTextLine(reading, out, maxChars);
        int skipped = SkipTextLine(skipping, maxChars);
        if (read != skipped || TextFilePosition(reading) != TextFilePosition(skipping) ||
            TextFileEndMet(reading) != TextFileEndMet(skipping)) {
          // Once the two have parted, later lines would differ as a mere consequence; stopping
          // here leaves in lines the number that agreed.
          same = false;
          break;
        }
        // The lengths are known to be equal here, so a 0 means that both files are at the end.
        if (read == 0) break;
        ++lines;
      }
      EXPECT_TRUE(same) << "block " << blockBytes << ", limit " << maxChars << ", line " << lines;
      // Makes sure that the agreement covers a good part of the text and not just an early end in
      // both.
      EXPECT_GT(lines, 1000);
      EXPECT_TRUE(TextFileEndMet(skipping));
      // After a seek back to the start the first line is skipped again.
      ASSERT_TRUE(SeekTextFile(skipping, 0));
      ASSERT_TRUE(SeekTextFile(reading, 0));
      // Each call works on its own file, so the order in which the two arguments are evaluated
      // does not matter.
      EXPECT_EQ(SkipTextLine(skipping, maxChars), ReadTextLine(reading, out, maxChars));
      EXPECT_EQ(TextFilePosition(skipping), TextFilePosition(reading));
      CloseTextFile(reading);
      CloseTextFile(skipping);
    }
  }
}
