// The box table as the address screen shows and edits it: the sorted table,
// the rows of the box list and the editing of single entries.
#pragma once

#include <cstdint>

#include "common/address.h"

constexpr int kBoxListRows = 23;
constexpr int kBoxFileListChars = 12;  // filelist name of a BoxEntry
constexpr int kBoxNameChars = 39;      // box name of a BoxEntry

// Sorts the entries in use by address text, byte for byte (unsigned bytes);
// entries with equal addresses keep their order.
void SortBoxTable();
// Fills the 23 list rows (80 characters and a zero byte each) with the
// entries from index top on: the address from column 1, the box name from
// column 14 (15 after an address of 14 characters), the filelist name from
// column 58; rows without an entry are blank.
void BuildBoxListRows(char rows[kBoxListRows][81], int32_t top);
// Index of the first entry whose address text equals the text byte for byte,
// or -1 when there is none.
int FindBoxEntry(const char* address);
// Adds an entry after the last one with this address text (cut to 14
// characters), the filelist name (cut to 12, a-z upper-cased) and the box name
// the nodelist gives for the address. Returns its index, or -1 without any
// change when the table is full.
int AddBoxEntry(const char* address, const char* fileList);
// Gives an entry a new filelist name: the answer cut to 12 characters, a-z
// upper-cased.
void SetBoxFileList(int index, const char* answer);
// Puts the box name the nodelist gives for the entry's address into it.
void LookUpBoxEntryName(int index);
// Removes an entry; the entries behind it move up by one.
void RemoveBoxEntry(int index);
