// The Binkley-style outbound as a queue format: with OUTBOUND set, a node's
// entry is its files in the outbound. Its request rows go to <base>.req
// (outbound_request.h), its poll and priorities to one flow file
// (outbound_flow.h); its files are written only while FLOX holds the node's
// .bsy (outbound_lock.h).
//
// Read back, every request is Normal (a .req carries no flavour) and the poll
// is the strongest empty flow file present, so a node whose files are written
// back unchanged keeps the same files, and deleting the poll of Normal
// requests leaves no flow file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "queue/queue_failure.h"

// True when OUTBOUND is set, so the queue is the outbound.
bool OutboundActive();
// The outbound's own zone: OUTBOUND's second word (OutboundZone) when it
// gave one, else the zone of BOSS (BossAddressText, before its ":").
int OutboundOwnZone();
// Puts the name of the address's .req into QueueEntryName (base name and
// ".req", 12 characters, as the title rows show it), or "(ungültig)" when the
// address cannot be written in the outbound.
void MakeOutboundEntryName(int16_t zone, int16_t net, int16_t node);
// Reads the TargetAddress's .req and flow files, the outbound's path resolved
// anew: kNoDirectory when the outbound is missing, kInvalidAddress when the
// address cannot stand in it, kUnreadable when the .req cannot be read.
EntryRead ReadOutboundEntry();
// Under the node's .bsy, reads the node's files again, lets merge say what is
// to stand and writes it; the outbound's path is resolved anew on each call.
QueueFailure SaveOutboundEntry(const MergeStep& merge);
// After a busy node: when the TargetAddress's .bsy is stale (left over from a
// crash), says so and asks whether to remove it; true when it was removed, so
// the caller writes again at once.
bool OfferToRemoveTargetsStaleLock();
// True when a kept .req line asks for the node's filelist.
bool OutboundKeptHasFileList(const std::vector<std::string>& kept);
// The kept .req line of a FILES request that did not fit the list.
std::string OutboundFileListLine();
