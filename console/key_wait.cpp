// Key waits shared by the screens.
#include "console/key_wait.h"

#include "console/key_source.h"

int WaitForAnyKey() { return ReadKeyPair().character; }

bool AskYesNo(EscAnswer esc) {
  for (;;) {
    const KeyPair key = ReadKeyPair();
    if (IsEndKey(key)) return false;
    if (key.character == 'J' || key.character == 'j') return true;
    if (key.character == 'N' || key.character == 'n') return false;
    if (key.character == kKeyEsc && esc == EscAnswer::kNo) return false;
  }
}

bool EscPressed() {
  if (!KeyWaiting()) return false;
  KeyPair key = ReadKeyPair();
  FlushKeys();
  return key.character == kKeyEsc;
}
