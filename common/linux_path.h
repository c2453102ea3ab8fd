// Linux paths as the system gives them (the program's directory, the resolved
// outbound): only "/" separates, so a "\" or ":" is part of a name.
#pragma once

#include <string>

// A Linux directory path and a name joined by "/" (none after a trailing "/";
// the name alone for an empty directory).
std::string JoinLinuxPath(const std::string& directory, const std::string& name);
// The directory part of a Linux path, up to and including its last "/";
// empty for a bare name.
std::string LinuxDirectoryPart(const std::string& path);
// A Linux path split at its last "/": parent up to and including it (empty
// when there is none), name the rest.
void SplitLinuxPath(const std::string& path, std::string& parent, std::string& name);
// What the symbolic link at path names, whatever its length, into target;
// false with errno set when it cannot be read (EINVAL: path is no link).
bool ReadLinkTarget(const std::string& path, std::string& target);
