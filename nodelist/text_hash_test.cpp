// Finding the first entry that holds a text: through the hash table and by
// the scan, with equal texts, prefixes, texts without their zero byte and a
// full table of 1000 entries.
#include "nodelist/text_hash.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr int kEntries = 1000;
constexpr size_t kTextSize = 10;  // as a NetRecord's net text
char texts[kEntries][kTextSize];

const char* TextOf(int index, size_t& length) {
  length = strnlen(texts[index], kTextSize);
  return length < kTextSize ? texts[index] : nullptr;
}

// Entries "2:n/" for n from 0, with a few set apart by the test.
void FillTexts() {
  for (int i = 0; i < kEntries; ++i) snprintf(texts[i], kTextSize, "2:%d/", i);
}

TextHashTable table;

int Find(const char* key) { return FindTextEntry(table, kEntries, TextOf, key, strlen(key)); }

TEST(TextHash, HashAndScanFindTheFirstEntryOfEveryText) {
  FillTexts();
  std::strcpy(texts[700], "2:5/");            // a later copy of entry 5
  std::memcpy(texts[800], "2:1234567X", 10);  // no zero byte: matches nothing
  std::strcpy(texts[999], "");                // an empty text
  struct Case {
    const char* key;
    int entry;
  } cases[] = {
      {"2:5/", 5},  {"2:0/", 0},   {"2:998/", 998}, {"2:700/", -1}, {"2:5", -1},
      {"2:5/1", -1}, {"2:800/", -1}, {"2:1234567X", -1}, {"", 999}, {"3:5/", -1},
  };
  for (bool hashed : {false, true}) {
    if (hashed) {
      FillTextHash(table, kEntries, TextOf);
    } else {
      ClearTextHash(table);
    }
    for (const Case& c : cases) EXPECT_EQ(Find(c.key), c.entry) << c.key << (hashed ? " hashed" : " scanned");
    for (int i = 1; i < 700; ++i) {
      ASSERT_EQ(Find(texts[i]), i) << texts[i] << (hashed ? " hashed" : " scanned");
    }
  }
  ClearTextHash(table);
}

TEST(TextHash, OnlyTheEntriesCountedAreFound) {
  FillTexts();
  FillTextHash(table, 10, TextOf);
  EXPECT_EQ(Find("2:9/"), 9);
  EXPECT_EQ(Find("2:10/"), -1);
  ClearTextHash(table);
  EXPECT_EQ(FindTextEntry(table, 10, TextOf, "2:10/", 5), -1);
  EXPECT_EQ(FindTextEntry(table, 11, TextOf, "2:10/", 5), 10);
}

}  // namespace
