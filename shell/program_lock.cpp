// One FLOX per FLOX.CFG.
#include "shell/program_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/dos_path.h"
#include "common/globals.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/program_end.h"

namespace {

constexpr char kLockFileName[] = "FLOX.LCK";

// The lock this FLOX holds: a descriptor never handed to a program it starts
// (the command shell must not keep it after FLOX ends), the directory it
// locks, and the process that took it (a forked child holds nothing of its
// own).
int heldDescriptor = -1;
std::string heldDirectory;
pid_t heldBy = 0;

DirectoryLock LockDescriptor(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? DirectoryLock::kHeldElsewhere : DirectoryLock::kNotPossible;
  }
  return DirectoryLock::kHeld;
}

// Opens path with flags and locks it; the descriptor is kept when it holds the
// lock and closed otherwise.
DirectoryLock LockPath(const std::string& path, int flags, int& fd) {
  fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return DirectoryLock::kNotPossible;
  const DirectoryLock result = LockDescriptor(fd);
  if (result != DirectoryLock::kHeld) {
    close(fd);
    fd = -1;
  }
  return result;
}

void GiveUpHeldLock() {
  if (heldDescriptor >= 0) close(heldDescriptor);
  heldDescriptor = -1;
  heldDirectory.clear();
}

}  // namespace

DirectoryLock LockProgramDirectory(const std::string& directory) {
  const std::string where = directory.empty() ? std::string(".") : directory;
  if (heldDescriptor >= 0 && where == heldDirectory && heldBy == getpid()) return DirectoryLock::kHeld;
  GiveUpHeldLock();
  int fd = -1;
  DirectoryLock result = LockPath(where, O_RDONLY | O_DIRECTORY, fd);
  // A file system that locks no directory (NFS) still locks a file in it.
  if (result == DirectoryLock::kNotPossible) {
    result = LockPath(JoinDosPath(where, kLockFileName), O_RDWR | O_CREAT, fd);
  }
  if (result == DirectoryLock::kHeld) {
    heldDescriptor = fd;
    heldDirectory = where;
    heldBy = getpid();
  }
  return result;
}

void LockProgramDirectoryOrEnd() {
  if (LockProgramDirectory(ProgramDirectory) != DirectoryLock::kHeldElsewhere) return;
  EndWithMessage(Cp437Text("\nFLOX läuft bereits mit der FLOX.CFG in %s\r\n"), ProgramDirectory.c_str(), 1);
}
