// Paths, the path resolver, the current directory, directory search and file
// stamps.
#include "common/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "common/globals.h"
#include "common/text.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool EndsDirectory(char c) { return c == '/' || c == '\\' || c == ':'; }

// The entry of directory that stands for component: the exact name if there
// is one, else the first name in byte order that equals it without case;
// empty when nothing matches.
std::string MatchComponent(const std::string& directory, const std::string& component) {
  struct stat st;
  std::string exact = directory.empty() ? component : directory + component;
  if (lstat(exact.c_str(), &st) == 0) return component;
  return PickEntryName(ListDirectory(directory), component);
}

// Splits a path into its components; "\" and "/" both separate, empty
// components (doubled separators) vanish.
std::vector<std::string> SplitComponents(const std::string& path, size_t from) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = from; i < path.size(); ++i) {
    if (IsSeparator(path[i])) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(path[i]);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool HasDrive(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return false;
  char c = UpperCaseAtoZ(path[0]);
  return c >= 'A' && c <= 'Z';
}

// The directory itself, without the "/" that may end it (the root stays "/").
std::string WithoutFinalSlash(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

// How many leading characters of path are a directory the system gave the
// program (StartDirectory or ProgramDirectory, whole components, the longer
// one), to be used as they are; 0 when path begins with neither.
size_t SystemPartLength(const std::string& path) {
  size_t longest = 0;
  for (const std::string* given : {&StartDirectory, &ProgramDirectory}) {
    if (given->empty() || (*given)[0] != '/') continue;
    const std::string directory = WithoutFinalSlash(*given);
    if (directory.size() <= longest || path.compare(0, directory.size(), directory) != 0) continue;
    if (directory == "/" || path.size() == directory.size() || IsSeparator(path[directory.size()])) {
      longest = directory.size();
    }
  }
  return longest;
}

// Packs a local broken-down time as DOS date and time; times before 1980
// count as 1 January 1980 00:00, times after 2107 as its last second.
void PackDosTime(const struct tm& local, FileStamp& stamp) {
  int year = local.tm_year + 1900;
  if (year < 1980) {
    stamp.date = uint16_t((1 << 5) | 1);
    stamp.time = 0;
    return;
  }
  if (year > 2107) {
    stamp.date = uint16_t((127 << 9) | (12 << 5) | 31);
    stamp.time = uint16_t((23 << 11) | (59 << 5) | 29);
    return;
  }
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  stamp.date = uint16_t(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  stamp.time = uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (second / 2));
}

// True when the rest of the pattern from p may match the end of a name:
// nothing, stars only, or ".*" (DOS: NODELIST.* finds NODELIST, and *.*
// finds every name, also one without a dot).
bool AcceptsEnd(const std::string& pattern, size_t p) {
  if (p + 1 < pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*') ++p;
  return pattern.find_first_not_of('*', p) == std::string::npos;
}

}  // namespace

std::string UpToLastSlash(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

bool ReadDirectoryNames(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* handle = opendir(directory.empty() ? "." : directory.c_str());
  if (handle == nullptr) return false;
  while (const dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(handle);
  return true;
}

std::vector<std::string> ListDirectory(const std::string& directory) {
  std::vector<std::string> names;
  ReadDirectoryNames(directory, names);
  return names;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperCaseAtoZ(a[i]) != UpperCaseAtoZ(b[i])) return false;
  }
  return true;
}

std::string PickEntryName(const std::vector<std::string>& entries, const std::string& wanted) {
  std::string best;
  for (const std::string& entry : entries) {
    if (entry == wanted) return entry;
    if (EqualsIgnoringCase(entry, wanted) && (best.empty() || entry < best)) best = entry;
  }
  return best;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || EndsDirectory(directory.back())) return directory + name;
  return directory + "/" + name;
}

std::string DirectoryPart(const std::string& path) {
  size_t last = path.find_last_of("/\\:");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string NamePart(const std::string& path) {
  size_t last = path.find_last_of("/\\:");
  return last == std::string::npos ? path : path.substr(last + 1);
}

std::string ResolvePath(const std::string& path) {
  if (path.empty()) return path;
  const size_t given = SystemPartLength(path);
  size_t from = given > 0 ? given : HasDrive(path) ? 2 : 0;
  bool absolute = given > 0 || (from < path.size() && IsSeparator(path[from]));
  bool trailing = path.size() > from && IsSeparator(path.back());
  std::string resolved = given > 0 ? path.substr(0, given) : std::string();
  if (absolute && (resolved.empty() || resolved.back() != '/')) resolved += '/';
  bool searching = true;  // false once a component matched nothing
  for (const std::string& part : SplitComponents(path, from)) {
    std::string name = part;
    if (searching && part != "." && part != "..") {
      std::string match = MatchComponent(resolved, part);
      if (match.empty()) {
        searching = false;
      } else {
        name = match;
      }
    }
    resolved += name;
    resolved += '/';
  }
  if (resolved.empty()) return ".";  // a drive alone: the current directory
  if (!trailing && resolved.size() > 1) resolved.pop_back();
  return resolved;
}

bool ChangeDirectory(const std::string& path) {
  if (path.empty()) return false;
  return chdir(ResolvePath(path).c_str()) == 0;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

void SelectDrive(const char*) {}

void RestoreStartDirectory() {
  SelectDrive(StartDrive.c_str());
  if (!StartDirectory.empty()) ChangeDirectory(StartDirectory);
}

FileStamp MakeFileStamp(time_t modified, uint64_t size) {
  FileStamp stamp{};
  struct tm local;
  if (localtime_r(&modified, &local) == nullptr) {
    local = tm{};
    local.tm_year = 0;  // unknown time: the earliest stamp
  }
  PackDosTime(local, stamp);
  stamp.size = uint32_t(size & 0xFFFFFFFFu);
  return stamp;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Greedy match that returns to the last star when a later part fails; only
  // the last star ever needs to take more characters.
  const size_t none = std::string::npos;
  size_t n = 0, p = 0, starP = none, starN = 0;
  for (;;) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
      continue;
    }
    if (n < name.size() && p < pattern.size() &&
        (pattern[p] == '?' || UpperCaseAtoZ(pattern[p]) == UpperCaseAtoZ(name[n]))) {
      ++p;
      ++n;
      continue;
    }
    if (n == name.size() && AcceptsEnd(pattern, p)) return true;
    if (starP == none || starN >= name.size()) return false;
    p = starP + 1;
    n = ++starN;
  }
}

std::vector<FoundFile> FindFiles(const std::string& pattern) {
  std::vector<FoundFile> found;
  std::string directory = DirectoryPart(pattern);
  std::string namePattern = NamePart(pattern);
  std::string resolved = directory.empty() ? "." : ResolvePath(directory);
  DIR* handle = opendir(resolved.c_str());
  if (handle == nullptr) return found;
  int dirFd = dirfd(handle);
  while (const dirent* entry = readdir(handle)) {
    if (entry->d_name[0] == '.' || !MatchesPattern(entry->d_name, namePattern)) continue;
    struct stat st;
    if (fstatat(dirFd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    found.push_back({entry->d_name, MakeFileStamp(st.st_mtime, uint64_t(st.st_size)),
                     st.st_mtime});
  }
  closedir(handle);
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.name < b.name;
  });
  return found;
}

bool FindFirstFile(const std::string& pattern, FoundFile& found) {
  std::vector<FoundFile> files = FindFiles(pattern);
  if (files.empty()) return false;
  found = files.front();
  return true;
}
