// The nodelist index FLOXNODE.IDX.
#pragma once

#include <cstdint>
#include <string>

#include "common/types.h"

// Set when a nodelist file was found at start-up.
extern bool NodelistAvailable;
// Path of the nodelist actually used: NodelistPath's directory part and the
// found file's real name.
extern std::string NodelistFile;

// One ZONE, REGION or HOST line of the nodelist: the net it opens.
struct NetRecord {
  int32_t line;       // line number of the ZONE, REGION or HOST line
  char net[10];       // "zone:net/", at most 9 characters and a zero byte
  int32_t offset;     // byte offset at which that line begins
};
constexpr int kMaxNetRecords = 1000;

// The nodelist's index as FLOXNODE.IDX holds it.
struct NodeIndexRecord {
  FileStamp stamp;             // FileStamp of the nodelist it was built from
  PageIndex NodelistPages;
  uint16_t NetCount;
  NetRecord* NetTable;         // kMaxNetRecords records, obtained at start-up
};
// The index of NodelistFile (nodelist/ builds or loads it at start-up).
extern NodeIndexRecord NodeIndex;

// Obtains the block of kMaxNetRecords NetRecords for NodeIndex.NetTable once
// (the start-up does so before anything else); false when memory is short.
bool ObtainNetTableBlock();
// Finds the nodelist through NodelistPath, loads FLOXNODE.IDX when it is
// current and sound, and rebuilds it otherwise. Sets NodelistAvailable.
void LoadNodeIndex();
// Reads NodelistFile, fills NodeIndex and writes FLOXNODE.IDX; the stamp
// written is NodeIndex.stamp, which LoadNodeIndex sets. Shows its own messages.
void BuildNodeIndex();
// 4 or 6 when the line is a ZONE, REGION or HOST line (that keyword, letters
// in any case, at its first column and directly followed by a comma), else 0.
int NetKeywordLength(const char* line);
