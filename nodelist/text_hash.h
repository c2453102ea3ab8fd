// Finding the first entry of a table that holds a given text: the box address
// of every row a nodelist search formats, and the net of every box whose name
// the start-up looks up. While such a run lasts the table does not change, so
// it puts the texts into a hash table first (open addressing, FNV-1a); outside
// a run the table is scanned.
#pragma once

#include <cstddef>
#include <cstdint>

// A power of two over twice the largest table hashed (1000 NetRecords).
constexpr size_t kTextHashSlots = 2048;

// The text of entry index and its length, or nullptr for an entry that can
// match no text (one without its zero byte).
using EntryText = const char* (*)(int index, size_t& length);

struct TextHashTable {
  int16_t slots[kTextHashSlots];  // entry index, -1 for an empty slot
  bool filled;                    // false: FindTextEntry scans the entries
};

// Puts the texts of entries 0 to count - 1 (at most kTextHashSlots / 2) into
// the table; of entries with equal texts the first stays.
void FillTextHash(TextHashTable& table, int count, EntryText textOf);
// Empties the table: FindTextEntry scans again.
void ClearTextHash(TextHashTable& table);
// The first of entries 0 to count - 1 whose text is the key (length bytes),
// through the table while it is filled (count must then be the one it was
// filled with), else by scanning; -1 when there is none.
int FindTextEntry(const TextHashTable& table, int count, EntryText textOf, const char* key,
                  size_t length);
