// The queue entry file: how FLOX hands file requests and polls to the mailer.
// With OUTBOUND set, the name, reading, writing, removing and the FILES
// request work on the node's files in the outbound instead
// (queue/outbound_entry.h); the callers see no difference.
#pragma once

#include <cstdint>

// Makes QueueEntryName for an address: "Q-", zone and net in three base-36
// digits each, ".", node in three base-36 digits.
void MakeQueueEntryName(int16_t zone, int16_t net, int16_t node);
// SelectDrive(QueueDrive), then QueueDirectory becomes the current directory
// (a relative QueueDirectory counts from StartDirectory); false when it cannot
// be entered.
bool EnterQueueDirectory();
// Loads the queue entry file into the RequestList (which the caller blanked)
// and KeptQueueLines; returns the number of request rows placed (0 when there
// is no file). A file that exists but cannot be read (no permission, not a
// regular file, larger than 1 MiB, an I/O error) gives "Fehler beim Lesen von"
// and its name, a key wait, empty lists and 0; it is then left alone.
int ReadQueueEntry();
// True while the last ReadQueueEntry found the file of the current name but
// could not read it: WriteQueueEntry and RemoveQueueEntry leave it as it is.
bool QueueEntryUnreadable();
// Writes the RequestList and KeptQueueLines as the queue entry file, replacing
// it atomically. Returns 0 when written. When it cannot be written: the whole
// path and the cause on rows of their own, then "Nochmal versuchen? (J/N)":
// J tries again, N (or Esc) returns 1 with the old file untouched. Returns 1
// at once while QueueEntryUnreadable().
int WriteQueueEntry();
// Deletes the queue entry file of the TargetAddress if it exists; nothing
// while QueueEntryUnreadable().
void RemoveQueueEntry();
// The automatic request for the node's filelist: FILES with priority
// Immediate, merged into the node's existing queue entry file so that nothing
// it holds is lost. Returns WriteQueueEntry's result, or 1 without writing
// when the existing file cannot be read.
int WriteFileListRequest();
