// The message for an archive FLOX refuses to use.
#include "console/archive_message.h"

#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"

void ShowRefusedArchive(ArchiveStatus status, const std::string& name) {
  MoveCursor(1, 25);
  ShowMessageAndWait(Cp437Text(ArchiveStatusText(status)), name.c_str());
  SetTextColor(7);
}
