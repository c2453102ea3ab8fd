// Where FLOX.CFG and the index files live.
#include "shell/program_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "common/current_directory.h"
#include "common/linux_path.h"

namespace {

// The directory made whole against the current directory and ended by "/";
// a leading "./" says nothing and goes.
std::string WholeDirectory(std::string directory, const std::string& currentDirectory) {
  while (directory.compare(0, 2, "./") == 0) directory.erase(0, 2);
  if (directory == ".") directory.clear();
  if (directory.empty() || directory[0] != '/') {
    std::string base = currentDirectory;
    if (base.empty() || base.back() != '/') base += '/';
    directory = base + directory;
  }
  if (directory.back() != '/') directory += '/';
  return directory;
}

// True when path names an executable regular file (a link to one counts).
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The entries of a PATH text in order; an empty entry is the current directory.
std::vector<std::string> SearchPathEntries(const std::string& searchPath) {
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    size_t colon = searchPath.find(':', start);
    std::string entry = searchPath.substr(start, colon == std::string::npos ? colon : colon - start);
    entries.push_back(entry.empty() ? std::string(".") : entry);
    if (colon == std::string::npos) return entries;
    start = colon + 1;
  }
}

// The directory of the first PATH entry that holds the program, made whole;
// "" when none does.
std::string EntryHolding(const std::string& name, const char* searchPath,
                         const std::string& currentDirectory) {
  if (name.empty() || searchPath == nullptr) return std::string();
  for (const std::string& entry : SearchPathEntries(searchPath)) {
    const std::string directory = WholeDirectory(entry, currentDirectory);
    if (IsExecutableFile(directory + name)) return directory;
  }
  return std::string();
}

// What a link names, "" when it cannot be read.
std::string LinkTarget(const char* link) {
  std::string target;
  return ReadLinkTarget(link, target) ? target : std::string();
}

}  // namespace

std::string FindProgramDirectory(const char* programPath, const char* searchPath,
                                 const std::string& currentDirectory, const std::string& selfExe) {
  const std::string path = programPath == nullptr ? std::string() : programPath;
  if (path.find('/') != std::string::npos) return WholeDirectory(LinuxDirectoryPart(path), currentDirectory);
  const std::string entry = EntryHolding(path, searchPath, currentDirectory);
  if (!entry.empty()) return entry;
  return WholeDirectory(LinuxDirectoryPart(selfExe), currentDirectory);
}

std::string ChooseSettingsDirectory(const char* floxVariable, const std::string& programDirectory,
                                    const std::string& currentDirectory) {
  if (floxVariable == nullptr || floxVariable[0] == '\0') return programDirectory;
  return WholeDirectory(floxVariable, currentDirectory);
}

std::string ProgramDirectoryOf(const char* programPath) {
  const std::string current = CurrentDirectory();
  return ChooseSettingsDirectory(
      std::getenv("FLOX"),
      FindProgramDirectory(programPath, std::getenv("PATH"), current, LinkTarget("/proc/self/exe")),
      current);
}
