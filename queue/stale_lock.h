// The question FLOX asks about a node's .bsy that nobody holds any more.
#pragma once

#include <ctime>
#include <string>

// The age of a lock as the question shows it: "42 Sek.", "17 Min.",
// "13 Std. 5 Min." (below two days), "3 Tage 2 Std."; a time in the future
// counts as 0 seconds.
std::string LockAgeText(time_t seconds);
// When the node's .bsy in directory is stale (FindStaleLock), says so in
// light red at the cursor, with its whole path, its age and why, and asks
// "Sperre entfernen und schreiben? (J/N) " (Esc counts as N). J removes it
// and gives true, so the caller writes at once; a removal that fails is
// reported with its cause. False, without a word, for a live .bsy or none.
bool OfferToRemoveStaleLock(const std::string& directory, const std::string& base);
