// Writing never loses the old file: the content goes to a temporary file in
// the same directory (a name beginning with "." that matches no queue or index
// name), is flushed to disk, and only then renamed over the old file. The new
// file keeps the permission bits and the group (root: the owner too) of the
// file it replaces; a file made for the first time gets the group its
// directory gives and the usual bits, or in a directory shared with a group
// (setgid) the directory's read and write bits (common/shared_files.h).
#pragma once

#include <functional>
#include <string>

// Who may read the new file besides its owner and group.
enum class Readers {
  kAsUsual,        // the bits of the old file, or the usual ones for a new file
  kOwnerAndGroup,  // the same less every permission for others (a password inside)
};

// Replaces the file at an already resolved path with content. A symbolic link
// stays a link: the file it ends at is replaced, by way of a temporary file
// beside that file. An existing file the user may not write (as DOS would not
// open a read-only file for writing) is not replaced: EACCES. Returns true
// when every byte was written, flushed and renamed into place. On any failure
// the old file stays as it was, the temporary file is removed, errno tells the
// cause and false is returned. readers kOwnerAndGroup takes every permission
// for others away, from the old file's bits as from the usual ones.
bool ReplaceFileAtomically(const std::string& path, const std::string& content,
                           Readers readers = Readers::kAsUsual);
// The same, for content too large to hold in memory: write puts the content
// into the temporary file's descriptor and returns false (errno set) when it
// fails; the file is flushed and renamed only after it succeeded.
bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write,
                     Readers readers = Readers::kAsUsual);
// Writes all of content to an open descriptor, looping over short writes and
// interrupted calls; false with errno set on an error.
bool WriteAll(int fd, const std::string& content);
// Why a file could not be written or read, in German (UTF-8, one sentence),
// for an errno value: a missing directory, no permission, a full disk and so on.
const char* FileErrorText(int error);
