// The layout of a RequestList row.
#include "queue/request_row.h"

#include <cstring>

#include "common/text.h"
#include "queue/request_list.h"

const char* PriorityWord(char letter) {
  const Priority* priority = SettablePriority(letter);
  // SettablePriority gives null for a letter it does not know, and such a letter falls back to
  // Normal.
  return priority != nullptr ? priority->word : kNormalWord;
}

char PriorityLetter(const char* row) { return WrittenLetter(row[kPriorityColumn]); }

void FillRequestRow(char* row, const char* word, size_t length, const char* priorityWord) {
  // Blanking the whole row first gives column 29 and the tail their blanks; word and priority are
  // then laid over it.
  std::memset(row, ' ', kRequestRowChars);
  row[kRequestRowChars] = '\0';
  std::memcpy(row, word, length < size_t(kRequestWordEnd) ? length : size_t(kRequestWordEnd));
  SetRowPriority(row, priorityWord);
}

void BlankRequestRows() {
  for (char* row : RequestList) {
    std::memset(row, ' ', kRequestRowChars);
    row[kRequestRowChars] = '\0';
  }
}

void SetRowPriority(char* row, const char* priorityWord) {
  // Copies a fixed number of characters without a terminator, so the rest of the row survives. A
  // shorter word would be read past its end.
  std::memcpy(row + kPriorityColumn, priorityWord, kPriorityWordChars);
}

bool IsBlankRequestRow(const char* row) { return row[0] == ' ' || row[0] == '\0'; }

int RequestWordLength(const char* row) {
  int end = 0;
  while (end < kPriorityColumn && row[end] != ' ' && row[end] != '\0') ++end;
  return end;
}

bool IsFileListWord(const std::string& word) {
  // Without a comma, find gives npos and the whole word is the name. "files,PW" matches;
  // "FILES.ZIP" fails on its length.
  const std::string name = word.substr(0, word.find(','));
  if (name.size() != sizeof kFileListWord - 1) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (UpperCaseAtoZ(name[i]) != kFileListWord[i]) return false;
  }
  return true;
}
