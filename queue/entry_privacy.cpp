// Finding the passwords in a queue file's text.
#include "queue/entry_privacy.h"

#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The lines of a text, split at LF (a CR before it stays with the line).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(at, lf - at));
    at = lf + 1;
  }
  return lines;
}

// True when a queue entry line names a file or area with a password: kind
// F, R or T and a comma in the parameter (from the fifth character up to the
// first blank or line end).
bool QueueLineHoldsPassword(const std::string& line) {
  if (line.size() < 5 || (line[2] != 'F' && line[2] != 'R' && line[2] != 'T')) return false;
  for (size_t i = 4; i < line.size() && !IsBlank(line[i]) && line[i] != '\r'; ++i) {
    if (line[i] == ',') return true;
  }
  return false;
}

// True when a word of a .req line begins with "!".
bool RequestLineHoldsPassword(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '!' && (i == 0 || IsBlank(line[i - 1]))) return true;
  }
  return false;
}

}  // namespace

Readers ReadersOfQueueEntry(const std::string& text) {
  for (const std::string& line : LinesOf(text)) {
    if (QueueLineHoldsPassword(line)) return Readers::kOwnerAndGroup;
  }
  return Readers::kAsUsual;
}

Readers ReadersOfRequestFile(const std::string& text) {
  for (const std::string& line : LinesOf(text)) {
    if (RequestLineHoldsPassword(line)) return Readers::kOwnerAndGroup;
  }
  return Readers::kAsUsual;
}
