// Reading archives (ZIP, 7z, RAR, LHA, tar, cpio, CAB, ISO 9660, and single
// files packed by gzip, bzip2, xz, lzma, zstd or compress) through libarchive.
// Every reading is bounded: an archive whose member names hold a path, that
// holds a link or anything but plain files, a member larger than
// kLargestMember, encrypted or damaged data make the whole archive refused,
// and nothing of it is used. An archive is never changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int64_t kLargestMember = int64_t(512) << 20;  // 512 MiB
constexpr size_t kMostMembers = 10000;                   // more: refused as too large

// What reading an archive came to.
enum class ArchiveStatus {
  kOk,            // read whole, every check passed
  kNotArchive,    // no format libarchive reads: a plain file
  kCannotOpen,    // the file cannot be opened
  kDamaged,       // a header or the data is broken or cut short
  kEncrypted,     // a member (or the archive's headers) is encrypted
  kPathInName,    // a member name holds a directory part
  kNotPlainFile,  // a link, a directory or a device among the members
  kTooLarge,      // a member over kLargestMember, or too many members
  kNoMember,      // an archive without any member
  kWriteFailed,   // the member could not be written out (errno tells why)
};

// One member of an archive: its name as stored and its size in bytes.
struct ArchiveMember {
  std::string name;
  int64_t size;
};

// Reads the archive at an already resolved path whole (every member's data
// decompressed and counted, so a damaged or cut archive is found) and lists
// its members in archive order. kNotArchive for a file of no archive format
// (a text); any other status but kOk means the archive must not be used.
ArchiveStatus ReadArchiveMembers(const std::string& path, std::vector<ArchiveMember>& members);
// Writes the data of the member at position index (as ReadArchiveMembers
// lists them) into the file target, replacing it atomically; the old target
// stays when anything fails. Checks the same bounds as ReadArchiveMembers.
ArchiveStatus ExtractArchiveMember(const std::string& path, size_t index, const std::string& target);
// Bytes enough for every signature BeginsLikeArchive knows.
constexpr size_t kArchiveSignatureBytes = 8;
// True when the bytes begin with the signature of an archive: ZIP, ARC, ARJ,
// LHA, RAR, 7z or gzip.
bool BeginsLikeArchive(const unsigned char* bytes, size_t length);
// True when the bytes begin like an ARC or ARJ archive, which libarchive
// cannot read.
bool BeginsLikeUnreadableArchive(const unsigned char* bytes, size_t length);
// The reason for a refused archive as a message format in German (UTF-8),
// with one %s for the archive's name.
const char* ArchiveStatusText(ArchiveStatus status);
