// The mailer's inbound (key INBOUND): the files binkd received, newest first,
// from which the user takes a destination's filelist without leaving FLOX.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// One file of the inbound as the list shows it.
struct InboundFile {
  std::string name;     // the file's name in the inbound
  time_t modified;      // its modification time
  int64_t size;         // its size in bytes
  std::string member;   // for an archive, the member that would be taken
  bool usable;          // false for an archive FLOX refuses
};

// The files of the inbound, newest first (at most kMostInboundFiles), each
// archive read to name its list member. Empty when INBOUND is not set or
// cannot be read.
std::vector<InboundFile> ReadInbound();
constexpr size_t kMostInboundFiles = 500;
// The name the destination's filelist gets in FILELISTEN: the name its box
// entry gives, else <net><node>.LST (the outbound's base name in capitals,
// 099000E5.LST for 2:2448/229). Empty for an address that is no
// zone:net/node.
std::string InboundListName(const char* addressText);
// Shows the inbound; Enter takes the file under the cursor as the
// destination's filelist: its text (unpacked, or copied when plain) goes
// into FILELISTEN under InboundListName, and the destination's box entry
// names it (appended when there is none). True when a list was taken; false
// on Esc, with an empty inbound, or when taking failed (after its message).
// The file in the inbound is never changed.
bool PickInboundList(const char* addressText);
