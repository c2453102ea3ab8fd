// The current directory and drive.
#include "common/current_directory.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "common/dos_path.h"
#include "common/globals.h"

bool ChangeDirectory(const std::string& path) {
  if (path.empty()) return false;
  return chdir(ResolvePath(path).c_str()) == 0;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    // ERANGE means only that the path did not fit, so the buffer doubles and getcwd is asked
    // again; any other error ends the loop with an empty string.
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

void SelectDrive(const char*) {}

void RestoreStartDirectory() {
  SelectDrive(StartDrive.c_str());
  // An empty StartDirectory leaves the current directory as it is.
  if (!StartDirectory.empty()) ChangeDirectory(StartDirectory);
}
