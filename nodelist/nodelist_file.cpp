// Which file the NODELIST pattern names: the newest match that is no archive.
#include "nodelist/nodelist_file.h"

#include <cstring>

#include "common/line_reader.h"

namespace {

constexpr size_t kSignatureBytes = 8;  // enough for every signature below

struct Signature {
  size_t offset;
  const char* bytes;
  size_t length;
};

// Archive signatures that are fixed bytes.
constexpr Signature kSignatures[] = {
    {0, "PK\x03\x04", 4},                // ZIP, a local file header
    {0, "PK\x05\x06", 4},                // ZIP without any member
    {0, "PK\x07\x08", 4},                // ZIP, split
    {0, "\x60\xEA", 2},                  // ARJ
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

// True when the file's first bytes are an archive's signature; false when
// they are not or the file cannot be read (never waits for a FIFO's writer).
bool IsArchiveFile(const std::string& path) {
  std::string bytes;
  ReadRegularFileBytes(path, kSignatureBytes, bytes);
  return BeginsLikeArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

bool BeginsLikeArchive(const unsigned char* bytes, size_t length) {
  for (const Signature& signature : kSignatures) {
    if (HasSignature(bytes, length, signature)) return true;
  }
  return IsArcHeader(bytes, length) || IsLhaHeader(bytes, length);
}

bool FindNodelistFile(const std::string& pattern, FoundFile& found) {
  const std::string directory = DirectoryPart(pattern);
  for (const FoundFile& file : FindFiles(pattern)) {
    if (IsArchiveFile(ResolvePath(directory + file.name))) continue;
    found = file;
    return true;
  }
  return false;
}
