// The files of one node in its outbound directory, found whatever their case.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "queue/outbound_flow.h"

// One file of a node as the directory holds it.
struct NodeFile {
  std::string name;      // its real name; empty when there is none
  bool regular = false;  // a regular file (a directory or device is not)
  int64_t size = 0;
  time_t modified = 0;
};

// The files of a node that FLOX reads or writes.
struct NodeFiles {
  NodeFile request;                          // <base>.req
  std::array<NodeFile, kFlowFlavours> flow;  // .flo, .clo, .ilo by int(Flavour)
  NodeFile busy;                             // .bsy: a mailer (or FLOX) works on the node
  NodeFile calling;                          // .csy: the mailer is calling the node
};

// Looks up a node's files in directory (one read of the directory); a file
// that is missing, or the whole directory, gives empty names.
NodeFiles ScanNodeFiles(const std::string& directory, const std::string& base);
// The flow files as the flavour decisions see them; anything that is not an
// empty regular file counts as holding something.
FlowFiles FlowStateOf(const NodeFiles& files);
// True when a name is present.
inline bool Exists(const NodeFile& file) { return !file.name.empty(); }
// The name of the node's .req as it is on disk (09900001.REQ), or base and
// ".req" when there is none yet.
std::string RequestFileName(const NodeFiles& files, const std::string& base);
