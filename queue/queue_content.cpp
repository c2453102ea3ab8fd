// The three-way merge of a node's queue entry.
#include "queue/queue_content.h"

#include <map>

namespace {

// One item of a list being merged: its key (a request word or a kept line)
// and its priority letter (0 for kept lines).
struct MergeItem {
  std::string key;
  char priority = 0;
};

// Which occurrence of its key each item is: the k-th "A.ZIP" of a list pairs
// with the k-th "A.ZIP" of another.
using Occurrence = std::pair<std::string, int>;

std::vector<Occurrence> Occurrences(const std::vector<MergeItem>& items) {
  std::map<std::string, int> seen;
  std::vector<Occurrence> out;
  for (const MergeItem& item : items) out.push_back({item.key, seen[item.key]++});
  return out;
}

// The item of list at each occurrence.
std::map<Occurrence, MergeItem> ByOccurrence(const std::vector<MergeItem>& items) {
  std::map<Occurrence, MergeItem> out;
  const std::vector<Occurrence> keys = Occurrences(items);
  for (size_t i = 0; i < items.size(); ++i) out[keys[i]] = items[i];
  return out;
}

// The merge of one list, by the rule of MergeQueueContent.
std::vector<MergeItem> MergeItems(const std::vector<MergeItem>& atEntry,
                                  const std::vector<MergeItem>& now,
                                  const std::vector<MergeItem>& edited) {
  std::map<Occurrence, MergeItem> entry = ByOccurrence(atEntry);
  std::map<Occurrence, MergeItem> present = ByOccurrence(now);
  std::vector<MergeItem> out;
  const std::vector<Occurrence> editedKeys = Occurrences(edited);
  for (size_t i = 0; i < edited.size(); ++i) {
    const Occurrence& key = editedKeys[i];
    auto wasThere = entry.find(key);
    auto isThere = present.find(key);
    const bool untouched = wasThere != entry.end() && wasThere->second.priority == edited[i].priority;
    if (untouched) {
      // As the file has it now, or not at all when the mailer took it.
      if (isThere != present.end()) out.push_back(isThere->second);
    } else {
      out.push_back(edited[i]);  // added or changed in this visit
    }
    if (wasThere != entry.end()) entry.erase(wasThere);
    if (isThere != present.end()) present.erase(isThere);
  }
  // What the user removed stays removed; the rest of now appeared meanwhile.
  for (const auto& removed : entry) present.erase(removed.first);
  const std::vector<Occurrence> nowKeys = Occurrences(now);
  for (size_t i = 0; i < now.size(); ++i) {
    if (present.count(nowKeys[i]) != 0) out.push_back(now[i]);
  }
  return out;
}

std::vector<MergeItem> RequestItems(const QueueContent& content) {
  std::vector<MergeItem> items;
  for (const QueuedRequest& request : content.requests) items.push_back({request.word, request.priority});
  return items;
}

std::vector<MergeItem> KeptItems(const QueueContent& content) {
  std::vector<MergeItem> items;
  for (const std::string& line : content.kept) items.push_back({line, 0});
  return items;
}

}  // namespace

bool IsEmptyContent(const QueueContent& content) {
  return !content.poll && content.requests.empty() && content.kept.empty();
}

QueueContent MergeQueueContent(const QueueContent& atEntry, const QueueContent& now,
                               const QueueContent& edited) {
  QueueContent merged;
  const bool pollTouched = edited.poll != atEntry.poll ||
                           (edited.poll && edited.pollPriority != atEntry.pollPriority);
  const QueueContent& pollSource = pollTouched ? edited : now;
  merged.poll = pollSource.poll;
  merged.pollPriority = pollSource.pollPriority;
  for (const MergeItem& item : MergeItems(RequestItems(atEntry), RequestItems(now), RequestItems(edited))) {
    merged.requests.push_back({item.key, item.priority});
  }
  for (const MergeItem& item : MergeItems(KeptItems(atEntry), KeptItems(now), KeptItems(edited))) {
    merged.kept.push_back(item.key);
  }
  return merged;
}
