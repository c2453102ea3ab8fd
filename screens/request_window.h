// The request screen's FileView window over the chosen filelist, and the
// title rows of both of its views.
#pragma once

#include <cstdint>

// Fills TextWindow rows 0-22 (columns 0-79) with the filelist lines from
// windowTop on, reached through FileListIndex: one seek and at most 49 lines
// skipped. Rows that no line fills (past the end of the list, or all of them
// when FileListPath cannot be read) are blank.
void LoadTextWindow(int32_t windowTop);
// The FileView's title: the TargetAddress, SelectedList, "Ausgewählt: " and
// selectedFile (when not empty) and RequestCount at columns 0, 25, 40 and 75;
// a long text pushes the next field right. Exactly 80 characters.
void BuildFileViewTitle(char title[81], const char* selectedFile);
// The ListView's title: the TargetAddress, "Queue-Eintrag: " and
// QueueEntryName, and RequestCount at columns 0, 25 and 75.
void BuildListViewTitle(char title[81]);
