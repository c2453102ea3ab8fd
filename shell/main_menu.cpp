// The main menu and its key loop.
#include "shell/main_menu.h"

#include "common/address.h"
#include "common/current_directory.h"
#include "common/globals.h"
#include "common/page_index.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/key_wait.h"
#include "console/terminal.h"
#include "filelist/file_list_choice.h"
#include "filelist/file_list_index.h"
#include "queue/outbound_entry.h"
#include "queue/queue.h"
#include "queue/queue_viewer.h"
#include "screens/address_screen.h"
#include "screens/request_screen.h"
#include "shell/command_interpreter.h"
#include "shell/config_snapshot.h"
#include "shell/shell_prompt.h"
#include "shell/title_rows.h"

namespace {

// The program's name in block letters, 34 columns wide so that no line wraps
// in its 35-column window.
const char* const kLogo[] = {
    "██▀▀▀▀▀  ██       ▄█▀▀▀█▄  ██   ██",
    "██▄▄▄▄   ██       ██   ██   ▀█▄█▀",
    "██       ██       ██   ██   ▄█▀█▄",
    "██       ██▄▄▄▄▄  ▀█▄▄▄█▀  ██   ██",
};

void DrawLogo() {
  SetWindow(21, 5, 55, 8);
  SetTextColor(12);
  for (int i = 0; i < 4; ++i) {
    WriteText("%s", Cp437Text(kLogo[i]));
    if (i < 3) WriteText("\r\n");
  }
}

void DrawTitle() {
  SetWindow(22, 10, 53, 11);
  SetTextColor(14);
  WriteText("Filerequest aus einer Fileliste\r\n");
  // With OUTBOUND set the requests go to binkd's outbound, not to D'Bridge.
  WriteText(OutboundActive() ? "ins Outbound        Version 3.5" : "in D'Bridge         Version 3.5");
}

void DrawCredits() {
  SetWindow(20, 13, 56, 14);
  SetTextColor(10);
  WriteText("      Geschrieben vom FLOX-Team\r\n");
  WriteText(Cp437Text("   für Points und Nodes im FidoNet"));
}

void DrawChoices() {
  SetWindow(25, 16, 53, 21);
  SetTextColor(11);
  WriteText(Cp437Text("1) Zieladresse ändern\r\n"));
  WriteText("2) Files requesten\r\n");
  WriteText(OutboundActive() ? "3) Outbound ansehen\r\n" : "3) Queue-Verzeichnis ansehen\r\n");
  WriteText("4) DOS-Shell\r\n");
  WriteText("\r\n");
  SetTextColor(12);
  WriteText("E) Ende");
}

void ChangeDestination() {
  ResetConsole();
  AddressScreen();
  // At the end of the run the screen left without a choice: no question now.
  if (!EndRequested()) AfterAddressScreen();
}

void ViewQueue() {
  QueueViewer();
  SetTextColor(7);
  WriteText(Cp437Text("Mit beliebiger Taste zurück zum Hauptmenü "));
  WaitForAnyKey();
}

void OpenShell() {
  MoveCursor(1, 25);
  RunPromptedShell();
}

}  // namespace

void DrawMainMenu() {
  SetFullScreenWindow();
  SetBackgroundColor(0);
  ClearWindow();
  SetTextColor(9);
  MoveCursor(26, 3);
  WriteText("Zieladresse: %s", TargetAddress.text);
  DrawLogo();
  DrawTitle();
  DrawCredits();
  DrawChoices();
  SetFullScreenWindow();
  SetTextColor(7);
}

bool MainMenuStep() {
  DrawMainMenu();
  MoveCursor(1, 25);
  // An extended key is no choice: its scan code never counts as a digit or
  // letter (Alt-N's scan code is that of "1").
  int key = WaitForAnyKey();
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  switch (key) {
    case '1': ChangeDestination(); break;
    case '2': RequestScreen(); break;
    case '3': ViewQueue(); break;
    case '4': OpenShell(); break;
    default: break;
  }
  RestoreStartDirectory();
  return key != 'E' && !EndRequested();
}

void AfterAddressScreen() {
  MakeAddressText(TargetAddress.zone, TargetAddress.net, TargetAddress.node);
  SetTitleAddress(TargetAddress.text);
  MakeQueueEntryName(TargetAddress.zone, TargetAddress.net, TargetAddress.node);
  if (ChooseFileList(TargetAddress.text) == kFileListToRequest) QueueFileListRequest();
}

void QueueFileListRequest() {
  ForgetChosenFileList();
  WriteFileListRequest();
}

void MainMenuLoop() {
  while (!EndRequested() && MainMenuStep()) {
  }
  EndRun();
}

void EndRun() {
  SetTextColor(7);
  if (!EndRequested()) {
    WriteConfiguration();
    EndProgram(0);
  }
  if (ConfigurationChangedSinceSnapshot()) WriteConfiguration();
  EndProgram(128 + EndSignal());
}
