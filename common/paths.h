// Paths, the current directory, directory search and file stamps.
// Configuration values may be written DOS-style (C:\FIDO\FILES, NODELIST.*);
// every path the program opens, searches, creates or deletes goes through
// ResolvePath.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "common/types.h"

// Joins a directory and a name with "/" between them, unless the directory is
// empty or already ends in "/", "\" or ":".
std::string JoinPath(const std::string& directory, const std::string& name);
// The directory part of a path: everything up to and including its last "/",
// "\" or ":"; empty when it holds none.
std::string DirectoryPart(const std::string& path);
// The name after the directory part.
std::string NamePart(const std::string& path);

// The directory part of a Linux path, up to and including its last "/" (only
// "/" separates); empty for a bare name.
std::string UpToLastSlash(const std::string& path);
// A Linux directory path and a name joined by "/" (none after a trailing "/";
// the name alone for an empty directory).
std::string InDirectory(const std::string& directory, const std::string& name);
// The names in a directory ("" is the current one), "." and ".." left out,
// hidden ones included, into names; false (names empty) when it cannot be read.
bool ReadDirectoryNames(const std::string& directory, std::vector<std::string>& names);
// The names ReadDirectoryNames gives; empty when the directory cannot be read.
std::vector<std::string> ListDirectory(const std::string& directory);
// True when both names are equal with the letters a-z compared without case.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
// The entry of a directory listing that stands for a wanted name: the exact
// name first, else the first in byte order that equals it when a-z are
// compared without case; empty when none does.
std::string PickEntryName(const std::vector<std::string>& entries, const std::string& wanted);

// Turns a DOS-style or Linux path into the Linux path to open: "\" and "/"
// both separate components, a leading drive "X:" is dropped (C:\FIDO means
// /FIDO), and each component is matched against its directory's entries: the
// exact name first, else the first entry in name order that equals it when
// a-z are compared without case; a component that matches nothing keeps its
// spelling. A relative path stays relative to the current directory.
// Directories the system gave the program are not DOS paths: a path that
// begins with StartDirectory or ProgramDirectory (whole components) keeps
// that part exactly as it is, even when a name in it holds "\", and only the
// rest is resolved.
std::string ResolvePath(const std::string& path);

// Makes the (resolved) directory current; false when that fails. The start
// directory itself is used exactly as it is (see ResolvePath).
bool ChangeDirectory(const std::string& path);
// The current directory as a whole path; empty when it cannot be had.
std::string CurrentDirectory();
// Linux has no drive letters: does nothing and never runs the command
// interpreter, so no text from FLOX.CFG is ever run as a command.
void SelectDrive(const char* driveSpec);
// SelectDrive(StartDrive), then makes StartDirectory current again; a failure
// is not reported.
void RestoreStartDirectory();

// DOS packed stamp of a modification time (local time; before 1980 counts as
// 1 January 1980 00:00) and a size (low 32 bits).
FileStamp MakeFileStamp(time_t modified, uint64_t size);

struct FoundFile {
  std::string name;    // the file's real name, no directory
  FileStamp stamp;
  time_t modified;     // modification time, seconds
};
// True when a file name matches a DOS pattern: * any run, ? one character,
// "*.*" every name (also without a dot), a-z without case.
bool MatchesPattern(const std::string& name, const std::string& pattern);
// Directory search: the regular, not hidden (no leading ".") files in the
// pattern's directory whose names match its last component, most recently
// modified first, name order breaking a tie. An empty list when nothing
// matches or the directory cannot be read.
std::vector<FoundFile> FindFiles(const std::string& pattern);
// The first file FindFiles reports; false when there is none.
bool FindFirstFile(const std::string& pattern, FoundFile& found);
