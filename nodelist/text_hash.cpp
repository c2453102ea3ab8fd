// Finding the first entry that holds a text, by a hash table or a scan.
#include "nodelist/text_hash.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The slot count is a power of two, so this mask takes a hash modulo 2048 and wraps a probe from
// slot 2047 to 0.
constexpr size_t kSlotMask = kTextHashSlots - 1;

size_t FirstSlot(const char* text, size_t length) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
  return hash & kSlotMask;
}

// True when entry index holds exactly the key.
bool EntryIs(int index, EntryText textOf, const char* key, size_t length) {
  size_t entryLength = 0;
  const char* text = textOf(index, entryLength);
  // Lengths are compared first, so "2:5" does not match "2:5/", and the first character spares
  // most memcmp calls.
  return text != nullptr && entryLength == length && (length == 0 || text[0] == key[0]) &&
         std::memcmp(text, key, length) == 0;
}

}  // namespace

void FillTextHash(TextHashTable& table, int count, EntryText textOf) {
  std::fill(std::begin(table.slots), std::end(table.slots), int16_t(-1));
  // At least half the slots stay empty, so every probe loop meets a -1 and ends.
  const int entries = std::min<int>(count, int(kTextHashSlots / 2));
  for (int i = 0; i < entries; ++i) {
    size_t length = 0;
    const char* text = textOf(i, length);
    if (text == nullptr) continue;
    size_t slot = FirstSlot(text, length);
    // A different text in the slot moves the probe on; an equal one stops it, and since i ascends,
    // the lowest index is kept, as the scan would find.
    while (table.slots[slot] >= 0 && !EntryIs(table.slots[slot], textOf, text, length)) {
      slot = (slot + 1) & kSlotMask;
    }
    if (table.slots[slot] < 0) table.slots[slot] = int16_t(i);  // the first one stays
  }
  table.filled = true;
}

// The slots keep their old entries; the next fill resets them.
void ClearTextHash(TextHashTable& table) { table.filled = false; }

int FindTextEntry(const TextHashTable& table, int count, EntryText textOf, const char* key,
                  size_t length) {
  if (table.filled) {
    // Entries are never removed singly, so an empty slot proves the key absent.
    for (size_t slot = FirstSlot(key, length); table.slots[slot] >= 0; slot = (slot + 1) & kSlotMask) {
      if (EntryIs(table.slots[slot], textOf, key, length)) return table.slots[slot];
    }
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    if (EntryIs(i, textOf, key, length)) return i;
  }
  return -1;
}
