// DOS file stamps and the directory search by DOS pattern.
#include "common/file_stamp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/dos_path.h"
#include "common/text.h"

namespace {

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

bool MatchesDosPattern(const std::string& name, const std::string& pattern) {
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
  std::string directory = DosDirectoryPart(pattern);
  std::string namePattern = DosNamePart(pattern);
  std::string resolved = directory.empty() ? "." : ResolvePath(directory);
  DIR* handle = opendir(resolved.c_str());
  if (handle == nullptr) return found;
  int dirFd = dirfd(handle);
  while (const dirent* entry = readdir(handle)) {
    if (entry->d_name[0] == '.' || !MatchesDosPattern(entry->d_name, namePattern)) continue;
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
