// Key waits shared by the screens.
#include "console/key_wait.h"

#include "console/console.h"

int WaitForAnyKey() { return ReadKeyPair().character; }

bool EscPressed() {
  if (!KeyWaiting()) return false;
  KeyPair key = ReadKeyPair();
  FlushKeys();
  return key.character == kKeyEsc;
}
