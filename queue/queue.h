// The queue: how FLOX hands file requests and polls to the mailer. Two
// formats stand behind it, chosen here and nowhere else: D'Bridge's queue
// entry files (queue/dbridge_entry.h), or with OUTBOUND set a Binkley-style
// outbound that binkd carries (queue/outbound_entry.h). The screens and the
// start-up see no difference.
//
// A visit of the request screen reads the node's entry into the RequestList
// and KeptQueueLines and remembers it as read. Leaving writes a three-way
// merge (queue/queue_content.h): the user's additions, changes and removals
// are applied to the entry as it is at that moment, so what the mailer
// carried out meanwhile is not queued again and what another program added
// meanwhile stays.
#pragma once

#include <cstdint>

// The formats of the queue.
enum class QueueFormat { kDBridge, kOutbound };
// The format in use: the outbound when OUTBOUND is set, D'Bridge otherwise.
QueueFormat ActiveQueueFormat();

// Makes QueueEntryName for an address: the D'Bridge file ("Q-" and base-36
// digits) or the node's .req in the outbound.
void MakeQueueEntryName(int16_t zone, int16_t net, int16_t node);
// Loads the node's queue entry into the RequestList (which the caller blanked)
// and KeptQueueLines and remembers it as read; returns the number of request
// rows placed (0 when there is none). Said in light red with a key wait: a
// missing queue directory or outbound (its whole path; the entry then counts
// as empty, and leaving keeps what is there by then), an entry that exists
// but cannot be read ("Fehler beim Lesen von", whole path and cause; lists
// empty, the entry left alone), more than 22 requests ("Zu viele Einträge!").
int ReadQueueEntry();
// True while the last ReadQueueEntry found the entry of the current name but
// could not read it: WriteQueueEntry and RemoveQueueEntry leave it as it is.
bool QueueEntryUnreadable();
// Leaving the request screen: writes the merge of the entry as read, the
// entry as it is now and the RequestList with KeptQueueLines (the file is
// removed when nothing is left). Without an earlier read of this entry, the
// RequestList replaces what is there. Returns 0 when written. When it cannot
// be written: the whole path and the cause on rows of their own, then
// "Nochmal versuchen? (J/N)": J tries again, N (or Esc) returns 1 with the
// entry untouched. Returns 1 at once while QueueEntryUnreadable().
int WriteQueueEntry();
// Leaving with nothing to queue: as WriteQueueEntry with an empty list, so
// the user's removals apply and what appeared meanwhile stays (the file goes
// when nothing is left). Returns as WriteQueueEntry.
int RemoveQueueEntry();
// The automatic request for the node's filelist: FILES with priority
// Immediate, merged into the node's existing entry so that nothing it holds
// is lost. Returns WriteQueueEntry's result, or 1 without writing when the
// existing entry cannot be read.
int WriteFileListRequest();
