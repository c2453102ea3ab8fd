// The one line reader: DOS text files read in large blocks.
#include "common/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

uint64_t TextLinesRead = 0;
uint64_t TextFilesOpened = 0;

namespace {

constexpr size_t kDefaultBlockBytes = 64 * 1024;
constexpr char kCtrlZ = 0x1A;
constexpr size_t kCtrlZWindow = 4096;  // bytes searched for Ctrl-Z at a time

size_t blockBytes = kDefaultBlockBytes;

// Reads the next block after the current one, at its own offset; false at the
// end of the file or on a read error (both end the text).
bool FillBlock(TextFile& file) {
  file.blockStart += int64_t(file.blockLen);
  file.blockPos = 0;
  file.blockLen = 0;
  size_t want = file.block.size();
  if (file.readBytes != 0 && file.readBytes < want) want = file.readBytes;
  ssize_t got;
  do {
    got = pread(file.fd, file.block.data(), want, off_t(file.blockStart));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  file.blockLen = size_t(got);
  file.ctrlZFrom = 1;  // a new block: nothing searched yet
  file.ctrlZAt = 0;
  return true;
}

// Goes on searching the block for Ctrl-Z (see NextCtrlZ): from blockPos
// afresh when the reader has left the part searched so far, otherwise from
// where the search got to, a window at a time and at least to `want`.
[[gnu::noinline]] size_t SearchCtrlZ(TextFile& file, size_t want) {
  if (file.blockPos < file.ctrlZFrom || file.blockPos > file.ctrlZAt) {
    file.ctrlZFrom = file.blockPos;  // nothing searched from here yet
    file.ctrlZAt = file.blockPos;
  }
  if (file.ctrlZAt >= want) return file.ctrlZAt;
  if (file.block[file.ctrlZAt] == kCtrlZ) return file.ctrlZAt;
  size_t to = file.ctrlZAt + kCtrlZWindow;
  if (to < want) to = want;
  if (to > file.blockLen) to = file.blockLen;
  const char* from = file.block.data() + file.ctrlZAt;
  const void* z = memchr(from, kCtrlZ, to - file.ctrlZAt);
  file.ctrlZAt = z != nullptr ? size_t(static_cast<const char*>(z) - file.block.data()) : to;
  return file.ctrlZAt;
}

// A block position z at or after blockPos such that no Ctrl-Z stands from
// blockPos up to z, and z is a Ctrl-Z, the block's end, or at least `need`
// bytes on. The block is searched a window at a time as the reads go on, each
// byte once, so a reader that takes a few lines of a large block does not
// search all of it.
size_t NextCtrlZ(TextFile& file, size_t need) {
  const size_t pos = file.blockPos;
  const size_t at = file.ctrlZAt;
  if (pos >= file.ctrlZFrom && pos <= at && at - pos >= need) return at;  // the common case
  const size_t len = file.blockLen;
  return SearchCtrlZ(file, len - pos > need ? pos + need : len);
}

// The fast case of a line: it lies whole in the block before any Ctrl-Z, its
// line feed is at most maxChars bytes away (so it has at most maxChars
// characters, CRs or not), and its only CR, if any, stands right before the
// line feed. Returns the bytes the line occupies, or 0 when the slow way must
// decide. *crBeforeLf tells whether that CR is there.
size_t WholeLineSpan(TextFile& file, size_t limit, bool* crBeforeLf) {
  size_t z = NextCtrlZ(file, limit);
  size_t room = z - file.blockPos;
  if (room > limit) room = limit;
  const char* src = file.block.data() + file.blockPos;
  const char* lf = static_cast<const char*>(memchr(src, '\n', room));
  if (lf == nullptr) return 0;
  size_t span = size_t(lf - src) + 1;
  const char* cr = static_cast<const char*>(memchr(src, '\r', span));
  if (cr == nullptr) {
    *crBeforeLf = false;
    return span;
  }
  if (cr != lf - 1) return 0;
  *crBeforeLf = true;
  return span;
}

}  // namespace

void SetTextBlockSize(size_t bytes) { blockBytes = bytes == 0 ? kDefaultBlockBytes : bytes; }

int OpenWithoutBlocking(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool OpenTextFile(TextFile& file, const std::string& path) {
  CloseTextFile(file);
  // Without blocking: a FIFO in a file's place opens at once and reads as
  // empty (its blocks are read with pread, which a FIFO refuses).
  const int fd = OpenWithoutBlocking(path);
  if (fd < 0) return false;
  struct stat st;
  int cause = 0;
  if (fstat(fd, &st) != 0) {
    cause = errno;
  } else if (S_ISDIR(st.st_mode)) {
    cause = EISDIR;
  }
  if (cause != 0) {
    close(fd);
    errno = cause;
    return false;
  }
  file.fd = fd;
  file.size = int64_t(st.st_size);
  file.readBytes = 0;
  file.block.resize(blockBytes);
  file.blockPos = 0;
  file.blockLen = 0;
  file.blockStart = 0;
  file.endMet = false;
  file.lastEmpty = false;
  file.ctrlZ = false;
  file.ctrlZAt = 0;
  file.ctrlZFrom = 1;  // nothing searched yet
  ++TextFilesOpened;
  return true;
}

bool OpenRegularTextFile(TextFile& file, const std::string& path, int64_t largest) {
  if (!OpenTextFile(file, path)) return false;
  struct stat st;
  int cause = 0;
  if (fstat(file.fd, &st) != 0) {
    cause = errno;
  } else if (!S_ISREG(st.st_mode)) {
    cause = EINVAL;
  } else if (st.st_size > largest) {
    cause = EFBIG;
  }
  if (cause == 0) return true;
  CloseTextFile(file);
  errno = cause;
  return false;
}

namespace {

// The kind of a file that is no regular one, as errno: EISDIR or EINVAL; 0
// for a regular file.
int IrregularFileCause(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

// Reads from fd into bytes until the end of the file, but at most limit
// bytes. The room begins at the file's size and a byte more (it may have
// grown) and grows only as bytes come. 0, or errno of a failed read.
int ReadUpTo(int fd, int64_t size, size_t limit, std::string& bytes) {
  size_t room = uint64_t(size) < uint64_t(limit) ? size_t(size) + 1 : limit;
  bytes.resize(room);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got >= limit) break;
      bytes.resize(got < limit / 2 ? 2 * got : limit);
    }
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    got += size_t(n);
  }
  bytes.resize(got);
  return 0;
}

// Reads a regular file at path, at most limit bytes of it; tooLarge gives
// EFBIG for a file whose size is known to pass it. False, bytes empty, with
// errno set when it cannot be read.
bool ReadRegularFile(const std::string& path, size_t limit, int64_t tooLarge, std::string& bytes) {
  bytes.clear();
  const int fd = OpenWithoutBlocking(path);
  if (fd < 0) return false;
  struct stat st;
  int cause = fstat(fd, &st) != 0 ? errno : IrregularFileCause(st);
  if (cause == 0 && st.st_size >= tooLarge) cause = EFBIG;
  if (cause == 0) cause = ReadUpTo(fd, int64_t(st.st_size), limit, bytes);
  close(fd);
  if (cause == 0 && int64_t(bytes.size()) >= tooLarge) cause = EFBIG;
  if (cause == 0) return true;
  bytes.clear();
  errno = cause;
  return false;
}

}  // namespace

bool ReadRegularFileBytes(const std::string& path, size_t largest, std::string& bytes) {
  return ReadRegularFile(path, largest, INT64_MAX, bytes);
}

bool ReadWholeRegularFile(const std::string& path, size_t largest, std::string& bytes) {
  // A byte more than largest is read to see a file that grew past it.
  const size_t limit = largest < SIZE_MAX ? largest + 1 : largest;
  const int64_t tooLarge = uint64_t(largest) < uint64_t(INT64_MAX) ? int64_t(largest) + 1 : INT64_MAX;
  return ReadRegularFile(path, limit, tooLarge, bytes);
}

TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this == &other) return *this;
  CloseTextFile(*this);
  fd = other.fd;
  size = other.size;
  readBytes = other.readBytes;
  block = std::move(other.block);
  blockPos = other.blockPos;
  blockLen = other.blockLen;
  blockStart = other.blockStart;
  endMet = other.endMet;
  lastEmpty = other.lastEmpty;
  ctrlZ = other.ctrlZ;
  ctrlZAt = other.ctrlZAt;
  ctrlZFrom = other.ctrlZFrom;
  other.fd = -1;  // the descriptor has one owner
  CloseTextFile(other);
  return *this;
}

TextFile::~TextFile() { CloseTextFile(*this); }

void CloseTextFile(TextFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
  file.size = 0;
  file.blockPos = 0;
  file.blockLen = 0;
  file.blockStart = 0;
  file.endMet = false;
  file.ctrlZ = false;
}

int ReadTextLine(TextFile& file, char* out, int maxChars) {
  if (maxChars < 0) maxChars = 0;
  size_t n = 0;
  const size_t limit = size_t(maxChars);
  if (file.fd < 0) {
    out[0] = '\0';
    file.endMet = true;
    file.lastEmpty = true;
    return 0;
  }
  bool crBeforeLf = false;
  size_t whole = file.blockPos < file.blockLen ? WholeLineSpan(file, limit, &crBeforeLf) : 0;
  if (whole != 0) {
    const char* src = file.block.data() + file.blockPos;
    size_t chars = crBeforeLf ? whole - 1 : whole;
    memcpy(out, src, crBeforeLf ? whole - 2 : whole);
    out[chars - 1] = '\n';
    out[chars] = '\0';
    file.blockPos += whole;
    file.lastEmpty = false;
    ++TextLinesRead;
    return int(chars);
  }
  while (n < limit) {
    if (file.blockPos == file.blockLen && !FillBlock(file)) {
      file.endMet = true;
      break;
    }
    const char* src = file.block.data() + file.blockPos;
    size_t take = file.blockLen - file.blockPos;
    if (take > limit - n) take = limit - n;
    // The run to copy ends after a line feed, before a CR or before Ctrl-Z.
    const char* lf = static_cast<const char*>(memchr(src, '\n', take));
    size_t span = lf != nullptr ? size_t(lf - src) + 1 : take;
    const char* cr = static_cast<const char*>(memchr(src, '\r', span));
    if (cr != nullptr) span = size_t(cr - src);
    const char* ctrlZ = static_cast<const char*>(memchr(src, kCtrlZ, span));
    if (ctrlZ != nullptr) span = size_t(ctrlZ - src);
    memcpy(out + n, src, span);
    n += span;
    file.blockPos += span;
    if (ctrlZ != nullptr) {
      // The Ctrl-Z stays unread: every further read meets it again.
      file.ctrlZ = true;
      file.endMet = true;
      break;
    }
    if (cr != nullptr) {
      ++file.blockPos;
      continue;
    }
    if (lf != nullptr) break;
  }
  out[n] = '\0';
  if (n > 0) ++TextLinesRead;
  file.lastEmpty = n == 0;
  return int(n);
}

int SkipTextLine(TextFile& file, int maxChars) {
  if (maxChars < 0) maxChars = 0;
  if (file.fd >= 0 && file.blockPos < file.blockLen) {
    bool crBeforeLf = false;
    size_t whole = WholeLineSpan(file, size_t(maxChars), &crBeforeLf);
    if (whole != 0) {
      file.blockPos += whole;
      file.lastEmpty = false;
      ++TextLinesRead;
      return int(crBeforeLf ? whole - 1 : whole);
    }
  }
  char scratch[1024];
  if (maxChars < int(sizeof scratch)) return ReadTextLine(file, scratch, maxChars);
  std::string line(size_t(maxChars) + 1, '\0');
  return ReadTextLine(file, line.data(), maxChars);
}

bool TextFileEndMet(const TextFile& file) { return file.endMet; }

bool TextFileLastReadEmpty(const TextFile& file) { return file.lastEmpty; }

TextRun PeekTextRun(TextFile& file) {
  if (file.fd < 0 || file.blockPos >= file.blockLen) return TextRun{nullptr, 0};
  // The rest of the block searched for Ctrl-Z at once: a bulk reader takes it all.
  const size_t z = NextCtrlZ(file, file.blockLen - file.blockPos);
  return TextRun{file.block.data() + file.blockPos, z - file.blockPos};
}

void TakeTextRun(TextFile& file, size_t bytes, int32_t lines) {
  file.blockPos += bytes;
  TextLinesRead += uint64_t(lines);
  if (lines > 0) file.lastEmpty = false;
}

int64_t TextFilePosition(const TextFile& file) {
  return file.blockStart + int64_t(file.blockPos);
}

bool SeekTextFile(TextFile& file, int64_t offset) {
  if (file.fd < 0 || offset < 0 || offset > file.size) return false;
  if (offset >= file.blockStart && offset <= file.blockStart + int64_t(file.blockLen)) {
    file.blockPos = size_t(offset - file.blockStart);
  } else {
    // The next read fills a block from here on.
    file.blockStart = offset;
    file.blockPos = 0;
    file.blockLen = 0;
  }
  file.endMet = false;
  file.lastEmpty = false;
  file.ctrlZ = false;
  return true;
}

int64_t TextFileSize(const TextFile& file) { return file.fd >= 0 ? file.size : 0; }

void LimitTextReads(TextFile& file, size_t bytes) { file.readBytes = bytes; }
