// What FLOX.CFG holds as it stood after start-up.
#include "shell/config_snapshot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/globals.h"

namespace {

// Every value of FLOX.CFG as one text each, the box entries sorted.
using ConfigurationValues = std::vector<std::string>;

bool snapshotTaken = false;
ConfigurationValues snapshot;

ConfigurationValues CurrentValues() {
  ConfigurationValues boxes;
  for (int i = 0; i < BoxEntryCount(); ++i) {
    boxes.push_back(std::string(BoxTable[i].address) + '\n' + BoxTable[i].fileList);
  }
  std::sort(boxes.begin(), boxes.end());
  ConfigurationValues values = {BossAddressText, FileListDirectory, QueueDirectory,
                                OutboundDirectory, NodelistPath, DefaultFileList};
  values.insert(values.end(), boxes.begin(), boxes.end());
  return values;
}

}  // namespace

void TakeConfigurationSnapshot() {
  snapshot = CurrentValues();
  snapshotTaken = true;
}

bool ConfigurationChangedSinceSnapshot() { return snapshotTaken && CurrentValues() != snapshot; }
