// The help pages of the address screen's two views.
#pragma once

// Draws the box list help (cyan page) and waits for any key.
void ShowBoxListHelp();
// Draws the nodelist help (blue page) and waits for any key.
void ShowNodelistHelp();
