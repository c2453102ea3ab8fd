// Fuzz target: the request file reader over arbitrary bytes. Every row word
// fits a request row and comes back from its own line; written back and read
// again, a file gives the same rows and kept lines; the listing's mask keeps
// the length and hides every password character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/fuzz_support.h"
#include "queue/outbound_request.h"
#include "queue/request_list.h"
#include "queue/request_row.h"

namespace {

bool HasControl(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ParsedRequestFile parsed = ParseRequestFile(text);
  Check(parsed.words.size() <= size_t(kMaxRequests));
  Check(!parsed.overflowed || parsed.words.size() == size_t(kMaxRequests));
  for (const std::string& word : parsed.words) {
    Check(!word.empty() && word.size() <= size_t(kRequestWordEnd));
    Check(word.find(' ') == std::string::npos && !HasControl(word));
    std::string again;
    Check(RequestWordOfLine(RequestLineOfWord(word), again) && again == word);
  }
  for (const std::string& line : parsed.kept) {
    Check(line.find('\n') == std::string::npos);
    Check(line.find_first_not_of(" \t") != std::string::npos);
  }
  const std::string written = BuildRequestFile(parsed.words, parsed.kept);
  ParsedRequestFile reread = ParseRequestFile(written);
  Check(reread.words == parsed.words && reread.kept == parsed.kept);
  Check(BuildRequestFile(reread.words, reread.kept) == written);

  const std::string masked = MaskRequestLine(text);
  Check(masked.size() == text.size());
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    bool startsPassword = text[i] == '!' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t');
    if (startsPassword && text[i + 1] != ' ' && text[i + 1] != '\t') Check(masked[i + 1] == '*');
  }
  return 0;
}
