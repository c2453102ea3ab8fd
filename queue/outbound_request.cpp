// Request files (FTS-0006) to and from request rows.
#include "queue/outbound_request.h"

#include "queue/request_list.h"
#include "queue/request_row.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The blank-separated parts of a line.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) parts.push_back(line.substr(start, i - start));
  }
  return parts;
}

// True when a row can hold these bytes and give them back unchanged: no
// control characters (a zero byte would end the row, a control code would
// garble the line written back).
bool PrintableInRow(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// True when a name can stand in column 0 of a row and read back as a name: it
// holds no comma (the row's password separator) and does not begin with "!",
// "+" or "-" (the marks of a password and an update request).
bool UsableName(const std::string& name) {
  if (name.empty() || name.find(',') != std::string::npos) return false;
  return name[0] != '!' && name[0] != '+' && name[0] != '-' && PrintableInRow(name);
}

}  // namespace

bool RequestWordOfLine(const std::string& line, std::string& word) {
  std::vector<std::string> parts = SplitWords(line);
  if (parts.empty() || parts.size() > 2 || !UsableName(parts[0])) return false;
  std::string candidate = parts[0];
  if (parts.size() == 2) {
    const std::string& password = parts[1];
    if (password.size() < 2 || password[0] != '!' || !PrintableInRow(password)) return false;
    candidate += "," + password.substr(1);
  }
  if (candidate.size() > size_t(kRequestWordEnd)) return false;
  word = candidate;
  return true;
}

ParsedRequestFile ParseRequestFile(const std::string& text) {
  ParsedRequestFile parsed;
  size_t end = text.size();
  while (end > 0 && text[end - 1] == '\x1a') --end;
  size_t at = 0;
  while (at < end) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos || lf > end) lf = end;
    size_t stop = lf;
    if (stop > at && text[stop - 1] == '\r') --stop;
    std::string line = text.substr(at, stop - at);
    at = lf + 1;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string word;
    if (!RequestWordOfLine(line, word)) {
      parsed.kept.push_back(line);
    } else if (parsed.words.size() < size_t(kMaxRequests)) {
      parsed.words.push_back(word);
    } else {
      parsed.overflowed = true;
      parsed.kept.push_back(line);
    }
  }
  return parsed;
}

std::string RequestNameOfWord(const std::string& word) {
  return word.substr(0, word.find(','));
}

std::string RequestLineOfWord(const std::string& word) {
  size_t comma = word.find(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 == word.size()) return word;
  return word.substr(0, comma) + " !" + word.substr(comma + 1);
}

std::string BuildRequestFile(const std::vector<std::string>& words,
                             const std::vector<std::string>& kept) {
  std::string text;
  for (const std::string& word : words) text += RequestLineOfWord(word) + "\r\n";
  for (const std::string& line : kept) text += line + "\r\n";
  return text;
}

std::string MaskRequestLine(const std::string& line) {
  std::string shown = line;
  bool hidden = false;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (IsBlank(shown[i])) {
      hidden = false;
    } else if (hidden) {
      shown[i] = '*';
    } else if (shown[i] == '!' && (i == 0 || IsBlank(shown[i - 1]))) {
      hidden = true;
    }
  }
  return shown;
}
