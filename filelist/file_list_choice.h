// Choosing the filelist of a destination.
#pragma once

// Returns 0 when a filelist was chosen (SelectedList, FileListPath,
// FileListStamp, IndexName and FileListIndex describe it), 1 when the user
// wants the list requested from the node. May end the program with exit code
// 1 (after its message and SaveBeforeForcedEnd, which writes FLOX.CFG) when
// no usable default list exists.
int ChooseFileList(const char* addressText);
