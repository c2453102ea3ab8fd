// Finding a node's files in the outbound.
#include "queue/outbound_node.h"

#include <sys/stat.h>

#include <vector>

#include "common/directory.h"
#include "common/linux_path.h"
#include "queue/outbound_path.h"

namespace {

// The file among entries that stands for base.extension, with its kind, size
// and time.
NodeFile FindNodeFile(const std::string& directory, const std::vector<std::string>& entries,
                      const std::string& wanted) {
  NodeFile file;
  file.name = PickEntryName(entries, wanted);
  // An empty name means no entry matched; stat is skipped, as the joined path would not name a
  // node file.
  if (file.name.empty()) return file;
  struct stat st;
  // stat follows symbolic links, so kind and size are those of the target. When it fails, the name
  // stays set and the file still counts as found.
  if (stat(JoinLinuxPath(directory, file.name).c_str(), &st) == 0) {
    file.regular = S_ISREG(st.st_mode);
    file.size = int64_t(st.st_size);
    file.modified = st.st_mtime;
  }
  return file;
}

}  // namespace

NodeFiles ScanNodeFiles(const std::string& directory, const std::string& base) {
  NodeFiles files;
  std::vector<std::string> entries;
  // One listing serves all the lookups below, so they judge the same set of names.
  ListDirectory(directory, entries);
  files.request = FindNodeFile(directory, entries, base + ".req");
  for (int i = 0; i < kFlowFlavours; ++i) {
    files.flow[i] = FindNodeFile(directory, entries, base + "." + FlowExtension(Flavour(i)));
  }
  files.busy = FindNodeFile(directory, entries, base + ".bsy");
  files.calling = FindNodeFile(directory, entries, base + ".csy");
  return files;
}

FlowFiles FlowStateOf(const NodeFiles& files) {
  FlowFiles state;
  for (int i = 0; i < kFlowFlavours; ++i) {
    state[i].present = Exists(files.flow[i]);
    // A directory, or an entry that stat could not read, is present but not empty, so it is
    // neither taken for a poll nor planned for removal.
    state[i].empty = state[i].present && files.flow[i].regular && files.flow[i].size == 0;
  }
  return state;
}

std::string RequestFileName(const NodeFiles& files, const std::string& base) {
  // An existing file keeps its own spelling, so that writing does not add a second request file
  // beside it.
  return Exists(files.request) ? files.request.name : base + ".req";
}
