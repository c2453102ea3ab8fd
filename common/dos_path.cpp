// DOS-style paths and the resolver that turns them into Linux paths.
#include "common/dos_path.h"

#include <sys/stat.h>

#include <vector>

#include "common/directory.h"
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
  std::vector<std::string> entries;
  ListDirectory(directory, entries);
  return PickEntryName(entries, component);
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

}  // namespace

std::string JoinDosPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || EndsDirectory(directory.back())) return directory + name;
  return directory + "/" + name;
}

std::string DosDirectoryPart(const std::string& path) {
  size_t last = path.find_last_of("/\\:");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string DosNamePart(const std::string& path) {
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
