// Reading and writing one node's files in the outbound: its .req and its
// flow files, written only under the node's .bsy; nothing outside the node's
// own files is touched.
#pragma once

#include <string>

#include "queue/outbound_node.h"
#include "queue/outbound_path.h"
#include "queue/queue_failure.h"

// Reads a whole .req; false when it cannot be read (not a regular file,
// larger than kLargestQueueFile, a read error; errno tells why).
bool ReadRequestText(const std::string& path, std::string& text);
// The node's entry as its files hold it: the .req's lines as requests
// (priority Normal: a .req carries none) and kept lines, a poll with the
// flavour of the strongest empty flow file present. kUnreadable when the .req
// exists but cannot be read.
EntryRead ReadNodeEntry(const NodeLocation& where, const NodeFiles& files);
// Under the node's .bsy, reads the node's entry again, lets merge say what is
// to stand, and makes the files say it: the .req replaced atomically (removed
// when no line is left), the needed flow file made empty with O_EXCL, the
// empty ones no longer needed removed. A missing zone directory is made when
// something is to be written in it; a missing outbound is a failure. The
// first failure ends the work and is returned with its whole path and cause;
// FLOX's .bsy is removed in every case.
QueueFailure SaveNodeRequest(const std::string& outbound, const NodeLocation& where,
                             const MergeStep& merge);
