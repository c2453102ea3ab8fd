// The question after a failed write of the queue.
#include "queue/try_again.h"

#include "console/console.h"
#include "console/key_source.h"
#include "console/key_wait.h"

bool AskToTryAgain() {
  WriteText("Nochmal versuchen? (J/N) ");
  FlushKeys();
  const bool again = AskYesNo(EscAnswer::kNo);
  WriteText(again ? "Ja\r\n" : "Nein\r\n");
  return again;
}
