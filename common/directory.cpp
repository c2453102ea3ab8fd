// Directory listings and case-blind names.
#include "common/directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include "common/text.h"

bool ListDirectory(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* handle = opendir(directory.empty() ? "." : directory.c_str());
  if (handle == nullptr) return false;
  while (const dirent* entry = readdir(handle)) {
    // Copied at once, because the next readdir may overwrite the entry.
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(handle);
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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
    // The loop runs on after a match without case, as the exact name may still follow. Keeping the
    // smallest makes the result independent of the listing's order: "a.REQ" and "A.req", in either
    // order, give "A.req" for "a.req".
    if (EqualsIgnoringCase(entry, wanted) && (best.empty() || entry < best)) best = entry;
  }
  return best;
}
