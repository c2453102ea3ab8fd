// What one node's queue entry asks of the mailer, whichever format holds it:
// the poll, the requests with their priorities, and the lines the request
// list cannot show. Both queue formats read their files into it and write it
// back, and the merge on leaving the request screen works on it alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A queue entry file or .req larger than this holds no rows FLOX can show
// (no mailer writes one; reading it whole would cost memory in proportion):
// it counts as unreadable and is never replaced.
constexpr int64_t kLargestQueueFile = int64_t{1} << 20;

// One request: its word (name, or name "," password) and priority letter.
struct QueuedRequest {
  std::string word;
  char priority = 'N';  // "I", "C" or "N"
};

// One node's entry as a file holds it, or as the user left it.
struct QueueContent {
  bool poll = false;                    // a poll is asked for
  char pollPriority = 'N';              // its priority letter
  std::vector<QueuedRequest> requests;  // in file order
  std::vector<std::string> kept;        // other lines, as the format keeps them
};

// True when the content asks for nothing and keeps nothing: no file is left.
bool IsEmptyContent(const QueueContent& content);

// The three-way merge on leaving the request screen. atEntry is the file as
// read when the screen opened, now the file as it is at writing, edited what
// the user left. What the user added, changed or removed is applied; what was
// there at entry, is gone now and was not touched is not written again (the
// mailer dealt with it); what appeared meanwhile is kept as it stands now.
// Requests pair by word, the k-th of a word with the k-th; kept lines by
// their text. The user's requests come in their order, then the ones that
// appeared meanwhile in the file's order.
QueueContent MergeQueueContent(const QueueContent& atEntry, const QueueContent& now,
                               const QueueContent& edited);
