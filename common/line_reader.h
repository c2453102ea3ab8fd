// The one line reader of the program. Text files are DOS text files read as
// bytes: a read takes the characters up to and including the next line feed,
// but at most maxChars of them; carriage returns are dropped (they count
// neither as characters nor against the limit); a Ctrl-Z byte (1Ah) ends the
// text. Offsets are byte positions in the file itself (CR LF is two bytes).
// The file is read in large blocks, never a byte per system call: each block
// is read at its own offset (pread), so a seek only moves the position, and
// the file's size is taken once, when it is opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kListLineChars = 160;   // filelists and the nodelist
constexpr int kShortLineChars = 149;  // queue entry files

// An open text file and what has been read of it. It owns its descriptor:
// it can be moved but not copied, and its destructor closes the file.
struct TextFile {
  TextFile() = default;
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();  // closes the file when it is open

  int fd = -1;
  int64_t size = 0;          // the file's size when it was opened
  size_t readBytes = 0;      // a block read takes at most this many bytes (0: a whole block)
  std::vector<char> block;   // the bytes read from the file and not yet taken
  size_t blockPos = 0;       // next byte to take in block
  size_t blockLen = 0;       // bytes valid in block
  int64_t blockStart = 0;    // file offset of block[0]
  bool endMet = false;       // a read reached the end of the text (feof)
  bool lastEmpty = false;    // the last read found nothing
  bool ctrlZ = false;        // a Ctrl-Z byte ended the text
  size_t ctrlZAt = 0;        // the block's next Ctrl-Z, its end, or how far the search got
  size_t ctrlZFrom = 0;      // no Ctrl-Z from here up to ctrlZAt
};

// Opens a file for reading without blocking, so a FIFO in a file's place
// cannot hang the program (retried when a signal interrupts the open); the
// descriptor, or -1 with errno set.
int OpenWithoutBlocking(const std::string& path);
// Opens an already resolved path for reading, without blocking (a FIFO never
// hangs the program); false with errno set when it cannot be opened.
bool OpenTextFile(TextFile& file, const std::string& path);
// Opens as OpenTextFile does, but only a regular file (no FIFO, device or
// directory) of at most largest bytes; false with errno set otherwise (EINVAL
// for another kind of file, EFBIG for a larger one), the file then closed.
bool OpenRegularTextFile(TextFile& file, const std::string& path,
                         int64_t largest = INT64_MAX);
// Reads the start of a regular file, its first largest bytes (all of it when
// it is shorter), without blocking (a FIFO in its place never hangs the
// program); the room taken follows the file's size, not largest. False, bytes
// empty, with errno set when it is missing, not a regular file (EISDIR,
// EINVAL) or a read fails.
bool ReadRegularFileBytes(const std::string& path, size_t largest, std::string& bytes);
// Reads a regular file whole as ReadRegularFileBytes does, but only one of at
// most largest bytes: a larger one (also one that grew past largest while it
// was read) gives false with errno EFBIG.
bool ReadWholeRegularFile(const std::string& path, size_t largest, std::string& bytes);
// Closes the file before its end of life (the destructor closes it
// otherwise); harmless on a file that is not open.
void CloseTextFile(TextFile& file);
// Reads one line into out (room for maxChars + 1 bytes), zero-terminated, the
// line feed included when it was within the limit. Returns the number of
// characters stored; 0 when nothing was left (then TextFileEndMet is true).
// A read that runs into the end of the text (a last line without line feed,
// or nothing at all) sets the end flag, as feof does; a read that stops
// because it is full or at a line feed does not.
int ReadTextLine(TextFile& file, char* out, int maxChars);
// Reads past one line exactly as ReadTextLine does, without storing it; the
// index builders and the views use it to skip lines. Returns the number of
// characters the line had (0 when nothing was left).
int SkipTextLine(TextFile& file, int maxChars);
// True once a read has run into the end of the text.
bool TextFileEndMet(const TextFile& file);
// True when the last read found nothing at all (the end of the text).
bool TextFileLastReadEmpty(const TextFile& file);

// Bytes of the current block from the next read on, up to the block's end or
// its next Ctrl-Z: every line that ends with a line feed inside them reads as
// it stands there, less its CRs. Empty when the next read has to fill a block
// or meets Ctrl-Z. The bulk readers (line_scan.h) walk these bytes a line at
// a time instead of copying each line out.
struct TextRun {
  const char* bytes;  // the block's bytes from the next read on
  size_t length;      // up to its end or its next Ctrl-Z
};
TextRun PeekTextRun(TextFile& file);
// Takes `bytes` bytes of the run PeekTextRun gave, which held `lines` whole
// reads (counted in TextLinesRead as read); the next read begins after them.
void TakeTextRun(TextFile& file, size_t bytes, int32_t lines);
// Byte offset in the file at which the next read begins.
int64_t TextFilePosition(const TextFile& file);
// Sets the position for the next read and clears the end flag; false when the
// offset is negative or beyond the file's size (the position is then unchanged).
// No system call: the next read that needs bytes outside the block reads them
// at the new position.
bool SeekTextFile(TextFile& file, int64_t offset);
// Size of the open file in bytes, as it was when the file was opened (0 when
// no file is open).
int64_t TextFileSize(const TextFile& file);
// Block size for files opened afterwards, in bytes; 0 restores the default of
// 64 KiB. Tests use tiny blocks to put block borders inside lines and CR LF.
void SetTextBlockSize(size_t bytes);
// Makes the block reads that follow on this file take at most `bytes` bytes
// (0: a whole block), so a reader that needs a few kilobytes somewhere in a
// large file reads those and little more. The lines read stay the same.
void LimitTextReads(TextFile& file, size_t bytes);

// Counters for tests and benchmarks: lines returned by ReadTextLine and text
// files opened since the program started.
extern uint64_t TextLinesRead;
extern uint64_t TextFilesOpened;
