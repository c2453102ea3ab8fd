// The page index of the chosen filelist and its index file.
//
// Index file (ProgramDirectory + IndexName), binary, little-endian, no
// signature, no version, no padding; exactly 14 + 4 * n bytes. DO NOT CHANGE:
// index files written by earlier runs are read back in this layout. A list of
// up to 800 pages gives the bytes it always gave; a longer one, up to 65535
// pages, the same layout with more offsets.
//
//   offset  size  field
//        0     2  date of the filelist (DOS packed date)
//        2     2  time of the filelist (DOS packed time)
//        4     4  size of the filelist in bytes
//        8     2  PageCount n (1 to 65535)
//       10     4  LastLine (signed)
//       14   4*n  PageOffsets[0] ... PageOffsets[n - 1]
#pragma once

#include <string>

#include "common/types.h"

// The chosen filelist, as ChooseFileList leaves it.
extern char SelectedList[13];         // file name of the chosen filelist, or empty
// Path of the chosen list's text: its directory as FILELISTEN gives it
// (counted from the start directory) and the name found, or the text
// unpacked into FLOXLIST; read through ResolvePath.
extern std::string FileListPath;
extern FileStamp FileListStamp;       // its stamp as the directory search reported it
extern char IndexName[13];            // file name of its index in ProgramDirectory

// The page index of the chosen filelist and the stamp it was built from.
struct FileListIndexRecord {
  FileStamp stamp;
  PageIndex pages;
};
// The index of FileListPath (BuildFileListIndex or its index file).
extern FileListIndexRecord FileListIndex;
// No list is chosen: FileListPath empty and FileListIndex an index of
// nothing (one page at offset 0, LastLine -1).
void ForgetChosenFileList();

// Sets IndexName from an address text (zone, net and node digits joined, at
// most 8, and ".IDX") and returns it. Characters that do not belong in a file
// name (separators, wildcards, control codes, ...) are never copied.
const char* IndexNameForAddress(const char* addressText);
// Builds FileListIndex from FileListPath and writes ProgramDirectory +
// IndexName. Shows its own messages. A list that cannot be opened leaves an
// empty index (one page at offset 0, LastLine -1) and writes no index file.
void BuildFileListIndex();

// The bytes of an index file for an index record.
std::string EncodeFileListIndex(const FileListIndexRecord& index);
// Decodes an index file's bytes into index; false, leaving index alone,
// unless the bytes are a whole, consistent index of a list with the stamp
// listStamp (see file_list_index.cpp for the checks). An index that an
// earlier version cut at 800 pages is refused when the list at FileListPath
// goes on after it (only then is the list read).
bool DecodeFileListIndex(const std::string& bytes, const FileStamp& listStamp,
                         FileListIndexRecord& index);
