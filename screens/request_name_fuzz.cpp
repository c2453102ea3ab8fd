// Fuzz target: taking a file name from arbitrary filelist rows, as Enter in
// the request screen does. The name fits its 12 characters, holds no blank,
// and the request rows keep their layout.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/fuzz_support.h"
#include "queue/request_list.h"
#include "screens/request_list_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (auto& row : RequestList) {
    std::memset(row, ' ', 80);
    row[80] = '\0';
  }
  RequestCount = 0;
  // The input is cut into TextWindow-like rows of 80 characters.
  for (size_t start = 0; start < size; start += 80) {
    char row[81];
    std::memset(row, ' ', 80);
    std::memcpy(row, data + start, std::min<size_t>(80, size - start));
    row[80] = '\0';
    char name[13] = "UNTOUCHED";
    if (!FileNameOfRow(row, name)) {
      Check(std::strcmp(name, "UNTOUCHED") == 0);
      continue;
    }
    size_t length = std::strlen(name);
    Check(length >= 1 && length <= 12);
    Check(std::memchr(name, ' ', length) == nullptr);
    Check(static_cast<uint8_t>(name[0]) < 128 && name[0] != ' ');
    AddFileRequest(name);
    SortRequestRows();
    Check(RequestCount >= 0 && RequestCount <= kMaxRequests);
    for (int r = 1; r <= RequestCount; ++r) {
      Check(std::strlen(RequestList[r]) == 80);
      Check(RequestList[r][kRequestWordEnd] == ' ');
    }
  }
  return 0;
}
