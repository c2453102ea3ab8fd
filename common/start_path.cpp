#include "common/start_path.h"

#include "common/globals.h"

std::string PathFromStart(const std::string& setting) {
  if (setting.empty()) return setting;
  size_t first = 0;
  if (setting.size() >= 2 && setting[1] == ':') first = 2;  // a drive letter
  if (first < setting.size() && (setting[first] == '/' || setting[first] == '\\')) {
    return setting;
  }
  if (StartDirectory.empty()) return setting;
  // The start directory is the system's own path: a name in it may end in
  // "\" or ":", which joins no DOS name here.
  const std::string directory = StartDirectory.back() == '/' ? StartDirectory : StartDirectory + "/";
  return directory + setting.substr(first);
}
