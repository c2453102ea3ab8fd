// The waits that many screens share: a key after a text, a J/N answer, and a
// look for Esc during a long search.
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
// True when Esc was typed or the run is to end: takes one waiting key
// (without waiting) and drops everything else typed ahead. False when no key
// waits.
bool EscPressed();
