// The outbound's operations on a node's entry.
#include "queue/outbound_entry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/address.h"
#include "common/directory.h"
#include "common/globals.h"
#include "console/cp437.h"
#include "queue/outbound_node.h"
#include "queue/outbound_path.h"
#include "queue/outbound_request.h"
#include "queue/outbound_save.h"
#include "queue/request_list.h"
#include "queue/request_row.h"
#include "queue/stale_lock.h"

namespace {

// Places the TargetAddress in the outbound at path outbound (OutboundPath of
// the setting); false when it cannot stand there.
bool LocateTarget(const std::string& outbound, NodeLocation& where) {
  // The own zone is worked out anew on each call, so a change of OutboundZone or BossAddressText
  // takes effect at once.
  return LocateNode(outbound, OutboundOwnZone(), TargetAddress.zone, TargetAddress.net,
                    TargetAddress.node, where);
}

// Puts a name into QueueEntryName, cut to its 12 characters.
void PutEntryName(const std::string& name) {
  // Cleared first, so a shorter name leaves no tail of the former one and the last byte stays NUL.
  memset(QueueEntryName, 0, sizeof QueueEntryName);
  memcpy(QueueEntryName, name.data(), std::min(name.size(), sizeof QueueEntryName - 1));
}

}  // namespace

bool OutboundActive() { return !OutboundDirectory.empty(); }

int OutboundOwnZone() { return OutboundZone != 0 ? OutboundZone : ReadAddressLeniently(BossAddressText).zone; }

void MakeOutboundEntryName(int16_t zone, int16_t net, int16_t node) {
  std::string base;
  std::string suffix;
  // The suffix is asked for just when the zone is not the outbound's own, so with BOSS in zone
  // 5000 the address 5000:1/1 still gives 00010001.req.
  bool valid = MakeOutboundBaseName(net, node, base) &&
               (zone == OutboundOwnZone() || MakeZoneSuffix(zone, suffix));
  PutEntryName(valid ? base + ".req" : std::string(Cp437Text("(ungültig)")));
}

EntryRead ReadOutboundEntry() {
  EntryRead read;
  const std::string outbound = OutboundPath(OutboundDirectory);
  NodeLocation where;
  // The address is checked before the directory: one that cannot be placed is reported as such
  // even when the outbound is missing too.
  if (!LocateTarget(outbound, where)) {
    read.state = EntryState::kInvalidAddress;
    return read;
  }
  if (!IsDirectory(outbound)) {
    read.state = EntryState::kNoDirectory;
    read.path = outbound;
    return read;
  }
  const NodeFiles files = ScanNodeFiles(where.directory, where.base);
  // Both early returns above leave QueueEntryName as it was.
  PutEntryName(RequestFileName(files, where.base));
  return ReadNodeEntry(where, files);
}

QueueFailure SaveOutboundEntry(const MergeStep& merge) {
  const std::string outbound = OutboundPath(OutboundDirectory);
  NodeLocation where;
  // Returns before SaveNodeRequest, so merge is not run for an address without a place.
  if (!LocateTarget(outbound, where)) return {QueueProblem::kInvalidAddress, std::string(), 0};
  return SaveNodeRequest(outbound, where, merge);
}

bool OfferToRemoveTargetsStaleLock() {
  NodeLocation where;
  if (!LocateTarget(OutboundPath(OutboundDirectory), where)) return false;
  return OfferToRemoveStaleLock(where.directory, where.base);
}

bool OutboundKeptHasFileList(const std::vector<std::string>& kept) {
  // An empty list gives false; a line that RequestWordOfLine does not take as a request is passed
  // over, whatever words it holds.
  return std::any_of(kept.begin(), kept.end(), [](const std::string& line) {
    std::string word;
    return RequestWordOfLine(line, word) && IsFileListWord(word);
  });
}

std::string OutboundFileListLine() { return kFileListWord; }
