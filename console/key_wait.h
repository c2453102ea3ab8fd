// Two waits that many screens share: a key after a text, and a look for Esc
// during a long search.
#pragma once

// Waits for any key and gives its character code (0 for an extended key,
// whose scan code is taken too, so nothing is left for the next wait).
int WaitForAnyKey();
// True when Esc was typed: takes one waiting key (without waiting) and drops
// everything else typed ahead. False when no key waits.
bool EscPressed();
