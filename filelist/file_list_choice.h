// Choosing the filelist of a destination.
#pragma once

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
