// Choosing the filelist of a destination.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/list_cache.h"

// What ChooseFileList returns.
constexpr int kFileListChosen = 0;     // a list was chosen and indexed
constexpr int kFileListToRequest = 1;  // the user answered "Ja"
constexpr int kFileListRunEnding = 2;  // the run is to end: no answer, nothing chosen

// Returns kFileListChosen (0) when a filelist was chosen (SelectedList,
// FileListPath, FileListStamp, IndexName and FileListIndex describe it),
// kFileListToRequest (1) when the user wants the list requested from the node,
// kFileListRunEnding (2) when the end of the run came during its questions
// (SelectedList empty, no index touched). May end the program with exit code
// 1 (after its message and SaveBeforeForcedEnd, which writes FLOX.CFG) when
// no usable default list exists.
int ChooseFileList(const char* addressText);
// The member of a filelist archive that holds the list: the only member, else
// the largest named *.TXT, *.LST, *.BBS, *.DIR or without extension, else the
// largest (the first of equals). The hint is not used.
size_t ChooseFileListMember(const std::vector<ArchiveMember>& members, const std::string& hint);
// The text of a filelist found at an already resolved path: the file itself,
// or for an archive its list member unpacked into FLOXLIST. A refused archive
// shows its message; the text unpacked from it before, when there is one,
// stays in use. False when there is no text to use.
bool FileListText(const std::string& path, const FoundFile& found, ListText& text);
// Installs what ChooseFileList offers before its question when a destination
// has no list: pick(addressText) may make one (the inbound pick-up of the
// screens) and returns true when the destination's box entry then names an
// existing list. None is installed at first.
void SetFileListPicker(bool (*pick)(const char* addressText));
