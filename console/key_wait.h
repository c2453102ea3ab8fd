// The waits that many screens share: a key after a text, a J/N answer, the
// question after a failed write, and a look for Esc during a long search.
#pragma once

// Waits for any key and gives its character code (0 for an extended key,
// whose scan code is taken too, so nothing is left for the next wait; Esc at
// the end of the run).
int WaitForAnyKey();
// What Esc means to AskYesNo.
enum class EscAnswer { kIgnored, kNo };
// Waits for J or N in either case and gives true for J; Esc counts as N when
// esc says so, the end of the run always. Every other key is ignored (an
// extended one whole).
bool AskYesNo(EscAnswer esc);
// The question after a failed write (FLOX.CFG, a queue entry, a node's files
// in the outbound): writes "Nochmal versuchen? (J/N) " at the cursor, drops
// typed-ahead keys and waits for J or N (Esc and the end of the run count as
// N), echoed as "Ja" or "Nein" and a line break; true for J.
bool AskToTryAgain();
// True when Esc was typed or the run is to end: takes one waiting key
// (without waiting) and drops everything else typed ahead. False when no key
// waits.
bool EscPressed();
