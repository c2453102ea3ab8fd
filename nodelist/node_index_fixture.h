// What the tests of the nodelist and the screens above it share: an empty
// NodeIndex, and no nodelist loaded yet.
#pragma once

#include <memory>
#include <string>

#include "common/globals.h"
#include "nodelist/node_index.h"

// An empty NodeIndex over a net table of its own (kMaxNetRecords records),
// which lives as long as the object; NodeIndex is emptied again (no table)
// when it goes, so nothing points into the freed table.
struct EmptyNodeIndex {
  EmptyNodeIndex() : table(std::make_unique<NetRecord[]>(kMaxNetRecords)) {
    NodeIndex = NodeIndexRecord{};
    NodeIndex.NetTable = table.get();
  }
  ~EmptyNodeIndex() {
    if (NodeIndex.NetTable == table.get()) NodeIndex = NodeIndexRecord{};
  }
  EmptyNodeIndex(const EmptyNodeIndex&) = delete;
  EmptyNodeIndex& operator=(const EmptyNodeIndex&) = delete;
  std::unique_ptr<NetRecord[]> table;
};

// No nodelist loaded yet (none chosen, none available); pattern becomes the
// NodelistPath it will be looked for at ("" for none).
inline void NoNodelistYet(const std::string& pattern) {
  NodelistPath = pattern;
  NodelistFile.clear();
  NodelistAvailable = false;
}
