// Linux paths: only "/" separates.
#include "common/linux_path.h"

#include <unistd.h>

#include <vector>

std::string JoinLinuxPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string LinuxDirectoryPart(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void SplitLinuxPath(const std::string& path, std::string& parent, std::string& name) {
  parent = LinuxDirectoryPart(path);
  // The name begins where the parent ends, so parent + name gives path back: "/srv/c:outb" splits
  // after 5 characters.
  name = path.substr(parent.size());
}

bool ReadLinkTarget(const std::string& path, std::string& target) {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t got = readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return false;
    // readlink cuts a long target without an error, so an answer that fills the buffer may be
    // incomplete: 4096 bytes in 4096 are read again with 8192.
    if (size_t(got) < buffer.size()) {
      target.assign(buffer.data(), size_t(got));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}
