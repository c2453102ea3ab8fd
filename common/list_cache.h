// The folder FLOXLIST beside FLOX.CFG: the texts FLOX unpacks from archives
// (a nodelist, a nodediff, a filelist) and the nodelists it builds from
// nodediffs, each under the name of its source, with a stamp file
// "<name>.STAMP" that records the FileStamps of the sources it was made from
// and its own. A text is made again when a source's stamp changes. FLOX
// never writes beside the archives themselves.
//
// Stamp file, little-endian: count n (2 bytes), then n source FileStamps and
// the text's own FileStamp, each date (2), time (2), size (4).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/archive_reader.h"
#include "common/file_stamp.h"

constexpr char kListCacheFolder[] = "FLOXLIST";

// The text a list file stands for: the file itself, or the member of an
// archive unpacked into FLOXLIST.
struct ListText {
  std::string path;     // whole path of the text to read
  FoundFile found;      // its name and stamp
  bool fromArchive;     // unpacked from an archive
  std::string member;   // then the member's name
};

// Picks the member that holds the list: its position in members (not empty).
using MemberChooser = size_t (*)(const std::vector<ArchiveMember>& members, const std::string& hint);

// Whole path of a name in FLOXLIST (ProgramDirectory + "FLOXLIST/" + name).
std::string ListCachePath(const std::string& name);
// Makes FLOXLIST when it is missing; false (errno set) when that fails.
bool MakeListCacheFolder();
// The file at an already resolved path as a FoundFile; false when it is no
// regular file.
bool StatFoundFile(const std::string& path, FoundFile& found);
// True when FLOXLIST holds the text name, made from sources with exactly
// these stamps and unchanged since; text describes it then.
bool CachedTextIsCurrent(const std::string& name, const std::vector<FileStamp>& sources, ListText& text);
// True when FLOXLIST holds a text under name at all, whatever it was made
// from; text describes it then.
bool CachedTextExists(const std::string& name, ListText& text);
// Records that the text name in FLOXLIST (already written) was made from
// sources with these stamps; false (errno set) when the stamp file cannot
// be written.
bool RecordCachedText(const std::string& name, const std::vector<FileStamp>& sources);
// The text of a list file found by a directory search at the resolved path:
// the file itself when it is no archive; else the member choose picks
// (given hint), unpacked into FLOXLIST under the file's name unless it is
// there and current. Any status but kOk or kNotArchive: nothing usable, text
// untouched.
ArchiveStatus TextOfListFile(const std::string& path, const FoundFile& source, MemberChooser choose,
                             const std::string& hint, ListText& text);
