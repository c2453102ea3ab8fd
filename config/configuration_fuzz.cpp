// Fuzz target: FLOX.CFG reader and writer over arbitrary bytes. Every field
// stays within its size, what the writer writes reads back to the same
// settings and box table, and writing that again gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/address.h"
#include "common/fuzz_support.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/text.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/key_source.h"

namespace {

struct Snapshot {
  int16_t zone, net, node;
  std::string defaultList, fileListDirectory, queueDirectory, nodelistPath;
  std::string boxes;
  std::string outboundDirectory;
  int outboundZone;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  Snapshot s{TargetAddress.zone, TargetAddress.net, TargetAddress.node, DefaultFileList,
             FileListDirectory, QueueDirectory, NodelistPath, "", OutboundDirectory, OutboundZone};
  for (int i = 0; i < BoxCount; ++i) {
    s.boxes += std::string(BoxTable[i].address) + "|" + BoxTable[i].fileList + "\n";
  }
  return s;
}

void CheckFields() {
  Check(BoxCount >= 0 && BoxCount <= kMaxBoxEntries);
  Check(std::strlen(DefaultFileList) <= 12);
  for (int i = 0; i < BoxCount; ++i) {
    Check(std::strlen(BoxTable[i].address) <= 14);
    Check(std::strlen(BoxTable[i].fileList) <= 12);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptExhaustedHandler = [] {};  // every key wait gets Esc
  ResetConsole();
  SetTextBlockSize(kFuzzTextBlockBytes);
  InFuzzDirectory inside;
  ProgramDirectory = "";  // the current directory
  WriteFuzzFile("FLOX.CFG", data, size);

  ReadConfiguration();
  CheckFields();
  Snapshot first = Take();
  CopyText(BossAddressText,
           AddressText(TargetAddress.zone, TargetAddress.net, TargetAddress.node).c_str(),
           kAddressTextChars);
  WriteConfiguration();
  std::string written;
  Check(ReadRegularFileBytes("FLOX.CFG", size_t(1) << 30, written));
  ReadConfiguration();
  CheckFields();
  Check(Take() == first);
  WriteConfiguration();
  std::string again;
  Check(ReadRegularFileBytes("FLOX.CFG", size_t(1) << 30, again));
  Check(again == written);
  return 0;
}
