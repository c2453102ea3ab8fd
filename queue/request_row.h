// One row of the RequestList, as the queue entry file, the request screen and
// the queue viewer read and write it (columns counted from 0):
//   0-28   the request word: a file name or pattern, optionally "," and a
//          password; in row 0 "Pollen   " when there is a poll entry
//   29     a blank, so the word always ends before the priority
//   30-38  the priority word, 9 characters
//   39-79  blanks
// A blank column 0 means no poll entry in row 0 and the end of the list in
// rows 1 to 22. The layout is fixed: the request screen shows the rows as
// they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "queue/priority.h"

constexpr int kRequestRowChars = 80;
constexpr int kPriorityColumn = 30;
// A request word, password included, ends before this column: at most 29
// characters.
constexpr int kRequestWordEnd = 29;

// The poll entry's word (the priority words are in priority.h).
constexpr char kPollWord[] = "Pollen   ";
// The request word of the node's filelist, which the automatic request asks for.
constexpr char kFileListWord[] = "FILES";

// The priority word for a priority letter: "I" Immediate, "C" Crash, any
// other letter Normal.
const char* PriorityWord(char letter);
// The priority letter a row is written with: "I" or "C" as its column 30
// holds, "N" for anything else.
char PriorityLetter(const char* row);
// Fills a row (80 characters and a zero byte): the word from column 0, cut to
// 29 characters, blanks, the priority word at column 30, blanks to column 79.
void FillRequestRow(char* row, const char* word, size_t length, const char* priorityWord);
// Blanks the poll entry and every request row of the RequestList.
void BlankRequestRows();
// Writes the priority word into the row at column 30.
void SetRowPriority(char* row, const char* priorityWord);
// True when a row holds no request (no poll entry in row 0): its column 0 is
// a blank, or the row is empty.
bool IsBlankRequestRow(const char* row);
// The length of the row's request word: the characters before its first
// blank (or zero byte), at most 30.
int RequestWordLength(const char* row);
// True when a request word (name, or name "," password) asks for the node's
// filelist: its name is FILES in any letter case. The one rule of both queue
// formats.
bool IsFileListWord(const std::string& word);
