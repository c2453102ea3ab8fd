// The program's start.
#include "shell/startup.h"

#include "common/address.h"
#include "common/current_directory.h"
#include "common/forced_end.h"
#include "common/globals.h"
#include "common/text.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/program_end.h"
#include "console/terminal.h"
#include "filelist/file_list_choice.h"
#include "nodelist/box_name.h"
#include "nodelist/node_index.h"
#include "queue/queue.h"
#include "screens/inbound_screen.h"
#include "screens/request_screen.h"
#include "shell/config_snapshot.h"
#include "shell/main_menu.h"
#include "shell/program_directory.h"
#include "shell/program_lock.h"
#include "shell/title_rows.h"

bool MonochromeVideo = false;

namespace {

// Box names as the nodelist has them, for the box table of the address screen.
// The nodelist stays open for the whole loop, which waits for no key.
void FillBoxNames() {
  BeginBoxNameLookups();
  for (int i = 0; i < BoxEntryCount(); ++i) {
    CopyText(BoxTable[i].boxName, LookUpBoxName(BoxTable[i].address), sizeof BoxTable[i].boxName - 1);
  }
  EndBoxNameLookups();
}

}  // namespace

void ObtainNetTable() {
  if (ObtainNetTableBlock()) return;
  EndWithMessage(Cp437Text("\nNicht genügend Speicherplatz vorhanden!\r\n"), "", 0);
}

void ChooseVideo() {
  MonochromeVideo = TerminalIsMonochrome();
  PollRowAttribute = MonochromeVideo ? 0x70 : 0x3C;
}

void StartUp(const char* programPath) {
  ResetConsole();
  ProgramDirectory = ProgramDirectoryOf(programPath);
  // A second FLOX on the same FLOX.CFG would write over this one's box table.
  LockProgramDirectoryOrEnd();
  ReadConfiguration();
  // From here on FLOX.CFG is in use: an end forced by a missing default
  // filelist writes it back as E does.
  SetSaveBeforeForcedEnd(WriteConfiguration);
  SetFileListPicker(PickInboundList);
  MakeAddressText(TargetAddress.zone, TargetAddress.net, TargetAddress.node);
  LoadNodeIndex();
  BuildTitleRows();
  CopyText(BossAddressText, TargetAddress.text, sizeof BossAddressText - 1);
  // Everything FLOX.CFG is written from is set: an end by signal writes the
  // file only when the user changed something of it from here on.
  TakeConfigurationSnapshot();
  MakeQueueEntryName(TargetAddress.zone, TargetAddress.net, TargetAddress.node);
  if (ChooseFileList(TargetAddress.text) == kFileListToRequest) {
    QueueFileListRequest();
    RestoreStartDirectory();
  }
  // The run is to end (a signal came during a question): the main menu ends
  // it at once.
  if (EndRequested()) return;
  SetTextColor(7);
  WriteText("Lese Boxnamen in Tabelle ein... ");
  FillBoxNames();
  FileSearchText[0] = '\0';
}

void RunFlox(int argc, char** argv) {
  ObtainNetTable();
  StartTerminal();
  ChooseVideo();
  StartUp(argc > 0 ? argv[0] : nullptr);
  MainMenuLoop();
}
