// The listing of every queue entry file in the queue directory (menu key 3).
#pragma once

#include <cstddef>
#include <string>

#include "common/file_stamp.h"
#include "common/types.h"

// Lists every queue entry file of the queue directory, newest first, and
// leaves that directory current; with OUTBOUND set, lists the outbound
// instead (OutboundViewer). Changes nothing on disk. When the screen is full
// it waits at "Weiter mit beliebiger Taste, Esc beendet"; Esc ends the
// listing there.
void QueueViewer();
// Shows one found queue entry file (opened by its name in the current
// directory, without blocking): its header line, one entry line per line
// read, an empty line; "Datei kann nicht gelesen werden!" when it cannot be
// opened or is not a regular file.
void ListQueueEntry(const FoundFile& found);
// The value of three base-36 digits (a-z count as A-Z); a character that is
// no digit makes the number 0.
int DecodeQueueNumber(const char* digits);
// The 79-character header line of a file (74 for a deleted entry): address
// from the name (a number the name marks negative with its sign), date, time
// and size from the stamp, the name itself. The name must hold 12 characters.
std::string BuildQueueHeaderLine(const std::string& name, const FileStamp& stamp);
// The entry line of one line read from a queue entry file (without its line
// feed): ditto mark, priority word, kind word and the parameter with its
// password as asterisks.
std::string BuildQueueEntryLine(const char* line, size_t length);
