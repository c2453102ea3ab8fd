// The RequestList edits of the request screen: taking files, typed requests,
// priorities, passwords, the poll entry and deleting rows.
#include "screens/request_list_edit.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"
#include "queue/outbound_entry.h"
#include "queue/priority.h"
#include "queue/request_list.h"
#include "queue/request_row.h"

namespace {

constexpr int kNameColumns = 12;        // the file-name part of a filelist row

// A byte that ends a word of a filelist row: a blank or a control character.
bool EndsWord(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Column where the row's file name ends: its first blank or ",".
int FileNameEnd(const char* row) {
  int end = 0;
  while (end < kRequestWordEnd && row[end] != ' ' && row[end] != ',') ++end;
  return end;
}

bool RequestRowsFull() { return RequestCount >= kMaxRequests; }

// A typed letter of a password as the queue keeps it: D'Bridge takes
// passwords in capitals; in the outbound they stay as typed, since request
// processors on Linux compare them exactly.
char PasswordLetter(char typed) { return OutboundActive() ? typed : UpperCaseAtoZ(typed); }

// A letter or digit: a-z, A-Z, 0-9 and the letters of code page 437 (Ç to Ø
// with ÿ, á to Ñ, and ß).
bool IsLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
}

// Characters no file name holds: drive and path separators, redirections,
// quotes.
bool IsForbiddenInName(char c) { return c != '\0' && std::strchr(":\\/<>|\"", c) != nullptr; }

}  // namespace

bool FileNameOfRow(const char* row, char name[13]) {
  const unsigned char first = static_cast<unsigned char>(row[0]);
  if (first <= ' ' || first >= 128) return false;
  int length = 0;
  int c = 0;
  for (; c < kNameColumns && row[c] != '.' && !EndsWord(row[c]); ++c) name[length++] = row[c];
  while (c < kNameColumns && row[c] != '.') ++c;
  if (c < kNameColumns) {
    name[length++] = '.';
    for (++c; c < kNameColumns && !EndsWord(row[c]); ++c) name[length++] = row[c];
  }
  name[length] = '\0';
  return true;
}

bool CanBeFileName(const char* name) {
  bool letterOrDigit = false;
  for (const char* p = name; *p != '\0'; ++p) {
    if (IsForbiddenInName(*p)) return false;
    if (IsLetterOrDigit(static_cast<unsigned char>(*p))) letterOrDigit = true;
  }
  return letterOrDigit;
}

bool AddFileRequest(const char* name) {
  if (RequestRowsFull()) return false;
  if (RequestCount > 0 && std::strncmp(RequestList[RequestCount], name, std::strlen(name)) == 0)
    return false;
  FillRequestRow(RequestList[RequestCount + 1], name, std::strlen(name), kImmediateWord);
  ++RequestCount;
  return true;
}

bool AddTypedRequest(const char* typed) {
  while (*typed == ' ') ++typed;
  if (*typed == '\0' || RequestRowsFull()) return false;
  char* row = RequestList[RequestCount + 1];
  FillRequestRow(row, typed, std::strlen(typed), kImmediateWord);
  const int nameEnd = FileNameEnd(row);
  for (int c = 0; c < kRequestWordEnd; ++c) {
    row[c] = c < nameEnd ? UpperCaseAtoZ(row[c]) : PasswordLetter(row[c]);
  }
  ++RequestCount;
  return true;
}

void SortRequestRows() {
  const int count = std::clamp<int>(RequestCount, 0, kMaxRequests);
  char held[81];
  for (int i = 2; i <= count; ++i) {
    std::memcpy(held, RequestList[i], sizeof held);
    int j = i - 1;
    for (; j >= 1 && std::memcmp(RequestList[j], held, kRequestRowChars) > 0; --j)
      std::memcpy(RequestList[j + 1], RequestList[j], sizeof held);
    std::memcpy(RequestList[j + 1], held, sizeof held);
  }
}

void MaskPasswords(char shown[23][81]) {
  std::memcpy(shown, RequestList, sizeof(RequestList));
  for (int r = 1; r < kRequestRows; ++r) {
    char* row = shown[r];
    const int end = FileNameEnd(row);
    if (row[end] != ',') continue;
    for (int c = end + 1; c < kPriorityColumn; ++c) {
      if (row[c] != ' ') row[c] = '*';
    }
  }
}

bool SetPriorityForKey(int row, int key) {
  if (key <= 0 || key > 127) return false;
  const Priority* priority = SettablePriority(UpperCaseAtoZ(static_cast<char>(key)));
  if (priority == nullptr) return false;
  SetRowPriority(RequestList[row], priority->word);
  return true;
}

bool SetRequestPassword(int row, const char* typed) {
  char* text = RequestList[row];
  const int end = FileNameEnd(text);
  const size_t length = std::min<size_t>(std::strlen(typed), kMaxPasswordChars);
  if (length > 0 && end + static_cast<int>(length) >= kRequestWordEnd) return false;
  std::memset(text + end, ' ', kRequestWordEnd + 1 - end);
  if (length > 0) {
    text[end] = ',';
    for (size_t i = 0; i < length; ++i) text[end + 1 + i] = PasswordLetter(typed[i]);
  }
  return true;
}

int PasswordRoom(int row) { return kRequestWordEnd - 1 - FileNameEnd(RequestList[row]); }

void SetPollEntry() { FillRequestRow(RequestList[0], kPollWord, sizeof kPollWord - 1, kImmediateWord); }

int DeleteListRow(int row) {
  if (row < 0 || row >= kRequestRows || IsBlankRequestRow(RequestList[row])) return 0;
  if (row == 0) {
    std::memset(RequestList[0], ' ', kRequestRowChars);
    return 0;
  }
  for (int r = row; r < kRequestRows - 1; ++r) std::memcpy(RequestList[r], RequestList[r + 1], 81);
  std::memset(RequestList[kRequestRows - 1], ' ', kRequestRowChars);
  RequestList[kRequestRows - 1][kRequestRowChars] = '\0';
  if (RequestCount > 0) --RequestCount;
  return 1;
}
