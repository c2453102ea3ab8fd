// Fuzz target: the archive reader over arbitrary bytes. Whatever the file
// holds, a listed archive has members with plain names within the bound, and
// the member unpacked has exactly the size listed; a refused archive leaves
// the target as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "common/archive_reader.h"
#include "common/fuzz_support.h"
#include "common/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InFuzzDirectory inside;
  WriteFuzzFile("ARCHIVE", data, size);
  WriteFuzzFile("TARGET", "old", 3);
  std::vector<ArchiveMember> members;
  ArchiveStatus status = ReadArchiveMembers("ARCHIVE", members);
  Check((status == ArchiveStatus::kOk) == !members.empty());
  for (const ArchiveMember& member : members) {
    Check(member.size >= 0 && member.size <= kLargestMember);
    Check(member.name.find_first_of("/\\:") == std::string::npos && !member.name.empty());
  }
  ArchiveStatus extracted = ExtractArchiveMember("ARCHIVE", members.empty() ? 0 : members.size() - 1, "TARGET");
  std::string bytes;
  Check(ReadRegularFileBytes("TARGET", 1 << 20, bytes) || extracted != ArchiveStatus::kOk);
  if (status == ArchiveStatus::kOk) {
    Check(extracted == ArchiveStatus::kOk);
    if (members.back().size < (1 << 20)) Check(int64_t(bytes.size()) == members.back().size);
  } else {
    Check(extracted != ArchiveStatus::kOk || status == ArchiveStatus::kNotArchive);
    if (extracted != ArchiveStatus::kOk) Check(bytes == "old");
  }
  return 0;
}
