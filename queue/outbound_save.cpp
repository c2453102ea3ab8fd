// The file actions of writing a node's request into the outbound.
#include "queue/outbound_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/atomic_file.h"
#include "common/directory.h"
#include "common/line_reader.h"
#include "common/linux_path.h"
#include "common/shared_files.h"
#include "queue/entry_privacy.h"
#include "queue/outbound_flow.h"
#include "queue/outbound_lock.h"
#include "queue/outbound_request.h"
#include "queue/queue_content.h"
#include "queue/request_row.h"

namespace {

QueueFailure Failure(QueueProblem problem, const std::string& path, int cause) {
  return {problem, path, cause};
}

// Why a path is no directory: its own errno, or ENOTDIR for another kind.
int NoDirectoryCause(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno;
  return ENOTDIR;
}

// Makes the node's directory when it is a missing zone directory.
QueueFailure MakeNodeDirectory(const std::string& outbound, const NodeLocation& where) {
  if (!IsDirectory(outbound)) return Failure(QueueProblem::kOpen, outbound, NoDirectoryCause(outbound));
  if (IsDirectory(where.directory)) return {};
  if (where.zoneDirectory.empty()) {
    return Failure(QueueProblem::kOpen, where.directory, NoDirectoryCause(where.directory));
  }
  // Made as the outbound is, so that the mailer of the outbound's group can use it.
  if (!MakeDirectoryLike(where.directory, outbound)) {
    // Something else of that name stands where the directory should be.
    const int cause = errno == EEXIST ? ENOTDIR : errno;
    return Failure(QueueProblem::kOpen, where.directory, cause);
  }
  return {};
}

// Replaces the .req with text, or removes it when text is empty.
QueueFailure PutRequestFile(const NodeLocation& where, const NodeFile& existing,
                            const std::string& text) {
  if (text.empty()) {
    if (!Exists(existing)) return {};
    const std::string path = JoinLinuxPath(where.directory, existing.name);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(QueueProblem::kRemove, path, errno);
    return {};
  }
  const std::string path =
      JoinLinuxPath(where.directory, Exists(existing) ? existing.name : where.base + ".req");
  errno = 0;
  if (!ReplaceFileAtomically(path, text, ReadersOfRequestFile(text))) {
    return Failure(QueueProblem::kOpen, path, errno);
  }
  return {};
}

// Makes an empty flow file; one that appeared meanwhile is left as it is.
QueueFailure MakeFlowFile(const NodeLocation& where, Flavour flavour) {
  const std::string path = JoinLinuxPath(where.directory, where.base + "." + FlowExtension(flavour));
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return errno == EEXIST ? QueueFailure() : Failure(QueueProblem::kOpen, path, errno);
  // In an outbound shared with the mailer's group the mailer writes into it.
  const bool modeSet = SetNewFileMode(fd, where.directory);
  const int modeCause = errno;
  if (close(fd) != 0) return Failure(QueueProblem::kOpen, path, errno);
  if (!modeSet) return Failure(QueueProblem::kOpen, path, modeCause);
  return {};
}

// Removes a flow file that is still empty at this moment.
QueueFailure RemoveEmptyFlowFile(const NodeLocation& where, const NodeFile& file) {
  const std::string path = JoinLinuxPath(where.directory, file.name);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return {};
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(QueueProblem::kRemove, path, errno);
  return {};
}

// The flavour the written entry needs, from its poll and requests.
Flavour NeededFlavourOf(const QueueContent& content) {
  std::vector<Flavour> flavours;
  for (const QueuedRequest& request : content.requests) flavours.push_back(FlavourOfLetter(request.priority));
  return NeededFlavour(content.poll, FlavourOfLetter(content.pollPriority), flavours);
}

// Makes the node's files say what content asks, given the files found.
QueueFailure PutNodeFiles(const NodeLocation& where, const NodeFiles& files,
                          const QueueContent& content) {
  std::vector<std::string> words;
  for (const QueuedRequest& request : content.requests) words.push_back(request.word);
  QueueFailure result = PutRequestFile(where, files.request, BuildRequestFile(words, content.kept));
  if (result.problem != QueueProblem::kNone) return result;
  FlowPlan plan = PlanFlowFiles(NeededFlavourOf(content), FlowStateOf(files));
  // The needed flow file first, so that the node never lacks its call.
  if (plan.create != Flavour::kNone) {
    result = MakeFlowFile(where, plan.create);
    if (result.problem != QueueProblem::kNone) return result;
  }
  for (int i = 0; i < kFlowFlavours; ++i) {
    if (!plan.remove[i]) continue;
    result = RemoveEmptyFlowFile(where, files.flow[i]);
    if (result.problem != QueueProblem::kNone) return result;
  }
  return {};
}

// The work done while FLOX holds the node's .bsy.
QueueFailure SaveLocked(const NodeLocation& where, const MergeStep& merge) {
  NodeFiles files = ScanNodeFiles(where.directory, where.base);
  // What cannot be read cannot be merged, so it must not be replaced.
  EntryRead now = ReadNodeEntry(where, files);
  if (now.state == EntryState::kUnreadable) return Failure(QueueProblem::kRead, now.path, now.cause);
  return PutNodeFiles(where, files, merge(now.content));
}

}  // namespace

bool ReadRequestText(const std::string& path, std::string& text) {
  return ReadWholeRegularFile(path, size_t(kLargestQueueFile), text);
}

EntryRead ReadNodeEntry(const NodeLocation& where, const NodeFiles& files) {
  EntryRead read;
  const FlowFiles flow = FlowStateOf(files);
  for (int i = kFlowFlavours - 1; i >= 0 && !read.content.poll; --i) {
    if (!flow[i].present || !flow[i].empty) continue;
    read.content.poll = true;
    read.content.pollPriority = PriorityOfFlavour(Flavour(i)).letter;
  }
  if (Exists(files.request)) {
    read.path = JoinLinuxPath(where.directory, files.request.name);
    std::string text;
    errno = 0;
    if (!ReadRequestText(read.path, text)) {
      // A .req that went between the look and the read is no entry.
      if (errno != ENOENT) {
        read.state = EntryState::kUnreadable;
        read.cause = errno;
        read.content = QueueContent();
        return read;
      }
    }
    ParsedRequestFile parsed = ParseRequestFile(text);
    for (const std::string& word : parsed.words) read.content.requests.push_back({word, 'N'});
    read.content.kept = parsed.kept;
    read.overflowed = parsed.overflowed;
  }
  read.state = IsEmptyContent(read.content) ? EntryState::kNoEntry : EntryState::kRead;
  return read;
}

QueueFailure SaveNodeRequest(const std::string& outbound, const NodeLocation& where,
                             const MergeStep& merge) {
  // A zone directory or outbound that does not exist holds no files: when
  // nothing is to be written, nothing needs doing.
  if (!IsDirectory(where.directory) && IsEmptyContent(merge(QueueContent()))) return {};
  QueueFailure result = MakeNodeDirectory(outbound, where);
  if (result.problem != QueueProblem::kNone) return result;
  NodeLock lock;
  const std::string busy = JoinLinuxPath(where.directory, where.base + ".bsy");
  switch (TakeNodeLock(where.directory, where.base, lock)) {
    case LockResult::kBusy: return Failure(QueueProblem::kBusy, busy, 0);
    case LockResult::kFailed: return Failure(QueueProblem::kOpen, busy, errno);
    case LockResult::kTaken: break;
  }
  result = SaveLocked(where, merge);
  ReleaseNodeLock(lock);
  return result;
}
