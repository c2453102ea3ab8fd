// Replacing a file by way of a temporary file and a rename.
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#if defined(FLOX_FUZZ_BUILD)
// The fuzz targets keep their files in memory (tmpfs): no flush to disk.
static int SkipSync(int) { return 0; }
#define fsync SkipSync
#endif

namespace {

// Writes all of content, looping over short writes; false on an error.
bool WriteAll(int fd, const std::string& content) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t done = write(fd, data, left);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) {
      errno = EIO;
      return false;
    }
    data += done;
    left -= size_t(done);
  }
  return true;
}

// The permission bits for the new file: those of the file it replaces, or
// the usual ones (0666 less the umask) for a file made for the first time.
mode_t PermissionsFor(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Flushes the directory entry of the rename; a failure here does not undo it.
void SyncDirectory(const std::string& directory) {
  int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Removes the temporary file and returns false with errno kept.
bool Discard(const std::string& temporary, int fd) {
  int cause = errno;
  if (fd >= 0) close(fd);
  unlink(temporary.c_str());
  errno = cause;
  return false;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& content) {
  size_t slash = path.find_last_of('/');
  std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string temporary = directory + ".flox-XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  temporary = name.data();
  if (!WriteAll(fd, content)) return Discard(temporary, fd);
  if (fchmod(fd, PermissionsFor(path)) != 0) return Discard(temporary, fd);
  if (fsync(fd) != 0) return Discard(temporary, fd);
  if (close(fd) != 0) return Discard(temporary, -1);
  if (rename(temporary.c_str(), path.c_str()) != 0) return Discard(temporary, -1);
  SyncDirectory(directory);
  return true;
}
