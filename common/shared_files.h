// Files and directories that a mailer running as another user of the same
// group must go on using (Debian's binkd: user and group ftn, its outbound
// /var/spool/ftn/outb, the user of FLOX a member of ftn).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// Makes the directory at path with the permission bits (setgid included) and
// the group of the directory model, so the mailer may make its locks and
// remove files in it. The group is given where the user may give it (a
// member of that group, or root); the bits are always set. False with errno
// set when the directory cannot be made, model cannot be looked at or the
// bits cannot be set (a directory made is removed again then).
bool MakeDirectoryLike(const std::string& path, const std::string& model);
// The permission bits for a file made for the first time in directory: in a
// directory shared with a group (setgid set) its read and write bits, so the
// mailer of the group may read the file and mark what it sent in a flow
// file, whatever the user's umask; elsewhere the usual ones, 0666 less the
// umask.
mode_t NewFileMode(const std::string& directory);
// Gives the open file fd, just made in directory, NewFileMode; false with
// errno set when the bits cannot be set.
bool SetNewFileMode(int fd, const std::string& directory);
// Gives the open file fd the owner and group of old as far as the user may:
// owner and group for root, the group alone for a member of it; beyond that
// the file keeps what it has. Never fails.
void TakeOwnerAndGroup(int fd, const struct stat& old);
