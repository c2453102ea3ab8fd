// Asking about a stale .bsy and removing it.
#include "queue/stale_lock.h"

#include <cerrno>

#include "common/atomic_file.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/key_wait.h"
#include "queue/outbound_lock.h"

namespace {

constexpr time_t kMinute = 60, kHour = 3600, kDay = 86400;

// Why the lock counts as stale.
std::string StaleReason(const StaleLock& stale) {
  // An ended process is the stronger reason, so it is named even when the lock is also old.
  if (stale.processGone) {
    return Cp437Text("der Prozess ") + std::to_string(stale.pid) + Cp437Text(" läuft nicht mehr");
  }
  return Cp437Text("seit mindestens 12 Stunden nicht mehr erneuert");
}

// Writes a path from the file system, each byte as its glyph.
void WritePath(const std::string& path) {
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (char c : path) WriteGlyph(static_cast<uint8_t>(c));
}

}  // namespace

std::string LockAgeText(time_t seconds) {
  if (seconds < 0) seconds = 0;
  if (seconds < kMinute) return std::to_string(seconds) + " Sek.";
  if (seconds < kHour) return std::to_string(seconds / kMinute) + " Min.";
  // Hours run on to 47, so 47 hours 59 minutes stays "47 Std. 59 Min." and 48 hours becomes "2
  // Tage 0 Std.". Remainders are cut off, not rounded.
  if (seconds < 2 * kDay) {
    return std::to_string(seconds / kHour) + " Std. " + std::to_string(seconds % kHour / kMinute) +
           " Min.";
  }
  return std::to_string(seconds / kDay) + " Tage " + std::to_string(seconds % kDay / kHour) +
         " Std.";
}

bool OfferToRemoveStaleLock(const std::string& directory, const std::string& base) {
  StaleLock stale;
  // Returns before anything is printed or a key is read, so the caller can go on to its own
  // handling of a busy node.
  if (!FindStaleLock(directory, base, time(nullptr), stale)) return false;
  BeginOwnRow();
  SetTextColor(12);
  WriteText("Verwaiste Sperre ");
  WritePath(stale.path);
  WriteText("\r\n");
  WriteText(Cp437Text("(%s alt, %s).\r\n"), LockAgeText(stale.age).c_str(),
            StaleReason(stale).c_str());
  WriteText("Sperre entfernen und schreiben? (J/N) ");
  FlushKeys();
  const bool remove = AskYesNo(EscAnswer::kNo);
  WriteText(remove ? "Ja\r\n" : "Nein\r\n");
  if (!remove) return false;
  if (RemoveStaleLock(stale)) return true;
  // Saved at once, because the output calls below may change errno before the cause is printed.
  const int cause = errno;
  if (cause == EAGAIN) return false;  // touched meanwhile: live again, as a busy node
  WriteText(Cp437Text("Fehler beim Löschen von "));
  WritePath(stale.path);
  WriteText("\r\n");
  // The error text is passed as an argument, so a percent sign in it is not taken as a format.
  WriteText("%s\r\n", Cp437Text(FileErrorText(cause)));
  return false;
}
