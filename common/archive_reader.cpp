// Archives through libarchive, read whole and bounded before anything of them
// is used. The only file of the program that includes libarchive.
#include "common/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "common/atomic_file.h"
#include "common/line_reader.h"

namespace {

constexpr size_t kDataBlock = 65536;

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


// A libarchive reader over a descriptor; both are released when it goes.
struct ArchiveReader {
  archive* handle = nullptr;
  int fd = -1;
  bool empty = false;  // the file holds no byte
  std::string head;    // its first bytes, for the signatures
  ArchiveReader() = default;
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;
  ~ArchiveReader() {
    if (handle != nullptr) archive_read_free(handle);
    if (fd >= 0) close(fd);
  }
};

// The formats and filters read. The raw format takes a single packed file
// (NODELIST.GZ); a file that is neither packed nor an archive comes out as raw
// data without a filter and counts as no archive. Filters that would start an
// outside program are left out.
void SupportFormats(archive* a) {
  archive_read_support_filter_gzip(a);
  archive_read_support_filter_bzip2(a);
  archive_read_support_filter_compress(a);
  archive_read_support_filter_xz(a);
  archive_read_support_filter_lzma(a);
  archive_read_support_filter_lzip(a);
  archive_read_support_filter_zstd(a);
  archive_read_support_format_7zip(a);
  archive_read_support_format_cab(a);
  archive_read_support_format_cpio(a);
  archive_read_support_format_iso9660(a);
  archive_read_support_format_lha(a);
  archive_read_support_format_rar(a);
  archive_read_support_format_rar5(a);
  archive_read_support_format_tar(a);
  archive_read_support_format_xar(a);
  archive_read_support_format_zip(a);
  archive_read_support_format_raw(a);
}

// Opens a regular file (never waits for a FIFO) as an archive.
bool OpenArchive(ArchiveReader& reader, const std::string& path) {
  reader.fd = OpenWithoutBlocking(path);
  struct stat info;
  if (reader.fd < 0 || fstat(reader.fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  reader.empty = info.st_size == 0;
  char head[kArchiveSignatureBytes];
  ssize_t got = pread(reader.fd, head, sizeof head, 0);
  reader.head.assign(head, got > 0 ? size_t(got) : 0);
  reader.handle = archive_read_new();
  if (reader.handle == nullptr) return false;
  SupportFormats(reader.handle);
  return archive_read_open_fd(reader.handle, reader.fd, kDataBlock) == ARCHIVE_OK;
}

// A failed read: encrypted when libarchive saw encryption, damaged otherwise.
// Only a chosen format other than raw may be asked about encryption.
ArchiveStatus FailureOf(archive* a) {
  const int format = archive_format(a);
  bool encrypted = format != 0 && format != ARCHIVE_FORMAT_RAW && archive_read_has_encrypted_entries(a) > 0;
  return encrypted ? ArchiveStatus::kEncrypted : ArchiveStatus::kDamaged;
}

// True when the first header shows a file that is neither packed nor an archive.
bool IsPlainFile(archive* a) {
  return archive_format(a) == ARCHIVE_FORMAT_RAW && archive_filter_code(a, 0) == ARCHIVE_FILTER_NONE;
}

// A file libarchive reads as plain data: no archive, unless it begins with
// the signature of one that libarchive reads, which is then broken.
ArchiveStatus PlainOrDamaged(const ArchiveReader& reader) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(reader.head.data());
  const size_t length = reader.head.size();
  bool broken = BeginsLikeArchive(bytes, length) && !BeginsLikeUnreadableArchive(bytes, length);
  return broken ? ArchiveStatus::kDamaged : ArchiveStatus::kNotArchive;
}

// A member name that could reach outside one directory: a directory part, a
// drive, or nothing but dots.
bool HoldsPath(const char* name) {
  if (name == nullptr || name[0] == '\0') return true;
  std::string text(name);
  if (text.find_first_of("/\\:") != std::string::npos) return true;
  return text.find_first_not_of('.') == std::string::npos;
}

// The header checks of one member.
ArchiveStatus CheckHeader(archive_entry* entry) {
  if (HoldsPath(archive_entry_pathname(entry))) return ArchiveStatus::kPathInName;
  if (archive_entry_is_encrypted(entry)) return ArchiveStatus::kEncrypted;
  if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) != nullptr ||
      archive_entry_symlink(entry) != nullptr) {
    return ArchiveStatus::kNotPlainFile;
  }
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > kLargestMember) {
    return ArchiveStatus::kTooLarge;
  }
  return ArchiveStatus::kOk;
}

// Reads the current member's data to its end, counting it against the bound
// (a header may lie about the size) and handing each block to sink when
// there is one; the member's size in bytes goes to size.
ArchiveStatus ReadMemberData(archive* a, const std::function<bool(const char*, size_t)>* sink,
                             int64_t& size) {
  static char block[kDataBlock];
  size = 0;
  for (;;) {
    la_ssize_t got = archive_read_data(a, block, sizeof block);
    if (got == 0) return ArchiveStatus::kOk;
    if (got < 0) return FailureOf(a);
    size += got;
    if (size > kLargestMember) return ArchiveStatus::kTooLarge;
    if (sink != nullptr && !(*sink)(block, size_t(got))) return ArchiveStatus::kWriteFailed;
  }
}

// Walks the whole archive, checking every member; the data of the member at
// position wanted goes to sink. Lists the members when members is given.
ArchiveStatus WalkArchive(const std::string& path, size_t wanted,
                          const std::function<bool(const char*, size_t)>* sink,
                          std::vector<ArchiveMember>* members) {
  ArchiveReader reader;
  if (!OpenArchive(reader, path)) {
    if (reader.handle == nullptr) return ArchiveStatus::kCannotOpen;
    // Only an empty file has no format at all: the raw format takes any other.
    if (reader.empty) return ArchiveStatus::kNotArchive;
    return FailureOf(reader.handle);
  }
  archive* a = reader.handle;
  for (size_t index = 0;; ++index) {
    archive_entry* entry = nullptr;
    int result = archive_read_next_header(a, &entry);
    if (result == ARCHIVE_EOF) return index == 0 ? ArchiveStatus::kNoMember : ArchiveStatus::kOk;
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN) return FailureOf(a);
    if (index == 0 && IsPlainFile(a)) return PlainOrDamaged(reader);
    if (index >= kMostMembers) return ArchiveStatus::kTooLarge;
    ArchiveStatus status = CheckHeader(entry);
    if (status != ArchiveStatus::kOk) return status;
    int64_t size = 0;
    status = ReadMemberData(a, index == wanted ? sink : nullptr, size);
    if (status != ArchiveStatus::kOk) return status;
    if (members != nullptr) members->push_back({archive_entry_pathname(entry), size});
  }
}

}  // namespace

ArchiveStatus ReadArchiveMembers(const std::string& path, std::vector<ArchiveMember>& members) {
  members.clear();
  ArchiveStatus status = WalkArchive(path, SIZE_MAX, nullptr, &members);
  if (status != ArchiveStatus::kOk) members.clear();
  return status;
}

ArchiveStatus ExtractArchiveMember(const std::string& path, size_t index, const std::string& target) {
  ArchiveStatus status = ArchiveStatus::kOk;
  bool written = ReplaceFileWith(target, [&](int fd) {
    const std::function<bool(const char*, size_t)> sink = [fd](const char* bytes, size_t length) {
      return WriteAll(fd, std::string(bytes, length));
    };
    status = WalkArchive(path, index, &sink, nullptr);
    if (status == ArchiveStatus::kOk) return true;
    if (status != ArchiveStatus::kWriteFailed) errno = EINVAL;
    return false;
  });
  if (written) return ArchiveStatus::kOk;
  return status == ArchiveStatus::kOk ? ArchiveStatus::kWriteFailed : status;
}

bool BeginsLikeArchive(const unsigned char* bytes, size_t length) {
  for (const Signature& signature : kSignatures) {
    if (HasSignature(bytes, length, signature)) return true;
  }
  return IsArcHeader(bytes, length) || IsLhaHeader(bytes, length);
}

bool BeginsLikeUnreadableArchive(const unsigned char* bytes, size_t length) {
  return IsArcHeader(bytes, length) || HasSignature(bytes, length, kArj);
}

const char* ArchiveStatusText(ArchiveStatus status) {
  switch (status) {
    case ArchiveStatus::kOk: return "Archiv %s gelesen.";
    case ArchiveStatus::kNotArchive: return "%s ist kein Archiv.";
    case ArchiveStatus::kCannotOpen: return "Archiv %s nicht lesbar, übergangen.";
    case ArchiveStatus::kDamaged: return "Archiv %s beschädigt oder unvollständig, übergangen.";
    case ArchiveStatus::kEncrypted: return "Archiv %s verschlüsselt, übergangen.";
    case ArchiveStatus::kPathInName: return "Archiv %s enthält Namen mit Pfad, übergangen.";
    case ArchiveStatus::kNotPlainFile: return "Archiv %s enthält Links oder Verzeichnisse, übergangen.";
    case ArchiveStatus::kTooLarge: return "Archiv %s enthält eine Datei über 512 MiB, übergangen.";
    case ArchiveStatus::kNoMember: return "Archiv %s ist leer, übergangen.";
    case ArchiveStatus::kWriteFailed: return "Archiv %s: Entpacken fehlgeschlagen, übergangen.";
  }
  return "Archiv %s übergangen.";
}
