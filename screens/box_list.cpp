// The box table as the address screen shows and edits it.
#include "screens/box_list.h"

#include <algorithm>
#include <cstring>

#include "common/globals.h"
#include "common/text.h"
#include "nodelist/box_name.h"

namespace {

constexpr int kRowColumns = 80;
constexpr int kBoxNameColumn = 14;   // 1-based, the first column after a short address
constexpr int kFileListColumn = 58;  // 1-based

// Writes at most max characters of a text into a row from a 0-based column,
// never past column 80; returns the column after the last one written.
int PutRowText(char* row, int column, const char* text, size_t max) {
  size_t length = strnlen(text, max);
  for (size_t i = 0; i < length && column < kRowColumns; ++i) row[column++] = text[i];
  return column;
}

// Byte-wise order of two address texts, as strcmp compares (unsigned bytes),
// bounded by the field's size.
bool AddressBefore(const BoxEntry& a, const BoxEntry& b) {
  return std::strncmp(a.address, b.address, sizeof a.address) < 0;
}

}  // namespace

void SortBoxTable() {
  std::stable_sort(BoxTable, BoxTable + BoxEntryCount(), AddressBefore);
}

void BuildBoxListRows(char rows[kBoxListRows][81], int32_t top) {
  const int count = BoxEntryCount();
  for (int i = 0; i < kBoxListRows; ++i) {
    char* row = rows[i];
    std::memset(row, ' ', kRowColumns);
    row[kRowColumns] = '\0';
    const int64_t index = int64_t{top} + i;
    if (index < 0 || index >= count) continue;
    const BoxEntry& entry = BoxTable[index];
    int column = PutRowText(row, 0, entry.address, kBoxAddressChars);
    column = std::max(column, kBoxNameColumn - 1);
    column = PutRowText(row, column, entry.boxName, kBoxNameChars);
    column = std::max(column, kFileListColumn - 1);
    PutRowText(row, column, entry.fileList, kBoxFileListChars);
  }
}

int FindBoxEntry(const char* address) {
  const int count = BoxEntryCount();
  for (int i = 0; i < count; ++i)
    if (std::strncmp(BoxTable[i].address, address, sizeof BoxTable[i].address) == 0) return i;
  return -1;
}

int AddBoxEntry(const char* address, const char* fileList) {
  const int index = BoxEntryCount();
  if (index >= kMaxBoxEntries) return -1;
  BoxEntry& entry = BoxTable[index];
  entry = BoxEntry{};
  CopyText(entry.address, address, kBoxAddressChars);
  SetBoxFileList(index, fileList);
  LookUpBoxEntryName(index);
  BoxCount = static_cast<int16_t>(index + 1);
  return index;
}

void SetBoxFileList(int index, const char* answer) {
  char* fileList = BoxTable[index].fileList;
  CopyText(fileList, answer, kBoxFileListChars);
  UpperCaseText(fileList);
}

void LookUpBoxEntryName(int index) {
  BoxEntry& entry = BoxTable[index];
  CopyText(entry.boxName, LookUpBoxName(entry.address), kBoxNameChars);
}

void RemoveBoxEntry(int index) {
  const int count = BoxEntryCount();
  if (index < 0 || index >= count) return;
  std::move(BoxTable + index + 1, BoxTable + count, BoxTable + index);
  BoxTable[count - 1] = BoxEntry{};
  BoxCount = static_cast<int16_t>(count - 1);
}
