// Edits of the RequestList made by the request screen. Row 0 is the poll
// entry, rows 1 to RequestCount the requests; queue/request_row.h gives the
// layout of a row.
#pragma once

#include <cstdint>

#include "queue/request_row.h"

// Turns the first 12 columns of a filelist row into a file name (at most 12
// characters): the first word, and the extension after a "." within those
// columns, so "ZIPFILE.ZIP" and "ZIPFILE .ZIP" both give ZIPFILE.ZIP. False
// (name untouched) when the row begins with a blank, a control character or a
// code of 128 or more.
bool FileNameOfRow(const char* row, char name[13]);
// True when a word taken from a filelist row can be a file name: it holds a
// letter or a digit (so no ruler such as "------------") and none of ":",
// "\", "/", "<", ">", "|" and the double quote (so no heading "path:").
bool CanBeFileName(const char* name);
// Appends name as a request with priority Immediate, unless there are 22
// requests already or the last request row begins with name. True when added.
bool AddFileRequest(const char* name);
// Appends a typed request word: leading blanks dropped, cut to 29 characters,
// a-z upper-cased (with OUTBOUND set, a password after the name's "," stays
// as typed), priority Immediate. False (nothing added) for an empty or
// all-blank text or when there are 22 requests already.
bool AddTypedRequest(const char* typed);
// Sorts request rows 1 to RequestCount by their bytes as unsigned values.
void SortRequestRows();
// Copies the RequestList into shown with every character after the file
// name's comma up to column 29 (blanks excepted) replaced by "*", so no part
// of a password shows, also when a typed word holds a blank.
void MaskPasswords(char shown[23][81]);
// Writes the priority word for a key (C, I or N in either case) into the row;
// any other key changes nothing. True when the row changed.
bool SetPriorityForKey(int row, int key);
// Sets (typed not empty: cut to 16 characters, a-z upper-cased for D'Bridge,
// as typed with OUTBOUND set) or removes
// (typed empty) the password of a request row. False, with the row unchanged,
// when the request word would then reach column 29.
bool SetRequestPassword(int row, const char* typed);
// How many password characters fit behind the file name of a request row,
// after its ",", before column 29; 0 or less when not even the "," fits.
int PasswordRoom(int row);
// The longest password a request row takes.
constexpr int kMaxPasswordChars = 16;
// Creates the poll entry in row 0, or gives it the priority Immediate again.
void SetPollEntry();
// Deletes the row: a request row moves the rows below it up, the poll row
// becomes blank, a blank row stays. Returns 1 when a request row was deleted,
// 0 otherwise.
int DeleteListRow(int row);
