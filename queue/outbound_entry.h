// The Binkley-style outbound as FLOX's queue: when OUTBOUND is set, the
// request screen, the automatic FILES request and the queue listing work on
// the node's files in the outbound instead of the D'Bridge queue entry file.
//
// A node's request rows go to <base>.req (outbound_request.h), its poll and
// priorities to one flow file (outbound_flow.h); its files are written only
// while FLOX holds the node's .bsy (outbound_lock.h). The RequestList layout
// is that of the queue entry file: row 0 the poll row ("Pollen   " and the
// priority word at column 30), rows 1-22 the request words (name, "," and
// password) with the priority word at column 30.
#pragma once

#include <cstdint>

// True when OUTBOUND is set, so every queue operation works on the outbound.
bool OutboundActive();
// The outbound's own zone: OUTBOUND's second word (OutboundZone) when it
// gave one, else the zone of BOSS (BossAddressText, before its ":").
int OutboundOwnZone();
// Puts the name of the address's .req into QueueEntryName (base name and
// ".req", 12 characters, as the title rows show it), or "(ungültig)" when the
// address cannot be written in the outbound.
void MakeOutboundEntryName(int16_t zone, int16_t net, int16_t node);
// Loads the TargetAddress's .req and flow files into the RequestList (which
// the caller blanked) and KeptRequestLines: every request row shows the
// flavour of the strongest flow file present, the poll row stands when an
// empty flow file is present. Returns the number of request rows placed (0
// when there is nothing). An unreadable .req, an address the outbound cannot
// hold and more than 22 requests are reported.
int ReadOutboundEntry();
// Writes the RequestList and KeptRequestLines as the TargetAddress's .req
// (removed when no line is left) and makes or removes its empty flow files,
// all under the node's .bsy. When the mailer works on the node or a file
// cannot be written, says so and offers to try again. Returns 0 when written,
// 1 when not (nothing of the node changed then, or what did is reported).
int WriteOutboundEntry();
// Leaving with nothing to queue: removes the node's request rows and poll
// (its .req when KeptRequestLines are empty, its empty flow files) as
// WriteOutboundEntry does; the kept lines stay. Returns as WriteOutboundEntry.
int RemoveOutboundEntry();
// The automatic request for the node's filelist: FILES, merged into the
// node's .req, and an Immediate flow file. Returns WriteOutboundEntry's
// result.
int RequestFilesFromOutbound();
