// The mailer's lock on a node: <base>.bsy, made exclusively by whoever works
// on the node's files (binkd also makes <base>.csy while it calls). FLOX
// writes a node's files only while it holds a .bsy of its own, and never
// removes one that it did not make.
#pragma once

#include <sys/types.h>

#include <string>

// A .bsy that FLOX made.
struct NodeLock {
  std::string path;  // the .bsy's path
  dev_t device = 0;  // its identity, so that only this very file is removed
  ino_t inode = 0;
  bool held = false;
};

enum class LockResult {
  kTaken,   // FLOX holds the node's .bsy
  kBusy,    // a .bsy or .csy of the node exists: the mailer works on the node
  kFailed,  // the .bsy cannot be made (errno tells why)
};

// Makes <base>.bsy in directory with O_EXCL, holding FLOX's process id. Busy
// when a .bsy or .csy of the node exists in any letter case, before or right
// after the making (then FLOX's own is removed again).
LockResult TakeNodeLock(const std::string& directory, const std::string& base, NodeLock& lock);
// Removes the .bsy the lock made, if it is still that file; harmless when the
// lock is not held.
void ReleaseNodeLock(NodeLock& lock);
