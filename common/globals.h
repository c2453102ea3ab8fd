// What every layer shares: the settings of FLOX.CFG, the destination and the
// box table. Single global instances that live from start-up to the end of
// the run, each defined once in globals.cpp; the comment names the subsystem
// that writes it. State that one folder owns is declared in that folder's
// header (the RequestList in queue/, the nodelist index in nodelist/, the
// chosen filelist in filelist/, the screens' windows and searches in
// screens/), and scripts/check-layering.sh keeps it so.
#pragma once

#include <cstdint>
#include <string>

#include "common/address.h"

// ---- Settings (config/ reads them from FLOX.CFG as written, paths in their
// letter case; shell/ sets ProgramDirectory)

// The directory of the program file, a whole path ending in "/" (argv[0]'s
// directory part, else the PATH entry that holds the program, else that of
// /proc/self/exe). FLOX.CFG and the index files live there.
extern std::string ProgramDirectory;
// The current directory at start (whole path) and its first two characters.
extern std::string StartDirectory;
extern std::string StartDrive;
// FILELISTEN: directory of the filelists.
extern std::string FileListDirectory;
// D'BRIDGE-QUEUE: the mailer's queue directory, and its first two characters.
extern std::string QueueDirectory;
extern std::string QueueDrive;
// OUTBOUND: a Binkley-style outbound (relative to the start directory when
// relative). When set, every queue operation works on it and QueueDirectory
// is not used; empty otherwise.
extern std::string OutboundDirectory;
// OUTBOUND's optional second word: the zone whose nodes lie in the outbound
// itself (binkd's `domain` line names it); 0 when not given, and BOSS's zone
// counts.
extern int OutboundZone;
// INBOUND: the mailer's inbound, where received filelists arrive; kept in
// the letter case it was written in. Empty when not set.
extern std::string InboundDirectory;
// NODELIST: path of the nodelist, the last component may hold * and ?; empty
// means no nodelist.
extern std::string NodelistPath;
// DEFAULT: file name of the default filelist, at most 12 characters.
extern char DefaultFileList[13];

// ---- Destination (shell/)

// The destination node (common/address.h). Its text is written only by
// MakeAddressText.
using TargetAddressRecord = FidoAddress;
extern TargetAddressRecord TargetAddress;
// The start-up destination as text; written back to FLOX.CFG as BOSS.
extern char BossAddressText[21];

// ---- Box table (config/ fills it, the address screen edits it)

struct BoxEntry {
  char address[15];   // zone:net/node, at most 14 characters
  char fileList[13];  // filelist name in FileListDirectory, may be empty
  char boxName[40];   // from the nodelist; never read from or written to FLOX.CFG
};
constexpr int kMaxBoxEntries = 200;
extern BoxEntry BoxTable[kMaxBoxEntries];
extern int16_t BoxCount;
// The number of entries in use: BoxCount kept within 0 to kMaxBoxEntries, so
// that no loop over the table ever reaches past it.
int BoxEntryCount();

