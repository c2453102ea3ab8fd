// The table of priorities.
#include "queue/priority.h"

#include "common/text.h"

namespace {

// The first priority that satisfies test; nullptr when none does.
template <typename Test>
const Priority* FindPriority(Test test) {
  for (const Priority& priority : kPriorities) {
    // Points at the table row itself, not a copy, as PriorityRank needs.
    if (test(priority)) return &priority;
  }
  return nullptr;
}

}  // namespace

const Priority* SettablePriority(char letter) {
  return FindPriority(
      [letter](const Priority& p) { return p.flavour != Flavour::kNone && p.letter == letter; });
}

// Direct's letter is 0, so without the first check a zero byte would find Direct.
const Priority* QueuePriority(char letter) {
  return FindPriority([letter](const Priority& p) { return p.letter != 0 && p.letter == letter; });
}

// 'F' finds Normal through "flo"; 'N' finds nothing here.
const Priority* FlowPriority(char letter) {
  return FindPriority(
      [letter](const Priority& p) { return UpperCaseAtoZ(p.flowExtension[0]) == letter; });
}

const Priority& PriorityOfFlavour(Flavour flavour) {
  // Direct and Hold both carry kNone, so a search for it would stop at Direct.
  if (flavour == Flavour::kNone) flavour = Flavour::kNormal;
  // Dereferenced unchecked, so each flavour but kNone must keep a row.
  return *FindPriority([flavour](const Priority& p) { return p.flavour == flavour; });
}

char WrittenLetter(char letter) { return SettablePriority(letter) != nullptr ? letter : 'N'; }

// Takes only a row of kPriorities itself, since a copy has no defined distance from it; Normal's
// row gives 3.
int PriorityRank(const Priority& priority) { return int(&priority - kPriorities); }
