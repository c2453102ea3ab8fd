// The end of a run that cannot go on.
#include "console/program_end.h"

#include "common/forced_end.h"
#include "console/console.h"
#include "console/terminal.h"

void EndWithMessage(const char* format, const char* value, int exitCode, SaveOnEnd save) {
  SetTextColor(12);
  WriteText(format, value);
  SetTextColor(7);
  if (save == SaveOnEnd::kSave) {
    SaveBeforeForcedEnd();
    // What the save wrote below the message stays in view: the whole screen.
    MoveCursor(1, kScreenRows);
  }
  EndProgram(exitCode);
}
