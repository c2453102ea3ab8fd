// FLOXLIST: unpacked and built lists with the stamps of their sources.
#include "common/list_cache.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/atomic_file.h"
#include "common/coding.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/linux_path.h"

namespace {

// One stamp on disk: 2 bytes of date, 2 of time, 4 of size.
constexpr size_t kStampBytes = 8;
// Bounds a stamp file at 2 + 1001 * 8 = 8010 bytes and keeps the count within its 16 bits.
constexpr size_t kMostSources = 1000;

std::string StampPath(const std::string& name) { return ListCachePath(name + ".STAMP"); }

void PutStamp(std::string& out, const FileStamp& stamp) {
  PutU16(out, stamp.date);
  PutU16(out, stamp.time);
  PutU32(out, stamp.size);
}

// Reads the fields in the order PutStamp writes them; the caller makes sure that 8 bytes are
// there.
FileStamp GetStamp(const unsigned char* in) { return FileStamp{GetU16(in), GetU16(in + 2), GetU32(in + 4)}; }

// The stamps recorded for name: its sources' and, last, its own.
bool ReadStamps(const std::string& name, std::vector<FileStamp>& sources, FileStamp& own) {
  std::string bytes;
  if (!ReadRegularFileBytes(StampPath(name), 2 + (kMostSources + 1) * kStampBytes, bytes)) return false;
  if (bytes.size() < 2) return false;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t count = GetU16(in);
  // The count must account for every byte, which also keeps the reads below within the data: one
  // source needs 2 + 2 * 8 = 18. Until this holds, sources and own are untouched.
  if (bytes.size() != 2 + (count + 1) * kStampBytes) return false;
  sources.clear();
  for (size_t i = 0; i < count; ++i) sources.push_back(GetStamp(in + 2 + i * kStampBytes));
  own = GetStamp(in + 2 + count * kStampBytes);
  return true;
}

// Leaves member alone, since the cache does not record it; text is unchanged when there is no
// regular file.
bool DescribeCachedText(const std::string& name, ListText& text) {
  FoundFile found;
  if (!StatFoundFile(ListCachePath(name), found)) return false;
  text.path = ListCachePath(name);
  text.found = found;
  text.fromArchive = true;
  return true;
}

// Unpacks the chosen member of a checked archive into FLOXLIST.
ArchiveStatus Unpack(const std::string& path, const FoundFile& source, const std::vector<ArchiveMember>& members,
                     size_t chosen, ListText& text) {
  if (!MakeListCacheFolder()) return ArchiveStatus::kWriteFailed;
  // The text is stored under the archive's name, not the member's, so a later call finds it by
  // source.name alone.
  ArchiveStatus status = ExtractArchiveMember(path, chosen, ListCachePath(source.name));
  if (status != ArchiveStatus::kOk) return status;
  // A stamp file that cannot be written only costs unpacking again next time.
  RecordCachedText(source.name, {source.stamp});
  if (!DescribeCachedText(source.name, text)) return ArchiveStatus::kWriteFailed;
  text.member = members[chosen].name;
  return ArchiveStatus::kOk;
}

}  // namespace

std::string ListCachePath(const std::string& name) {
  return JoinLinuxPath(ProgramDirectory + kListCacheFolder, name);
}

bool MakeListCacheFolder() {
  std::string folder = ProgramDirectory + kListCacheFolder;
  if (mkdir(folder.c_str(), 0755) == 0) return true;
  struct stat info;
  if (errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  // EEXIST still standing here means that something other than a folder holds the name; when stat
  // itself failed, its own errno is kept.
  if (errno == EEXIST) errno = ENOTDIR;
  return false;
}

bool StatFoundFile(const std::string& path, FoundFile& found) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  found.name = DosNamePart(path);
  found.modified = info.st_mtime;
  found.stamp = MakeFileStamp(info.st_mtime, uint64_t(info.st_size));
  return true;
}

bool CachedTextIsCurrent(const std::string& name, const std::vector<FileStamp>& sources, ListText& text) {
  std::vector<FileStamp> recorded;
  FileStamp own;
  // Order and number count too: the same sources listed differently make the text stale.
  if (!ReadStamps(name, recorded, own) || recorded != sources) return false;
  // The text's own stamp shows whether it was changed since it was recorded. text may be filled
  // even when the answer is false.
  return DescribeCachedText(name, text) && text.found.stamp == own;
}

bool CachedTextExists(const std::string& name, ListText& text) { return DescribeCachedText(name, text); }

bool RecordCachedText(const std::string& name, const std::vector<FileStamp>& sources) {
  FoundFile found;
  // The text must be in the folder already, as its own stamp is taken from the disk here.
  if (sources.size() > kMostSources || !StatFoundFile(ListCachePath(name), found)) {
    errno = EINVAL;
    return false;
  }
  std::string out;
  PutU16(out, uint16_t(sources.size()));
  for (const FileStamp& stamp : sources) PutStamp(out, stamp);
  PutStamp(out, found.stamp);
  return ReplaceFileAtomically(StampPath(name), out);
}

ArchiveStatus TextOfListFile(const std::string& path, const FoundFile& source, MemberChooser choose,
                             const std::string& hint, ListText& text) {
  ListText cached;
  std::vector<ArchiveMember> members;
  // A match returns before the archive is read or choose is asked. The separate cached keeps a
  // failed check from leaving its traces in text.
  if (CachedTextIsCurrent(source.name, {source.stamp}, cached)) {
    // The member's name is only shown; the unpacked text is what counts.
    text = cached;
    return ArchiveStatus::kOk;
  }
  ArchiveStatus status = ReadArchiveMembers(path, members);
  if (status == ArchiveStatus::kNotArchive) {
    // A plain file is used where it lies; the status stays kNotArchive although text is ready for
    // use.
    text = ListText{path, source, false, ""};
    return status;
  }
  if (status != ArchiveStatus::kOk) return status;
  return Unpack(path, source, members, choose(members, hint), text);
}
