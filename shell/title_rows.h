// The title rows of the address screen's two views, 80 characters each:
// columns 1-52 the nodelist file (NodelistTitle) or "Fido-Adressen, Boxnamen
// und Filelisten" (BoxListTitle), 53-65 "Zieladresse: ", 66-80 the
// TargetAddress text.
#pragma once

// Builds NodelistTitle and BoxListTitle from NodelistAvailable, NodelistFile
// and TargetAddress.text.
void BuildTitleRows();
// Blanks columns 66-80 of both title rows and writes the address text there,
// at most its first 15 characters.
void SetTitleAddress(const char* addressText);
