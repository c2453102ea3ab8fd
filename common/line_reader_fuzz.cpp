// Fuzz target: the shared line reader over arbitrary bytes. Every read keeps
// its limit, drops carriage returns, holds a line feed only as its last
// character, moves the position forward, and never runs past the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fuzz_support.h"
#include "common/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InFuzzDirectory inside;
  // Blocks of three sizes put block borders at different places in the lines.
  const size_t blocks[] = {kFuzzTextBlockBytes, 509, 61};
  SetTextBlockSize(blocks[size % 3]);
  const std::string path = "LINES.TXT";
  WriteFuzzFile(path, data, size);

  for (int maxChars : {kListLineChars, kShortLineChars, 1}) {
    TextFile file;
    Check(OpenTextFile(file, path));
    char line[kListLineChars + 1];
    int64_t before = TextFilePosition(file);
    int reads = 0;
    while (true) {
      int length = ReadTextLine(file, line, maxChars);
      if (length == 0) {
        Check(TextFileEndMet(file));
        break;
      }
      Check(length <= maxChars);
      Check(static_cast<int>(std::strlen(line)) <= length);
      for (int i = 0; i < length; ++i) {
        Check(line[i] != '\r');
        Check(line[i] != '\n' || i == length - 1);
      }
      int64_t after = TextFilePosition(file);
      Check(after > before);
      Check(after <= static_cast<int64_t>(size));
      before = after;
      if (TextFileEndMet(file)) break;
      Check(++reads <= static_cast<int>(size) + 1);
    }
    // A seek inside the file works, one outside is refused.
    if (size > 0) {
      int64_t middle = static_cast<int64_t>(data[0]) % static_cast<int64_t>(size);
      Check(SeekTextFile(file, middle));
      Check(TextFilePosition(file) == middle);
      ReadTextLine(file, line, maxChars);
    }
    Check(!SeekTextFile(file, static_cast<int64_t>(size) + 1));
  }
  return 0;
}
