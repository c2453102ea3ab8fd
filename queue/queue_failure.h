// What became of reading or writing a node's queue entry, in either queue
// format: the format's files report it, the queue interface (queue/queue.h)
// shows it, in one way for both.
#pragma once

#include <functional>
#include <string>

#include "queue/queue_content.h"

// How reading a node's entry ended.
enum class EntryState {
  kRead,            // the entry was read (content holds it)
  kNoEntry,         // the node has nothing queued
  kNoDirectory,     // the queue directory or outbound is missing (path names it)
  kUnreadable,      // a file exists but cannot be read (path, cause)
  kInvalidAddress,  // the address cannot be written in this queue
};

struct EntryRead {
  EntryState state = EntryState::kNoEntry;
  QueueContent content;
  bool overflowed = false;  // more requests than the list holds: the rest are kept lines
  std::string path;         // the directory or file a state other than kRead names
  int cause = 0;            // the errno of kUnreadable
};

// How writing a node's entry failed.
enum class QueueProblem {
  kNone,            // written
  kOpen,            // a directory or file could not be made, entered or written
  kRead,            // the file as it is now cannot be read, so nothing was written
  kRemove,          // a file could not be removed
  kBusy,            // the mailer works on the node (its .bsy or .csy): nothing was written
  kInvalidAddress,  // the address cannot be written in this queue
};

struct QueueFailure {
  QueueProblem problem = QueueProblem::kNone;
  std::string path;  // the whole path the failure concerns
  int cause = 0;     // errno
};

// Turns the entry as it is at the moment of writing into what is written:
// the merge of the request screen, or the filelist request's addition.
using MergeStep = std::function<QueueContent(const QueueContent& now)>;
