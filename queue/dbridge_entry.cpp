// The queue entry file of the destination node in D'Bridge's queue directory:
// its name, and reading and writing it.
#include "queue/dbridge_entry.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/atomic_file.h"
#include "common/current_directory.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/start_path.h"
#include "console/console.h"
#include "queue/entry_privacy.h"
#include "queue/priority.h"
#include "queue/queue_content.h"
#include "queue/request_list.h"
#include "queue/request_row.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Three base-36 digits of a value from 0 to 46655, most significant first.
void PutBase36(char* out, int value) {
  for (int i = 2; i >= 0; --i) {
    out[i] = kDigits[value % 36];
    value /= 36;
  }
}

// The queue directory as a whole path: a relative setting counts from the
// start directory, so a second change into it still finds it.
std::string QueueDirectoryPath() {
  return QueueDirectory.empty() ? StartDirectory : PathFromStart(QueueDirectory);
}

// The queue entry file as a whole path.
std::string QueueEntryPath() { return ResolvePath(JoinDosPath(QueueDirectoryPath(), QueueEntryName)); }

// The request word of a line: from its fifth character up to the first blank
// or the line end.
std::string RequestWord(const std::string& line) {
  if (line.size() <= 4) return std::string();
  size_t end = line.find_first_of(" \n", 4);
  if (end == std::string::npos) end = line.size();
  return line.substr(4, end - 4);
}

// True when a request word fits a request row and comes back unchanged: not
// empty (a blank column 0 would end the list), at most 29 characters, no
// zero byte.
bool WordFitsRow(const std::string& word) {
  return !word.empty() && word.size() <= size_t(kRequestWordEnd) &&
         word.find('\0') == std::string::npos;
}

// What became of the line whose pieces are being read.
enum class LineFate { kPlaced, kKept };

// Places one line (or the first piece of a long one) read from the file;
// returns what became of it.
LineFate PlaceLine(const std::string& line, EntryRead& read) {
  const char kind = line.size() >= 3 ? line[2] : '\0';
  if (kind == 'P' && !read.overflowed) {
    read.content.poll = true;
    read.content.pollPriority = WrittenLetter(line[0]);
    return LineFate::kPlaced;
  }
  if (kind == 'F' && !read.overflowed) {
    std::string word = RequestWord(line);
    if (!WordFitsRow(word)) return LineFate::kKept;
    if (read.content.requests.size() == size_t(kMaxRequests)) {
      read.overflowed = true;
      return LineFate::kKept;
    }
    read.content.requests.push_back({word, WrittenLetter(line[0])});
    return LineFate::kPlaced;
  }
  return LineFate::kKept;
}

// Reads an open queue entry file into read; false when it was not read whole.
bool ParseQueueFile(TextFile& file, EntryRead& read) {
  char buffer[kShortLineChars + 1];
  bool continuing = false;  // the previous piece had no line end
  LineFate fate = LineFate::kKept;
  int length;
  while ((length = ReadTextLine(file, buffer, kShortLineChars)) > 0) {
    std::string line(buffer, size_t(length));
    // A piece that continues a long line shares its first piece's fate: the
    // rest of a kept line is kept, so it goes back whole; the rest of a poll
    // or request line lies beyond its first blank, where the line ends anyway.
    if (!continuing) fate = PlaceLine(line, read);
    if (fate == LineFate::kKept) read.content.kept.push_back(line);
    continuing = line.back() != '\n';
  }
  // A read error ends the text as the file's end does: only a file read up
  // to its end or to a Ctrl-Z was read whole.
  return file.ctrlZ || TextFilePosition(file) >= TextFileSize(file);
}

// The line as the file receives it: a line end read as LF goes out as CR LF;
// a piece of a longer line has none and is joined to the next piece.
void AppendKeptLine(std::string& text, const std::string& kept) {
  if (!kept.empty() && kept.back() == '\n') {
    text.append(kept, 0, kept.size() - 1);
    text += "\r\n";
  } else {
    text += kept;
  }
}

// The complete file: poll line, request lines, kept lines.
std::string BuildQueueFile(const QueueContent& content) {
  std::string text;
  if (content.poll) {
    text += WrittenLetter(content.pollPriority);
    text += " P\r\n";
  }
  for (const QueuedRequest& request : content.requests) {
    text += WrittenLetter(request.priority);
    text += " F ";
    text += request.word;
    text += "\r\n";
  }
  for (const std::string& kept : content.kept) AppendKeptLine(text, kept);
  return text;
}

QueueFailure Failed(QueueProblem problem, int cause) { return {problem, QueueEntryPath(), cause}; }

}  // namespace

void MakeDBridgeEntryName(int16_t zone, int16_t net, int16_t node) {
  // Addresses from 0 to 32767 give "Q-" and plain digits. A negative number
  // is written as its magnitude (1 to 32768, at most "PA8"), and the second
  // character names which numbers are negative: "1" + 1 for the zone, + 2 for
  // the net, + 4 for the node. So every address has its own name, and none
  // that holds a negative number meets the name of a real node.
  int values[3] = {zone, net, node};
  int signs = 0;
  for (int i = 0; i < 3; ++i) {
    if (values[i] < 0) {
      signs |= 1 << i;
      values[i] = -values[i];
    }
  }
  QueueEntryName[0] = 'Q';
  QueueEntryName[1] = signs == 0 ? '-' : char('0' + signs);
  PutBase36(QueueEntryName + 2, values[0]);
  PutBase36(QueueEntryName + 5, values[1]);
  QueueEntryName[8] = '.';
  PutBase36(QueueEntryName + 9, values[2]);
  QueueEntryName[12] = '\0';
}

bool EnterQueueDirectory() {
  SelectDrive(QueueDrive.c_str());
  return ChangeDirectory(QueueDirectoryPath());
}

EntryRead ReadDBridgeEntry() {
  EntryRead read;
  errno = 0;
  if (!EnterQueueDirectory()) {
    // No queue directory holds no entry now; one that cannot be entered may.
    const int cause = errno;
    read.state = cause == ENOENT || cause == ENOTDIR ? EntryState::kNoDirectory
                                                     : EntryState::kUnreadable;
    read.path = read.state == EntryState::kNoDirectory ? ResolvePath(QueueDirectoryPath())
                                                       : QueueEntryPath();
    read.cause = cause;
    return read;
  }
  read.path = QueueEntryPath();
  TextFile file;
  // Only a file that is not there is no entry; a FIFO, device or directory in
  // its place, or a file over kLargestQueueFile bytes, cannot be read.
  if (!OpenRegularTextFile(file, ResolvePath(QueueEntryName), kLargestQueueFile)) {
    read.cause = errno;
    read.state = errno == ENOENT ? EntryState::kNoEntry : EntryState::kUnreadable;
    return read;
  }
  const bool whole = ParseQueueFile(file, read);
  read.cause = errno == 0 ? EIO : errno;
  if (!whole) {
    EntryRead refused;
    refused.state = EntryState::kUnreadable;
    refused.path = read.path;
    refused.cause = read.cause;
    return refused;
  }
  read.state = EntryState::kRead;
  read.cause = 0;
  return read;
}

QueueFailure SaveDBridgeEntry(const MergeStep& merge) {
  errno = 0;
  const bool entered = EnterQueueDirectory();
  const int enterCause = errno;
  EntryRead now;
  if (entered) {
    now = ReadDBridgeEntry();
    if (now.state == EntryState::kUnreadable) return Failed(QueueProblem::kRead, now.cause);
  }
  const QueueContent written = merge(now.content);
  if (!entered) {
    // Outside the queue directory a file of that name belongs to someone
    // else: with nothing to write there is nothing to do.
    if (IsEmptyContent(written)) return {};
    return Failed(QueueProblem::kOpen, enterCause);
  }
  const std::string path = ResolvePath(QueueEntryName);
  if (IsEmptyContent(written)) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return Failed(QueueProblem::kRemove, errno);
    return {};
  }
  errno = 0;
  const std::string text = BuildQueueFile(written);
  if (!ReplaceFileAtomically(path, text, ReadersOfQueueEntry(text))) {
    return Failed(QueueProblem::kOpen, errno);
  }
  return {};
}

bool RaiseDBridgeFileListLine(std::vector<std::string>& kept) {
  bool startsLine = true;
  bool found = false;
  for (std::string& line : kept) {
    if (startsLine && line.size() >= 3 && line[2] == 'F' && IsFileListWord(RequestWord(line))) {
      line[0] = 'I';
      found = true;
    }
    startsLine = !line.empty() && line.back() == '\n';
  }
  return found;
}

std::string DBridgeFileListLine() { return std::string("I F ") + kFileListWord + "\n"; }
