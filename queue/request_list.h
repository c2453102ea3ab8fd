// The request list of the destination's queue entry: what the request screen
// shows and edits, and what the queue reads into it and writes from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The queue entry file name of the TargetAddress, 12 characters.
extern char QueueEntryName[13];

constexpr int kRequestRows = 23;      // row 0 poll entry, rows 1-22 requests
constexpr int kMaxRequests = 22;
// 23 rows of 80 characters and a terminator each.
extern char RequestList[kRequestRows][81];
// The number of request rows in use (rows 1 to RequestCount).
extern int16_t RequestCount;
// Lines of the node's queue entry that the RequestList does not represent,
// in file order: for a D'Bridge queue entry file each exactly as read (with
// its line end when it had one), for a .req in the outbound without line ends.
extern std::vector<std::string> KeptQueueLines;
