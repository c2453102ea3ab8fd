// The file actions of writing a node's request into the outbound.
#include "queue/outbound_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/atomic_file.h"
#include "common/line_reader.h"
#include "common/shared_files.h"
#include "queue/entry_privacy.h"
#include "queue/outbound_lock.h"
#include "queue/outbound_node.h"
#include "queue/outbound_request.h"

namespace {

SaveResult Failure(SaveFailure failure, const std::string& name) { return {failure, name}; }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The outbound's name for a message.
std::string LastComponent(const std::string& path) {
  std::string parent, name;
  SplitAtLastSlash(path, parent, name);
  return name.empty() ? path : name;
}

// Makes the node's directory when it is a missing zone directory.
SaveResult MakeNodeDirectory(const std::string& outbound, const NodeLocation& where) {
  if (!IsDirectory(outbound)) return Failure(SaveFailure::kOpen, LastComponent(outbound));
  if (IsDirectory(where.directory)) return {};
  // Made as the outbound is, so that the mailer of the outbound's group can use it.
  if (where.zoneDirectory.empty() || !MakeDirectoryLike(where.directory, outbound)) {
    return Failure(SaveFailure::kOpen, LastComponent(where.directory));
  }
  return {};
}

// Replaces the .req with text, or removes it when text is empty.
SaveResult PutRequestFile(const NodeLocation& where, const NodeFile& existing,
                          const std::string& text) {
  if (text.empty()) {
    if (!Exists(existing)) return {};
    if (unlink(InDirectory(where.directory, existing.name).c_str()) != 0 && errno != ENOENT) {
      return Failure(SaveFailure::kRemove, existing.name);
    }
    return {};
  }
  const std::string name = Exists(existing) ? existing.name : where.base + ".req";
  if (!ReplaceFileAtomically(InDirectory(where.directory, name), text,
                             ReadersOfRequestFile(text))) {
    return Failure(SaveFailure::kOpen, name);
  }
  return {};
}

// Makes an empty flow file; one that appeared meanwhile is left as it is.
SaveResult MakeFlowFile(const NodeLocation& where, Flavour flavour) {
  const std::string name = where.base + "." + FlowExtension(flavour);
  int fd = open(InDirectory(where.directory, name).c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return errno == EEXIST ? SaveResult() : Failure(SaveFailure::kOpen, name);
  // In an outbound shared with the mailer's group the mailer writes into it.
  const bool modeSet = SetNewFileMode(fd, where.directory);
  if (close(fd) != 0 || !modeSet) return Failure(SaveFailure::kOpen, name);
  return {};
}

// Removes a flow file that is still empty at this moment.
SaveResult RemoveEmptyFlowFile(const NodeLocation& where, const NodeFile& file) {
  const std::string path = InDirectory(where.directory, file.name);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return {};
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    return Failure(SaveFailure::kRemove, file.name);
  }
  return {};
}

// The work done while FLOX holds the node's .bsy.
SaveResult SaveLocked(const NodeLocation& where, const NodeRequest& request) {
  NodeFiles files = ScanNodeFiles(where.directory, where.base);
  if (Exists(files.request)) {
    // What cannot be read was never shown, so it must not be replaced.
    std::string old;
    if (!ReadRequestText(InDirectory(where.directory, files.request.name), old)) {
      return Failure(SaveFailure::kRead, files.request.name);
    }
  }
  SaveResult result =
      PutRequestFile(where, files.request, BuildRequestFile(request.words, request.kept));
  if (result.failure != SaveFailure::kNone) return result;
  Flavour needed = NeededFlavour(request.poll, request.pollFlavour, request.flavours);
  FlowPlan plan = PlanFlowFiles(needed, FlowStateOf(files));
  // The needed flow file first, so that the node never lacks its call.
  if (plan.create != Flavour::kNone) {
    result = MakeFlowFile(where, plan.create);
    if (result.failure != SaveFailure::kNone) return result;
  }
  for (int i = 0; i < kFlowFlavours; ++i) {
    if (!plan.remove[i]) continue;
    result = RemoveEmptyFlowFile(where, files.flow[i]);
    if (result.failure != SaveFailure::kNone) return result;
  }
  return {};
}

// True when the request asks for nothing that would need the node's directory.
bool AsksForNothing(const NodeRequest& request) {
  return request.words.empty() && request.kept.empty() &&
         NeededFlavour(request.poll, request.pollFlavour, request.flavours) == Flavour::kNone;
}

}  // namespace

bool ReadRequestText(const std::string& path, std::string& text) {
  std::string bytes;  // one byte more than the largest shows a file too long
  if (!ReadRegularFileBytes(path, size_t(kLargestQueueFile) + 1, bytes) ||
      bytes.size() > size_t(kLargestQueueFile)) {
    return false;
  }
  text = bytes;
  return true;
}

SaveResult SaveNodeRequest(const std::string& outbound, const NodeLocation& where,
                           const NodeRequest& request) {
  // A zone directory that does not exist holds no files to remove.
  if (!where.zoneDirectory.empty() && !IsDirectory(where.directory) && IsDirectory(outbound) &&
      AsksForNothing(request)) {
    return {};
  }
  SaveResult result = MakeNodeDirectory(outbound, where);
  if (result.failure != SaveFailure::kNone) return result;
  NodeLock lock;
  switch (TakeNodeLock(where.directory, where.base, lock)) {
    case LockResult::kBusy: return Failure(SaveFailure::kBusy, where.base + ".bsy");
    case LockResult::kFailed: return Failure(SaveFailure::kOpen, where.base + ".bsy");
    case LockResult::kTaken: break;
  }
  result = SaveLocked(where, request);
  ReleaseNodeLock(lock);
  return result;
}
