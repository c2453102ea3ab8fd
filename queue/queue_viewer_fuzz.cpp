// Fuzz target: the queue viewer's line builders over arbitrary names, stamps
// and lines. Lines stay within the screen's 80 columns plus the parameter,
// and passwords never show.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fuzz_support.h"
#include "common/types.h"
#include "queue/queue_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 20) return 0;
  std::string name(reinterpret_cast<const char*>(data), 12);
  FileStamp stamp{uint16_t(data[12] | data[13] << 8), uint16_t(data[14] | data[15] << 8),
                  uint32_t(data[16] | data[17] << 8 | data[18] << 16 | uint32_t(data[19]) << 24)};
  std::string header = BuildQueueHeaderLine(name, stamp);
  Check(header.size() <= 79);

  const char* line = reinterpret_cast<const char*>(data + 20);
  size_t length = size - 20;
  std::string entry = BuildQueueEntryLine(line, length);
  Check(entry.size() <= 79 || entry.size() <= 52 + length);
  // The characters after the parameter's first comma are never shown.
  if (length > 4 && (line[2] == 'F' || line[2] == 'R' || line[2] == 'T')) {
    size_t end = 4;
    while (end < length && line[end] != ' ' && line[end] != '\n') ++end;
    std::string parameter(line + 4, end - 4);
    size_t comma = parameter.find(',');
    if (comma != std::string::npos && entry.size() > 52) {
      std::string shown = entry.substr(52);
      for (size_t i = comma + 1; i < shown.size(); ++i) Check(shown[i] == '*');
    }
  }
  return 0;
}
