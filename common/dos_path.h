// DOS-style paths as FLOX.CFG may write them (C:\FIDO\FILES, NODELIST.*):
// "/", "\" and a drive's ":" all end a directory. Every path the program
// opens, searches, creates or deletes goes through ResolvePath.
#pragma once

#include <string>

// Joins a DOS-style directory and a name with "/" between them, unless the
// directory is empty or already ends in "/", "\" or ":".
std::string JoinDosPath(const std::string& directory, const std::string& name);
// The directory part of a DOS-style path: everything up to and including its
// last "/", "\" or ":"; empty when it holds none.
std::string DosDirectoryPart(const std::string& path);
// The name after the DOS directory part.
std::string DosNamePart(const std::string& path);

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
