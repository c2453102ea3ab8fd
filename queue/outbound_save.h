// Writing one node's files in the outbound: its .req and its flow files, all
// under the node's .bsy; nothing outside the node's own files is touched.
#pragma once

#include <string>
#include <vector>

#include "queue/outbound_flow.h"
#include "queue/outbound_path.h"
#include "queue/request_row.h"

// What FLOX asks of one node.
struct NodeRequest {
  bool poll = false;                        // a poll row
  Flavour pollFlavour = Flavour::kNormal;   // its priority
  std::vector<std::string> words;           // the request rows' words
  std::vector<Flavour> flavours;            // their priorities, one per word
  std::vector<std::string> kept;            // .req lines kept as they are
};

enum class SaveFailure {
  kNone,    // the node's files say what was asked
  kBusy,    // a .bsy or .csy of the node exists: nothing was written
  kOpen,    // a directory or file could not be made or written
  kRead,    // the existing .req cannot be read: nothing was written
  kRemove,  // a file could not be removed
};

struct SaveResult {
  SaveFailure failure = SaveFailure::kNone;
  std::string name;  // the file or directory the failure concerns (a bare name)
};

// Reads a whole .req; false when it cannot be read (not a regular file,
// larger than kLargestQueueFile, a read error).
bool ReadRequestText(const std::string& path, std::string& text);
// Makes the node's files at where (placed by LocateNode in outbound) say what
// request asks: the .req replaced atomically (removed when no line is left),
// the needed flow file made empty with O_EXCL, the empty ones no longer
// needed removed. A missing zone directory is made when something is to be
// written in it; a missing outbound is a failure. The first failure ends the
// work and is returned; FLOX's .bsy is removed in every case.
SaveResult SaveNodeRequest(const std::string& outbound, const NodeLocation& where,
                           const NodeRequest& request);
