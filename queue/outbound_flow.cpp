// The flavour decisions of the outbound.
#include "queue/outbound_flow.h"

#include <algorithm>


const char* FlowExtension(Flavour flavour) {
  return flavour == Flavour::kNone ? "" : PriorityOfFlavour(flavour).flowExtension;
}

Flavour FlavourOfLetter(char letter) {
  const Priority* priority = SettablePriority(letter);
  return priority != nullptr ? priority->flavour : Flavour::kNormal;
}

const char* PriorityWordOfFlavour(Flavour flavour) { return PriorityOfFlavour(flavour).word; }

Flavour NeededFlavour(bool pollRow, Flavour pollFlavour, const std::vector<Flavour>& requests) {
  // Without a poll row pollFlavour is ignored, so an Immediate there with one Normal request still
  // ends as kNone.
  Flavour strongest = pollRow ? pollFlavour : Flavour::kNone;
  // std::max compares the enum values, so Normal, Crash and Immediate must stay declared in rising
  // order.
  for (Flavour flavour : requests) strongest = std::max(strongest, flavour);
  // Normal requests alone make no call: they go out in the next session.
  if (!pollRow && strongest <= Flavour::kNormal) return Flavour::kNone;
  return strongest;
}

FlowPlan PlanFlowFiles(Flavour needed, const FlowFiles& present) {
  FlowPlan plan;
  // The kNone test has to come first, since kNone is no valid index into present.
  if (needed != Flavour::kNone && !present[int(needed)].present) plan.create = needed;
  for (int i = 0; i < kFlowFlavours; ++i) {
    // int(kNone) equals no index, so when nothing is needed every empty flow file goes. With
    // Immediate needed, a filled .flo and an empty .clo, only the .clo is removed.
    plan.remove[i] = i != int(needed) && present[i].present && present[i].empty;
  }
  return plan;
}

Flavour ShownFlavour(const FlowFiles& present) {
  for (int i = kFlowFlavours - 1; i >= 0; --i) {
    if (present[i].present) return Flavour(i);
  }
  return Flavour::kNormal;
}

bool PollShown(const FlowFiles& present) {
  return std::any_of(present.begin(), present.end(),
                     [](const FlowFileState& file) { return file.present && file.empty; });
}
