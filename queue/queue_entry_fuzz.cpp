// Fuzz target: the queue entry reader and writer over arbitrary files.
// Reading and writing back loses no line and changes no kept line: the file
// written reads back to the same request list and the same kept lines, and
// every kept line stands in it unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/fuzz_support.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "console/console.h"
#include "console/key_source.h"
#include "queue/queue.h"
#include "queue/request_list.h"
#include "queue/request_row.h"

namespace {

std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  for (const auto& row : RequestList) rows.emplace_back(row, 80);
  return rows;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return bytes;
  char block[4096];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0) bytes.append(block, n);
  std::fclose(in);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptExhaustedHandler = [] {};  // every key wait gets Esc
  ResetConsole();
  SetTextBlockSize(kFuzzTextBlockBytes);
  InFuzzDirectory inside;
  StartDirectory = ".";  // the queue operations change to it, and back
  QueueDirectory = ".";
  QueueDrive = "";
  MakeQueueEntryName(2, 2410, 100);
  const std::string path = QueueEntryName;
  WriteFuzzFile(path, data, size);

  BlankRequestRows();
  RequestCount = int16_t(ReadQueueEntry());
  Check(RequestCount >= 0 && RequestCount <= kMaxRequests);
  // Only an entry larger than 1 MiB counts as unreadable; it is left alone.
  Check(!QueueEntryUnreadable() || size > (size_t(1) << 20));
  if (QueueEntryUnreadable()) return 0;
  for (const auto& row : RequestList) Check(std::strlen(row) <= 80);
  const std::vector<std::string> rows = Rows();
  const std::vector<std::string> kept = KeptQueueLines;

  Check(WriteQueueEntry() == 0);
  const std::string written = ReadAll(path);
  std::string plain;  // the written bytes as the reader sees them: no CR
  for (char c : written) {
    if (c != '\r') plain += c;
  }
  for (const std::string& line : kept) {
    std::string body = line;
    if (!body.empty() && body.back() == '\n') body.pop_back();
    std::string bodyPlain;
    for (char c : body) {
      if (c != '\r') bodyPlain += c;
    }
    Check(plain.find(bodyPlain) != std::string::npos);
  }

  BlankRequestRows();
  int again = ReadQueueEntry();
  Check(again == RequestCount);
  Check(Rows() == rows);
  Check(KeptQueueLines == kept);
  // Nothing the run allocated outlives it: libFuzzer runs an input again, with
  // a leak check, whenever a run ends with more allocations than frees.
  KeptQueueLines.clear();
  KeptQueueLines.shrink_to_fit();
  return 0;
}
