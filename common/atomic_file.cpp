// Replacing a file by way of a temporary file and a rename.
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/linux_path.h"
#include "common/shared_files.h"

namespace {

// Flushes the file at fd to disk; -1 with errno set when that fails. The fuzz
// targets keep their files in memory (tmpfs) and skip the flush.
int FlushToDisk(int fd) {
#if defined(FLOX_FUZZ_BUILD)
  (void)fd;
  return 0;
#else
  return fsync(fd);
#endif
}

constexpr int kMaxLinkHops = 40;  // as the kernel allows before ELOOP


// Gives the new file at fd what it takes from the file at path that it
// replaces: owner and group as far as the user may give them, and the
// permission bits; a file made for the first time keeps the group its
// directory gave and gets NewFileMode. readers may take the permissions for
// others away. False with errno set.
bool TakeAccessOf(int fd, const std::string& path, const std::string& directory,
                  Readers readers) {
  struct stat old;
  mode_t mode;
  if (stat(path.c_str(), &old) == 0) {
    TakeOwnerAndGroup(fd, old);
    mode = old.st_mode & 07777;
  } else {
    mode = NewFileMode(directory);
  }
  if (readers == Readers::kOwnerAndGroup) mode &= ~mode_t(S_IRWXO);
  return fchmod(fd, mode) == 0;
}

// Flushes the directory entry of the rename; a failure here does not undo it.
void SyncDirectory(const std::string& directory) {
  int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  FlushToDisk(fd);
  close(fd);
}

// The file a path ends at after following its symbolic links (a relative link
// counts from the link's own directory); the path itself when it is no link
// or does not exist yet. False with errno set when a link cannot be read, or
// ELOOP after too many links.
bool FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::string link;
    // EINVAL: no link; ENOENT: nothing there yet.
    if (!ReadLinkTarget(target, link)) return errno == EINVAL || errno == ENOENT;
    target = link[0] == '/' ? link : LinuxDirectoryPart(target) + link;
  }
  errno = ELOOP;
  return false;
}

// True when the file may be written: it does not exist yet, or the user has
// write permission on it (root has it, as root does). False with errno set.
bool MayWrite(const std::string& target) {
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) return true;
  return errno == ENOENT;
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

bool ReplaceFileAtomically(const std::string& path, const std::string& content,
                           Readers readers) {
  return ReplaceFileWith(path, [&content](int fd) { return WriteAll(fd, content); }, readers);
}

bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write,
                     Readers readers) {
  std::string target;
  if (!FollowLinks(path, target) || !MayWrite(target)) return false;
  std::string directory = LinuxDirectoryPart(target);
  std::string temporary = directory + ".flox-XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  temporary = name.data();
  if (!write(fd)) return Discard(temporary, fd);
  if (!TakeAccessOf(fd, target, directory, readers)) return Discard(temporary, fd);
  if (FlushToDisk(fd) != 0) return Discard(temporary, fd);
  if (close(fd) != 0) return Discard(temporary, -1);
  if (rename(temporary.c_str(), target.c_str()) != 0) return Discard(temporary, -1);
  SyncDirectory(directory);
  return true;
}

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

const char* FileErrorText(int error) {
  switch (error) {
    case ENOENT: return "Das Verzeichnis gibt es nicht.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis.";
    case EACCES:
    case EPERM: return "Keine Berechtigung für die Datei oder ihr Verzeichnis.";
    case EROFS: return "Das Dateisystem ist schreibgeschützt.";
    case ENOSPC:
    case EDQUOT: return "Der Datenträger ist voll.";
    case EFBIG: return "Die Datei überschreitet die erlaubte Dateigröße.";
    case EISDIR: return "Unter diesem Namen steht ein Verzeichnis.";
    case ELOOP: return "Zu viele symbolische Links im Pfad.";
    case ENAMETOOLONG: return "Der Pfad ist zu lang.";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers.";
    case EBUSY:
    case ETXTBSY: return "Die Datei ist belegt.";
    default: return "Unbekannter Fehler des Dateisystems.";
  }
}
