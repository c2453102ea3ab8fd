// The request screen's two help pages. Each stays on the screen until the
// caller's next key; the next pass of the screen redraws everything.
#pragma once

// The keys of the FileView, yellow and light cyan on red.
void ShowFileListHelp();
// The keys of the ListView, white and black on cyan.
void ShowRequestListHelp();
