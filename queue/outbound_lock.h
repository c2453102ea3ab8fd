// The mailer's lock on a node: <base>.bsy, made exclusively by whoever works
// on the node's files (binkd also makes <base>.csy while it calls). FLOX
// writes a node's files only while it holds a .bsy of its own, and never
// removes one that it did not make.
#pragma once

#include <sys/types.h>

#include <ctime>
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

// A .bsy is stale, left over from a crash, when nobody touched it for this
// long (binkd touches its live ones every few minutes; its kill-old-bsy
// removes old ones alike).
constexpr time_t kStaleLockAge = 12 * 60 * 60;

// A node's .bsy that nobody holds any more.
struct StaleLock {
  std::string path;      // the .bsy's path, its name as the directory spells it
  dev_t device = 0;      // its identity when it was judged
  ino_t inode = 0;
  time_t modified = 0;
  time_t age = 0;        // seconds since it was last touched
  long pid = 0;          // the process id it holds; 0 when it holds none
  bool processGone = false;  // that process does not run on this machine
};

// Judges the node's .bsy (any letter case) at time now: true, with stale
// filled in, when it holds a process id that names no running process on
// this machine (nor FLOX itself, which holds no lock between its writes), or
// when nobody touched it for kStaleLockAge. An empty or unreadable one that
// is younger, one holding anything but a process id, and one of a running
// process count as live: false. False too when there is no .bsy.
bool FindStaleLock(const std::string& directory, const std::string& base, time_t now,
                   StaleLock& stale);
// Removes the stale .bsy if it is still that very file, untouched since it
// was judged; true when it is gone. False with errno set when it cannot be
// removed, and false (errno EAGAIN) when it changed: then it lives again.
bool RemoveStaleLock(const StaleLock& stale);
