// The nodelist index FLOXNODE.IDX.
#pragma once

// Finds the nodelist through NodelistPath, loads FLOXNODE.IDX when it is
// current and sound, and rebuilds it otherwise. Sets NodelistAvailable.
void LoadNodeIndex();
// Reads NodelistFile, fills NodeIndex and writes FLOXNODE.IDX; the stamp
// written is NodeIndex.stamp, which LoadNodeIndex sets. Shows its own messages.
void BuildNodeIndex();
// 4 or 6 when the line is a ZONE, REGION or HOST line (that keyword, letters
// in any case, at its first column and directly followed by a comma), else 0.
int NetKeywordLength(const char* line);
