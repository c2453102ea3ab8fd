// The nodelist index FLOXNODE.IDX.
#pragma once

// Finds the nodelist through NodelistPath, loads FLOXNODE.IDX when it is
// current and sound, and rebuilds it otherwise. Sets NodelistAvailable.
void LoadNodeIndex();
// Reads NodelistFile, fills NodeIndex and writes FLOXNODE.IDX.
void BuildNodeIndex();
