// Key waits shared by the screens.
#include "console/key_wait.h"

#include "console/console.h"
#include "console/key_source.h"

// Reads keys as whole pairs, so no wait leaves half a key to the next.
int WaitForAnyKey() { return ReadKeyPair().character; }

bool AskYesNo(EscAnswer esc) {
  for (;;) {
    const KeyPair key = ReadKeyPair();
    // The end key's character is Esc too; without this test, kIgnored would loop forever.
    if (IsEndKey(key)) return false;
    if (key.character == 'J' || key.character == 'j') return true;
    if (key.character == 'N' || key.character == 'n') return false;
    if (key.character == kKeyEsc && esc == EscAnswer::kNo) return false;
  }
}

bool AskToTryAgain() {
  WriteText("Nochmal versuchen? (J/N) ");
  FlushKeys();
  const bool again = AskYesNo(EscAnswer::kNo);
  WriteText(again ? "Ja\r\n" : "Nein\r\n");
  return again;
}

bool EscPressed() {
  if (!KeyWaiting()) return false;
  KeyPair key = ReadKeyPair();
  // Only the first key counts: x then Esc gives false, and both are gone.
  FlushKeys();
  return key.character == kKeyEsc;
}
