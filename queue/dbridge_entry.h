// The D'Bridge queue format: one queue entry file per node in the mailer's
// queue directory, named "Q-" and the address in base 36.
//
// File format (DOS text, every line ends in CR LF when written):
//   poll line     "I P", "C P" or "N P"
//   request line  "I F ", "C F " or "N F " and the request word (a file name
//                 or pattern, optionally "," and a password)
//   kept line     any other line, carried unchanged
// A read takes at most 149 characters; the third character of a line decides
// its kind. The mailer's own files may hold further kinds, which are kept;
// a kept line is stored as read, its line end ("\n") included, and a piece
// of a longer line without one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "queue/queue_failure.h"

// Puts the D'Bridge name of an address into QueueEntryName: "Q-", zone and net
// in three base-36 digits each, ".", node in three base-36 digits.
void MakeDBridgeEntryName(int16_t zone, int16_t net, int16_t node);
// SelectDrive(QueueDrive), then QueueDirectory becomes the current directory
// (a relative QueueDirectory counts from StartDirectory); false (errno set)
// when it cannot be entered.
bool EnterQueueDirectory();
// Reads the queue entry file of QueueEntryName: kNoDirectory when the queue
// directory is missing, kNoEntry when the file is, kUnreadable when it exists
// but cannot be read (no permission, not a regular file, larger than 1 MiB,
// an I/O error). At most 22 requests; further request lines are kept lines.
EntryRead ReadDBridgeEntry();
// Reads the file again, lets merge say what is to stand in it, and replaces
// the file atomically with that (removes it when nothing is left).
QueueFailure SaveDBridgeEntry(const MergeStep& merge);
// Raises a FILES request line among kept lines to Immediate; false when there
// is none. Only entries that begin a line are looked at.
bool RaiseDBridgeFileListLine(std::vector<std::string>& kept);
// The kept line of a FILES request that did not fit the list.
std::string DBridgeFileListLine();
