// Which file the NODELIST pattern names: the newest match that gives a list,
// plain or from an archive.
#include "nodelist/nodelist_file.h"

#include <cstring>

#include "common/dos_path.h"
#include "common/file_stamp.h"
#include "common/line_reader.h"
#include "console/archive_message.h"

namespace {

// True when the file's first bytes are the signature of an ARC or ARJ
// archive; false when they are not or the file cannot be read (never waits
// for a FIFO's writer).
bool IsUnreadableArchiveFile(const std::string& path) {
  std::string bytes;
  ReadRegularFileBytes(path, kArchiveSignatureBytes, bytes);
  return BeginsLikeUnreadableArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

size_t ChooseNodelistMember(const std::vector<ArchiveMember>& members, const std::string& pattern) {
  const std::string name = DosNamePart(pattern);
  size_t largest = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    if (MatchesDosPattern(members[i].name, name)) return i;
    if (members[i].size > members[largest].size) largest = i;
  }
  return largest;
}

bool FindNodelistText(const std::string& pattern, ListText& text) {
  const std::string directory = DosDirectoryPart(pattern);
  for (const FoundFile& file : FindFiles(pattern)) {
    const std::string path = ResolvePath(directory + file.name);
    if (IsUnreadableArchiveFile(path)) continue;
    ArchiveStatus status = TextOfListFile(path, file, ChooseNodelistMember, pattern, text);
    if (status == ArchiveStatus::kNotArchive) text.path = directory + file.name;
    if (status == ArchiveStatus::kOk || status == ArchiveStatus::kNotArchive) return true;
    ShowRefusedArchive(status, file.name);
  }
  return false;
}
