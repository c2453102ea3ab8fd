// The program's shared state: single global instances that live from start-up
// to the end of the run. Each is defined once in globals.cpp; the comment names
// the subsystem that writes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/address.h"
#include "common/types.h"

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
// Title rows of the address screen's two views: exactly 80 characters each.
extern char NodelistTitle[81];
extern char BoxListTitle[81];
// Attribute of the request list's poll row: 0x3C in colour, 0x70 monochrome.
extern uint8_t PollRowAttribute;
// True when the screen is monochrome (the PC's video mode 7).
extern bool MonochromeVideo;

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

// ---- Nodelist (nodelist/)

// Set when a nodelist file was found at start-up.
extern bool NodelistAvailable;
// Path of the nodelist actually used: NodelistPath's directory part and the
// found file's real name.
extern std::string NodelistFile;

struct NetRecord {
  int32_t line;       // line number of the ZONE, REGION or HOST line
  char net[10];       // "zone:net/", at most 9 characters and a zero byte
  int32_t offset;     // byte offset at which that line begins
};
constexpr int kMaxNetRecords = 1000;

struct NodeIndexRecord {
  FileStamp stamp;             // FileStamp of the nodelist it was built from
  PageIndex NodelistPages;
  uint16_t NetCount;
  NetRecord* NetTable;         // kMaxNetRecords records, obtained at start-up
};
extern NodeIndexRecord NodeIndex;

// Address screen state that the nodelist search reads.
extern int NodeDisplayMode;           // 0 to 3
extern char NodeSearchText[81];       // upper-cased
extern int32_t NodeSearchHit;         // 0 when there is none

// ---- Filelists (filelist/)

struct FileListIndexRecord {
  FileStamp stamp;
  PageIndex pages;
};
extern FileListIndexRecord FileListIndex;
extern char SelectedList[13];         // file name of the chosen filelist, or empty
extern std::string FileListPath;      // the chosen filelist, unresolved (ResolvePath opens it)
extern FileStamp FileListStamp;       // its stamp as the directory search reported it
extern char IndexName[13];            // file name of its index in ProgramDirectory

// Request screen's search, kept across visits for the whole run.
extern char FileSearchText[81];
extern bool FileSearchFlag;
extern int32_t FileSearchHit;

// ---- Queue (queue/)

// The queue entry file name of the TargetAddress, 12 characters.
extern char QueueEntryName[13];

constexpr int kRequestRows = 23;      // row 0 poll entry, rows 1-22 requests
constexpr int kMaxRequests = 22;
// 23 rows of 80 characters and a terminator each.
extern char RequestList[kRequestRows][81];
extern int16_t RequestCount;
// Lines of the node's queue entry that the RequestList does not represent,
// in file order: for a D'Bridge queue entry file each exactly as read (with
// its line end when it had one), for a .req in the outbound without line ends.
extern std::vector<std::string> KeptQueueLines;

// ---- Views shared by both screens (screens/)

constexpr int kTextWindowRows = 23;
constexpr int kTextWindowWidth = 207;
extern char TextWindow[kTextWindowRows][kTextWindowWidth];
extern uint16_t FileViewCells[2000];
extern uint16_t ListViewCells[2000];
extern int FileViewCursorRow;
extern int ListViewCursorRow;
