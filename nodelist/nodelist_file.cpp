// Which file the NODELIST pattern names: the newest match that gives a list,
// plain or from an archive.
#include "nodelist/nodelist_file.h"

#include <cstring>

#include "common/line_reader.h"
#include "console/archive_message.h"

namespace {

constexpr size_t kSignatureBytes = 8;  // enough for every signature below

struct Signature {
  size_t offset;
  const char* bytes;
  size_t length;
};

constexpr Signature kArj = {0, "\x60\xEA", 2};  // ARJ

// Archive signatures that are fixed bytes.
constexpr Signature kSignatures[] = {
    {0, "PK\x03\x04", 4},                // ZIP, a local file header
    {0, "PK\x05\x06", 4},                // ZIP without any member
    {0, "PK\x07\x08", 4},                // ZIP, split
    kArj,
    {0, "Rar!\x1A\x07", 6},              // RAR 1.5 to 5
    {0, "7z\xBC\xAF\x27\x1C", 6},        // 7z
    {0, "\x1F\x8B", 2},                  // gzip
};

bool HasSignature(const unsigned char* bytes, size_t length, const Signature& signature) {
  return length >= signature.offset + signature.length &&
         std::memcmp(bytes + signature.offset, signature.bytes, signature.length) == 0;
}

// ARC (and PAK): a Ctrl-Z, then the member's packing method 1 to 31.
bool IsArcHeader(const unsigned char* bytes, size_t length) {
  return length >= 2 && bytes[0] == 0x1A && bytes[1] >= 1 && bytes[1] <= 31;
}

// LHA: the header's size and checksum, then the method "-lh5-", "-lz4-" and so on.
bool IsLhaHeader(const unsigned char* bytes, size_t length) {
  return length >= 7 && bytes[2] == '-' && bytes[3] == 'l' && (bytes[4] == 'h' || bytes[4] == 'z') &&
         bytes[6] == '-';
}

// True when the file's first bytes are the signature of an ARC or ARJ
// archive; false when they are not or the file cannot be read (never waits
// for a FIFO's writer).
bool IsUnreadableArchiveFile(const std::string& path) {
  std::string bytes;
  ReadRegularFileBytes(path, kSignatureBytes, bytes);
  return BeginsLikeUnreadableArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

bool BeginsLikeArchive(const unsigned char* bytes, size_t length) {
  for (const Signature& signature : kSignatures) {
    if (HasSignature(bytes, length, signature)) return true;
  }
  return IsArcHeader(bytes, length) || IsLhaHeader(bytes, length);
}

bool BeginsLikeUnreadableArchive(const unsigned char* bytes, size_t length) {
  return IsArcHeader(bytes, length) || HasSignature(bytes, length, kArj);
}

size_t ChooseNodelistMember(const std::vector<ArchiveMember>& members, const std::string& pattern) {
  const std::string name = NamePart(pattern);
  size_t largest = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    if (MatchesPattern(members[i].name, name)) return i;
    if (members[i].size > members[largest].size) largest = i;
  }
  return largest;
}

bool FindNodelistText(const std::string& pattern, ListText& text) {
  const std::string directory = DirectoryPart(pattern);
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
