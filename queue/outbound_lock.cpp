// Taking and releasing a node's .bsy.
#include "queue/outbound_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/directory.h"
#include "common/line_reader.h"
#include "common/linux_path.h"
#include "queue/outbound_node.h"
#include "queue/outbound_path.h"

namespace {

// True when the node has a .bsy other than FLOX's own, or a .csy.
bool OtherLockPresent(const std::string& directory, const std::string& base,
                      const std::string& ownName) {
  std::vector<std::string> names;
  ListDirectory(directory, names);
  for (const std::string& name : names) {
    if (name == ownName) continue;
    if (EqualsIgnoringCase(name, base + ".bsy") || EqualsIgnoringCase(name, base + ".csy")) {
      return true;
    }
  }
  return false;
}

constexpr size_t kLargestLockText = 64;  // a process id and a line end, with room

// The process id a .bsy holds: decimal digits, blanks or a line end around
// them (binkd writes "4711\n", FLOX the same); 0 for anything else.
long ProcessIdOf(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return 0;
  const size_t end = text.find_last_not_of(" \t\r\n") + 1;
  if (end - start > 9) return 0;  // beyond any process id
  long pid = 0;
  for (size_t i = start; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    pid = pid * 10 + (text[i] - '0');
  }
  return pid;
}

// True when no process of that id runs on this machine; a process of
// another user counts as running (EPERM). FLOX holds no lock of its own
// between its writes, so its own id counts as gone.
bool ProcessGone(long pid) {
  if (pid <= 0) return false;
  if (pid == long(getpid())) return true;
  return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Judges the .bsy at path as it is now; false when it is live or gone.
bool JudgeLock(const std::string& path, time_t now, StaleLock& stale) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  stale = StaleLock();
  stale.path = path;
  stale.device = st.st_dev;
  stale.inode = st.st_ino;
  stale.modified = st.st_mtime;
  stale.age = now > st.st_mtime ? now - st.st_mtime : 0;
  std::string text;
  if (S_ISREG(st.st_mode) && ReadRegularFileBytes(path, kLargestLockText, text)) {
    stale.pid = ProcessIdOf(text);
  }
  stale.processGone = ProcessGone(stale.pid);
  return stale.processGone || stale.age >= kStaleLockAge;
}

}  // namespace

LockResult TakeNodeLock(const std::string& directory, const std::string& base, NodeLock& lock) {
  lock = NodeLock();
  NodeFiles files = ScanNodeFiles(directory, base);
  if (Exists(files.busy) || Exists(files.calling)) return LockResult::kBusy;
  const std::string name = base + ".bsy";
  const std::string path = JoinLinuxPath(directory, name);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return errno == EEXIST ? LockResult::kBusy : LockResult::kFailed;
  struct stat st;
  bool written = fstat(fd, &st) == 0 && WriteAll(fd, std::to_string(getpid()) + "\n");
  int cause = errno;
  if (close(fd) != 0 && written) {
    written = false;
    cause = errno;
  }
  if (!written) {
    unlink(path.c_str());
    errno = cause;
    return LockResult::kFailed;
  }
  lock = {path, st.st_dev, st.st_ino, true};
  // Another program may have made its lock in another case meanwhile.
  if (OtherLockPresent(directory, base, name)) {
    ReleaseNodeLock(lock);
    return LockResult::kBusy;
  }
  return LockResult::kTaken;
}

void ReleaseNodeLock(NodeLock& lock) {
  if (!lock.held) return;
  struct stat st;
  if (lstat(lock.path.c_str(), &st) == 0 && st.st_dev == lock.device && st.st_ino == lock.inode) {
    unlink(lock.path.c_str());
  }
  lock.held = false;
}

bool FindStaleLock(const std::string& directory, const std::string& base, time_t now,
                   StaleLock& stale) {
  NodeFiles files = ScanNodeFiles(directory, base);
  if (!Exists(files.busy)) return false;
  return JudgeLock(JoinLinuxPath(directory, files.busy.name), now, stale);
}

bool RemoveStaleLock(const StaleLock& stale) {
  struct stat st;
  if (lstat(stale.path.c_str(), &st) != 0) return errno == ENOENT;  // gone meanwhile is gone
  StaleLock now;
  if (st.st_dev != stale.device || st.st_ino != stale.inode || st.st_mtime != stale.modified ||
      !JudgeLock(stale.path, time(nullptr), now)) {
    errno = EAGAIN;
    return false;
  }
  return unlink(stale.path.c_str()) == 0 || errno == ENOENT;
}
