// Owners, groups and permission bits that follow the mailer's directory.
#include "common/shared_files.h"

#include <unistd.h>

#include <cerrno>

bool MakeDirectoryLike(const std::string& path, const std::string& model) {
  struct stat like;
  if (stat(model.c_str(), &like) != 0) return false;
  // Only the owner may enter until the group and the bits are right.
  if (mkdir(path.c_str(), 0700) != 0) return false;
  // A group the user may not give leaves the directory in its own group.
  if (chown(path.c_str(), uid_t(-1), like.st_gid) != 0 && errno != EPERM) {
    const int cause = errno;
    rmdir(path.c_str());
    errno = cause;
    return false;
  }
  // After the group: a change of group may clear the setgid bit.
  if (chmod(path.c_str(), like.st_mode & 07777) != 0) {
    const int cause = errno;
    rmdir(path.c_str());
    errno = cause;
    return false;
  }
  return true;
}

void TakeOwnerAndGroup(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return;
  const int cause = errno;
  fchown(fd, uid_t(-1), old.st_gid);
  errno = cause;
}

mode_t NewFileMode(const std::string& directory) {
  struct stat st;
  if (stat(directory.empty() ? "." : directory.c_str(), &st) == 0 && (st.st_mode & S_ISGID) != 0) {
    return st.st_mode & 0666;
  }
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool SetNewFileMode(int fd, const std::string& directory) {
  return fchmod(fd, NewFileMode(directory)) == 0;
}
