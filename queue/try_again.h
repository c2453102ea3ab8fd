// The question that follows a failed write of the queue (the queue entry file
// or a node's files in the outbound).
#pragma once

// Writes "Nochmal versuchen? (J/N) " at the cursor, drops typed-ahead keys and
// waits for J or N (Esc counts as N), echoed as "Ja" or "Nein" and a line
// break; true for J.
bool AskToTryAgain();
