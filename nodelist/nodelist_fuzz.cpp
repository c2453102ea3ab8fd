// Fuzz target: the nodelist index loader with the nodelist it describes, the
// box-name lookup, the row formatter and the search, over arbitrary nodelists
// and index files. Whatever the files hold, the index stays within its tables
// and the nodelist, and rows and names keep their sizes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/archive_reader.h"
#include "common/dos_path.h"
#include "common/file_stamp.h"
#include "common/fuzz_support.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "console/console.h"
#include "console/key_source.h"
#include "nodelist/box_name.h"
#include "nodelist/node_index.h"
#include "nodelist/node_line.h"
#include "nodelist/nodelist_file.h"

namespace {

void CheckIndex(int64_t size) {
  const PageIndex& pages = NodeIndex.NodelistPages;
  Check(pages.PageCount >= 1 && pages.PageCount <= kMaxPages);
  Check(pages.PageOffsets.size() == size_t(pages.PageCount));  // the table is as long as the index
  for (int k = 1; k < pages.PageCount; ++k) {
    Check(pages.PageOffsets[k] > pages.PageOffsets[k - 1]);
    Check(pages.PageOffsets[k] <= size);
  }
  Check(NodeIndex.NetCount <= kMaxNetRecords);
  for (int i = 0; i < NodeIndex.NetCount; ++i) {
    const NetRecord& r = NodeIndex.NetTable[i];
    Check(std::memchr(r.net, '\0', sizeof r.net) != nullptr);
    Check(r.offset >= 0 && r.offset < size);
    if (i > 0) Check(r.offset > NodeIndex.NetTable[i - 1].offset);
  }
}

}  // namespace

// Input: 2 bytes giving the nodelist's length, the nodelist, then the bytes of
// an existing FLOXNODE.IDX (none when empty).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string list, index;
  if (!SplitListAndIndex(data, size, list, index)) return 0;
  static NetRecord table[kMaxNetRecords];
  NodeIndex.NetTable = table;
  ScriptExhaustedHandler = [] {};
  ResetConsole();
  SetTextBlockSize(kFuzzTextBlockBytes);

  InFuzzDirectory inside;
  ProgramDirectory = "";  // the current directory
  NodelistPath = "NODELIST.*";
  WriteFuzzFile("NODELIST.001", list.data(), list.size());
  unlink("FLOXNODE.IDX");
  if (!index.empty()) {
    FoundFile found;
    Check(FindFirstFile(NodelistPath, found));
    // An odd list length puts the nodelist's real stamp into the index, so the
    // loader's checks beyond the stamp are reached.
    if (index.size() >= 8 && (list.size() & 1)) PutRealStamp(index, found);
    WriteFuzzFile("FLOXNODE.IDX", index.data(), index.size());
  }
  NodelistAvailable = false;
  LoadNodeIndex();
  // A plain list is always taken; an archive only when it is sound, through
  // the member unpacked into FLOXLIST; ARC and ARJ never.
  std::vector<ArchiveMember> members;
  const bool plain =
      ReadArchiveMembers("NODELIST.001", members) == ArchiveStatus::kNotArchive &&
      !BeginsLikeUnreadableArchive(reinterpret_cast<const unsigned char*>(list.data()), list.size());
  if (plain) Check(NodelistAvailable);
  if (!NodelistAvailable) return 0;
  struct stat info;
  Check(stat(ResolvePath(NodelistFile).c_str(), &info) == 0);
  CheckIndex(static_cast<int64_t>(info.st_size));

  // Every row and the name of every net's first nodes keep their sizes.
  TextFile file;
  Check(OpenTextFile(file, ResolvePath(NodelistFile)));
  char line[kListLineChars + 1];
  int32_t n = 0;
  while (ReadTextLine(file, line, kListLineChars) > 0 && n < 2000) {
    const char* row = FormatNodeLine(line, n, n % 4);
    Check(std::strlen(row) <= 206);
    ++n;
  }
  // The names are looked up as start-up does, on the one nodelist held open;
  // those of one net also each on its own, which finds the same name.
  std::vector<std::string> names;
  BeginBoxNameLookups();
  for (int i = 0; i < NodeIndex.NetCount && i < 50; ++i) {
    for (const char* node : {"0", "1", "12", "12.1"}) {
      std::string address = std::string(NodeIndex.NetTable[i].net) + node;
      names.push_back(LookUpBoxName(address.c_str()));
      Check(names.back().size() <= 39);
    }
  }
  Check(std::strlen(LookUpBoxName("no address")) == 0);
  EndBoxNameLookups();
  if (!names.empty()) {
    size_t i = list.size() % names.size() / 4;  // one net, picked by the input
    size_t k = 4 * i;
    for (const char* node : {"0", "1", "12", "12.1"}) {
      std::string address = std::string(NodeIndex.NetTable[i].net) + node;
      Check(names[k++] == LookUpBoxName(address.c_str()));
    }
  }

  const char* texts[] = {"", "HOST", "2:", "_"};
  const char* text = texts[list.empty() ? 0 : uint8_t(list[0]) % 4];
  int32_t hit = SearchNodelist(text, 0, 0);
  Check(hit >= 0);
  hit = SearchNodelist(text, 0, hit + 1);
  Check(hit >= 0);
  SearchNodelist(text, 0, NodeIndex.NodelistPages.LastLine + 4);
  return 0;
}
