// Taking and releasing a node's .bsy.
#include "queue/outbound_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/atomic_file.h"
#include "queue/outbound_node.h"
#include "queue/outbound_path.h"

namespace {

// True when the node has a .bsy other than FLOX's own, or a .csy.
bool OtherLockPresent(const std::string& directory, const std::string& base,
                      const std::string& ownName) {
  for (const std::string& name : ListDirectory(directory)) {
    if (name == ownName) continue;
    if (EqualsIgnoringCase(name, base + ".bsy") || EqualsIgnoringCase(name, base + ".csy")) {
      return true;
    }
  }
  return false;
}

}  // namespace

LockResult TakeNodeLock(const std::string& directory, const std::string& base, NodeLock& lock) {
  lock = NodeLock();
  NodeFiles files = ScanNodeFiles(directory, base);
  if (Exists(files.busy) || Exists(files.calling)) return LockResult::kBusy;
  const std::string name = base + ".bsy";
  const std::string path = InDirectory(directory, name);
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
